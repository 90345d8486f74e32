// Finding the WebView2 runtime and creating browser environments through its loader library.
//
// The loader library "WebView2Loader.dll" is taken from disk first, from the executable's own
// folder only and by its full path (never the current folder or PATH); when that fails, the copy
// the executable carries is used instead, loaded once per process: mapped from memory when the
// in-memory mapper can serve it fully, otherwise (Microsoft's file has static thread-local data,
// see bellek_modul.h) written once to a per-user folder that only this user may change, compared
// with the carried bytes right before the load, loaded by the system by its full path, and kept
// only when the file the system mapped is the file that was compared. Callers see no difference.
// Windows only. Safe to call from any thread; the window thread is the only caller in the product.
#pragma once
#include <string>

namespace tk::webview::yukleyici {

struct surumYaniti {
    std::string surum;  // empty: no runtime installed (or the query failed, see hata)
    std::string hata;   // empty: no error
};

struct ortamYaniti {
    long hresult = 0;  // the library's answer; 0 with a non-empty hata when neither copy was usable
    std::string hata;
};

// The folder under which the carried copy is written when the system must load it (one
// sub-folder per content, named by its SHA-256). Given once by the program entry before the first
// call; without it such a copy cannot be used and the calls report that.
void kopyaKlasoru(const std::string& klasor);

// The installed runtime's version ("120.0.2210.91"), asked afresh at every call.
[[nodiscard]] surumYaniti GetInstalledVersion();

// Passes the call through to the loader library unchanged. tarayiciKlasoru may be null;
// secenekler is an ICoreWebView2EnvironmentOptions* (may be null) and isleyici an
// ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*.
[[nodiscard]] ortamYaniti CreateCoreWebView2EnvironmentWithOptions(const wchar_t* tarayiciKlasoru,
                                                                   const wchar_t* veriKlasoru, void* secenekler,
                                                                   void* isleyici);

// True when the installed runtime's major version is above 99.
[[nodiscard]] bool calismaZamaniYeniMi();

// The number in front of the first non-digit of a version text ("100.0.1185.29" → 100; "x1" → 0).
[[nodiscard]] unsigned long long anaSurum(const std::string& surum);

}  // namespace tk::webview::yukleyici
