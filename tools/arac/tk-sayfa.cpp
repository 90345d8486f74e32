// Prints what the native code produces for the pages, so page tests load exactly that:
//   tk-sayfa baslatici     the filled launcher page
//   tk-sayfa kabuk         the shell page script with the vendor domain written in
//   tk-sayfa yerel KEY     an offline program's composed page
//   tk-sayfa varlik PATH   one embedded file as it is
//   tk-sayfa liste         every embedded path, one per line
//   tk-sayfa cevrimdisi NEDEN DENEME ADRES
//                          KUVRA's offline page; NEDEN is ag, sunucu or sertifika
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/katalog.h"
#include "core/varlik.h"
#include "launcher/arayuz.h"
#include "local/sayfa.h"
#include "window/cevrimdisi.h"
#include "window/kabuk.h"

int main(int argc, char** argv) {
    std::string ne = argc > 1 ? argv[1] : "";
    std::string cikti;
    if (ne == "baslatici") {
        cikti = tk::launcher::baslaticiSayfasi();
    } else if (ne == "kabuk") {
        cikti = tk::window::kabukBetigi();
    } else if (ne == "yerel" && argc > 2) {
        cikti = tk::local::yerelSayfa(argv[2]);
    } else if (ne == "varlik" && argc > 2) {
        auto v = tk::core::varlik(argv[2]);
        if (!v) {
            std::cerr << "yok: " << argv[2] << "\n";
            return 1;
        }
        cikti = std::string(*v);
    } else if (ne == "cevrimdisi" && argc > 4) {
        std::string n = argv[2];
        auto neden = n == "ag"          ? tk::webview::Gezinti::BaglantiYok
                     : n == "sertifika" ? tk::webview::Gezinti::Sertifika
                                        : tk::webview::Gezinti::SunucuYanitsiz;
        cikti =
            tk::window::cevrimdisiSayfasi("KUVRA", tk::core::simge("kuvra", "png"), neden, argv[4], std::atoi(argv[3]));
    } else if (ne == "liste") {
        for (const auto& y : tk::core::varlikListesi()) cikti += y + "\n";
    } else {
        std::cerr << "kullanım: tk-sayfa baslatici | kabuk | yerel ANAHTAR | varlik YOL | liste | cevrimdisi NEDEN "
                     "DENEME ADRES\n";
        return 2;
    }
    std::fwrite(cikti.data(), 1, cikti.size(), stdout);
    return 0;
}
