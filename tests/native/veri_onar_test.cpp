// A damaged document heals from its backup; the damaged file is kept, never deleted. A document
// read ahead is answered only while it is still the file on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/json.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "local/erken_okuma.h"
#include "local/veri.h"
#include "local/veri_onar.h"
#include "ortam_yardim.h"

using namespace tk::local;
namespace fs = std::filesystem;

namespace {

const std::string saglam =
    "[{\"ad\":\"Çay 1 kg\",\"fiyat\":\"42,50\",\"barkod\":\"8690000000012\"},"
    "{\"ad\":\"Şeker\",\"fiyat\":\"30\"}]";
const std::string eskiSaglam = "[{\"ad\":\"Çay 1 kg\",\"fiyat\":\"40\"}]";

std::string utf16(const std::string& s) {
    std::string r = "\xFF\xFE";
    for (char c : s) {  // ASCII is enough to make the copy unmistakably UTF-16
        r.push_back(c);
        r.push_back('\0');
    }
    return r;
}

struct hasar {
    const char* ad;
    std::string icerik;
};

std::vector<hasar> hasarlar() {
    return {
        {"ilk baytta kesik", saglam.substr(0, 1)},
        {"ortasından kesik", saglam.substr(0, saglam.size() / 2)},
        {"son bayttan önce kesik", saglam.substr(0, saglam.size() - 1)},
        {"UTF-8 harfinin ortasında kesik", saglam.substr(0, saglam.find("Ç") + 1)},
        {"sıfırlar", std::string(4096, '\0')},
        {"UTF-16 kopyası", utf16(saglam)},
        {"HTML", "<!DOCTYPE html><html><body>Hata</body></html>"},
        {"boş", ""},
        {"BOM ile", "\xEF\xBB\xBF" + saglam},
        {"sonunda çöp", saglam + std::string("\0\0\0", 3)},
    };
}

class BelgeOnarma : public tk::test::geciciEv {
   protected:
    static std::string dosya(const std::string& ad) {
        return tk::install::yolBirlestir({tk::install::veriKlasoru(), ad});
    }
    static void koy(const std::string& ad, const std::string& icerik) {
        tk::install::klasorOlustur(tk::install::veriKlasoru());
        ASSERT_EQ(tk::install::guvenliYaz(dosya(ad), icerik, tk::install::Yedek::Yok), "");
    }
    static std::vector<std::string> klasordekiler() {
        tk::install::klasorOlustur(tk::install::veriKlasoru());
        return tk::test::klasordekiler(tk::install::veriKlasoru());
    }
    // The one file whose name starts so; "" when there is none or more than one.
    static std::string tekHasarli(const std::string& onEk) {
        std::string bulunan;
        int n = 0;
        for (const auto& a : klasordekiler())
            if (a.rfind(onEk + ".hasarli-", 0) == 0) ++n, bulunan = a;
        return n == 1 ? bulunan : "";
    }
};

}  // namespace

TEST(BelgeJson, NeyiOkunurSayar) {
    for (const auto& h : hasarlar()) EXPECT_FALSE(jsonBelgesiMi(h.icerik)) << h.ad;
    for (const char* t : {"[]", "{}", "null", "0", "\"\"", " [1, 2]\r\n", "[\"Çay\"]"})
        EXPECT_TRUE(jsonBelgesiMi(t)) << t;
    EXPECT_FALSE(jsonBelgesiMi("[\"\xC3\"]"));  // not UTF-8
}

// Exactly the texts a page's JSON.parse takes: every escape, lone surrogates as the page's writer
// escapes them, numbers of every form; and none of what that parser refuses.
TEST(BelgeJson, SayfaninAyristiricisiIleAyniSinir) {
    for (const char* t : {
             "[\"\\ud800\"]", "[\"\\udc00\"]", "[\"\\udbff\\ud800\"]", "[\"a\\udfffb\"]", "\"\\uD83C\\uDF75\"",
             "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u001f\\u00e7\"]", "{\"\\ud800\":1}",
             "[-0,0.5,1e5,1E+5,2e-3,-12.75e1,1e999]", "[true,false,null]", " \t\r\n{ \"a\" : [ ] } ",
             "\"\xF0\x9F\x8D\xB5\xC3\xA7\"", "[[[[[[[[[[]]]]]]]]]]",
         })
        EXPECT_TRUE(jsonBelgesiMi(t)) << t;
    for (const char* t : {
             "", " ", "[", "]", "[1,]", "[,1]", "{\"a\"}", "{\"a\":1,}", "{a:1}", "{1:1}", "[\"\\x41\"]",
             "[\"\\u12\"]", "[\"\\u12g4\"]", "[\"\\\"]", "[\"a\tb\"]", "[\"a\nb\"]", "['a']", "[01]",
             "[1.]", "[.5]", "[+1]", "[1e]", "[1e+]", "[-]", "[0x10]", "[NaN]", "[Infinity]", "[undefined]", "[tru]",
             "[nul]", "[1] [2]", "[1]x", "\xC2\xA0[]", "[]\f", "\"\xED\xA0\x80\"", "\"\xC0\x80\"",
             "[\"\xF4\x90\x80\x80\"]", "[1]//", "[\"a\"\"b\"]", "{\"a\":1 \"b\":2}",
         })
        EXPECT_FALSE(jsonBelgesiMi(t)) << t;
    // Deep nesting is whole JSON as well (the check keeps its own stack).
    EXPECT_TRUE(jsonBelgesiMi(std::string(200000, '[') + std::string(200000, ']')));
    EXPECT_FALSE(jsonBelgesiMi(std::string(200000, '[') + std::string(199999, ']')));
}

// Every kind of escaped text a page stores reads back as it was written, and is never taken for a
// damaged document (no healing from the backup, nothing moved aside).
TEST_F(BelgeOnarma, SayfaninYazdigiHerMetinGeriOkunur) {
    const std::string onceki = "[{\"id\":\"k0\",\"ad\":\"eski\"}]";
    for (const char* ad : {
             "Yeni \\ud800 \xC3\x9Cr\xC3\xBCn", "\\udfff", "a\\udbff", "\\ud83c\\udf75 \\udc00\\ud800",
             "\\\"t\\u0131rnak\\\" \\\\ \\/", "\\b\\f\\n\\r\\t\\u0000\\u0007\\u001f",
             "\\u2028\\u2029\xE2\x80\xA8", "\xF0\x9F\x8D\xB5\xEF\xBF\xBD\xEF\xBF\xBF", "\\ufeff\xEF\xBB\xBF",
         }) {
        SCOPED_TRACE(ad);
        for (const auto& a : klasordekiler()) fs::remove(tk::test::fsYol(dosya(a)));
        const std::string t = std::string("[{\"id\":\"k1\",\"ad\":\"") + ad + "\",\"fiyat\":1e-7,\"eski\":-0}]";
        ASSERT_TRUE(veriYaz("urunler", onceki));
        ASSERT_TRUE(veriYaz("urunler", t));
        okunanBelge b = belgeOku("urunler");
        EXPECT_EQ(b.metin, t);
        EXPECT_EQ(b.durum, BelgeDurumu::Saglam);
        EXPECT_EQ(veriOku("urunler"), t);
        EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
    }
}

TEST(BelgeJson, HasarliAdiNeOldugunuVeNeZamanOldugunuSoyler) {
    std::string a = hasarliAdi("/v/urunler.json");
    ASSERT_EQ(a.size(), std::string("/v/urunler.json.hasarli-20261215-203012").size()) << a;
    EXPECT_EQ(a.rfind("/v/urunler.json.hasarli-", 0), 0u) << a;
    EXPECT_EQ(a[a.size() - 7], '-') << a;
}

TEST_F(BelgeOnarma, SaglamYedektenGeriGelir) {
    for (const auto& h : hasarlar()) {
        SCOPED_TRACE(h.ad);
        for (const auto& a : klasordekiler()) fs::remove(tk::test::fsYol(dosya(a)));
        koy("urunler.json", h.icerik);
        koy("urunler.json.bak", eskiSaglam);

        okunanBelge b = belgeOku("urunler");
        EXPECT_EQ(b.metin, eskiSaglam);
        EXPECT_EQ(b.durum, BelgeDurumu::Onarildi);
        // The good version is the document again, the backup stays, the damaged bytes are kept.
        EXPECT_EQ(veriOku("urunler"), eskiSaglam);
        EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")), eskiSaglam);
        std::string hasarli = tekHasarli("urunler.json");
        ASSERT_NE(hasarli, "") << ::testing::PrintToString(klasordekiler());
        EXPECT_EQ(tk::install::dosyaOku(dosya(hasarli)), h.icerik);
        EXPECT_EQ(klasordekiler().size(), 3u);

        // Said once: the next read finds a whole document.
        b = belgeOku("urunler");
        EXPECT_EQ(b.durum, BelgeDurumu::Saglam);
        EXPECT_EQ(b.metin, eskiSaglam);
        EXPECT_EQ(klasordekiler().size(), 3u);
    }
}

TEST_F(BelgeOnarma, IkisiDeOkunamazsaIkisiDeSaklanir) {
    for (bool yedekVar : {true, false}) {
        for (const auto& h : hasarlar()) {
            SCOPED_TRACE(std::string(h.ad) + (yedekVar ? ", yedeği de hasarlı" : ", yedeksiz"));
            for (const auto& a : klasordekiler()) fs::remove(tk::test::fsYol(dosya(a)));
            koy("urunler.json", h.icerik);
            const std::string bozukYedek = saglam.substr(0, 7);
            if (yedekVar) koy("urunler.json.bak", bozukYedek);

            okunanBelge b = belgeOku("urunler");
            EXPECT_EQ(b.metin, "");
            EXPECT_EQ(b.durum, BelgeDurumu::Okunamadi);
            // Both out of the way of the next save, under names that say what they are.
            std::string hasarli = tekHasarli("urunler.json");
            ASSERT_NE(hasarli, "") << ::testing::PrintToString(klasordekiler());
            EXPECT_EQ(tk::install::dosyaOku(dosya(hasarli)), h.icerik);
            if (yedekVar) {
                std::string hasarliYedek = tekHasarli("urunler.json.bak");
                ASSERT_NE(hasarliYedek, "") << ::testing::PrintToString(klasordekiler());
                EXPECT_EQ(tk::install::dosyaOku(dosya(hasarliYedek)), bozukYedek);
            }
            const auto saklananlar = klasordekiler();
            EXPECT_EQ(saklananlar.size(), yedekVar ? 2u : 1u) << ::testing::PrintToString(saklananlar);

            // The next start finds no document but its damaged copy: still "could not be read",
            // never an empty list, and nothing moves.
            b = belgeOku("urunler");
            EXPECT_EQ(b.metin, "");
            EXPECT_EQ(b.durum, BelgeDurumu::Okunamadi);
            EXPECT_EQ(klasordekiler(), saklananlar);

            // A save afterwards starts a new list and leaves the kept files alone.
            ASSERT_TRUE(veriYaz("urunler", saglam));
            ASSERT_TRUE(veriYaz("urunler", saglam));
            EXPECT_EQ(tk::install::dosyaOku(dosya(hasarli)), h.icerik);
            EXPECT_EQ(belgeOku("urunler").durum, BelgeDurumu::Saglam);
        }
    }
}

TEST_F(BelgeOnarma, SaglamVeEksikBelgeDokunulmaz) {
    okunanBelge b = belgeOku("urunler");
    EXPECT_EQ(b.metin, "");
    EXPECT_EQ(b.durum, BelgeDurumu::Saglam);  // never written: an empty list, nothing to say
    EXPECT_EQ(belgeOku("../urunler").durum, BelgeDurumu::Saglam);
    ASSERT_TRUE(veriYaz("urunler", eskiSaglam));
    ASSERT_TRUE(veriYaz("urunler", saglam));
    b = belgeOku("urunler");
    EXPECT_EQ(b.metin, saglam);
    EXPECT_EQ(b.durum, BelgeDurumu::Saglam);
    // A whole document is answered as stored even when its backup is damaged.
    koy("urunler.json.bak", "<html>");
    EXPECT_EQ(belgeOku("urunler").metin, saglam);
    EXPECT_EQ(klasordekiler(), (std::vector<std::string>{"urunler.json", "urunler.json.bak"}));
}

TEST_F(BelgeOnarma, BaskaBelgeninHasarliKopyasiKarismaz) {
    // Only the document's own damaged copy keeps it "could not be read"; a damaged copy of
    // another document, or of a document whose name merely starts the same, says nothing.
    koy("ayarlar.json.hasarli-20261215-203012", "[");
    koy("urunler-eski.json.hasarli-20261215-203012", "[");
    EXPECT_EQ(belgeOku("urunler").durum, BelgeDurumu::Saglam);
    EXPECT_EQ(belgeOku("urunler").metin, "");
    // A folder of that name is not a kept file.
    tk::install::klasorOlustur(dosya("urunler.json.hasarli-20261215-203012"));
    EXPECT_EQ(belgeOku("urunler").durum, BelgeDurumu::Saglam);
    // The document's own copy does, until a new version is saved.
    koy("urunler.json.hasarli-20261215-203013", "<html>");
    EXPECT_EQ(belgeOku("urunler").durum, BelgeDurumu::Okunamadi);
    EXPECT_EQ(belgeOku("fiyat-istatistik").durum, BelgeDurumu::Saglam);
    ASSERT_TRUE(veriYaz("urunler", saglam));
    EXPECT_EQ(belgeOku("urunler").metin, saglam);
    EXPECT_EQ(belgeOku("urunler").durum, BelgeDurumu::Saglam);
}

TEST_F(BelgeOnarma, AyniSaniyedeIkinciHasarDaSaklanir) {
    koy("urunler.json", "[");
    koy("urunler.json.bak", eskiSaglam);
    ASSERT_EQ(belgeOku("urunler").durum, BelgeDurumu::Onarildi);
    koy("urunler.json", "[{");
    ASSERT_EQ(belgeOku("urunler").durum, BelgeDurumu::Onarildi);
    int hasarli = 0;
    for (const auto& a : klasordekiler()) hasarli += a.find(".hasarli-") != std::string::npos;
    // Within the same second the second one gets a name of its own instead of being lost.
    EXPECT_EQ(hasarli, 2) << ::testing::PrintToString(klasordekiler());
}

// The product list read ahead while a window starts is answered only while it is still the file
// on disk; otherwise the page gets what the store reads now.
using ErkenOkuma = BelgeOnarma;

namespace {
const std::string cayListe = "[{\"ad\":\"Çay 1 kg\",\"fiyat\":42.5}]";
const std::string sekerListe = "[{\"ad\":\"Şeker\",\"fiyat\":30}]";
}  // namespace

TEST_F(ErkenOkuma, OkunanDosyaDegismediyseOnuVerir) {
    ASSERT_TRUE(veriYaz("urunler", cayListe));
    erkenOkuma e("urunler");
    okunanBelge b = e.al("urunler");
    EXPECT_EQ(b.metin, cayListe);
    EXPECT_EQ(b.durum, BelgeDurumu::Saglam);
    // Answered once: a later read is the store's own.
    ASSERT_TRUE(veriYaz("urunler", sekerListe));
    EXPECT_EQ(e.al("urunler").metin, sekerListe);
}

TEST_F(ErkenOkuma, OkunduktanSonraDegisenDosyaYenidenOkunur) {
    // Written, replaced by another program, removed, or first written after the read ahead.
    struct durum {
        const char* ad;
        bool onceVar;
        void (*sonra)();
        std::string beklenen;
    };
    const durum durumlar[] = {
        {"kaydedildi", true, [] { ASSERT_TRUE(veriYaz("urunler", sekerListe)); }, sekerListe},
        {"aynı boyda değiştirildi", true, [] { koy("urunler.json", "[{\"ad\":\"Kay 1 kg\",\"fiyat\":42.5}]"); },
         "[{\"ad\":\"Kay 1 kg\",\"fiyat\":42.5}]"},
        {"silindi", true, [] { ASSERT_TRUE(tk::install::dosyaSil(dosya("urunler.json"))); }, ""},
        {"sonradan yazıldı", false, [] { ASSERT_TRUE(veriYaz("urunler", sekerListe)); }, sekerListe},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        (void)tk::install::dosyaSil(dosya("urunler.json"));
        if (d.onceVar) koy("urunler.json", cayListe);
        erkenOkuma e("urunler");
        e.bekle();
        d.sonra();
        EXPECT_EQ(e.al("urunler").metin, d.beklenen);
    }
}

TEST_F(ErkenOkuma, HasarliBelgeOnarildiginiSoyler) {
    koy("urunler.json", cayListe.substr(0, 9));
    koy("urunler.json.bak", sekerListe);
    erkenOkuma e("urunler");
    okunanBelge b = e.al("urunler");
    EXPECT_EQ(b.metin, sekerListe);
    EXPECT_EQ(b.durum, BelgeDurumu::Onarildi);
    EXPECT_EQ(veriOku("urunler"), sekerListe);
}

TEST_F(ErkenOkuma, BaskaBelgeBeklemedenOkunur) {
    ASSERT_TRUE(veriYaz("urunler", cayListe));
    ASSERT_TRUE(veriYaz("fiyat-ayar", "{\"a\":1}"));
    erkenOkuma e("urunler");
    EXPECT_EQ(e.al("fiyat-ayar").metin, "{\"a\":1}");
    EXPECT_EQ(e.al("../urunler").metin, "");
    EXPECT_EQ(e.al("urunler").metin, cayListe);
}

#ifndef _WIN32
// A healed document is a document like any other: for its owner alone.
TEST_F(BelgeOnarma, OnarilanBelgeDeYalnizSahibinin) {
    // Both as the store leaves them: for the owner alone.
    ASSERT_TRUE(veriYaz("urunler", eskiSaglam));
    ASSERT_TRUE(veriYaz("urunler", saglam));
    ASSERT_EQ(tk::install::guvenliYaz(dosya("urunler.json"), saglam.substr(0, 9), tk::install::Yedek::Yok,
                                      tk::install::Izin::Sahip),
              "");
    ASSERT_EQ(belgeOku("urunler").durum, BelgeDurumu::Onarildi);
    ASSERT_EQ(veriOku("urunler"), eskiSaglam);
    ASSERT_EQ(klasordekiler().size(), 3u);
    for (const auto& a : klasordekiler())
        EXPECT_EQ(fs::symlink_status(tk::test::fsYol(dosya(a))).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << a;
}
#endif

// A link where the document should be is never followed, and never read as "no products": the
// page is told the document could not be read. Nothing is moved or written on the way.
TEST_F(BelgeOnarma, BaglantiOkunamadiSayilir) {
    const std::string hedef = tk::install::yolBirlestir({kok.yol(), "baska.json"});
    ASSERT_EQ(tk::install::guvenliYaz(hedef, cayListe, tk::install::Yedek::Yok), "");
    for (bool yedekVar : {false, true}) {
        SCOPED_TRACE(yedekVar ? "yedekli" : "yedeksiz");
        for (const auto& a : klasordekiler()) fs::remove(tk::test::fsYol(dosya(a)));
        if (yedekVar) koy("urunler.json.bak", eskiSaglam);
        std::error_code h;
        fs::create_symlink(tk::test::fsYol(hedef), tk::test::fsYol(dosya("urunler.json")), h);
        if (h) GTEST_SKIP() << "no symbolic links here: " << h.message();
        const auto once = klasordekiler();
        okunanBelge b = belgeOku("urunler");
        EXPECT_EQ(b.metin, "");
        EXPECT_EQ(b.durum, BelgeDurumu::Okunamadi);
        EXPECT_EQ(klasordekiler(), once);
        EXPECT_TRUE(fs::is_symlink(tk::test::fsYol(dosya("urunler.json"))));
        EXPECT_EQ(tk::install::dosyaOku(hedef), cayListe);
        if (yedekVar) {
            EXPECT_EQ(tk::install::dosyaOku(dosya("urunler.json.bak")), eskiSaglam);
        }
    }
}

// The check against the JSON library on texts it reads exactly as the page does (no escaped
// surrogates, which only the library refuses): small damaged forms of real documents, every cut
// and a few thousand single-byte changes, decided alike by both.
TEST(BelgeJson, KutuphaneIleAyniKarar) {
    const std::vector<std::string> ornekler = {
        saglam, eskiSaglam, "{\"a\":[1,-2.5e+3,true,false,null,{\"b\":\"\\\\\\\"\\n\\u00e7\"}],\"c\":{}}",
        " [ 0 , 1E-2 , \"\\u0041\" , [ ] ] ", "\"Çay \\t 🍵\"", "-0.0e0"};
    const std::string harfler = "[]{}\",:\\ \t\r\n0123456789.eE+-tfnulrsa\x01\xC3\xA7\xF0\x9F";
    std::mt19937 rnd(20270102);
    auto ayni = [](const std::string& t) {
        if (t.find("\\u") != std::string::npos) {
            for (std::size_t i = t.find("\\u"); i != std::string::npos; i = t.find("\\u", i + 1))
                if (i + 2 < t.size() && (t[i + 2] == 'd' || t[i + 2] == 'D')) return;  // the one known difference
        }
        EXPECT_EQ(jsonBelgesiMi(t), tk::json::accept(t)) << t;
    };
    for (const auto& o : ornekler) {
        for (std::size_t n = 0; n <= o.size(); ++n) ayni(o.substr(0, n));
        for (int i = 0; i < 3000; ++i) {
            std::string t = o;
            const std::size_t yer = rnd() % (t.size() + 1);
            const char c = harfler[rnd() % harfler.size()];
            switch (rnd() % 3) {
                case 0: t.insert(yer, 1, c); break;
                case 1: if (yer < t.size()) t.erase(yer, 1); break;
                default: if (yer < t.size()) t[yer] = c;
            }
            ayni(t);
        }
    }
}
