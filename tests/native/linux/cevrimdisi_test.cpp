// A cloud window whose page cannot be opened shows the shell's own page and retries the address
// that failed; nothing a web page sends can fill that page or choose where it goes.
#include <gtest/gtest.h>

#include "core/json.h"
#include "core/katalog.h"
#include "core/varlik.h"
#include "sahte_webview.h"
#include "webview/baglama.h"
#include "window/cevrimdisi.h"

using tk::webview::Gezinti;
using namespace tk::window;

namespace {

const std::string uygulama = "https://kuvra.tevako.com.tr/";

std::string cagri(const std::string& ad) { return R"({"id":7,"method":")" + ad + R"(","params":[]})"; }

// The data the shell wrote into the page.
tk::json veri(const std::string& sayfa) {
    auto a = sayfa.find("var VERI = ");
    if (a == std::string::npos) return nullptr;
    a += 11;
    return tk::json::parse(sayfa.substr(a, sayfa.find(";\n", a) - a), nullptr, false);
}

}  // namespace

TEST(Cevrimdisi, YenidenDenenecekAdres) {
    struct {
        std::string basarisiz, beklenen;
    } durumlar[] = {
        {"https://kuvra.tevako.com.tr/faturalar?ay=3", "https://kuvra.tevako.com.tr/faturalar?ay=3"},
        {"https://KUVRA.tevako.com.tr/x", "https://KUVRA.tevako.com.tr/x"},
        {"https://kuvra.tevako.com.tr", "https://kuvra.tevako.com.tr"},
        // Another server, another scheme or no address at all: the app's own start address.
        {"https://kotu.example/kuvra.tevako.com.tr/", uygulama},
        {"https://kuvra.tevako.com.tr.kotu.example/", uygulama},
        {"http://kuvra.tevako.com.tr/", uygulama},
        {"file:///etc/passwd", uygulama},
        {"javascript:alert(1)", uygulama},
        {"", uygulama},
    };
    for (const auto& d : durumlar) EXPECT_EQ(yenidenDenenecekAdres(d.basarisiz, uygulama), d.beklenen) << d.basarisiz;
}

TEST(Cevrimdisi, SayfaUygulamaNedenAdresVeDenemeyiTasir) {
    std::string png(tk::core::simge("kuvra", "png"));
    ASSERT_FALSE(png.empty());
    std::string s = cevrimdisiSayfasi("KUVRA", png, Gezinti::Sertifika, "https://kuvra.tevako.com.tr/a?b=1", 3);
    auto v = veri(s);
    ASSERT_TRUE(v.is_object()) << s.substr(0, 200);
    EXPECT_EQ(v["ad"], "KUVRA");
    EXPECT_EQ(v["neden"], "sertifika");
    EXPECT_EQ(v["adres"], "https://kuvra.tevako.com.tr/a?b=1");
    EXPECT_EQ(v["deneme"], 3);
    EXPECT_EQ(v["simge"], "data:image/png;base64," + tk::core::base64(png));
    EXPECT_EQ(veri(cevrimdisiSayfasi("A", "", Gezinti::BaglantiYok, "x", 0))["neden"], "ag");
    EXPECT_EQ(veri(cevrimdisiSayfasi("A", "", Gezinti::SunucuYanitsiz, "x", 0))["deneme"], 1);
    // An address cannot end the script that carries it.
    std::string kotu =
        cevrimdisiSayfasi("A", "", Gezinti::SunucuYanitsiz, "https://a/</script><script>x()</script>", 1);
    EXPECT_EQ(kotu.find("</script><script>x()"), std::string::npos);
    EXPECT_EQ(veri(kotu)["adres"], "https://a/</script><script>x()</script>");
}

TEST(Cevrimdisi, BasarisizGezintideSayfaVeDenemeBasarisizAdreseGider) {
    sahteWebView wv;
    cevrimdisiKur(wv, "kuvra", "KUVRA", uygulama);
    EXPECT_EQ(wv.adlar(), std::vector<std::string>{"tkYenidenDene"});

    // Cancelled navigations and successes show nothing.
    wv.gezintiBitir(Gezinti::Iptal, "https://kuvra.tevako.com.tr/a");
    wv.gezintiBitir(Gezinti::Basarili, uygulama);
    wv.bosalt();
    EXPECT_EQ(wv.html, "");

    struct {
        Gezinti g;
        const char* neden;
    } siniflar[] = {
        {Gezinti::BaglantiYok, "ag"}, {Gezinti::SunucuYanitsiz, "sunucu"}, {Gezinti::Sertifika, "sertifika"}};
    int deneme = 0;
    for (const auto& s : siniflar) {
        wv.gezintiBitir(s.g, "https://kuvra.tevako.com.tr/faturalar?ay=3");
        wv.bosalt();
        auto v = veri(wv.html);
        EXPECT_EQ(v["neden"], s.neden);
        EXPECT_EQ(v["ad"], "KUVRA");
        EXPECT_EQ(v["adres"], "https://kuvra.tevako.com.tr/faturalar?ay=3");
        EXPECT_EQ(v["deneme"], ++deneme);  // the back-off grows with each failure in a row
        wv.gezintiler.clear();
        EXPECT_EQ(wv.cagir(cagri("tkYenidenDene")), "window._rpc[7].resolve(null); window._rpc[7] = undefined");
        EXPECT_EQ(wv.gezintiler, std::vector<std::string>{"https://kuvra.tevako.com.tr/faturalar?ay=3"});
    }
    // A success starts the back-off over.
    wv.gezintiBitir(Gezinti::Basarili, "https://kuvra.tevako.com.tr/faturalar?ay=3");
    wv.gezintiBitir(Gezinti::SunucuYanitsiz, "https://kuvra.tevako.com.tr/");
    wv.bosalt();
    EXPECT_EQ(veri(wv.html)["deneme"], 1);

    // A page that led the window to a foreign server that failed: the retry goes home.
    wv.gezintiBitir(Gezinti::BaglantiYok, "https://kotu.example/giris");
    wv.bosalt();
    EXPECT_EQ(veri(wv.html)["adres"], uygulama);
    wv.gezintiler.clear();
    (void)wv.cagir(cagri("tkYenidenDene"));
    EXPECT_EQ(wv.gezintiler, std::vector<std::string>{uygulama});

    // A cloud page (not the shell's own document) cannot use the retry.
    wv.gezintiler.clear();
    EXPECT_EQ(wv.cagir(cagri("tkYenidenDene"), false),
              "window._rpc[7].reject(" + tk::jsonMetin(std::string(tk::webview::yalnizKendiBelgesiHatasi)) +
                  "); window._rpc[7] = undefined");
    EXPECT_TRUE(wv.gezintiler.empty());
}
