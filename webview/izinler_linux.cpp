#include "webview/izinler.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/json.h"
#include "webview/adres.h"

namespace tk::webview {
namespace {

json oku(const std::string& dosya) {
    std::ifstream f(dosya, std::ios::binary);
    if (!f) return json::object();
    const std::string metin{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    json j = json::parse(metin, nullptr, false);
    return j.is_object() ? j : json::object();
}

}  // namespace

std::string_view izinAdi(IzinTuru t) {
    switch (t) {
        case IzinTuru::Bildirim: return "bildirim";
        case IzinTuru::Konum: return "konum";
        case IzinTuru::Kamera: return "kamera";
        case IzinTuru::Mikrofon: return "mikrofon";
        case IzinTuru::KameraMikrofon: return "kamera-mikrofon";
    }
    return "";
}

std::string izinSitesi(std::string_view adres) {
    bool https = false;
    const std::string h = adresSunucusu(adres, &https);
    if (h.empty()) return {};
    // The port as written after the host, when there is one.
    const std::size_t bas = adres.find("//") + 2;
    std::string_view yetki = adres.substr(bas, adres.find_first_of("/?#\\", bas) - bas);
    if (auto at = yetki.rfind('@'); at != std::string_view::npos) yetki = yetki.substr(at + 1);
    std::string port;
    if (auto k = yetki.rfind(':'); k != std::string_view::npos) port = std::string(yetki.substr(k));
    return std::string(https ? "https://" : "http://") + h + port;
}

std::optional<bool> izinBak(const std::string& dosya, std::string_view site, IzinTuru t) {
    const json j = oku(dosya);
    auto s = j.find(std::string(site));
    if (s == j.end() || !s->is_object()) return std::nullopt;
    auto d = s->find(std::string(izinAdi(t)));
    if (d == s->end() || !d->is_boolean()) return std::nullopt;
    return d->get<bool>();
}

bool izinKaydet(const std::string& dosya, std::string_view site, IzinTuru t, bool izin) {
    json j = oku(dosya);
    json& s = j[std::string(site)];
    if (!s.is_object()) s = json::object();
    s[std::string(izinAdi(t))] = izin;
    // A name of this process's own in the same folder, then one rename over the file.
    const std::string gecici = dosya + ".tmp." + std::to_string(getpid());
    {
        std::ofstream f(gecici, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << jsonYaz(j);
        f.flush();
        if (!f) {
            f.close();
            std::remove(gecici.c_str());
            return false;
        }
    }
    if (std::rename(gecici.c_str(), dosya.c_str()) != 0) {
        std::remove(gecici.c_str());
        return false;
    }
    return true;
}

std::string izinSorusu(std::string_view site, IzinTuru t) {
    const std::size_t bolu = site.find("//");
    const std::string_view ad = bolu == std::string_view::npos ? site : site.substr(bolu + 2);
    const char* ne = "";
    switch (t) {
        case IzinTuru::Bildirim: ne = "bildirim göstermek"; break;
        case IzinTuru::Konum: ne = "konumunuzu öğrenmek"; break;
        case IzinTuru::Kamera: ne = "kameranızı kullanmak"; break;
        case IzinTuru::Mikrofon: ne = "mikrofonunuzu kullanmak"; break;
        case IzinTuru::KameraMikrofon: ne = "kameranızı ve mikrofonunuzu kullanmak"; break;
    }
    return std::string(ad) + " " + ne + " istiyor.";
}

}  // namespace tk::webview
