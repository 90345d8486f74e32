// The fixed list of the suite's applications, compiled into the program.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace tk::core {

// One application. The JSON form carries the five fields in this order under the keys
// "anahtar", "ad", "aciklama", "adres", "grup".
struct uygulama {
    std::string Anahtar;
    std::string Ad;
    std::string Aciklama;
    std::string Adres;  // empty for the offline programs
    std::string Grup;
};

inline constexpr std::string_view surum = "1.1.0";

// The eleven cloud applications, in launcher and install order.
[[nodiscard]] std::span<const uygulama> bulutTablosu();
// The two offline programs whose pages are carried inside the executable.
[[nodiscard]] std::span<const uygulama> yerelTablo();

// Exact, byte-for-byte lookup of the whole key; no case folding (callers lower-case first).
[[nodiscard]] const uygulama* bulutBul(std::string_view anahtar);
// Cloud table first, then the offline table (the single-app start).
[[nodiscard]] const uygulama* herYerdeBul(std::string_view anahtar);

// The name under which a single-app build presents its application.
[[nodiscard]] std::string kisayolAdi(const uygulama& u);

// JSON array of the cloud table, each record with its five keys in declaration order.
[[nodiscard]] std::string bulutJson();

// Embedded icon of a key: uzanti is "ico" or "png". Empty when the key has no icon.
[[nodiscard]] std::string_view simge(std::string_view anahtar, std::string_view uzanti);

}  // namespace tk::core
