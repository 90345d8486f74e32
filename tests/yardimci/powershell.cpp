// Test stand-in for powershell.exe: records the arguments it was given, as the process itself
// reads them (the C runtime's split, CommandLineToArgvW on Windows), and answers a chosen exit
// code. The tests put its folder first on PATH, where the install looks for PowerShell.
//
//   TK_PS_KAYIT  record file: every run appends its arguments after the program name, one per
//                line, and then a line "--". (The install's scripts have no line breaks.)
//   TK_PS_CIKIS  exit codes by run, comma-separated ("0,5": the first run answers 0, the second
//                and every later one 5); unset or empty: 0.
//   TK_PS_BASLANGIC  (Windows) file that receives one line about how the process was started:
//                "pencere=<STARTF_USESHOWWINDOW set> goster=<wShowWindow> konsolPenceresi=<has a
//                console window> girdi=… cikti=… hata=…", each standard handle described as
//                "konsol" (a console), "yok" (none) or "dosya" (anything else, e.g. the null device).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "install/dosya.h"
#include "install/klasor.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "core/metin_win32.h"

std::vector<std::string> argumanlar() {
    int n = 0;
    wchar_t** v = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::string> r;
    for (int i = 0; v && i < n; ++i) r.push_back(tk::core::dar(v[i]));
    if (v) LocalFree(v);
    return r;
}
std::string tutamak(DWORD hangi) {
    HANDLE h = GetStdHandle(hangi);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return "yok";
    DWORD kip = 0;
    return GetConsoleMode(h, &kip) ? "konsol" : "dosya";
}

void baslangicYaz() {
    std::string yer = tk::install::ortam("TK_PS_BASLANGIC");
    if (yer.empty()) return;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    std::string satir = "pencere=" + std::to_string((si.dwFlags & STARTF_USESHOWWINDOW) ? 1 : 0) +
                        " goster=" + std::to_string(si.wShowWindow) +
                        " konsolPenceresi=" + std::to_string(GetConsoleWindow() ? 1 : 0) +
                        " girdi=" + tutamak(STD_INPUT_HANDLE) + " cikti=" + tutamak(STD_OUTPUT_HANDLE) +
                        " hata=" + tutamak(STD_ERROR_HANDLE) + "\n";
    (void)tk::install::guvenliYaz(yer, satir, tk::install::Yedek::Yok);
}

int main() {
    baslangicYaz();
    std::vector<std::string> a = argumanlar();
#else
int main(int argc, char** argv) {
    std::vector<std::string> a(argv, argv + argc);
#endif
    std::string yer = tk::install::ortam("TK_PS_KAYIT");
    std::string kayit = yer.empty() ? std::string() : tk::install::dosyaOku(yer).value_or("");
    std::size_t kacinci = 0;  // runs recorded before this one
    for (std::size_t i = 0; (i = kayit.find("--\n", i)) != std::string::npos; i += 3)
        if (i == 0 || kayit[i - 1] == '\n') ++kacinci;

    std::vector<int> kodlar;
    std::string c = tk::install::ortam("TK_PS_CIKIS");
    for (std::size_t i = 0; !c.empty() && i <= c.size();) {
        std::size_t j = c.find(',', i);
        if (j == std::string::npos) j = c.size();
        kodlar.push_back(std::atoi(c.substr(i, j - i).c_str()));
        i = j + 1;
    }
    int kod = kodlar.empty() ? 0 : kodlar[std::min(kacinci, kodlar.size() - 1)];

    if (!yer.empty()) {
        for (std::size_t i = 1; i < a.size(); ++i) kayit += a[i] + "\n";
        kayit += "--\n";
        if (!tk::install::guvenliYaz(yer, kayit, tk::install::Yedek::Yok).empty()) return 99;
    }
    return kod;
}
