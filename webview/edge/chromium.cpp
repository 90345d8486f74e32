#include "webview/edge/chromium.h"

#include "webview/edge/acilir.h"

#include <cstdio>
#include <cwchar>

#include "ayarlar.h"
#include "webview/adres.h"
#include "webview/edge/metin.h"
#include "webview/webview.h"

namespace tk::webview::edge {
namespace {

using namespace tk::wv2;

// Every WebView2 object is single-threaded and needs a single-threaded apartment on the window
// thread (the process's main thread) before the first browser environment is created, so the
// apartment is entered while the program starts, before its entry runs.
struct apartman {
    apartman() {
        HRESULT h = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(h)) {
            char s[64];
            std::snprintf(s, sizeof s, "Warning: CoInitializeEx call failed: E=%08lx", static_cast<unsigned long>(h));
            gunlukYaz(s);
        }
    }
};
const apartman apartmanGirisi;

std::string onaltilik(HRESULT h) {
    char s[16];
    std::snprintf(s, sizeof s, "%08lx", static_cast<unsigned long>(h));
    return s;
}

// The system's text for an HRESULT; the number when the system has none.
std::string hataMetni(HRESULT h) {
    wchar_t* b = nullptr;
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(h), 0, reinterpret_cast<wchar_t*>(&b), 0, nullptr);
    std::wstring w = (n && b) ? std::wstring(b, n) : std::wstring();
    if (b) LocalFree(b);
    while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L' ' || w.back() == L'.')) w.pop_back();
    if (w.empty()) return "HRESULT 0x" + onaltilik(h);
    return dar(w);
}

bool nulVar(std::string_view s) { return s.find('\0') != std::string_view::npos; }

// A CoTaskMem string from WebView2, freed when it goes.
struct gorevMetni {
    LPWSTR p = nullptr;
    gorevMetni() = default;
    gorevMetni(const gorevMetni&) = delete;
    gorevMetni& operator=(const gorevMetni&) = delete;
    ~gorevMetni() { CoTaskMemFree(p); }
    [[nodiscard]] std::wstring_view gorunum() const { return p ? std::wstring_view(p) : std::wstring_view(); }
};

yukleyici::ortamYaniti yukleyiciIleOlustur(const wchar_t* veriKlasoru,
                                           ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* h) {
    return yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, veriKlasoru, nullptr, h);
}

void sureciBitir(int durum) {
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(durum));
}

// The source WebView2 reports for a document loaded from a string, in page messages and in
// ICoreWebView2::get_Source alike.
constexpr std::wstring_view dizgiBelgesiKaynagi = L"about:blank";

}  // namespace

Chromium::Chromium() : ortamOlustur_(&yukleyiciIleOlustur), cikis_(&sureciBitir) {}

void Chromium::olumcul(HRESULT h) {
    gunlukYaz(hataMetni(h));
    cikis_(1);
}

bool Chromium::Embed(HWND parent) {
    hwnd_ = parent;
    std::wstring klasor = genis(DataPath);
    if (klasor.empty()) {
        wchar_t yol[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
        // A cut-off path would name the wrong profile folder; treat it like no path at all.
        if (n == 0 || n >= MAX_PATH) return false;
        std::wstring_view y(yol, n);
        auto ayrac = y.find_last_of(L"\\/");
        std::wstring ad(ayrac == std::wstring_view::npos ? y : y.substr(ayrac + 1));
        std::wstring veri(32767, L'\0');
        DWORD m = GetEnvironmentVariableW(L"AppData", veri.data(), static_cast<DWORD>(veri.size()));
        veri.resize(m < veri.size() ? m : 0);
        klasor = veri.empty() ? ad : veri + L"\\" + ad;
    }

    yukleyici::ortamYaniti r = ortamOlustur_(klasor.c_str(), &envCompleted_);
    if (!r.hata.empty()) {
        gunlukYaz("Error calling Webview2Loader: " + r.hata);
        return false;
    }
    if (r.hresult != 0) {
        gunlukYaz("Result: " + onaltilik(static_cast<HRESULT>(r.hresult)));
        return false;
    }

    MSG msg;
    while (inited_.load() == 0) {
        BOOL g = GetMessageW(&msg, nullptr, 0, 0);
        if (g == 0) {
            // The window was closed before the browser was ready: the user gave up on the start.
            // The quit message is gone (it ended this pumping), so the host's loop would never
            // end; the process ends here, quietly, as a closed window ends it.
            cikis_(0);
            return false;
        }
        if (g == -1) return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Init(kopruBetigi);
    return true;
}

void Chromium::Eval(std::string_view betik) {
    if (!webview_ || nulVar(betik)) return;
    std::wstring w = genis(betik);
    (void)webview_->lpVtbl->ExecuteScript(webview_, w.c_str(), nullptr);
}

void Chromium::Init(std::string_view betik) {
    if (!webview_ || nulVar(betik)) return;
    std::wstring w = genis(betik);
    (void)webview_->lpVtbl->AddScriptToExecuteOnDocumentCreated(webview_, w.c_str(), nullptr);
}

void Chromium::Navigate(std::string_view adres) {
    if (!webview_ || nulVar(adres)) return;
    kendi_ = kendiBelge::yok;
    std::wstring w = genis(adres);
    (void)webview_->lpVtbl->Navigate(webview_, w.c_str());
}

void Chromium::NavigateToString(std::string_view html) {
    if (!webview_ || nulVar(html)) return;
    kendi_ = kendiBelge::bekliyor;
    std::wstring w = genis(html);
    (void)webview_->lpVtbl->NavigateToString(webview_, w.c_str());
}

void Chromium::Focus() {
    if (controller_)
        (void)controller_->lpVtbl->MoveFocus(controller_, COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    else
        focusOnInit_ = true;
}

HRESULT Chromium::NotifyParentWindowPositionChanged() {
    if (!controller_) return S_OK;
    return controller_->lpVtbl->NotifyParentWindowPositionChanged(controller_);
}

void Chromium::Resize() {
    if (!controller_) return;
    RECT r{};
    GetClientRect(hwnd_, &r);
    (void)controller_->lpVtbl->put_Bounds(controller_, r);
}

void Chromium::izinVer(COREWEBVIEW2_PERMISSION_KIND tur, COREWEBVIEW2_PERMISSION_STATE durum, IzinKapsami kapsam) {
    permissions_[tur] = izinKaydi{durum, kapsam};
}

HRESULT ayarlariYaz(ICoreWebView2* wv, const ayarSecenekleri& o, const std::function<bool()>& yeniMi) {
    ICoreWebView2Settings* s = nullptr;
    HRESULT h = wv->lpVtbl->get_Settings(wv, &s);
    if (FAILED(h) || !s) return FAILED(h) ? h : E_POINTER;
    h = s->lpVtbl->put_AreDefaultContextMenusEnabled(s, (o.DevMode || o.ContextMenus) ? TRUE : FALSE);
    if (SUCCEEDED(h)) h = s->lpVtbl->put_AreDevToolsEnabled(s, o.DevMode ? TRUE : FALSE);
    if (FAILED(h)) {
        s->lpVtbl->Release(s);
        return h;
    }
    if (o.LockDown && !o.DevMode) {
        (void)s->lpVtbl->put_IsStatusBarEnabled(s, FALSE);
        (void)s->lpVtbl->put_IsZoomControlEnabled(s, FALSE);
        if (yeniMi && yeniMi()) {
            // Older runtimes lack these interfaces; then the keys and gestures stay as they are.
            ICoreWebView2Settings3* s3 = nullptr;
            if (SUCCEEDED(s->lpVtbl->QueryInterface(s, IID_ICoreWebView2Settings3, reinterpret_cast<void**>(&s3))) &&
                s3) {
                (void)s3->lpVtbl->put_AreBrowserAcceleratorKeysEnabled(s3, FALSE);
                s3->lpVtbl->Release(s3);
            }
            ICoreWebView2Settings6* s6 = nullptr;
            if (SUCCEEDED(s->lpVtbl->QueryInterface(s, IID_ICoreWebView2Settings6, reinterpret_cast<void**>(&s6))) &&
                s6) {
                (void)s6->lpVtbl->put_IsSwipeNavigationEnabled(s6, FALSE);
                s6->lpVtbl->Release(s6);
            }
        }
    }
    s->lpVtbl->Release(s);
    return S_OK;
}

void Chromium::ayarlariUygula(const ayarSecenekleri& o, const std::function<bool()>& yeniMi) {
    if (!webview_) return;  // no browser, nothing to set (the host only calls this after Embed)
    // The runtime's age is asked only when the lock-down needs it; popups reuse the answer.
    yeniCalismaZamani_ = false;
    auto yeni = [this, &yeniMi] {
        yeniCalismaZamani_ = yeniMi && yeniMi();
        return yeniCalismaZamani_;
    };
    ayar_ = o;
    ayarVar_ = true;
    HRESULT h = ayarlariYaz(webview_, o, yeni);
    if (FAILED(h)) return olumcul(h);
}

void Chromium::EnvironmentCompleted(HRESULT sonuc, ICoreWebView2Environment* ortam) {
    // A success code without an object would only crash later; it is the same failure.
    if (SUCCEEDED(sonuc) && !ortam) sonuc = E_POINTER;
    if (FAILED(sonuc)) {
        gunlukYaz("Creating environment failed with " + onaltilik(sonuc));
        return cikis_(1);
    }
    ortam->lpVtbl->AddRef(ortam);
    environment_ = ortam;
    (void)ortam->lpVtbl->CreateCoreWebView2Controller(ortam, hwnd_, &controllerCompleted_);
}

void Chromium::CreateCoreWebView2ControllerCompleted(HRESULT sonuc, ICoreWebView2Controller* denetci) {
    ICoreWebView2* wv = nullptr;
    if (SUCCEEDED(sonuc) && !denetci) sonuc = E_POINTER;
    if (SUCCEEDED(sonuc)) {
        sonuc = denetci->lpVtbl->get_CoreWebView2(denetci, &wv);  // handed over AddRef'ed
        if (SUCCEEDED(sonuc) && !wv) sonuc = E_POINTER;
    }
    if (FAILED(sonuc)) {
        gunlukYaz("Creating controller failed with " + onaltilik(sonuc));
        return cikis_(1);
    }
    denetci->lpVtbl->AddRef(denetci);
    controller_ = denetci;
    webview_ = wv;

    EventRegistrationToken t{};
    (void)wv->lpVtbl->add_WebMessageReceived(wv, &webMessageReceived_, &t);
    (void)wv->lpVtbl->add_PermissionRequested(wv, &permissionRequested_, &t);
    (void)wv->lpVtbl->add_WebResourceRequested(wv, &webResourceRequested_, &t);
    (void)wv->lpVtbl->add_NavigationCompleted(wv, &navigationCompleted_, &t);
    (void)denetci->lpVtbl->add_AcceleratorKeyPressed(denetci, &acceleratorKeyPressed_, &t);
    (void)wv->lpVtbl->add_NewWindowRequested(wv, &newWindowRequested_, &t);
    (void)wv->lpVtbl->add_ContainsFullScreenElementChanged(wv, &fullScreenChanged_, &t);
    if (!IndirmeIzni) {
        // Older runtimes lack the download event; they have no downloads to refuse this way.
        ICoreWebView2_4* wv4 = nullptr;
        if (SUCCEEDED(wv->lpVtbl->QueryInterface(wv, IID_ICoreWebView2_4, reinterpret_cast<void**>(&wv4))) && wv4) {
            (void)wv4->lpVtbl->add_DownloadStarting(wv4, &downloadStarting_, &t);
            wv4->lpVtbl->taban.Release(reinterpret_cast<ICoreWebView2*>(wv4));
        }
    }
    inited_.store(1);
    if (focusOnInit_) Focus();
}

// Whether a page message comes from the window's own document, the one NavigateToString loaded.
//
// The message's own source (ICoreWebView2WebMessageReceivedEventArgs::get_Source) must be the
// address WebView2 gives a document loaded from a string, about:blank, and the window must be
// showing that document: NavigateToString was the last navigation we started (its scripts may call
// before the navigation completes), and every navigation completed since then ended at about:blank
// again (a reload of the same document). A completed navigation anywhere else ends the ownership
// for good, so a foreign page that later goes to about:blank itself is not the own document, and
// neither is a data: document, whose source is its data address. Navigate() ends it at once.
bool Chromium::kendiBelgesiMi(ICoreWebView2WebMessageReceivedEventArgs* a) const {
    if (kendi_ == kendiBelge::yok || !a) return false;
    gorevMetni kaynak;
    if (FAILED(a->lpVtbl->get_Source(a, &kaynak.p))) return false;
    return kaynak.gorunum() == dizgiBelgesiKaynagi;
}

void Chromium::MessageReceived(ICoreWebView2* gonderen, ICoreWebView2WebMessageReceivedEventArgs* a) {
    if (!a) return;
    gorevMetni metin;
    if (FAILED(a->lpVtbl->TryGetWebMessageAsString(a, &metin.p))) {
        CoTaskMemFree(metin.p);  // not a string: the page gets the empty text
        metin.p = nullptr;
    }
    if (MessageCallback) MessageCallback(dar(metin.gorunum()), kendiBelgesiMi(a));
    ICoreWebView2* hedef = gonderen ? gonderen : webview_;
    if (hedef) (void)hedef->lpVtbl->PostWebMessageAsString(hedef, metin.p ? metin.p : L"");
}

void Chromium::PermissionRequested(ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* a) {
    if (!a) return;
    COREWEBVIEW2_PERMISSION_KIND tur = COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION;
    (void)a->lpVtbl->get_PermissionKind(a, &tur);
    COREWEBVIEW2_PERMISSION_STATE durum = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
    if (globalPermission) {
        durum = *globalPermission;
    } else if (auto i = permissions_.find(tur); i != permissions_.end()) {
        durum = i->second.durum;
        if (i->second.kapsam == IzinKapsami::SaticiSayfalari) {
            gorevMetni adres;
            bool satici =
                SUCCEEDED(a->lpVtbl->get_Uri(a, &adres.p)) && saticiSayfasiMi(dar(adres.gorunum()), ayar::saticiAlani);
            if (!satici) durum = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
        }
    }
    (void)a->lpVtbl->put_State(a, durum);
}

void Chromium::WebResourceRequested(ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* a) {
    if (!a) return;
    ICoreWebView2WebResourceRequest* istek = nullptr;
    HRESULT h = a->lpVtbl->get_Request(a, &istek);
    if (FAILED(h)) return olumcul(h);
    if (WebResourceRequestedCallback) WebResourceRequestedCallback(istek, a);
    // The request came AddRef'ed; it is only ours for the event.
    if (istek) reinterpret_cast<IUnknown*>(istek)->Release();
}

std::string domTusAdi(UINT tus) {
    switch (tus) {
        case VK_F5: return "F5";
        case VK_F11: return "F11";
        case VK_LEFT: return "ArrowLeft";
        case VK_RIGHT: return "ArrowRight";
        default: break;
    }
    if (tus >= 'A' && tus <= 'Z') return std::string(1, static_cast<char>(tus - 'A' + 'a'));
    return {};
}

void Chromium::AcceleratorKeyPressed(ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* a) {
    if (!AcceleratorKeyCallback || !a) return;
    COREWEBVIEW2_KEY_EVENT_KIND tur = COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP;
    if (FAILED(a->lpVtbl->get_KeyEventKind(a, &tur))) return;
    // Alt turns a key press into a system key press.
    if (tur != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN && tur != COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN) return;
    UINT tus = 0;
    if (FAILED(a->lpVtbl->get_VirtualKey(a, &tus))) return;
    const std::string ad = domTusAdi(tus);
    if (ad.empty()) return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = tur == COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN || GetKeyState(VK_MENU) < 0;
    if (AcceleratorKeyCallback(ad, ctrl, alt)) (void)a->lpVtbl->put_Handled(a, TRUE);
}

bool Chromium::kapanisiSor(std::function<void(bool izin)> yanit) {
    if (!webview_ || !yanit) return false;
    const bool soruluyor = static_cast<bool>(kapanisYaniti_);
    kapanisYaniti_ = std::move(yanit);
    // A second ask while the page still has the first one only takes the new answer road.
    if (!soruluyor) (void)webview_->lpVtbl->Navigate(webview_, dizgiBelgesiKaynagi.data());
    return true;
}

void Chromium::DownloadStarting(ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* a) {
    // Only registered for a window that takes no downloads.
    if (a && !IndirmeIzni) (void)a->lpVtbl->put_Cancel(a, TRUE);
}

void Chromium::ContainsFullScreenElementChanged(ICoreWebView2* gonderen, IUnknown*) {
    ICoreWebView2* wv = gonderen ? gonderen : webview_;
    if (!wv || !TamEkranCallback) return;
    BOOL tam = FALSE;
    if (FAILED(wv->lpVtbl->get_ContainsFullScreenElement(wv, &tam))) return;
    TamEkranCallback(tam != FALSE);
}

void Chromium::NewWindowRequested(ICoreWebView2* gonderen, ICoreWebView2NewWindowRequestedEventArgs* a) {
    if (!a) return;
    ICoreWebView2* soran = gonderen ? gonderen : webview_;
    yeniPencereIstegi istek;
    gorevMetni adres;
    if (SUCCEEDED(a->lpVtbl->get_Uri(a, &adres.p))) istek.Adres = dar(adres.gorunum());
    gorevMetni sahip;
    if (soran && SUCCEEDED(soran->lpVtbl->get_Source(soran, &sahip.p))) istek.Sahip = dar(sahip.gorunum());
    ICoreWebView2WindowFeatures* ozellik = nullptr;
    if (FAILED(a->lpVtbl->get_WindowFeatures(a, &ozellik))) ozellik = nullptr;
    if (ozellik) {
        BOOL boyut = FALSE, konum = FALSE;
        (void)ozellik->lpVtbl->get_HasSize(ozellik, &boyut);
        (void)ozellik->lpVtbl->get_HasPosition(ozellik, &konum);
        istek.Ozellikli = boyut || konum;
    }
    const YeniPencere karar = YeniPencereKarari ? YeniPencereKarari(istek) : YeniPencere::Reddet;
    if (karar != YeniPencere::Acilir || !environment_) {
        // Never the runtime's own popup: it would be a window outside the shell.
        (void)a->lpVtbl->put_Handled(a, TRUE);
        if (ozellik) ozellik->lpVtbl->Release(ozellik);
        if (karar == YeniPencere::BuPencerede && soran && !nulVar(istek.Adres)) {
            std::wstring w = genis(istek.Adres);
            if (soran == webview_) kendi_ = kendiBelge::yok;
            (void)soran->lpVtbl->Navigate(soran, w.c_str());
        }
        return;
    }
    // The opener waits for its window until the deferral is completed; the arguments are kept
    // for that long.
    ICoreWebView2Deferral* erteleme = nullptr;
    if (FAILED(a->lpVtbl->GetDeferral(a, &erteleme))) erteleme = nullptr;
    a->lpVtbl->AddRef(a);
    auto* p = new acilirPencere(this, a, erteleme);  // never freed, see acilirPencere
    acilirlar_.push_back(p);
    p->baslat(environment_, GetAncestor(hwnd_, GA_ROOT), ozellik);
    if (ozellik) ozellik->lpVtbl->Release(ozellik);
}

Gezinti gezintiSinifi(bool basarili, COREWEBVIEW2_WEB_ERROR_STATUS durum) {
    if (basarili) return Gezinti::Basarili;
    switch (durum) {
        case COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED: return Gezinti::Iptal;
        case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT:
        case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED:
        case COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS:
        case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED:
        case COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID: return Gezinti::Sertifika;
        case COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED:
        case COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED: return Gezinti::BaglantiYok;
        default: return Gezinti::SunucuYanitsiz;  // refused, reset, timed out, or anything else
    }
}

void Chromium::NavigationCompleted(ICoreWebView2* gonderen, ICoreWebView2NavigationCompletedEventArgs* a) {
    BOOL basarili = FALSE;
    if (a) (void)a->lpVtbl->get_IsSuccess(a, &basarili);
    if (kapanisYaniti_) {
        // The page's answer to the close: it let go of the document (the way to about:blank
        // went through), or it stayed (the beforeunload question was answered "stay" and the
        // navigation was cancelled). Nothing else is reported for this navigation.
        auto yanit = std::move(kapanisYaniti_);
        kapanisYaniti_ = nullptr;
        yanit(basarili != FALSE);
        return;
    }
    gorevMetni kaynak;
    ICoreWebView2* wv = gonderen ? gonderen : webview_;
    if (wv) (void)wv->lpVtbl->get_Source(wv, &kaynak.p);
    const bool dizgiBelgesi = kaynak.gorunum() == dizgiBelgesiKaynagi;
    if (kendi_ != kendiBelge::yok) kendi_ = basarili && dizgiBelgesi ? kendiBelge::yuklu : kendiBelge::yok;
    if (GezintiCallback && !dizgiBelgesi) {
        COREWEBVIEW2_WEB_ERROR_STATUS durum = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
        if (!basarili && a) (void)a->lpVtbl->get_WebErrorStatus(a, &durum);
        GezintiCallback(gezintiSinifi(basarili != FALSE, durum), dar(kaynak.gorunum()));
    }
    if (NavigationCompletedCallback) NavigationCompletedCallback(*this, a);
}

}  // namespace tk::webview::edge
