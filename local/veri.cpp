#include "local/veri.h"

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri_onar.h"

namespace tk::local {

namespace {

// Windows opens a device, not a file, for these names with any extension: a read of "aux.json"
// waits on a device that never answers. Refused everywhere, so a name means the same on both.
bool aygitAdi(std::string_view ad) {
    for (std::string_view a : {"con", "prn", "aux", "nul"})
        if (ad == a) return true;
    if (ad.size() == 4 && (ad.substr(0, 3) == "com" || ad.substr(0, 3) == "lpt") && ad[3] >= '0' && ad[3] <= '9')
        return true;
    return false;
}

}  // namespace

bool belgeAdiGecerli(std::string_view ad) {
    if (ad.empty() || ad.size() > 40) return false;
    for (char c : ad)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return !aygitAdi(ad);
}

std::pair<std::string, std::string> veriYolu(std::string_view ad) {
    if (!belgeAdiGecerli(ad)) return {"", "geçersiz ad"};
    return {install::yolBirlestir({install::veriKlasoru(), std::string(ad) + ".json"}), ""};
}

std::string veriOku(std::string_view ad) {
    auto [yol, hata] = veriYolu(ad);
    if (!hata.empty()) return "";
    return install::dosyaOku(yol).value_or("");
}

YazmaSonucu veriKaydet(std::string_view ad, std::string_view metin) {
    auto [yol, hata] = veriYolu(ad);
    if (!hata.empty()) return YazmaSonucu::GecersizAd;
    if (metin.size() > enBuyukBelge) return YazmaSonucu::CokBuyuk;
    // A text the read would take for a damaged document (and heal from the backup) is never
    // stored: the page would get back something other than what it wrote.
    if (!metin.empty() && !jsonBelgesiMi(metin)) return YazmaSonucu::JsonDegil;
    install::ozelKlasorOlustur(install::veriKlasoru());
    // An empty file is what a crash or a failing disk leaves, and reads as damaged; "nothing
    // stored" is no file at all, with the previous version kept as the backup.
    const std::string h = metin.empty() ? install::yedekleyipKaldir(yol, install::Izin::Sahip)
                                        : install::guvenliYaz(yol, metin, install::Yedek::Bak, install::Izin::Sahip);
    return h.empty() ? YazmaSonucu::Tamam : YazmaSonucu::Yazilamadi;
}

bool veriYaz(std::string_view ad, std::string_view metin) { return veriKaydet(ad, metin) == YazmaSonucu::Tamam; }

}  // namespace tk::local
