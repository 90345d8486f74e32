#include "window/kabuk.h"

#include <string_view>

#include "core/varlik.h"
#include "ayarlar.h"

namespace tk::window {
namespace {

constexpr std::string_view alanYeri = "{{SATICI_ALANI}}";
constexpr std::string_view girisYeri = "{{GIRIS_ALANLARI}}";

std::string yerlestir(const std::string& sablon, std::string_view yer, std::string_view deger) {
    std::string r;
    r.reserve(sablon.size() + deger.size());
    std::size_t i = 0;
    for (;;) {
        std::size_t j = sablon.find(yer, i);
        if (j == std::string::npos) break;
        r.append(sablon, i, j - i);
        r += deger;
        i = j + yer.size();
    }
    r.append(sablon, i, std::string::npos);
    return r;
}

}  // namespace

std::string kabukBetigi() {
    // The build only accepts lower-case host names as the vendor domain and the sign-in hosts
    // (joined by commas), so the values can be written into the script's string literals as
    // they are.
    return yerlestir(yerlestir(core::varlikMetni("kabuk.js"), alanYeri, ayar::saticiAlani), girisYeri,
                     ayar::girisAlanlari);
}

}  // namespace tk::window
