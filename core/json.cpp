#include "core/json.h"

#include <cstdint>
#include <cstring>

namespace tk {

std::size_t utf8Boyu(const unsigned char* p, const unsigned char* son) {
    const std::size_t kalan = static_cast<std::size_t>(son - p);
    const unsigned char c = p[0];
    auto devam = [](unsigned char b) { return b >= 0x80 && b <= 0xBF; };
    if (c >= 0xC2 && c <= 0xDF) return kalan >= 2 && devam(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (kalan < 3) return 0;
        // E0 would be overlong below A0; ED above 9F would be a surrogate.
        const unsigned char alt = c == 0xE0 ? 0xA0 : 0x80, ust = c == 0xED ? 0x9F : 0xBF;
        return p[1] >= alt && p[1] <= ust && devam(p[2]) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (kalan < 4) return 0;
        // F0 would be overlong below 90; F4 above 8F would pass U+10FFFF.
        const unsigned char alt = c == 0xF0 ? 0x90 : 0x80, ust = c == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= alt && p[1] <= ust && devam(p[2]) && devam(p[3]) ? 4 : 0;
    }
    return 0;
}

namespace {

// Whether any of eight bytes needs a look: below 0x20, a quote, a backslash, or above 0x7F.
// (Each test is exact about "some byte matches"; which byte is left to the byte loop.)
bool sekizdeOzelVar(const unsigned char* p) {
    constexpr std::uint64_t bir = 0x0101010101010101ull, yuksek = 0x8080808080808080ull;
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    auto sifirVar = [&](std::uint64_t x) { return ((x - bir) & ~x & yuksek) != 0; };
    return (v & yuksek) != 0 || ((v - 0x20 * bir) & ~v & yuksek) != 0 || sifirVar(v ^ (0x22 * bir)) ||
           sifirVar(v ^ (0x5C * bir));
}

}  // namespace

std::size_t duzBaytlar(const unsigned char* p, const unsigned char* son) {
    const unsigned char* q = p;
    while (son - q >= 8 && !sekizdeOzelVar(q)) q += 8;
    while (q < son && *q >= 0x20 && *q < 0x80 && *q != '"' && *q != '\\') ++q;
    return static_cast<std::size_t>(q - p);
}

void jsonMetinEkle(std::string& hedef, std::string_view s) {
    const std::size_t bas = hedef.size();
    hedef.reserve(bas + s.size() + s.size() / 16 + 2);
    hedef += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* son = p + s.size();
    const auto* kosu = p;  // start of the run not yet copied
    while (p < son) {
        p += duzBaytlar(p, son);
        if (p == son) break;
        const unsigned char c = *p;
        if (c >= 0x80) {
            const std::size_t k = utf8Boyu(p, son);
            if (k == 0) {
                // Invalid UTF-8: the library's replacement rules decide, for the whole text.
                hedef.resize(bas);
                hedef += json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
                return;
            }
            p += k;
            continue;
        }
        hedef.append(reinterpret_cast<const char*>(kosu), static_cast<std::size_t>(p - kosu));
        switch (c) {
            case '"': hedef += "\\\""; break;
            case '\\': hedef += "\\\\"; break;
            case '\b': hedef += "\\b"; break;
            case '\t': hedef += "\\t"; break;
            case '\n': hedef += "\\n"; break;
            case '\f': hedef += "\\f"; break;
            case '\r': hedef += "\\r"; break;
            default: {
                static constexpr char onaltilik[] = "0123456789abcdef";
                const char kacis[] = {'\\', 'u', '0', '0', onaltilik[c >> 4], onaltilik[c & 15]};
                hedef.append(kacis, sizeof kacis);
            }
        }
        kosu = ++p;
    }
    hedef.append(reinterpret_cast<const char*>(kosu), static_cast<std::size_t>(p - kosu));
    hedef += '"';
}

}  // namespace tk
