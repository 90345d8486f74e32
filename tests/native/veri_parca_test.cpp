// Saving only what changed: the change applied to the list as stored now, merged as the pages
// merge, written as safely as a whole save; a malformed change touches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri.h"
#include "local/veri_imza.h"
#include "local/veri_onar.h"
#include "local/veri_parca.h"
#include "ortam_yardim.h"
#include "surec_yardim.h"

using namespace tk::local;
namespace fs = std::filesystem;

namespace {

// A product as the pages' writer gives it.
std::string urun(const std::string& id, const std::string& alanlar) {
    return "{\"id\":\"" + id + "\"" + (alanlar.empty() ? "" : "," + alanlar) + "}";
}
std::string giris(const std::string& id, const std::string& once, const std::string& sonra,
                  const std::string& ek = "") {
    return "{\"id\":\"" + id + "\",\"once\":" + once + ",\"sonra\":" + sonra + ek + "}";
}

}  // namespace

TEST(ParcaUygula, SayfanınBirlestirmesiGibi) {
    const std::string a = urun("a", "\"ad\":\"Çay\",\"fiyat\":40"), b = urun("b", "\"ad\":\"Şeker\",\"fiyat\":30"),
                      c = urun("c", "\"ad\":\"Un\",\"fiyat\":20");
    struct durum {
        const char* ne;
        std::string depo, degisiklik, beklenen;
    } durumlar[] = {
        {"eklenen sona", "[" + a + "]", "[" + giris("n", "null", urun("n", "\"ad\":\"Yeni\"")) + "]",
         "[" + a + "," + urun("n", "\"ad\":\"Yeni\"") + "]"},
        {"eklenen başa, sırasıyla", "[" + a + "]",
         "[" + giris("n", "null", urun("n", ""), ",\"basa\":true") + "," + giris("m", "null", urun("m", ""), ",\"basa\":true") + "]",
         "[" + urun("n", "") + "," + urun("m", "") + "," + a + "]"},
        {"boş listeye", "[]", "[" + giris("n", "null", urun("n", "")) + "]", "[" + urun("n", "") + "]"},
        {"değişen yerinde", "[" + a + "," + b + "," + c + "]",
         "[" + giris("b", b, urun("b", "\"ad\":\"Şeker\",\"fiyat\":32.5")) + "]",
         "[" + a + "," + urun("b", "\"ad\":\"Şeker\",\"fiyat\":32.5") + "," + c + "]"},
        // Another program fixed the price meanwhile, this page changed the name: both stay.
        {"alan alan birleşir", "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":35,\"raf\":\"R1\"") + "]",
         "[" + giris("b", b, urun("b", "\"ad\":\"Toz şeker\",\"fiyat\":30")) + "]",
         "[" + urun("b", "\"ad\":\"Toz şeker\",\"fiyat\":35,\"raf\":\"R1\"") + "]"},
        {"iki yanda değişen alan bu sayfanın", "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":35") + "]",
         "[" + giris("b", b, urun("b", "\"ad\":\"Şeker\",\"fiyat\":31")) + "]",
         "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":31") + "]"},
        {"burada silinen alan gider", "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":30,\"basildi\":5") + "]",
         "[" + giris("b", urun("b", "\"ad\":\"Şeker\",\"fiyat\":30,\"basildi\":5"), urun("b", "\"ad\":\"Şeker\",\"fiyat\":30")) + "]",
         "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":30") + "]"},
        {"silinen", "[" + a + "," + b + "," + c + "]", "[" + giris("b", b, "null") + "]", "[" + a + "," + c + "]"},
        {"başkasının değiştirdiği de silinir", "[" + urun("b", "\"fiyat\":99") + "]", "[" + giris("b", b, "null") + "]",
         "[]"},
        {"zaten silinmiş", "[" + a + "]", "[" + giris("b", b, "null") + "]", "[" + a + "]"},
        {"başkasının sildiği, burada değişen kalır", "[" + a + "]",
         "[" + giris("b", b, urun("b", "\"ad\":\"Şeker\",\"fiyat\":33")) + "]",
         "[" + a + "," + urun("b", "\"ad\":\"Şeker\",\"fiyat\":33") + "]"},
        {"başkasının sildiği, burada değişmeyen gider", "[" + a + "]", "[" + giris("b", b, b) + "]", "[" + a + "]"},
        {"tekrarlanan ekleme yerinde", "[" + a + "," + urun("n", "\"fiyat\":1") + "," + c + "]",
         "[" + giris("n", "null", urun("n", "\"fiyat\":2")) + "]", "[" + a + "," + urun("n", "\"fiyat\":2") + "," + c + "]"},
        {"aynı kimliğin sonraki kaydı düşer", "[" + b + "," + a + "," + urun("b", "\"fiyat\":7") + "]",
         "[" + giris("b", b, urun("b", "\"ad\":\"Şeker\",\"fiyat\":31")) + "]",
         "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":31") + "," + a + "]"},
        // Everything not in the change stays byte for byte, odd forms and records without an id too.
        {"dokunulmayan olduğu gibi",
         " [ {\"id\":\"x\", \"ad\":\"\\ud800\\u00e7\"} ,\n{\"ad\":\"kimliksiz\"}, 7, null, {\"id\":5}, " + b + " ]\r\n",
         "[" + giris("b", b, urun("b", "\"ad\":\"Şeker\",\"fiyat\":1")) + "]",
         "[{\"id\":\"x\", \"ad\":\"\\ud800\\u00e7\"},{\"ad\":\"kimliksiz\"},7,null,{\"id\":5}," +
             urun("b", "\"ad\":\"Şeker\",\"fiyat\":1") + "]"},
        {"kaçışlı kimlik aynı kimlik", "[{\"\\u0069d\":\"\\u0062\",\"fiyat\":30,\"ad\":\"Şeker\"}]",
         "[" + giris("b", b, urun("b", "\"ad\":\"Şeker\",\"fiyat\":31")) + "]",
         "[" + urun("b", "\"ad\":\"Şeker\",\"fiyat\":31") + "]"},
        {"tek vekil kimlik", "[" + urun("\\ud800", "\"fiyat\":1") + "," + urun("\\udc00", "\"fiyat\":1") + "]",
         "[" + giris("\\ud800", urun("\\ud800", "\"fiyat\":1"), "null") + "]", "[" + urun("\\udc00", "\"fiyat\":1") + "]"},
        {"boş değişiklik", "[" + a + "]", "[]", "[" + a + "]"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        auto r = degisiklikUygula(d.depo, d.degisiklik);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, d.beklenen);
        EXPECT_TRUE(jsonBelgesiMi(*r));
    }
}

TEST(ParcaUygula, BozukDegisiklikReddedilir) {
    const std::string b = urun("b", "\"fiyat\":30");
    for (const std::string& d : std::vector<std::string>{
             "", "[", "{}", "null", "[1]", "[null]", "[[]]", "[" + giris("b", "null", "null") + "]",
             "[{\"id\":\"b\",\"sonra\":" + b + "}]",                       // "once" missing
             "[{\"id\":\"b\",\"once\":null}]",                              // "sonra" missing
             "[{\"once\":null,\"sonra\":" + b + "}]",                       // no id
             "[" + giris("", "null", urun("", "")) + "]",                   // empty id
             "[{\"id\":5,\"once\":null,\"sonra\":{\"id\":5}}]",             // id not a text
             "[" + giris("c", "null", b) + "]",                             // record of another id
             "[" + giris("b", "null", "{\"fiyat\":1}") + "]",               // record without id
             "[" + giris("b", "null", b, ",\"fazla\":1") + "]",             // unknown member
             "[" + giris("b", "null", b, ",\"basa\":1") + "]",
             "[" + giris("b", "null", "[]") + "]", "[" + giris("b", "7", b) + "]",
             "[" + giris("b", "null", "{\"id\":\"b\",\"fiyat\":1,\"fiyat\":2}") + "]",  // a name twice
             "[{\"id\":\"b\",\"id\":\"b\",\"once\":null,\"sonra\":" + b + "}]",
             "[" + giris("b", "null", b) + "," + giris("b", b, "null") + "]",  // one id twice
             "[" + giris("b", "null", b) + "]x", "[" + giris("b", "null", "{\"id\":\"b\",\"ad\":\"\xC3\"}") + "]",
         }) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(degisiklikGecerli(d));
        EXPECT_FALSE(degisiklikUygula("[" + b + "]", d).has_value());
    }
    // A stored text that is no list takes no change.
    const std::string iyi = "[" + giris("b", "null", b) + "]";
    EXPECT_TRUE(degisiklikGecerli(iyi));
    for (const char* depo : {"{}", "null", "\"[]\"", "[", ""}) EXPECT_FALSE(degisiklikUygula(depo, iyi)) << depo;
}

class VeriParca : public tk::test::geciciEv {
   protected:
    static std::string dosya(const std::string& ad) { return tk::install::yolBirlestir({tk::install::veriKlasoru(), ad}); }
    static std::vector<std::string> klasordekiler() {
        tk::install::klasorOlustur(tk::install::veriKlasoru());
        return tk::test::klasordekiler(tk::install::veriKlasoru());
    }
    // Every file of the folder with its content: "nothing touched" is this, unchanged.
    static std::vector<std::pair<std::string, std::string>> hepsi() {
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto& a : klasordekiler()) r.emplace_back(a, tk::install::dosyaOku(dosya(a)).value_or("?"));
        return r;
    }
};

TEST_F(VeriParca, UygulanirVeGuvenleYazilir) {
    const std::string ilk = "[" + urun("a", "\"fiyat\":1") + "]";
    const std::string ikinci = "[" + urun("a", "\"fiyat\":1") + "," + urun("b", "\"fiyat\":2") + "]";
    ASSERT_TRUE(veriYaz("urunler", ilk));
    ASSERT_TRUE(veriYaz("urunler", ikinci));
    const std::string imza = veriImzasi("urunler");
    auto s = veriParcaYaz("urunler", "[" + giris("a", urun("a", "\"fiyat\":1"), urun("a", "\"fiyat\":5")) + "]");
    ASSERT_EQ(s.sonuc, YazmaSonucu::Tamam);
    const std::string beklenen = "[" + urun("a", "\"fiyat\":5") + "," + urun("b", "\"fiyat\":2") + "]";
    EXPECT_EQ(veriOku("urunler"), beklenen);
    EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")), ikinci);
    EXPECT_EQ(s.okuma, BelgeDurumu::Saglam);
    EXPECT_EQ(s.onceki, imza);
    EXPECT_EQ(s.imza, veriImzasi("urunler"));
    EXPECT_NE(s.imza, imza);
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
#ifndef _WIN32
    EXPECT_EQ(fs::status(tk::test::fsYol(dosya("urunler.json"))).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    EXPECT_EQ(veriParcaYaz("Urunler", "[]").sonuc, YazmaSonucu::GecersizAd);
}

TEST_F(VeriParca, BozukDegisiklikHicbirSeyeDokunmaz) {
    // Even a damaged list, which a read would heal, stays as it is.
    for (bool hasarli : {false, true}) {
        SCOPED_TRACE(hasarli ? "hasarlı belge" : "sağlam belge");
        for (const auto& a : klasordekiler()) fs::remove(tk::test::fsYol(dosya(a)));
        ASSERT_TRUE(veriYaz("urunler", "[" + urun("a", "") + "]"));
        ASSERT_TRUE(veriYaz("urunler", "[" + urun("a", "\"fiyat\":1") + "]"));
        if (hasarli) {
            ASSERT_EQ(tk::install::guvenliYaz(dosya("urunler.json"), "[{\"id\":", tk::install::Yedek::Yok,
                                              tk::install::Izin::Sahip),
                      "");
        }
        const auto once = hepsi();
        const std::string imza = veriImzasi("urunler");
        for (const std::string& d : {std::string("[{\"id\":\"a\"}]"), std::string("["), std::string("ikinci")}) {
            EXPECT_EQ(veriParcaYaz("urunler", d).sonuc, YazmaSonucu::JsonDegil) << d;
            EXPECT_EQ(hepsi(), once);
            EXPECT_EQ(veriImzasi("urunler"), imza);
        }
    }
}

TEST_F(VeriParca, UygulanacakListeYoksaYazilmaz) {
    const std::string d = "[" + giris("a", "null", urun("a", "")) + "]";
    EXPECT_EQ(veriParcaYaz("urunler", d).sonuc, YazmaSonucu::BelgeYok);  // never written
    EXPECT_EQ(klasordekiler(), std::vector<std::string>{});
    ASSERT_TRUE(veriYaz("urunler", "{\"a\":1}"));  // not a list
    EXPECT_EQ(veriParcaYaz("urunler", d).sonuc, YazmaSonucu::BelgeYok);
    EXPECT_EQ(veriOku("urunler"), "{\"a\":1}");
    // Neither the list nor its backup whole: "could not be read", and nothing new is written.
    ASSERT_EQ(tk::install::guvenliYaz(dosya("urunler.json"), "[", tk::install::Yedek::Yok), "");
    ASSERT_EQ(tk::install::guvenliYaz(dosya("urunler.json.bak"), "[", tk::install::Yedek::Yok), "");
    auto s = veriParcaYaz("urunler", d);
    EXPECT_EQ(s.sonuc, YazmaSonucu::BelgeYok);
    EXPECT_EQ(s.okuma, BelgeDurumu::Okunamadi);
    EXPECT_FALSE(tk::install::fileVar(dosya("urunler.json")));
}

TEST_F(VeriParca, HasarliListeOnarilipUygulanir) {
    const std::string saglam = "[" + urun("a", "\"fiyat\":1") + "," + urun("b", "\"fiyat\":2") + "]";
    ASSERT_TRUE(veriYaz("urunler", saglam));
    ASSERT_TRUE(veriYaz("urunler", saglam));
    ASSERT_EQ(tk::install::guvenliYaz(dosya("urunler.json"), saglam.substr(0, 12), tk::install::Yedek::Yok,
                                      tk::install::Izin::Sahip),
              "");
    auto s = veriParcaYaz("urunler", "[" + giris("b", urun("b", "\"fiyat\":2"), "null") + "]");
    ASSERT_EQ(s.sonuc, YazmaSonucu::Tamam);
    EXPECT_EQ(s.okuma, BelgeDurumu::Onarildi);
    EXPECT_EQ(s.onceki, "");  // the page's mark was of the damaged file
    EXPECT_EQ(veriOku("urunler"), "[" + urun("a", "\"fiyat\":1") + "]");
    EXPECT_EQ(klasordekiler().size(), 3u);  // document, backup, the damaged copy kept
}

// Two programs with the same list in memory save one change each: the second does not undo the
// first, field by field.
TEST_F(VeriParca, IkiYaziciAlanAlanBirlesir) {
    const std::string taban = urun("a", "\"ad\":\"Çay\",\"fiyat\":40,\"raf\":\"R1\"");
    ASSERT_TRUE(veriYaz("urunler", "[" + taban + "," + urun("b", "\"ad\":\"Un\"") + "]"));
    ASSERT_EQ(veriParcaYaz("urunler", "[" + giris("a", taban, urun("a", "\"ad\":\"Çay\",\"fiyat\":42,\"raf\":\"R1\"")) + "]").sonuc,
              YazmaSonucu::Tamam);
    const std::string imza = veriImzasi("urunler");
    auto s = veriParcaYaz("urunler", "[" + giris("a", taban, urun("a", "\"ad\":\"Rize çayı\",\"fiyat\":40,\"raf\":\"R1\"")) +
                                         "," + giris("n", "null", urun("n", "\"ad\":\"Yeni\""), ",\"basa\":true") + "]");
    ASSERT_EQ(s.sonuc, YazmaSonucu::Tamam);
    EXPECT_EQ(s.onceki, imza);
    EXPECT_EQ(veriOku("urunler"), "[" + urun("n", "\"ad\":\"Yeni\"") + "," +
                                      urun("a", "\"ad\":\"Rize çayı\",\"fiyat\":42,\"raf\":\"R1\"") + "," +
                                      urun("b", "\"ad\":\"Un\"") + "]");
}

TEST_F(VeriParca, BoyutSiniriniAsanSonucReddedilir) {
    // A list just under the limit: adding a product would take it over.
    std::string liste = "[{\"id\":\"a\",\"ad\":\"";
    liste.append(enBuyukBelge - liste.size() - 3, 'x');
    liste += "\"}]";
    ASSERT_EQ(liste.size(), enBuyukBelge);
    ASSERT_TRUE(veriYaz("urunler", liste));
    liste.clear();
    liste.shrink_to_fit();
    const std::string imza = veriImzasi("urunler");
    auto s = veriParcaYaz("urunler", "[" + giris("n", "null", urun("n", "")) + "]");
    EXPECT_EQ(s.sonuc, YazmaSonucu::CokBuyuk);
    EXPECT_EQ(veriImzasi("urunler"), imza);
    EXPECT_EQ(klasordekiler(), std::vector<std::string>{"urunler.json"});
}

namespace {

// A list of n products of about 150 bytes each, ids etiket + 0 .. n-1, price 0.
std::string liste(const std::string& etiket, int n) {
    std::string r = "[";
    for (int i = 0; i < n; ++i) {
        if (i) r += ',';
        r += urun(etiket + std::to_string(i),
                  "\"ad\":\"Ürün " + std::to_string(i) + " — uzun bir ad, menşei ve raf ile\",\"fiyat\":0,\"raf\":\"A-12\"");
    }
    return r + "]";
}

std::size_t kayitSayisi(const std::string& t) {
    std::size_t n = 0;
    for (std::size_t i = t.find("{\"id\":"); i != std::string::npos; i = t.find("{\"id\":", i + 1)) ++n;
    return n;
}

}  // namespace

// A writer killed at any moment of a partial save leaves a whole list, every product in it.
TEST_F(VeriParca, OldurulenYaziciListeyiBozamaz) {
    constexpr int adet = 20000;  // about 2.5 MB
    ASSERT_TRUE(veriYaz("urunler", liste("k", adet)));
    std::mt19937 rnd(20270101);
    std::uniform_int_distribution<int> gecikme(0, 60);
#ifdef _WIN32
    constexpr int tur = 40;
#else
    constexpr int tur = 120;
#endif
    for (int i = 0; i < tur; ++i) {
        tk::test::altSurec s(tk::test::yardimciYolu("veri_parca_yazici"), {"urunler", "k", std::to_string(adet), "0"});
        ASSERT_TRUE(s.basladi());
        std::this_thread::sleep_for(std::chrono::milliseconds(gecikme(rnd)));
        s.oldur();
        const std::string d = veriOku("urunler");
        ASSERT_TRUE(jsonBelgesiMi(d)) << i << ". öldürmeden sonra yarım belge, boyu " << d.size();
        ASSERT_EQ(kayitSayisi(d), static_cast<std::size_t>(adet)) << i;
        ASSERT_EQ(belgeOku("urunler").durum, BelgeDurumu::Saglam) << i;
    }
    (void)tk::install::geciciSupur(tk::install::veriKlasoru());
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
}

// Two programs saving changes of their own products at once: every read finds a whole list with
// all products, and both end with their last change applied or overwritten by the other's write
// of a moment later (there is no lock between programs), never with a torn or shortened list.
TEST_F(VeriParca, IkiYaziciAyniAnda) {
    constexpr int adet = 500;
    std::string ilk = liste("A", adet);
    ilk.back() = ',';
    ilk += liste("B", adet).substr(1);
    ASSERT_TRUE(veriYaz("urunler", ilk));
    tk::test::altSurec a(tk::test::yardimciYolu("veri_parca_yazici"), {"urunler", "A", std::to_string(adet), "200"});
    tk::test::altSurec b(tk::test::yardimciYolu("veri_parca_yazici"), {"urunler", "B", std::to_string(adet), "200"});
    ASSERT_TRUE(a.basladi());
    ASSERT_TRUE(b.basladi());
    EXPECT_EQ(a.bekle(), 0);
    EXPECT_EQ(b.bekle(), 0);
    const std::string d = veriOku("urunler");
    ASSERT_TRUE(jsonBelgesiMi(d));
    EXPECT_EQ(kayitSayisi(d), static_cast<std::size_t>(2 * adet));
    // The last writer's own last change is surely there.
    // (Merged fields come in the page's order: its own first, the stored ones after.)
    const bool aSon = d.find("{\"id\":\"A199\",\"fiyat\":200,\"ad\":") != std::string::npos;
    const bool bSon = d.find("{\"id\":\"B199\",\"fiyat\":200,\"ad\":") != std::string::npos;
    EXPECT_TRUE(aSon || bSon);
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
}
