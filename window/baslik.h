// Texts a shell window derives from its page and its road: the window title and the window
// class under which the desktop groups the window.
#pragma once
#include <string>
#include <string_view>

namespace tk::window {

// White space trimmed from both ends as Unicode defines it (ASCII spaces and controls, NBSP,
// the U+2000 block, ideographic space and the other space separators).
[[nodiscard]] std::string kirp(std::string_view s);

// The window title for a page title: the app title when the page has none, the page title alone
// when it already names the app, else page title + " — " + app title.
[[nodiscard]] std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view uygulamaBasligi);

// The desktop's window class (X11 WM_CLASS, Wayland app id) for a road's AppUserModelID, so that
// each application groups apart in the dock as it does on the Windows taskbar. Letters, digits,
// "." "-" "_" are kept; anything else becomes "-".
[[nodiscard]] std::string pencereSinifi(std::string_view uygulamaKimligi);

}  // namespace tk::window
