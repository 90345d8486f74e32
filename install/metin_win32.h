// UTF-8 <-> UTF-16 for Win32 calls (Windows build only).
#pragma once
#include <string>
#include <string_view>

namespace tk::install {
// UTF-16 copy of a UTF-8 text (invalid bytes become U+FFFD).
[[nodiscard]] std::wstring genis(std::string_view s);
// UTF-8 copy of a UTF-16 text (unpaired surrogates become U+FFFD).
[[nodiscard]] std::string dar(std::wstring_view s);
}  // namespace tk::install
