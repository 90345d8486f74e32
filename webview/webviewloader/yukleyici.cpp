// The loader library: from the executable's folder when one lies there, otherwise the carried copy, mapped
// from memory when the mapper can serve it fully and else loaded by the system from a per-user
// copy of its bytes. Every path ends in the same two exports, so callers cannot tell them apart.
#include "webview/webviewloader/yukleyici.h"

#include <windows.h>
#include <bcrypt.h>
#include <objbase.h>
#include <psapi.h>
#include <winternl.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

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
    std::wstring ad = L"WebView2Loader.dll";  // a bare name is looked for in the executable's folder
    std::wstring programKlasoru;              // empty: the executable's own
    diskYordami surum{surumAdi};
    diskYordami ortam{ortamAdi};
};

disk& diskDurumu() {
    static disk d;
    return d;
}

// The folder the executable was started from, without the closing backslash; empty when the
// system does not say.
std::wstring exeKlasoru() {
    std::vector<wchar_t> b(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, b.data(), static_cast<DWORD>(b.size()));
        if (n == 0) return {};
        if (n < b.size()) {
            std::wstring s(b.data(), n);
            const auto i = s.find_last_of(L"\\/");
            return i == std::wstring::npos ? std::wstring() : s.substr(0, i);
        }
        if (b.size() >= 32768) return {};
        b.resize(b.size() * 2);
    }
}

// A loader library on disk is taken from the executable's own folder only, by its full path:
// never from the current folder or a PATH folder, where anyone who can leave a file (a download
// folder, a shared working folder) would get it loaded. Its own imports come from that folder
// and the system folder.
HMODULE diskKutuphanesi(std::string& hata) {
    disk& d = diskDurumu();
    std::lock_guard<std::mutex> k(d.kilit);
    if (!d.kutuphane) {
        std::wstring yol = d.ad;
        if (yol.find_first_of(L"\\/") == std::wstring::npos) {
            const std::wstring klasor = d.programKlasoru.empty() ? exeKlasoru() : d.programKlasoru;
            if (klasor.empty()) {
                hata = "the executable's folder is not known: " + sistemHatasi(GetLastError());
                return nullptr;
            }
            yol = klasor + L"\\" + yol;
        }
        d.kutuphane =
            LoadLibraryExW(yol.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!d.kutuphane) hata = "LoadLibraryExW(" + utf8(yol.c_str()) + "): " + sistemHatasi(GetLastError());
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

// The carried copy: loaded at most once per process, under the once-guard below. Its outcome
// (module and procedures, or the error) never changes afterwards.
struct bellekteki {
    std::mutex kilit;  // the once-guard; denendi is only read and written under it
    bool denendi = false;
    std::unique_ptr<bellek::modul> modul;  // mapped from memory
    HMODULE sistemdeki = nullptr;          // or loaded by the system from the per-user copy
    std::wstring kopyaYolu;                // that copy's full path
    std::wstring klasor;                   // where per-user copies live; empty: none given
    std::string hata;
    void* ortam = nullptr;
    void* karsilastir = nullptr;  // looked up with the others, never called
    void* surum = nullptr;
    std::string ortamHata, surumHata;
    int deneme = 0;
    const void* veri = nullptr;  // null: the carried copy
    std::size_t boy = 0;
    void (*yuklemeOncesi)(const std::wstring&) = nullptr;
};

bellekteki& bellekDurumu() {
    static bellekteki b;
    return b;
}

std::wstring genis(const std::string& s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// SHA-256 of the bytes in lower-case hex, or "" when the system's hash provider fails.
std::wstring ozet(const void* veri, std::size_t boy) {
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return {};
    BCRYPT_HASH_HANDLE h = nullptr;
    unsigned char sonuc[32];
    bool tamam = BCryptCreateHash(alg, &h, nullptr, 0, nullptr, 0, 0) == 0 &&
                 BCryptHashData(h, static_cast<PUCHAR>(const_cast<void*>(veri)), static_cast<ULONG>(boy), 0) == 0 &&
                 BCryptFinishHash(h, sonuc, sizeof sonuc, 0) == 0;
    if (h) BCryptDestroyHash(h);
    BCryptCloseAlgorithmProvider(alg, 0);
    if (!tamam) return {};
    std::wstring hex;
    for (unsigned char c : sonuc) {
        hex += L"0123456789abcdef"[c >> 4];
        hex += L"0123456789abcdef"[c & 15];
    }
    return hex;
}

// A folder and every missing parent; the last one gets dacl (its files inherit it), the parents
// whatever their own parent gives them.
bool klasorKur(const std::wstring& yol, const wchar_t* sddl) {
    for (std::size_t i = yol.find_first_of(L"\\/", 3); i != std::wstring::npos; i = yol.find_first_of(L"\\/", i + 1))
        CreateDirectoryW(yol.substr(0, i).c_str(), nullptr);
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) return false;
    SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
    bool tamam = CreateDirectoryW(yol.c_str(), &sa) != 0;
    // A folder left by an earlier run gets the same rule again.
    if (!tamam && GetLastError() == ERROR_ALREADY_EXISTS)
        tamam = SetFileSecurityW(yol.c_str(), DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, sd) != 0;
    LocalFree(sd);
    return tamam;
}

// "D:P(A;OICI;FA;;;<SID of this process's user>)": full control for the user, nobody else, nothing
// inherited from above.
std::wstring yalnizKullanici() {
    HANDLE jeton = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &jeton)) return {};
    DWORD n = 0;
    GetTokenInformation(jeton, TokenUser, nullptr, 0, &n);
    std::vector<unsigned char> b(n ? n : 1);
    wchar_t* sid = nullptr;
    if (GetTokenInformation(jeton, TokenUser, b.data(), n, &n))
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(b.data())->User.Sid, &sid);
    CloseHandle(jeton);
    if (!sid) return {};
    std::wstring s = std::wstring(L"D:P(A;OICI;FA;;;") + sid + L")";
    LocalFree(sid);
    return s;
}

// The file opened so that nobody can change, rename or remove it while the handle is open.
HANDLE kilitliAc(const std::wstring& yol) {
    return CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool ayniMi(HANDLE h, const unsigned char* veri, std::size_t boy) {
    LARGE_INTEGER n;
    if (!GetFileSizeEx(h, &n) || static_cast<unsigned long long>(n.QuadPart) != boy) return false;
    std::vector<unsigned char> b(1 << 16);
    std::size_t okunan = 0;
    while (okunan < boy) {
        DWORD k = 0;
        const DWORD iste = static_cast<DWORD>(std::min<std::size_t>(b.size(), boy - okunan));
        if (!ReadFile(h, b.data(), iste, &k, nullptr) || k == 0) return false;
        if (std::memcmp(b.data(), veri + okunan, k) != 0) return false;
        okunan += k;
    }
    return true;
}

// The file a module was mapped from, asked of the system by the mapping itself (not by a path that
// may have changed since), opened for its attributes only.
HANDLE eslenenDosya(HMODULE m, std::string& hata) {
    std::vector<wchar_t> ad(32768);
    const DWORD n = K32GetMappedFileNameW(GetCurrentProcess(), m, ad.data(), static_cast<DWORD>(ad.size()));
    if (n == 0 || n >= ad.size()) {
        hata = "GetMappedFileNameW: " + sistemHatasi(GetLastError());
        return INVALID_HANDLE_VALUE;
    }
    // The name is the system's own (\Device\...): it is opened as such, without the conversions
    // of a Win32 path.
    using ntOpenFile = LONG(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK, ULONG, ULONG);
    auto ac = reinterpret_cast<ntOpenFile>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtOpenFile")));
    if (!ac) {
        hata = "NtOpenFile is not there";
        return INVALID_HANDLE_VALUE;
    }
    UNICODE_STRING us;
    us.Buffer = ad.data();
    us.Length = static_cast<USHORT>(n * sizeof(wchar_t));
    us.MaximumLength = us.Length;
    OBJECT_ATTRIBUTES oa{};
    oa.Length = sizeof oa;
    oa.ObjectName = &us;
    oa.Attributes = 0x40;  // OBJ_CASE_INSENSITIVE
    IO_STATUS_BLOCK durum{};
    HANDLE d = INVALID_HANDLE_VALUE;
    constexpr ULONG ortak = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr ULONG zamanuyumlu = 0x20;  // FILE_SYNCHRONOUS_IO_NONALERT
    const LONG st = ac(&d, FILE_READ_ATTRIBUTES | SYNCHRONIZE, &oa, &durum, ortak, zamanuyumlu);
    if (st < 0) {
        char b[16];
        std::snprintf(b, sizeof b, "0x%lX", static_cast<unsigned long>(st));
        hata = "NtOpenFile(" + utf8(std::wstring(ad.data(), n).c_str()) + "): NTSTATUS " + b;
        return INVALID_HANDLE_VALUE;
    }
    return d;
}

// Empty when the module m was mapped from the same file as the open handle h (same volume, same
// file number), else what differs or could not be told.
std::string eslenenAyniMi(HMODULE m, HANDLE h) {
    BY_HANDLE_FILE_INFORMATION a{}, e{};
    if (!GetFileInformationByHandle(h, &a)) return "GetFileInformationByHandle: " + sistemHatasi(GetLastError());
    std::string hata;
    HANDLE d = eslenenDosya(m, hata);
    if (d == INVALID_HANDLE_VALUE) return hata;
    const bool tamam = GetFileInformationByHandle(d, &e) != 0;
    const DWORD kod = GetLastError();
    CloseHandle(d);
    if (!tamam) return "GetFileInformationByHandle: " + sistemHatasi(kod);
    if (a.dwVolumeSerialNumber != e.dwVolumeSerialNumber || a.nFileIndexHigh != e.nFileIndexHigh ||
        a.nFileIndexLow != e.nFileIndexLow)
        return "another file was mapped";
    return {};
}

// Writes the bytes under a name of this writer's own in the same folder, then puts them in place
// with one rename, so that no reader ever sees a half-written copy.
std::string yaz(const std::wstring& yol, const unsigned char* veri, std::size_t boy) {
    const std::wstring gecici =
        yol + L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(GetTickCount64()) + L".tmp";
    HANDLE h = CreateFileW(gecici.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "CreateFileW(" + utf8(gecici.c_str()) + "): " + sistemHatasi(GetLastError());
    std::size_t yazilan = 0;
    bool tamam = true;
    while (tamam && yazilan < boy) {
        DWORD k = 0;
        const DWORD parca = static_cast<DWORD>(std::min<std::size_t>(boy - yazilan, 1 << 20));
        tamam = WriteFile(h, veri + yazilan, parca, &k, nullptr) && k == parca;
        yazilan += k;
    }
    std::string hata;
    if (!tamam || !FlushFileBuffers(h))
        hata = "WriteFile(" + utf8(gecici.c_str()) + "): " + sistemHatasi(GetLastError());
    CloseHandle(h);
    if (hata.empty() && !MoveFileExW(gecici.c_str(), yol.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        hata = "MoveFileExW(" + utf8(yol.c_str()) + "): " + sistemHatasi(GetLastError());
    if (!hata.empty()) DeleteFileW(gecici.c_str());
    return hata;
}

// The carried copy loaded by the system: written once to <klasor>\<SHA-256 of the bytes>\, a
// folder only this user may touch, and compared with the carried bytes right before the load
// through a handle that keeps anyone from changing the file until the system has it. Its own
// imports come from the system folder only.
std::string sistemeYukle(bellekteki& b, const unsigned char* veri, std::size_t boy) {
    if (b.klasor.empty()) return "no folder was given for its copy";
    const std::wstring hex = ozet(veri, boy);
    if (hex.empty()) return "its SHA-256 could not be computed";
    const std::wstring klasor = b.klasor + L"\\" + hex;
    const std::wstring yol = klasor + L"\\WebView2Loader.dll";
    HANDLE h = kilitliAc(yol);
    if (h == INVALID_HANDLE_VALUE || !ayniMi(h, veri, boy)) {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        const std::wstring sddl = yalnizKullanici();
        if (sddl.empty()) return "this user's security identifier could not be read";
        if (!klasorKur(klasor, sddl.c_str()))
            return "its folder " + utf8(klasor.c_str()) + " could not be prepared: " + sistemHatasi(GetLastError());
        // Another process may have put the same bytes there meanwhile and be using them; then the
        // rename fails and the check below finds them right.
        std::string yazHata = yaz(yol, veri, boy);
        h = kilitliAc(yol);
        if (h == INVALID_HANDLE_VALUE)
            return yazHata.empty() ? "CreateFileW(" + utf8(yol.c_str()) + "): " + sistemHatasi(GetLastError())
                                   : yazHata;
        if (!ayniMi(h, veri, boy)) {
            CloseHandle(h);
            return "its copy " + utf8(yol.c_str()) + " does not match the carried bytes" +
                   (yazHata.empty() ? std::string() : " (" + yazHata + ")");
        }
    }
    if (b.yuklemeOncesi) b.yuklemeOncesi(yol);
    HMODULE m = LoadLibraryExW(yol.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const DWORD kod = GetLastError();
    if (!m) {
        CloseHandle(h);
        return "LoadLibraryExW(" + utf8(yol.c_str()) + "): " + sistemHatasi(kod);
    }
    // The handle keeps the checked file as it is, but the system opened the path anew: a folder
    // link on the way, changed in between, leads it to another file. What it mapped must be the
    // very file that was checked, or it is let go of at once.
    const std::string fark = eslenenAyniMi(m, h);
    CloseHandle(h);
    if (!fark.empty()) {
        FreeLibrary(m);
        return "the library the system loaded from " + utf8(yol.c_str()) + " is not the file that was checked (" +
               fark + ")";
    }
    b.sistemdeki = m;
    b.kopyaYolu = yol;
    return {};
}

void* sistemYordami(HMODULE h, const char* ad, std::string* hata) {
    FARPROC f = GetProcAddress(h, ad);
    if (!f && hata) *hata = std::string("GetProcAddress(") + ad + "): " + sistemHatasi(GetLastError());
    return reinterpret_cast<void*>(f);
}

// Maps the carried copy the first time it is needed; gives the combined error (with this call's
// disk error) when the copy could not be mapped, or when it lacks the wanted export.
std::string loadFromMemory(const std::string& diskHatasi, const char* istenen, void*& yordam) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    if (!b.denendi) {
        b.denendi = true;
        ++b.deneme;
        const auto* veri = static_cast<const unsigned char*>(b.veri ? b.veri : tasinanKopya);
        const std::size_t boy = b.veri ? b.boy : tasinanKopyaBoyu;
        bellek::yuklemeYaniti y = bellek::yukle(veri, boy);
        if (!y.yuklenen && y.sistemGerekir) {
            if (std::string h = sistemeYukle(b, veri, boy); !h.empty()) {
                b.hata = y.hata + "; loading it through the system failed: " + h;
            } else {
                b.ortam = sistemYordami(b.sistemdeki, ortamAdi, &b.ortamHata);
                b.karsilastir = sistemYordami(b.sistemdeki, karsilastirAdi, nullptr);
                b.surum = sistemYordami(b.sistemdeki, surumAdi, &b.surumHata);
            }
        } else if (!y.yuklenen) {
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
    d.ad = ad ? ad : L"WebView2Loader.dll";
}

void programKlasoruForTesting(const wchar_t* klasor) {
    disk& d = diskDurumu();
    std::wstring ad;
    {
        std::lock_guard<std::mutex> k(d.kilit);
        d.programKlasoru = klasor ? klasor : L"";
        ad = d.ad;
    }
    diskAdiForTesting(ad.c_str());
}

void yuklemeOncesiForTesting(void (*f)(const std::wstring& yol)) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    b.yuklemeOncesi = f;
}

void kopyaKlasoru(const std::string& klasor) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    b.klasor = genis(klasor);
    while (b.klasor.size() > 3 && (b.klasor.back() == L'\\' || b.klasor.back() == L'/')) b.klasor.pop_back();
}

void tasinanKopyaForTesting(const void* veri, std::size_t boy) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    b.modul.reset();
    if (b.sistemdeki) FreeLibrary(b.sistemdeki);
    b.sistemdeki = nullptr;
    b.kopyaYolu.clear();
    b.denendi = false;
    b.hata.clear();
    b.ortamHata.clear();
    b.surumHata.clear();
    b.ortam = b.karsilastir = b.surum = nullptr;
    b.deneme = 0;
    b.veri = veri;
    b.boy = veri ? boy : 0;
}

std::wstring tasinanKopyaYoluForTesting() {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    return b.kopyaYolu;
}

void* tasinanYordamForTesting(const char* ad) {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    if (b.sistemdeki) return sistemYordami(b.sistemdeki, ad, nullptr);
    return b.modul ? b.modul->yordam(ad) : nullptr;
}

int bellekDenemeSayisiForTesting() {
    bellekteki& b = bellekDurumu();
    std::lock_guard<std::mutex> k(b.kilit);
    return b.deneme;
}

}  // namespace tk::webview::yukleyici
