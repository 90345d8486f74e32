#include <gtest/gtest.h>

#include <string>

#include "app/varlik.h"
#include "ayarlar.h"
#include "local/sayfa.h"

namespace {

constexpr std::string_view yerTutucu = "{{KIOSK_PIN}}";

std::size_t sayi(const std::string& metin, std::string_view aranan) {
    std::size_t n = 0;
    for (auto k = metin.find(aranan); k != std::string::npos; k = metin.find(aranan, k + aranan.size())) ++n;
    return n;
}

TEST(YerelSayfa, KioskSayfasiFabrikaPininiTasir) {
    const std::string ham = tk::app::varlikMetni("koravi.html");
    const std::size_t yerSayisi = sayi(ham, yerTutucu);
    ASSERT_GT(yerSayisi, 0u) << "the carried kiosk page must hold the placeholder";

    const std::string sayfa = tk::local::yerelSayfa("koravi");
    EXPECT_EQ(sayi(sayfa, yerTutucu), 0u);
    const std::string pinli = "'" + std::string(tk::ayar::kioskFabrikaPin) + "'";
    EXPECT_EQ(sayi(sayfa, pinli), sayi(ham, "'" + std::string(yerTutucu) + "'"));
    // Nothing else changes: the composed page is the carried one with only the placeholder swapped.
    std::string beklenen = ham;
    for (auto k = beklenen.find(yerTutucu); k != std::string::npos; k = beklenen.find(yerTutucu))
        beklenen.replace(k, yerTutucu.size(), tk::ayar::kioskFabrikaPin);
    EXPECT_EQ(sayfa, tk::local::sayfaBirlestir(beklenen, tk::app::varlikMetni("ortak.js")));
}

TEST(YerelSayfa, EtiketSayfasiDegismez) {
    const std::string ortak = tk::app::varlikMetni("ortak.js");
    for (const char* anahtar : {"lumbra", "Koravi", "koravi2"}) {
        EXPECT_EQ(tk::local::yerelSayfa(anahtar), tk::local::sayfaBirlestir(tk::app::varlikMetni("lumbra.html"), ortak))
            << anahtar;
    }
}

}  // namespace
