#include "window/kabuk.h"

#include <string_view>

#include "core/varlik.h"
#include "ayarlar.h"

namespace tk::window {
namespace {

constexpr std::string_view alanYeri = "{{SATICI_ALANI}}";

}  // namespace

std::string kabukBetigi() {
    // The build only accepts a lower-case host name as the vendor domain, so the value can be
    // written into the script's string literal as it is.
    const std::string sablon = core::varlikMetni("kabuk.js");
    std::string r;
    r.reserve(sablon.size() + ayar::saticiAlani.size());
    std::size_t i = 0;
    for (;;) {
        std::size_t j = sablon.find(alanYeri, i);
        if (j == std::string::npos) break;
        r.append(sablon, i, j - i);
        r += ayar::saticiAlani;
        i = j + alanYeri.size();
    }
    r.append(sablon, i, std::string::npos);
    return r;
}

}  // namespace tk::window
