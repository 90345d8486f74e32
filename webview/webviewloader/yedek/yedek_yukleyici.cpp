// Stand-in for Microsoft's WebView2Loader.dll, carried by builds that were not given that file.
//
// It answers the version query the way Microsoft documents detection of an installed Evergreen
// runtime (the "pv" value of the runtime's EdgeUpdate client key, per machine and per user) and
// compares version texts. It cannot start a browser: both environment-creation exports answer
// HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) (0x80070032) at once and never call the handler.
//
// Built as its own DLL without the C runtime's start-up code (cmake/yukleyici.cmake): that code
// would give it static thread-local data, which a module mapped from memory cannot be served, and
// it needs nothing of it. It imports system libraries only.
#include <windows.h>
#include <objbase.h>

#include <cwchar>

namespace {

constexpr const wchar_t* istemciAnahtari =
    L"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

// The "pv" text of one key; empty when the key or the value is missing or not a text.
bool pvOku(HKEY kok, REGSAM gorunum, wchar_t* cikti, DWORD kapasite) {
    cikti[0] = L'\0';
    HKEY a = nullptr;
    if (RegOpenKeyExW(kok, istemciAnahtari, 0, KEY_QUERY_VALUE | gorunum, &a) != ERROR_SUCCESS) return false;
    DWORD tur = 0;
    DWORD bayt = (kapasite - 1) * static_cast<DWORD>(sizeof(wchar_t));
    LONG s = RegQueryValueExW(a, L"pv", nullptr, &tur, reinterpret_cast<BYTE*>(cikti), &bayt);
    RegCloseKey(a);
    if (s != ERROR_SUCCESS || (tur != REG_SZ && tur != REG_EXPAND_SZ)) {
        cikti[0] = L'\0';
        return false;
    }
    cikti[bayt / sizeof(wchar_t)] = L'\0';  // the stored text need not end in NUL
    return true;
}

// Installed means a version above 0.0.0.0: an empty text or one of only zeros and dots is not.
bool kuruluSurum(const wchar_t* s) {
    for (; *s; ++s)
        if (*s >= L'1' && *s <= L'9') return true;
    return false;
}

// Up to four dot-separated numbers; anything after them that starts with a space (a channel
// name such as " beta") is ignored. False when the text is not a version.
bool surumCoz(const wchar_t* s, unsigned long long (&p)[4]) {
    for (auto& x : p) x = 0;
    int i = 0;
    bool rakamVar = false;
    for (; *s && *s != L' '; ++s) {
        if (*s >= L'0' && *s <= L'9') {
            if (p[i] > 100000000000ULL) return false;
            p[i] = p[i] * 10 + static_cast<unsigned>(*s - L'0');
            rakamVar = true;
        } else if (*s == L'.') {
            if (!rakamVar || ++i > 3) return false;
            rakamVar = false;
        } else {
            return false;
        }
    }
    return rakamVar;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

__declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR tarayiciKlasoru, LPWSTR* surum) {
    if (!surum) return E_POINTER;
    *surum = nullptr;
    // A fixed-version runtime in a folder of the caller's choice is not looked for.
    if (tarayiciKlasoru && *tarayiciKlasoru) return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
    wchar_t metin[256];
    // Per-machine installs are recorded in the 32-bit view (WOW6432Node on 64-bit Windows),
    // per-user installs under the user's own key; either one counts.
    bool var = pvOku(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, metin, 256) && kuruluSurum(metin);
    if (!var) var = pvOku(HKEY_CURRENT_USER, 0, metin, 256) && kuruluSurum(metin);
    if (!var) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const std::size_t n = std::wcslen(metin) + 1;
    auto* kopya = static_cast<wchar_t*>(CoTaskMemAlloc(n * sizeof(wchar_t)));
    if (!kopya) return E_OUTOFMEMORY;
    std::wmemcpy(kopya, metin, n);
    *surum = kopya;
    return S_OK;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE CompareBrowserVersions(PCWSTR surum1, PCWSTR surum2, int* sonuc) {
    if (!surum1 || !surum2 || !sonuc) return E_INVALIDARG;
    unsigned long long a[4], b[4];
    if (!surumCoz(surum1, a) || !surumCoz(surum2, b)) return E_INVALIDARG;
    *sonuc = 0;
    for (int i = 0; i < 4 && *sonuc == 0; ++i) *sonuc = a[i] < b[i] ? -1 : a[i] > b[i] ? 1 : 0;
    return S_OK;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(PCWSTR, PCWSTR, void*, void*) {
    return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2Environment(void*) {
    return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
}

}  // extern "C"
