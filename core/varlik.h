// Pages, scripts and icons carried inside the executable (generated from pages/ at build time).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::core {

struct varlikKaydi {
    const char* yol;  // path under pages/, with "/" separators, e.g. "simge/kuvra.ico"
    const unsigned char* veri;
    std::size_t boy;
};

// Sorted by path; ends with a record whose path is null.
extern const varlikKaydi varlikTablosu[];
extern const std::size_t varlikSayisi;

// The bytes of an embedded file, or nothing when no such file was embedded.
[[nodiscard]] std::optional<std::string_view> varlik(std::string_view yol);

// The same as text; "" for a missing file (callers that must tell the two apart use varlik()).
[[nodiscard]] std::string varlikMetni(std::string_view yol);

// Every embedded path, in byte order.
[[nodiscard]] std::vector<std::string> varlikListesi();

// Standard base64 (RFC 4648 alphabet, "=" padding), for carried icons given to pages as data
// addresses.
[[nodiscard]] std::string base64(std::string_view veri);

// File names in simge/ (without the folder), in byte order.
[[nodiscard]] std::vector<std::string> simgeListesi();

}  // namespace tk::core
