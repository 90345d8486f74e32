// Hooks for the tests of the loader layer. The product never calls them.
#pragma once
#include <cstddef>

namespace tk::webview::yukleyici {

// Name (or full path) given to LoadLibraryExW instead of "WebView2Loader"; null restores it. The
// library loaded so far, and the exports found in it, are forgotten.
void diskAdiForTesting(const wchar_t* ad);

// Bytes mapped instead of the carried copy; null restores the carried copy. The mapped module and
// the once-guard are reset, so the next call that needs the copy maps it again.
void tasinanKopyaForTesting(const void* veri, std::size_t boy);

// How many times a mapping of the carried copy was attempted since the last reset.
[[nodiscard]] int bellekDenemeSayisiForTesting();

}  // namespace tk::webview::yukleyici
