// What the entry needs from the platform. Each platform implements these in
// app/platform_win32.cpp or app/platform_linux.cpp; the entry itself (app/giris.cpp) is portable.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/katalog.h"
#include "core/ileti.h"
#include "core/yol.h"

namespace tk::app {

// The installed browser runtime's version, or the detection's error text.
[[nodiscard]] core::calismaZamani calismaZamaniSor();

// Taskbar / dock identity of the process (AppUserModelID on Windows).
void uygulamaKimligiAyarla(std::string_view kimlik);

// Opens an address with the user's default handler, without waiting.
void adresiAc(std::string_view adres);

// The roads.
void uygulamaPenceresi(const core::uygulama& u);  // "--uygulama KEY"
void baslaticiPenceresi();
void suiteKaldir();
// The single-app build's own start; true when it handled the start.
[[nodiscard]] bool tekilCalis(const std::vector<std::string>& argumanlar, const core::uygulama& u);

}  // namespace tk::app
