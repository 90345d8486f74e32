// Test stand-in for cmd.exe: appends its whole command line, exactly as the system handed it
// over (cmd reads the raw line, not an argument vector), as one UTF-8 line to the file named by
// TK_CMD_KAYIT, and exits with 0. It runs nothing. The tests put its folder first on PATH.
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
    std::string satir = tk::install::winKomutSatiri(std::vector<std::string>(argv, argv + argc));
#endif
    std::string yer = tk::install::ortam("TK_CMD_KAYIT");
    if (yer.empty()) return 0;
    std::string kayit = tk::install::dosyaOku(yer).value_or("") + satir + "\n";
    return tk::install::guvenliYaz(yer, kayit, tk::install::Yedek::Yok).empty() ? 0 : 1;
}
