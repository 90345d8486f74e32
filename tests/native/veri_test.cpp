#include <gtest/gtest.h>

#include <filesystem>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri.h"
#include "ortam_yardim.h"

using namespace tk::local;
namespace fs = std::filesystem;

TEST(Veri, BelgeAdlari) {
    struct {
        std::string ad;
        bool gecerli;
    } durumlar[] = {
        {"urunler", true},
        {"fiyat-istatistik", true},
        {"a", true},
        {std::string(40, 'z'), true},
        {std::string(41, 'z'), false},
        {"", false},
        {"Urunler", false},
        {"urun ler", false},
        {"urun.ler", false},
        {"urun_ler", false},
        {"../urunler", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"ürünler", false},
        {"urunler\n", false},
        {std::string("urun\0ler", 8), false},
        // Device names on Windows, whatever the extension.
        {"aux", false},
        {"con", false},
        {"prn", false},
        {"nul", false},
        {"com1", false},
        {"com0", false},
        {"com9", false},
        {"lpt1", false},
        {"lpt9", false},
        {"auxx", true},
        {"com10", true},
        {"com", true},
        {"nul-1", true},
        {"lpt", true},
        {"xcon", true},
    };
    for (auto& d : durumlar) {
        EXPECT_EQ(belgeAdiGecerli(d.ad), d.gecerli) << d.ad;
        auto [yol, hata] = veriYolu(d.ad);
        EXPECT_EQ(hata.empty(), d.gecerli) << d.ad;
        if (!d.gecerli) {
            EXPECT_EQ(hata, "geçersiz ad");
            EXPECT_FALSE(veriYaz(d.ad, "x"));
            EXPECT_EQ(veriOku(d.ad), "");
        }
    }
}

class VeriDeposu : public tk::test::geciciEv {
   protected:
    std::string dosya(const std::string& ad) { return tk::install::yolBirlestir({tk::install::veriKlasoru(), ad}); }
    std::vector<std::string> klasordekiler() {
        std::vector<std::string> r;
        for (auto& e : fs::directory_iterator(tk::test::fsYol(tk::install::veriKlasoru()))) {
            auto u = e.path().filename().u8string();
            r.emplace_back(u.begin(), u.end());
        }
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(VeriDeposu, YazOkuYedek) {
    EXPECT_EQ(veriOku("urunler"), "");
    EXPECT_EQ(veriYolu("urunler").first, dosya("urunler.json"));
    std::string ilk = "[{\"ad\":\"Çay 1 kg — İzmir\"}]\r\n\xF0\x9F\x8D\xB5";
    ASSERT_TRUE(veriYaz("urunler", ilk));
    EXPECT_EQ(veriOku("urunler"), ilk);
    EXPECT_FALSE(tk::install::fileVar(dosya("urunler.json.bak")));  // first write: no backup
    ASSERT_TRUE(veriYaz("urunler", "ikinci"));
    EXPECT_EQ(veriOku("urunler"), "ikinci");
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), ilk);
    ASSERT_TRUE(veriYaz("urunler", ""));
    EXPECT_EQ(veriOku("urunler"), "");
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), "ikinci");
    // Nothing else is left behind in the folder.
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
}

TEST_F(VeriDeposu, BoyutSiniri) {
    ASSERT_TRUE(veriYaz("buyuk", "eski"));
    ASSERT_TRUE(veriYaz("buyuk", "orta"));
    std::string tam(enBuyukBelge, 'a');
    tam.front() = '{';
    tam.back() = '}';
    ASSERT_TRUE(veriYaz("buyuk", tam));
    EXPECT_EQ(veriOku("buyuk"), tam);
    tam.push_back('x');
    EXPECT_FALSE(veriYaz("buyuk", tam));
    EXPECT_EQ(veriOku("buyuk").size(), enBuyukBelge);
    EXPECT_EQ(tk::install::dosyaOku(dosya("buyuk.json.bak")).value_or("?"), "orta");
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"buyuk.json", "buyuk.json.bak"}));
}

TEST_F(VeriDeposu, YazilamayincaBelgeOlduguGibiKalir) {
    ASSERT_TRUE(veriYaz("urunler", "saglam"));
    // A folder in the way of the document: the write fails and reports it.
    ASSERT_TRUE(veriYaz("engel", "x"));
    fs::remove(tk::test::fsYol(dosya("engel.json")));
    fs::create_directories(tk::test::fsYol(dosya("engel.json")) / "alt");
    EXPECT_FALSE(veriYaz("engel", "yeni"));
    EXPECT_EQ(veriOku("engel"), "");
    EXPECT_EQ(veriOku("urunler"), "saglam");
}

// A link where a document should be is a damaged document: it reads as nothing and is never
// followed, and the next save puts a document of its own in its place.
TEST_F(VeriDeposu, BaglantiIzlenmez) {
    const std::string gizli = tk::install::yolBirlestir({kok.yol(), "gizli.txt"});
    ASSERT_TRUE(tk::install::guvenliYaz(gizli, "başkasının dosyası", tk::install::Yedek::Yok).empty());
    ASSERT_TRUE(tk::install::klasorOlustur(tk::install::veriKlasoru()));
    std::error_code h;
    fs::create_symlink(tk::test::fsYol(gizli), tk::test::fsYol(dosya("urunler.json")), h);
    if (h) GTEST_SKIP() << "no symbolic links here: " << h.message();
    EXPECT_EQ(veriOku("urunler"), "");
    EXPECT_FALSE(tk::install::dosyaOku(dosya("urunler.json")));
    ASSERT_TRUE(veriYaz("urunler", "kendi"));
    EXPECT_EQ(veriOku("urunler"), "kendi");
    EXPECT_FALSE(fs::is_symlink(tk::test::fsYol(dosya("urunler.json"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tk::test::fsYol(dosya("urunler.json.bak")))));
    EXPECT_EQ(tk::install::dosyaOku(gizli).value_or("?"), "başkasının dosyası");
}

#ifndef _WIN32
// Documents are for the user alone: the folder 0700 (one made earlier with wider bits too), the
// documents and their backups 0600.
TEST_F(VeriDeposu, YalnizSahibiOkur) {
    const auto klasor = tk::test::fsYol(tk::install::veriKlasoru());
    fs::create_directories(klasor);
    fs::permissions(klasor, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(veriYaz("urunler", "bir"));
    ASSERT_TRUE(veriYaz("urunler", "iki"));
    EXPECT_EQ(fs::status(klasor).permissions(), fs::perms::owner_all);
    for (const char* ad : {"urunler.json", "urunler.json.bak"})
        EXPECT_EQ(fs::status(tk::test::fsYol(dosya(ad))).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << ad;
}
#endif

TEST_F(VeriDeposu, KatmanAdiPencereDosyasiniGosterebilir) {
    // Layout files share the folder; a document named like one addresses the same file.
    ASSERT_TRUE(veriYaz("pencere-kuvra", "{}"));
    EXPECT_TRUE(tk::install::fileVar(dosya("pencere-kuvra.json")));
}
