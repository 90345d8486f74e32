#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/disa.h"
#include "ortam_yardim.h"

using namespace tk::local;

TEST(Disa, DosyaAdiIndirgeme) {
    struct {
        std::string girdi;
        std::optional<std::string> beklenen;
    } durumlar[] = {
        {"urunler-2024-05-01.csv", "urunler-2024-05-01.csv"},
        {"  Rapor.CSV \t", "Rapor.CSV"},
        {"alt/klasor/liste.csv", "liste.csv"},
        {"alt\\klasor\\liste.csv", "liste.csv"},
        {"C:liste.csv", "liste.csv"},
        {"C:\\Windows\\liste.csv", "liste.csv"},
        {"../../../etc/passwd", "passwd"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"alt/", std::nullopt},
        {"a*b.csv", std::nullopt},
        {"a?b.csv", std::nullopt},
        {"a\"b.csv", std::nullopt},
        {"a<b>.csv", std::nullopt},
        {"a|b.csv", std::nullopt},
        {"a:b.csv", "b.csv"},  // the drive prefix goes first
        {"ab:c.csv", std::nullopt},
        {"Çıkış Şubat.txt", "Çıkış Şubat.txt"},
    };
    for (auto& d : durumlar) EXPECT_EQ(disaAdi(d.girdi), d.beklenen) << d.girdi;
}

TEST(Disa, AygitAdlari) {
    for (const char* ad :
         {"CON", "con", "NUL.csv", "nul.tar.gz", "PRN", "aux.txt", "COM1", "lpt9.csv", "COM\xC2\xB9", "CON .csv"})
        EXPECT_TRUE(aygitAdiMi(ad)) << ad;
    for (const char* ad : {"CONSOLE.csv", "com10", "nulls.csv", "liste.csv", "COM", "xcon"})
        EXPECT_FALSE(aygitAdiMi(ad)) << ad;
#ifdef _WIN32
    EXPECT_EQ(disaAdi("NUL.csv"), std::nullopt);
    EXPECT_EQ(disaAdi("alt/CON"), std::nullopt);
    EXPECT_EQ(disaAdi("liste.csv."), std::nullopt);
#else
    EXPECT_EQ(disaAdi("NUL.csv"), "NUL.csv");  // an ordinary name on Linux
#endif
}

class DisaKayit : public tk::test::geciciEv {
   protected:
    std::string oku(const std::string& yol) { return tk::install::dosyaOku(yol).value_or("<yok>"); }
};

TEST_F(DisaKayit, BomVeYol) {
    std::string y = disaKaydet("urunler-2024-05-01.csv", "barkod;ad\r\n869;Çay\r\n");
    EXPECT_EQ(y, tk::install::yolBirlestir({tk::install::disaKlasoru(), "urunler-2024-05-01.csv"}));
    EXPECT_EQ(oku(y),
              "\xEF\xBB\xBF"
              "barkod;ad\r\n869;Çay\r\n");
    std::string r = disaKaydet(" Rapor.CSV ", "");
    EXPECT_EQ(oku(r), "\xEF\xBB\xBF");
    std::string t = disaKaydet("notlar.txt", "düz");
    EXPECT_EQ(oku(t), "düz");
    std::string u = disaKaydet("uzantisiz", "x");
    EXPECT_EQ(oku(u), "x");
    // The same name again replaces the file.
    EXPECT_EQ(disaKaydet("notlar.txt", "ikinci"), t);
    EXPECT_EQ(oku(t), "ikinci");
    EXPECT_EQ(disaKaydet("alt/klasor/liste.csv", "1"),
              tk::install::yolBirlestir({tk::install::disaKlasoru(), "liste.csv"}));
#ifndef _WIN32
    // Every save shows the folder in the background; they finish before the home goes away.
    const std::string satirlar = acilanlar(6);
    EXPECT_EQ(std::count(satirlar.begin(), satirlar.end(), '\n'), 6) << satirlar;
#endif
}

TEST_F(DisaKayit, ReddedilenAdlarHicbirSeyYazmaz) {
    for (const char* ad : {"", "   ", ".", "..", "a*b.csv", "ab:c.csv"}) EXPECT_EQ(disaKaydet(ad, "x"), "") << ad;
    EXPECT_FALSE(tk::install::dirVar(tk::install::disaKlasoru()));
    // A folder of the same name cannot be written as a file.
    ASSERT_TRUE(tk::install::klasorOlustur(tk::install::yolBirlestir({tk::install::disaKlasoru(), "klasor.csv"})));
    EXPECT_EQ(disaKaydet("klasor.csv", "x"), "");
}

#ifndef _WIN32
TEST_F(DisaKayit, DosyaYoneticisiYanitVermezseKlasorAcilir) {
    std::string y = disaKaydet("goster.csv", "x");
    ASSERT_FALSE(y.empty());
    // The showing happens in the background; what the process does with its environment right
    // after the save (the next window sets variables, a test sets PATH) must not change which
    // program is started or where it looks.
    ortam.ayarla("PATH", "/yok");
    EXPECT_EQ(acilanlar(1), tk::install::disaKlasoru() + "\n");
}
#endif
