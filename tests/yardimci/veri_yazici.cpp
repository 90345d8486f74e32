// Test helper: stores versions of one document in a loop, as a second program sharing the
// product list would.  veri_yazici NAME SIZE LABEL COUNT   (COUNT 0 = until killed)
// Version k is the JSON text "LABEL:k:" + SIZE filler bytes + ":son" in quotes, so a reader can
// tell a whole version from a torn one.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "local/veri.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    std::string ad = argv[1], etiket = argv[3];
    std::size_t boy = std::strtoull(argv[2], nullptr, 10);
    long tekrar = std::strtol(argv[4], nullptr, 10);
    for (long k = 0; tekrar == 0 || k < tekrar; ++k) {
        std::string v = "\"" + etiket + ":" + std::to_string(k) + ":";
        v.append(boy, etiket[0]);
        v += ":son\"";
        if (!tk::local::veriYaz(ad, v)) {
            std::fprintf(stderr, "yazılamadı: %ld\n", k);
            return 1;
        }
    }
    return 0;
}
