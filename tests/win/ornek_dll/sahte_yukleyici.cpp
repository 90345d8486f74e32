// A loader library of the tests: its answers are set through environment variables of the
// process, so one DLL serves every case, from disk as well as carried. Built twice (see
// CMakeLists.txt): without the C runtime's start-up code it is mapped from memory; with it
// (tk_sahte_tlsli) it has static thread-local data and the system must load it.
//   TK_SAHTE_HRESULT  version query result in hex (default 0)
//   TK_SAHTE_SURUM    version text handed out (also on failure); unset: a null text
#include <windows.h>
#include <objbase.h>

#include <cwchar>
#include <cwctype>

extern "C" {

// The entry of the build without the C runtime's start-up code.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

__declspec(dllexport) HRESULT STDAPICALLTYPE GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR* surum) {
    wchar_t b[128];
    HRESULT hr = S_OK;
    if (GetEnvironmentVariableW(L"TK_SAHTE_HRESULT", b, 128) > 0)
        hr = static_cast<HRESULT>(std::wcstoul(b, nullptr, 16));
    *surum = nullptr;
    DWORD n = GetEnvironmentVariableW(L"TK_SAHTE_SURUM", b, 128);
    if (n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND) {
        auto* kopya = static_cast<wchar_t*>(CoTaskMemAlloc((n + 1) * sizeof(wchar_t)));
        std::wmemcpy(kopya, b, n);
        kopya[n] = L'\0';
        *surum = kopya;
    }
    return hr;
}

// The handler argument is taken for a record of the test that receives the other three
// arguments, so the test sees that they arrived unchanged.
struct kayit {
    PCWSTR tarayici;
    PCWSTR veri;
    void* secenekler;
};

__declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(PCWSTR tarayici, PCWSTR veri, void* secenekler, void* isleyici) {
    auto* k = static_cast<kayit*>(isleyici);
    k->tarayici = tarayici;
    k->veri = veri;
    k->secenekler = secenekler;
    return static_cast<HRESULT>(0x0007ABCD);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE CompareBrowserVersions(PCWSTR, PCWSTR, int* r) {
    *r = 0;
    return S_OK;
}
}
