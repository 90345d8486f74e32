// A popup window of the shell: the window a page's window.open (or a link with a target) gets
// when the host decides it opens inside the shell. Its browser comes from the environment of the
// window that asked, so it shares the profile (cookies, storage) and the opener's script holds a
// real window: postMessage works both ways and window.close() from the popup closes it.
//
// The window is owned by the app window (it stays above it, goes with it, and is destroyed with
// it), carries the app window's icon, and its title follows its page. Popup pages get no bridge
// and no host bindings: a sign-in or print page has nothing to ask the host.
//
// Thread rule: the window thread only, as everything of the browser embedding. Objects are never
// freed: the runtime may still hold the handlers after the window has gone.
#pragma once
#include <windows.h>

#include <string>

#include "webview/edge/chromium.h"
#include "webview/edge/wv2.h"

namespace tk::webview::edge {

class acilirPencere {
   public:
    // Takes over the request (it keeps args and the deferral until the request is settled).
    acilirPencere(Chromium* sahip, wv2::ICoreWebView2NewWindowRequestedEventArgs* istek,
                  wv2::ICoreWebView2Deferral* erteleme);
    acilirPencere(const acilirPencere&) = delete;
    acilirPencere& operator=(const acilirPencere&) = delete;

    // Creates the window next to its owner with the size and place the page asked for (or the
    // owner's size when it asked for none) and starts creating its browser. On any failure the
    // request is settled with no window at all; the page's window.open gets null.
    void baslat(wv2::ICoreWebView2Environment* ortam, HWND sahipPencere, wv2::ICoreWebView2WindowFeatures* ozellik);

    [[nodiscard]] HWND pencere() const { return hwnd_; }
    [[nodiscard]] bool acik() const { return hwnd_ != nullptr && IsWindow(hwnd_); }
    [[nodiscard]] wv2::ICoreWebView2* tarayici() const { return webview_; }
    [[nodiscard]] wv2::ICoreWebView2Controller* denetci() const { return controller_; }

    // The handlers' targets.
    void ControllerCompleted(HRESULT sonuc, wv2::ICoreWebView2Controller* denetci);
    void WindowCloseRequested(wv2::ICoreWebView2* gonderen, IUnknown* a);
    void NavigationCompleted(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2NavigationCompletedEventArgs* a);

    // Reads the page's title into the window's (also on a timer: titles change after the load).
    void basligiGuncelle();

   private:
    static LRESULT CALLBACK yordam(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT mesajIsle(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    // Settles the page's request: with the new browser as its window, or with none.
    void istegiBitir(wv2::ICoreWebView2* yeni);
    void boyutla();

    Chromium* sahip_;
    wv2::ICoreWebView2NewWindowRequestedEventArgs* istek_;
    wv2::ICoreWebView2Deferral* erteleme_;
    HWND hwnd_ = nullptr;
    wv2::ICoreWebView2Controller* controller_ = nullptr;
    wv2::ICoreWebView2* webview_ = nullptr;
    std::wstring baslik_;

    sahipliIsleyici<wv2::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                    wv2::IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, acilirPencere, HRESULT,
                    wv2::ICoreWebView2Controller*, &acilirPencere::ControllerCompleted>
        controllerCompleted_{this};
    sahipliIsleyici<wv2::ICoreWebView2WindowCloseRequestedEventHandler,
                    wv2::IID_ICoreWebView2WindowCloseRequestedEventHandler, acilirPencere, wv2::ICoreWebView2*,
                    IUnknown*, &acilirPencere::WindowCloseRequested>
        closeRequested_{this};
    sahipliIsleyici<wv2::ICoreWebView2NavigationCompletedEventHandler,
                    wv2::IID_ICoreWebView2NavigationCompletedEventHandler, acilirPencere, wv2::ICoreWebView2*,
                    wv2::ICoreWebView2NavigationCompletedEventArgs*, &acilirPencere::NavigationCompleted>
        navigationCompleted_{this};
};

}  // namespace tk::webview::edge
