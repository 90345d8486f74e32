// The launcher page as the launcher window loads it: the template from pages/ with its
// placeholders filled from the catalogue.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/varlik.h"

namespace tk::launcher {

using core::base64;

// {"kuvra":"data:image/png;base64,…",…} for every cloud application in table order.
[[nodiscard]] std::string simgeHaritasi();

// Replaces every placeholder in one pass over the template: replaced text is never searched
// again, so a placeholder-looking text inside a value stays as it is.
[[nodiscard]] std::string yerTutuculariDoldur(std::string_view sablon,
                                              const std::vector<std::pair<std::string, std::string>>& degerler);

// The launcher's status-line texts for this desktop, as a JSON object { kur, kurulu }.
[[nodiscard]] std::string menuMetinleri();

// The filled launcher page ({{UYGULAMALAR}}, {{SIMGELER}}, {{SURUM}}, {{MENU}}).
[[nodiscard]] std::string baslaticiSayfasi();

}  // namespace tk::launcher
