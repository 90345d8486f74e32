/*
 * Builds the HTML of an offline page: the key picks one of two embedded pages, and the embedded
 * scripts, joined into one text, replace the page's marker as an inline script. yerelSayfa runs
 * these steps and, for the kiosk only, fills in the PIN afterwards.
 */
#include "local/sayfa.h"

#include "core/varlik.h"
#include "ayarlar.h"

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

std::string ortakModul() {
    std::string r = core::varlikMetni("ortak.js");
    for (const char* ek : {"tarti.js", "tablo.js", "esitleme/pouchdb.min.js", "esitleme/esitleme.js",
                           "esitleme-arayuz.js"}) {
        // The line break keeps a script that ends in a line comment from swallowing the start of
        // the next one.
        r += '\n';
        r += core::varlikMetni(ek);
    }
    return r;
}

std::string yerelSayfa(std::string_view anahtar) {
    const bool kiosk = kioskMu(anahtar);
    std::string sayfa = sayfaBirlestir(core::varlikMetni(kiosk ? "koravi.html" : "lumbra.html"), ortakModul());
    if (!kiosk) return sayfa;
    // The kiosk's factory PIN is a build setting; the carried page only holds a placeholder for it.
    constexpr std::string_view yer = "{{KIOSK_PIN}}";
    // The search resumes after the inserted PIN, so inserted text is never searched again.
    for (auto k = sayfa.find(yer); k != std::string::npos; k = sayfa.find(yer, k + ayar::kioskFabrikaPin.size()))
        sayfa.replace(k, yer.size(), ayar::kioskFabrikaPin);
    return sayfa;
}

}  // namespace tk::local
