/*
 * Converts text in two passes, one to measure and one to fill a buffer of exactly that size.
 */
#include "core/metin_win32.h"

#include <windows.h>

namespace tk::core {

std::wstring genis(std::string_view s) {
    // The API treats a zero length as an error, so empty text returns early.
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring r(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), r.data(), n);
    return r;
}

std::string dar(std::wstring_view s) {
    if (s.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string r(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), r.data(), n, nullptr, nullptr);
    return r;
}

// Empty text counts as valid and yields a pointer to an empty string, not null.
u16::u16(std::string_view s) : gecerli_(s.find('\0') == std::string_view::npos) {
    if (gecerli_) b_ = genis(s);
}

}  // namespace tk::core
