// One place for the JSON library and the two encoding rules every layer shares: invalid UTF-8
// becomes U+FFFD instead of an error, and object members come in byte order of their keys.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tk {

using json = nlohmann::json;

// JSON text of a value; never throws for invalid UTF-8.
[[nodiscard]] inline std::string jsonYaz(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A JSON string literal for a text.
[[nodiscard]] inline std::string jsonMetin(std::string_view s) { return jsonYaz(json(std::string(s))); }

}  // namespace tk
