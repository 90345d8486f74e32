// Hooks for the tests of the loader layer. The product never calls them.
#pragma once
#include <cstddef>
#include <string>

namespace tk::webview::yukleyici {

// Name (or full path) given to LoadLibraryExW instead of "WebView2Loader"; null restores it. The
// library loaded so far, and the exports found in it, are forgotten.
void diskAdiForTesting(const wchar_t* ad);

// Bytes used instead of the carried copy; null restores the carried copy. The loaded copy (mapped
// or system-loaded) and the once-guard are reset, so the next call that needs the copy loads it again.
void tasinanKopyaForTesting(const void* veri, std::size_t boy);

// Full path of the per-user copy the system loaded the carried copy from; empty when the copy
// was mapped from memory or is not loaded.
[[nodiscard]] std::wstring tasinanKopyaYoluForTesting();

// An export of the loaded carried copy (mapped or system-loaded), or null.
[[nodiscard]] void* tasinanYordamForTesting(const char* ad);

// How many times a mapping of the carried copy was attempted since the last reset.
[[nodiscard]] int bellekDenemeSayisiForTesting();

}  // namespace tk::webview::yukleyici
