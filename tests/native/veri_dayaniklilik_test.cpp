// The product list must survive a writer that dies at any moment and two programs saving at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <atomic>
#include <thread>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri.h"
#include "ortam_yardim.h"
#include "surec_yardim.h"

using namespace tk;

class VeriDayaniklilik : public test::geciciEv {
   protected:
    static std::vector<std::string> klasordekiler() { return test::klasordekiler(install::veriKlasoru()); }
};

const std::vector<std::string> yalnizBelgeVeYedegi{"urunler.json", "urunler.json.bak"};

#ifndef _WIN32
TEST_F(VeriDayaniklilik, OldurulenYaziciBelgeyiBozamaz) {
    constexpr std::size_t boy = 3 * 1024 * 1024;
    std::mt19937 rnd(20261215);
    std::uniform_int_distribution<int> gecikme(0, 60);
    // A whole first version exists before the first kill, so every read must find a whole one.
    std::string ilk = "\"p:0:" + std::string(boy, 'p') + ":son\"";
    ASSERT_TRUE(local::veriYaz("urunler", ilk));
    for (int i = 0; i < 200; ++i) {
        test::altSurec s(test::yardimciYolu("veri_yazici"),
                         {"urunler", std::to_string(boy), "k" + std::to_string(i % 7), "0"});
        ASSERT_TRUE(s.basladi());
        std::this_thread::sleep_for(std::chrono::milliseconds(gecikme(rnd)));
        s.oldur();
        std::string d = local::veriOku("urunler");
        ASSERT_TRUE(test::butunSurum(d, boy)) << i << ". öldürmeden sonra yarım ya da kayıp belge, boyu " << d.size();
        std::string b =
            tk::install::dosyaOku(tk::install::yolBirlestir({tk::install::veriKlasoru(), "urunler.json.bak"}))
                .value_or(ilk);
        ASSERT_TRUE(test::butunSurum(b, boy)) << i << ". öldürmeden sonra yarım yedek";
    }
    // What the kills left is only temporary files of dead writers, and the next start's sweep
    // takes every one of them.
    for (const auto& ad : klasordekiler()) {
        if (ad != "urunler.json" && ad != "urunler.json.bak") {
            EXPECT_TRUE(install::geciciYazici(ad).has_value()) << "süpürülemeyecek artık: " << ad;
        }
    }
    (void)install::geciciSupur(install::veriKlasoru());
    EXPECT_EQ(klasordekiler(), yalnizBelgeVeYedegi);
}
#endif

TEST_F(VeriDayaniklilik, IkiYaziciAyniAnda) {
    constexpr std::size_t boy = 64 * 1024;
    test::altSurec a(test::yardimciYolu("veri_yazici"), {"urunler", std::to_string(boy), "A", "500"});
    test::altSurec b(test::yardimciYolu("veri_yazici"), {"urunler", std::to_string(boy), "B", "500"});
    ASSERT_TRUE(a.basladi());
    ASSERT_TRUE(b.basladi());
    // Read all the while: every read that finds the document finds one whole version. The reader
    // leaves a moment between reads, as any real reader does: Wine refuses to replace a file that
    // is open at all (Windows only asks for delete sharing, which every read grants), so a reader
    // that never lets go would starve both writers there.
    int okuma = 0;
    std::atomic<bool> biri{false};
    auto son = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::thread okuyucu([&] {
        while (!biri && std::chrono::steady_clock::now() < son) {
            std::string d = local::veriOku("urunler");
            if (!d.empty()) {
                EXPECT_TRUE(test::butunSurum(d, boy)) << "okuma sırasında yarım belge";
                ++okuma;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(a.bekle(), 0);
    EXPECT_EQ(b.bekle(), 0);
    biri = true;
    okuyucu.join();
    std::string d = local::veriOku("urunler");
    EXPECT_TRUE(test::butunSurum(d, boy));
    EXPECT_TRUE(d.rfind("\"A:499:", 0) == 0 || d.rfind("\"B:499:", 0) == 0) << d.substr(0, 12);
    EXPECT_GT(okuma, 0);
    // Saves that ended normally leave no temporary file, without any sweep.
    EXPECT_EQ(klasordekiler(), yalnizBelgeVeYedegi);
}
