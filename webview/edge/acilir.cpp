#include "webview/edge/acilir.h"

#include <algorithm>

namespace tk::webview::edge {
namespace {

using namespace tk::wv2;

constexpr wchar_t sinifAdi[] = L"tk-acilir";
constexpr UINT_PTR baslikZamanlayicisi = 1;
constexpr UINT baslikAraligi = 1000;  // ms; a page may set its title long after its load
constexpr UINT kapatMesaji = WM_APP + 2;
// The runtime's own floor for a size the page asks for.
constexpr LONG enKucuk = 100;

void sinifKaydet() {
    static bool kayitli = false;
    if (kayitli) return;
    WNDCLASSEXW s{};
    s.cbSize = sizeof s;
    s.lpfnWndProc = DefWindowProcW;  // replaced per window once its object is attached
    s.hInstance = GetModuleHandleW(nullptr);
    s.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    s.lpszClassName = sinifAdi;
    RegisterClassExW(&s);
    kayitli = true;
}

}  // namespace

acilirPencere::acilirPencere(Chromium* sahip, ICoreWebView2NewWindowRequestedEventArgs* istek,
                             ICoreWebView2Deferral* erteleme)
    : sahip_(sahip), istek_(istek), erteleme_(erteleme) {}

void acilirPencere::baslat(ICoreWebView2Environment* ortam, HWND sahipPencere, ICoreWebView2WindowFeatures* ozellik) {
    RECT sahipDortgen{};
    if (sahipPencere) GetWindowRect(sahipPencere, &sahipDortgen);
    LONG x = sahipDortgen.left + 40, y = sahipDortgen.top + 40;
    LONG w = std::max<LONG>(sahipDortgen.right - sahipDortgen.left, 640);
    LONG h = std::max<LONG>(sahipDortgen.bottom - sahipDortgen.top, 480);
    bool istemciBoyutu = false;
    if (ozellik) {
        BOOL boyut = FALSE, konum = FALSE;
        (void)ozellik->lpVtbl->get_HasSize(ozellik, &boyut);
        (void)ozellik->lpVtbl->get_HasPosition(ozellik, &konum);
        if (boyut) {
            UINT32 gw = 0, gy = 0;
            (void)ozellik->lpVtbl->get_Width(ozellik, &gw);
            (void)ozellik->lpVtbl->get_Height(ozellik, &gy);
            w = std::max<LONG>(static_cast<LONG>(std::min<UINT32>(gw, 16384)), enKucuk);
            h = std::max<LONG>(static_cast<LONG>(std::min<UINT32>(gy, 16384)), enKucuk);
            istemciBoyutu = true;
        }
        if (konum) {
            UINT32 gx = 0, gt = 0;
            (void)ozellik->lpVtbl->get_Left(ozellik, &gx);
            (void)ozellik->lpVtbl->get_Top(ozellik, &gt);
            x = static_cast<LONG>(std::min<UINT32>(gx, 16384));
            y = static_cast<LONG>(std::min<UINT32>(gt, 16384));
        }
    }
    constexpr DWORD stil = WS_OVERLAPPEDWINDOW;
    // The size window.open gives is the page's area; the frame comes on top of it.
    if (istemciBoyutu) {
        RECT r{0, 0, w, h};
        AdjustWindowRectEx(&r, stil, FALSE, WS_EX_APPWINDOW);
        w = r.right - r.left;
        h = r.bottom - r.top;
    }

    sinifKaydet();
    // Owned by the app window: above it, minimised and destroyed with it. Its own taskbar button
    // groups with the app's (the process's AppUserModelID).
    hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, sinifAdi, L"", stil, x, y, w, h, sahipPencere, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_ || !ortam) {
        if (hwnd_) DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        return istegiBitir(nullptr);
    }
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&acilirPencere::yordam));
    if (sahipPencere) {
        auto buyuk = reinterpret_cast<HICON>(GetClassLongPtrW(sahipPencere, GCLP_HICON));
        auto kucuk = reinterpret_cast<HICON>(GetClassLongPtrW(sahipPencere, GCLP_HICONSM));
        if (buyuk) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(buyuk));
        if (kucuk || buyuk)
            SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(kucuk ? kucuk : buyuk));
    }
    ShowWindow(hwnd_, SW_SHOW);
    HRESULT hr = ortam->lpVtbl->CreateCoreWebView2Controller(ortam, hwnd_, &controllerCompleted_);
    if (FAILED(hr)) {
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        istegiBitir(nullptr);
    }
}

void acilirPencere::istegiBitir(ICoreWebView2* yeni) {
    if (!istek_) return;
    if (yeni) (void)istek_->lpVtbl->put_NewWindow(istek_, yeni);
    // Handled with no window: the opener gets a window that never loads rather than the
    // runtime's own popup, which would not be a window of the shell.
    (void)istek_->lpVtbl->put_Handled(istek_, TRUE);
    if (erteleme_) {
        (void)erteleme_->lpVtbl->Complete(erteleme_);
        erteleme_->lpVtbl->Release(erteleme_);
        erteleme_ = nullptr;
    }
    istek_->lpVtbl->Release(istek_);
    istek_ = nullptr;
}

void acilirPencere::ControllerCompleted(HRESULT sonuc, ICoreWebView2Controller* denetci) {
    ICoreWebView2* wv = nullptr;
    if (SUCCEEDED(sonuc) && !denetci) sonuc = E_POINTER;
    if (SUCCEEDED(sonuc)) {
        sonuc = denetci->lpVtbl->get_CoreWebView2(denetci, &wv);
        if (SUCCEEDED(sonuc) && !wv) sonuc = E_POINTER;
    }
    // The user may have closed the empty window before its browser came.
    if (FAILED(sonuc) || !acik()) {
        if (SUCCEEDED(sonuc) && denetci) (void)denetci->lpVtbl->Close(denetci);
        if (acik()) DestroyWindow(hwnd_);
        return istegiBitir(nullptr);
    }
    denetci->lpVtbl->AddRef(denetci);
    controller_ = denetci;
    webview_ = wv;
    // Settings first, so they hold for the popup's first document.
    if (sahip_->ayarVar_) (void)ayarlariYaz(wv, sahip_->ayar_, [y = sahip_->yeniCalismaZamani_] { return y; });
    EventRegistrationToken t{};
    (void)wv->lpVtbl->add_WindowCloseRequested(wv, &closeRequested_, &t);
    (void)wv->lpVtbl->add_NavigationCompleted(wv, &navigationCompleted_, &t);
    (void)wv->lpVtbl->add_PermissionRequested(wv, &sahip_->permissionRequested_, &t);
    // A popup's own requests get the same decision as the app window's.
    (void)wv->lpVtbl->add_NewWindowRequested(wv, &sahip_->newWindowRequested_, &t);
    istegiBitir(wv);
    boyutla();
    SetTimer(hwnd_, baslikZamanlayicisi, baslikAraligi, nullptr);
    (void)denetci->lpVtbl->MoveFocus(denetci, COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

void acilirPencere::WindowCloseRequested(ICoreWebView2*, IUnknown*) {
    // Not inside the runtime's event: the window and its browser go from the queue.
    if (acik()) PostMessageW(hwnd_, kapatMesaji, 0, 0);
}

void acilirPencere::NavigationCompleted(ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*) {
    basligiGuncelle();
}

void acilirPencere::basligiGuncelle() {
    if (!webview_ || !acik()) return;
    LPWSTR t = nullptr;
    if (FAILED(webview_->lpVtbl->get_DocumentTitle(webview_, &t)) || !t) return;
    std::wstring yeni(t);
    CoTaskMemFree(t);
    if (yeni == baslik_) return;
    baslik_ = yeni;
    SetWindowTextW(hwnd_, baslik_.c_str());
}

void acilirPencere::boyutla() {
    if (!controller_ || !acik()) return;
    RECT r{};
    GetClientRect(hwnd_, &r);
    (void)controller_->lpVtbl->put_Bounds(controller_, r);
}

LRESULT CALLBACK acilirPencere::yordam(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* p = reinterpret_cast<acilirPencere*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (!p) return DefWindowProcW(h, msg, wp, lp);
    return p->mesajIsle(h, msg, wp, lp);
}

LRESULT acilirPencere::mesajIsle(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE: boyutla(); return 0;
        case WM_MOVE:
        case WM_MOVING:
            if (controller_) (void)controller_->lpVtbl->NotifyParentWindowPositionChanged(controller_);
            return 0;
        case WM_ACTIVATE:
            if (wp != 0 && controller_)
                (void)controller_->lpVtbl->MoveFocus(controller_, COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
            return 0;
        case WM_TIMER:
            if (wp == baslikZamanlayicisi) basligiGuncelle();
            return 0;
        case kapatMesaji: DestroyWindow(h); return 0;
        case WM_DESTROY:
            // Also when the app window goes and takes its owned windows with it. A popup never
            // ends the loop: only the app window's own end does.
            KillTimer(h, baslikZamanlayicisi);
            if (controller_) {
                (void)controller_->lpVtbl->Close(controller_);
                controller_->lpVtbl->Release(controller_);
                controller_ = nullptr;
            }
            if (webview_) {
                webview_->lpVtbl->Release(webview_);
                webview_ = nullptr;
            }
            SetWindowLongPtrW(h, GWLP_USERDATA, 0);
            hwnd_ = nullptr;
            return 0;
        default: return DefWindowProcW(h, msg, wp, lp);
    }
}

}  // namespace tk::webview::edge
