// The Win32 host with a stand-in browser: queue, threads, sizes, title, window map, closing.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "webview/win32/win32_webview.h"

namespace {

using ::testing::ElementsAre;
using tk::webview::HostOptions;
using tk::webview::win32::webview;

struct sahteTarayici final : tk::webview::edge::browser {
    std::vector<std::string>* olaylar;
    bool gomulur = true;
    // When set, the page is asked before a close and the answer road is kept here.
    std::function<void(bool)>* kapanisYaniti = nullptr;
    explicit sahteTarayici(std::vector<std::string>* o, bool g = true) : olaylar(o), gomulur(g) {}
    bool kapanisiSor(std::function<void(bool)> yanit) override {
        if (!kapanisYaniti) return false;
        olaylar->push_back("kapanisiSor");
        *kapanisYaniti = std::move(yanit);
        return true;
    }
    bool Embed(HWND) override {
        olaylar->push_back("Embed");
        return gomulur;
    }
    void Eval(std::string_view b) override { olaylar->push_back("Eval " + std::string(b)); }
    void Focus() override { olaylar->push_back("Focus"); }
    void Init(std::string_view b) override { olaylar->push_back("Init " + std::string(b)); }
    void Navigate(std::string_view a) override { olaylar->push_back("Navigate " + std::string(a)); }
    void NavigateToString(std::string_view h) override { olaylar->push_back("NavigateToString " + std::string(h)); }
    HRESULT NotifyParentWindowPositionChanged() override {
        olaylar->push_back("Notify");
        return S_OK;
    }
    void Resize() override { olaylar->push_back("Resize"); }
};

// Runs the loop, but never for longer than a few seconds: a host that does not stop fails the
// test instead of hanging it.
std::atomic<bool> zamanAsti{false};
void CALLBACK zamanAsimi(HWND, UINT, UINT_PTR, DWORD) {
    zamanAsti = true;
    PostQuitMessage(0);
}
bool sinirliCalistir(webview* w) {
    zamanAsti = false;
    UINT_PTR t = SetTimer(nullptr, 0, 10000, &zamanAsimi);
    w->Run();
    KillTimer(nullptr, t);
    return !zamanAsti;
}

// A window of the test's own that records the messages posted to it, to see where a drain of the
// queue ends.
std::vector<std::string>* kayitHedefi = nullptr;
LRESULT CALLBACK kayitYordami(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER + 1 && kayitHedefi) kayitHedefi->push_back("ileti " + std::to_string(wp));
    return DefWindowProcW(h, m, wp, lp);
}
HWND kayitPenceresi() {
    static HWND h = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = &kayitYordami;
        c.lpszClassName = L"tkTestKayit";
        RegisterClassW(&c);
        return CreateWindowExW(0, L"tkTestKayit", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }();
    return h;
}

class HostTest : public ::testing::Test {
   protected:
    webview* yeni(HostOptions o = {}, bool gomulur = true) {
        return tk::webview::win32::NewForTesting(std::make_unique<sahteTarayici>(&olaylar, gomulur), o);
    }
    // A host whose page is asked before its window closes.
    webview* soranSayfali() {
        auto t = std::make_unique<sahteTarayici>(&olaylar);
        t->kapanisYaniti = &kapanisYaniti;
        return tk::webview::win32::NewForTesting(std::move(t), {});
    }
    // Serves what is queued now (a bounded number of rounds, no waiting).
    static void bosalt() {
        MSG m;
        for (int i = 0; i < 64 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    // Serves messages until the condition holds, at most about two seconds.
    template <class K>
    static bool bekle(K kosul) {
        for (int i = 0; i < 200 && !kosul(); ++i) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            bosalt();
        }
        return kosul();
    }
    std::function<void(bool)> kapanisYaniti;
    void TearDown() override {
        // Leftovers of this test's queue must not reach the next test's loop.
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        kayitHedefi = nullptr;
    }
    std::vector<std::string> olaylar;
};

TEST_F(HostTest, OlusturmaPencereyiKaydederVeTarayiciyiGomer) {
    HostOptions o;
    o.Window.Title = "Deneme — Şube";
    webview* w = yeni(o);
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(tk::webview::win32::getWindowContext(h), w);
    EXPECT_EQ(tk::webview::win32::getWindowContext(kayitPenceresi()), nullptr);
    wchar_t sinif[32];
    GetClassNameW(h, sinif, 32);
    EXPECT_STREQ(sinif, L"webview");
    wchar_t baslik[64];
    GetWindowTextW(h, baslik, 64);
    EXPECT_STREQ(baslik, L"Deneme — Şube");
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    // Embed, then Resize once it has succeeded (the window's own WM_SIZE may add more).
    auto embed = std::find(olaylar.begin(), olaylar.end(), "Embed");
    ASSERT_NE(embed, olaylar.end());
    EXPECT_NE(std::find(embed, olaylar.end(), "Resize"), olaylar.end());

    // Another thread finds the same host.
    webview* bulunan = nullptr;
    std::thread([&] { bulunan = tk::webview::win32::getWindowContext(h); }).join();
    EXPECT_EQ(bulunan, w);
    w->Destroy();
    EXPECT_TRUE(sinirliCalistir(w));
}

TEST_F(HostTest, GommeBasarisizsaPencereKapanirVeHicbirSeyDonmez) {
    HWND yaratilan = nullptr;
    HostOptions o;
    o.Window.CreatedCallback = [&](void* h) {
        yaratilan = static_cast<HWND>(h);
        return false;
    };
    EXPECT_EQ(yeni(o, false), nullptr);
    ASSERT_NE(yaratilan, nullptr);
    // The window was asked to close; serving that request destroys it.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_FALSE(IsWindow(yaratilan));
}

TEST_F(HostTest, KonumVeGosterim) {
    const int ekranW = GetSystemMetrics(SM_CXSCREEN), ekranH = GetSystemMetrics(SM_CYSCREEN);
    struct durum {
        unsigned w, h;
        bool cagriGosterir;  // CreatedCallback places and shows the window itself
        bool buyuk;          // Maximized
        int x, y;            // expected position (centred)
        bool buyutulmus;
    };
    const durum durumlar[] = {
        {300, 200, true, true, (ekranW - 300) / 2, (ekranH - 200) / 2, false},
        // Larger than the screen: negative by half the excess.
        {static_cast<unsigned>(ekranW + 200), static_cast<unsigned>(ekranH + 100), true, false, -100, -50, false},
        {300, 200, false, true, 0, 0, true},
    };
    for (const auto& d : durumlar) {
        HostOptions o;
        o.Window.Width = d.w;
        o.Window.Height = d.h;
        o.Window.Centered = true;
        o.Window.Maximized = d.buyuk;
        o.Window.CreatedCallback = [&](void* h) {
            if (d.cagriGosterir) ShowWindow(static_cast<HWND>(h), SW_SHOWNORMAL);
            return d.cagriGosterir;
        };
        webview* w = yeni(o);
        ASSERT_NE(w, nullptr);
        HWND h = static_cast<HWND>(w->Window());
        EXPECT_TRUE(IsWindowVisible(h));
        EXPECT_EQ(IsZoomed(h) != FALSE, d.buyutulmus) << d.w << "x" << d.h;
        if (!d.buyutulmus) {
            RECT r;
            GetWindowRect(h, &r);
            EXPECT_EQ(r.left, d.x) << d.w << "x" << d.h;
            EXPECT_EQ(r.top, d.y) << d.w << "x" << d.h;
        }
        // No icon resource: the stock application icon, as large and small icon of the class.
        EXPECT_NE(GetClassLongPtrW(h, GCLP_HICON), 0);
        w->Destroy();
        EXPECT_TRUE(sinirliCalistir(w));
    }
}

TEST_F(HostTest, KuyrukBirSeferdeBosalirSonradanEklenenSonrakiSefere) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> sira;
    kayitHedefi = &sira;
    HWND kayit = kayitPenceresi();
    // Three dispatch messages around a window message: the first drain runs all three functions,
    // before the window message is served.
    w->Dispatch([&] {
        sira.push_back("A");
        // Queued from a queued function: not in this drain, but in the next one, which the
        // second of the three dispatch messages starts after the window message has been served.
        w->Dispatch([&] {
            sira.push_back("D");
            // Everything still queued finds an empty queue: nothing runs twice.
            w->Dispatch([w] { w->Terminate(); });
        });
        PostMessageW(kayit, WM_USER + 1, 2, 0);
    });
    PostMessageW(kayit, WM_USER + 1, 1, 0);
    w->Dispatch([&] { sira.push_back("B"); });
    w->Dispatch([&] { sira.push_back("C"); });
    EXPECT_TRUE(sira.empty());
    EXPECT_TRUE(sinirliCalistir(w));
    EXPECT_THAT(sira, ElementsAre("A", "B", "C", "ileti 1", "D", "ileti 2"));
}

TEST_F(HostTest, BaskaIpliklerdenDispatchPencereIpligindeSirasiyla) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    const DWORD pencereIpligi = GetCurrentThreadId();
    constexpr int iplikSayisi = 4, adet = 200;
    std::vector<std::vector<int>> gorulen(iplikSayisi);
    std::atomic<int> yanlisIplik{0};
    std::thread yonetici([&] {
        std::vector<std::thread> iplikler;
        for (int i = 0; i < iplikSayisi; ++i)
            iplikler.emplace_back([&, i] {
                for (int k = 0; k < adet; ++k)
                    w->Dispatch([&, i, k] {
                        if (GetCurrentThreadId() != pencereIpligi) ++yanlisIplik;
                        gorulen[i].push_back(k);
                    });
            });
        for (auto& t : iplikler) t.join();
        w->Dispatch([w] { w->Terminate(); });
    });
    EXPECT_TRUE(sinirliCalistir(w));
    yonetici.join();
    EXPECT_EQ(yanlisIplik.load(), 0);
    for (int i = 0; i < iplikSayisi; ++i) {
        ASSERT_EQ(gorulen[i].size(), static_cast<std::size_t>(adet)) << "iplik " << i;
        for (int k = 0; k < adet; ++k) ASSERT_EQ(gorulen[i][k], k) << "iplik " << i;
    }
}

TEST_F(HostTest, BaskaIpliktenDestroyDonguyuBitirir) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    std::thread t([w] {
        Sleep(50);
        w->Destroy();
    });
    EXPECT_TRUE(sinirliCalistir(w));
    t.join();
    EXPECT_FALSE(IsWindow(h));
    w->Destroy();  // after the loop: posts to a window that is gone, and nothing happens
}

// Closing asks the page first; the window goes only after the page has let go of its document.
TEST_F(HostTest, KapatmaSayfayaSorulurIzinVerinceYokEdilir) {
    webview* w = soranSayfali();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    PostMessageW(h, WM_CLOSE, 0, 0);
    bosalt();
    ASSERT_TRUE(kapanisYaniti) << "the page was not asked";
    EXPECT_TRUE(IsWindow(h)) << "destroyed before the page answered";
    // A second close while the page has the question asks nothing more.
    PostMessageW(h, WM_CLOSE, 0, 0);
    bosalt();
    EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), "kapanisiSor"), 1);
    EXPECT_TRUE(IsWindow(h));

    kapanisYaniti(true);
    EXPECT_TRUE(sinirliCalistir(w));
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(HostTest, SayfaKalmayiSecersePencereKalirSonrakiKapatmaYenidenSorar) {
    webview* w = soranSayfali();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    PostMessageW(h, WM_CLOSE, 0, 0);
    bosalt();
    ASSERT_TRUE(kapanisYaniti);
    auto yanit = std::exchange(kapanisYaniti, nullptr);
    yanit(false);
    bosalt();
    EXPECT_TRUE(IsWindow(h));

    PostMessageW(h, WM_CLOSE, 0, 0);
    bosalt();
    EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), "kapanisiSor"), 2);
    ASSERT_TRUE(kapanisYaniti);
    kapanisYaniti(true);
    EXPECT_TRUE(sinirliCalistir(w));
    EXPECT_FALSE(IsWindow(h));
}

// Destroy is not the user's close: the window goes without asking the page.
TEST_F(HostTest, DestroySayfayaSormadanKapatir) {
    webview* w = soranSayfali();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    w->Destroy();
    EXPECT_TRUE(sinirliCalistir(w));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(std::count(olaylar.begin(), olaylar.end(), "kapanisiSor"), 0);
}

// A page that never answers: after the time limit the user is asked; "no" keeps the window, a
// later close asks again, and "yes" closes it without the page.
TEST_F(HostTest, YanitsizSayfadaSureDolunaKullaniciyaSorulur) {
    webview* w = soranSayfali();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    int soruldu = 0;
    bool cevap = false;
    w->kapanisForTesting(30, [&] {
        ++soruldu;
        return cevap;
    });
    PostMessageW(h, WM_CLOSE, 0, 0);
    ASSERT_TRUE(bekle([&] { return soruldu == 1; }));
    bosalt();
    EXPECT_TRUE(IsWindow(h));

    cevap = true;
    PostMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_TRUE(sinirliCalistir(w));
    EXPECT_EQ(soruldu, 2);
    EXPECT_FALSE(IsWindow(h));
}

// The page let go only after the user had said "keep it": the close the user asked for goes on.
TEST_F(HostTest, GecGelenIzinPencereyiKapatir) {
    webview* w = soranSayfali();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    int soruldu = 0;
    w->kapanisForTesting(30, [&] {
        ++soruldu;
        return false;
    });
    PostMessageW(h, WM_CLOSE, 0, 0);
    ASSERT_TRUE(bekle([&] { return soruldu == 1; }));
    ASSERT_TRUE(IsWindow(h));
    ASSERT_TRUE(kapanisYaniti);
    kapanisYaniti(true);
    EXPECT_TRUE(sinirliCalistir(w));
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(HostTest, BaslikNulIcerirseBos) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    wchar_t b[64];
    w->SetTitle("Kasa — İğdır");
    GetWindowTextW(h, b, 64);
    EXPECT_STREQ(b, L"Kasa — İğdır");
    w->SetTitle(std::string_view("Kasa\0gizli", 10));
    GetWindowTextW(h, b, 64);
    EXPECT_STREQ(b, L"");
    w->Destroy();
    EXPECT_TRUE(sinirliCalistir(w));
}

MINMAXINFO sinirlar(HWND h) {
    MINMAXINFO m{};
    m.ptMaxSize = {11, 12};
    m.ptMaxTrackSize = {13, 14};
    m.ptMinTrackSize = {15, 16};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
    return m;
}

TEST_F(HostTest, BoyutIpuclari) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    HWND h = static_cast<HWND>(w->Window());
    const LONG_PTR boyutlanir = WS_THICKFRAME | WS_MAXIMIZEBOX;
    RECT once, r;
    GetWindowRect(h, &once);

    // Minimum and maximum: recorded, window stays sizable, size unchanged.
    w->SetSize(900, 600, tk::webview::HintMinimum);
    w->SetSize(1000, 800, tk::webview::HintMaximum);
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & boyutlanir, boyutlanir);
    GetWindowRect(h, &r);
    EXPECT_EQ(r.right - r.left, once.right - once.left);
    EXPECT_EQ(r.bottom - r.top, once.bottom - once.top);
    MINMAXINFO m = sinirlar(h);
    EXPECT_EQ(m.ptMinTrackSize.x, 900);
    EXPECT_EQ(m.ptMinTrackSize.y, 600);
    EXPECT_EQ(m.ptMaxTrackSize.x, 1000);
    EXPECT_EQ(m.ptMaxTrackSize.y, 800);
    EXPECT_EQ(m.ptMaxSize.x, 1000);
    EXPECT_EQ(m.ptMaxSize.y, 800);

    // Zero or negative limits are recorded and then ignored.
    w->SetSize(0, 600, tk::webview::HintMinimum);
    w->SetSize(1000, -1, tk::webview::HintMaximum);
    m = sinirlar(h);
    EXPECT_EQ(m.ptMinTrackSize.x, 15);
    EXPECT_EQ(m.ptMaxTrackSize.x, 13);
    EXPECT_EQ(m.ptMaxSize.x, 11);

    // Fixed: no sizing border, no maximise box, client area exactly as asked.
    olaylar.clear();
    w->SetSize(500, 300, tk::webview::HintFixed);
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & boyutlanir, 0);
    GetClientRect(h, &r);
    EXPECT_EQ(r.right, 500);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(olaylar.back(), "Resize");

    // None: sizable again, client area as asked.
    w->SetSize(700, 400, tk::webview::HintNone);
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & boyutlanir, boyutlanir);
    GetClientRect(h, &r);
    EXPECT_EQ(r.right, 700);
    EXPECT_EQ(r.bottom, 400);
    w->Destroy();
    EXPECT_TRUE(sinirliCalistir(w));
}

TEST_F(HostTest, PencereIletileriTarayiciya) {
    struct durum {
        bool otomatikOdak;
        std::vector<std::string> beklenen;
    };
    const durum durumlar[] = {
        {true, {"Focus", "Notify", "Notify", "Resize"}},
        {false, {"Notify", "Notify", "Resize"}},
    };
    for (const auto& d : durumlar) {
        HostOptions o;
        o.AutoFocus = d.otomatikOdak;
        webview* w = yeni(o);
        ASSERT_NE(w, nullptr);
        HWND h = static_cast<HWND>(w->Window());
        olaylar.clear();
        SendMessageW(h, WM_ACTIVATE, WA_CLICKACTIVE, 0);
        SendMessageW(h, WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessageW(h, WM_MOVE, 0, 0);
        RECT r{};
        SendMessageW(h, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        SendMessageW(h, WM_SIZE, 0, 0);
        EXPECT_EQ(olaylar, d.beklenen) << "AutoFocus=" << d.otomatikOdak;
        w->Destroy();
        EXPECT_TRUE(sinirliCalistir(w));
    }
}

TEST_F(HostTest, IslemlerTarayiciyaGider) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    olaylar.clear();
    w->Navigate("https://kuvra.tevako.com.tr/");
    w->SetHtml("<p>merhaba</p>");
    w->Init("var a=1");
    w->Eval("a+1");
    EXPECT_THAT(olaylar, ElementsAre("Navigate https://kuvra.tevako.com.tr/", "NavigateToString <p>merhaba</p>",
                                     "Init var a=1", "Eval a+1"));
    w->Destroy();
    EXPECT_TRUE(sinirliCalistir(w));
}

// A page call reaches its binding on the window thread and the reply script runs through the
// queue, after the binding has returned.
TEST_F(HostTest, SayfaCagrisiBaglamayaVeYanitKuyrukla) {
    webview* w = yeni();
    ASSERT_NE(w, nullptr);
    std::vector<std::string> sira;
    w->Bind("tkTopla", [&](int a, int b) {
        sira.push_back("bağlama");
        return a + b;
    });
    w->Bind(
        "tkGizli", [] { return 1; }, tk::webview::Erisim::KendiBelgesi);
    olaylar.clear();
    w->msgcb(R"({"id":7,"method":"tkTopla","params":[2,3]})", false);
    w->msgcb(R"({"id":8,"method":"tkGizli","params":[]})", false);
    EXPECT_THAT(sira, ElementsAre("bağlama"));
    EXPECT_TRUE(olaylar.empty()) << "the reply waits for the queue";
    w->Dispatch([w] { w->Terminate(); });
    EXPECT_TRUE(sinirliCalistir(w));
    ASSERT_EQ(olaylar.size(), 2u);
    EXPECT_THAT(olaylar[0], ::testing::StartsWith("Eval window._rpc[7].resolve(5)"));
    EXPECT_THAT(olaylar[1], ::testing::StartsWith("Eval window._rpc[8].reject("));
    EXPECT_THAT(olaylar[1], ::testing::HasSubstr("yalnızca pencerenin kendi sayfasından"));
}

}  // namespace
