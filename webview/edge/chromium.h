// The browser inside a host window: one WebView2 browser, created on the window thread, talked to
// only through our own COM declarations (wv2.h).
//
// Thread rule: everything here runs on the window thread. WebView2 delivers its completion
// handlers and events through that thread's message queue, during Embed's own pumping and
// afterwards through the host's loop.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "webview/edge/wv2.h"
#include "webview/webview.h"
#include "webview/webviewloader/yukleyici.h"

namespace tk::webview::edge {

// The DOM name (KeyboardEvent.key) of a virtual key among those the shell's keys use; empty for
// every other key. Letters come in lower case.
[[nodiscard]] std::string domTusAdi(UINT sanalTus);

// The class a user is told of for a top-level navigation that ended with IsSuccess and
// WebErrorStatus: a cancelled one is nobody's failure; certificate errors are never passed.
[[nodiscard]] Gezinti gezintiSinifi(bool basarili, wv2::COREWEBVIEW2_WEB_ERROR_STATUS durum);

// What the host needs from its browser.
class browser {
   public:
    virtual ~browser() = default;
    // Creates the browser in the window and returns once it is ready (true) or has failed.
    virtual bool Embed(HWND parent) = 0;
    virtual void Eval(std::string_view betik) = 0;
    virtual void Focus() = 0;
    virtual void Init(std::string_view betik) = 0;
    virtual void Navigate(std::string_view adres) = 0;
    virtual void NavigateToString(std::string_view html) = 0;
    [[nodiscard]] virtual HRESULT NotifyParentWindowPositionChanged() = 0;
    virtual void Resize() = 0;
    // Lets the page run its unload handlers (a beforeunload question included) before its window
    // goes: yanit gets true once the page has let go, false when it stayed. Answers false at once
    // (and never calls yanit) when there is no page to ask.
    virtual bool kapanisiSor(std::function<void(bool izin)> yanit) {
        (void)yanit;
        return false;
    }
};



// Whose requests a permission entry answers.
enum class IzinKapsami {
    HerSayfa,         // every page
    SaticiSayfalari,  // only https pages on the vendor domain or its subdomains; others get DEFAULT
};

struct ayarSecenekleri {
    bool DevMode = false;
    bool ContextMenus = false;
    bool LockDown = false;
};

// The script every document gets first: window.external.invoke posts its text to the host.
inline constexpr std::string_view kopruBetigi = "window.external={invoke:s=>window.chrome.webview.postMessage(s)}";

class Chromium;

// Applies the host's settings to one browser; yeniMi is asked only when the lock-down needs it.
[[nodiscard]] HRESULT ayarlariYaz(wv2::ICoreWebView2* wv, const ayarSecenekleri& o, const std::function<bool()>& yeniMi);

// A handler object: a pointer to its static method table (the COM interface), then the link to the
// browser it reports to. It lives as long as its Chromium, which lives as long as the process, so
// reference counting is a formality.
template <class I, const IID& Kimlik, class Sahip, class A, class B, void (Sahip::*Yontem)(A, B)>
struct sahipliIsleyici : I {
    Sahip* sahip = nullptr;

    explicit sahipliIsleyici(Sahip* c) : I{&tablo}, sahip(c) {}

    static HRESULT STDMETHODCALLTYPE QueryInterface(I* self, REFIID iid, void** sonuc) {
        if (!sonuc) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Kimlik)) {
            *sonuc = self;
            return S_OK;
        }
        *sonuc = nullptr;
        return E_NOINTERFACE;
    }
    static ULONG STDMETHODCALLTYPE AddRef(I*) { return 1; }
    static ULONG STDMETHODCALLTYPE Release(I*) { return 1; }
    static HRESULT STDMETHODCALLTYPE Invoke(I* self, A a, B b) {
        Sahip* c = static_cast<sahipliIsleyici*>(self)->sahip;
        (c->*Yontem)(a, b);
        return S_OK;
    }

    using Tablo = std::remove_cv_t<std::remove_pointer_t<decltype(I::lpVtbl)>>;
    static constexpr Tablo tablo{&QueryInterface, &AddRef, &Release, &Invoke};
};
template <class I, const IID& Kimlik, class A, class B, void (Chromium::*Yontem)(A, B)>
using isleyici = sahipliIsleyici<I, Kimlik, Chromium, A, B, Yontem>;

class acilirPencere;

class Chromium final : public browser {
   public:
    // Creates the environment: the loader call, in a form tests can replace.
    using ortamOlusturucu = yukleyici::ortamYaniti (*)(
        const wchar_t* veriKlasoru, wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* h);
    // Ends the process with a status; tests replace it to watch the fatal roads.
    using cikisIslevi = void (*)(int durum);

    Chromium();  // NewChromium
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    bool Embed(HWND parent) override;
    void Eval(std::string_view betik) override;
    void Focus() override;
    void Init(std::string_view betik) override;
    void Navigate(std::string_view adres) override;
    void NavigateToString(std::string_view html) override;
    HRESULT NotifyParentWindowPositionChanged() override;
    void Resize() override;
    bool kapanisiSor(std::function<void(bool izin)> yanit) override;

    // Browser user-data folder; empty: the executable's file name inside %AppData%.
    std::string DataPath;
    // Every string message the page posts, and whether it came from the document that
    // NavigateToString loaded (see kendiBelgesiMi in chromium.cpp).
    std::function<void(std::string_view metin, bool kendiBelgesi)> MessageCallback;
    std::function<void(wv2::ICoreWebView2WebResourceRequest*, wv2::ICoreWebView2WebResourceRequestedEventArgs*)>
        WebResourceRequestedCallback;
    std::function<void(Chromium&, wv2::ICoreWebView2NavigationCompletedEventArgs*)> NavigationCompletedCallback;
    // How each top-level navigation to an address ended, with that address; the documents
    // NavigateToString loads are not reported.
    std::function<void(Gezinti, std::string_view adres)> GezintiCallback;
    // A key press the browser reports as an accelerator (in any frame, the PDF viewer too): the
    // DOM name of the key (KeyboardEvent.key) with Ctrl and Alt; true marks it handled, and the
    // page never sees it. Only key-down presses are passed.
    std::function<bool(std::string_view tus, bool ctrl, bool alt)> AcceleratorKeyCallback;
    // Downloads the pages start: false refuses every one of them (the runtime then shows none);
    // true leaves them to the runtime, its own download list and its free file names included.
    bool IndirmeIzni = true;
    std::optional<wv2::COREWEBVIEW2_PERMISSION_STATE> globalPermission;
    // Decides each new-window request of the page (and of its popups); unset: nothing opens.
    // Acilir: a popup window of the shell; BuPencerede: the asking browser goes to the address;
    // Disarida and Reddet: no window (the decider has handed an outside address on itself).
    std::function<YeniPencere(const yeniPencereIstegi&)> YeniPencereKarari;
    // The page put an element into full screen (true) or took it out (false).
    std::function<void(bool tam)> TamEkranCallback;

    // Enters the answer to one kind of permission request.
    void izinVer(wv2::COREWEBVIEW2_PERMISSION_KIND tur, wv2::COREWEBVIEW2_PERMISSION_STATE durum,
                 IzinKapsami kapsam = IzinKapsami::HerSayfa);

    // The host's settings after Embed. yeniMi is asked only when the lock-down needs it.
    void ayarlariUygula(const ayarSecenekleri& o, const std::function<bool()>& yeniMi);

    // The handlers' targets.
    void EnvironmentCompleted(HRESULT sonuc, wv2::ICoreWebView2Environment* ortam);
    void CreateCoreWebView2ControllerCompleted(HRESULT sonuc, wv2::ICoreWebView2Controller* denetci);
    void MessageReceived(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2WebMessageReceivedEventArgs* a);
    void PermissionRequested(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2PermissionRequestedEventArgs* a);
    void WebResourceRequested(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2WebResourceRequestedEventArgs* a);
    void AcceleratorKeyPressed(wv2::ICoreWebView2Controller* gonderen,
                               wv2::ICoreWebView2AcceleratorKeyPressedEventArgs* a);
    void NavigationCompleted(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2NavigationCompletedEventArgs* a);
    void NewWindowRequested(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2NewWindowRequestedEventArgs* a);
    void ContainsFullScreenElementChanged(wv2::ICoreWebView2* gonderen, IUnknown* a);
    void DownloadStarting(wv2::ICoreWebView2* gonderen, wv2::ICoreWebView2DownloadStartingEventArgs* a);

    // The popups opened so far, the closed ones included (their objects stay, see acilirPencere).
    [[nodiscard]] const std::vector<acilirPencere*>& acilirlar() const { return acilirlar_; }

    [[nodiscard]] bool hazir() const { return inited_.load() != 0; }

    void ortamOlusturucuForTesting(ortamOlusturucu f) { ortamOlustur_ = f; }
    void cikisForTesting(cikisIslevi f) { cikis_ = f; }

   private:
    friend class acilirPencere;
    void olumcul(HRESULT h);  // logs the error's text and ends the process with status 1
    [[nodiscard]] bool kendiBelgesiMi(wv2::ICoreWebView2WebMessageReceivedEventArgs* a) const;

    HWND hwnd_ = nullptr;
    bool focusOnInit_ = false;
    wv2::ICoreWebView2Controller* controller_ = nullptr;
    wv2::ICoreWebView2* webview_ = nullptr;
    std::atomic<std::uintptr_t> inited_{0};

    isleyici<wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
             wv2::IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
             wv2::ICoreWebView2Environment*, &Chromium::EnvironmentCompleted>
        envCompleted_{this};
    isleyici<wv2::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
             wv2::IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, wv2::ICoreWebView2Controller*,
             &Chromium::CreateCoreWebView2ControllerCompleted>
        controllerCompleted_{this};
    isleyici<wv2::ICoreWebView2WebMessageReceivedEventHandler, wv2::IID_ICoreWebView2WebMessageReceivedEventHandler,
             wv2::ICoreWebView2*, wv2::ICoreWebView2WebMessageReceivedEventArgs*, &Chromium::MessageReceived>
        webMessageReceived_{this};
    isleyici<wv2::ICoreWebView2PermissionRequestedEventHandler, wv2::IID_ICoreWebView2PermissionRequestedEventHandler,
             wv2::ICoreWebView2*, wv2::ICoreWebView2PermissionRequestedEventArgs*, &Chromium::PermissionRequested>
        permissionRequested_{this};
    isleyici<wv2::ICoreWebView2WebResourceRequestedEventHandler, wv2::IID_ICoreWebView2WebResourceRequestedEventHandler,
             wv2::ICoreWebView2*, wv2::ICoreWebView2WebResourceRequestedEventArgs*, &Chromium::WebResourceRequested>
        webResourceRequested_{this};
    isleyici<wv2::ICoreWebView2AcceleratorKeyPressedEventHandler,
             wv2::IID_ICoreWebView2AcceleratorKeyPressedEventHandler, wv2::ICoreWebView2Controller*,
             wv2::ICoreWebView2AcceleratorKeyPressedEventArgs*, &Chromium::AcceleratorKeyPressed>
        acceleratorKeyPressed_{this};
    isleyici<wv2::ICoreWebView2NavigationCompletedEventHandler, wv2::IID_ICoreWebView2NavigationCompletedEventHandler,
             wv2::ICoreWebView2*, wv2::ICoreWebView2NavigationCompletedEventArgs*, &Chromium::NavigationCompleted>
        navigationCompleted_{this};
    isleyici<wv2::ICoreWebView2NewWindowRequestedEventHandler, wv2::IID_ICoreWebView2NewWindowRequestedEventHandler,
             wv2::ICoreWebView2*, wv2::ICoreWebView2NewWindowRequestedEventArgs*, &Chromium::NewWindowRequested>
        newWindowRequested_{this};
    isleyici<wv2::ICoreWebView2ContainsFullScreenElementChangedEventHandler,
             wv2::IID_ICoreWebView2ContainsFullScreenElementChangedEventHandler, wv2::ICoreWebView2*, IUnknown*,
             &Chromium::ContainsFullScreenElementChanged>
        fullScreenChanged_{this};
    isleyici<wv2::ICoreWebView2DownloadStartingEventHandler, wv2::IID_ICoreWebView2DownloadStartingEventHandler,
             wv2::ICoreWebView2*, wv2::ICoreWebView2DownloadStartingEventArgs*, &Chromium::DownloadStarting>
        downloadStarting_{this};

    // The answer a close is waiting for (kapanisiSor); empty when no close is under way.
    std::function<void(bool)> kapanisYaniti_;
    // The settings of the window, given to its popups as well.
    ayarSecenekleri ayar_{};
    bool ayarVar_ = false;
    bool yeniCalismaZamani_ = false;
    std::vector<acilirPencere*> acilirlar_;

    wv2::ICoreWebView2Environment* environment_ = nullptr;

    struct izinKaydi {
        wv2::COREWEBVIEW2_PERMISSION_STATE durum = wv2::COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
        IzinKapsami kapsam = IzinKapsami::HerSayfa;
    };
    std::map<wv2::COREWEBVIEW2_PERMISSION_KIND, izinKaydi> permissions_;

    // Which document is the window's own (see kendiBelgesiMi).
    enum class kendiBelge { yok, bekliyor, yuklu };
    kendiBelge kendi_ = kendiBelge::yok;

    ortamOlusturucu ortamOlustur_;
    cikisIslevi cikis_;
};

}  // namespace tk::webview::edge
