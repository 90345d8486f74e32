#include "local/sayfa.h"

#include "app/varlik.h"

namespace tk::local {

bool kioskMu(std::string_view anahtar) { return anahtar == "koravi"; }

std::string sayfaBirlestir(std::string_view sayfa, std::string_view ortak) {
    constexpr std::string_view isaret = "<!--ORTAK-->";
    auto k = sayfa.find(isaret);
    if (k == std::string_view::npos) return std::string(sayfa);
    std::string r;
    r.reserve(sayfa.size() + ortak.size() + 17);
    r.append(sayfa.substr(0, k));
    r += "<script>";
    r.append(ortak);
    r += "</script>";
    r.append(sayfa.substr(k + isaret.size()));
    return r;
}

std::string yerelSayfa(std::string_view anahtar) {
    const char* ad = kioskMu(anahtar) ? "koravi.html" : "lumbra.html";
    return sayfaBirlestir(app::varlikMetni(ad), app::varlikMetni("ortak.js"));
}

}  // namespace tk::local
