/*
 * Turns a suggested download name into a single bounded file name, derives numbered alternatives
 * from it, and builds the Turkish notice texts. The functions share no state; shortening and
 * numbering both split the name at the same point, so a double extension survives either step.
 */
#include "webview/indirme.h"

#include <cstddef>

namespace tk::webview {
namespace {

constexpr std::size_t enUzunAd = 200;

// Where the extension starts ("" when none): the last dot, or the one before a ".tar" ending's
// compression suffix. A leading dot is part of the name.
std::size_t uzantiBasi(std::string_view ad) {
    std::size_t n = ad.rfind('.');
    if (n == std::string_view::npos || n == 0) return ad.size();
    // For "a.tar.gz" n is 5, so the split moves to 1; ".tar.gz" stays at 4 because the stem may
    // not be empty.
    if (n >= 4 && ad.substr(n - 4, 4) == ".tar" && n - 4 > 0) return n - 4;
    return n;
}

// Cut s to at most boy bytes without splitting a UTF-8 character.
std::string_view kes(std::string_view s, std::size_t boy) {
    // Past this return s[boy] exists: it is the first dropped byte, and a continuation byte there
    // means the cut falls inside a character.
    if (s.size() <= boy) return s;
    while (boy > 0 && (static_cast<unsigned char>(s[boy]) & 0xC0) == 0x80) --boy;
    return s.substr(0, boy);
}

}  // namespace

std::string indirmeAdi(std::string_view oneri) {
    const std::size_t bolu = oneri.find_last_of("/\\");
    if (bolu != std::string_view::npos) oneri = oneri.substr(bolu + 1);
    std::string ad;
    for (char c : oneri) {
        const auto b = static_cast<unsigned char>(c);
        // The unsigned cast keeps UTF-8 bytes, which a signed char would make negative and drop
        // here.
        if (b < 0x20 || b == 0x7F) continue;
        ad += c;
    }
    std::size_t bas = 0;
    while (bas < ad.size() && (ad[bas] == '.' || ad[bas] == ' ')) ++bas;
    std::size_t son = ad.size();
    while (son > bas && (ad[son - 1] == '.' || ad[son - 1] == ' ')) --son;
    ad = ad.substr(bas, son - bas);
    if (ad.empty()) return "indirilen";
    if (ad.size() > enUzunAd) {
        const std::size_t u = uzantiBasi(ad);
        const std::string_view uzanti = std::string_view(ad).substr(u);
        // A 7-byte extension leaves 193 bytes for the stem; one of 100 or more gets no special
        // treatment.
        if (uzanti.size() < enUzunAd / 2) {
            ad = std::string(kes(std::string_view(ad).substr(0, u), enUzunAd - uzanti.size())) + std::string(uzanti);
        } else {
            ad = std::string(kes(ad, enUzunAd));
        }
    }
    return ad;
}

std::string adAdayi(std::string_view ad, int n) {
    if (n <= 1) return std::string(ad);
    const std::size_t u = uzantiBasi(ad);
    return std::string(ad.substr(0, u)) + " (" + std::to_string(n) + ")" + std::string(ad.substr(u));
}

std::string indirildiMetni(std::string_view ad) { return std::string(ad) + " indirildi"; }

std::string indiriliyorMetni(std::string_view ad, int yuzde) {
    return std::string(ad) + " indiriliyor… %" + std::to_string(yuzde);
}

std::string indirilemediMetni(std::string_view ad, std::string_view neden) {
    return std::string(ad) + " indirilemedi: " + std::string(neden);
}

}  // namespace tk::webview
