// The loader library: from disk when the system finds one, otherwise the carried copy mapped
// from memory. Both paths end in the same two exports, so callers cannot tell them apart.
#include "webview/webviewloader/yukleyici.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>

#include "webview/webviewloader/bellek_modul.h"
#include "webview/webviewloader/tasinan.h"
#include "webview/webviewloader/yukleyici_deneme.h"

namespace tk::webview::yukleyici {
namespace {

using surumYordami = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
using ortamYordami = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*, void*);

constexpr const char* surumAdi = "GetAvailableCoreWebView2BrowserVersionString";
constexpr const char* ortamAdi = "CreateCoreWebView2EnvironmentWithOptions";
constexpr const char* karsilastirAdi = "CompareBrowserVersions";

std::string utf8(const wchar_t* w) {
    if (!w || !*w) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<std::size_t>(n - 1));
    return s;
}

std::string sistemHatasi(DWORD kod) {
    wchar_t* ileti = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   kod, 0, reinterpret_cast<wchar_t*>(&ileti), 0, nullptr);
    std::string s = utf8(ileti);
    LocalFree(ileti);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    if (s.empty()) s = "system error";
    return s + " (error " + std::to_string(kod) + ")";
}

// Disk library: loading and each export's lookup have a lock of their own. Success is kept for
// the life of the process; a failure leaves the slot empty so the next call tries again.
struct diskYordami {
    const char* ad;
    std::mutex kilit;
    FARPROC adres = nullptr;
};

struct disk {
    std::mutex kilit;
    HMODULE kutuphane = nullptr;
    std::wstring ad = L"WebView2Loader";
    diskYordami surum{surumAdi};
    diskYordami ortam{ortamAdi};
};

disk& diskDurumu() {
    static disk d;
    return d;
}

HMODULE diskKutuphanesi(std::string& hata) {
    disk& d = diskDurumu();
    std::lock_guard<std::mutex> k(d.kilit);
    if (!d.kutuphane) {
        d.kutuphane = LoadLibraryExW(d.ad.c_str(), nullptr, 0);
        if (!d.kutuphane) hata = "LoadLibraryExW(" + utf8(d.ad.c_str()) + "): " + sistemHatasi(GetLastError());
    }
    return d.kutuphane;
}

void* diskYordamiAl(diskYordami& y, std::string& hata) {
    HMODULE h = diskKutuphanesi(hata);
    if (!h) return nullptr;
    std::lock_guard<std::mutex> k(y.kilit);
    if (!y.adres) {
        y.adres = GetProcAddress(h, y.ad);
        if (!y.adres) hata = std::string("GetProcAddress(") + y.ad + "): " + sistemHatasi(GetLastError());
    }
    return reinterpret_cast<void*>(y.adres);
}

// The carried copy: mapped at most once per process, under the once-guard below. Its outcome
// (module and procedures, or the mapper's error) never changes afterwards.
struct bellekteki {
    std::mutex kilit;  // the once-guard; denendi is only read and written under it
    bool denendi = false;
    std::unique_ptr<bellek::modul> modul;
    std::string hata;
    void* ortam = nullptr;
    void* karsilastir = nullptr;  // looked up with the others, never called
    void* surum = nullptr;
    std::string ortamHata, surumHata;
    int deneme = 0;
    const void* veri = nullptr;  // null: the carried copy
    std::size_t boy = 0;
};

bellekteki& bellekDurumu() {
    static bellekteki b;
    return b;
}

// Maps the carried copy the first time it is needed; gives the combined error (with this call's
// disk error) when the copy could not be mapped, or when it lacks the wanted export.
std::string loadFromMemory(const std::string& diskHatasi, const char* istenen, void*& yordam) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    if (!b.denendi) {
        b.denendi = true;
        ++b.deneme;
        const void* veri = b.veri ? b.veri : tasinanKopya;
        const std::size_t boy = b.veri ? b.boy : tasinanKopyaBoyu;
        bellek::yuklemeYaniti y = bellek::yukle(veri, boy);
        if (!y.yuklenen) {
            b.hata = y.hata;
        } else {
            b.modul = std::move(y.yuklenen);
            b.ortam = b.modul->yordam(ortamAdi, &b.ortamHata);
            b.karsilastir = b.modul->yordam(karsilastirAdi);
            b.surum = b.modul->yordam(surumAdi, &b.surumHata);
        }
    }
    std::string bellekHatasi = b.hata;
    if (bellekHatasi.empty()) {
        // A mapped copy without the export must not be called through a null address.
        yordam = istenen == surumAdi ? b.surum : b.ortam;
        if (!yordam) bellekHatasi = istenen == surumAdi ? b.surumHata : b.ortamHata;
    }
    if (bellekHatasi.empty()) return {};
    yordam = nullptr;
    return "Unable to load WebView2Loader.dll from disk: " + diskHatasi + " -- or from memory: " + bellekHatasi;
}

// Disk first, then the carried copy.
void* yordamAl(diskYordami& diskte, const char* ad, std::string& hata) {
    std::string diskHatasi;
    if (void* p = diskYordamiAl(diskte, diskHatasi)) return p;
    void* p = nullptr;
    hata = loadFromMemory(diskHatasi, ad, p);
    return p;
}

std::string onaltilik(HRESULT hr) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%lX", static_cast<unsigned long>(hr));
    return b;
}

}  // namespace

surumYaniti GetInstalledVersion() {
    surumYaniti y;
    void* p = yordamAl(diskDurumu().surum, surumAdi, y.hata);
    if (!p) return y;
    LPWSTR metin = nullptr;
    const HRESULT hr = reinterpret_cast<surumYordami>(p)(nullptr, &metin);
    if (hr != S_OK) {
        // ERROR_FILE_NOT_FOUND in any facility: no runtime installed, which is an answer, not a failure.
        if ((static_cast<unsigned long>(hr) & 0xFFFF) != ERROR_FILE_NOT_FOUND)
            y.hata = std::string(surumAdi) + " returned HRESULT " + onaltilik(hr);
    } else {
        y.surum = utf8(metin);
    }
    CoTaskMemFree(metin);
    return y;
}

ortamYaniti CreateCoreWebView2EnvironmentWithOptions(const wchar_t* tarayiciKlasoru, const wchar_t* veriKlasoru,
                                                     void* secenekler, void* isleyici) {
    ortamYaniti y;
    void* p = yordamAl(diskDurumu().ortam, ortamAdi, y.hata);
    if (!p) return y;
    y.hresult = reinterpret_cast<ortamYordami>(p)(tarayiciKlasoru, veriKlasoru, secenekler, isleyici);
    return y;
}

bool calismaZamaniYeniMi() {
    surumYaniti y = GetInstalledVersion();
    if (!y.hata.empty() || y.surum.empty()) return false;
    return anaSurum(y.surum) > 99;
}

unsigned long long anaSurum(const std::string& surum) {
    constexpr unsigned long long enBuyuk = std::numeric_limits<unsigned long long>::max();
    unsigned long long n = 0;
    for (char c : surum) {
        if (c < '0' || c > '9') break;
        const unsigned d = static_cast<unsigned>(c - '0');
        // An absurdly long number stays huge instead of wrapping round to a small one.
        n = n > (enBuyuk - d) / 10 ? enBuyuk : n * 10 + d;
    }
    return n;
}

void diskAdiForTesting(const wchar_t* ad) {
    disk& d = diskDurumu();
    std::lock_guard<std::mutex> k(d.kilit);
    std::lock_guard<std::mutex> k1(d.surum.kilit);
    std::lock_guard<std::mutex> k2(d.ortam.kilit);
    if (d.kutuphane) FreeLibrary(d.kutuphane);
    d.kutuphane = nullptr;
    d.surum.adres = nullptr;
    d.ortam.adres = nullptr;
    d.ad = ad ? ad : L"WebView2Loader";
}

void tasinanKopyaForTesting(const void* veri, std::size_t boy) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    b.modul.reset();
    b.denendi = false;
    b.hata.clear();
    b.ortamHata.clear();
    b.surumHata.clear();
    b.ortam = b.karsilastir = b.surum = nullptr;
    b.deneme = 0;
    b.veri = veri;
    b.boy = veri ? boy : 0;
}

int bellekDenemeSayisiForTesting() {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    return b.deneme;
}

}  // namespace tk::webview::yukleyici
