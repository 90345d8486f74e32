// Rules of the shell window that do not depend on a desktop: title, window class, outside
// addresses, the layout file and the clipboard's vendor test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/yol.h"
#include "webview/adres.h"
#include "window/baslik.h"
#include "window/dis_adres.h"
#include "window/yerlesim.h"

using namespace tk::window;

// The page title is trimmed first, Unicode spaces included. If nothing is left, the application
// name stands alone; if the title already holds that name, letter for letter, it is kept as it is;
// otherwise the two are joined with a dash. "kuvra giriş" therefore still gets the suffix, because
// its case differs.
TEST(PencereBasligi, KuralTablosu) {
    const std::string em = " \xE2\x80\x94 ";
    struct {
        const char* sayfa;
        const char* uygulama;
        std::string beklenen;
    } durumlar[] = {
        {"", "KUVRA", "KUVRA"},
        {"   \t\n", "KUVRA", "KUVRA"},
        {"\xC2\xA0\xE2\x80\x83\xE3\x80\x80", "KUVRA", "KUVRA"},  // NBSP, em space, ideographic space
        {"Faturalar", "KUVRA", "Faturalar" + em + "KUVRA"},
        {"  Faturalar  ", "KUVRA", "Faturalar" + em + "KUVRA"},
        {"KUVRA - Giriş", "KUVRA", "KUVRA - Giriş"},
        {"Giriş | KUVRA Bulut", "KUVRA", "Giriş | KUVRA Bulut"},
        {"kuvra giriş", "KUVRA", "kuvra giriş" + em + "KUVRA"},  // the containment test is exact
        {"\xE2\x80\x83Stok\xC2\xA0", "KUVRA", "Stok" + em + "KUVRA"},
        {"Şube\xFF", "KUVRA", "Şube\xFF" + em + "KUVRA"},  // a stray byte is not white space
    };
    for (const auto& d : durumlar) EXPECT_EQ(pencereBasligi(d.sayfa, d.uygulama), d.beklenen) << d.sayfa;
}

TEST(PencereSinifi, KimliktenTuretilir) {
    EXPECT_EQ(tk::core::pencereSinifi("TEVAKO.Masaustu"), "TEVAKO.Masaustu");
    EXPECT_EQ(tk::core::pencereSinifi("TEVAKO.Masaustu.kuvra"), "TEVAKO.Masaustu.kuvra");
    EXPECT_EQ(tk::core::pencereSinifi("TEVAKO.saltor"), "TEVAKO.saltor");
    EXPECT_NE(tk::core::pencereSinifi("TEVAKO.Masaustu.kuvra"), tk::core::pencereSinifi("TEVAKO.Masaustu.nalsu"));
    // Replacement works on bytes, not characters: the space and the slash give one dash each, and
    // ç, two bytes in UTF-8, gives two. That is why three dashes follow the b.
    EXPECT_EQ(tk::core::pencereSinifi("a b/ç"), "a-b---");
    // An empty identity gives a fixed class name instead of an empty one.
    EXPECT_EQ(tk::core::pencereSinifi(""), "TEVAKO");
}

// Only the scheme is folded to lower case; the host keeps its letters. Spaces and bytes outside
// ASCII are percent-encoded and complete escapes stay as they are, but a broken escape or a
// control character refuses the whole address instead of being repaired. Mail field names match in
// either case, and an escaped %26 does not split a field, so body=a%26attach%3Dx stays one body.
TEST(DisAdres, IzinliSemalarVeBicim) {
    struct {
        const char* girdi;
        const char* beklenen;  // nullptr: nothing opens
    } durumlar[] = {
        {"https://example.com/a?b=1#c", "https://example.com/a?b=1#c"},
        {"HTTPS://Example.com/", "https://Example.com/"},
        {"http://example.com", "http://example.com"},
        {"mailto:satis@example.com", "mailto:satis@example.com"},
        // Mail links fill in subject, text and copies only; every other field is left out.
        {"mailto:a@example.com?subject=Fiyat&body=Merhaba&cc=b@example.com&bcc=c@example.com",
         "mailto:a@example.com?subject=Fiyat&body=Merhaba&cc=b@example.com&bcc=c@example.com"},
        {"mailto:a@example.com?attach=C:\\gizli.txt&subject=x", "mailto:a@example.com?subject=x"},
        {"mailto:a@example.com?subject=x&attach=/etc/passwd", "mailto:a@example.com?subject=x"},
        {"mailto:a@example.com?Attachment=a&%61ttach=b&from=c&to=d&x-h=e", "mailto:a@example.com"},
        {"mailto:a@example.com?SUBJECT=S&Body=B&attach=z#p", "mailto:a@example.com?SUBJECT=S&Body=B#p"},
        {"mailto:?body=a%26attach%3Dx", "mailto:?body=a%26attach%3Dx"},
        {"https://example.com/?attach=x", "https://example.com/?attach=x"},
        {"TEL:+902120000000", "tel:+902120000000"},
        {"sms:+905550000000?body=Sipari%C5%9F", "sms:+905550000000?body=Sipari%C5%9F"},
        {"WhatsApp://send?text=Merhaba d\xC3\xBCnya", "whatsapp://send?text=Merhaba%20d%C3%BCnya"},
        {"callto:+902120000000", nullptr},
        {"whatsapp2://send", nullptr},
        {"https://example.com/a b", "https://example.com/a%20b"},
        {"https://example.com/şube", "https://example.com/%C5%9Fube"},
        {"https://example.com/%C5%9F", "https://example.com/%C5%9F"},
        {"javascript:alert(1)", nullptr},
        {"JavaScript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"data:text/html,x", nullptr},
        {"ftp://example.com", nullptr},
        {"/yerel/yol", nullptr},
        {"example.com/a", nullptr},
        {"//example.com/a", nullptr},
        {"", nullptr},
        {"-https://x", nullptr},
        {"https://example.com/\nikinci", nullptr},
        {"https://example.com/\x7f", nullptr},
        {"https://example.com/%zz", nullptr},
        {"https://example.com/%4", nullptr},
        {"https://example.com/%", nullptr},
    };
    for (const auto& d : durumlar) {
        auto a = disAdresi(d.girdi);
        if (d.beklenen) {
            // ASSERT rather than EXPECT, because the next line dereferences the result.
            ASSERT_TRUE(a.has_value()) << d.girdi;
            EXPECT_EQ(*a, d.beklenen);
        } else {
            EXPECT_FALSE(a.has_value()) << d.girdi << " -> " << a.value_or("");
        }
    }
}

// Three starts in any one second per window; the fourth waits until the first is a second old.
TEST(DisAdres, AcmaSiniri) {
    using tk::window::acmaSiniri;
    // The limiter takes the time as an argument, so the test steps through five seconds without
    // sleeping.
    acmaSiniri s;
    const auto t = acmaSiniri::saat::time_point{} + std::chrono::hours(1);
    using std::chrono::milliseconds;
    // Refused asks do not count as starts. At 1000 the start at 0 is exactly one second old and
    // drops out, leaving 10, 20 and 1000, so 1005 is refused. At 1010 and 1020 the next two drop
    // out in turn, and 1021 again finds three recent starts: 1000, 1010 and 1020.
    struct {
        int ms;
        bool izin;
    } adimlar[] = {{0, true},    {10, true},    {20, true},   {30, false},  {500, false},  {999, false},
                   {1000, true}, {1005, false}, {1010, true}, {1020, true}, {1021, false}, {5000, true}};
    for (const auto& a : adimlar) EXPECT_EQ(s.izin(t + milliseconds(a.ms)), a.izin) << a.ms;
    // 500 asks in a burst start three processes.
    acmaSiniri yeni;
    // A new limiter is needed here, since the first one still holds its start at 5000. Every ask
    // carries the same instant, so nothing expires during the burst.
    int baslayan = 0;
    for (int i = 0; i < 500; ++i) baslayan += yeni.izin(t) ? 1 : 0;
    EXPECT_EQ(baslayan, 3);
}

// The scheme must be https and the host must be the given domain itself or end in a dot followed
// by it. Port, user part and letter case do not matter. The domain counts only as the host: the
// refused rows carry it before an @, in a query, in a fragment, as the front of a longer host, or
// glued to other letters without the dot.
TEST(Pano, YalnizcaSaticiAlaniHttps) {
    struct {
        const char* adres;
        bool izin;
    } durumlar[] = {
        {"https://tevako.com.tr/", true},
        {"https://kuvra.tevako.com.tr/fatura", true},
        {"https://A.B.TEVAKO.COM.TR:8443/x", true},
        {"https://kullanici@kuvra.tevako.com.tr/", true},
        {"http://kuvra.tevako.com.tr/", false},
        {"https://kotutevako.com.tr/", false},
        {"https://tevako.com.tr.example.com/", false},
        {"https://example.com/?u=https://kuvra.tevako.com.tr", false},
        {"https://tevako.com.tr@example.com/", false},
        {"https://example.com#.tevako.com.tr", false},
        {"about:blank", false},
        {"", false},
        {"https://[::1]/", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(tk::webview::saticiSayfasiMi(d.adres, "tevako.com.tr"), d.izin) << d.adres;
}

// A layout is exactly one JSON array of five whole numbers that fit in 32 signed bits. White space
// around it is allowed; fractions, exponents, strings, null and trailing text are not. The third
// row holds both 32-bit limits, and two later rows step just past them.
TEST(YerlesimDosyasi, CozumlemeTablosu) {
    struct {
        const char* metin;
        bool gecerli;
    } durumlar[] = {
        {"[1,10,20,1010,720]", true},
        {" [ 3 , -1920 , 0 , -100 , 1000 ] \n", true},
        {"[1,-2147483648,0,2147483647,400]", true},
        {"[1,10,20,1010]", false},
        {"[1,10,20,1010,720,5]", false},
        {"[1,10.5,20,1010,720]", false},
        {"[1,1e2,20,1010,720]", false},
        {"[1,10,20,2147483648,720]", false},
        {"[1,-2147483649,20,1010,720]", false},
        {"[1,null,20,1010,720]", false},
        {"[1,\"10\",20,1010,720]", false},
        {"[1,10,20,1010,720]x", false},
        {"[1,10,20,1010,720][1]", false},
        {"{\"a\":1}", false},
        {"null", false},
        {"", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(yerlesimCoz(d.metin).has_value(), d.gecerli) << d.metin;
    // The order is show state, left, top, right, bottom. Only the parse is checked here; size and
    // monitor rules belong to geriYuklenecek.
    auto a = yerlesimCoz("[3,-5,6,1000,900]");
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)[0], 3);
    EXPECT_EQ((*a)[1], -5);
    EXPECT_EQ((*a)[4], 900);
}

TEST(YerlesimDosyasi, BoyutVeMonitorSiniri) {
    // Rectangles are left, top, right, bottom, with right and bottom outside the area: a window
    // starting at x = 1920 is not on this monitor, one starting at 1919 is.
    const std::vector<dikdortgen> tek = {{0, 0, 1920, 1080}};
    struct {
        std::array<std::int32_t, 5> d;
        bool geriYuklenir;
    } durumlar[] = {
        {{1, 100, 100, 600, 450}, true},                // 500 × 350 exactly
        {{1, 100, 100, 599, 450}, false},               // width 499
        {{1, 100, 100, 600, 449}, false},               // height 349
        {{1, 1920, 0, 2920, 800}, false},               // only touches the right edge: no monitor
        {{1, 1919, 0, 2919, 800}, true},                // one pixel on the monitor is enough
        {{1, -3000, 0, -2000, 800}, false},             // a monitor that is gone
        {{1, 2147483000, 0, -2147483000, 800}, false},  // wraps to a negative width in 32 bits
    };
    // In the last row right minus left is -4294966000. Cut to 32 bits that would be 1296, above
    // the minimum width of 500, yet the row must be refused.
    for (const auto& d : durumlar)
        EXPECT_EQ(geriYuklenecek(d.d, tek, true).has_value(), d.geriYuklenir) << d.d[1] << "," << d.d[3];

    // A second monitor on the left makes the old place valid again.
    const std::vector<dikdortgen> iki = {{0, 0, 1920, 1080}, {-2560, 0, 0, 1440}};
    // The window spans -3000 to -2000 and the left monitor starts at -2560, so 560 pixels of its
    // width are visible.
    EXPECT_TRUE(geriYuklenecek({1, -3000, 0, -2000, 800}, iki, true).has_value());
    // Without known positions (Wayland) only the size counts.
    EXPECT_TRUE(geriYuklenecek({1, -3000, 0, -2000, 800}, tek, false).has_value());
    // The width of 400 is below the minimum, and that is refused even when positions are unknown.
    EXPECT_FALSE(geriYuklenecek({1, 0, 0, 400, 800}, tek, false).has_value());

    auto y = geriYuklenecek({3, 10, 20, 1010, 720}, tek, true);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->ShowCmd, 3u);
    EXPECT_EQ(y->Length, 44u);
    EXPECT_EQ(y->L, 10);
    EXPECT_EQ(y->B, 720);
    EXPECT_EQ(geriYuklenecek({2, 10, 20, 1010, 720}, tek, true)->ShowCmd, 1u);  // only 3 means maximised
    EXPECT_EQ(geriYuklenecek({7, 10, 20, 1010, 720}, tek, true)->ShowCmd, 1u);
}

// yerlesimAdimi returns the text to write, or nothing when the file should stay as it is. The
// steps below depend on their order, because each one is compared with what the earlier ones left
// in son.
TEST(YerlesimDosyasi, IzleyiciAdimlari) {
    yerlesim normal;
    normal.ShowCmd = 1;
    normal.L = 10;
    normal.T = 20;
    normal.R = 1090;
    normal.B = 740;
    // Holds the last text handed out. It starts empty, so the first normal window is always
    // written.
    std::string son;
    EXPECT_EQ(yerlesimAdimi(normal, false, son).value_or("-"), "[1,10,20,1090,740]");
    EXPECT_FALSE(yerlesimAdimi(normal, false, son));  // unchanged: no second write
    yerlesim buyuk = normal;
    buyuk.ShowCmd = 3;
    EXPECT_EQ(yerlesimAdimi(buyuk, false, son).value_or("-"), "[3,10,20,1090,740]");
    yerlesim kucuk = normal;
    kucuk.ShowCmd = 2;
    // The text for this window would differ from son, so the empty result comes from the minimised
    // state and not from the unchanged check.
    kucuk.L = 0;
    EXPECT_FALSE(yerlesimAdimi(kucuk, false, son));  // minimised: file untouched
    yerlesim tasinmis = normal;
    tasinmis.L = -40;
    // The same moved window is written further down once the flag is false, which shows that full
    // screen alone holds it back here.
    EXPECT_FALSE(yerlesimAdimi(tasinmis, true, son));       // full screen: file untouched
    EXPECT_FALSE(yerlesimAdimi(std::nullopt, false, son));  // window gone
    // The three refused steps must leave son alone; if one of them stored its text, the later
    // write of the moved window could be taken for unchanged.
    EXPECT_EQ(son, "[3,10,20,1090,740]");
    EXPECT_EQ(yerlesimAdimi(tasinmis, false, son).value_or("-"), "[1,-40,20,1090,740]");
    // What the watcher writes, the restorer reads back.
    auto d = yerlesimCoz(son);
    ASSERT_TRUE(d);
    // The left edge at -40 is off the monitor, but the rest is on it and the size is 1130 × 720,
    // so the layout passes the restore rules and gives the same text again.
    EXPECT_EQ(yerlesimMetni(*geriYuklenecek(*d, std::vector<dikdortgen>{{0, 0, 1920, 1080}}, true)), son);
}
