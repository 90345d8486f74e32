// Named JSON documents of the offline programs, one file each in the data folder.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tk::local {

inline constexpr std::size_t enBuyukBelge = 41'943'040;  // 40 MiB

// 1 to 40 characters of a-z, 0-9 and "-", nothing else (no trailing line break either), and
// none of the Windows device names (con, prn, aux, nul, com0-9, lpt0-9).
[[nodiscard]] bool belgeAdiGecerli(std::string_view ad);

// The document's file path, or the error "geçersiz ad".
[[nodiscard]] std::pair<std::string, std::string> veriYolu(std::string_view ad);

// The stored text; "" when the name is invalid or nothing can be read.
[[nodiscard]] std::string veriOku(std::string_view ad);

// Stores the text as the current document (previous one kept in ".bak"); false on any failure,
// in which case the current document is still the previous one, whole.
[[nodiscard]] bool veriYaz(std::string_view ad, std::string_view metin);

}  // namespace tk::local
