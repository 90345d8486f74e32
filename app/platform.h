// What the entry needs from the platform. Each platform implements these in
// app/platform_win32.cpp or app/platform_linux.cpp; the entry itself (app/giris.cpp) is portable.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/katalog.h"
#include "app/yol.h"

namespace tk::app {

// The installed browser runtime's version, or the detection's error text.
[[nodiscard]] calismaZamani calismaZamaniSor();

// Modal information box without owner.
void mesaj(std::string_view baslik, std::string_view metin);
// Modal yes/no question without owner; true for Yes.
[[nodiscard]] bool soru(std::string_view baslik, std::string_view metin);

// Taskbar / dock identity of the process (AppUserModelID on Windows).
void uygulamaKimligiAyarla(std::string_view kimlik);

// Opens an address with the user's default handler, without waiting.
void adresiAc(std::string_view adres);

// The roads.
void uygulamaPenceresi(const uygulama& u);  // "--uygulama KEY"
void baslaticiPenceresi();
void suiteKaldir();
// The single-app build's own start; true when it handled the start.
[[nodiscard]] bool tekilCalis(const std::vector<std::string>& argumanlar, const uygulama& u);

}  // namespace tk::app
