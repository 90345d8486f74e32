// Test stand-in for rundll32 (opening an address with the user's default handler): appends its
// whole command line, as the system handed it over (UTF-8, one line per start), to the file named
// by the environment variable TK_RUNDLL32_KAYIT and exits at once. Without that variable it
// records nothing and exits with 1. The Windows tests put it in place of the system's rundll32 in
// their Wine prefix (and another copy next to the tested program, which must never be the one run).
#include <cstdlib>
#include <string>
#include <vector>

#include "install/dosya.h"
#include "install/klasor.h"

#ifdef _WIN32
#include <windows.h>

#include "core/metin_win32.h"

int main() {
    std::string satir = tk::core::dar(GetCommandLineW());
#else
#include "install/surec.h"

int main(int argc, char** argv) {
    std::vector<std::string> v(argv, argv + argc);
    std::string satir = tk::install::winKomutSatiri(v);
#endif
    std::string yer = tk::install::ortam("TK_RUNDLL32_KAYIT");
    if (yer.empty()) return 1;
    // Several starts may land in one record; each adds its own line. The tests start them one at
    // a time, so reading and replacing the whole file is enough.
    std::string kayit = tk::install::dosyaOku(yer).value_or("") + satir + "\n";
    return tk::install::guvenliYaz(yer, kayit, tk::install::Yedek::Yok).empty() ? 0 : 1;
}
