/*
 * Checks how the local pages are put together from the carried HTML and the shared script text.
 * Expected pages are rebuilt from the same parts with sayfaBirlestir and compared whole, so a
 * stray change anywhere in a page fails. The shared module is checked separately for its pieces,
 * their order, and text that would upset the script element around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/varlik.h"
#include "ayarlar.h"
#include "local/sayfa.h"
#include "yer_tutucu.h"

namespace {

using tk::test::hepsiniDegistir;
using tk::test::kacKez;

constexpr std::string_view yerTutucu = "{{KIOSK_PIN}}";

TEST(YerelSayfa, KioskSayfasiFabrikaPininiTasir) {
    const std::string ham = tk::core::varlikMetni("koravi.html");
    const std::size_t yerSayisi = kacKez(ham, yerTutucu);
    // Without this check a page that had lost its placeholder would pass the zero count below.
    ASSERT_GT(yerSayisi, 0u) << "the carried kiosk page must hold the placeholder";

    const std::string sayfa = tk::local::yerelSayfa("koravi");
    EXPECT_EQ(kacKez(sayfa, yerTutucu), 0u);
    const std::string pinli = "'" + std::string(tk::ayar::kioskFabrikaPin) + "'";
    EXPECT_EQ(kacKez(sayfa, pinli), kacKez(ham, "'" + std::string(yerTutucu) + "'"));
    // Nothing else changes: the composed page is the carried one with only the placeholder swapped.
    EXPECT_EQ(sayfa, tk::local::sayfaBirlestir(hepsiniDegistir(ham, yerTutucu, tk::ayar::kioskFabrikaPin),
                                               tk::local::ortakModul()));
}

TEST(YerelSayfa, EtiketSayfasiDegismez) {
    const std::string ortak = tk::local::ortakModul();
    // Keys match exactly: a different case or an extra character does not select the kiosk page.
    for (const char* anahtar : {"lumbra", "Koravi", "koravi2"}) {
        EXPECT_EQ(tk::local::yerelSayfa(anahtar),
                  tk::local::sayfaBirlestir(tk::core::varlikMetni("lumbra.html"), ortak))
            << anahtar;
    }
}

TEST(YerelSayfa, OrtakModulHerParcayiBirKezTasir) {
    const std::string ortak = tk::local::ortakModul();
    std::size_t onceki = 0;
    for (const char* ad : {"ortak.js", "tarti.js", "tablo.js", "esitleme/pouchdb.min.js", "esitleme/esitleme.js",
                           "esitleme-arayuz.js"}) {
        const std::string parca = tk::core::varlikMetni(ad);
        ASSERT_FALSE(parca.empty()) << ad;
        EXPECT_EQ(kacKez(ortak, parca), 1u) << ad;
        const std::size_t yer = ortak.find(parca);
        // Each piece occurs once, so find gives its only position, and positions must not go
        // backwards along the list.
        EXPECT_GE(yer, onceki) << ad << " runs after the module it builds on";
        onceki = yer;
    }
    // The host wraps the whole text in one script element.
    EXPECT_EQ(ortak.find("</script"), std::string::npos);
    // Inside a script element this sequence can change how an HTML parser finds the closing tag.
    EXPECT_EQ(ortak.find("<!--"), std::string::npos);
}

}  // namespace
