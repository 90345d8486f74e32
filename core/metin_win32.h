// UTF-8 <-> UTF-16 for Win32 calls (Windows build only).
#pragma once
#include <string>
#include <string_view>

namespace tk::core {
// UTF-16 copy of a UTF-8 text (invalid bytes become U+FFFD).
[[nodiscard]] std::wstring genis(std::string_view s);
// UTF-8 copy of a UTF-16 text (unpaired surrogates become U+FFFD).
[[nodiscard]] std::string dar(std::wstring_view s);

// A NUL-terminated UTF-16 copy of a UTF-8 text for one Win32 call. The object owns the buffer, so
// pass it straight into the call: a temporary lives until the call has returned. Text holding a
// NUL character cannot reach Win32 whole; it gives a null pointer rather than a silently cut text.
class u16 {
   public:
    explicit u16(std::string_view s);
    [[nodiscard]] const wchar_t* c_str() const { return gecerli_ ? b_.c_str() : nullptr; }
    operator const wchar_t*() const { return c_str(); }  // implicit: written in place as an argument

   private:
    std::wstring b_;
    bool gecerli_ = false;
};
}  // namespace tk::core
