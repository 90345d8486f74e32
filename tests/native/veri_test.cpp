#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri.h"
#include "local/veri_onar.h"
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
            EXPECT_FALSE(veriYaz(d.ad, "1"));
            EXPECT_EQ(veriOku(d.ad), "");
        }
    }
}

class VeriDeposu : public tk::test::geciciEv {
   protected:
    std::string dosya(const std::string& ad) { return tk::install::yolBirlestir({tk::install::veriKlasoru(), ad}); }
    std::vector<std::string> klasordekiler() { return tk::test::klasordekiler(tk::install::veriKlasoru()); }
};

TEST_F(VeriDeposu, YazOkuYedek) {
    EXPECT_EQ(veriOku("urunler"), "");
    EXPECT_EQ(veriYolu("urunler").first, dosya("urunler.json"));
    std::string ilk = "[{\"ad\":\"Çay 1 kg — İzmir \xF0\x9F\x8D\xB5\"}]\r\n";
    ASSERT_TRUE(veriYaz("urunler", ilk));
    EXPECT_EQ(veriOku("urunler"), ilk);
    EXPECT_FALSE(tk::install::fileVar(dosya("urunler.json.bak")));  // first write: no backup
    ASSERT_TRUE(veriYaz("urunler", "\"ikinci\""));
    EXPECT_EQ(veriOku("urunler"), "\"ikinci\"");
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), ilk);
    // Nothing else is left behind in the folder.
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
    // The empty text stores "no document": it reads back as "", sound, like a document never
    // written, and the previous version stays in the backup.
    ASSERT_TRUE(veriYaz("urunler", ""));
    EXPECT_EQ(veriOku("urunler"), "");
    auto b = tk::local::belgeOku("urunler");
    EXPECT_EQ(b.metin, "");
    EXPECT_EQ(b.durum, tk::local::BelgeDurumu::Saglam);
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), "\"ikinci\"");
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json.bak"}));
    // Again with no document: still stored, the backup untouched.
    ASSERT_TRUE(veriYaz("urunler", ""));
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), "\"ikinci\"");
    ASSERT_TRUE(veriYaz("urunler", "[]"));
    EXPECT_EQ(veriOku("urunler"), "[]");
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), "\"ikinci\"");
}

// A text that is not one whole JSON value would read back as a damaged document (and be healed
// from the backup): it is refused, and nothing on disk changes.
TEST_F(VeriDeposu, JsonOlmayanMetinReddedilir) {
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    ASSERT_TRUE(veriYaz("urunler", "[2]"));
    for (const std::string& t : std::vector<std::string>{"[2", "ikinci", "[1]x", "\xEF\xBB\xBF[]", std::string("[]\0", 3), "[\"\xC3\"]",
                                "[\"\xED\xA0\x80\"]", " ", "<html></html>"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(veriYaz("urunler", t));
        EXPECT_EQ(veriKaydet("urunler", t), YazmaSonucu::JsonDegil);
        EXPECT_EQ(veriOku("urunler"), "[2]");
        EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")).value_or("?"), "[1]");
        EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
    }
    EXPECT_EQ(veriKaydet("urunler", "[3]"), YazmaSonucu::Tamam);
    EXPECT_EQ(veriKaydet("Urunler", "[3]"), YazmaSonucu::GecersizAd);
}

TEST_F(VeriDeposu, BoyutSiniri) {
    // Room for a million products with every field filled (about 240 bytes each as the pages
    // write them), with more than twice that to spare.
    static_assert(enBuyukBelge >= 2 * 1'000'000 * 240);
    ASSERT_TRUE(veriYaz("buyuk", "\"eski\""));
    ASSERT_TRUE(veriYaz("buyuk", "\"orta\""));
    std::string tam(enBuyukBelge, 'a');
    tam.front() = '"';
    tam.back() = '"';
    ASSERT_TRUE(veriYaz("buyuk", tam));
    EXPECT_EQ(veriOku("buyuk").size(), enBuyukBelge);
    tam.insert(1, 1, 'x');
    EXPECT_FALSE(veriYaz("buyuk", tam));
    // The page is told that it was the size.
    EXPECT_EQ(veriKaydet("buyuk", tam), YazmaSonucu::CokBuyuk);
    tam.clear();
    tam.shrink_to_fit();
    EXPECT_EQ(veriOku("buyuk").size(), enBuyukBelge);
    EXPECT_EQ(tk::install::dosyaOku(dosya("buyuk.json.bak")).value_or("?"), "\"orta\"");
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"buyuk.json", "buyuk.json.bak"}));
}

TEST_F(VeriDeposu, YazilamayincaBelgeOlduguGibiKalir) {
    ASSERT_TRUE(veriYaz("urunler", "\"saglam\""));
    // A folder in the way of the document: the write fails and reports it.
    ASSERT_TRUE(veriYaz("engel", "1"));
    fs::remove(tk::test::fsYol(dosya("engel.json")));
    fs::create_directories(tk::test::fsYol(dosya("engel.json")) / "alt");
    EXPECT_FALSE(veriYaz("engel", "2"));
    EXPECT_EQ(veriKaydet("engel", "2"), YazmaSonucu::Yazilamadi);
    EXPECT_FALSE(veriYaz("engel", ""));
    EXPECT_EQ(veriOku("engel"), "");
    EXPECT_EQ(veriOku("urunler"), "\"saglam\"");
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
    ASSERT_TRUE(veriYaz("urunler", "\"kendi\""));
    EXPECT_EQ(veriOku("urunler"), "\"kendi\"");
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
    ASSERT_TRUE(veriYaz("urunler", "1"));
    ASSERT_TRUE(veriYaz("urunler", "2"));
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

// The accepted form is a non-empty name, .tmp., then three numbers joined by hyphens, the first
// being the writer's process id. Thus urunler.json.tmp.4242-17-3 gives 4242, while two numbers,
// four numbers, a trailing letter, id 0 or an id too large, such as 99999999999, give no writer.
TEST(GeciciDosya, YaziciAdi) {
    struct {
        std::string ad;
        long long yazici;  // 0: not a temporary name of the store
    } durumlar[] = {
        {"urunler.json.tmp.4242-17-3", 4242},
        {"urunler.json.bak.tmp.7-0-12", 7},
        {"pencere-kuvra.json.tmp.2147483000-99999-1", 2147483000},
        {"a.tmp.1-2-3", 1},
        {"urunler.json", 0},
        {"urunler.json.bak", 0},
        {"urunler.json.tmp", 0},
        {"urunler.json.tmp.", 0},
        {".tmp.1-2-3", 0},
        {"urunler.json.tmp.4242-17", 0},
        {"urunler.json.tmp.4242-17-3-1", 0},
        {"urunler.json.tmp.4242-17-3x", 0},
        {"urunler.json.tmp.-1-2-3", 0},
        {"urunler.json.tmp.0-2-3", 0},
        {"urunler.json.tmp.99999999999-2-3", 0},
        {"urunler.json.tmp.4242--3", 0},
        {"notlar.tmp.a-b-c", 0},
        {"urunler.json.hasarli-20261215-203012", 0},
    };
    for (auto& d : durumlar) {
        auto y = tk::install::geciciYazici(d.ad);
        EXPECT_EQ(y.value_or(0), d.yazici) << d.ad;
    }
}

TEST_F(VeriDeposu, SupurmeYalnizOluYazicininGeciciDosyasiniSiler) {
    const std::string oz = std::to_string(
#ifdef _WIN32
        static_cast<long long>(GetCurrentProcessId())
#else
        static_cast<long long>(getpid())
#endif
    );
    // No system gives out process ids this high, so this writer is surely gone.
    const std::string olu = "2147483000";
    ASSERT_TRUE(veriYaz("urunler", "[]"));
    std::vector<std::string> kalacak{"urunler.json",
                                     "urunler.json.tmp." + oz + "-1-1",  // this process: maybe mid-save
                                     "urunler.json.tmp", "notlar.txt.tmp.x", "urunler.json.hasarli-20261215-203012"};
#ifndef _WIN32
    kalacak.push_back("urunler.json.tmp.1-5-5");  // the first process of the system always runs
#endif
    for (const auto& ad : kalacak)
        if (ad != "urunler.json") {
            ASSERT_EQ(tk::install::guvenliYaz(dosya(ad), "k", tk::install::Yedek::Yok), "");
        }
    for (const auto& ad : {"urunler.json.tmp." + olu + "-1-1", "urunler.json.bak.tmp." + olu + "-77-2"})
        ASSERT_EQ(tk::install::guvenliYaz(dosya(ad), "eski kopya", tk::install::Yedek::Yok), "");
    // A folder with a temporary file's name is not a file this system left.
    fs::create_directories(tk::test::fsYol(dosya("x.json.tmp." + olu + "-3-3")));
    kalacak.push_back("x.json.tmp." + olu + "-3-3");
    // The two files of the dead writer, one beside the document and one beside its backup, make
    // the count 2.
    EXPECT_EQ(tk::install::geciciSupur(tk::install::veriKlasoru()), 2);
    // The lists are compared element by element, so the expected one is put in the sorted order
    // that klasordekiler returns.
    std::sort(kalacak.begin(), kalacak.end());
    EXPECT_EQ(klasordekiler(), kalacak);
    EXPECT_EQ(tk::install::geciciSupur(tk::install::yolBirlestir({tk::install::veriKlasoru(), "yok"})), 0);
}
