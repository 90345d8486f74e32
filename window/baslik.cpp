/*
 * Trims a page's title and joins it with the app's title for the window. Trimming decodes UTF-8
 * one code point at a time, so a multi-byte space is recognised and removed whole.
 */
#include "window/baslik.h"

#include <cstdint>

namespace tk::window {
namespace {

// The code point starting at i and its length in bytes; invalid bytes count as one byte each
// and are never white space.
std::pair<std::uint32_t, std::size_t> kodNoktasi(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return {c, 1};
    std::size_t n = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 0;
    if (n == 0 || i + n > s.size()) return {0xFFFD, 1};
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E2 80 94 gives 2, then 0x80, then 0x2014.
    std::uint32_t v = c & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    return {v, n};
}

bool boslukMu(std::uint32_t c) {
    switch (c) {
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
        case ' ':
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000: return true;
        default: return c >= 0x2000 && c <= 0x200A;
    }
}

}  // namespace

std::string kirp(std::string_view s) {
    std::size_t bas = 0;
    while (bas < s.size()) {
        auto [c, n] = kodNoktasi(s, bas);
        if (!boslukMu(c)) break;
        bas += n;
    }
    std::size_t son = bas;  // end of the last non-space code point
    for (std::size_t i = bas; i < s.size();) {
        auto [c, n] = kodNoktasi(s, i);
        i += n;
        // Moves past inner spaces once a later non-space follows, so only trailing ones are cut.
        if (!boslukMu(c)) son = i;
    }
    return std::string(s.substr(bas, son - bas));
}

std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view uygulamaBasligi) {
    std::string t = kirp(sayfaBasligi);
    if (t.empty()) return std::string(uygulamaBasligi);
    // An empty app title is found in any text, so the page title then stands without a dangling
    // dash.
    if (t.find(uygulamaBasligi) != std::string::npos) return t;
    return t + " \xE2\x80\x94 " + std::string(uygulamaBasligi);
}

}  // namespace tk::window
