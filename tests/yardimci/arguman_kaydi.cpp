// Test stand-in for an application process the launcher starts: writes its arguments (one per
// line, UTF-8) to a file "cagri-<unique>.kayit" next to itself, then stays alive until a file
// "birak" appears next to it. A caller that waited for its child would therefore still be waiting
// after 60 s; the stand-in then gives up and adds the line "zaman-asimi" to its record, so the
// test sees that it was waited for instead of hanging. Released, it leaves "<record>.son" as its
// last act, so a test can clean up after it.
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "install/dosya.h"
#include "install/klasor.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "core/metin_win32.h"
#endif

namespace {

std::string argumanlar([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    std::string kayit;
#ifdef _WIN32
    int n = 0;
    wchar_t** v = CommandLineToArgvW(GetCommandLineW(), &n);
    for (int i = 1; v && i < n; ++i) kayit += tk::core::dar(v[i]) + "\n";
#else
    for (int i = 1; i < argc; ++i) kayit += std::string(argv[i]) + "\n";
#endif
    return kayit;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tk::install;
    const std::string yer = klasorKismi(calisanDosya().value_or(""));
    const std::string kayitYolu = yolBirlestir({yer, "cagri-" + std::to_string(std::random_device{}()) + ".kayit"});
    std::string kayit = argumanlar(argc, argv);
    if (!guvenliYaz(kayitYolu, kayit, Yedek::Yok).empty()) return 1;

    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int cikis = 0;
    while (!fileVar(yolBirlestir({yer, "birak"}))) {
        if (std::chrono::steady_clock::now() > son) {
            (void)guvenliYaz(kayitYolu, kayit + "zaman-asimi\n", Yedek::Yok);
            cikis = 2;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    (void)guvenliYaz(kayitYolu + ".son", "", Yedek::Yok);
    return cikis;
}
