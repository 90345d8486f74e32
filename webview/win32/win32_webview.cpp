#include "webview/win32/win32_webview.h"

#include <map>
#include <optional>
#include <string>
#include <shared_mutex>
#include <utility>

#include "core/ileti.h"
#include "webview/edge/metin.h"

namespace tk::webview::win32 {
namespace {

constexpr UINT dispatchMesaji = WM_APP;
constexpr UINT kesinKapatMesaji = WM_APP + 1;  // the page let go: the window goes now
constexpr UINT_PTR kapanisZamanlayicisi = 0x4B50;

bool yanitsizSayfaSorusu() {
    return core::soru(kapatmaSorusuBasligi,
                      std::string("Sayfa yanıt vermiyor. ") + kapatmaSorusu + "\n\nPencere yine de kapatılsın mı?");
}

// The find bar's script (see bulma_cubugu.inc) with the shell's texts written in.
constexpr std::string_view bulmaKalibi =
#include "webview/win32/bulma_cubugu.inc"
    ;

std::string jsMetni(std::string_view t) {
    std::string r = "'";
    for (char c : t) {
        if (c == '\'' || c == '\\') r += '\\';
        if (c == '\n') {
            r += "\\n";
            continue;
        }
        r += c;
    }
    return r + "'";
}

std::string bulmaBetigi() {
    std::string b(bulmaKalibi);
    const std::pair<std::string_view, std::string_view> yerler[] = {
        {"{{BUL_YER_TUTUCU}}", bulYerTutucu}, {"{{BUL_ONCEKI}}", bulOnceki},  {"{{BUL_SONRAKI}}", bulSonraki},
        {"{{BUL_KAPAT}}", bulKapat},          {"{{BULUNAMADI}}", bulunamadi},
    };
    for (const auto& [yer, metin] : yerler) {
        for (size_t i = b.find(yer); i != std::string::npos; i = b.find(yer, i)) {
            std::string m = jsMetni(metin);
            b.replace(i, yer.size(), m);
            i += m.size();
        }
    }
    return b;
}

constexpr wchar_t sinifAdi[] = L"webview";

std::shared_mutex baglamKilidi;
std::map<HWND, webview*>& baglamlar() {
    static std::map<HWND, webview*> m;
    return m;
}

}  // namespace

webview* getWindowContext(HWND h) {
    std::shared_lock k(baglamKilidi);
    auto& m = baglamlar();
    auto i = m.find(h);
    return i == m.end() ? nullptr : i->second;
}

void setWindowContext(HWND h, webview* w) {
    std::unique_lock k(baglamKilidi);
    baglamlar()[h] = w;
}

webview::webview(std::unique_ptr<edge::browser> b, bool autofocus) : browser_(std::move(b)), autofocus_(autofocus) {}

bool webview::CreateWithOptions(const HostWindowOptions& o) {
    mainthread_ = GetCurrentThreadId();
    HMODULE modul = nullptr;
    GetModuleHandleExW(0, nullptr, &modul);

    HICON simge = nullptr;
    if (o.IconResource != 0) {
        simge = static_cast<HICON>(
            LoadImageW(modul, MAKEINTRESOURCEW(o.IconResource), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    } else {
        simge = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_SHARED));
    }
    WNDCLASSEXW sinif{};
    sinif.cbSize = sizeof sinif;
    sinif.lpfnWndProc = &webview::pencereYordami;
    sinif.hInstance = modul;
    sinif.hIcon = simge;
    sinif.hIconSm = simge;
    sinif.lpszClassName = sinifAdi;
    RegisterClassExW(&sinif);  // a second host of the process finds the class already there

    int w = o.Width ? static_cast<int>(o.Width) : 640;
    int h = o.Height ? static_cast<int>(o.Height) : 480;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (o.Centered) {
        x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    }
    std::wstring baslik = o.Title.find('\0') == std::string::npos ? edge::genis(o.Title) : std::wstring();
    HWND pencere =
        CreateWindowExW(0, sinifAdi, baslik.c_str(), WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr, nullptr, modul, nullptr);
    // Without a window there is nothing to show the browser in; the caller tells the user.
    if (!pencere) return false;
    hwnd_.store(pencere);
    setWindowContext(pencere, this);

    bool gosterdi = o.CreatedCallback && o.CreatedCallback(pencere);
    if (!gosterdi) ShowWindow(pencere, o.Maximized ? SW_MAXIMIZE : SW_SHOW);
    UpdateWindow(pencere);
    SetFocus(pencere);

    if (!browser_->Embed(pencere)) {
        PostMessageW(pencere, WM_CLOSE, 0, 0);
        return false;
    }
    browser_->Resize();
    return true;
}

LRESULT CALLBACK webview::pencereYordami(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    webview* w = getWindowContext(h);
    if (!w) return DefWindowProcW(h, msg, wp, lp);
    return w->mesajIsle(h, msg, wp, lp);
}

LRESULT webview::mesajIsle(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_MOVE:
        case WM_MOVING: (void)browser_->NotifyParentWindowPositionChanged(); return 0;
        case WM_SIZE: browser_->Resize(); return 0;
        case WM_ACTIVATE:
            if (wp != 0 && autofocus_) browser_->Focus();
            return 0;
        case WM_CLOSE: kapatmayiIste(h); return 0;
        case kesinKapatMesaji: DestroyWindow(h); return 0;
        case WM_TIMER:
            if (wp != kapanisZamanlayicisi) return DefWindowProcW(h, msg, wp, lp);
            KillTimer(h, kapanisZamanlayicisi);
            if (!kapaniyor_) return 0;
            // The page still has not answered: hung, or its question is still open. The user
            // decides; "no" keeps the window, and a later answer of the page still counts.
            kapaniyor_ = false;
            if ((kapanisSorusu_ ? kapanisSorusu_() : yanitsizSayfaSorusu()) && IsWindow(h)) DestroyWindow(h);
            return 0;
        case WM_GETMINMAXINFO: {
            auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
            if (maxsz_.x > 0 && maxsz_.y > 0) {
                mm->ptMaxSize = maxsz_;
                mm->ptMaxTrackSize = maxsz_;
            }
            if (minsz_.x > 0 && minsz_.y > 0) mm->ptMinTrackSize = minsz_;
            return 0;
        }
        case WM_NCLBUTTONDOWN: SetFocus(hwnd_.load()); return DefWindowProcW(h, msg, wp, lp);
        default: return DefWindowProcW(h, msg, wp, lp);
    }
}

void webview::kapatmayiIste(HWND h) {
    if (kapaniyor_) return;  // the page has the question already
    bool soruldu = browser_->kapanisiSor([this, h](bool izin) {
        KillTimer(h, kapanisZamanlayicisi);
        kapaniyor_ = false;
        // Not inside the browser's event: the window goes from the queue.
        if (izin) PostMessageW(h, kesinKapatMesaji, 0, 0);
    });
    if (!soruldu) {
        DestroyWindow(h);  // no page to ask (the browser never came up)
        return;
    }
    kapaniyor_ = true;
    SetTimer(h, kapanisZamanlayicisi, kapanisSuresi_, nullptr);
}

// Not the user's close: the window goes without asking its page.
void webview::Destroy() { PostMessageW(hwnd_.load(), kesinKapatMesaji, 0, 0); }

void webview::BulmaCubugu() { browser_->Eval(bulmaBetigi()); }

bool webview::tuscb(std::string_view tus, bool ctrl, bool alt) {
    std::optional<KabukTusu> t = kabukTusu(tus, ctrl, alt);
    return t && kabukTusunaBasildi(*t);
}

void webview::Dispatch(std::function<void()> f) {
    {
        std::lock_guard k(m_);
        dispatchq_.push_back(std::move(f));
    }
    PostThreadMessageW(mainthread_, dispatchMesaji, 0, 0);
}

// Runs everything queued until now, in order, without the lock: a queued function may queue
// more, which waits for the next dispatch message.
void webview::kuyruguBosalt() {
    std::deque<std::function<void()>> al;
    {
        std::lock_guard k(m_);
        al.swap(dispatchq_);
    }
    for (auto& f : al) f();
}

void webview::Run() {
    MSG msg;
    for (;;) {
        // -1 (an invalid argument) cannot happen with these arguments; it ends the loop rather
        // than spinning on it.
        if (GetMessageW(&msg, nullptr, 0, 0) == -1) return;
        if (msg.message == dispatchMesaji) kuyruguBosalt();
        if (msg.message == WM_QUIT) return;
        HWND kok = GetAncestor(msg.hwnd, GA_ROOT);
        if (IsDialogMessageW(kok, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void webview::Terminate() { PostQuitMessage(0); }

void webview::SetTitle(std::string_view baslik) {
    std::wstring w = baslik.find('\0') == std::string_view::npos ? edge::genis(baslik) : std::wstring();
    SetWindowTextW(hwnd_.load(), w.c_str());
}

void webview::SetSize(int genislik, int yukseklik, Hint ipucu) {
    HWND h = hwnd_.load();
    LONG_PTR stil = GetWindowLongPtrW(h, GWL_STYLE);
    if (ipucu == HintFixed)
        stil &= ~static_cast<LONG_PTR>(WS_THICKFRAME | WS_MAXIMIZEBOX);
    else
        stil |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    SetWindowLongPtrW(h, GWL_STYLE, stil);

    if (ipucu == HintMaximum) {
        maxsz_ = POINT{genislik, yukseklik};
        return;
    }
    if (ipucu == HintMinimum) {
        minsz_ = POINT{genislik, yukseklik};
        return;
    }
    // The frame is measured for the style the window has now: a fixed window has a thinner
    // border than a sizable one, and its client area must still come out at exactly the size asked.
    RECT r{0, 0, genislik, yukseklik};
    AdjustWindowRect(&r, static_cast<DWORD>(stil), FALSE);
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    browser_->Resize();
}

webview* NewForTesting(std::unique_ptr<edge::browser> b, const HostOptions& o) {
    auto* w = new webview(std::move(b), o.AutoFocus);  // never freed, as every host
    if (!w->CreateWithOptions(o.Window)) return nullptr;
    return w;
}

}  // namespace tk::webview::win32

namespace tk::webview {

WebView* NewWithOptions(const HostOptions& o) {
    auto c = std::make_unique<edge::Chromium>();  // NewChromium
    edge::Chromium* tarayici = c.get();
    // Never freed: the window context map keeps pointing at it, even when creation failed.
    auto* w = new win32::webview(std::move(c), o.AutoFocus);
    tarayici->MessageCallback = [w](std::string_view metin, bool kendiBelgesi) { w->msgcb(metin, kendiBelgesi); };
    tarayici->GezintiCallback = [w](Gezinti g, std::string_view adres) { w->gezcb(g, adres); };
    tarayici->YeniPencereKarari = [w](const yeniPencereIstegi& i) { return w->yenicb(i); };
    tarayici->TamEkranCallback = [w](bool tam) { w->tamcb(tam); };
    tarayici->AcceleratorKeyCallback = [w](std::string_view tus, bool ctrl, bool alt) {
        return w->tuscb(tus, ctrl, alt);
    };
    // The offline programs and the launcher take no downloads.
    tarayici->IndirmeIzni = o.BulutPenceresi;
    tarayici->DataPath = o.DataPath;
    // Vendor pages paste what the user scanned or copied; nobody else reads the clipboard unasked.
    tarayici->izinVer(wv2::COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ, wv2::COREWEBVIEW2_PERMISSION_STATE_ALLOW,
                      edge::IzinKapsami::SaticiSayfalari);
    if (!w->CreateWithOptions(o.Window)) return nullptr;
    tarayici->ayarlariUygula({o.DevMode, o.ContextMenus, o.LockDown}, [] { return yukleyici::calismaZamaniYeniMi(); });
    return w;
}

}  // namespace tk::webview
