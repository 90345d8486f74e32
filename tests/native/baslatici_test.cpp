// The launcher's native side: which executable starts an application, what it is started with,
// the install status the page asks for, and the launcher page as it is filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/json.h"
#include "core/katalog.h"
#include "core/varlik.h"
#include "core/yol.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "launcher/arayuz.h"
#include "launcher/baslatici.h"
#include "ortam_yardim.h"
#include "surec_yardim.h"
#include "yer_tutucu.h"

namespace fs = std::filesystem;
using tk::test::fsYol;

namespace {

#ifdef _WIN32
constexpr const char* exe = ".exe";
#else
constexpr const char* exe = "";
#endif

// A fresh home; applications started by the launcher are played by the recording stand-in
// (tests/yardimci/arguman_kaydi), copied to wherever a test needs an executable.
class Baslatici : public tk::test::geciciEv {
   protected:
    std::string indirilen() const {
        return tk::install::yolBirlestir({kok.yol(), "İndirilenler", std::string("tevako") + exe});
    }

    std::string kopyala(const std::string& yol) {
        const fs::path hedef = fsYol(yol);
        fs::create_directories(hedef.parent_path());
        fs::copy_file(fsYol(tk::test::yardimciYolu("arguman_kaydi")), hedef, fs::copy_options::overwrite_existing);
        klasorler_.push_back(hedef.parent_path());
        return yol;
    }

    // The arguments of every stand-in started from the folder, one text per process.
    static std::vector<std::string> kayitlar(const fs::path& klasor) {
        std::vector<std::string> r;
        std::error_code h;
        for (const auto& g : fs::directory_iterator(klasor, h)) {
            if (g.path().extension() != ".kayit") continue;
            auto u = g.path().u8string();
            r.push_back(tk::install::dosyaOku(std::string(u.begin(), u.end())).value_or("?"));
        }
        return r;
    }

    // Waits (up to 60 s: a process start under Wine is slow) for n records in the folder.
    static std::vector<std::string> kayitBekle(const fs::path& klasor, std::size_t n) {
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto r = kayitlar(klasor);
        while (r.size() < n && std::chrono::steady_clock::now() < son) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            r = kayitlar(klasor);
        }
        return r;
    }

    // Releases every stand-in and waits until each has left its last file, so the temporary home
    // can go (a running executable cannot be removed on Windows).
    void TearDown() override {
        for (const auto& k : klasorler_) {
            const std::size_t n = kayitlar(k).size();
            std::ofstream(k / "birak");
            const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            auto biten = [&] {
                std::size_t s = 0;
                std::error_code h;
                for (const auto& g : fs::directory_iterator(k, h)) s += g.path().extension() == ".son";
                return s;
            };
            while (biten() < n && std::chrono::steady_clock::now() < son)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

   private:
    std::vector<fs::path> klasorler_;
};

enum class Kurulu { Yok, Dosya, AyniAdliKlasor };

TEST_F(Baslatici, UygulamaProgramiSecimi) {
    const std::string kurulu = tk::install::kurulumDosyasi();
    const std::string klasor = tk::install::kurulumKlasoru();
    struct durum {
        const char* ad;
        Kurulu kurulum;
        std::string calisan;
        std::string beklenen;
    };
    std::vector<durum> durumlar = {
        {"before any install: the running executable", Kurulu::Yok, indirilen(), indirilen()},
        {"installed file present: started from the install folder", Kurulu::Dosya, indirilen(), kurulu},
        {"running from the install folder, even under another name", Kurulu::Yok,
         tk::install::yolBirlestir({klasor, "eski-ad"}), kurulu},
        {"a sub-folder of the install folder is not the install folder", Kurulu::Yok,
         tk::install::yolBirlestir({klasor, "alt", "tevako"}), tk::install::yolBirlestir({klasor, "alt", "tevako"})},
        {"a folder with the executable's name is no installed executable", Kurulu::AyniAdliKlasor, indirilen(),
         indirilen()},
        {"running path unknown and not installed: nothing to start", Kurulu::Yok, "", ""},
        {"running path unknown but installed", Kurulu::Dosya, "", kurulu},
#ifdef _WIN32
        // Windows folder names compare without regard to letter case.
        {"install folder written in other capitals", Kurulu::Yok,
         tk::install::yolBirlestir({tk::core::kucukHarf(klasor), "TEVAKO.exe"}), kurulu},
#endif
    };
    for (const auto& d : durumlar) {
        std::error_code h;
        fs::remove_all(fsYol(klasor), h);
        if (d.kurulum == Kurulu::Dosya) {
            fs::create_directories(fsYol(klasor));
            ASSERT_TRUE(tk::install::guvenliYaz(kurulu, "program", tk::install::Yedek::Yok).empty());
        } else if (d.kurulum == Kurulu::AyniAdliKlasor) {
            fs::create_directories(fsYol(kurulu));
        }
        EXPECT_EQ(tk::launcher::uygulamaProgrami(d.calisan), d.beklenen) << d.ad;
    }
}

TEST_F(Baslatici, KurulmamisIkenKendiniBaslatirVeBeklemez) {
    const std::string calisan = kopyala(indirilen());
    // Offline programs, the launcher's own key, capitals and padding name no cloud application.
    for (const char* anahtar : {"lumbra", "koravi", "baslatici", "KUVRA", "Kuvra", " kuvra", "kuvra\n", ""})
        tk::launcher::uygulamaAc(anahtar, calisan);
    tk::launcher::uygulamaAc("kuvra", calisan);
    // The stand-in stays alive until released: had the launcher waited for it, the call above
    // would only have returned after the stand-in gave up and wrote "zaman-asimi".
    EXPECT_EQ(kayitBekle(fsYol(calisan).parent_path(), 1), (std::vector<std::string>{"--uygulama\nkuvra\n"}));
}

TEST_F(Baslatici, KuruluysaKurulanProgramBaslar) {
    const std::string calisan = kopyala(indirilen());
    const std::string kurulu = kopyala(tk::install::kurulumDosyasi());
    for (const auto& u : tk::core::bulutTablosu()) tk::launcher::uygulamaAc(u.Anahtar, calisan);

    std::vector<std::string> beklenen;
    for (const auto& u : tk::core::bulutTablosu()) beklenen.push_back("--uygulama\n" + u.Anahtar + "\n");
    auto gelen = kayitBekle(fsYol(kurulu).parent_path(), beklenen.size());
    std::sort(beklenen.begin(), beklenen.end());
    std::sort(gelen.begin(), gelen.end());
    EXPECT_EQ(gelen, beklenen);
    EXPECT_TRUE(kayitlar(fsYol(calisan).parent_path()).empty()) << "the downloaded copy must not start";
}

TEST_F(Baslatici, KurulumDurumuAlanlari) {
    const std::string klasor = tk::install::kurulumKlasoru();
    ASSERT_EQ(klasor.rfind(kok.yol(), 0), 0u) << "the install folder follows the home of the test";
    auto durumu = [] {
        tk::json j = tk::launcher::kurulumDurumu();
        EXPECT_TRUE(j.is_object());
        EXPECT_EQ(j.size(), 3u) << j.dump();
        EXPECT_EQ(j.value("surum", ""), "1.1.0");
        EXPECT_EQ(j.value("klasor", ""), tk::install::kurulumKlasoru());
        EXPECT_TRUE(j.contains("kurulu") && j["kurulu"].is_boolean()) << j.dump();
        return j.value("kurulu", false);
    };
    EXPECT_FALSE(durumu());
    fs::create_directories(fsYol(tk::install::kurulumDosyasi()));
    EXPECT_FALSE(durumu()) << "a folder in the executable's place is no install";
    fs::remove(fsYol(tk::install::kurulumDosyasi()));
    ASSERT_TRUE(tk::install::guvenliYaz(tk::install::kurulumDosyasi(), "program", tk::install::Yedek::Yok).empty());
    EXPECT_TRUE(durumu()) << "installed from another folder: the file counts";
}

// ---- The launcher page ---------------------------------------------------------------------------

TEST(BaslaticiSayfasi, Base64StandartAlfabeVeDolgu) {
    struct durum {
        std::string girdi, beklenen;
    };
    const std::vector<durum> durumlar = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // Bytes at both ends of the alphabet ("+" and "/"), and a NUL inside.
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string("\0\0\0", 3), "AAAA"},
        {std::string("a\0b", 3), "YQBi"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(tk::launcher::base64(d.girdi), d.beklenen) << d.beklenen;
}

TEST(BaslaticiSayfasi, YerTutucularTekGecisteDoldurulur) {
    using tk::launcher::yerTutuculariDoldur;
    const std::vector<std::pair<std::string, std::string>> degerler = {{"{{A}}", "{{B}}"}, {"{{B}}", "b"}};
    // A value that looks like a placeholder stays as it is; lone braces and cut-off names too.
    EXPECT_EQ(yerTutuculariDoldur("x{{A}}y{{B}}{{A}}", degerler), "x{{B}}yb{{B}}");
    EXPECT_EQ(yerTutuculariDoldur("{ {{ {{C}} {{A", degerler), "{ {{ {{C}} {{A");
    EXPECT_EQ(yerTutuculariDoldur("{{{B}}}", degerler), "{b}");
    EXPECT_EQ(yerTutuculariDoldur("", degerler), "");
}

TEST(BaslaticiSayfasi, SablonYalnizcaYerTutuculardaDegisir) {
    using tk::test::hepsiniDegistir;
    using tk::test::kacKez;
    const std::string ham = tk::core::varlikMetni("baslatici.html");
    for (const char* yer : {"{{UYGULAMALAR}}", "{{SIMGELER}}", "{{SURUM}}", "{{MENU}}"})
        ASSERT_EQ(kacKez(ham, yer), 1u) << yer << " must stand once in the carried page";

    const std::string sayfa = tk::launcher::baslaticiSayfasi();
    for (const char* yer : {"{{UYGULAMALAR}}", "{{SIMGELER}}", "{{SURUM}}", "{{MENU}}"})
        EXPECT_EQ(kacKez(sayfa, yer), 0u) << yer;
    std::string beklenen = hepsiniDegistir(ham, "{{UYGULAMALAR}}", tk::core::bulutJson());
    beklenen = hepsiniDegistir(beklenen, "{{SIMGELER}}", tk::launcher::simgeHaritasi());
    beklenen = hepsiniDegistir(beklenen, "{{SURUM}}", "1.1.0");
    beklenen = hepsiniDegistir(beklenen, "{{MENU}}", tk::launcher::menuMetinleri());
    EXPECT_EQ(sayfa, beklenen);
}

// The status line names the desktop's own menu: Windows has the Start menu, Linux desktops an
// applications menu.
TEST(BaslaticiSayfasi, MenuMetinleriMasaustununKendiSozleriyle) {
    const tk::json j = tk::json::parse(tk::launcher::menuMetinleri());
#ifdef _WIN32
    EXPECT_EQ(j, (tk::json{{"kur", "Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin."},
                           {"kurulu", "Başlat menüsü › TEVAKO klasöründe her uygulamanın kendi kısayolu var."}}));
#else
    EXPECT_EQ(j, (tk::json{{"kur", "Programı kurarak uygulama menüsüne ve masaüstüne kısayolları ekleyin."},
                           {"kurulu", "Uygulama menüsünde her uygulamanın kendi kısayolu var."}}));
#endif
}

TEST(BaslaticiSayfasi, SimgeHaritasiTabloSirasindaPngAdresleri) {
    const std::string metin = tk::launcher::simgeHaritasi();
    const tk::json harita = tk::json::parse(metin);
    const auto tablo = tk::core::bulutTablosu();
    ASSERT_EQ(harita.size(), tablo.size());
    ASSERT_EQ(tablo.size(), 11u);
    std::size_t onceki = 0;
    for (const auto& u : tablo) {
        const std::string png(tk::core::simge(u.Anahtar, "png"));
        ASSERT_GT(png.size(), 8u) << u.Anahtar;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << u.Anahtar;
        EXPECT_EQ(harita.value(u.Anahtar, ""), "data:image/png;base64," + tk::launcher::base64(png)) << u.Anahtar;
        // Entries come in table order.
        const auto yer = metin.find(tk::jsonMetin(u.Anahtar) + ":");
        ASSERT_NE(yer, std::string::npos) << u.Anahtar;
        EXPECT_GT(yer, onceki) << u.Anahtar;
        onceki = yer;
    }
}

}  // namespace
