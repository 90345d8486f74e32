// Windows steps of the install: .lnk shortcuts and the uninstall entry through PowerShell, the
// delayed removal of an install folder through cmd, and the executable copy through ".yeni".
#include <windows.h>

#include <algorithm>

#include "core/varlik.h"
#include "install/dosya.h"
#include "install/kabuk.h"
#include "install/kabuk_win32.h"
#include "install/klasor.h"
#include "install/kurulum_platform.h"
#include "core/metin_win32.h"
#include "install/surec.h"

namespace tk::install {
namespace {

// The system's own description of an error code, without the trailing line break.
std::string sistemMetni(DWORD kod) {
    wchar_t* b = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in b, hence the cast of
    // &b and the LocalFree below. IGNORE_INSERTS is needed because some system texts hold
    // placeholders such as %1 and no arguments are passed for them.
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, kod, 0, reinterpret_cast<wchar_t*>(&b), 0, nullptr);
    std::wstring m = n && b ? std::wstring(b, n) : std::wstring();
    if (b) LocalFree(b);
    while (!m.empty() && (m.back() == L'\r' || m.back() == L'\n' || m.back() == L' ' || m.back() == L'.')) m.pop_back();
    // A code without a system text leaves m empty, so the number is reported instead: 12345 would
    // give "Windows error 12345".
    if (m.empty()) return "Windows error " + std::to_string(kod);
    return core::dar(m);
}

// The code comes in as an argument so that callers read GetLastError before the string work here,
// or a handle closed on return, can change it.
std::string hata(std::string_view islem, std::string_view yol, DWORD kod) {
    return std::string(islem) + " " + std::string(yol) + ": " + sistemMetni(kod);
}

// Closes its handle at the end of the scope, which covers the early error returns. Both null and
// INVALID_HANDLE_VALUE count as no handle, because Windows functions differ in which one they
// return on failure. Copying is deleted, since two owners would close the same handle twice.
class tutamak {
   public:
    explicit tutamak(HANDLE h) : h_(h) {}
    ~tutamak() {
        if (h_ && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    tutamak(const tutamak&) = delete;
    tutamak& operator=(const tutamak&) = delete;
    [[nodiscard]] HANDLE al() const { return h_; }
    [[nodiscard]] bool gecerli() const { return h_ && h_ != INVALID_HANDLE_VALUE; }

   private:
    HANDLE h_;
};

// Starts a hidden process with its standard handles on the null device. The process handle is
// returned open (the caller waits or closes); "" or the reason it failed.
std::string gizliBaslat(const std::string& program, std::wstring satir, HANDLE& surec) {
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    // The child can use the null device only if the handle is inheritable.
    sa.bInheritHandle = TRUE;
    tutamak bos(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                            OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    // If the null device cannot be opened, the process still starts, but without redirected
    // handles and without inheritance.
    if (bos.gecerli()) {
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdInput = si.hStdOutput = si.hStdError = bos.al();
    }
    PROCESS_INFORMATION pi{};
    std::wstring uygulama = core::genis(program);
    // CreateProcessW may write into the command line, so satir is taken by value and passed as a
    // writable buffer.
    if (!CreateProcessW(uygulama.c_str(), satir.data(), nullptr, nullptr, bos.gecerli() ? TRUE : FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return hata("fork/exec", program, GetLastError());
    CloseHandle(pi.hThread);
    // Set only on success; on failure the caller's variable keeps its value and there is nothing
    // to close.
    surec = pi.hProcess;
    return {};
}

std::string bulunamadi(std::string_view program) {
    return "exec: \"" + std::string(program) + "\": executable file not found in %PATH%";
}

std::string programKopyalaWin(std::string_view kaynak, std::string_view hedef) {
    std::string veri;
    {
        // The wide sharing lets the source be read while others have it open, as when it is the
        // running executable.
        tutamak h(CreateFileW(core::genis(kaynak).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!h.gecerli()) return hata("open", kaynak, GetLastError());
        char b[65536];
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(h.al(), b, sizeof b, &n, nullptr)) return hata("read", kaynak, GetLastError());
            // A successful read of zero bytes is the end of the file.
            if (n == 0) break;
            veri.append(b, n);
        }
    }
    const std::string yeni = std::string(hedef) + ".yeni";
    const std::wstring yeniG = core::genis(yeni);
    {
        // Whatever has the name (a left-over copy, or a link planted to send our bytes elsewhere)
        // goes first, as itself; the copy is then a new file of ours alone.
        if (!DeleteFileW(yeniG.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
            return hata("delete", yeni, GetLastError());
        // CREATE_NEW fails if the name has come back since the deletion, and share mode 0 keeps
        // others from opening the file while it is written. The block's end closes the handle,
        // which the rename below needs.
        tutamak h(CreateFileW(yeniG.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!h.gecerli()) return hata("open", yeni, GetLastError());
        std::size_t yazilan = 0;
        while (yazilan < veri.size()) {
            DWORD n = 0;
            // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5
            // GiB would be requested as 1, 1 and 0.5.
            const DWORD istenen = static_cast<DWORD>(std::min<std::size_t>(veri.size() - yazilan, 1u << 30));
            if (!WriteFile(h.al(), veri.data() + yazilan, istenen, &n, nullptr))
                return hata("write", yeni, GetLastError());
            yazilan += n;
        }
        // Flushed before the rename, so the final name is not given to bytes still waiting in the
        // cache.
        if (!FlushFileBuffers(h.al())) return hata("write", yeni, GetLastError());
    }
    const std::wstring hedefG = core::genis(hedef);
    (void)DeleteFileW(hedefG.c_str());
    if (!MoveFileExW(yeniG.c_str(), hedefG.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return "rename " + yeni + " " + std::string(hedef) + ": " + sistemMetni(GetLastError());
    return {};
}

std::string simgeYoluWin(std::string_view klasor, std::string_view anahtar) {
    return yolBirlestir({klasor, std::string(anahtar) + ".ico"});
}

}  // namespace

// Returns the first match in PATH order, or "" if there is none. Relative entries are skipped
// because they would make the result depend on the current folder.
std::string yoldaBul(std::string_view program) {
    const std::string ad = std::string(program) + ".exe";
    const std::string yol = ortam("PATH");
    std::size_t bas = 0;
    // For "C:\a;D:\b" (size 9) bas goes 0, 5, 10 and the loop ends; an empty PATH gives one empty
    // entry, which is skipped as not absolute.
    while (bas <= yol.size()) {
        std::size_t son = yol.find(';', bas);
        if (son == std::string::npos) son = yol.size();
        std::string k = yol.substr(bas, son - bas);
        bas = son + 1;
        if (k.size() >= 2 && k.front() == '"' && k.back() == '"') k = k.substr(1, k.size() - 2);
        // Absolute entries only: "C:\…" or "\\server\…".
        const bool mutlak = (k.size() >= 3 && k[1] == ':' && (k[2] == '\\' || k[2] == '/')) ||
                            (k.size() >= 2 && (k[0] == '\\' || k[0] == '/') && (k[1] == '\\' || k[1] == '/'));
        if (!mutlak) continue;
        std::string aday = winBirlestir({k, ad});
        if (fileVar(aday)) return aday;
    }
    return {};
}

// Runs the script and blocks until PowerShell ends, with no time limit. The result is "" only for
// exit code 0; otherwise it tells that the program was not found, did not start, or ended with
// another code.
std::string ps(std::string_view betik) {
    const std::string program = yoldaBul("powershell");
    if (program.empty()) return bulunamadi("powershell");
    std::vector<std::string> v{"powershell"};
    for (auto& a : psArgumanlari(betik)) v.push_back(std::move(a));
    HANDLE surec = nullptr;
    if (auto h = gizliBaslat(program, core::genis(winKomutSatiri(v)), surec); !h.empty()) return h;
    WaitForSingleObject(surec, INFINITE);
    DWORD kod = 0;
    const bool okundu = GetExitCodeProcess(surec, &kod);
    // Saved before CloseHandle, which may overwrite the last error.
    const DWORD son = GetLastError();
    CloseHandle(surec);
    if (!okundu) return hata("wait", program, son);
    if (kod != 0) return "exit status " + std::to_string(kod);
    return {};
}

// True means only that cmd was started; its outcome is never seen.
bool cmdBaslat(std::string_view metin) {
    const std::string program = yoldaBul("cmd");
    if (program.empty()) return false;
    HANDLE surec = nullptr;
    if (!gizliBaslat(program, core::genis(cmdKomutSatiri("cmd", metin)), surec).empty()) return false;
    // Closing the handle does not end the process, so cmd can outlive this program.
    CloseHandle(surec);
    return true;
}

kurulumOrtami platformOrtami() {
    kurulumOrtami o;
    o.kisayolYolu = [](std::string_view klasor, std::string_view ad) {
        return yolBirlestir({klasor, std::string(ad) + ".lnk"});
    };
    // The lambda keeps its own copy of kisayolYolu, because o is a local that is returned;
    // kisayolYolu must therefore be set first. The whole list becomes one script, so PowerShell
    // starts once and an error text does not name the shortcut.
    o.kisayollariYap = [kisayolYolu = o.kisayolYolu](const std::vector<kisayolBilgisi>& liste) {
        std::string betik(kisayolOnEki);
        for (const auto& k : liste)
            betik += kisayol(kisayolYolu(k.klasor, k.ad), k.hedef, k.argumanlar, k.simge, k.aciklama);
        return ps(betik);
    };
    o.kaldirmaKaydiYaz = [](const kaldirmaKaydi& k) {
        (void)ps(kaldirmaKaydiBetigi(kaldirmaAnahtari(k.ad), k.gorunenAd, k.simge, k.program, k.adres));
    };
    o.kaldirmaKaydiSil = [](std::string_view ad) { (void)ps(kaldirmaKaydiSilmeBetigi(kaldirmaAnahtari(ad))); };
    o.temizlikBaslat = [](std::string_view klasor) {
        // When temizlikKomutu gives no command for the folder, nothing is started and the folder
        // stays.
        if (auto komut = temizlikKomutu(klasor)) (void)cmdBaslat(*komut);
    };
    o.programKopyala = programKopyalaWin;
    o.simgeYolu = simgeYoluWin;
    o.simgeYaz = [](std::string_view klasor, std::string_view anahtar) {
        auto v = core::varlik("simge/" + std::string(anahtar) + ".ico");
        if (!v) return false;
        // guvenliYaz returns an error text, so empty means the icon was written.
        return guvenliYaz(simgeYoluWin(klasor, anahtar), *v, Yedek::Yok).empty();
    };
    o.calisanDosya = [] { return calisanDosya(); };
    o.programBaslat = [](const std::string& program) { (void)surecBaslat(program, {}); };
    // mesaj, soru, uygulamaKimligiAyarla and pencereAc are still empty here; calling one before
    // the entry fills it throws std::bad_function_call.
    return o;
}

}  // namespace tk::install
