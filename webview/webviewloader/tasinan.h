// The loader library copy the executable carries (generated at build time from either Microsoft's
// WebView2Loader.dll or our own stand-in, see cmake/yukleyici.cmake).
#pragma once
#include <cstddef>

namespace tk::webview::yukleyici {
extern const unsigned char tasinanKopya[];
extern const std::size_t tasinanKopyaBoyu;
}  // namespace tk::webview::yukleyici
