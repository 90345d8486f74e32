// The window title a shell window derives from its page.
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

}  // namespace tk::window
