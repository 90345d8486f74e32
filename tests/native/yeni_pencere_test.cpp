// Where a page's wish for a new window goes, which hosts count as sign-in hosts, and which key
// presses are the shell's own: the rules both hosts follow.
#include <gtest/gtest.h>

#include <string>

#include "webview/webview.h"
#include "window/dis_adres.h"

using tk::webview::KabukTusu;
using tk::webview::YeniPencere;
using tk::window::girisSunucusuMu;
using tk::window::ozellikliMi;
using tk::window::yeniPencereKarari;

namespace {

constexpr std::string_view satici = "tevako.com.tr";
constexpr std::string_view giris = "accounts.google.com,giris.turkiye.gov.tr,tevako.com.tr";

}  // namespace

TEST(GirisSunucusu, ListeVeAltAlanlar) {
    struct {
        const char* adres;
        bool giris;
    } durumlar[] = {
        {"https://accounts.google.com/o/oauth2/auth?x=1", true},
        {"https://ACCOUNTS.Google.com:443/", true},
        {"https://giris.turkiye.gov.tr/Giris/", true},
        {"https://a.giris.turkiye.gov.tr/", true},  // a listed host covers its subdomains
        {"https://kimlik.tevako.com.tr/giris", true},
        {"http://accounts.google.com/", true},
        {"https://google.com/", false},  // only the listed host and below it
        {"https://evilaccounts.google.com.example.com/", false},
        {"https://xaccounts.google.com/", false},
        {"https://accounts.google.com@example.com/", false},
        {"https://example.com/?r=https://accounts.google.com/", false},
        {"about:blank", false},
        {"accounts.google.com", false},
        {"", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(girisSunucusuMu(d.adres, giris), d.giris) << d.adres;
    EXPECT_FALSE(girisSunucusuMu("https://accounts.google.com/", ""));
}

TEST(GirisSunucusu, YapiAyariVarsayilanlari) {
    // The build's list: the common identity providers, the state gateway and the vendor domain.
    for (const char* a :
         {"https://accounts.google.com/", "https://login.microsoftonline.com/common/oauth2", "https://login.live.com/",
          "https://appleid.apple.com/auth/authorize", "https://giris.turkiye.gov.tr/Giris/gir"})
        EXPECT_TRUE(girisSunucusuMu(a)) << a;
    EXPECT_TRUE(girisSunucusuMu("https://kimlik." + std::string(tk::ayar::saticiAlani) + "/"));
    EXPECT_FALSE(girisSunucusuMu("https://magaza-ornek.com.tr/"));
}

TEST(YeniPencere, OzellikMetni) {
    struct {
        const char* metin;
        bool ozellikli;
    } durumlar[] = {
        {"", false},
        {"noopener", false},
        {"noopener,noreferrer", false},
        {" NoReferrer , noopener=1 ", false},
        {"width=500,height=600", true},
        {"popup", true},
        {"noopener,width=400", true},
        {"left=10 top=10", true},
        {",", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(ozellikliMi(d.metin), d.ozellikli) << d.metin;
}

TEST(YeniPencere, KararTablosu) {
    const std::string sahip = "https://kuvra.tevako.com.tr/faturalar";
    struct {
        const char* adres;
        bool ozellikli;
        YeniPencere karar;
    } durumlar[] = {
        // Empty pages: the print-popup pattern writes into them.
        {"", false, YeniPencere::Acilir},
        {"about:blank", false, YeniPencere::Acilir},
        {"ABOUT:BLANK", true, YeniPencere::Acilir},
        {"about:blank#yazdir", false, YeniPencere::Acilir},
        // Sign-in hosts open as popups with or without features.
        {"https://accounts.google.com/o/oauth2/auth", false, YeniPencere::Acilir},
        {"https://giris.turkiye.gov.tr/Giris/", true, YeniPencere::Acilir},
        // Window features make any web page a popup, as a browser's app window does.
        {"https://banka-ornek.com.tr/3d", true, YeniPencere::Acilir},
        {"https://kuvra.tevako.com.tr/yazdir/5", true, YeniPencere::Acilir},
        // The app's own pages without features: the same window.
        {"https://kuvra.tevako.com.tr/fatura/5", false, YeniPencere::BuPencerede},
        {"https://tevako.com.tr/", false, YeniPencere::BuPencerede},
        {"https://KUVRA.tevako.com.tr/x", false, YeniPencere::BuPencerede},
        // Other sites and outside schemes: the user's default handler.
        {"https://magaza-ornek.com.tr/", false, YeniPencere::Disarida},
        {"http://kotutevako.com.tr/", false, YeniPencere::Disarida},
        {"mailto:satis@example.com", false, YeniPencere::Disarida},
        {"whatsapp://send?text=Merhaba", true, YeniPencere::Disarida},
        {"sms:+905550000000", false, YeniPencere::Disarida},
        // Nothing for what no handler should get.
        {"javascript:alert(1)", false, YeniPencere::Reddet},
        {"file:///etc/passwd", true, YeniPencere::Reddet},
        {"data:text/html,<b>x</b>", true, YeniPencere::Reddet},
        {"about:config", false, YeniPencere::Reddet},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(yeniPencereKarari({d.adres, d.ozellikli, sahip}, satici, giris), d.karar)
            << d.adres << (d.ozellikli ? " (features)" : "");
    }
    // The asking page's own host counts as the app's even outside the vendor domain.
    EXPECT_EQ(yeniPencereKarari({"https://127.0.0.1:8443/b", false, "https://127.0.0.1:8443/a"}, satici, giris),
              YeniPencere::BuPencerede);
    EXPECT_EQ(yeniPencereKarari({"https://127.0.0.2:8443/b", false, "https://127.0.0.1:8443/a"}, satici, giris),
              YeniPencere::Disarida);
}

TEST(KabukTuslari, Tablo) {
    struct {
        const char* tus;
        bool ctrl, alt;
        std::optional<KabukTusu> beklenen;
    } durumlar[] = {
        {"F5", false, false, KabukTusu::Yenile},
        {"r", true, false, KabukTusu::Yenile},
        {"R", true, false, KabukTusu::Yenile},
        {"F11", false, false, KabukTusu::TamEkran},
        {"ArrowLeft", false, true, KabukTusu::Geri},
        {"ArrowRight", false, true, KabukTusu::Ileri},
        {"p", true, false, KabukTusu::Yazdir},
        {"P", true, false, KabukTusu::Yazdir},
        {"f", true, false, KabukTusu::Bul},
        {"F", true, false, KabukTusu::Bul},
        {"ArrowLeft", false, false, std::nullopt},
        {"ArrowLeft", true, false, std::nullopt},
        {"r", false, false, std::nullopt},
        {"p", false, true, std::nullopt},
        {"f", false, false, std::nullopt},
        {"F4", false, true, std::nullopt},
        {"", true, true, std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(tk::webview::kabukTusu(d.tus, d.ctrl, d.alt), d.beklenen)
            << d.tus << (d.ctrl ? " ctrl" : "") << (d.alt ? " alt" : "");
}
