/*
 * Checks the path rules and where each folder of an install is placed. winTemizle, winBirlestir
 * and posixTemizle work on text alone, so both rule sets are tested on either platform, while the
 * folder functions follow the build platform and have their expectations split by _WIN32. The
 * KlasorOrtam tests run in the temporary home of geciciEv and change its files and variables step
 * by step, so the order of lines inside them matters.
 */
#include <gtest/gtest.h>

#include "core/katalog.h"
#include "install/klasor.h"
#include "ortam_yardim.h"

using namespace tk::install;

// A parent step cannot climb above a root: "C:\..\a" gives "C:\a", and in the UNC row only "a" is
// removed, never the share. A relative path keeps what it cannot cancel: in "a\..\..\b" the first
// step removes "a" and the second stays, giving "..\b". A bare drive means its current folder,
// hence "C:.".
TEST(Klasor, WindowsYolKurallari) {
    struct {
        std::string girdi, beklenen;
    } durumlar[] = {
        {"C:\\Users\\ali\\AppData\\Local", "C:\\Users\\ali\\AppData\\Local"},
        {"C:\\a\\\\b\\.\\c\\", "C:\\a\\b\\c"},
        {"C:/a/b/../c", "C:\\a\\c"},
        {"C:\\..\\a", "C:\\a"},
        {"a\\..\\..\\b", "..\\b"},
        {"\\\\sunucu\\pay\\a\\..\\b", "\\\\sunucu\\pay\\b"},
        {"C:", "C:."},
        {"", "."},
        {"C:\\Kullanıcılar\\Ayşe Öz\\Belgeler", "C:\\Kullanıcılar\\Ayşe Öz\\Belgeler"},
    };
    for (auto& d : durumlar) EXPECT_EQ(winTemizle(d.girdi), d.beklenen) << d.girdi;
    // Empty parts are skipped and the result is cleaned, so the trailing backslash of the first
    // part is not doubled.
    EXPECT_EQ(winBirlestir({"C:\\Users\\ali\\", "", "AppData", "Local"}), "C:\\Users\\ali\\AppData\\Local");
    EXPECT_EQ(winBirlestir({"X:\\yok", "Programs", "TEVAKO-saltor"}), "X:\\yok\\Programs\\TEVAKO-saltor");
}

TEST(Klasor, PosixYolKurallari) {
    struct {
        std::string girdi, beklenen;
    } durumlar[] = {
        {"/a//b/./c/", "/a/b/c"}, {"/../a", "/a"}, {"a/../../b", "../b"}, {"", "."}, {"/", "/"},
    };
    for (auto& d : durumlar) EXPECT_EQ(posixTemizle(d.girdi), d.beklenen) << d.girdi;
}

TEST(Klasor, TekilDosyaAdi) {
    // The file name comes from the key, here with Ad left empty: on Windows "a-b-c" loses its
    // hyphens and is capitalised to ABC.exe, while its folder keeps the key as written.
    tk::core::uygulama u{"saltor", "SALTOR", "", "", ""};
    tk::core::uygulama tireli{"a-b-c", "", "", "", ""};
#ifdef _WIN32
    EXPECT_EQ(tekilDosya(u), "SALTOR.exe");
    EXPECT_EQ(tekilDosya(tireli), "ABC.exe");
#else
    EXPECT_EQ(tekilDosya(u), "tevako-saltor");
#endif
    // Only part of the path is checked because the base folder depends on the environment of the
    // run.
    EXPECT_NE(tekilKlasor(tireli).find("TEVAKO-a-b-c"), std::string::npos);
}

// A suite of its own is needed: gtest does not let TEST and TEST_F cases share one suite name.
class KlasorOrtam : public tk::test::geciciEv {};

TEST_F(KlasorOrtam, VarlikTestleri) {
    EXPECT_TRUE(dirVar(kok.yol()));
    EXPECT_FALSE(fileVar(kok.yol()));
    std::string d = yolBirlestir({kok.yol(), "dosya ş.txt"});
    ASSERT_TRUE(guvenliYaz(d, "x", Yedek::Yok).empty());
    EXPECT_TRUE(fileVar(d));
    EXPECT_FALSE(dirVar(d));
    std::string yok = yolBirlestir({kok.yol(), "yok"});
    EXPECT_FALSE(fileVar(yok));
    EXPECT_FALSE(dirVar(yok));
    EXPECT_FALSE(dirVar(""));
}

TEST_F(KlasorOrtam, YerlesimHerCagridaOrtamiOkur) {
#ifdef _WIN32
    EXPECT_EQ(yerel(), kok.yol() + "\\Yerel");
    EXPECT_EQ(kurulumKlasoru(), kok.yol() + "\\Yerel\\Programs\\TEVAKO");
    EXPECT_EQ(kurulumDosyasi(), kok.yol() + "\\Yerel\\Programs\\TEVAKO\\TEVAKO.exe");
    EXPECT_EQ(veriKlasoru(), kok.yol() + "\\Yerel\\TEVAKO\\Veri");
    EXPECT_EQ(yukleyiciKlasoru(), kok.yol() + "\\Yerel\\TEVAKO\\Yukleyici");
    EXPECT_EQ(baslatKlasoru(), kok.yol() + "\\Dolasan\\Microsoft\\Windows\\Start Menu\\Programs\\TEVAKO");
    EXPECT_EQ(disaKlasoru(), kok.yol() + "\\Documents\\TEVAKO");
    // Desktop: the home's own folder when it exists, else the OneDrive one (not examined).
    EXPECT_EQ(masaustu(), kok.yol() + "\\OneDrive\\Desktop");
    ASSERT_TRUE(guvenliYaz(kok.yol() + "\\Desktop", "dosya, klasör değil", Yedek::Yok).empty());
    EXPECT_EQ(masaustu(), kok.yol() + "\\OneDrive\\Desktop");
    // The file must go first, since a folder of the same name cannot be made beside it.
    ASSERT_TRUE(dosyaSil(kok.yol() + "\\Desktop"));
    ASSERT_TRUE(klasorOlustur(kok.yol() + "\\Desktop"));
    EXPECT_EQ(masaustu(), kok.yol() + "\\Desktop");
    // A LOCALAPPDATA that does not exist is still the base; an empty one falls back to the home.
    ortam.ayarla("LOCALAPPDATA", "Q:\\yok\\burada");
    EXPECT_EQ(veriKlasoru(), "Q:\\yok\\burada\\TEVAKO\\Veri");
    ortam.ayarla("LOCALAPPDATA", std::nullopt);
    EXPECT_EQ(yerel(), kok.yol() + "\\AppData\\Local");
    tk::core::uygulama u{"saltor", "", "", "", ""};
    EXPECT_EQ(tekilKlasor(u), kok.yol() + "\\AppData\\Local\\Programs\\TEVAKO-saltor");
#else
    EXPECT_EQ(yerel(), kok.yol() + "/.local/share");
    EXPECT_EQ(kurulumKlasoru(), kok.yol() + "/.local/share/Programs/TEVAKO");
    EXPECT_EQ(veriKlasoru(), kok.yol() + "/.local/share/TEVAKO/Veri");
    EXPECT_EQ(baslatKlasoru(), kok.yol() + "/.local/share/applications/TEVAKO");
    EXPECT_EQ(disaKlasoru(), kok.yol() + "/Documents/TEVAKO");
    EXPECT_EQ(masaustu(), kok.yol() + "/Desktop");
    ASSERT_TRUE(klasorOlustur(kok.yol() + "/.config"));
    ASSERT_TRUE(
        guvenliYaz(kok.yol() + "/.config/user-dirs.dirs", "# yorum\nXDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n", Yedek::Yok)
            .empty());
    // The desktop entry of user-dirs.dirs wins over the default: the comment line is passed over,
    // the quotes are dropped and $HOME becomes the temporary home.
    EXPECT_EQ(masaustu(), kok.yol() + "/Masaüstü");
    ortam.ayarla("XDG_DATA_HOME", "göreli/yol");  // not absolute: ignored
    EXPECT_EQ(yerel(), kok.yol() + "/.local/share");
    ortam.ayarla("XDG_DATA_HOME", "/yok/burada");
    EXPECT_EQ(veriKlasoru(), "/yok/burada/TEVAKO/Veri");
#endif
    // The test executable does not lie in the install folder.
    EXPECT_FALSE(kuruluMu());
}

TEST(Klasor, KlasorKismiVeKarsilastirma) {
#ifdef _WIN32
    EXPECT_EQ(klasorKismi("C:\\a\\b\\TEVAKO.exe"), "C:\\a\\b");
    // Case is ignored for Turkish letters too, not only for ASCII.
    EXPECT_TRUE(ayniKlasor("C:\\Users\\ŞÜ\\Programs\\TEVAKO", "c:\\users\\şü\\programs\\tevako"));
    EXPECT_FALSE(ayniKlasor("C:\\a\\TEVAKO\\alt", "C:\\a\\TEVAKO"));
#else
    EXPECT_EQ(klasorKismi("/a/b/tevako"), "/a/b");
    EXPECT_EQ(klasorKismi("tevako"), ".");
    EXPECT_FALSE(ayniKlasor("/a/TEVAKO", "/a/tevako"));
#endif
}
