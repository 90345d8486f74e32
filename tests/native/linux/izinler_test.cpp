// Remembered permission answers of the app's own pages and the question's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "native/ortam_yardim.h"
#include "webview/izinler.h"

using tk::webview::izinBak;
using tk::webview::izinKaydet;
using tk::webview::IzinTuru;

// A site is scheme, host and explicit port in lower case; path, query and fragment do not count.
TEST(Izinler, Site) {
    EXPECT_EQ(tk::webview::izinSitesi("https://kuvra.tevako.com.tr/fatura?x=1#y"), "https://kuvra.tevako.com.tr");
    EXPECT_EQ(tk::webview::izinSitesi("HTTPS://Kuvra.Tevako.com.tr:8443/"), "https://kuvra.tevako.com.tr:8443");
    // The user name is dropped, so the same server gives the same site with or without it.
    EXPECT_EQ(tk::webview::izinSitesi("https://ali@kuvra.tevako.com.tr/"), "https://kuvra.tevako.com.tr");
    EXPECT_EQ(tk::webview::izinSitesi("http://127.0.0.1:8080/a"), "http://127.0.0.1:8080");
    // Addresses without a server give an empty site.
    EXPECT_EQ(tk::webview::izinSitesi("about:blank"), "");
    EXPECT_EQ(tk::webview::izinSitesi("file:///etc/passwd"), "");
}

// The question names the host without its scheme but keeps an explicit port, so two servers on one
// host can be told apart.
TEST(Izinler, Soru) {
    EXPECT_EQ(tk::webview::izinSorusu("https://kuvra.tevako.com.tr", IzinTuru::Bildirim),
              "kuvra.tevako.com.tr bildirim göstermek istiyor.");
    EXPECT_EQ(tk::webview::izinSorusu("https://kuvra.tevako.com.tr:8443", IzinTuru::KameraMikrofon),
              "kuvra.tevako.com.tr:8443 kameranızı ve mikrofonunuzu kullanmak istiyor.");
    EXPECT_EQ(tk::webview::izinSorusu("https://a.tevako.com.tr", IzinTuru::Konum),
              "a.tevako.com.tr konumunuzu öğrenmek istiyor.");
}

struct IzinDosyasi : tk::test::geciciEv {
    // Only builds the path; the file first appears when a test writes it.
    std::string dosya() { return kok.yol() + "/izinler.json"; }
};

// Answers are kept per site and per kind: three saves for two sites must not overwrite or leak
// into each other.
TEST_F(IzinDosyasi, SiteVeTureGoreHatirlanir) {
    const std::string a = "https://kuvra.tevako.com.tr", b = "https://nalsu.tevako.com.tr";
    EXPECT_FALSE(izinBak(dosya(), a, IzinTuru::Bildirim).has_value());  // no file yet
    ASSERT_TRUE(izinKaydet(dosya(), a, IzinTuru::Bildirim, true));
    ASSERT_TRUE(izinKaydet(dosya(), a, IzinTuru::Kamera, false));
    ASSERT_TRUE(izinKaydet(dosya(), b, IzinTuru::Bildirim, false));
    EXPECT_EQ(izinBak(dosya(), a, IzinTuru::Bildirim), std::optional<bool>(true));
    EXPECT_EQ(izinBak(dosya(), a, IzinTuru::Kamera), std::optional<bool>(false));
    // A kind that was never answered gives no value, which is different from a stored refusal.
    EXPECT_FALSE(izinBak(dosya(), a, IzinTuru::Konum).has_value());
    EXPECT_EQ(izinBak(dosya(), b, IzinTuru::Bildirim), std::optional<bool>(false));
    // A changed mind replaces the old answer.
    ASSERT_TRUE(izinKaydet(dosya(), a, IzinTuru::Bildirim, false));
    EXPECT_EQ(izinBak(dosya(), a, IzinTuru::Bildirim), std::optional<bool>(false));
    // Nothing but the file is left in the folder.
    int n = 0;
    // Counts regular files only, so a temporary file left behind by a save would raise n above 1.
    for (const auto& g : std::filesystem::directory_iterator(kok.fs())) n += g.is_regular_file() ? 1 : 0;
    EXPECT_EQ(n, 1);
}

// The cases are an empty file, broken JSON, an array in place of the object, a site whose value is
// a number, and an answer that is text instead of true or false.
TEST_F(IzinDosyasi, BozukDosyaBosSayilir) {
    for (const char* icerik :
         {"", "{bozuk", "[1,2]", "{\"https://a.b\":5}", "{\"https://a.b\":{\"bildirim\":\"evet\"}}"}) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before izinBak reads it. Truncating also removes the answer saved in the previous round.
        std::ofstream(dosya(), std::ios::binary | std::ios::trunc) << icerik;
        EXPECT_FALSE(izinBak(dosya(), "https://a.b", IzinTuru::Bildirim).has_value()) << icerik;
        // A new answer still lands, and the damaged rest does not stop it.
        ASSERT_TRUE(izinKaydet(dosya(), "https://a.b", IzinTuru::Bildirim, true)) << icerik;
        // Reading back shows the new answer was stored in a readable form, whatever stood in the
        // file before.
        EXPECT_EQ(izinBak(dosya(), "https://a.b", IzinTuru::Bildirim), std::optional<bool>(true)) << icerik;
    }
}

// When the folder is missing, the save reports false.
TEST_F(IzinDosyasi, YazilamayanKlasor) {
    EXPECT_FALSE(izinKaydet(kok.yol() + "/yok/olmayan/izinler.json", "https://a.b", IzinTuru::Bildirim, true));
}
