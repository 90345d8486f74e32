// The web view host on Win32: a top-level window of the class "webview" carrying one browser, the
// message loop of the thread that made it, and the queue that runs other threads' work on it.
//
// The thread that creates the host is its window thread: Run, and every operation except
// Dispatch, Destroy and Window, belong to it. Hosts are never freed (the window context map and
// tasks of other threads may still hold them after the window has gone).
#pragma once
#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "webview/edge/chromium.h"
#include "webview/webview.h"

namespace tk::webview::win32 {

class webview final : public WebView {
   public:
    webview(std::unique_ptr<edge::browser> b, bool autofocus);

    // Creates, registers and shows the window and embeds the browser in it; false when either
    // failed (the window, if any, is then asked to close).
    [[nodiscard]] bool CreateWithOptions(const HostWindowOptions& o);

    void Destroy() override;
    void BulmaCubugu() override;
    void Dispatch(std::function<void()> f) override;
    void Eval(std::string_view betik) override { browser_->Eval(betik); }
    void Init(std::string_view betik) override { browser_->Init(betik); }
    void Navigate(std::string_view adres) override { browser_->Navigate(adres); }
    void SetHtml(std::string_view html) override { browser_->NavigateToString(html); }
    void SetSize(int genislik, int yukseklik, Hint ipucu) override;
    void SetTitle(std::string_view baslik) override;
    void Run() override;
    void Terminate() override;
    pencereTutamaci Window() override { return hwnd_.load(); }

    // The browser's message callback: one string message from the page.
    void msgcb(std::string_view metin, bool kendiBelgesi) { mesajGeldi(metin, kendiBelgesi); }
    // The browser's navigation callback: a top-level navigation to an address has ended.
    void gezcb(Gezinti g, std::string_view adres) { gezintiBitti(g, std::string(adres)); }

    // The browser's new-window, full-screen and key callbacks.
    YeniPencere yenicb(const yeniPencereIstegi& i) { return yeniPencereKarari(i); }
    void tamcb(bool tam) { tamEkranIstendi(tam); }
    bool tuscb(std::string_view tus, bool ctrl, bool alt);

    // How long a user's close waits for the page's answer before the user is asked whether to
    // close a page that does not answer, and that question (true: close). Tests shorten the wait
    // and answer for the user.
    static constexpr unsigned kapanisSuresiMs = static_cast<unsigned>(sayfaKapatmaSuresi.count());
    void kapanisForTesting(unsigned ms, std::function<bool()> soru) {
        kapanisSuresi_ = ms;
        kapanisSorusu_ = std::move(soru);
    }

   private:
    static LRESULT CALLBACK pencereYordami(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT mesajIsle(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    void kuyruguBosalt();
    // The user (or Destroy) asked the window to close: the page is asked first.
    void kapatmayiIste(HWND h);

    std::atomic<HWND> hwnd_{nullptr};
    DWORD mainthread_ = 0;
    std::unique_ptr<edge::browser> browser_;
    bool autofocus_ = false;
    POINT maxsz_{};
    POINT minsz_{};
    std::mutex m_;  // guards dispatchq_ (the bindings have their own lock in the base)
    std::deque<std::function<void()>> dispatchq_;
    bool kapaniyor_ = false;  // a close is waiting for the page's answer
    unsigned kapanisSuresi_ = kapanisSuresiMs;
    std::function<bool()> kapanisSorusu_;
};

// The window context map of the process.
[[nodiscard]] webview* getWindowContext(HWND h);
void setWindowContext(HWND h, webview* w);

// A host around a browser given by the caller (tests use a stand-in); no browser settings.
[[nodiscard]] webview* NewForTesting(std::unique_ptr<edge::browser> b, const HostOptions& o);

}  // namespace tk::webview::win32
