// Test runtime: a WebView2Loader.dll of our own that lets the real executables run under Wine
// without a browser. Test code only; it never ships.
//
// It answers the loader's exports and implements the environment, controller, browser, settings
// and the event-argument objects the host touches. Every call is appended to a log file as one
// UTF-8 line ("Navigate https://…", "put_IsZoomControlEnabled 0", "ExecuteScript …"), and a
// scenario file decides what the runtime reports and what the "page" does: the version (or an
// HRESULT) for the version query, the results of environment and controller creation, web
// messages and permission requests raised after the first navigation, and when the window is
// closed.
//
// Like the real runtime, completion handlers and events are delivered on the thread that created
// the environment, through its message queue (a message-only window of ours), never inside the
// call that caused them. Calls that arrive on another thread are logged as "YANLIS-IPLIK".
//
// Scenario file: the path in TK_TEST_SENARYO, else "wv2-senaryo.txt" next to this DLL. One
// directive per line, '#' starts a comment; times are milliseconds after the first navigation:
//   surum 100.0.1185.29          version to report (default 120.0.2210.91)
//   surum-hresult 0x80070002      the version query fails with this HRESULT
//   ortam-donus 0x80004005        CreateCoreWebView2EnvironmentWithOptions returns this
//   ortam-sonuc 0x80004005        the environment-completed handler gets this
//   denetleyici-sonuc 0x80004005  the controller-completed handler gets this
//   ayar3-yok / ayar6-yok         QueryInterface for Settings3 / Settings6 answers E_NOINTERFACE
//   kayit C:\yol\kayit.txt        log file (default "wv2-kayit.txt" next to this DLL)
//   mesaj 500 {"id":1,…}          the page posts this text as a string message
//   mesaj-ham 600 {"a":1}         the page posts this JSON value (not a string)
//   izin 700 6 https://x/         a permission request of that kind from that address
//   durum 800                     log the window's title, placement and style
//   git 900 https://baska.ornek/  the page goes to another address by itself (a link)
//   git-hata 900 13 https://x/    the same, and that navigation fails with this WebErrorStatus
//                                 (IsSuccess false; 14 is a cancelled one)
//   kapat 3000                    WM_CLOSE to the browser's parent window
//   tam-ekran 900 1               the page's element goes full screen (1) or leaves it (0)
//   sayfa-kalir 1                 the page refuses the first N closes: its navigation to
//                                 about:blank is cancelled as when the user answers "stay"
//   sayfa-askida                  the page never answers a close (its navigation never ends)
//   yeni-pencere 900 500x600 https://x/   the page asks for a new window (window.open) with
//                                 that size ("-": no features); the outcome is logged
//   acilir-durum 1500 1           log popup 1's window: owner, icon, title, size, visibility
//   acilir-kapat 1800 1           popup 1's page calls window.close()
//   indir 900 https://x/f.pdf     the page starts a download; what the host did is logged
//   tus 900 0 0x74 [ctrl]         a key press reported as an accelerator (kind, virtual key; with
//                                 Ctrl held down), as from a frame of another site; what the
//                                 host did is logged
#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <optional>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "webview/edge/wv2.h"

using namespace tk::wv2;

namespace {

// ---- Texts ----------------------------------------------------------------------------------

std::string dar(const wchar_t* w) {
    // Converts to UTF-8 for the log. A null pointer becomes the text "(null)", so a call made with
    // null can be told from one made with an empty string, which becomes an empty text.
    if (!w) return "(null)";
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the count includes the terminator: L"ab" gives 3, and the string gets 2
    // characters. Zero is a failed conversion and 1 an empty text, so both end here. The second
    // call writes its terminator onto the one std::string already keeps after its last character.
    if (n <= 1) return {};
    std::string s(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring genis(const std::string& s) {
    // MultiByteToWideChar treats a length of 0 as an error, so the empty text is answered before
    // it is called. The length is passed explicitly below, so the count n has no terminator in it
    // and is the exact size of the result.
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// COM's rule for strings returned through an out pointer: they come from CoTaskMemAlloc and the
// receiver releases them with CoTaskMemFree. A pointer into one of our std::wstring members would
// break that release. The copy includes the terminator; the result is null when the allocation
// fails.
wchar_t* gorevKopyasi(const std::wstring& s) {
    auto* p = static_cast<wchar_t*>(CoTaskMemAlloc((s.size() + 1) * sizeof(wchar_t)));
    if (p) std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    return p;
}

// One log line per call: line breaks inside a text are written as \n.
std::string tekSatir(const std::string& s) {
    std::string r;
    // Working byte by byte is fine for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and so can't be mistaken for a line break.
    for (char c : s) {
        if (c == '\n')
            r += "\\n";
        else if (c == '\r')
            r += "\\r";
        else
            r += c;
    }
    return r;
}

// The first n characters (UTF-16 units) of a text, for long scripts and pages.
std::string bas(const wchar_t* w, size_t n) {
    if (!w) return "(null)";
    // The cut is made on the UTF-16 text, before conversion, so n bounds the characters taken and
    // not the bytes logged. Escaping comes last, so a line break counts as one towards n but takes
    // two characters in the log.
    std::wstring s(w);
    if (s.size() > n) s.resize(n);
    return tekSatir(dar(s.c_str()));
}

std::string onaltilik(unsigned long v) {
    char t[16];
    std::snprintf(t, sizeof t, "%08lx", v);
    return t;
}

// ---- Scenario and log -----------------------------------------------------------------------

struct olay {
    // Selects which function gezinmeBasladi runs when the event is due, and with it how metin and
    // tur2 are read. A new kind needs a directive in senaryoOku and a case in that switch.
    enum Tur { Mesaj, MesajHam, Izin, Durum, Kapat, Git, GitHata, TamEkran, YeniPencere, AcilirDurum, AcilirKapat,
               Indir, Tus } tur;
    unsigned ms = 0;
    // What follows the time on the directive's line, still as UTF-8. Izin and GitHata have their
    // leading number cut off into tur2; YeniPencere and Tus keep theirs here and take them apart
    // when they run.
    std::string metin;
    // The permission kind for Izin and the error status for GitHata; it stays 0 for the other
    // kinds.
    int tur2 = 0;
};

// The defaults describe a run in which every step succeeds and the page does nothing by itself, so
// an absent or empty scenario file is valid. It is filled once by senaryoOku; after that only
// sayfaKalir changes, counting down as closes are refused.
struct senaryo {
    std::string surum = "120.0.2210.91";
    HRESULT surumHr = S_OK;
    HRESULT ortamDonus = S_OK;
    HRESULT ortamSonuc = S_OK;
    HRESULT denetleyiciSonuc = S_OK;
    bool ayar3 = true;
    bool ayar6 = true;
    int sayfaKalir = 0;       // closes the page still refuses
    bool sayfaAskida = false;  // the page never answers a close
    std::vector<olay> olaylar;
};

senaryo S;
// Must be set before the first log line, which is why the exports run hazir() first. The copy of
// the last page is written next to it, under the same name with a suffix.
std::wstring kayitYolu;
std::wstring dllKlasoru;
DWORD pencereIpligi = 0;  // the thread that created the environment

// The file is opened and closed again for each line, so a line is with the system once this
// returns, even if the process is ended right after. Opening with FILE_APPEND_DATA puts each write
// at the end, and the share flags let a test read the log during the run. If it can't be opened,
// the line is dropped.
void kaydet(const std::string& satir) {
    HANDLE h = CreateFileW(kayitYolu.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    std::string s = satir + "\n";
    DWORD yazilan = 0;
    WriteFile(h, s.data(), static_cast<DWORD>(s.size()), &yazilan, nullptr);
    CloseHandle(h);
}

// Logs a call and notes when it came on a thread other than the browser's.
void cagri(const std::string& satir) {
    // Until the environment is created pencereIpligi is 0 and any thread may call. A call on the
    // wrong thread leaves two lines, the marked one and then the plain one, so a search for the
    // plain line still finds it.
    if (pencereIpligi && GetCurrentThreadId() != pencereIpligi) kaydet("YANLIS-IPLIK " + satir);
    kaydet(satir);
}

// Base 0 takes both 0x80004005 and decimal. The unsigned conversion matters: as a signed 32-bit
// long the value would be clamped to 0x7fffffff, whereas here the cast keeps the bits and gives
// the negative number that marks a failure. Text without a number gives 0, which is S_OK.
HRESULT sayiOku(const std::string& s) { return static_cast<HRESULT>(std::strtoul(s.c_str(), nullptr, 0)); }

std::string dosyaOku(const std::wstring& yol) {
    HANDLE h = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing file reads as empty, which leaves the scenario at its defaults.
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string s;
    char tampon[4096];
    DWORD n = 0;
    while (ReadFile(h, tampon, sizeof tampon, &n, nullptr) && n > 0) s.append(tampon, n);
    CloseHandle(h);
    return s;
}

// Finds the DLL's own folder, derives the default log and scenario paths from it, then applies the
// scenario line by line to S. It logs nothing itself, so a "kayit" directive takes effect for the
// whole log wherever it stands in the file.
void senaryoOku() {
    wchar_t yol[MAX_PATH * 2] = {};
    HMODULE kendi = nullptr;
    // The address of a function in this DLL identifies its module; a null module name would give
    // the executable instead. The UNCHANGED_REFCOUNT flag means that no reference is taken, so
    // there is none to give back.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&senaryoOku), &kendi);
    GetModuleFileNameW(kendi, yol, MAX_PATH * 2);
    dllKlasoru = yol;
    // Keeps everything up to and including the last separator: "C:\t\x.dll" becomes "C:\t\", ready
    // to have a file name appended.
    dllKlasoru.resize(dllKlasoru.find_last_of(L"\\/") + 1);
    kayitYolu = dllKlasoru + L"wv2-kayit.txt";

    std::wstring senaryoYolu = dllKlasoru + L"wv2-senaryo.txt";
    wchar_t ortam[MAX_PATH * 2] = {};
    if (GetEnvironmentVariableW(L"TK_TEST_SENARYO", ortam, MAX_PATH * 2) > 0) senaryoYolu = ortam;
    std::string metin = dosyaOku(senaryoYolu);

    size_t i = 0;
    while (i < metin.size()) {
        size_t son = metin.find('\n', i);
        // The last line counts even when no line break follows it; i then goes past the end of the
        // text and the loop stops.
        if (son == std::string::npos) son = metin.size();
        std::string satir = metin.substr(i, son - i);
        i = son + 1;
        // In a file with CRLF line ends the CR would otherwise become part of the last value, such
        // as the log's path or a message text.
        if (!satir.empty() && satir.back() == '\r') satir.pop_back();
        if (satir.empty() || satir[0] == '#') continue;
        // A directive without a value, such as "ayar3-yok", has no space: substr up to npos is
        // then the whole line, and geri is empty. A name that matches no branch below is passed
        // over silently.
        size_t b = satir.find(' ');
        std::string anahtar = satir.substr(0, b);
        std::string geri = b == std::string::npos ? "" : satir.substr(b + 1);
        // "<ms> <rest>"
        auto zamanli = [&](olay::Tur t) {
            // For "mesaj 500 {"id":1, "a":2}" geri is "500 {"id":1, "a":2}": the first space is at
            // 3, so ms is 500 and metin is the rest, with its own spaces kept. "kapat 3000" has no
            // second space and gets an empty metin.
            olay o{t};
            size_t c = geri.find(' ');
            o.ms = static_cast<unsigned>(std::strtoul(geri.substr(0, c).c_str(), nullptr, 10));
            o.metin = c == std::string::npos ? "" : geri.substr(c + 1);
            return o;
        };
        if (anahtar == "surum")
            S.surum = geri;
        else if (anahtar == "surum-hresult")
            S.surumHr = sayiOku(geri);
        else if (anahtar == "ortam-donus")
            S.ortamDonus = sayiOku(geri);
        else if (anahtar == "ortam-sonuc")
            S.ortamSonuc = sayiOku(geri);
        else if (anahtar == "denetleyici-sonuc")
            S.denetleyiciSonuc = sayiOku(geri);
        else if (anahtar == "ayar3-yok")
            S.ayar3 = false;
        else if (anahtar == "ayar6-yok")
            S.ayar6 = false;
        else if (anahtar == "kayit")
            kayitYolu = genis(geri);
        else if (anahtar == "mesaj")
            S.olaylar.push_back(zamanli(olay::Mesaj));
        else if (anahtar == "mesaj-ham")
            S.olaylar.push_back(zamanli(olay::MesajHam));
        else if (anahtar == "durum")
            S.olaylar.push_back(zamanli(olay::Durum));
        else if (anahtar == "kapat")
            S.olaylar.push_back(zamanli(olay::Kapat));
        else if (anahtar == "tam-ekran")
            S.olaylar.push_back(zamanli(olay::TamEkran));
        else if (anahtar == "sayfa-kalir")
            S.sayfaKalir = std::atoi(geri.c_str());
        else if (anahtar == "sayfa-askida")
            S.sayfaAskida = true;
        else if (anahtar == "yeni-pencere")
            S.olaylar.push_back(zamanli(olay::YeniPencere));
        else if (anahtar == "acilir-durum")
            S.olaylar.push_back(zamanli(olay::AcilirDurum));
        else if (anahtar == "acilir-kapat")
            S.olaylar.push_back(zamanli(olay::AcilirKapat));
        else if (anahtar == "indir")
            S.olaylar.push_back(zamanli(olay::Indir));
        else if (anahtar == "tus")
            S.olaylar.push_back(zamanli(olay::Tus));
        else if (anahtar == "git")
            S.olaylar.push_back(zamanli(olay::Git));
        else if (anahtar == "git-hata") {
            olay o = zamanli(olay::GitHata);
            size_t c = o.metin.find(' ');
            o.tur2 = std::atoi(o.metin.substr(0, c).c_str());
            o.metin = c == std::string::npos ? "" : o.metin.substr(c + 1);
            S.olaylar.push_back(o);
        } else if (anahtar == "izin") {
            olay o = zamanli(olay::Izin);
            size_t c = o.metin.find(' ');
            o.tur2 = std::atoi(o.metin.substr(0, c).c_str());
            o.metin = c == std::string::npos ? "" : o.metin.substr(c + 1);
            S.olaylar.push_back(o);
        }
    }
}

// Lets the scenario be read at the first call of an export, exactly once. If two threads arrive
// together, one reads and the other waits until it is done, so neither sees a half-filled S or an
// empty log path.
INIT_ONCE hazirlik = INIT_ONCE_STATIC_INIT;
BOOL CALLBACK hazirla(PINIT_ONCE, PVOID, PVOID*) {
    senaryoOku();
    return TRUE;
}
void hazir() { InitOnceExecuteOnce(&hazirlik, hazirla, nullptr, nullptr); }

// ---- Taskbar identity -------------------------------------------------------------------------
//
// Wine keeps no explicit AppUserModelID (reading it back answers E_NOTIMPL), so the only place
// to see it is the call itself. Once loaded, the runtime redirects shell32's
// SetCurrentProcessExplicitAppUserModelID to a recorder with an absolute jump written over the
// start of the function; the product loads this DLL for its first version query, before it sets
// the identity.

HRESULT WINAPI kimlikKaydet(PCWSTR kimlik) {
    // Reached by a jump from the start of the shell32 function, with the caller's registers and
    // stack as they were, so the signature and calling convention have to match that function. It
    // reports success without passing the identity on, because the first bytes of the real
    // function are gone by then.
    kaydet("SetCurrentProcessExplicitAppUserModelID " + dar(kimlik));
    return S_OK;
}

// Gives up quietly when shell32, the function or write access to its code can't be had; the
// process then goes on as usual and the log lacks the identity line.
void kimlikYakala() {
    // The reference taken here is kept, so shell32 can't be unloaded and loaded again without the
    // jump.
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell) return;
    auto* hedef = reinterpret_cast<unsigned char*>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID"));
    if (!hedef) return;
    unsigned char kod[12] = {0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};  // mov rax, imm64; jmp rax
    auto adres = reinterpret_cast<std::uintptr_t>(&kimlikKaydet);
    // Fills the eight zero bytes at positions 2 to 9, the operand of the mov; with two bytes of
    // opcode before it and two for the jump after it, that makes 12. The layout needs 8-byte
    // pointers, so it works on x64 only.
    std::memcpy(kod + 2, &adres, sizeof adres);
    DWORD eski = 0;
    // Code pages are normally not writable, so they are opened for the copy and get their former
    // protection back right after it. The second VirtualProtect also needs somewhere to put the
    // old value, hence eski twice.
    if (!VirtualProtect(hedef, sizeof kod, PAGE_EXECUTE_READWRITE, &eski)) return;
    std::memcpy(hedef, kod, sizeof kod);
    VirtualProtect(hedef, sizeof kod, eski, &eski);
    // Makes sure the processor doesn't go on running the old bytes from its instruction cache.
    FlushInstructionCache(GetCurrentProcess(), hedef, sizeof kod);
}

// ---- Delivery through the message queue ------------------------------------------------------

constexpr UINT kuyrukMesaji = WM_APP + 17;
// Null until the environment is created. sonra() and gecikmeli() deliver through this window, so
// ortamYarat makes it before it queues anything.
HWND gizli = nullptr;
// There is no lock: it relies on being filled and emptied on the thread that owns the window.
std::deque<std::function<void()>> kuyruk;
// Work waiting for its time, under the id that WM_TIMER later brings in its wParam. An entry is
// removed before it runs.
std::map<UINT_PTR, std::function<void()>> zamanlayicilar;
// Ids only go up and are not reused, so a timer message that arrives late can't find some newer
// event under its id.
UINT_PTR sonrakiZamanlayici = 1;

LRESULT CALLBACK gizliIslem(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kuyrukMesaji) {
        if (!kuyruk.empty()) {
            // The function is taken out of the queue before it runs. It calls the host's handlers,
            // which may queue more work or run a message loop of their own; were it still at the
            // front, such a nested message would run it again.
            auto f = std::move(kuyruk.front());
            kuyruk.pop_front();
            f();
        }
        return 0;
    }
    if (m == WM_TIMER) {
        // A Windows timer repeats until it is killed, while each scenario event is meant to happen
        // once. Killing it before the work also keeps it from firing again if the handler runs a
        // message loop.
        KillTimer(h, w);
        auto it = zamanlayicilar.find(w);
        if (it != zamanlayicilar.end()) {
            auto f = std::move(it->second);
            zamanlayicilar.erase(it);
            f();
        }
        return 0;
    }
    return DefWindowProcW(h, m, w, l);
}

// Messages of a window go to the thread that made it, so calling this on the thread that creates
// the environment is what brings the handlers back to that thread. A later call keeps the first
// window.
void gizliPencere() {
    if (gizli) return;
    WNDCLASSW s{};
    s.lpfnWndProc = gizliIslem;
    s.hInstance = GetModuleHandleW(nullptr);
    s.lpszClassName = L"TkTestCalismaZamani";
    RegisterClassW(&s);
    gizli = CreateWindowExW(0, s.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, s.hInstance, nullptr);
}

// Each queued function gets one posted message, and both queues are first in, first out, so
// functions run in the order they were queued. The function is stored before its message is
// posted, so a message finds its work waiting. Nothing runs until the thread next fetches
// messages.
void sonra(std::function<void()> f) {
    kuyruk.push_back(std::move(f));
    PostMessageW(gizli, kuyrukMesaji, 0, 0);
}

// Runs f once after about ms milliseconds, through WM_TIMER. Windows hands out posted messages
// before timer messages, so completions already queued through sonra() go ahead of an event that
// has just fallen due.
void gecikmeli(unsigned ms, std::function<void()> f) {
    UINT_PTR id = sonrakiZamanlayici++;
    zamanlayicilar[id] = std::move(f);
    SetTimer(gizli, id, ms ? ms : 1, nullptr);
}

// ---- Method tables ----------------------------------------------------------------------------
//
// Every slot starts as a recorder that logs "Uygulanmadi <table> <slot>" and answers E_NOTIMPL (on
// x64 the caller removes the arguments, so one shape fits every slot); the methods we implement
// are then set by name, type-checked against the declarations.

template <int T, int N>
HRESULT STDMETHODCALLTYPE uygulanmadi(void*) {
    // T is the number given to bosTablo for each table and picks the name here: 0 Environment, 1
    // Controller, 2 CoreWebView2 and so on to 11 KeyArgs. The order has to stay in step with those
    // numbers, or the log names the wrong interface. N counts the slots from 0, which is
    // QueryInterface.
    static const char* const adlar[] = {"Environment",    "Controller",     "CoreWebView2",           "Settings",
                                        "WebMessageArgs", "PermissionArgs", "NavigationCompletedArgs", "WindowFeatures",
                                        "Deferral",       "NewWindowArgs",  "DownloadArgs",           "KeyArgs"};
    cagri(std::string("Uygulanmadi ") + adlar[T] + " " + std::to_string(N));
    return E_NOTIMPL;
}

// Each slot gets its own instantiation of the recorder, so the log can tell which one was called.
// The slots have different function types, so the pointers are copied in as raw memory; the
// assertion checks that the table is exactly as large as the pointers put into it.
template <class V, int T, std::size_t... I>
void doldur(V& v, std::index_sequence<I...>) {
    void* p[] = {reinterpret_cast<void*>(&uygulanmadi<T, static_cast<int>(I)>)...};
    static_assert(sizeof p == sizeof(V));
    std::memcpy(static_cast<void*>(&v), p, sizeof p);
}

template <class V, int T>
V bosTablo() {
    // The slot count comes from the size of the table, so a slot added to a declaration gets a
    // recorder by itself.
    V v;
    doldur<V, T>(v, std::make_index_sequence<sizeof(V) / sizeof(void*)>{});
    return v;
}

bool ayni(REFIID a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

// Objects live as long as the process (the product keeps its references for good), so Release
// only counts.
template <class I>
struct nesne {
    // Must stay the first member, and neither this struct nor those built on it may have virtual
    // functions: the methods get a pointer to the interface and cast it straight to the whole
    // object, which works only while both have the same address.
    I arayuz;
    // Starts at 1 for the reference of whoever made the object. Reaching 0 frees nothing.
    std::atomic<LONG> sayac{1};
};
template <class I>
ULONG STDMETHODCALLTYPE ekle(I* s) {
    return static_cast<ULONG>(++reinterpret_cast<nesne<I>*>(s)->sayac);
}
template <class I>
ULONG STDMETHODCALLTYPE birak(I* s) {
    return static_cast<ULONG>(--reinterpret_cast<nesne<I>*>(s)->sayac);
}

// The common QueryInterface. Every identifier in the list, and IUnknown, is answered with the same
// pointer, so the list may hold only interfaces whose slots the object's table really has, in the
// same order. On refusal the out pointer is null and no reference is taken.
template <class I>
HRESULT sorgula(I* s, REFIID iid, void** cikti, std::initializer_list<const IID*> kimlikler) {
    if (!cikti) return E_POINTER;
    *cikti = nullptr;
    if (!ayni(iid, IID_IUnknown)) {
        bool var = false;
        for (const IID* k : kimlikler) var = var || ayni(iid, *k);
        if (!var) return E_NOINTERFACE;
    }
    // The receiver owns a reference of its own and will release it, as COM requires.
    ekle(s);
    *cikti = s;
    return S_OK;
}

// ---- Settings ---------------------------------------------------------------------------------

struct ayarlar : nesne<ICoreWebView2Settings6> {
    // Keyed by the name without its prefix, for example "IsZoomControlEnabled", so the put and get
    // of one setting meet in the same entry.
    std::map<std::string, BOOL> degerler;
};
// The one settings object, shared by the app window's browser and the popups. It is made together
// with the first controller; the put and get functions use it directly and not the pointer they
// are called on.
ayarlar* ayarNesnesi = nullptr;

// Logs which version of the settings the host asks for and plays an older runtime when told to:
// "ayar3-yok" refuses Settings3 alone, "ayar6-yok" refuses Settings4, 5 and 6. An identifier
// outside the list isn't logged and succeeds only if it is IUnknown.
HRESULT STDMETHODCALLTYPE ayarSorgula(ICoreWebView2Settings6* s, REFIID iid, void** c) {
    struct ad {
        const IID* iid;
        const char* isim;
        bool var;
    };
    const ad adlar[] = {
        {&IID_ICoreWebView2Settings, "Settings", true},      {&IID_ICoreWebView2Settings2, "Settings2", true},
        {&IID_ICoreWebView2Settings3, "Settings3", S.ayar3}, {&IID_ICoreWebView2Settings4, "Settings4", S.ayar6},
        {&IID_ICoreWebView2Settings5, "Settings5", S.ayar6}, {&IID_ICoreWebView2Settings6, "Settings6", S.ayar6}};
    for (const ad& a : adlar) {
        if (!ayni(iid, *a.iid)) continue;
        cagri(std::string("QueryInterface ") + a.isim);
        if (!a.var) {
            if (c) *c = nullptr;
            return E_NOINTERFACE;
        }
        // The list holds just the identifier that matched, since the loop has already decided that
        // this version exists.
        return sorgula(s, iid, c, {a.iid});
    }
    return sorgula(s, iid, c, {});
}

// put_X logs "put_X <0|1>" and keeps the value; get_X answers it (TRUE when never set).
#define TK_AYAR(ad)                                                        \
    HRESULT STDMETHODCALLTYPE put_##ad(ICoreWebView2Settings6*, BOOL v) {  \
        cagri("put_" #ad " " + std::to_string(v ? 1 : 0));                 \
        ayarNesnesi->degerler[#ad] = v;                                    \
        return S_OK;                                                       \
    }                                                                      \
    HRESULT STDMETHODCALLTYPE get_##ad(ICoreWebView2Settings6*, BOOL* v) { \
        cagri("get_" #ad);                                                 \
        if (!v) return E_POINTER;                                          \
        auto it = ayarNesnesi->degerler.find(#ad);                         \
        *v = it == ayarNesnesi->degerler.end() ? TRUE : it->second;        \
        return S_OK;                                                       \
    }
// Each line makes two free functions, put_X and get_X, with X spelled exactly like the slot in the
// declared table; the second TK_AYAR below relies on those names to place them.
TK_AYAR(IsScriptEnabled)
TK_AYAR(IsWebMessageEnabled)
TK_AYAR(AreDefaultScriptDialogsEnabled)
TK_AYAR(IsStatusBarEnabled)
TK_AYAR(AreDevToolsEnabled)
TK_AYAR(AreDefaultContextMenusEnabled)
TK_AYAR(AreHostObjectsAllowed)
TK_AYAR(IsZoomControlEnabled)
TK_AYAR(IsBuiltInErrorPageEnabled)
TK_AYAR(AreBrowserAcceleratorKeysEnabled)
TK_AYAR(IsPasswordAutosaveEnabled)
TK_AYAR(IsGeneralAutofillEnabled)
TK_AYAR(IsPinchZoomEnabled)
TK_AYAR(IsSwipeNavigationEnabled)
#undef TK_AYAR

const ICoreWebView2Settings6Vtbl ayarTablosu = [] {
    // The 3 selects "Settings" in the recorder's list of names. The table is filled while the DLL
    // loads, before an export can be called.
    auto v = bosTablo<ICoreWebView2Settings6Vtbl, 3>();
    v.QueryInterface = ayarSorgula;
    v.AddRef = ekle<ICoreWebView2Settings6>;
    v.Release = birak<ICoreWebView2Settings6>;
// The macro again, now to put the functions into their slots. A setting listed above but not here
// would keep its recorder and answer E_NOTIMPL.
#define TK_AYAR(ad)        \
    v.put_##ad = put_##ad; \
    v.get_##ad = get_##ad;
    TK_AYAR(IsScriptEnabled)
    TK_AYAR(IsWebMessageEnabled)
    TK_AYAR(AreDefaultScriptDialogsEnabled)
    TK_AYAR(IsStatusBarEnabled)
    TK_AYAR(AreDevToolsEnabled)
    TK_AYAR(AreDefaultContextMenusEnabled)
    TK_AYAR(AreHostObjectsAllowed)
    TK_AYAR(IsZoomControlEnabled)
    TK_AYAR(IsBuiltInErrorPageEnabled)
    TK_AYAR(AreBrowserAcceleratorKeysEnabled)
    TK_AYAR(IsPasswordAutosaveEnabled)
    TK_AYAR(IsGeneralAutofillEnabled)
    TK_AYAR(IsPinchZoomEnabled)
    TK_AYAR(IsSwipeNavigationEnabled)
#undef TK_AYAR
    return v;
}();

// ---- Event arguments --------------------------------------------------------------------------

struct mesajArgumani : nesne<ICoreWebView2WebMessageReceivedEventArgs> {
    std::wstring kaynak;
    // For a posted string this is the string quoted and escaped, for a raw value the scenario's
    // text unchanged.
    std::wstring json;                  // the posted value as JSON
    std::optional<std::wstring> metin;  // set when the page posted a string
};

const ICoreWebView2WebMessageReceivedEventArgsVtbl mesajTablosu = [] {
    using I = ICoreWebView2WebMessageReceivedEventArgs;
    auto v = bosTablo<ICoreWebView2WebMessageReceivedEventArgsVtbl, 4>();
    // Lambdas without captures turn into plain function pointers, which is what the slots need.
    // They have no state of their own, so everything about the message comes from s, cast to the
    // whole object.
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        return sorgula(s, iid, c, {&IID_ICoreWebView2WebMessageReceivedEventArgs});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_Source = [](I* s, LPWSTR* c) -> HRESULT {
        cagri("get_Source");
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<mesajArgumani*>(s)->kaynak);
        return S_OK;
    };
    v.get_WebMessageAsJson = [](I* s, LPWSTR* c) -> HRESULT {
        cagri("get_WebMessageAsJson");
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<mesajArgumani*>(s)->json);
        return S_OK;
    };
    v.TryGetWebMessageAsString = [](I* s, LPWSTR* c) -> HRESULT {
        auto* a = reinterpret_cast<mesajArgumani*>(s);
        cagri("TryGetWebMessageAsString");
        if (!c) return E_POINTER;
        *c = nullptr;
        // The answer for a value that isn't a string, as from "mesaj-ham". The out pointer is
        // already null by then, and the host can still read the value through
        // get_WebMessageAsJson.
        if (!a->metin) return E_INVALIDARG;
        *c = gorevKopyasi(*a->metin);
        return S_OK;
    };
    return v;
}();

struct izinArgumani : nesne<ICoreWebView2PermissionRequestedEventArgs> {
    std::wstring adres;
    COREWEBVIEW2_PERMISSION_KIND tur{};
    // Stays at the default when the host's handler sets nothing, so the logged result also shows a
    // request that was left undecided.
    COREWEBVIEW2_PERMISSION_STATE durum = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
};

const ICoreWebView2PermissionRequestedEventArgsVtbl izinTablosu = [] {
    using I = ICoreWebView2PermissionRequestedEventArgs;
    auto v = bosTablo<ICoreWebView2PermissionRequestedEventArgsVtbl, 5>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        return sorgula(s, iid, c, {&IID_ICoreWebView2PermissionRequestedEventArgs});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_Uri = [](I* s, LPWSTR* c) -> HRESULT {
        cagri("get_Uri");
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<izinArgumani*>(s)->adres);
        return S_OK;
    };
    v.get_PermissionKind = [](I* s, COREWEBVIEW2_PERMISSION_KIND* c) -> HRESULT {
        cagri("get_PermissionKind");
        if (!c) return E_POINTER;
        *c = reinterpret_cast<izinArgumani*>(s)->tur;
        return S_OK;
    };
    // Each request is reported as caused by the user; the scenario has no directive to change it.
    v.get_IsUserInitiated = [](I*, BOOL* c) -> HRESULT {
        cagri("get_IsUserInitiated");
        if (!c) return E_POINTER;
        *c = TRUE;
        return S_OK;
    };
    v.get_State = [](I* s, COREWEBVIEW2_PERMISSION_STATE* c) -> HRESULT {
        cagri("get_State");
        if (!c) return E_POINTER;
        *c = reinterpret_cast<izinArgumani*>(s)->durum;
        return S_OK;
    };
    // Only stores the decision. izinIste reads it once the handler has returned.
    v.put_State = [](I* s, COREWEBVIEW2_PERMISSION_STATE d) -> HRESULT {
        cagri("put_State " + std::to_string(static_cast<int>(d)));
        reinterpret_cast<izinArgumani*>(s)->durum = d;
        return S_OK;
    };
    return v;
}();

struct gezinmeArgumani : nesne<ICoreWebView2NavigationCompletedEventArgs> {
    UINT64 no = 0;
    COREWEBVIEW2_WEB_ERROR_STATUS hata = -1;  // -1: the navigation succeeded
};

const ICoreWebView2NavigationCompletedEventArgsVtbl gezinmeTablosu = [] {
    using I = ICoreWebView2NavigationCompletedEventArgs;
    auto v = bosTablo<ICoreWebView2NavigationCompletedEventArgsVtbl, 6>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        return sorgula(s, iid, c, {&IID_ICoreWebView2NavigationCompletedEventArgs});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    // Not logged, unlike get_WebErrorStatus, so the log shows when the host goes on to ask for the
    // reason.
    v.get_IsSuccess = [](I* s, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<gezinmeArgumani*>(s)->hata < 0 ? TRUE : FALSE;
        return S_OK;
    };
    v.get_WebErrorStatus = [](I* s, COREWEBVIEW2_WEB_ERROR_STATUS* c) -> HRESULT {
        cagri("get_WebErrorStatus");
        if (!c) return E_POINTER;
        // The -1 that stands for success is internal and isn't handed out; the host gets 0, the
        // interface's "unknown" status.
        auto h = reinterpret_cast<gezinmeArgumani*>(s)->hata;
        *c = h < 0 ? 0 : h;
        return S_OK;
    };
    v.get_NavigationId = [](I* s, UINT64* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<gezinmeArgumani*>(s)->no;
        return S_OK;
    };
    return v;
}();

// ---- Browser ----------------------------------------------------------------------------------

struct tarayici : nesne<ICoreWebView2> {
    int no = 0;  // 0: the app window's browser; 1, 2 …: popups in the order they were made
    std::wstring kaynak = L"about:blank";
    std::wstring baslik;
    BOOL tamEkran = FALSE;
    // One handler is kept per event: adding another replaces it. An event whose pointer is still
    // null is logged by the function that raises it, where it logs at all, and goes no further.
    ICoreWebView2WebMessageReceivedEventHandler* mesajIsleyici = nullptr;
    ICoreWebView2PermissionRequestedEventHandler* izinIsleyici = nullptr;
    ICoreWebView2NavigationCompletedEventHandler* gezinmeIsleyici = nullptr;
    ICoreWebView2NewWindowRequestedEventHandler* yeniPencereIsleyici = nullptr;
    ICoreWebView2ContainsFullScreenElementChangedEventHandler* tamEkranIsleyici = nullptr;
    ICoreWebView2WindowCloseRequestedEventHandler* kapatIsleyici = nullptr;
    ICoreWebView2DownloadStartingEventHandler* indirmeIsleyici = nullptr;
    HWND pencere = nullptr;   // the window its controller was made in
    bool kapanisGezintisi = false;
    // Set by the first navigation. It starts the scenario's clock once, and it tells Navigate
    // whether about:blank is an ordinary first page or the question before closing.
    bool ilkGezinmeOldu = false;
    // Counted per browser, one for each navigation that reports an end, and handed to the host as
    // the NavigationId.
    UINT64 gezinmeNo = 0;
    INT64 sonrakiJeton = 1;
    int betikNo = 0;
};
// Null until the controller is delivered. The scenario's events use it without a check, which
// holds because they are scheduled by this browser's first navigation.
tarayici* tarayiciNesnesi = nullptr;
std::vector<tarayici*> acilirlar;  // popups' browsers, acilirlar[0] is popup 1
// The app window, noted when its controller is requested. State lines describe it, "kapat" posts
// to it, and popups are checked for having it as owner.
HWND ebeveyn = nullptr;

// "acilir2 " in front of what a popup's browser is asked, nothing for the app window's.
std::string onek(const tarayici* t) { return t && t->no ? "acilir" + std::to_string(t->no) + " " : ""; }

// Writes one line with everything a test may want to know about the app window. neden tells the
// lines apart: "ilk" for the one at controller creation, otherwise the text after the time of
// "durum", or "istek" if there is none.
void durumYaz(const char* neden) {
    wchar_t baslik[512] = {};
    GetWindowTextW(ebeveyn, baslik, 512);
    WINDOWPLACEMENT y{};
    // GetWindowPlacement fails unless the structure's size is filled in first.
    y.length = sizeof y;
    GetWindowPlacement(ebeveyn, &y);
    // Both rectangles are needed: the placement holds the position the window returns to when
    // restored, while this is where it is now. They differ for a maximised or minimised window.
    RECT r{};
    GetWindowRect(ebeveyn, &r);
    // WS_CAPTION consists of two bits, one of which a window with a plain border has too. The test
    // for cerceve therefore compares against the whole mask and not just for non-zero.
    LONG_PTR stil = GetWindowLongPtrW(ebeveyn, GWL_STYLE);
    std::string s = std::string("# durum ") + neden + " baslik=" + dar(baslik) +
                    " gorunur=" + std::to_string(IsWindowVisible(ebeveyn) ? 1 : 0) +
                    " simge=" + std::to_string(IsIconic(ebeveyn) ? 1 : 0) + " yerlesim=" + std::to_string(y.showCmd) +
                    "," + std::to_string(y.rcNormalPosition.left) + "," + std::to_string(y.rcNormalPosition.top) + "," +
                    std::to_string(y.rcNormalPosition.right) + "," + std::to_string(y.rcNormalPosition.bottom) +
                    " dikdortgen=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                    std::to_string(r.right) + "," + std::to_string(r.bottom) +
                    " cerceve=" + std::to_string((stil & WS_CAPTION) == WS_CAPTION ? 1 : 0);
    kaydet(s);
}

// The escaped page text posted as a JSON string.
std::wstring jsonMetni(const std::wstring& s) {
    std::wstring r = L"\"";
    for (wchar_t c : s) {
        if (c == L'"' || c == L'\\') {
            r += L'\\';
            r += c;
        } else if (c < 0x20) {
            wchar_t t[8];
            swprintf(t, 8, L"\\u%04x", static_cast<unsigned>(c));
            r += t;
        } else {
            r += c;
        }
    }
    return r + L"\"";
}

// Raises WebMessageReceived as if the page had posted. With "mesaj" and the text {"id":1} the host
// can read that text as a string, or "{\"id\":1}" as JSON; with "mesaj-ham" the text itself is the
// JSON and there is no string form.
void mesajGonder(const olay& o) {
    auto* t = tarayiciNesnesi;
    kaydet("# sayfa " + std::string(o.tur == olay::Mesaj ? "mesaj " : "mesaj-ham ") + o.metin);
    if (!t->mesajIsleyici) return;
    auto* a = new mesajArgumani;
    a->arayuz.lpVtbl = &mesajTablosu;
    a->kaynak = t->kaynak;
    std::wstring w = genis(o.metin);
    if (o.tur == olay::Mesaj) {
        a->metin = w;
        a->json = jsonMetni(w);
    } else {
        a->json = w;
    }
    t->mesajIsleyici->lpVtbl->Invoke(t->mesajIsleyici, &t->arayuz, &a->arayuz);
    // Gives up our own reference after the handler returns. The object itself stays, so a host
    // that kept a pointer still finds it valid.
    birak(&a->arayuz);
}

void izinIste(const olay& o) {
    auto* t = tarayiciNesnesi;
    kaydet("# sayfa izin " + std::to_string(o.tur2) + " " + o.metin);
    if (!t->izinIsleyici) return;
    auto* a = new izinArgumani;
    a->arayuz.lpVtbl = &izinTablosu;
    a->adres = genis(o.metin);
    a->tur = static_cast<COREWEBVIEW2_PERMISSION_KIND>(o.tur2);
    // The handler runs inside this call, so the state logged next is what the host had decided by
    // the time it returned.
    t->izinIsleyici->lpVtbl->Invoke(t->izinIsleyici, &t->arayuz, &a->arayuz);
    kaydet("# izin sonucu " + std::to_string(static_cast<int>(a->durum)));
    birak(&a->arayuz);
}

// Time from the process's creation to now, in milliseconds (for the start-up benchmark).
std::string surecYasi() {
    FILETIME olusma{}, cikis{}, cekirdek{}, kullanici{}, simdi{};
    GetProcessTimes(GetCurrentProcess(), &olusma, &cikis, &cekirdek, &kullanici);
    GetSystemTimePreciseAsFileTime(&simdi);
    // A FILETIME is one 64-bit count split into halves of 32 bits; joined again, two of them can
    // be subtracted.
    auto sayi = [](FILETIME f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    // Ten thousand of these units make a millisecond: a difference of 12345678 is written as
    // 1234.568.
    long long fark = static_cast<long long>(sayi(simdi) - sayi(olusma));  // 100 ns units
    char t[64];
    std::snprintf(t, sizeof t, "%.3f", static_cast<double>(fark) / 10000.0);
    // Unix time of now in nanoseconds, so a script can compare it with its own clock.
    unsigned long long unixNs = (sayi(simdi) - 116444736000000000ULL) * 100ULL;
    return std::string("surec-ms=") + t + " unix-ns=" + std::to_string(unixNs);
}

// Declared ahead because the scenario's switch below calls them before they are defined. The
// default for hata may stand in one declaration only, so the definition further down doesn't
// repeat it.
void gezinmeBitti(tarayici* t, UINT64 no, COREWEBVIEW2_WEB_ERROR_STATUS hata = -1);
void tamEkranDegisti(const olay& o);
void yeniPencereIste(const olay& o);
void acilirDurumu(const olay& o);
void acilirKapat(const olay& o);
void indir(const olay& o);
void tusaBas(const olay& o);

// Common to Navigate and NavigateToString. It takes over the new address at once, but the end of
// the navigation is queued, so the host sees its own call return before NavigationCompleted
// arrives.
void gezinmeBasladi(tarayici* t, std::wstring kaynak) {
    t->kaynak = std::move(kaynak);
    // The first navigation of the app window's browser is time zero of the scenario. All events
    // get their timers here in one go, so each time counts from this moment and not from the event
    // before it; popups and later navigations schedule nothing.
    if (t == tarayiciNesnesi && !t->ilkGezinmeOldu) {
        t->ilkGezinmeOldu = true;
        kaydet("# zaman ilk-gezinme " + surecYasi());
        for (const olay& o : S.olaylar) {
            gecikmeli(o.ms, [o] {
                switch (o.tur) {
                    case olay::Mesaj:
                    case olay::MesajHam: mesajGonder(o); break;
                    case olay::Izin: izinIste(o); break;
                    case olay::Durum: durumYaz(o.metin.empty() ? "istek" : o.metin.c_str()); break;
                    case olay::Kapat:
                        kaydet("# kapat");
                        // Posted and not sent, so this timer's work ends before the window handles
                        // the request to close.
                        PostMessageW(ebeveyn, WM_CLOSE, 0, 0);
                        break;
                    case olay::Git: {
                        kaydet("# sayfa git " + o.metin);
                        auto* t = tarayiciNesnesi;
                        // The page moves by itself, so there is no "Navigate" line and no question
                        // before closing. The end is reported directly: a timer message has
                        // brought us here, so we are not inside a call of the host.
                        t->kaynak = genis(o.metin);
                        gezinmeBitti(t, ++t->gezinmeNo);
                        break;
                    }
                    case olay::GitHata: {
                        kaydet("# sayfa git-hata " + std::to_string(o.tur2) + " " + o.metin);
                        auto* t = tarayiciNesnesi;
                        // The source becomes the failed address as well; tur2 then makes
                        // get_IsSuccess answer false and get_WebErrorStatus give that number.
                        t->kaynak = genis(o.metin);
                        gezinmeBitti(t, ++t->gezinmeNo, o.tur2);
                        break;
                    }
                    case olay::TamEkran: tamEkranDegisti(o); break;
                    case olay::YeniPencere: yeniPencereIste(o); break;
                    case olay::AcilirDurum: acilirDurumu(o); break;
                    case olay::AcilirKapat: acilirKapat(o); break;
                    case olay::Indir: indir(o); break;
                    case olay::Tus: tusaBas(o); break;
                }
            });
        }
    }
    // The number is captured for the queued work. Read at delivery time, it might already belong
    // to a later navigation.
    UINT64 no = ++t->gezinmeNo;
    sonra([t, no] { gezinmeBitti(t, no); });
}

// The host's way to close asks the page first by going to about:blank; the page's beforeunload
// handler may keep it (the navigation is cancelled) or never answer.
void kapanisGezintisi(tarayici* t) {
    kaydet("# sayfa kapanis-sorusu");
    // Tested before the refusals, so a page that hangs uses none of them up. No end is queued, and
    // the host is left to decide how long it waits.
    if (S.sayfaAskida) {
        kaydet("# sayfa yanit vermiyor");
        return;
    }
    UINT64 no = ++t->gezinmeNo;
    if (S.sayfaKalir > 0) {
        // With "sayfa-kalir 1" the first close ends as cancelled, status 14, and leaves the source
        // as it was; the second finds the count at 0 and goes to about:blank.
        --S.sayfaKalir;
        kaydet("# sayfa kalmayi secti");
        sonra([t, no] { gezinmeBitti(t, no, 14); });
        return;
    }
    kaydet("# sayfa ayrildi");
    t->kaynak = L"about:blank";
    sonra([t, no] { gezinmeBitti(t, no); });
}

void gezinmeBitti(tarayici* t, UINT64 no, COREWEBVIEW2_WEB_ERROR_STATUS hata) {
    // The handler is looked up at delivery, so one added after the navigation began, but before
    // its message is handled, still gets the event.
    if (!t->gezinmeIsleyici) return;
    auto* a = new gezinmeArgumani;
    a->arayuz.lpVtbl = &gezinmeTablosu;
    a->no = no;
    a->hata = hata;
    t->gezinmeIsleyici->lpVtbl->Invoke(t->gezinmeIsleyici, &t->arayuz, &a->arayuz);
    birak(&a->arayuz);
}

void tamEkranDegisti(const olay& o) {
    auto* t = tarayiciNesnesi;
    // Stored before the event is raised: the event carries no arguments, so the host has to ask
    // get_ContainsFullScreenElement for the new state, possibly from inside its handler.
    t->tamEkran = o.metin == "1" ? TRUE : FALSE;
    kaydet("# sayfa tam-ekran " + std::to_string(t->tamEkran));
    if (t->tamEkranIsleyici) t->tamEkranIsleyici->lpVtbl->Invoke(t->tamEkranIsleyici, &t->arayuz, nullptr);
}

// ---- New windows --------------------------------------------------------------------------

struct ozellikler : nesne<ICoreWebView2WindowFeatures> {
    BOOL boyut = FALSE;
    UINT32 genislik = 0, yukseklik = 0;
};
const ICoreWebView2WindowFeaturesVtbl ozellikTablosu = [] {
    using I = ICoreWebView2WindowFeatures;
    auto v = bosTablo<ICoreWebView2WindowFeaturesVtbl, 7>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) { return sorgula(s, iid, c, {&IID_ICoreWebView2WindowFeatures}); };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    // A position is not offered: the scenario gives a size at most. The getters of this table that
    // aren't set here keep their recorders.
    v.get_HasPosition = [](I*, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = FALSE;
        return S_OK;
    };
    v.get_HasSize = [](I* s, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<ozellikler*>(s)->boyut;
        return S_OK;
    };
    v.get_Width = [](I* s, UINT32* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<ozellikler*>(s)->genislik;
        return S_OK;
    };
    v.get_Height = [](I* s, UINT32* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<ozellikler*>(s)->yukseklik;
        return S_OK;
    };
    return v;
}();

struct yeniPencereArgumani;
struct erteleme : nesne<ICoreWebView2Deferral> {
    // The way back from the deferral to its request, so that Complete can settle it. The request
    // is not freed, so the pointer stays valid however late the host completes.
    yeniPencereArgumani* sahip = nullptr;
};
void yeniPencereSonucu(yeniPencereArgumani* a);

// Collects what the host decides about one request for a new window. The decision may come while
// the handler runs or, after GetDeferral, at some later time; yeniPencereSonucu then logs it.
struct yeniPencereArgumani : nesne<ICoreWebView2NewWindowRequestedEventArgs> {
    std::wstring adres;
    ozellikler* ozellik = nullptr;
    erteleme* ertele = nullptr;
    ICoreWebView2* yeni = nullptr;
    BOOL islendi = FALSE;
    bool ertelendi = false;
    // Set once the outcome is logged. Two paths can settle a request, the handler's return and
    // Complete, and the second of them then does nothing.
    bool bitti = false;
};

const ICoreWebView2DeferralVtbl ertelemeTablosu = [] {
    using I = ICoreWebView2Deferral;
    auto v = bosTablo<ICoreWebView2DeferralVtbl, 8>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) { return sorgula(s, iid, c, {&IID_ICoreWebView2Deferral}); };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.Complete = [](I* s) -> HRESULT {
        cagri("Complete");
        yeniPencereSonucu(reinterpret_cast<erteleme*>(s)->sahip);
        return S_OK;
    };
    return v;
}();

const ICoreWebView2NewWindowRequestedEventArgsVtbl yeniPencereTablosu = [] {
    using I = ICoreWebView2NewWindowRequestedEventArgs;
    auto v = bosTablo<ICoreWebView2NewWindowRequestedEventArgsVtbl, 9>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        return sorgula(s, iid, c, {&IID_ICoreWebView2NewWindowRequestedEventArgs});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_Uri = [](I* s, LPWSTR* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<yeniPencereArgumani*>(s)->adres);
        return S_OK;
    };
    v.put_NewWindow = [](I* s, ICoreWebView2* y) -> HRESULT {
        auto* a = reinterpret_cast<yeniPencereArgumani*>(s);
        cagri("put_NewWindow");
        if (a->yeni || !y) return E_INVALIDARG;  // works once
        a->yeni = y;
        return S_OK;
    };
    v.put_Handled = [](I* s, BOOL b) -> HRESULT {
        cagri("put_Handled " + std::to_string(b ? 1 : 0));
        reinterpret_cast<yeniPencereArgumani*>(s)->islendi = b;
        return S_OK;
    };
    v.get_IsUserInitiated = [](I*, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = TRUE;
        return S_OK;
    };
    // Hands out the one deferral made with the request, with a reference for the receiver. Having
    // asked is what counts: from now on the handler's return settles the request only if a window
    // was already given.
    v.GetDeferral = [](I* s, ICoreWebView2Deferral** c) -> HRESULT {
        auto* a = reinterpret_cast<yeniPencereArgumani*>(s);
        cagri("GetDeferral");
        if (!c) return E_POINTER;
        a->ertelendi = true;
        ekle(&a->ertele->arayuz);
        *c = &a->ertele->arayuz;
        return S_OK;
    };
    v.get_WindowFeatures = [](I* s, ICoreWebView2WindowFeatures** c) -> HRESULT {
        if (!c) return E_POINTER;
        auto* a = reinterpret_cast<yeniPencereArgumani*>(s);
        ekle(&a->ozellik->arayuz);
        *c = &a->ozellik->arayuz;
        return S_OK;
    };
    return v;
}();

// Compares addresses and doesn't touch the object, so a foreign pointer is fine. The app window's
// own browser isn't in the list and counts as foreign too.
tarayici* acilirBul(ICoreWebView2* w) {
    for (tarayici* t : acilirlar)
        if (&t->arayuz == w) return t;
    return nullptr;
}

// What became of the request, once it is settled (when the handler returns, or at the deferral's
// end). A window handed over loads its address.
void yeniPencereSonucu(yeniPencereArgumani* a) {
    if (a->bitti) return;
    a->bitti = true;
    tarayici* y = a->yeni ? acilirBul(a->yeni) : nullptr;
    std::string sonuc = "# yeni-pencere sonuc ertelendi=" + std::to_string(a->ertelendi ? 1 : 0) +
                        " islendi=" + std::to_string(a->islendi ? 1 : 0);
    // Four outcomes: a popup made here, named by its number; some other browser, "yabanci"; no
    // browser and not handled, when a real runtime would open a window of its own; or handled
    // without a browser, when no window opens.
    if (a->yeni)
        sonuc += y ? " yeni=acilir" + std::to_string(y->no) + " ayni-ortam=1" : " yeni=yabanci";
    else if (!a->islendi)
        sonuc += " yeni=calisma-zamaninin-kendi-penceresi";
    else
        sonuc += " yeni=yok";
    kaydet(sonuc);
    if (y) {
        // The popup gets its address directly and not through Navigate, so no call of the host
        // appears in the log. Source and title are in place before the end of the navigation is
        // queued, so its handler can read both.
        y->kaynak = a->adres;
        y->baslik = L"Oturum aç — Giriş";
        UINT64 no = ++y->gezinmeNo;
        sonra([y, no] { gezinmeBitti(y, no); });
    }
}

void yeniPencereIste(const olay& o) {
    auto* t = tarayiciNesnesi;
    size_t c = o.metin.find(' ');
    std::string boyut = o.metin.substr(0, c);
    auto* a = new yeniPencereArgumani;
    a->arayuz.lpVtbl = &yeniPencereTablosu;
    a->adres = genis(c == std::string::npos ? "" : o.metin.substr(c + 1));
    a->ozellik = new ozellikler;
    a->ozellik->arayuz.lpVtbl = &ozellikTablosu;
    a->ertele = new erteleme;
    a->ertele->arayuz.lpVtbl = &ertelemeTablosu;
    a->ertele->sahip = a;
    size_t x = boyut.find('x');
    if (x != std::string::npos) {
        a->ozellik->boyut = TRUE;
        a->ozellik->genislik = static_cast<UINT32>(std::strtoul(boyut.substr(0, x).c_str(), nullptr, 10));
        a->ozellik->yukseklik = static_cast<UINT32>(std::strtoul(boyut.substr(x + 1).c_str(), nullptr, 10));
    }
    kaydet("# sayfa yeni-pencere " + o.metin);
    if (!t->yeniPencereIsleyici) {
        kaydet("# yeni-pencere isleyici-yok");
        return;
    }
    t->yeniPencereIsleyici->lpVtbl->Invoke(t->yeniPencereIsleyici, &t->arayuz, &a->arayuz);
    // A deferred request without a window waits for Complete. If the host took a deferral but has
    // already given the window, it is settled now, and the later Complete finds bitti set.
    if (!a->ertelendi || a->yeni) yeniPencereSonucu(a);
}

void acilirDurumu(const olay& o) {
    size_t n = std::strtoul(o.metin.c_str(), nullptr, 10);
    // Popups are numbered from 1. Text that isn't a number reads as 0 and is reported as missing
    // too.
    if (n == 0 || n > acilirlar.size()) {
        kaydet("# acilir " + o.metin + " yok");
        return;
    }
    tarayici* t = acilirlar[n - 1];
    HWND h = t->pencere;
    // The host may have destroyed the window since; the browser's entry stays in the list, so
    // later popups keep their numbers.
    if (!IsWindow(h)) {
        kaydet("# acilir " + o.metin + " pencere=kapali");
        return;
    }
    wchar_t baslik[256] = {};
    GetWindowTextW(h, baslik, 256);
    RECT r{};
    // The client area is measured, without frame and title bar, because the size in a page's
    // window features means the content.
    GetClientRect(h, &r);
    HICON simge = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_BIG, 0));
    kaydet("# acilir " + o.metin + " pencere=acik gorunur=" + std::to_string(IsWindowVisible(h) ? 1 : 0) +
           " sahip-uygulama=" + std::to_string(GetWindow(h, GW_OWNER) == ebeveyn ? 1 : 0) +
           " simge=" + std::to_string(simge ? 1 : 0) + " istemci=" + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top) + " baslik=" + dar(baslik));
}

// Only raises the event, as for window.close() in a page. Whether the window really goes is up to
// the host, and a later "acilir-durum" shows it.
void acilirKapat(const olay& o) {
    size_t n = std::strtoul(o.metin.c_str(), nullptr, 10);
    kaydet("# acilir " + o.metin + " window.close");
    if (n == 0 || n > acilirlar.size()) return;
    tarayici* t = acilirlar[n - 1];
    if (t->kapatIsleyici) t->kapatIsleyici->lpVtbl->Invoke(t->kapatIsleyici, &t->arayuz, nullptr);
}

// ---- Downloads ----------------------------------------------------------------------------

struct indirmeArgumani : nesne<ICoreWebView2DownloadStartingEventArgs> {
    BOOL iptal = FALSE;
    BOOL islendi = FALSE;
    // The target proposed to the host, the same for every download. The address in the scenario
    // goes to the log alone.
    std::wstring yol = L"C:\\users\\kullanici\\Downloads\\fatura.pdf";
};
const ICoreWebView2DownloadStartingEventArgsVtbl indirmeTablosu = [] {
    using I = ICoreWebView2DownloadStartingEventArgs;
    auto v = bosTablo<ICoreWebView2DownloadStartingEventArgsVtbl, 10>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        return sorgula(s, iid, c, {&IID_ICoreWebView2DownloadStartingEventArgs});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_Cancel = [](I* s, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<indirmeArgumani*>(s)->iptal;
        return S_OK;
    };
    v.put_Cancel = [](I* s, BOOL b) -> HRESULT {
        cagri("put_Cancel " + std::to_string(b ? 1 : 0));
        reinterpret_cast<indirmeArgumani*>(s)->iptal = b;
        return S_OK;
    };
    v.get_ResultFilePath = [](I* s, LPWSTR* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<indirmeArgumani*>(s)->yol);
        return S_OK;
    };
    v.put_ResultFilePath = [](I* s, LPCWSTR y) -> HRESULT {
        cagri("put_ResultFilePath " + dar(y));
        if (!y) return E_INVALIDARG;
        reinterpret_cast<indirmeArgumani*>(s)->yol = y;
        return S_OK;
    };
    v.get_Handled = [](I* s, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<indirmeArgumani*>(s)->islendi;
        return S_OK;
    };
    v.put_Handled = [](I* s, BOOL b) -> HRESULT {
        cagri("put_Handled " + std::to_string(b ? 1 : 0));
        reinterpret_cast<indirmeArgumani*>(s)->islendi = b;
        return S_OK;
    };
    return v;
}();

void indir(const olay& o) {
    auto* t = tarayiciNesnesi;
    kaydet("# sayfa indir " + o.metin);
    if (!t->indirmeIsleyici) {
        // The runtime's own handling: its download list, a free name in the download folder.
        kaydet("# indirme sonucu calisma-zamaninin-kendi-arayuzu");
        return;
    }
    auto* a = new indirmeArgumani;
    a->arayuz.lpVtbl = &indirmeTablosu;
    t->indirmeIsleyici->lpVtbl->Invoke(t->indirmeIsleyici, &t->arayuz, &a->arayuz);
    // Cancelling is tested first, so a download both cancelled and handled is logged as cancelled.
    // The answer is read as soon as the handler returns.
    if (a->iptal)
        kaydet("# indirme sonucu iptal");
    else if (a->islendi)
        kaydet("# indirme sonucu host-kendi-arayuzu yol=" + dar(a->yol.c_str()));
    else
        kaydet("# indirme sonucu calisma-zamaninin-kendi-arayuzu yol=" + dar(a->yol.c_str()));
}

// Common to the add_ methods. The handler gets a reference that is kept, so it stays valid after
// the host releases its own. yer is where the raising code looks for it; with null the handler is
// kept alive but not called.
template <class H>
HRESULT olayEkle(const std::string& on, const char* ad, H* isleyici, H** yer, EventRegistrationToken* jeton) {
    cagri(on + "add_" + ad);
    if (!isleyici) return E_INVALIDARG;
    isleyici->lpVtbl->AddRef(isleyici);
    if (yer) *yer = isleyici;
    // One counter for all events and browsers, so no two registrations get the same token.
    static INT64 sonraki = 1;
    if (jeton) jeton->value = sonraki++;
    return S_OK;
}

// Saves the whole page next to the log, as the log line has only its first 60 characters. Each
// NavigateToString overwrites the file, so it holds the latest page.
void sayfaDosyasiYaz(const wchar_t* html) {
    std::wstring yol = kayitYolu + L".sayfa.html";
    HANDLE h = CreateFileW(yol.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    std::string s = dar(html);
    DWORD n = 0;
    WriteFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr);
    CloseHandle(h);
}

const ICoreWebView2Vtbl tarayiciTablosu = [] {
    using I = ICoreWebView2;
    using E = EventRegistrationToken;
    auto v = bosTablo<ICoreWebView2Vtbl, 2>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        if (ayni(iid, IID_ICoreWebView2_4)) cagri(onek(reinterpret_cast<tarayici*>(s)) + "QueryInterface CoreWebView2_4");
        // One pointer can serve all four versions because each later interface begins with the
        // slots of the one before, and because yeniTarayici gives the object the longest of these
        // tables.
        return sorgula(s, iid, c, {&IID_ICoreWebView2, &IID_ICoreWebView2_2, &IID_ICoreWebView2_3, &IID_ICoreWebView2_4});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_Settings = [](I*, ICoreWebView2Settings** c) -> HRESULT {
        cagri("get_Settings");
        if (!c) return E_POINTER;
        ekle(&ayarNesnesi->arayuz);
        *c = reinterpret_cast<ICoreWebView2Settings*>(&ayarNesnesi->arayuz);
        return S_OK;
    };
    v.get_Source = [](I* s, LPWSTR* c) -> HRESULT {
        cagri("get_Source");
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<tarayici*>(s)->kaynak);
        return S_OK;
    };
    v.Navigate = [](I* s, LPCWSTR adres) -> HRESULT {
        auto* t = reinterpret_cast<tarayici*>(s);
        cagri(onek(t) + "Navigate " + tekSatir(dar(adres)));
        if (!adres) return E_INVALIDARG;
        // After the first page, about:blank in the app window means that the host wants to close,
        // so the page is asked. For a popup, or as the very first address, it is an ordinary
        // navigation.
        if (t == tarayiciNesnesi && t->ilkGezinmeOldu && std::wstring(adres) == L"about:blank") {
            kapanisGezintisi(t);
            return S_OK;
        }
        gezinmeBasladi(t, adres);
        return S_OK;
    };
    v.NavigateToString = [](I* s, LPCWSTR html) -> HRESULT {
        auto* t = reinterpret_cast<tarayici*>(s);
        cagri(onek(t) + "NavigateToString " + bas(html, 60));
        if (!html) return E_INVALIDARG;
        sayfaDosyasiYaz(html);
        // A page given as text has about:blank as its source. This goes straight to
        // gezinmeBasladi, so it isn't mistaken for the question before closing.
        gezinmeBasladi(t, L"about:blank");
        return S_OK;
    };
    v.add_NavigationCompleted = [](I* s, ICoreWebView2NavigationCompletedEventHandler* h, E* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "NavigationCompleted", h, &t->gezinmeIsleyici, j);
    };
    v.add_PermissionRequested = [](I* s, ICoreWebView2PermissionRequestedEventHandler* h, E* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "PermissionRequested", h, &t->izinIsleyici, j);
    };
    v.add_WebMessageReceived = [](I* s, ICoreWebView2WebMessageReceivedEventHandler* h, E* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "WebMessageReceived", h, &t->mesajIsleyici, j);
    };
    v.add_NewWindowRequested = [](I* s, ICoreWebView2NewWindowRequestedEventHandler* h, E* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "NewWindowRequested", h, &t->yeniPencereIsleyici, j);
    };
    v.add_ContainsFullScreenElementChanged = [](I* s, ICoreWebView2ContainsFullScreenElementChangedEventHandler* h,
                                                E* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "ContainsFullScreenElementChanged", h, &t->tamEkranIsleyici, j);
    };
    v.get_ContainsFullScreenElement = [](I* s, BOOL* c) -> HRESULT {
        cagri(onek(reinterpret_cast<tarayici*>(s)) + "get_ContainsFullScreenElement");
        if (!c) return E_POINTER;
        *c = reinterpret_cast<tarayici*>(s)->tamEkran;
        return S_OK;
    };
    v.add_WindowCloseRequested = [](I* s, ICoreWebView2WindowCloseRequestedEventHandler* h, E* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "WindowCloseRequested", h, &t->kapatIsleyici, j);
    };
    v.get_DocumentTitle = [](I* s, LPWSTR* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = gorevKopyasi(reinterpret_cast<tarayici*>(s)->baslik);
        return S_OK;
    };
    // The runtime raises no resource events without a filter, so the handler is only kept.
    v.add_WebResourceRequested = [](I*, ICoreWebView2WebResourceRequestedEventHandler* h, E* j) {
        return olayEkle<ICoreWebView2WebResourceRequestedEventHandler>("", "WebResourceRequested", h, nullptr, j);
    };
    v.AddWebResourceRequestedFilter = [](I*, LPCWSTR f, COREWEBVIEW2_WEB_RESOURCE_CONTEXT k) -> HRESULT {
        cagri("AddWebResourceRequestedFilter " + dar(f) + " " + std::to_string(k));
        return S_OK;
    };
    v.AddScriptToExecuteOnDocumentCreated = [](I* s, LPCWSTR betik,
                                               ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* h) {
        cagri(onek(reinterpret_cast<tarayici*>(s)) + "AddScriptToExecuteOnDocumentCreated " + bas(betik, 60));
        if (!betik) return E_INVALIDARG;
        if (h) {
            // The host may release its handler as soon as this call returns, so a reference is
            // held until the queued call has been made. The handlers of ExecuteScript and of the
            // create methods are treated the same way.
            h->lpVtbl->AddRef(h);
            // The script isn't run; the host just gets a running number as its id, "1" for the
            // first script of this browser.
            std::wstring no = std::to_wstring(++reinterpret_cast<tarayici*>(s)->betikNo);
            sonra([h, no] {
                h->lpVtbl->Invoke(h, S_OK, no.c_str());
                h->lpVtbl->Release(h);
            });
        }
        return S_OK;
    };
    v.ExecuteScript = [](I* s, LPCWSTR betik, ICoreWebView2ExecuteScriptCompletedHandler* h) -> HRESULT {
        cagri(onek(reinterpret_cast<tarayici*>(s)) + "ExecuteScript " + tekSatir(dar(betik)));
        if (!betik) return E_INVALIDARG;
        if (h) {
            h->lpVtbl->AddRef(h);
            sonra([h] {
                // There is no page to run the script in, so the result is JSON null, whatever the
                // script would return.
                h->lpVtbl->Invoke(h, S_OK, L"null");
                h->lpVtbl->Release(h);
            });
        }
        return S_OK;
    };
    v.PostWebMessageAsString = [](I*, LPCWSTR m) -> HRESULT {
        cagri("PostWebMessageAsString " + tekSatir(dar(m)));
        return m ? S_OK : E_INVALIDARG;
    };
    v.PostWebMessageAsJson = [](I*, LPCWSTR m) -> HRESULT {
        cagri("PostWebMessageAsJson " + tekSatir(dar(m)));
        return m ? S_OK : E_INVALIDARG;
    };
    return v;
}();

// The same browser seen as ICoreWebView2_4 (QueryInterface answers the object itself): the base
// slots, then the later ones, of which only the download event is implemented.
const ICoreWebView2_4Vtbl tarayiciTablosu4 = [] {
    using I = ICoreWebView2_4;
    auto v = bosTablo<ICoreWebView2_4Vtbl, 2>();
    // Copies the finished base table, so tarayiciTablosu has to be defined above this one: within
    // one source file such objects are initialised in order of definition.
    v.taban = tarayiciTablosu;
    v.add_DownloadStarting = [](I* s, ICoreWebView2DownloadStartingEventHandler* h, EventRegistrationToken* j) {
        auto* t = reinterpret_cast<tarayici*>(s);
        return olayEkle(onek(t), "DownloadStarting", h, &t->indirmeIsleyici, j);
    };
    return v;
}();

tarayici* yeniTarayici(int no) {
    auto* t = new tarayici;
    // Points at the base part, but of the longer table. A host that asked for ICoreWebView2_4
    // reads on past the base slots to reach add_DownloadStarting; with tarayiciTablosu here it
    // would read beyond the end.
    t->arayuz.lpVtbl = &tarayiciTablosu4.taban;
    t->no = no;
    return t;
}

// ---- Controller -------------------------------------------------------------------------------

struct denetleyici : nesne<ICoreWebView2Controller> {
    // The browser this controller belongs to; its number also gives the controller's log lines
    // their popup prefix.
    tarayici* t = nullptr;
    ICoreWebView2AcceleratorKeyPressedEventHandler* tusIsleyici = nullptr;
    BOOL gorunur = TRUE;
    RECT sinir{};
    double yakinlik = 1.0;
};
// Null until the app window's controller has been delivered. CreateCoreWebView2Controller goes by
// this to tell the app window's request from a popup's.
denetleyici* denetleyiciNesnesi = nullptr;

std::string dortgen(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

const ICoreWebView2ControllerVtbl denetleyiciTablosu = [] {
    using I = ICoreWebView2Controller;
    auto v = bosTablo<ICoreWebView2ControllerVtbl, 1>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) { return sorgula(s, iid, c, {&IID_ICoreWebView2Controller}); };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_IsVisible = [](I* s, BOOL* c) -> HRESULT {
        cagri("get_IsVisible");
        if (!c) return E_POINTER;
        *c = reinterpret_cast<denetleyici*>(s)->gorunur;
        return S_OK;
    };
    v.put_IsVisible = [](I* s, BOOL b) -> HRESULT {
        cagri("put_IsVisible " + std::to_string(b ? 1 : 0));
        reinterpret_cast<denetleyici*>(s)->gorunur = b;
        return S_OK;
    };
    v.get_Bounds = [](I* s, RECT* c) -> HRESULT {
        cagri("get_Bounds");
        if (!c) return E_POINTER;
        *c = reinterpret_cast<denetleyici*>(s)->sinir;
        return S_OK;
    };
    v.put_Bounds = [](I* s, RECT r) -> HRESULT {
        cagri(onek(reinterpret_cast<denetleyici*>(s)->t) + "put_Bounds " + dortgen(r));
        reinterpret_cast<denetleyici*>(s)->sinir = r;
        return S_OK;
    };
    v.get_ZoomFactor = [](I* s, double* c) -> HRESULT {
        cagri("get_ZoomFactor");
        if (!c) return E_POINTER;
        *c = reinterpret_cast<denetleyici*>(s)->yakinlik;
        return S_OK;
    };
    v.put_ZoomFactor = [](I* s, double z) -> HRESULT {
        cagri("put_ZoomFactor " + std::to_string(z));
        reinterpret_cast<denetleyici*>(s)->yakinlik = z;
        return S_OK;
    };
    v.MoveFocus = [](I*, COREWEBVIEW2_MOVE_FOCUS_REASON r) -> HRESULT {
        cagri("MoveFocus " + std::to_string(static_cast<int>(r)));
        return S_OK;
    };
    v.add_AcceleratorKeyPressed = [](I* s, ICoreWebView2AcceleratorKeyPressedEventHandler* h, EventRegistrationToken* j) {
        auto* d = reinterpret_cast<denetleyici*>(s);
        return olayEkle(onek(d->t), "AcceleratorKeyPressed", h, &d->tusIsleyici, j);
    };
    v.get_ParentWindow = [](I*, HWND* c) -> HRESULT {
        cagri("get_ParentWindow");
        if (!c) return E_POINTER;
        *c = ebeveyn;
        return S_OK;
    };
    v.put_ParentWindow = [](I*, HWND h) -> HRESULT {
        cagri("put_ParentWindow");
        // Everything that refers to the app window follows the new parent: state lines, the posted
        // close and the check of a popup's owner.
        ebeveyn = h;
        return S_OK;
    };
    v.NotifyParentWindowPositionChanged = [](I*) -> HRESULT {
        cagri("NotifyParentWindowPositionChanged");
        return S_OK;
    };
    v.Close = [](I* s) -> HRESULT {
        // Only logged. The browser and its handlers stay in place, so events still due are
        // delivered after it.
        cagri(onek(reinterpret_cast<denetleyici*>(s)->t) + "Close");
        return S_OK;
    };
    v.get_CoreWebView2 = [](I* s, ICoreWebView2** c) -> HRESULT {
        tarayici* t = reinterpret_cast<denetleyici*>(s)->t;
        cagri(onek(t) + "get_CoreWebView2");
        if (!c) return E_POINTER;
        ekle(&t->arayuz);
        *c = &t->arayuz;
        return S_OK;
    };
    return v;
}();

// ---- Keys -------------------------------------------------------------------------------------

struct tusArgumani : nesne<ICoreWebView2AcceleratorKeyPressedEventArgs> {
    COREWEBVIEW2_KEY_EVENT_KIND tur = COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN;
    UINT tus = 0;
    BOOL islendi = FALSE;
};
const ICoreWebView2AcceleratorKeyPressedEventArgsVtbl tusTablosu = [] {
    using I = ICoreWebView2AcceleratorKeyPressedEventArgs;
    auto v = bosTablo<ICoreWebView2AcceleratorKeyPressedEventArgsVtbl, 11>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) {
        return sorgula(s, iid, c, {&IID_ICoreWebView2AcceleratorKeyPressedEventArgs});
    };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_KeyEventKind = [](I* s, COREWEBVIEW2_KEY_EVENT_KIND* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<tusArgumani*>(s)->tur;
        return S_OK;
    };
    v.get_VirtualKey = [](I* s, UINT* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<tusArgumani*>(s)->tus;
        return S_OK;
    };
    v.get_Handled = [](I* s, BOOL* c) -> HRESULT {
        if (!c) return E_POINTER;
        *c = reinterpret_cast<tusArgumani*>(s)->islendi;
        return S_OK;
    };
    v.put_Handled = [](I* s, BOOL b) -> HRESULT {
        cagri("put_Handled " + std::to_string(b ? 1 : 0));
        reinterpret_cast<tusArgumani*>(s)->islendi = b;
        return S_OK;
    };
    return v;
}();

void tusaBas(const olay& o) {
    kaydet("# sayfa tus " + o.metin);
    auto* d = denetleyiciNesnesi;
    if (!d || !d->tusIsleyici) return;
    auto* a = new tusArgumani;
    a->arayuz.lpVtbl = &tusTablosu;
    char* son = nullptr;
    a->tur = static_cast<COREWEBVIEW2_KEY_EVENT_KIND>(std::strtol(o.metin.c_str(), &son, 0));
    // For "0 0x74 ctrl" the first conversion reads 0 and leaves son behind it; the second skips
    // the space and reads 0x74, that is 116, as base 0 accepts hexadecimal.
    a->tus = static_cast<UINT>(std::strtoul(son, &son, 0));
    const bool ctrl = o.metin.find("ctrl") != std::string::npos;
    // The host reads Ctrl from the thread's keyboard state, as while the user holds it.
    BYTE durum[256] = {};
    // SetKeyboardState replaces the state of all 256 keys, so the current ones are read first and
    // only Ctrl is changed.
    GetKeyboardState(durum);
    BYTE eski = durum[VK_CONTROL];
    // The high bit marks a key as held down. GetKeyState on this thread reports it from here on,
    // also inside the handler.
    if (ctrl) durum[VK_CONTROL] = 0x80;
    SetKeyboardState(durum);
    d->tusIsleyici->lpVtbl->Invoke(d->tusIsleyici, &d->arayuz, &a->arayuz);
    // Put back right after the handler, or later keys in the scenario would look as if Ctrl were
    // still held.
    durum[VK_CONTROL] = eski;
    SetKeyboardState(durum);
    kaydet("# tus sonucu islendi=" + std::to_string(a->islendi ? 1 : 0));
}

// ---- Environment ------------------------------------------------------------------------------

struct ortam : nesne<ICoreWebView2Environment> {};
ortam* ortamNesnesi = nullptr;

const ICoreWebView2EnvironmentVtbl ortamTablosu = [] {
    using I = ICoreWebView2Environment;
    auto v = bosTablo<ICoreWebView2EnvironmentVtbl, 0>();
    v.QueryInterface = [](I* s, REFIID iid, void** c) { return sorgula(s, iid, c, {&IID_ICoreWebView2Environment}); };
    v.AddRef = ekle<I>;
    v.Release = birak<I>;
    v.get_BrowserVersionString = [](I*, LPWSTR* c) -> HRESULT {
        cagri("get_BrowserVersionString");
        if (!c) return E_POINTER;
        *c = gorevKopyasi(genis(S.surum));
        return S_OK;
    };
    v.CreateCoreWebView2Controller = [](I*, HWND h, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* c) {
        if (denetleyiciNesnesi) {
            // A second browser of the same environment: a popup's.
            cagri("CreateCoreWebView2Controller acilir");
            if (!c || !IsWindow(h)) return E_INVALIDARG;
            auto* d = new denetleyici;
            d->arayuz.lpVtbl = &denetleyiciTablosu;
            // The number is the position in acilirlar plus one, which "acilir-durum" and
            // "acilir-kapat" rely on.
            d->t = yeniTarayici(static_cast<int>(acilirlar.size()) + 1);
            d->t->pencere = h;
            d->t->ilkGezinmeOldu = true;
            // Listed before the controller is delivered, so a browser the host passes to
            // put_NewWindow is recognised as ours. "denetleyici-sonuc" doesn't apply to popups;
            // theirs succeed once the arguments are accepted.
            acilirlar.push_back(d->t);
            kaydet("# acilir " + std::to_string(d->t->no) + " denetleyici sahip-uygulama=" +
                   std::to_string(GetWindow(h, GW_OWNER) == ebeveyn ? 1 : 0));
            c->lpVtbl->AddRef(c);
            sonra([c, d] {
                c->lpVtbl->Invoke(c, S_OK, &d->arayuz);
                c->lpVtbl->Release(c);
            });
            return S_OK;
        }
        cagri("CreateCoreWebView2Controller");
        kaydet("# zaman denetleyici " + surecYasi());
        if (!c || !IsWindow(h)) return E_INVALIDARG;
        // Noted before durumYaz, which reads it. That first state line shows the window as it is
        // when the browser is requested.
        ebeveyn = h;
        durumYaz("ilk");
        c->lpVtbl->AddRef(c);
        sonra([c] {
            if (S.denetleyiciSonuc < 0) {
                kaydet("# denetleyici sonucu " + onaltilik(static_cast<unsigned long>(S.denetleyiciSonuc)));
                c->lpVtbl->Invoke(c, S.denetleyiciSonuc, nullptr);
            } else {
                // Tested again at delivery: two requests made before the first delivery both come
                // this way, and the second then gets the controller that already exists.
                if (!denetleyiciNesnesi) {
                    tarayiciNesnesi = yeniTarayici(0);
                    tarayiciNesnesi->pencere = ebeveyn;
                    // Browser and settings must exist before the handler is invoked, since it may
                    // ask for both at once through get_CoreWebView2 and get_Settings.
                    ayarNesnesi = new ayarlar;
                    ayarNesnesi->arayuz.lpVtbl = &ayarTablosu;
                    denetleyiciNesnesi = new denetleyici;
                    denetleyiciNesnesi->arayuz.lpVtbl = &denetleyiciTablosu;
                    denetleyiciNesnesi->t = tarayiciNesnesi;
                }
                c->lpVtbl->Invoke(c, S_OK, &denetleyiciNesnesi->arayuz);
            }
            c->lpVtbl->Release(c);
        });
        return S_OK;
    };
    return v;
}();

std::string ortamDegiskeni(const wchar_t* ad) {
    wchar_t t[1024];
    DWORD n = GetEnvironmentVariableW(ad, t, 1024);
    // Zero means unset or empty. A result of 1024 or more is the size that would be needed, and
    // the buffer then holds no usable value; both are logged as "(yok)".
    if (n == 0 || n >= 1024) return "(yok)";
    return dar(t);
}

// What the real runtime demands of its caller: COM initialised as a single-threaded apartment.
HRESULT daireDenetle() {
    APTTYPE tur{};
    APTTYPEQUALIFIER nitelik{};
    HRESULT hr = CoGetApartmentType(&tur, &nitelik);
    if (FAILED(hr)) {
        kaydet("# daire yok " + onaltilik(static_cast<unsigned long>(hr)));
        return CO_E_NOTINITIALIZED;
    }
    // The main apartment is reported as a type of its own but is single-threaded too, so both
    // values pass.
    if (tur != APTTYPE_STA && tur != APTTYPE_MAINSTA) {
        kaydet("# daire STA degil " + std::to_string(static_cast<int>(tur)));
        return RPC_E_CHANGED_MODE;
    }
    return S_OK;
}

HRESULT ortamYarat(PCWSTR klasor, PCWSTR veri, ICoreWebView2EnvironmentOptions* secenek,
                   ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* isleyici) {
    // Comes first because it sets the log's path, which the lines right below need.
    hazir();
    cagri("CreateCoreWebView2EnvironmentWithOptions klasor=" + dar(klasor) + " veri=" + dar(veri) +
          " secenek=" + (secenek ? "var" : "yok"));
    kaydet("# zaman ortam " + surecYasi());
    kaydet("# ortam WEBVIEW2_DEFAULT_BACKGROUND_COLOR=" + ortamDegiskeni(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR"));
    kaydet("# ortam WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS=" + ortamDegiskeni(L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"));
    // A failure set by the scenario wins over the checks below and is returned directly; the
    // handler is then not called. "ortam-sonuc" instead lets this call succeed and fails through
    // the handler.
    if (S.ortamDonus != S_OK) return S.ortamDonus;
    if (!isleyici) return E_INVALIDARG;
    if (HRESULT d = daireDenetle(); FAILED(d)) return d;
    // From here on cagri() compares each caller with this thread. The hidden window is made on the
    // same thread, and before sonra() posts to it.
    pencereIpligi = GetCurrentThreadId();
    gizliPencere();
    isleyici->lpVtbl->AddRef(isleyici);
    sonra([isleyici] {
        // Failing HRESULTs are negative, so a success code other than S_OK in the scenario counts
        // as success here and the handler gets S_OK.
        if (S.ortamSonuc < 0) {
            kaydet("# ortam sonucu " + onaltilik(static_cast<unsigned long>(S.ortamSonuc)));
            isleyici->lpVtbl->Invoke(isleyici, S.ortamSonuc, nullptr);
        } else {
            if (!ortamNesnesi) {
                ortamNesnesi = new ortam;
                ortamNesnesi->arayuz.lpVtbl = &ortamTablosu;
            }
            isleyici->lpVtbl->Invoke(isleyici, S_OK, &ortamNesnesi->arayuz);
        }
        isleyici->lpVtbl->Release(isleyici);
    });
    return S_OK;
}

// "1.2.3.4 beta" → {1,2,3,4}; false when a part is missing or not a number.
bool surumCoz(PCWSTR s, unsigned long long (&p)[4]) {
    if (!s) return false;
    const wchar_t* c = s;
    for (int i = 0; i < 4; ++i) {
        // wcstoull would skip blanks and accept a sign, so each part has to begin with a digit.
        // This also catches a missing part, as in "1..3.4".
        if (*c < L'0' || *c > L'9') return false;
        wchar_t* son = nullptr;
        p[i] = std::wcstoull(c, &son, 10);
        c = son;
        // "1.2" fails here: after the 2 comes the end of the text where a dot is due. The fourth
        // part is followed by no dot.
        if (i < 3) {
            if (*c != L'.') return false;
            ++c;
        }
    }
    return *c == 0 || *c == L' ';
}

}  // namespace

extern "C" {

__declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR klasor, LPWSTR* surum) {
    hazir();
    // The jump is written once, at the first version query, whatever that query goes on to return.
    static bool yakalandi = false;
    if (!yakalandi) {
        yakalandi = true;
        kimlikYakala();
    }
    static bool ilk = true;
    if (ilk) kaydet("# zaman surum-sorgusu " + surecYasi());
    ilk = false;
    cagri("GetAvailableCoreWebView2BrowserVersionString klasor=" + dar(klasor));
    if (!surum) return E_POINTER;
    *surum = nullptr;
    // A failing query leaves the out pointer null, so the caller has nothing to free.
    if (S.surumHr != S_OK) return S.surumHr;
    *surum = gorevKopyasi(genis(S.surum));
    return S_OK;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(PCWSTR klasor, PCWSTR veri, ICoreWebView2EnvironmentOptions* secenek,
                                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* isleyici) {
    return ortamYarat(klasor, veri, secenek, isleyici);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2Environment(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* isleyici) {
    return ortamYarat(nullptr, nullptr, nullptr, isleyici);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE CompareBrowserVersions(PCWSTR a, PCWSTR b, int* sonuc) {
    hazir();
    cagri("CompareBrowserVersions " + dar(a) + " " + dar(b));
    unsigned long long x[4], y[4];
    // sonuc is written only when both versions could be read; otherwise it keeps the caller's
    // value.
    if (!sonuc || !surumCoz(a, x) || !surumCoz(b, y)) return E_INVALIDARG;
    *sonuc = 0;
    // The first part that differs decides, compared as a number: 100.0.1185.29 against
    // 100.0.1185.5 gives 1, since 29 is greater than 5, though as text it would sort lower. The
    // result is -1, 0 or 1.
    for (int i = 0; i < 4 && *sonuc == 0; ++i) *sonuc = x[i] < y[i] ? -1 : (x[i] > y[i] ? 1 : 0);
    return S_OK;
}

}  // extern "C"
