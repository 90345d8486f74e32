// One place for the JSON library and the two encoding rules every layer shares: invalid UTF-8
// becomes U+FFFD instead of an error, and object members come in byte order of their keys.
#pragma once
#include <nlohmann/json.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

using json = nlohmann::json;

// Length of the well-formed UTF-8 sequence that starts at p (a byte >= 0x80), or 0 when the
// bytes there are not one: overlong forms, surrogates, values above U+10FFFF and cut-off
// sequences are all refused, exactly as the JSON library's own decoder refuses them.
[[nodiscard]] std::size_t utf8Boyu(const unsigned char* p, const unsigned char* son);

// How many bytes from p on can stand in a JSON string literal as they are and need no further
// look: printable ASCII other than the quote and the backslash.
[[nodiscard]] std::size_t duzBaytlar(const unsigned char* p, const unsigned char* son);

// Appends the JSON string literal of a text to hedef. Plain runs are copied in bulk; the escapes
// are those of the library's writer (short forms, \u00xx for the other control characters,
// nothing above them escaped). A text that is not valid UTF-8 goes through the library's writer
// with replacement, so the bytes are always the same as jsonYaz(json(text)).
void jsonMetinEkle(std::string& hedef, std::string_view s);

// A JSON string literal for a text.
[[nodiscard]] inline std::string jsonMetin(std::string_view s) {
    std::string r;
    jsonMetinEkle(r, s);
    return r;
}

// JSON text of a value; never throws for invalid UTF-8.
[[nodiscard]] inline std::string jsonYaz(const json& j) {
    if (j.is_string()) return jsonMetin(j.get_ref<const std::string&>());
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace tk
