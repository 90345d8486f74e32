// Test stand-in for the Windows file manager: records its arguments (one per line, UTF-8) in
// explorer.kayit next to itself and exits at once. The Windows tests put it in place of the
// system's explorer in their Wine prefix, and copies next to the tested program that must not run.
#include <string>

#include "install/dosya.h"
#include "install/klasor.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "core/metin_win32.h"

int main() {
    int n = 0;
    wchar_t** v = CommandLineToArgvW(GetCommandLineW(), &n);
    std::string kayit;
    for (int i = 1; v && i < n; ++i) kayit += tk::core::dar(v[i]) + "\n";
#else
int main(int argc, char** argv) {
    std::string kayit;
    for (int i = 1; i < argc; ++i) kayit += std::string(argv[i]) + "\n";
#endif
    std::string yer = tk::install::yolBirlestir(
        {tk::install::klasorKismi(tk::install::calisanDosya().value_or("")), "explorer.kayit"});
    return tk::install::guvenliYaz(yer, kayit, tk::install::Yedek::Yok).empty() ? 0 : 1;
}
