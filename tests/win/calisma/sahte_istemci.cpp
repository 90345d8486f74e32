// The client DLL of a fake installed WebView2 runtime, for the e2e cases that carry Microsoft's
// loader: the loader finds the runtime through the EdgeUpdate ClientState value "EBWebView" (a
// folder named after the version), loads <that folder>\EBWebView\x64\EmbeddedBrowserWebView.dll
// and asks it for "CreateWebViewEnvironmentWithOptionsInternal". This one refuses every browser
// with the HRESULT below, which the loader hands back to its caller unchanged.
#include <windows.h>

extern "C" {

__declspec(dllexport) HRESULT STDAPICALLTYPE CreateWebViewEnvironmentWithOptionsInternal() {
    return static_cast<HRESULT>(0x8007ABCDL);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return S_FALSE; }
}
