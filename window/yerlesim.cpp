/*
 * Turns layout file text into a placement and back, without touching the window or the file
 * itself. On restore, the five numbers from yerlesimCoz go through geriYuklenecek; while the
 * window runs, yerlesimAdimi turns samples into text through yerlesimMetni. No state is kept here:
 * the caller holds the last written text.
 */
#include "window/yerlesim.h"

#include <algorithm>

#include "core/json.h"
#include "install/klasor.h"

namespace tk::window {

std::string yerlesimDosyasi(std::string_view anahtar) {
    return install::yolBirlestir({install::veriKlasoru(), "pencere-" + std::string(anahtar) + ".json"});
}

std::optional<std::array<std::int32_t, 5>> yerlesimCoz(std::string_view metin) {
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    json j = json::parse(metin.begin(), metin.end(), nullptr, false);
    if (j.is_discarded() || !j.is_array() || j.size() != 5) return std::nullopt;
    std::array<std::int32_t, 5> r{};
    for (std::size_t i = 0; i < 5; ++i) {
        const json& e = j[i];
        // is_number_integer is also true for unsigned values; read as int64, 18446744073709551615
        // would become -1 and pass the range test.
        if (e.is_number_unsigned()) {
            auto v = e.get<std::uint64_t>();
            if (v > 0x7FFFFFFFu) return std::nullopt;
            r[i] = static_cast<std::int32_t>(v);
        } else if (e.is_number_integer()) {
            auto v = e.get<std::int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            r[i] = static_cast<std::int32_t>(v);
        } else {
            return std::nullopt;
        }
    }
    return r;
}

std::optional<yerlesim> geriYuklenecek(const std::array<std::int32_t, 5>& d, std::span<const dikdortgen> monitorler,
                                       bool konumBilinir) {
    // Unsigned subtraction wraps where signed overflow would be undefined: right 2147483647 minus
    // left -1 gives -2147483648, which is below the minimum and refused.
    auto fark = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    };
    if (fark(d[3], d[1]) < enKucukGenislik || fark(d[4], d[2]) < enKucukYukseklik) return std::nullopt;
    if (konumBilinir) {
        bool degiyor = false;
        for (const auto& m : monitorler) {
            // Strict comparison: a left edge at 1920 does not touch a monitor whose right edge is
            // 1920.
            if (std::max(m.L, d[1]) < std::min(m.R, d[3]) && std::max(m.T, d[2]) < std::min(m.B, d[4])) {
                degiyor = true;
                break;
            }
        }
        if (!degiyor) return std::nullopt;
    }
    yerlesim y;
    y.ShowCmd = d[0] == 3 ? 3u : 1u;
    y.L = d[1];
    y.T = d[2];
    y.R = d[3];
    y.B = d[4];
    return y;
}

std::string yerlesimMetni(const yerlesim& y) {
    return "[" + std::to_string(y.ShowCmd == 3 ? 3 : 1) + "," + std::to_string(y.L) + "," + std::to_string(y.T) + "," +
           std::to_string(y.R) + "," + std::to_string(y.B) + "]";
}

std::optional<std::string> yerlesimAdimi(const std::optional<yerlesim>& durum, bool tamEkran, std::string& sonYazilan) {
    if (tamEkran || !durum || durum->ShowCmd == 2) return std::nullopt;
    std::string t = yerlesimMetni(*durum);
    if (t == sonYazilan) return std::nullopt;
    sonYazilan = t;
    return t;
}

}  // namespace tk::window
