// The product list read ahead while a window starts is answered only while it is still the file
// on disk; otherwise the page gets what the store reads now.
#include <gtest/gtest.h>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/erken_okuma.h"
#include "local/veri.h"
#include "ortam_yardim.h"

using namespace tk::local;

namespace {

const std::string cay = "[{\"ad\":\"Çay 1 kg\",\"fiyat\":42.5}]";
const std::string seker = "[{\"ad\":\"Şeker\",\"fiyat\":30}]";

class ErkenOkuma : public tk::test::geciciEv {
   protected:
    static std::string dosya(const std::string& ad) {
        return tk::install::yolBirlestir({tk::install::veriKlasoru(), ad});
    }
    static void koy(const std::string& ad, const std::string& icerik) {
        tk::install::klasorOlustur(tk::install::veriKlasoru());
        ASSERT_EQ(tk::install::guvenliYaz(dosya(ad), icerik, tk::install::Yedek::Yok), "");
    }
};

}  // namespace

TEST_F(ErkenOkuma, OkunanDosyaDegismediyseOnuVerir) {
    ASSERT_TRUE(veriYaz("urunler", cay));
    erkenOkuma e("urunler");
    okunanBelge b = e.al("urunler");
    EXPECT_EQ(b.metin, cay);
    EXPECT_EQ(b.durum, BelgeDurumu::Saglam);
    // Answered once: a later read is the store's own.
    ASSERT_TRUE(veriYaz("urunler", seker));
    EXPECT_EQ(e.al("urunler").metin, seker);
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
        {"kaydedildi", true, [] { ASSERT_TRUE(veriYaz("urunler", seker)); }, seker},
        {"aynı boyda değiştirildi", true, [] { koy("urunler.json", "[{\"ad\":\"Kay 1 kg\",\"fiyat\":42.5}]"); },
         "[{\"ad\":\"Kay 1 kg\",\"fiyat\":42.5}]"},
        {"silindi", true, [] { ASSERT_TRUE(tk::install::dosyaSil(dosya("urunler.json"))); }, ""},
        {"sonradan yazıldı", false, [] { ASSERT_TRUE(veriYaz("urunler", seker)); }, seker},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        (void)tk::install::dosyaSil(dosya("urunler.json"));
        if (d.onceVar) koy("urunler.json", cay);
        erkenOkuma e("urunler");
        e.bekle();
        d.sonra();
        EXPECT_EQ(e.al("urunler").metin, d.beklenen);
    }
}

TEST_F(ErkenOkuma, HasarliBelgeOnarildiginiSoyler) {
    koy("urunler.json", cay.substr(0, 9));
    koy("urunler.json.bak", seker);
    erkenOkuma e("urunler");
    okunanBelge b = e.al("urunler");
    EXPECT_EQ(b.metin, seker);
    EXPECT_EQ(b.durum, BelgeDurumu::Onarildi);
    EXPECT_EQ(veriOku("urunler"), seker);
}

TEST_F(ErkenOkuma, BaskaBelgeBeklemedenOkunur) {
    ASSERT_TRUE(veriYaz("urunler", cay));
    ASSERT_TRUE(veriYaz("fiyat-ayar", "{\"a\":1}"));
    erkenOkuma e("urunler");
    EXPECT_EQ(e.al("fiyat-ayar").metin, "{\"a\":1}");
    EXPECT_EQ(e.al("../urunler").metin, "");
    EXPECT_EQ(e.al("urunler").metin, cay);
}
