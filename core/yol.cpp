/*
 * Decides what a process is to do and derives the names its windows go by. yolSec() folds
 * arguments with kucukHarf() before comparing them, and its result feeds uygulamaKimligi(), whose
 * text pencereSinifi() then reduces to a plain character set. The lower-casing decodes UTF-8, maps
 * each code point through a range table and encodes it again.
 */
#include "core/yol.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace tk::core {
namespace {

// Every adim-th code point from ilk to son moves by fark. With ilk 0x100, adim 2 and fark 1, 0x100
// becomes 0x101 while 0x101 stays.
struct harfAraligi {
    std::uint32_t ilk, son;
    std::int32_t fark;
    std::uint32_t adim;
};
constexpr harfAraligi kucukTablo[] = {
#include "core/harf_tablosu.inc"
};

std::uint32_t kucuk(std::uint32_t c) {
    // Finds the first range starting after c; the one before it is the only candidate. This needs
    // the table sorted by ilk, without overlaps.
    auto k = std::upper_bound(std::begin(kucukTablo), std::end(kucukTablo), c,
                              [](std::uint32_t v, const harfAraligi& a) { return v < a.ilk; });
    if (k == std::begin(kucukTablo)) return c;
    --k;
    if (c > k->son || (c - k->ilk) % k->adim != 0) return c;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(c) + k->fark);
}

// Appends c as UTF-8 in the shortest form: 0x131 becomes C4 B1.
void ekle(std::string& r, std::uint32_t c) {
    if (c < 0x80) {
        r += static_cast<char>(c);
    } else if (c < 0x800) {
        r += static_cast<char>(0xC0 | (c >> 6));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        r += static_cast<char>(0xE0 | (c >> 12));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (c >> 18));
        r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string kucukHarf(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            r += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++i;
            continue;
        }
        // Decode one well-formed sequence; anything else is copied through byte by byte.
        std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        std::uint32_t c = n == 4 ? b & 0x07 : n == 3 ? b & 0x0F : b & 0x1F;
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool iyi = n != 0 && i + n <= s.size();
        for (std::size_t k = 1; iyi && k < n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) iyi = false;
            c = (c << 6) | (d & 0x3F);
        }
        // Rejects overlong forms, surrogates and values above the Unicode limit: E0 80 AF would
        // decode to 0x2F, which belongs in one byte.
        if (iyi &&
            ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF))))
            iyi = false;
        // Only the lead byte is passed over, so the next one is examined afresh: C3 41 comes out
        // as C3 61.
        if (!iyi) {
            r += static_cast<char>(b);
            ++i;
            continue;
        }
        ekle(r, kucuk(c));
        i += n;
    }
    return r;
}

// Checks run by rank: a missing runtime beats everything, then a known single-app key, then the
// first argument that decides. An unknown key after "--uygulama" does not end the search; later
// arguments still count.
yolSecimi yolSec(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar, const calismaZamani& cz) {
    if (!cz.var()) return {Yol::CalismaZamaniYok, nullptr};
    if (!tekilAnahtar.empty()) {
        if (const uygulama* u = herYerdeBul(tekilAnahtar)) return {Yol::Tekil, u};
    }
    for (std::size_t i = 0; i < argumanlar.size(); ++i) {
        std::string a = kucukHarf(argumanlar[i]);
        if (a == "--kaldir") return {Yol::Kaldir, nullptr};
        if (a == "--uygulama" && i + 1 < argumanlar.size()) {
            if (const uygulama* u = bulutBul(kucukHarf(argumanlar[i + 1]))) return {Yol::Uygulama, u};
        }
    }
    return {Yol::Baslatici, nullptr};
}

// Tekil and Uygulama need a non-null uyg, which yolSec() ensures. The uninstall and
// missing-runtime roads get an empty text.
std::string uygulamaKimligi(const yolSecimi& s) {
    switch (s.yol) {
        case Yol::Uygulama: return "TEVAKO.Masaustu." + s.uyg->Anahtar;
        case Yol::Tekil: return "TEVAKO." + s.uyg->Anahtar;
        case Yol::Baslatici: return "TEVAKO.Masaustu";
        default: return "";
    }
}

std::string pencereSinifi(std::string_view uygulamaKimligi) {
    std::string r;
    r.reserve(uygulamaKimligi.size());
    // Works on bytes, so a two-byte UTF-8 letter becomes two dashes.
    for (char c : uygulamaKimligi) {
        bool uygun = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-' || c == '_';
        r += uygun ? c : '-';
    }
    return r.empty() ? std::string("TEVAKO") : r;
}

}  // namespace tk::core
