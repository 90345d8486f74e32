/*
 * Cuts the host name out of a web address and compares it with the vendor's domain.
 * saticiSayfasiMi has adresSunucusu do the cutting, then requires https and an exact or subdomain
 * match. Another scheme yields an empty host, which the comparison answers with false.
 */
#include "webview/adres.h"

namespace tk::webview {
namespace {

char kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// s alone is folded, so onek has to be given in lower case.
bool onekMi(std::string_view s, std::string_view onek) {
    if (s.size() < onek.size()) return false;
    for (std::size_t i = 0; i < onek.size(); ++i)
        if (kucuk(s[i]) != onek[i]) return false;
    return true;
}

}  // namespace

std::string adresSunucusu(std::string_view adres, bool* https) {
    std::string_view kalan;
    if (onekMi(adres, "https://")) {
        kalan = adres.substr(8);
        if (https) *https = true;
    } else if (onekMi(adres, "http://")) {
        kalan = adres.substr(7);
        if (https) *https = false;
    } else {
        return {};
    }
    auto son = kalan.find_first_of("/?#\\");
    std::string_view yetki = kalan.substr(0, son);
    // The user part goes before the port is cut: in u:p@h the first colon is not the port's.
    if (auto at = yetki.rfind('@'); at != std::string_view::npos) yetki = yetki.substr(at + 1);
    if (!yetki.empty() && yetki.front() == '[') return {};  // an IP literal is never the vendor
    if (auto k = yetki.find(':'); k != std::string_view::npos) yetki = yetki.substr(0, k);
    std::string r;
    r.reserve(yetki.size());
    for (char c : yetki) r += kucuk(c);
    return r;
}

bool saticiSayfasiMi(std::string_view adres, std::string_view saticiAlani) {
    bool guvenli = false;
    std::string h = adresSunucusu(adres, &guvenli);
    if (!guvenli || h.empty() || saticiAlani.empty()) return false;
    if (h == saticiAlani) return true;
    // For domain a.b, x.a.b passes; xya.b ends alike but has y where the dot must be.
    return h.size() > saticiAlani.size() + 1 &&
           h.compare(h.size() - saticiAlani.size(), std::string::npos, saticiAlani) == 0 &&
           h[h.size() - saticiAlani.size() - 1] == '.';
}

}  // namespace tk::webview
