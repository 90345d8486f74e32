// Hooks for the tests of the loader layer. The product never calls them.
#pragma once
#include <cstddef>
#include <string>

namespace tk::webview::yukleyici {

// File name looked for in the program's folder (or a full path) instead of "WebView2Loader.dll";
// null restores it. The library loaded so far, and the exports found in it, are forgotten.
void diskAdiForTesting(const wchar_t* ad);

// The folder searched for a loader library on disk instead of the executable's own; null restores
// the executable's folder. The library loaded so far is forgotten.
void programKlasoruForTesting(const wchar_t* klasor);

// Called, when the carried copy goes the per-user-copy way, after the copy has been checked and
// right before the system is asked to load it, with the copy's full path; null: nothing is called.
void yuklemeOncesiForTesting(void (*f)(const std::wstring& yol));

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
