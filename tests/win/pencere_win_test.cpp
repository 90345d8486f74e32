// The Windows side of the shell window, on real Win32 windows of the test (not the browser host):
// text for Win32 calls, the procedure table, layout, full screen, icons, message boxes and the
// addresses handed to the default handler.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/platform.h"
#include "core/sistem_win32.h"
#include "core/varlik.h"
#include "ayarlar.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "install/surec.h"
#include "core/metin_win32.h"
#include "native/ortam_yardim.h"
#include "window/dis_adres.h"
#include "window/krom.h"
#include "window/tam_ekran.h"
#include "window/win32/simge.h"
#include "window/yerlesim.h"

using namespace tk;
using namespace std::chrono_literals;

namespace {

template <class Kosul>
bool bekle(Kosul k, std::chrono::milliseconds sure = 10s) {
    for (auto son = std::chrono::steady_clock::now() + sure; std::chrono::steady_clock::now() < son;) {
        if (k()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return k();
}

}  // namespace

TEST(U16, MetinlerWin32IcinCevrilir) {
    struct durum {
        std::string girdi;
        std::wstring beklenen;
    };
    const durum durumlar[] = {
        {"", L""},
        {"TEVAKO Masaüstü", L"TEVAKO Masa\u00FCst\u00FC"},
        {"Işık Ğüşöç İç", L"I\u015F\u0131k \u011E\u00FC\u015F\u00F6\u00E7 \u0130\u00E7"},
        {"\xF0\x9F\x98\x80 gülen", L"\xD83D\xDE00 g\u00FClen"},  // outside the BMP: a surrogate pair
        {"bozuk \xFF son", L"bozuk \uFFFD son"},
    };
    for (const auto& d : durumlar) {
        core::u16 u(d.girdi);
        ASSERT_NE(u.c_str(), nullptr) << d.girdi;
        EXPECT_EQ(std::wstring(u.c_str()), d.beklenen) << d.girdi;
        EXPECT_EQ(u.c_str()[d.beklenen.size()], L'\0') << d.girdi;
    }
    // A NUL inside would cut the text short at the Win32 side: no text at all is passed instead.
    for (std::string_view nul :
         {std::string_view("a\0b", 3), std::string_view("\0", 1), std::string_view("sonda\0", 6)}) {
        core::u16 u(nul);
        EXPECT_EQ(u.c_str(), nullptr);
        EXPECT_EQ(static_cast<const wchar_t*>(u), nullptr);
    }
}

TEST(SistemYordamlari, AdlaBulunurYoksaSifirDoner) {
    EXPECT_TRUE(core::sistem::MessageBoxW.var());
    EXPECT_TRUE(core::sistem::DwmSetWindowAttribute.var());
    EXPECT_TRUE(core::sistem::SetCurrentProcessExplicitAppUserModelID.var());
    using yordamAdresi = void (*)();
    EXPECT_EQ(reinterpret_cast<yordamAdresi>(core::sistem::IsWindow.al()),
              reinterpret_cast<yordamAdresi>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "IsWindow")));
    // A procedure the system lacks, or a library that is not a system library, costs the call only.
    const core::sistem::yordam<decltype(&::IsWindow)> yok{L"user32.dll", "TkOlmayanYordam"};
    const core::sistem::yordam<decltype(&::IsWindow)> yabanci{L"tk-olmayan-kutuphane.dll", "IsWindow"};
    for (const auto* y : {&yok, &yabanci}) {
        EXPECT_FALSE(y->var());
        EXPECT_EQ((*y)(GetDesktopWindow()), FALSE);
    }
}

// A plain top-level window of the test; the window routine posts a quit with 7 when it is
// destroyed, as the host's window does.
class DenemePenceresi : public test::geciciEv {
   protected:
    static LRESULT CALLBACK yordam(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_DESTROY && GetPropW(h, L"tk-cikis")) PostQuitMessage(7);
        return DefWindowProcW(h, m, w, l);
    }
    void SetUp() override {
        test::geciciEv::SetUp();
        WNDCLASSEXW s{};
        s.cbSize = sizeof s;
        s.lpfnWndProc = yordam;
        s.hInstance = GetModuleHandleW(nullptr);
        s.lpszClassName = L"TkDenemePenceresi";
        RegisterClassExW(&s);  // already registered by an earlier test: fine
        h = CreateWindowExW(0, L"TkDenemePenceresi", L"Deneme", WS_OVERLAPPEDWINDOW, 100, 100, 700, 500, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(h, nullptr);
        auto m = window::monitorler();
        ASSERT_FALSE(m.empty());
        ana = m[0];
        for (const auto& d : m)
            if (d.L == 0 && d.T == 0) ana = d;
    }
    void TearDown() override {
        window::tamEkranKaydet(false);
        if (h && IsWindow(h)) DestroyWindow(h);
        bosalt();
        test::geciciEv::TearDown();
    }
    static void bosalt() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    // A normal rectangle well inside the primary monitor and large enough to be restored.
    window::yerlesim normal(std::uint32_t goster = 1) const {
        window::yerlesim y;
        y.ShowCmd = goster;
        y.L = ana.L + 40;
        y.T = ana.T + 30;
        y.R = y.L + 560;
        y.B = y.T + 380;
        return y;
    }
    RECT cerceve() const {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
    HWND h = nullptr;
    window::dikdortgen ana;
};

TEST_F(DenemePenceresi, MonitorlerBosDegil) {
    auto m = window::monitorler();
    ASSERT_FALSE(m.empty());
    for (const auto& d : m) {
        EXPECT_LT(d.L, d.R);
        EXPECT_LT(d.T, d.B);
    }
    EXPECT_EQ(m.size(), static_cast<std::size_t>(GetSystemMetrics(SM_CMONITORS)));
    EXPECT_TRUE(window::konumBilinir());
}

TEST_F(DenemePenceresi, YerlesimUygulanirVeGeriOkunur) {
    ASSERT_FALSE(IsWindowVisible(h));
    auto y = normal();
    ASSERT_TRUE(window::yerlesimUygula(h, y));
    EXPECT_TRUE(IsWindowVisible(h)) << "applying the placement shows the window";
    EXPECT_FALSE(IsZoomed(h));
    auto a = window::yerlesimAl(h);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Length, 44u);
    EXPECT_EQ(a->ShowCmd, 1u);
    EXPECT_EQ(window::yerlesimMetni(*a), window::yerlesimMetni(y));

    // Maximised: the state comes back, and the normal rectangle is kept for un-maximising.
    auto b = normal(3);
    b.L += 10;
    b.R += 10;
    ASSERT_TRUE(window::yerlesimUygula(h, b));
    EXPECT_TRUE(IsZoomed(h));
    a = window::yerlesimAl(h);
    ASSERT_TRUE(a);
    EXPECT_EQ(window::yerlesimMetni(*a), window::yerlesimMetni(b));

    // The watcher asks from its own thread.
    std::optional<window::yerlesim> oteki;
    std::thread([&] { oteki = window::yerlesimAl(h); }).join();
    ASSERT_TRUE(oteki);
    EXPECT_EQ(window::yerlesimMetni(*oteki), window::yerlesimMetni(b));

    ShowWindow(h, SW_MINIMIZE);
    a = window::yerlesimAl(h);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ShowCmd, 2u);

    DestroyWindow(h);
    EXPECT_FALSE(window::yerlesimAl(h)) << "a window that is gone has no placement";
    EXPECT_FALSE(window::yerlesimAl(nullptr));
}

TEST_F(DenemePenceresi, HicbirMonitoreDegmeyenYerlesimUygulanmaz) {
    window::yerlesim y = normal();
    y.L = ana.R + 100000;
    y.R = y.L + 800;
    EXPECT_FALSE(window::yerlesimUygula(h, y));
    EXPECT_FALSE(IsWindowVisible(h));
}

TEST_F(DenemePenceresi, GeriYukleyiciDosyadanYerlestirir) {
    auto y = normal(3);
    ASSERT_TRUE(install::klasorOlustur(install::veriKlasoru()));
    ASSERT_EQ(install::guvenliYaz(window::yerlesimDosyasi("deneme"), window::yerlesimMetni(y), install::Yedek::Yok),
              "");
    EXPECT_TRUE(window::yerlesimYukle("deneme")(h));
    EXPECT_TRUE(IsZoomed(h));
    auto a = window::yerlesimAl(h);
    ASSERT_TRUE(a);
    EXPECT_EQ(window::yerlesimMetni(*a), window::yerlesimMetni(y));
}

TEST_F(DenemePenceresi, GeriYukleyiciKucukYaDaUzaktakiniBirakir) {
    ASSERT_TRUE(install::klasorOlustur(install::veriKlasoru()));
    auto y = normal();
    y.R = y.L + 499;
    const std::string metinler[] = {
        window::yerlesimMetni(y),
        "[1," + std::to_string(ana.R + 50000) + ",0," + std::to_string(ana.R + 50800) + ",600]",
    };
    for (const auto& metin : metinler) {
        ASSERT_EQ(install::guvenliYaz(window::yerlesimDosyasi("deneme"), metin, install::Yedek::Yok), "");
        EXPECT_FALSE(window::yerlesimYukle("deneme")(h)) << metin;
        EXPECT_FALSE(IsWindowVisible(h)) << metin << ": the host shows the window itself";
    }
}

TEST_F(DenemePenceresi, IzleyiciYerlesimiDosyayaYazar) {
    auto y = normal();
    ASSERT_TRUE(window::yerlesimUygula(h, y));
    window::bitisSinyali bitis;
    std::thread izleyici(window::yerlesimIzle, std::string("izlenen"), static_cast<void*>(h), std::ref(bitis));
    std::string dosya = window::yerlesimDosyasi("izlenen");
    bool yazildi = bekle([&] { return install::fileVar(dosya); }, 10s);
    bitis.kapat();
    izleyici.join();
    ASSERT_TRUE(yazildi);
    EXPECT_EQ(install::dosyaOku(dosya).value_or(""), window::yerlesimMetni(y));
}

TEST_F(DenemePenceresi, TamEkranGidipGelir) {
    for (std::uint32_t goster : {1u, 3u}) {
        SCOPED_TRACE(goster == 3 ? "maximised" : "normal");
        ASSERT_TRUE(window::yerlesimUygula(h, normal(goster)));
        const LONG_PTR stil = GetWindowLongPtrW(h, GWL_STYLE);
        const RECT once = cerceve();
        const auto yerOnce = window::yerlesimAl(h);
        ASSERT_TRUE(yerOnce);
        ASSERT_FALSE(window::tamEkranMi());

        EXPECT_TRUE(window::tamEkranDegistir(h));
        EXPECT_TRUE(window::tamEkranMi());
        EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & 0x00CF0000, 0) << "no frame in full screen";
        MONITORINFO m{};
        m.cbSize = sizeof m;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &m));
        RECT tam = cerceve();
        EXPECT_EQ(tam.left, m.rcMonitor.left);
        EXPECT_EQ(tam.top, m.rcMonitor.top);
        EXPECT_EQ(tam.right, m.rcMonitor.right);
        EXPECT_EQ(tam.bottom, m.rcMonitor.bottom);

        EXPECT_FALSE(window::tamEkranDegistir(h));
        EXPECT_FALSE(window::tamEkranMi());
        EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE), stil);
        EXPECT_EQ(IsZoomed(h) != FALSE, goster == 3);
        RECT sonra = cerceve();
        EXPECT_EQ(sonra.left, once.left);
        EXPECT_EQ(sonra.top, once.top);
        EXPECT_EQ(sonra.right, once.right);
        EXPECT_EQ(sonra.bottom, once.bottom);
        auto yerSonra = window::yerlesimAl(h);
        ASSERT_TRUE(yerSonra);
        EXPECT_EQ(window::yerlesimMetni(*yerSonra), window::yerlesimMetni(*yerOnce));
    }
}

class Simge : public DenemePenceresi {
   protected:
    void SetUp() override {
        DenemePenceresi::SetUp();
        // GetTempPathW reads TMP first, then TEMP.
        gecici = kok.yol() + "\\Gecici";
        ASSERT_TRUE(install::klasorOlustur(gecici));
        ortam.ayarla("TMP", gecici);
        ortam.ayarla("TEMP", gecici);
        ASSERT_TRUE(install::ayniKlasor(install::geciciKlasor(), gecici)) << install::geciciKlasor();
    }
    std::string gecici;
};

TEST_F(Simge, KuruluDosyaOnceGelirYoksaGomuluSimgeGeciciKlasoreYazilir) {
    const std::string geciciDosya = gecici + "\\tevako-kuvra.ico";
    auto gomulu = core::varlik("simge/kuvra.ico");
    ASSERT_TRUE(gomulu);

    // Not installed: the embedded icon, written afresh over whatever was there.
    ASSERT_EQ(install::guvenliYaz(geciciDosya, "eski", install::Yedek::Yok), "");
    EXPECT_TRUE(install::ayniKlasor(window::simgeDosyasi("kuvra"), geciciDosya));
    EXPECT_EQ(install::dosyaOku(geciciDosya).value_or(""), std::string(*gomulu));

    // Installed: the install folder's copy, and the temporary folder is left alone.
    ASSERT_TRUE(install::dosyaSil(geciciDosya));
    const std::string kurulu = install::yolBirlestir({install::kurulumKlasoru(), "simge", "kuvra.ico"});
    ASSERT_TRUE(install::klasorOlustur(install::klasorKismi(kurulu)));
    ASSERT_EQ(install::guvenliYaz(kurulu, *core::varlik("simge/tevako.ico"), install::Yedek::Yok), "");
    EXPECT_EQ(window::simgeDosyasi("kuvra"), kurulu);
    EXPECT_FALSE(install::fileVar(geciciDosya));

    // No icon of its own: nothing, and nothing written.
    EXPECT_EQ(window::simgeDosyasi("baslatici"), "");
    EXPECT_FALSE(install::fileVar(gecici + "\\tevako-baslatici.ico"));
}

TEST_F(Simge, PencereyeBuyukVeKucukSimgeAtanir) {
    window::simgeAta(h, "baslatici");
    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0) << "no icon of its own: the window keeps the class icon";
    window::simgeAta(h, "saltor");
    EXPECT_NE(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(h, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_TRUE(install::fileVar(gecici + "\\tevako-saltor.ico"));
}

TEST_F(DenemePenceresi, KoyuBaslikVeKucultme) {
    // The title bar attributes reach the window without disturbing it (a system that does not know
    // them refuses them quietly).
    window::koyuBaslik(h);
    window::koyuBaslik(nullptr);
    ASSERT_TRUE(window::yerlesimUygula(h, normal()));
    window::kucult(h);
    EXPECT_TRUE(IsIconic(h));
}

// The window routine's failure road: the host has posted WM_CLOSE to the half-made window, whose
// destruction posts a quit. The message box must still be seen, and the quit must survive it.
TEST_F(DenemePenceresi, BekleyenCikisMesajKutusunuKapatmaz) {
    SetPropW(h, L"tk-cikis", reinterpret_cast<HANDLE>(1));
    ASSERT_TRUE(PostMessageW(h, WM_CLOSE, 0, 0));
    std::atomic<bool> goruldu{false}, cevaplandi{false};
    std::thread kullanici([&] {
        HWND kutu = nullptr;
        if (!bekle([&] { return (kutu = FindWindowW(L"#32770", L"TK deneme kutusu")) != nullptr; }, 10s)) return;
        goruldu = true;
        std::this_thread::sleep_for(500ms);  // reading the message
        cevaplandi = true;
        PostMessageW(kutu, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    core::mesaj("TK deneme kutusu", "Program penceresi açılamadı.");
    const bool kullaniciKapatti = cevaplandi;
    kullanici.join();
    EXPECT_TRUE(goruldu);
    EXPECT_TRUE(kullaniciKapatti) << "the box went away before anyone answered it";
    EXPECT_FALSE(IsWindow(h)) << "the pending close was served before the box";
    MSG m{};
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
    EXPECT_EQ(m.wParam, 7u);
}

// Addresses reach the recording stand-in rundll32 that the test prefix has in its system folder.
// Another copy lies next to this test program, where a search by bare name would look first: the
// program named on each recorded line shows which one ran.
class WindowsDisAdres : public test::geciciEv {
   protected:
    void SetUp() override {
        test::geciciEv::SetUp();
        kayit = kok.yol() + "\\rundll32.kayit";
        ortam.ayarla("TK_RUNDLL32_KAYIT", kayit);
    }
    std::vector<std::string> satirlar() const {
        std::vector<std::string> r;
        std::string t = install::dosyaOku(kayit).value_or("");
        for (std::size_t b = 0, s; (s = t.find('\n', b)) != std::string::npos; b = s + 1)
            r.push_back(t.substr(b, s - b));
        return r;
    }
    // What rundll32 itself is given: the entry and the address as argv, and the raw tail that it
    // hands to the handler unparsed.
    static void dogrula(const std::string& satir, const std::string& adres) {
        int n = 0;
        wchar_t** v = CommandLineToArgvW(core::genis(satir).c_str(), &n);
        ASSERT_NE(v, nullptr);
        std::vector<std::string> a;
        for (int i = 0; i < n; ++i) a.push_back(core::dar(v[i]));
        LocalFree(v);
        ASSERT_EQ(a.size(), 3u) << satir;
        EXPECT_EQ(a[0], install::sistemProgrami(install::sistemKlasoru::Sistem, "rundll32.exe"));
        EXPECT_EQ(a[1], "url.dll,FileProtocolHandler");
        EXPECT_EQ(a[2], adres);
        const std::string kuyruk = " url.dll,FileProtocolHandler " + adres;
        ASSERT_GE(satir.size(), kuyruk.size());
        EXPECT_EQ(satir.substr(satir.size() - kuyruk.size()), kuyruk) << satir;
    }
    std::string kayit;
};

TEST_F(WindowsDisAdres, KabulEdilenAdresTekArgumanOlarakGider) {
    const char* kabul[] = {
        "HTTPS://örnek.com.tr/ara?q=iki kelime&x=\"y\"",
        "http://a.b/c\\d{e}|f^g`h",
        "mailto:satis@tevako.com.tr?subject=Merhaba dünya",
        "tel:+90 212 555 00 00",
        "https://a.b/%41\"%20\"",
    };
    const char* red[] = {"javascript:alert(1)", "file:///C:/Windows/win.ini",
                         "/goreli/yol",         "https://a.b/\tx",
                         "https://a.b/%4",      "data:text/html,x"};
    std::size_t beklenen = 0;
    for (const char* a : kabul) {
        auto d = window::disAdresi(a);
        ASSERT_TRUE(d) << a;
        ASSERT_EQ(d->find_first_of(" \t\""), std::string::npos) << *d;
        window::disAc(a);
        ++beklenen;
        ASSERT_TRUE(bekle([&] { return satirlar().size() == beklenen; })) << a;
        dogrula(satirlar().back(), *d);
    }
    for (const char* a : red) window::disAc(a);
    // One more accepted address after the refused ones, so the wait below has something to wait
    // for; the record then holds that one line and nothing from the refused ones.
    window::disAc("https://son.tevako.com.tr/");
    ASSERT_TRUE(bekle([&] { return satirlar().size() == beklenen + 1; }));
    std::this_thread::sleep_for(300ms);
    auto s = satirlar();
    ASSERT_EQ(s.size(), beklenen + 1);
    dogrula(s.back(), "https://son.tevako.com.tr/");
}

TEST_F(WindowsDisAdres, IndirmeSayfasiVarsayilanIsleyiciyleAcilir) {
    app::adresiAc(ayar::indirmeAdresi);
    ASSERT_TRUE(bekle([&] { return satirlar().size() == 1; }));
    dogrula(satirlar()[0], std::string(ayar::indirmeAdresi));
}
