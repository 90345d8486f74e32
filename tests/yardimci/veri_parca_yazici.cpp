// Test helper: saves changes of single products into a stored product list in a loop, as a second
// program saving only what it changed would.
//   veri_parca_yazici NAME LABEL PRODUCTS COUNT   (COUNT 0 = until killed)
// Step k changes the price of product LABEL + (k % PRODUCTS) to k + 1, from a price of 0 as the
// writer last knew it; the stored list must already hold those products.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "local/veri_parca.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const std::string ad = argv[1], etiket = argv[2];
    const long urun = std::strtol(argv[3], nullptr, 10), tekrar = std::strtol(argv[4], nullptr, 10);
    if (urun <= 0) return 2;
    for (long k = 0; tekrar == 0 || k < tekrar; ++k) {
        const std::string id = etiket + std::to_string(k % urun);
        const std::string d = "[{\"id\":\"" + id + "\",\"once\":{\"id\":\"" + id + "\",\"fiyat\":0},\"sonra\":{\"id\":\"" +
                              id + "\",\"fiyat\":" + std::to_string(k + 1) + "}}]";
        const auto s = tk::local::veriParcaYaz(ad, d);
        if (s.sonuc != tk::local::YazmaSonucu::Tamam) {
            std::fprintf(stderr, "yazılamadı: %ld (%d)\n", k, static_cast<int>(s.sonuc));
            return 1;
        }
    }
    return 0;
}
