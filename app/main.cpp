// Process entry of every executable; the single-app key comes from the generated source
// linked into this executable.
#include <string>
#include <vector>

#include "app/giris.h"
#include "app/tekil_anahtar.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "core/metin_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int n = 0;
    wchar_t** v = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::string> argumanlar;
    for (int i = 1; v && i < n; ++i) argumanlar.push_back(tk::core::dar(v[i]));
    if (v) LocalFree(v);
    return tk::app::giris(argumanlar, tk::app::tekilAnahtarDegeri);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string> argumanlar(argv + 1, argv + argc);
    return tk::app::giris(argumanlar, tk::app::tekilAnahtarDegeri);
}
#endif
