/*
 * Finds embedded files by binary search in a table linked into the program, and lists their names.
 * varlik() hands out a view straight into that table, varlikMetni() a copy of it. simgeListesi()
 * filters the sorted output of varlikListesi(), so it needs no sort of its own. base64() uses no
 * table.
 */
#include "core/varlik.h"

#include <algorithm>

namespace tk::core {

std::optional<std::string_view> varlik(std::string_view yol) {
    const varlikKaydi* bas = varlikTablosu;
    const varlikKaydi* son = varlikTablosu + varlikSayisi;
    // Gives the first record not less than yol, which may be a different name or the end, hence
    // the equality test below. The order must be that of string_view comparison.
    const varlikKaydi* k = std::lower_bound(
        bas, son, yol, [](const varlikKaydi& a, std::string_view b) { return std::string_view(a.yol) < b; });
    if (k == son || std::string_view(k->yol) != yol) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(k->veri), k->boy);
}

std::string base64(std::string_view veri) {
    static constexpr char abc[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    r.reserve((veri.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Without the unsigned cast a byte from 0x80 up could be negative and spill ones over its
    // neighbours in v.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(veri[k]); };
    for (; i + 3 <= veri.size(); i += 3) {
        unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
        r += abc[(v >> 18) & 63];
        r += abc[(v >> 12) & 63];
        r += abc[(v >> 6) & 63];
        r += abc[v & 63];
    }
    // One byte left gives two digits: 0x4D splits into 19 and 16, so "TQ==".
    if (veri.size() - i == 1) {
        unsigned v = b(i) << 16;
        r += abc[(v >> 18) & 63];
        r += abc[(v >> 12) & 63];
        r += "==";
    } else if (veri.size() - i == 2) {
        unsigned v = (b(i) << 16) | (b(i + 1) << 8);
        r += abc[(v >> 18) & 63];
        r += abc[(v >> 12) & 63];
        r += abc[(v >> 6) & 63];
        r += '=';
    }
    return r;
}

std::string varlikMetni(std::string_view yol) {
    auto v = varlik(yol);
    return v ? std::string(*v) : std::string();
}

std::vector<std::string> varlikListesi() {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < varlikSayisi; ++i) r.emplace_back(varlikTablosu[i].yol);
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<std::string> simgeListesi() {
    std::vector<std::string> r;
    constexpr std::string_view onek = "simge/";
    for (const auto& y : varlikListesi()) {
        if (y.size() > onek.size() && y.compare(0, onek.size(), onek) == 0 &&
            y.find('/', onek.size()) == std::string::npos)
            r.push_back(y.substr(onek.size()));
    }
    return r;
}

}  // namespace tk::core
