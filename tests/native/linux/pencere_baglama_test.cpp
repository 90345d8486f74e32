// The set-ups of the shell window, the launcher and the offline programs, driven through the real
// binding mechanism on a host without a window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/katalog.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "launcher/arayuz.h"
#include "launcher/baslatici.h"
#include "local/sayfa.h"
#include "local/veri_imza.h"
#include "local/yerel_pencere.h"
#include "native/ortam_yardim.h"
#include "sahte_webview.h"
#include "webview/baglama.h"
#include "window/dis_adres.h"
#include "window/pencere.h"

namespace fs = std::filesystem;

namespace {

// A fresh home for each test, so nothing touches the real profile; the file manager and
// xdg-open are recording stand-ins, so no real desktop program is started in the background.
struct GeciciEv : tk::test::geciciEv {
    fs::path kok_;
    void SetUp() override {
        tk::test::geciciEv::SetUp();
        kok_ = kok.fs();
    }
};

std::string cagri(const std::string& ad, const std::string& params) {
    return R"({"id":7,"method":")" + ad + R"(","params":)" + params + "}";
}
std::string cozuldu(const std::string& json) {
    return "window._rpc[7].resolve(" + json + "); window._rpc[7] = undefined";
}
std::string reddedildi(const std::string& metin) {
    return "window._rpc[7].reject(" + tk::jsonMetin(metin) + "); window._rpc[7] = undefined";
}

}  // namespace

TEST(KabukBaglamalari, SiraVeYanitlar) {
    sahteWebView wv;
    tk::window::kabukBaglamalari(wv, nullptr, "KUVRA");
    EXPECT_EQ(wv.adlar(),
              (std::vector<std::string>{"tkDisAc", "tkBaslik", "tkTamEkran", "kuvraTamEkran", "kuvraTamEkranMi",
                                        "tkKucult", "kuvraKucult", "kuvraTema", "kuvraSurum"}));

    // The title is only queued: it changes after the binding has answered, by the title rule.
    wv.gonder(cagri("tkBaslik", R"(["  Faturalar "])"));
    EXPECT_EQ(wv.baslik, "");
    wv.bosalt();
    EXPECT_EQ(wv.baslik, "Faturalar \xE2\x80\x94 KUVRA");
    EXPECT_EQ(wv.evaller.back(), cozuldu("null"));

    EXPECT_EQ(wv.cagir(cagri("kuvraSurum", "[]")), cozuldu("\"TEVAKO Masaüstü 1.1.0\""));
    EXPECT_EQ(wv.cagir(cagri("kuvraTamEkranMi", "[]")), cozuldu("false"));
    EXPECT_EQ(wv.cagir(cagri("kuvraTema", R"([true,"koyu"])")), cozuldu("null"));
    EXPECT_EQ(wv.cagir(cagri("kuvraTema", "[true]")), reddedildi("function arguments mismatch"));
    // Outside addresses that are refused answer null like the others and start nothing.
    EXPECT_EQ(wv.cagir(cagri("tkDisAc", R"x(["javascript:alert(1)"])x")), cozuldu("null"));
    // Shell bindings serve every page, not only the window's own document.
    EXPECT_EQ(wv.cagir(cagri("kuvraSurum", "[]"), false), cozuldu("\"TEVAKO Masaüstü 1.1.0\""));
}

// A cloud window follows the shell's rules for new windows and keys; an outside address goes
// through the same limited road as tkDisAc. Without the roads (the offline programs, the
// launcher) every wish is refused and every key is left to the page.
struct BulutYollari : tk::test::geciciEv {};
TEST_F(BulutYollari, YeniPencereVeTuslar) {
    using tk::webview::KabukTusu;
    using tk::webview::YeniPencere;
    sahteWebView yalin;
    EXPECT_EQ(yalin.yeniPencere({"about:blank", false, "about:blank"}), YeniPencere::Reddet);
    EXPECT_FALSE(yalin.tus(KabukTusu::Yenile));
    EXPECT_TRUE(yalin.islemler.empty());

    sahteWebView wv;
    auto sinir = std::make_shared<tk::window::acmaSiniri>();
    tk::window::bulutYollari(wv, nullptr, sinir);
    const std::string sahip = "https://kuvra." + std::string(tk::ayar::saticiAlani) + "/";
    EXPECT_EQ(wv.yeniPencere({"", false, sahip}), YeniPencere::Acilir);
    EXPECT_EQ(wv.yeniPencere({"https://accounts.google.com/o", false, sahip}), YeniPencere::Acilir);
    EXPECT_EQ(wv.yeniPencere({sahip + "rapor", false, sahip}), YeniPencere::BuPencerede);
    EXPECT_EQ(wv.yeniPencere({"javascript:alert(1)", true, sahip}), YeniPencere::Reddet);
    EXPECT_EQ(wv.yeniPencere({"https://example.com/a", false, sahip}), YeniPencere::Disarida);
    EXPECT_EQ(acilanlar(1), "https://example.com/a\n");
    // Two more starts fill the second; the next outside wish is refused and starts nothing.
    EXPECT_TRUE(sinir->izin(tk::window::acmaSiniri::saat::now()));
    EXPECT_TRUE(sinir->izin(tk::window::acmaSiniri::saat::now()));
    EXPECT_EQ(wv.yeniPencere({"https://example.com/b", false, sahip}), YeniPencere::Reddet);

    for (auto t : {KabukTusu::Yenile, KabukTusu::Geri, KabukTusu::Ileri, KabukTusu::Yazdir, KabukTusu::Bul})
        EXPECT_TRUE(wv.tus(t));
    EXPECT_EQ(wv.islemler, (std::vector<std::string>{"Yenile", "Geri", "Ileri", "Yazdir", "BulmaCubugu"}));
}

// A page asking for outside addresses in a loop starts three handlers a second, not one per
// call; the rest are refused with a message, and a mail link loses its attachment field.
struct DisAcSiniri : tk::test::geciciEv {};
TEST_F(DisAcSiniri, SaniyedeUcBaslatma) {
    sahteWebView wv;
    tk::window::kabukBaglamalari(wv, nullptr, "KUVRA");
    const std::string red =
        "window._rpc[7].reject(" + tk::jsonMetin(tk::window::sikAcmaHatasi) + "); window._rpc[7] = undefined";
    EXPECT_EQ(wv.cagir(cagri("tkDisAc", R"(["mailto:a@example.com?attach=/etc/passwd&subject=Fiyat"])")),
              cozuldu("null"));
    int kabul = 1, ret = 0;
    for (int i = 0; i < 50; ++i) {
        const std::string r = wv.cagir(cagri("tkDisAc", R"(["https://example.com/)" + std::to_string(i) + "\"]"));
        if (r == cozuldu("null"))
            ++kabul;
        else if (r == red)
            ++ret;
        else
            ADD_FAILURE() << r;
    }
    // Refused addresses cost nothing and still answer null.
    EXPECT_EQ(wv.cagir(cagri("tkDisAc", R"js(["javascript:alert(1)"])js")), cozuldu("null"));
    EXPECT_EQ(kabul, 3);
    EXPECT_EQ(ret, 48);
    acilanlar(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // nothing more arrives
    const std::string satirlar = acilanlar(3);
    EXPECT_EQ(std::count(satirlar.begin(), satirlar.end(), '\n'), 3) << satirlar;
    EXPECT_NE(satirlar.find("mailto:a@example.com?subject=Fiyat\n"), std::string::npos) << satirlar;
    EXPECT_EQ(satirlar.find("attach"), std::string::npos) << satirlar;
}

TEST_F(GeciciEv, YerelProgramBaglamalari) {
    sahteWebView wv;
    tk::local::yerelHazirla(wv, nullptr, "lumbra");
    EXPECT_EQ(wv.adlar(), (std::vector<std::string>{"tkVeri", "tkVeriYaz", "tkDisaKaydet", "tkSurum", "tkKapat",
                                                    "tkVeriImza", "tkVeriDurum"}));
    EXPECT_EQ(wv.html, tk::local::yerelSayfa("lumbra"));
    EXPECT_NE(wv.html.find("<script>"), std::string::npos);

    EXPECT_EQ(wv.cagir(cagri("tkVeriYaz", R"(["urunler","[{\"ad\":\"Çay\"}]"])")), cozuldu("true"));
    fs::path dosya = fs::path(tk::install::veriKlasoru()) / "urunler.json";
    EXPECT_TRUE(fs::exists(dosya)) << dosya;
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["urunler"])")), cozuldu(R"("[{\"ad\":\"Çay\"}]")"));
    // Invalid names never reject: "" and false.
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["../urunler"])")), cozuldu("\"\""));
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["Urunler"])")), cozuldu("\"\""));
    EXPECT_EQ(wv.cagir(cagri("tkVeriYaz", R"(["a/b","x"])")), cozuldu("false"));
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["yok"])")), cozuldu("\"\""));

    std::string r = wv.cagir(cagri("tkDisaKaydet", R"(["../rapor.csv","a;b\n1;2\n"])"));
    std::string beklenen = (fs::path(tk::install::disaKlasoru()) / "rapor.csv").string();
    EXPECT_EQ(r, cozuldu(tk::jsonMetin(beklenen)));
    EXPECT_TRUE(fs::exists(beklenen));
    // The folder is shown in the background (here no file manager answers, so xdg-open opens it).
    EXPECT_EQ(acilanlar(1), tk::install::disaKlasoru() + "\n");
    EXPECT_EQ(wv.cagir(cagri("tkSurum", "[]")), cozuldu("\"1.1.0\""));

    // The change mark: size and write time of the document's file, "" without one.
    std::string imza = wv.cagir(cagri("tkVeriImza", R"(["urunler"])"));
    EXPECT_EQ(imza, cozuldu(tk::jsonMetin(tk::local::veriImzasi("urunler"))));
    EXPECT_NE(tk::local::veriImzasi("urunler"), "");
    EXPECT_EQ(wv.cagir(cagri("tkVeriImza", R"(["yok"])")), cozuldu("\"\""));
    EXPECT_EQ(wv.cagir(cagri("tkVeriImza", R"(["../urunler"])")), cozuldu("\"\""));

    // tkKapat only queues the end of the loop; it comes before the call's reply.
    wv.evaller.clear();
    wv.gonder(cagri("tkKapat", "[]"));
    EXPECT_EQ(wv.bitirmeler, 0);
    ASSERT_EQ(wv.kuyruk.size(), 2u);
    wv.kuyruk.front()();
    EXPECT_EQ(wv.bitirmeler, 1);
    EXPECT_TRUE(wv.evaller.empty());

    // A page the window did not load itself gets nothing from these bindings.
    sahteWebView wv2;
    tk::local::yerelHazirla(wv2, nullptr, "lumbra");
    EXPECT_EQ(wv2.cagir(cagri("tkVeri", R"(["urunler"])"), false),
              reddedildi(std::string(tk::webview::yalnizKendiBelgesiHatasi)));
    EXPECT_EQ(wv2.cagir(cagri("tkVeriYaz", R"(["urunler","[]"])"), false),
              reddedildi(std::string(tk::webview::yalnizKendiBelgesiHatasi)));
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["urunler"])")), cozuldu(R"("[{\"ad\":\"Çay\"}]")"));
}

TEST_F(GeciciEv, HasarliBelgeninDurumuBirKezSoylenir) {
    sahteWebView wv;
    tk::local::yerelHazirla(wv, nullptr, "lumbra");
    fs::path v(tk::install::veriKlasoru());
    fs::create_directories(v);
    std::ofstream(v / "urunler.json", std::ios::binary) << "[{\"ad\":\"Ça";
    std::ofstream(v / "urunler.json.bak", std::ios::binary) << R"([{"ad":"Çay"}])";
    std::ofstream(v / "fiyat-ayar.json", std::ios::binary) << "<html>";
    EXPECT_EQ(wv.cagir(cagri("tkVeriDurum", R"(["urunler"])")), cozuldu("\"\""));  // nothing read yet
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["urunler"])")), cozuldu(R"("[{\"ad\":\"Çay\"}]")"));
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["fiyat-ayar"])")), cozuldu("\"\""));
    EXPECT_EQ(wv.cagir(cagri("tkVeriDurum", R"(["urunler"])")), cozuldu("\"onarildi\""));
    EXPECT_EQ(wv.cagir(cagri("tkVeriDurum", R"(["urunler"])")), cozuldu("\"\""));
    EXPECT_EQ(wv.cagir(cagri("tkVeriDurum", R"(["fiyat-ayar"])")), cozuldu("\"okunamadi\""));
    // A later whole read clears what an earlier one found.
    std::ofstream(v / "urunler.json", std::ios::binary) << "x";
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["urunler"])")), cozuldu(R"("[{\"ad\":\"Çay\"}]")"));
    EXPECT_EQ(wv.cagir(cagri("tkVeri", R"(["urunler"])")), cozuldu(R"("[{\"ad\":\"Çay\"}]")"));
    EXPECT_EQ(wv.cagir(cagri("tkVeriDurum", R"(["urunler"])")), cozuldu("\"\""));
    // Only the window's own page may ask.
    EXPECT_EQ(wv.cagir(cagri("tkVeriDurum", R"(["urunler"])"), false),
              reddedildi(std::string(tk::webview::yalnizKendiBelgesiHatasi)));
}

TEST_F(GeciciEv, KioskSayfasiVeTamEkran) {
    sahteWebView wv;
    tk::local::yerelHazirla(wv, nullptr, "koravi");
    EXPECT_EQ(wv.html, tk::local::yerelSayfa("koravi"));
    EXPECT_NE(wv.html, tk::local::yerelSayfa("lumbra"));
    // The switch to full screen arrives through the queue, not at once.
    EXPECT_TRUE(wv.kuyruk.empty());
    auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (wv.kuyruk.empty() && std::chrono::steady_clock::now() < son)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(wv.kuyruk.size(), 1u);
    wv.kuyruk.clear();  // not run: there is no window behind this host
}

TEST_F(GeciciEv, BaslaticiBaglamalariVeProgramSecimi) {
    // A stand-in for the running executable that records the arguments it was started with.
    fs::path kayit = kok_ / "kayit.txt";
    fs::path program = kok_ / "calisan.sh";
    {
        std::ofstream f(program);
        f << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << kayit.string() << ".tmp' && mv '" << kayit.string() << ".tmp' '"
          << kayit.string() << "'\n";
    }
    fs::permissions(program, fs::perms::owner_all);

    sahteWebView wv;
    tk::launcher::baslaticiHazirla(wv, program.string());
    EXPECT_EQ(wv.adlar(), (std::vector<std::string>{"tkUygulamaAc", "tkKur", "tkDurum"}));
    EXPECT_EQ(wv.html, tk::launcher::baslaticiSayfasi());

    EXPECT_EQ(wv.cagir(cagri("tkDurum", "[]")), cozuldu(R"({"klasor":)" + tk::jsonMetin(tk::install::kurulumKlasoru()) +
                                                        R"(,"kurulu":false,"surum":"1.1.0"})"));

    // Offline programs and keys in capitals start nothing; a cloud key starts the running program.
    EXPECT_EQ(wv.cagir(cagri("tkUygulamaAc", R"(["lumbra"])")), cozuldu("null"));
    EXPECT_EQ(wv.cagir(cagri("tkUygulamaAc", R"(["KUVRA"])")), cozuldu("null"));
    EXPECT_EQ(wv.cagir(cagri("tkUygulamaAc", R"(["nalsu"])")), cozuldu("null"));
    auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(kayit) && std::chrono::steady_clock::now() < son)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream f(kayit);
    std::string satirlar((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(satirlar, "--uygulama\nnalsu\n");

    EXPECT_EQ(tk::launcher::uygulamaProgrami(program.string()), program.string());
    // Once the suite executable is in its install folder, applications start from there.
    fs::create_directories(tk::install::kurulumKlasoru());
    std::ofstream(tk::install::kurulumDosyasi()) << "";
    EXPECT_EQ(tk::launcher::uygulamaProgrami(program.string()), tk::install::kurulumDosyasi());
    EXPECT_NE(wv.cagir(cagri("tkDurum", "[]")).find(R"("kurulu":true)"), std::string::npos);

    // The install binding really installs (last, so no application is started from the copy).
    EXPECT_EQ(wv.cagir(cagri("tkKur", R"([["kuvra"]])")),
              cozuldu(R"({"mesaj":)" + tk::jsonMetin("Kuruldu: " + tk::install::kurulumDosyasi()) + R"(,"ok":true})"));
    EXPECT_TRUE(fs::exists(tk::install::baslatKlasoru() + "/TEVAKO Masaüstü.desktop"));
    EXPECT_TRUE(fs::exists(tk::install::masaustu() + "/" + tk::core::bulutBul("kuvra")->Ad + ".desktop"));

    // The launcher's bindings answer only its own page.
    EXPECT_EQ(wv.cagir(cagri("tkDurum", "[]"), false), reddedildi(std::string(tk::webview::yalnizKendiBelgesiHatasi)));
}
