/*
 * Builds the launcher page by filling the HTML template in one pass. baslaticiSayfasi gathers the
 * catalogue, icons, version and menu texts as strings, and yerTutuculariDoldur puts them in place
 * of their markers. Icons travel inside the page as base64 data addresses.
 */
#include "launcher/arayuz.h"

#include "core/json.h"
#include "core/katalog.h"
#include "core/varlik.h"
#include "install/kurulum.h"

namespace tk::launcher {

std::string simgeHaritasi() {
    std::string s = "{";
    bool ilk = true;
    for (const auto& u : core::bulutTablosu()) {
        if (!ilk) s += ",";
        ilk = false;
        s += jsonMetin(u.Anahtar) + ":" + jsonMetin("data:image/png;base64," + base64(core::simge(u.Anahtar, "png")));
    }
    return s + "}";
}

std::string yerTutuculariDoldur(std::string_view sablon,
                                const std::vector<std::pair<std::string, std::string>>& degerler) {
    std::string r;
    r.reserve(sablon.size());
    std::size_t i = 0;
    while (i < sablon.size()) {
        bool oldu = false;
        // Names are tried only at an opening brace, so each placeholder has to start with one. The
        // first match in list order wins.
        if (sablon[i] == '{') {
            for (const auto& [ad, deger] : degerler) {
                if (sablon.compare(i, ad.size(), ad) == 0) {
                    r += deger;
                    i += ad.size();
                    oldu = true;
                    break;
                }
            }
        }
        // A brace that starts no known placeholder is copied like other text, so script and style
        // blocks in the template survive.
        if (!oldu) r += sablon[i++];
    }
    return r;
}

std::string menuMetinleri() {
    json j = json::object();
    j["kur"] = std::string(install::menuKurMetni);
    j["kurulu"] = std::string(install::menuKuruluMetni);
    return j.dump();
}

std::string baslaticiSayfasi() {
    // The values go in as they are, without escaping for the spot where the template uses them.
    const std::vector<std::pair<std::string, std::string>> degerler = {
        {"{{UYGULAMALAR}}", core::bulutJson()},
        {"{{SIMGELER}}", simgeHaritasi()},
        {"{{SURUM}}", std::string(core::surum)},
        {"{{MENU}}", menuMetinleri()},
    };
    return yerTutuculariDoldur(core::varlikMetni("baslatici.html"), degerler);
}

}  // namespace tk::launcher
