// The browser embedding against a tiny stand-in of the WebView2 runtime built on our own COM
// declarations: what it registers, sets, answers and posts back, in which order.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ayarlar.h"
#include "webview/edge/acilir.h"
#include "webview/edge/chromium.h"
#include "webview/edge/metin.h"

namespace {

namespace w = tk::wv2;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using tk::webview::edge::Chromium;

// A null pointer becomes the empty text, because a wide string or view may not be built from null.
// The result is UTF-8, so the tests can compare recorded calls with ordinary narrow literals.
std::string on(const wchar_t* s) { return tk::webview::edge::dar(s ? s : L""); }

// COM hands strings out in memory that the caller frees with CoTaskMemFree, so each getter below
// gives the host its own CoTaskMemAlloc copy instead of a pointer into a std::wstring. The size
// counts one extra unit for the terminator: three characters take 4 * 2 = 8 bytes on Windows.
LPWSTR gorevKopya(std::wstring_view s) {
    auto* p = static_cast<LPWSTR>(CoTaskMemAlloc((s.size() + 1) * sizeof(wchar_t)));
    s.copy(p, s.size());
    // A view's copy writes the characters alone, so the terminator has to be added by hand.
    p[s.size()] = L'\0';
    return p;
}

struct sahne;
// Adds a back pointer behind an interface struct. The host sees only the interface part with its
// lpVtbl; the table functions, which get nothing but that pointer, find the recording sahne
// through S().
template <class I>
struct sahte : I {
    sahne* s = nullptr;
};
// Goes from the interface pointer back to its sahne. The cast holds only for objects declared as
// sahte<I> with exactly this I; the event argument structs further down are plain derived structs
// and must be cast to their own type instead.
template <class I>
sahne& S(I* p) {
    return *static_cast<sahte<I>*>(p)->s;
}

// Refuses every interface, IUnknown included. The out pointer is cleared first, because COM
// callers may rely on it being null after a failed QueryInterface.
template <class I>
HRESULT STDMETHODCALLTYPE qiYok(I*, REFIID, void** o) {
    *o = nullptr;
    // The popup's browser uses this through wvTablosu, so a query for ICoreWebView2_4 fails there
    // while the app window's browser answers it.
    return E_NOINTERFACE;
}
template <class I>
ULONG STDMETHODCALLTYPE birRef(I*) {
    return 1;
}

// One stand-in runtime: environment, controller, browser and settings, recording every call.
struct sahne {
    // The calls in the order they arrived. Tests clear the list between steps so that an exact
    // ElementsAre covers just the step under test.
    std::vector<std::string> olaylar;
    std::wstring kaynak = L"about:blank";  // what the browser reports as its current source
    bool eskiCalismaZamani = false;        // refuses the Settings3 and Settings6 interfaces
    HRESULT ayarHatasi = S_OK;             // answer of put_AreDevToolsEnabled
    // Null until the first controller is asked for. It is also the switch in
    // CreateCoreWebView2Controller: once it is set, a further request counts as a popup's.
    HWND denetciPenceresi = nullptr;
    // The handler pointers are kept without AddRef, so a test may invoke them only while the host
    // object that registered them exists. Null means that the host has not subscribed to that
    // event.
    w::ICoreWebView2WebMessageReceivedEventHandler* mesajIsleyici = nullptr;
    w::ICoreWebView2PermissionRequestedEventHandler* izinIsleyici = nullptr;
    w::ICoreWebView2DownloadStartingEventHandler* indirmeIsleyici = nullptr;
    w::ICoreWebView2NavigationCompletedEventHandler* gezinmeIsleyici = nullptr;
    w::ICoreWebView2AcceleratorKeyPressedEventHandler* tusIsleyici = nullptr;
    w::ICoreWebView2NewWindowRequestedEventHandler* yeniPencereIsleyici = nullptr;
    w::ICoreWebView2ContainsFullScreenElementChangedEventHandler* tamEkranIsleyici = nullptr;
    // What get_ContainsFullScreenElement answers. The event is raised without arguments, so a test
    // sets this before invoking the handler.
    BOOL tamEkranOgesi = FALSE;
    // Start-up scripts from both browsers land in this one list and not in olaylar. A size of 1
    // after a popup has opened therefore shows that the popup was given none.
    std::vector<std::wstring> betikler;
    std::vector<std::wstring> gonderilen;

    // The popup's browser: the same tables, its calls recorded with "acilir:" in front.
    HRESULT acilirSonucu = S_OK;  // what the popup's controller creation ends with
    // The window the host passed for the popup's controller. It is known before the controller
    // arrives, so a test can look at the popup while it is still waiting.
    HWND acilirPenceresi = nullptr;
    // The completion handler of a popup's pending controller request, set by
    // CreateCoreWebView2Controller and taken out by acilirHazir. Null means that nothing is
    // pending.
    w::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* acilirHazirlayan = nullptr;
    w::ICoreWebView2WindowCloseRequestedEventHandler* acilirKapatIsleyici = nullptr;
    w::ICoreWebView2NavigationCompletedEventHandler* acilirGezinmeIsleyici = nullptr;
    w::ICoreWebView2NewWindowRequestedEventHandler* acilirYeniPencereIsleyici = nullptr;
    std::wstring acilirBaslik;

    // The COM objects live inside the sahne by value. Their lpVtbl and back pointers are set in
    // the constructor, which is defined after the tables whose addresses it needs.
    sahte<w::ICoreWebView2Settings6> ayarlar;
    sahte<w::ICoreWebView2> wv;
    sahte<w::ICoreWebView2Controller> denetci;
    sahte<w::ICoreWebView2Environment> ortam;
    sahte<w::ICoreWebView2> acilirWv;
    sahte<w::ICoreWebView2Controller> acilirDenetci;

    sahne();
    void kaydet(std::string s) { olaylar.push_back(std::move(s)); }
    template <class I>
    void kaydet(I* p, const std::string& s) {
        bool acilir = static_cast<void*>(p) == static_cast<void*>(&acilirWv) ||
                      static_cast<void*>(p) == static_cast<void*>(&acilirDenetci);
        kaydet(acilir ? "acilir:" + s : s);
    }
    bool acilirMi(w::ICoreWebView2* p) const { return p == &acilirWv; }
    // The popup's controller arrives (or fails) now, as the runtime delivers it later.
    void acilirHazir() {
        // The slot is emptied before the handler runs, so a second call does nothing, and a new
        // popup requested from inside Invoke can store its handler without having it wiped
        // afterwards.
        auto* h = std::exchange(acilirHazirlayan, nullptr);
        // On a failing acilirSonucu the controller is null, the way a completion handler receives
        // an error.
        if (h) h->lpVtbl->Invoke(h, acilirSonucu, SUCCEEDED(acilirSonucu) ? &acilirDenetci : nullptr);
    }
};

// IUnknown and the base settings interface are answered in any case, versions 3 and 6 only while
// eskiCalismaZamani is off, and any other id gets null. All accepted ids return the same pointer:
// later settings versions only append to the table, so one Settings6 object serves the earlier
// ones too.
HRESULT STDMETHODCALLTYPE ayarQI(w::ICoreWebView2Settings6* p, REFIID iid, void** o) {
    bool uzun = IsEqualIID(iid, w::IID_ICoreWebView2Settings3) || IsEqualIID(iid, w::IID_ICoreWebView2Settings6);
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, w::IID_ICoreWebView2Settings) ||
        (uzun && !S(p).eskiCalismaZamani)) {
        *o = p;
        return S_OK;
    }
    *o = nullptr;
    return E_NOINTERFACE;
}

// Builds one table entry whose function records its own name and value, such as
// "put_IsZoomControlEnabled=0". The name is compared at run time, so only put_AreDevToolsEnabled
// answers with ayarHatasi and the other setters succeed.
#define AYAR(ad)                                                                      \
    .ad = [](w::ICoreWebView2Settings6* p, BOOL b) -> HRESULT {                       \
        S(p).kaydet(std::string(#ad) + "=" + std::to_string(b));                      \
        return std::string(#ad) == "put_AreDevToolsEnabled" ? S(p).ayarHatasi : S_OK; \
    }
// Designated initialisers must follow the order in which the table declares its members, and slots
// left out are null. When the host starts to use another setter, it needs an entry here, or the
// call goes through a null pointer.
const w::ICoreWebView2Settings6Vtbl ayarTablosu = {
    .QueryInterface = ayarQI,
    .AddRef = birRef,
    .Release = birRef,
    AYAR(put_IsStatusBarEnabled),
    AYAR(put_AreDevToolsEnabled),
    AYAR(put_AreDefaultContextMenusEnabled),
    AYAR(put_IsZoomControlEnabled),
    AYAR(put_AreBrowserAcceleratorKeysEnabled),
    AYAR(put_IsSwipeNavigationEnabled),
};
#undef AYAR

// One table for both browsers; where the difference matters, acilirMi tells them apart by address.
// The handlers of the Add and Execute script calls are ignored, so a host step that waited for
// such a completion would not come in these tests. Unlisted slots are null here as well.
const w::ICoreWebView2Vtbl wvTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .get_Settings = [](w::ICoreWebView2* p, w::ICoreWebView2Settings** o) -> HRESULT {
        *o = reinterpret_cast<w::ICoreWebView2Settings*>(&S(p).ayarlar);
        return S_OK;
    },
    .get_Source = [](w::ICoreWebView2* p, LPWSTR* o) -> HRESULT {
        *o = gorevKopya(S(p).kaynak);
        return S_OK;
    },
    .Navigate = [](w::ICoreWebView2* p, LPCWSTR a) -> HRESULT {
        S(p).kaydet(p, "Navigate " + on(a));
        return S_OK;
    },
    .NavigateToString = [](w::ICoreWebView2* p, LPCWSTR a) -> HRESULT {
        S(p).kaydet("NavigateToString " + on(a));
        return S_OK;
    },
    .add_NavigationCompleted = [](w::ICoreWebView2* p, w::ICoreWebView2NavigationCompletedEventHandler* h,
                                  w::EventRegistrationToken*) -> HRESULT {
        // The handler goes into the slot of the browser it was registered on, so a test can raise
        // the event for the app window or for the popup separately.
        S(p).kaydet(p, "add_NavigationCompleted");
        (S(p).acilirMi(p) ? S(p).acilirGezinmeIsleyici : S(p).gezinmeIsleyici) = h;
        return S_OK;
    },
    .add_PermissionRequested = [](w::ICoreWebView2* p, w::ICoreWebView2PermissionRequestedEventHandler* h,
                                  w::EventRegistrationToken*) -> HRESULT {
        S(p).kaydet(p, "add_PermissionRequested");
        // The popup's registration is recorded but not stored; otherwise it would replace the app
        // window's handler, which IzinTablosu invokes.
        if (!S(p).acilirMi(p)) S(p).izinIsleyici = h;
        return S_OK;
    },
    .AddScriptToExecuteOnDocumentCreated =
        [](w::ICoreWebView2* p, LPCWSTR b,
           w::ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*) -> HRESULT {
        S(p).betikler.emplace_back(b);
        return S_OK;
    },
    .ExecuteScript = [](w::ICoreWebView2* p, LPCWSTR b, w::ICoreWebView2ExecuteScriptCompletedHandler*) -> HRESULT {
        S(p).kaydet("ExecuteScript " + on(b));
        return S_OK;
    },
    .PostWebMessageAsString = [](w::ICoreWebView2* p, LPCWSTR m) -> HRESULT {
        S(p).gonderilen.emplace_back(m);
        return S_OK;
    },
    .add_WebMessageReceived = [](w::ICoreWebView2* p, w::ICoreWebView2WebMessageReceivedEventHandler* h,
                                 w::EventRegistrationToken*) -> HRESULT {
        S(p).kaydet("add_WebMessageReceived");
        S(p).mesajIsleyici = h;
        return S_OK;
    },
    .add_NewWindowRequested = [](w::ICoreWebView2* p, w::ICoreWebView2NewWindowRequestedEventHandler* h,
                                 w::EventRegistrationToken*) -> HRESULT {
        S(p).kaydet(p, "add_NewWindowRequested");
        (S(p).acilirMi(p) ? S(p).acilirYeniPencereIsleyici : S(p).yeniPencereIsleyici) = h;
        return S_OK;
    },
    .get_DocumentTitle = [](w::ICoreWebView2* p, LPWSTR* o) -> HRESULT {
        *o = gorevKopya(S(p).acilirMi(p) ? S(p).acilirBaslik : L"");
        return S_OK;
    },
    .add_ContainsFullScreenElementChanged =
        [](w::ICoreWebView2* p, w::ICoreWebView2ContainsFullScreenElementChangedEventHandler* h,
           w::EventRegistrationToken*) -> HRESULT {
        S(p).kaydet(p, "add_ContainsFullScreenElementChanged");
        S(p).tamEkranIsleyici = h;
        return S_OK;
    },
    .get_ContainsFullScreenElement = [](w::ICoreWebView2* p, BOOL* o) -> HRESULT {
        *o = S(p).tamEkranOgesi;
        return S_OK;
    },
    .add_WebResourceRequested = [](w::ICoreWebView2* p, w::ICoreWebView2WebResourceRequestedEventHandler*,
                                   w::EventRegistrationToken*) -> HRESULT {
        // Only the subscription is recorded. The handler is dropped, so no test can raise this
        // event.
        S(p).kaydet(p, "add_WebResourceRequested");
        return S_OK;
    },
    .add_WindowCloseRequested = [](w::ICoreWebView2* p, w::ICoreWebView2WindowCloseRequestedEventHandler* h,
                                   w::EventRegistrationToken*) -> HRESULT {
        S(p).kaydet(p, "add_WindowCloseRequested");
        // Kept for the popup alone, since window.close() is tested there; for the app window the
        // registration would just show up in the record.
        if (S(p).acilirMi(p)) S(p).acilirKapatIsleyici = h;
        return S_OK;
    },
};

// The same browser as ICoreWebView2_4 (it answers that interface with itself): only the download
// event is there.
const w::ICoreWebView2_4Vtbl wv4Tablosu = [] {
    // Starts from a copy of the plain table and changes two things: the interface query and the
    // download event. The base table sits inside as taban, so the same object can be used through
    // either interface pointer. wvTablosu must stay defined above, because this copy is made
    // during static initialisation, which runs in order of definition.
    w::ICoreWebView2_4Vtbl v{};
    v.taban = wvTablosu;
    // The query is recorded, so a test can prove not only that the download event was not
    // subscribed to but that the interface was not even asked for.
    v.taban.QueryInterface = [](w::ICoreWebView2* p, REFIID iid, void** o) -> HRESULT {
        if (IsEqualIID(iid, w::IID_ICoreWebView2_4)) {
            S(p).kaydet(p, "QueryInterface ICoreWebView2_4");
            *o = p;
            return S_OK;
        }
        *o = nullptr;
        return E_NOINTERFACE;
    };
    v.add_DownloadStarting = [](w::ICoreWebView2_4* p, w::ICoreWebView2DownloadStartingEventHandler* h,
                                w::EventRegistrationToken*) -> HRESULT {
        // S() needs the type the object was declared with, which is sahte<ICoreWebView2>, so the
        // pointer is first turned back into the base interface.
        auto* wv = reinterpret_cast<w::ICoreWebView2*>(p);
        S(wv).kaydet(wv, "add_DownloadStarting");
        S(wv).indirmeIsleyici = h;
        return S_OK;
    };
    return v;
}();

// Shared by both controllers. get_CoreWebView2 keeps the pairs together: acilirDenetci leads to
// acilirWv, denetci to wv.
const w::ICoreWebView2ControllerVtbl denetciTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .put_Bounds = [](w::ICoreWebView2Controller* p, RECT r) -> HRESULT {
        // Records the size and not the position: a rectangle from 0,0 to 320,200 gives "put_Bounds
        // 320x200", and the same size at another origin gives the same entry.
        S(p).kaydet(p, "put_Bounds " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
        return S_OK;
    },
    .MoveFocus = [](w::ICoreWebView2Controller* p, w::COREWEBVIEW2_MOVE_FOCUS_REASON n) -> HRESULT {
        S(p).kaydet(p, "MoveFocus " + std::to_string(n));
        return S_OK;
    },
    .add_AcceleratorKeyPressed = [](w::ICoreWebView2Controller* p, w::ICoreWebView2AcceleratorKeyPressedEventHandler* h,
                                    w::EventRegistrationToken*) -> HRESULT {
        S(p).kaydet("add_AcceleratorKeyPressed");
        S(p).tusIsleyici = h;
        return S_OK;
    },
    .NotifyParentWindowPositionChanged = [](w::ICoreWebView2Controller* p) -> HRESULT {
        S(p).kaydet(p, "NotifyParentWindowPositionChanged");
        // An error on purpose of the test: with no controller the host answers S_OK, so this value
        // shows that the call really reached the controller and that its result was passed on.
        return E_ACCESSDENIED;
    },
    .Close = [](w::ICoreWebView2Controller* p) -> HRESULT {
        S(p).kaydet(p, "Close");
        return S_OK;
    },
    .get_CoreWebView2 = [](w::ICoreWebView2Controller* p, w::ICoreWebView2** o) -> HRESULT {
        *o = p == &S(p).acilirDenetci ? &S(p).acilirWv : &S(p).wv;
        return S_OK;
    },
};

// The environment answers at once, as the runtime would from its message queue.
const w::ICoreWebView2EnvironmentVtbl ortamTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .CreateCoreWebView2Controller = [](w::ICoreWebView2Environment* p, HWND h,
                                       w::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* i) -> HRESULT {
        if (S(p).denetciPenceresi) {  // the first browser exists: this one is a popup's
            S(p).kaydet("CreateCoreWebView2Controller acilir");
            S(p).acilirPenceresi = h;
            // Stored, not invoked: the popup stays in its waiting state until the test calls
            // acilirHazir, so the time between request and browser can be checked.
            S(p).acilirHazirlayan = i;
            return S_OK;
        }
        // Set before the handler runs, so the first browser already counts as existing for
        // whatever the host does inside Invoke.
        S(p).denetciPenceresi = h;
        return i->lpVtbl->Invoke(i, S_OK, &S(p).denetci);
    },
};

// Gives each object its table and its way back to this sahne. Because those back pointers hold
// this address, a sahne must stay where it was built; the objects in a copy would go on recording
// into the source.
sahne::sahne() {
    ayarlar.lpVtbl = &ayarTablosu;
    ayarlar.s = this;
    // The app window's browser gets the extended table, through its embedded base part, and can
    // therefore answer ICoreWebView2_4. The popup's browser below gets the plain one.
    wv.lpVtbl = &wv4Tablosu.taban;
    wv.s = this;
    denetci.lpVtbl = &denetciTablosu;
    denetci.s = this;
    acilirWv.lpVtbl = &wvTablosu;
    acilirWv.s = this;
    acilirDenetci.lpVtbl = &denetciTablosu;
    acilirDenetci.s = this;
    ortam.lpVtbl = &ortamTablosu;
    ortam.s = this;
}

// Page messages and permission requests as the runtime hands them over.
struct mesajArg : w::ICoreWebView2WebMessageReceivedEventArgs {
    std::wstring kaynak;
    // Kept apart from an empty string: an empty text is delivered with S_OK, while none gives a
    // null pointer and E_INVALIDARG.
    std::optional<std::wstring> metin;  // none: the page posted a non-string
};
// These functions cast the interface pointer down to mesajArg, so this table may only be put on a
// mesajArg. The struct does not set its own lpVtbl; whoever builds one must do it before handing
// it over.
const w::ICoreWebView2WebMessageReceivedEventArgsVtbl mesajArgTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .get_Source = [](w::ICoreWebView2WebMessageReceivedEventArgs* p, LPWSTR* o) -> HRESULT {
        *o = gorevKopya(static_cast<mesajArg*>(p)->kaynak);
        return S_OK;
    },
    .TryGetWebMessageAsString = [](w::ICoreWebView2WebMessageReceivedEventArgs* p, LPWSTR* o) -> HRESULT {
        auto* a = static_cast<mesajArg*>(p);
        *o = a->metin ? gorevKopya(*a->metin) : nullptr;
        return a->metin ? S_OK : E_INVALIDARG;
    },
};

// A permission question with its answer. durum starts at -1, which is none of the permission
// states, so a host that never called put_State can be told from one that answered with the
// default state.
struct izinArg : w::ICoreWebView2PermissionRequestedEventArgs {
    std::wstring adres;
    w::COREWEBVIEW2_PERMISSION_KIND tur{};
    int durum = -1;
};
const w::ICoreWebView2PermissionRequestedEventArgsVtbl izinArgTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .get_Uri = [](w::ICoreWebView2PermissionRequestedEventArgs* p, LPWSTR* o) -> HRESULT {
        *o = gorevKopya(static_cast<izinArg*>(p)->adres);
        return S_OK;
    },
    .get_PermissionKind = [](w::ICoreWebView2PermissionRequestedEventArgs* p,
                             w::COREWEBVIEW2_PERMISSION_KIND* o) -> HRESULT {
        *o = static_cast<izinArg*>(p)->tur;
        return S_OK;
    },
    .put_State = [](w::ICoreWebView2PermissionRequestedEventArgs* p, w::COREWEBVIEW2_PERMISSION_STATE d) -> HRESULT {
        static_cast<izinArg*>(p)->durum = d;
        return S_OK;
    },
};

// The outcome of a navigation. It holds no address; the host has to read that from the browser,
// which is why gezinmeBitti sets the source as well. Unchanged, it stands for a successful load.
struct gezinmeArg : w::ICoreWebView2NavigationCompletedEventArgs {
    BOOL basarili = TRUE;
    w::COREWEBVIEW2_WEB_ERROR_STATUS durum = 0;
};
const w::ICoreWebView2NavigationCompletedEventArgsVtbl gezinmeArgTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .get_IsSuccess = [](w::ICoreWebView2NavigationCompletedEventArgs* p, BOOL* o) -> HRESULT {
        *o = static_cast<gezinmeArg*>(p)->basarili;
        return S_OK;
    },
    .get_WebErrorStatus = [](w::ICoreWebView2NavigationCompletedEventArgs* p,
                             w::COREWEBVIEW2_WEB_ERROR_STATUS* o) -> HRESULT {
        *o = static_cast<gezinmeArg*>(p)->durum;
        return S_OK;
    },
};

// A new-window request as the runtime hands it over, recording what the host settles it with.
struct ertelemeArg : w::ICoreWebView2Deferral {
    // Points at the request's own list, so that Complete appears in one sequence with
    // put_NewWindow and put_Handled and their order can be checked.
    std::vector<std::string>* kayit = nullptr;
};
const w::ICoreWebView2DeferralVtbl ertelemeTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .Complete = [](w::ICoreWebView2Deferral* p) -> HRESULT {
        static_cast<ertelemeArg*>(p)->kayit->push_back("Complete");
        return S_OK;
    },
};

// What the page asked for in window.open. With the defaults, neither a size nor a position was
// given, which the host must report as a request without features.
struct ozellikArg : w::ICoreWebView2WindowFeatures {
    BOOL boyut = FALSE, konum = FALSE;
    UINT32 sol = 0, ust = 0, genislik = 0, yukseklik = 0;
};
const w::ICoreWebView2WindowFeaturesVtbl ozellikTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .get_HasPosition = [](w::ICoreWebView2WindowFeatures* p, BOOL* o) -> HRESULT {
        *o = static_cast<ozellikArg*>(p)->konum;
        return S_OK;
    },
    .get_HasSize = [](w::ICoreWebView2WindowFeatures* p, BOOL* o) -> HRESULT {
        *o = static_cast<ozellikArg*>(p)->boyut;
        return S_OK;
    },
    .get_Left = [](w::ICoreWebView2WindowFeatures* p, UINT32* o) -> HRESULT {
        *o = static_cast<ozellikArg*>(p)->sol;
        return S_OK;
    },
    .get_Top = [](w::ICoreWebView2WindowFeatures* p, UINT32* o) -> HRESULT {
        *o = static_cast<ozellikArg*>(p)->ust;
        return S_OK;
    },
    .get_Height = [](w::ICoreWebView2WindowFeatures* p, UINT32* o) -> HRESULT {
        *o = static_cast<ozellikArg*>(p)->yukseklik;
        return S_OK;
    },
    .get_Width = [](w::ICoreWebView2WindowFeatures* p, UINT32* o) -> HRESULT {
        *o = static_cast<ozellikArg*>(p)->genislik;
        return S_OK;
    },
};

// Holds everything the host can reach from one request: the features, the deferral and the record.
// The count starts at 1 for the reference the runtime itself holds. Since the deferral points into
// kayit, the object must not be copied or moved.
struct yeniPencereArg : w::ICoreWebView2NewWindowRequestedEventArgs {
    std::wstring adres;
    BOOL kullanici = TRUE;
    ozellikArg ozellik;
    ertelemeArg erteleme;
    std::vector<std::string> kayit;
    w::ICoreWebView2* yeni = nullptr;
    LONG sayac = 1;
    // Connects the inner objects only. The request's own table is defined further down, so lpVtbl
    // is set by iste or by the test itself.
    yeniPencereArg() {
        ozellik.lpVtbl = &ozellikTablosu;
        erteleme.lpVtbl = &ertelemeTablosu;
        erteleme.kayit = &kayit;
    }
};
const w::ICoreWebView2NewWindowRequestedEventArgsVtbl yeniPencereTablosu = {
    .QueryInterface = qiYok,
    .AddRef = [](w::ICoreWebView2NewWindowRequestedEventArgs* p) -> ULONG {
        // A real count, unlike birRef: above 1 means that the host still holds the arguments, and
        // back at 1 means that it has released what it took. The object is a local of the test, so
        // Release never deletes it.
        return static_cast<ULONG>(++static_cast<yeniPencereArg*>(p)->sayac);
    },
    .Release = [](w::ICoreWebView2NewWindowRequestedEventArgs* p) -> ULONG {
        return static_cast<ULONG>(--static_cast<yeniPencereArg*>(p)->sayac);
    },
    .get_Uri = [](w::ICoreWebView2NewWindowRequestedEventArgs* p, LPWSTR* o) -> HRESULT {
        *o = gorevKopya(static_cast<yeniPencereArg*>(p)->adres);
        return S_OK;
    },
    .put_NewWindow = [](w::ICoreWebView2NewWindowRequestedEventArgs* p, w::ICoreWebView2* y) -> HRESULT {
        auto* a = static_cast<yeniPencereArg*>(p);
        // Kept only to be compared with the address of acilirWv, so no reference is taken.
        a->yeni = y;
        a->kayit.push_back("put_NewWindow");
        return S_OK;
    },
    .put_Handled = [](w::ICoreWebView2NewWindowRequestedEventArgs* p, BOOL b) -> HRESULT {
        static_cast<yeniPencereArg*>(p)->kayit.push_back("put_Handled " + std::to_string(b));
        return S_OK;
    },
    .get_IsUserInitiated = [](w::ICoreWebView2NewWindowRequestedEventArgs* p, BOOL* o) -> HRESULT {
        *o = static_cast<yeniPencereArg*>(p)->kullanici;
        return S_OK;
    },
    .GetDeferral = [](w::ICoreWebView2NewWindowRequestedEventArgs* p, w::ICoreWebView2Deferral** o) -> HRESULT {
        auto* a = static_cast<yeniPencereArg*>(p);
        a->kayit.push_back("GetDeferral");
        *o = &a->erteleme;
        return S_OK;
    },
    .get_WindowFeatures = [](w::ICoreWebView2NewWindowRequestedEventArgs* p,
                             w::ICoreWebView2WindowFeatures** o) -> HRESULT {
        *o = &static_cast<yeniPencereArg*>(p)->ozellik;
        return S_OK;
    },
};

// The loader stand-in and the exit hook report to the test that runs.
struct kanca {
    // The loader and exit hooks are plain function pointers and cannot carry a test object, so
    // their data is static. It is shared by all tests in the program and must be reset in SetUp.
    static inline std::vector<int> cikislar;
    static inline std::wstring klasor;
    static inline sahne* hazirlayan = nullptr;  // when set, the environment arrives at once
    // The loader's answer. The default, result 0 with no error text, means that the call was
    // accepted.
    static inline tk::webview::yukleyici::ortamYaniti yanit{};
};
// Records the status and returns, unlike a real exit, so the host's code after the call goes on
// running and several exits can add up within one test.
void cikisKaydet(int d) { kanca::cikislar.push_back(d); }
// Stands for three situations. With hazirlayan set and a clean answer, the environment is
// delivered before the call returns. With a clean answer alone, the loader has accepted but the
// browser never arrives. With an error in yanit, nothing is delivered and the error goes back to
// Embed.
tk::webview::yukleyici::ortamYaniti sahteYukleyici(const wchar_t* klasor,
                                                   w::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* h) {
    kanca::klasor = klasor ? klasor : L"";
    // Both parts are checked because a failure may come as a text alone: the missing loader case
    // has result 0 and a message.
    if (kanca::hazirlayan && kanca::yanit.hresult == 0 && kanca::yanit.hata.empty())
        h->lpVtbl->Invoke(h, S_OK, &kanca::hazirlayan->ortam);
    return kanca::yanit;
}

class ChromiumTest : public ::testing::Test {
   protected:
    void SetUp() override {
        kanca::cikislar.clear();
        kanca::klasor.clear();
        kanca::hazirlayan = nullptr;
        kanca::yanit = {};
        c.ortamOlusturucuForTesting(&sahteYukleyici);
        c.cikisForTesting(&cikisKaydet);
        // A popup style without border has a client area as large as the window, so 320 by 200
        // here is what the bounds test later expects as "320x200".
        pencere = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 320, 200, nullptr, nullptr, nullptr, nullptr);
    }
    // A test that has destroyed the window itself sets pencere to null; DestroyWindow then merely
    // fails.
    void TearDown() override { DestroyWindow(pencere); }

    // Brings the browser up: the loader stand-in delivers environment and controller at once.
    void hazirlaAnlik() {
        kanca::hazirlayan = &s;
        ASSERT_TRUE(c.Embed(pencere));
        ASSERT_TRUE(c.hazir());
    }

    // One page message; what the host's callback received.
    std::pair<std::string, bool> mesaj(const std::wstring& kaynak, std::optional<std::wstring> metin) {
        // Plays one page message through the handler the host registered, so the browser must be
        // up before this is called. Returned are the text and the flag that says whether the
        // sender was the window's own document.
        mesajArg a;
        a.lpVtbl = &mesajArgTablosu;
        a.kaynak = kaynak;
        a.metin = std::move(metin);
        // The starting text tells a callback that did not run from one that received an empty
        // message.
        std::pair<std::string, bool> alinan{"<yok>", false};
        // Installed anew on each call, because it writes into this call's local variable.
        c.MessageCallback = [&](std::string_view m, bool k) { alinan = {std::string(m), k}; };
        s.mesajIsleyici->lpVtbl->Invoke(s.mesajIsleyici, &s.wv, &a);
        return alinan;
    }
    void gezinmeBitti(const std::wstring& yeniKaynak, bool basarili = true,
                      w::COREWEBVIEW2_WEB_ERROR_STATUS durum = 0) {
        // The source changes before the event is raised: the host learns the new address from
        // get_Source, not from the arguments.
        s.kaynak = yeniKaynak;
        gezinmeArg a;
        a.lpVtbl = &gezinmeArgTablosu;
        a.basarili = basarili ? TRUE : FALSE;
        a.durum = durum;
        s.gezinmeIsleyici->lpVtbl->Invoke(s.gezinmeIsleyici, &s.wv, &a);
    }

    sahne s;
    Chromium c;
    HWND pencere = nullptr;
};

// The list is exact, so a new subscription in the host, or another order, has to be entered here.
// The download event is absent because IndirmeIzni is left at its default.
TEST_F(ChromiumTest, HazirOlunacaOlaylariSirayla_KopruBetiginiEkler) {
    kanca::hazirlayan = &s;
    c.DataPath = "C:\\Veri\\Kullanıcı\\wv2";
    ASSERT_TRUE(c.Embed(pencere));
    // The path is given in UTF-8 and must reach the loader as UTF-16; the dotless ı would come out
    // wrong if the bytes were merely widened.
    EXPECT_EQ(kanca::klasor, L"C:\\Veri\\Kullanıcı\\wv2");
    EXPECT_EQ(s.denetciPenceresi, pencere);
    EXPECT_THAT(s.olaylar, ElementsAre("add_WebMessageReceived", "add_PermissionRequested", "add_WebResourceRequested",
                                       "add_NavigationCompleted", "add_AcceleratorKeyPressed",
                                       "add_NewWindowRequested", "add_ContainsFullScreenElementChanged"));
    ASSERT_EQ(s.betikler.size(), 1u);
    EXPECT_EQ(on(s.betikler[0].c_str()), "window.external={invoke:s=>window.chrome.webview.postMessage(s)}");
    EXPECT_TRUE(kanca::cikislar.empty());
}

// With DataPath left empty the host builds the folder itself, as the AppData folder plus the
// program's file name. The test works out the same path independently.
TEST_F(ChromiumTest, BosVeriKlasoruProgramAdiylaAppDataAltinda) {
    kanca::hazirlayan = &s;
    ASSERT_TRUE(c.Embed(pencere));
    wchar_t yol[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
    std::wstring ad(yol, n);
    // Keeps what follows the last separator, of either kind. Without a separator, npos + 1 wraps
    // to 0 and the whole text stays.
    ad = ad.substr(ad.find_last_of(L"\\/") + 1);
    wchar_t veri[MAX_PATH];
    DWORD m = GetEnvironmentVariableW(L"AppData", veri, MAX_PATH);
    ASSERT_GT(m, 0u);
    EXPECT_EQ(kanca::klasor, std::wstring(veri, m) + L"\\" + ad);
    // Pins the name of the test program; renaming the executable means changing this line.
    EXPECT_EQ(ad, L"tk_testler.exe");
}

TEST_F(ChromiumTest, YukleyiciVeOrtamHatalariGunlugeYazar) {
    struct durum {
        tk::webview::yukleyici::ortamYaniti yanit;
        std::string gunluk;
    };
    // The first row has result 0 and is still an error, because it carries a text. The others have
    // no text and are reported by their result in hexadecimal.
    const durum durumlar[] = {
        {{0, "WebView2Loader.dll bulunamadı"}, "Error calling Webview2Loader: WebView2Loader.dll bulunamadı\n"},
        {{static_cast<long>(0x80004005), ""}, "Result: 80004005\n"},
        {{static_cast<long>(0x80070002), ""}, "Result: 80070002\n"},
    };
    for (const auto& d : durumlar) {
        // A new host for each row, so that no state from a failed Embed reaches the next one. It
        // needs its own hooks, as SetUp equips only c.
        Chromium c2;
        c2.ortamOlusturucuForTesting(&sahteYukleyici);
        c2.cikisForTesting(&cikisKaydet);
        kanca::yanit = d.yanit;
        ::testing::internal::CaptureStderr();
        bool oldu = c2.Embed(pencere);
        std::string g = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(oldu);
        // The host puts the date and time in front: "YYYY/MM/DD HH:MM:SS ".
        ASSERT_GE(g.size(), 20u) << g;
        // Ten characters of date, eight of time and two spaces make 20. The length is asserted
        // first because substr throws when it starts beyond the end.
        EXPECT_EQ(g.substr(20), d.gunluk);
        // A loader error only makes Embed return false. Contrast
        // TamamlanmaHatalariSureciBirIleBitirir, where an error that arrives later, in a
        // completion handler, ends the process.
        EXPECT_TRUE(kanca::cikislar.empty());
    }
}

// Calls the two completion methods directly, with no loader involved. The message is compared by
// its ending, since the time stamp in front changes.
TEST_F(ChromiumTest, TamamlanmaHatalariSureciBirIleBitirir) {
    ::testing::internal::CaptureStderr();
    c.EnvironmentCompleted(E_ACCESSDENIED, nullptr);
    std::string g = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(g, ::testing::EndsWith("Creating environment failed with 80070005\n"));
    EXPECT_THAT(kanca::cikislar, ElementsAre(1));

    ::testing::internal::CaptureStderr();
    c.CreateCoreWebView2ControllerCompleted(static_cast<HRESULT>(0x8007000E), nullptr);
    g = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(g, ::testing::EndsWith("Creating controller failed with 8007000e\n"));
    // The recorded exits add up, so the second failure is the second 1.
    EXPECT_THAT(kanca::cikislar, ElementsAre(1, 1));
    EXPECT_FALSE(c.hazir());
}

TEST_F(ChromiumTest, BaslarkenPencereKapanirsaSessizceSifirIleBiter) {
    // The loader accepted the call, the browser is still starting, and the window is closed:
    // the quit message reaches Embed's own pumping.
    PostQuitMessage(0);
    ::testing::internal::CaptureStderr();
    // hazirlayan is null here, so the loader accepts the call but no environment comes. The quit
    // message posted above is what ends the wait.
    EXPECT_FALSE(c.Embed(pencere));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The status is 0 and nothing is written to stderr: the user closing the window is not an
    // error.
    EXPECT_THAT(kanca::cikislar, ElementsAre(0));
    EXPECT_TRUE(s.betikler.empty());
}

TEST_F(ChromiumTest, HazirOlmadanOdakBoyutKonum) {
    c.Focus();  // remembered until the controller exists
    c.Resize();
    // Without a controller there is nothing to notify, and the host reports success.
    EXPECT_EQ(c.NotifyParentWindowPositionChanged(), S_OK);
    EXPECT_TRUE(s.olaylar.empty());
    hazirlaAnlik();
    // The early Focus is carried out last, after the subscriptions, once there is a controller to
    // receive it.
    EXPECT_EQ(s.olaylar.back(), "MoveFocus 0");
    s.olaylar.clear();
    c.Resize();
    c.Focus();
    // Now the controller's own result comes through unchanged.
    EXPECT_EQ(c.NotifyParentWindowPositionChanged(), E_ACCESSDENIED);
    EXPECT_THAT(s.olaylar, ElementsAre("put_Bounds 320x200", "MoveFocus 0", "NotifyParentWindowPositionChanged"));
}

// Each row gives a version, the options, whether the newer interfaces are refused, and the exact
// calls in order. In the rows, the first option is the value for the developer tools and the third
// the value for the context menus, while the second adds the calls that switch further features
// off.
TEST_F(ChromiumTest, AyarTablosuSirasi) {
    struct durum {
        const char* surum;
        tk::webview::edge::ayarSecenekleri o;
        bool eski;
        std::vector<std::string> beklenen;
    };
    const std::vector<durum> durumlar = {
        {"99.0.1150.36",
         {false, true, true},
         false,
         {"put_AreDefaultContextMenusEnabled=1", "put_AreDevToolsEnabled=0", "put_IsStatusBarEnabled=0",
          "put_IsZoomControlEnabled=0"}},
        {"100.0.1185.29",
         {false, true, true},
         false,
         {"put_AreDefaultContextMenusEnabled=1", "put_AreDevToolsEnabled=0", "put_IsStatusBarEnabled=0",
          "put_IsZoomControlEnabled=0", "put_AreBrowserAcceleratorKeysEnabled=0", "put_IsSwipeNavigationEnabled=0"}},
        // A runtime that says 100 but lacks the newer settings interfaces.
        {"100.0.1185.29",
         {false, true, true},
         true,
         {"put_AreDefaultContextMenusEnabled=1", "put_AreDevToolsEnabled=0", "put_IsStatusBarEnabled=0",
          "put_IsZoomControlEnabled=0"}},
        {"120.0.2210.91",
         {true, false, true},
         false,
         {"put_AreDefaultContextMenusEnabled=1", "put_AreDevToolsEnabled=1"}},
        {"120.0.2210.91",
         {false, false, false},
         false,
         {"put_AreDefaultContextMenusEnabled=0", "put_AreDevToolsEnabled=0"}},
    };
    hazirlaAnlik();
    for (const auto& d : durumlar) {
        s.olaylar.clear();
        s.eskiCalismaZamani = d.eski;
        std::string surum = d.surum;
        // The version reaches the host as a question to be asked, not as a number. 99.0.1150.36
        // answers no, so the accelerator and swipe settings are left out; 100.0.1185.29 answers
        // yes and they follow at the end.
        c.ayarlariUygula(d.o, [&] { return tk::webview::yukleyici::anaSurum(surum) > 99; });
        EXPECT_EQ(s.olaylar, d.beklenen) << d.surum << " DevMode=" << d.o.DevMode << " LockDown=" << d.o.LockDown;
    }
    // Covers the row with the refused interfaces as well: settings the runtime lacks are skipped
    // and do not end the program.
    EXPECT_TRUE(kanca::cikislar.empty());

    // Developer tools cannot be set: the process ends with status 1 after the error's text.
    s.ayarHatasi = E_ACCESSDENIED;
    ::testing::internal::CaptureStderr();
    c.ayarlariUygula({false, true, true}, [] { return true; });
    std::string g = ::testing::internal::GetCapturedStderr();
    // The 20 characters of time stamp and the line end make 21, so anything longer contains an
    // error text. Its wording is not compared.
    EXPECT_GT(g.size(), 21u);
    EXPECT_THAT(kanca::cikislar, ElementsAre(1));
}

TEST_F(ChromiumTest, IzinTablosu) {
    hazirlaAnlik();
    // The one rule in force: reading the clipboard is allowed, and only for the vendor's pages.
    // The other kinds in the table have no rule and must get the default state.
    c.izinVer(w::COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ, w::COREWEBVIEW2_PERMISSION_STATE_ALLOW,
              tk::webview::edge::IzinKapsami::SaticiSayfalari);
    // Taken from the settings, so the rows follow when the domain changes.
    std::wstring alan = tk::webview::edge::genis(tk::ayar::saticiAlani);
    struct durum {
        std::wstring adres;
        w::COREWEBVIEW2_PERMISSION_KIND tur;
        int beklenen;
    };
    const int izin = w::COREWEBVIEW2_PERMISSION_STATE_ALLOW, varsayilan = w::COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
    const auto pano = w::COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ;
    // Allowed are https addresses whose host is the domain itself or ends in a dot and the domain,
    // whatever the letter case and with a port. The refused rows carry the domain in other places:
    // as the start of a longer host, after a hyphen, in the query, or as the user name before the
    // @.
    const std::vector<durum> durumlar = {
        {L"https://kuvra." + alan + L"/stok?x=1", pano, izin},
        {L"https://" + alan + L"/", pano, izin},
        {L"HTTPS://Kuvra." + alan + L":443/", pano, izin},
        {L"https://" + alan + L".evil.example/", pano, varsayilan},
        {L"https://evil-" + alan + L"/", pano, varsayilan},
        {L"https://evil.example/?" + alan, pano, varsayilan},
        {L"https://" + alan + L"@evil.example/", pano, varsayilan},
        {L"http://kuvra." + alan + L"/", pano, varsayilan},
        {L"about:blank", pano, varsayilan},
        {L"https://kuvra." + alan + L"/", w::COREWEBVIEW2_PERMISSION_KIND_CAMERA, varsayilan},
        {L"https://kuvra." + alan + L"/", w::COREWEBVIEW2_PERMISSION_KIND_MICROPHONE, varsayilan},
    };
    for (const auto& d : durumlar) {
        izinArg a;
        a.lpVtbl = &izinArgTablosu;
        a.adres = d.adres;
        a.tur = d.tur;
        s.izinIsleyici->lpVtbl->Invoke(s.izinIsleyici, &s.wv, &a);
        // Since durum starts at -1, the default rows pass only when the host calls put_State with
        // the default state; staying silent would fail.
        EXPECT_EQ(a.durum, d.beklenen) << on(d.adres.c_str()) << " tür " << d.tur;
    }
}

TEST_F(ChromiumTest, MesajGeriDonerVeMetinSayfadanGelir) {
    hazirlaAnlik();
    EXPECT_EQ(mesaj(L"https://kuvra.tevako.com.tr/", L"abc").first, "abc");
    EXPECT_EQ(mesaj(L"https://kuvra.tevako.com.tr/", L"Şeker ğüç").first, "Şeker ğüç");
    // A non-string arrives as the empty text and is posted back as such.
    EXPECT_EQ(mesaj(L"https://kuvra.tevako.com.tr/", std::nullopt).first, "");
    // Each message was posted back once, in order, with the letters outside ASCII intact through
    // UTF-16 to UTF-8 and back.
    EXPECT_THAT(s.gonderilen, ElementsAre(L"abc", L"Şeker ğüç", L""));
}

// Follows the flag that mesaj returns as second value. It depends on the history of the window as
// well as on the sender's address: about:blank alone is not enough.
TEST_F(ChromiumTest, KendiBelgesiYalnizcaDizgidenYuklenenBelge) {
    hazirlaAnlik();
    s.kaynak = L"about:blank";
    // Before any SetHtml nothing is the window's own, not even about:blank.
    EXPECT_FALSE(mesaj(L"about:blank", L"a").second);

    // The document counts as the window's own from this call on, not from the completed load,
    // because its scripts may post messages while it is still loading.
    c.NavigateToString("<p>kendi</p>");
    EXPECT_TRUE(mesaj(L"about:blank", L"a").second) << "its scripts call before the load completes";
    gezinmeBitti(L"about:blank");
    EXPECT_TRUE(mesaj(L"about:blank", L"a").second);
    EXPECT_FALSE(mesaj(L"https://evil.example/", L"a").second);
    EXPECT_FALSE(mesaj(L"data:text/html,<script>x</script>", L"a").second);
    gezinmeBitti(L"about:blank");  // a reload of the same document
    EXPECT_TRUE(mesaj(L"about:blank", L"a").second);

    // The page goes elsewhere; a later about:blank is no longer the window's document.
    gezinmeBitti(L"https://evil.example/");
    EXPECT_FALSE(mesaj(L"about:blank", L"a").second);
    // The address is about:blank again, but the page went there by itself after leaving, so the
    // state is not restored.
    gezinmeBitti(L"about:blank");
    EXPECT_FALSE(mesaj(L"about:blank", L"a").second);

    // A failed load of the own document, and a Navigate after it.
    c.NavigateToString("<p>yine</p>");
    // A load that failed never showed the document, so its claim ends here.
    gezinmeBitti(L"about:blank", false);
    EXPECT_FALSE(mesaj(L"about:blank", L"a").second);
    c.NavigateToString("<p>yine</p>");
    // Navigate ends the claim at once; no completed navigation is raised between this call and the
    // check below.
    c.Navigate("https://kuvra.tevako.com.tr/");
    EXPECT_FALSE(mesaj(L"about:blank", L"a").second);
}

// Frames inside the own document never reach the own-only bindings: WebView2 raises the view's
// WebMessageReceived for the top-level document only (a frame's messages go to that frame's own
// event, which the host never subscribes to), navigations of frames are not reported through the
// view's NavigationCompleted, and a frame's document would name itself by its own address anyway.
TEST_F(ChromiumTest, CerceveBelgeleriKendiBelgesiSayilmaz) {
    hazirlaAnlik();
    // The names would appear in the record if the host subscribed. The tables have no entries for
    // these events either, so a subscription would have to be added there first.
    for (const char* olay : {"add_FrameCreated", "add_FrameNavigationStarting", "add_FrameNavigationCompleted"})
        EXPECT_THAT(s.olaylar, Not(Contains(olay)));
    c.NavigateToString("<p>kendi</p><iframe srcdoc='x'></iframe>");
    // The own document is loaded, so the flag is on. Each address below must still fail, even
    // about:blank with a fragment, which shows that the sender is compared as a whole and not by
    // its beginning.
    gezinmeBitti(L"about:blank");
    for (const wchar_t* kaynak : {L"about:srcdoc", L"data:text/html,<script>parent</script>",
                                  L"https://kuvra.tevako.com.tr/gomulu", L"blob:null/1b2c", L"about:blank#x"})
        EXPECT_FALSE(mesaj(kaynak, L"a").second) << on(kaynak);
    EXPECT_TRUE(mesaj(L"about:blank", L"a").second) << "the top-level own document itself";
}

TEST_F(ChromiumTest, GezintiSonucuSinifiVeAdresiyleBildirilir) {
    using tk::webview::Gezinti;
    hazirlaAnlik();
    std::vector<std::pair<Gezinti, std::string>> gelen;
    c.GezintiCallback = [&](Gezinti g, std::string_view a) { gelen.emplace_back(g, std::string(a)); };
    // Statuses 11 and 13 mean no connection, 1 to 5 a certificate problem and 14 a cancelled load.
    // The remaining failures, among them 0 and the highest numbers, fall into the class for a
    // server that does not answer, so an unforeseen status still gets a class.
    struct {
        bool basarili;
        w::COREWEBVIEW2_WEB_ERROR_STATUS durum;
        Gezinti beklenen;
    } durumlar[] = {
        {true, 0, Gezinti::Basarili},         {false, 13, Gezinti::BaglantiYok},
        {false, 11, Gezinti::BaglantiYok},    {false, 1, Gezinti::Sertifika},
        {false, 2, Gezinti::Sertifika},       {false, 3, Gezinti::Sertifika},
        {false, 4, Gezinti::Sertifika},       {false, 5, Gezinti::Sertifika},
        {false, 14, Gezinti::Iptal},          {false, 6, Gezinti::SunucuYanitsiz},
        {false, 7, Gezinti::SunucuYanitsiz},  {false, 8, Gezinti::SunucuYanitsiz},
        {false, 9, Gezinti::SunucuYanitsiz},  {false, 10, Gezinti::SunucuYanitsiz},
        {false, 12, Gezinti::SunucuYanitsiz}, {false, 15, Gezinti::SunucuYanitsiz},
        {false, 16, Gezinti::SunucuYanitsiz}, {false, 0, Gezinti::SunucuYanitsiz},
        {false, 17, Gezinti::SunucuYanitsiz}, {false, 18, Gezinti::SunucuYanitsiz},
    };
    const std::string adres = "https://kuvra.tevako.com.tr/faturalar?ay=3";
    for (const auto& d : durumlar) {
        gelen.clear();
        gezinmeBitti(L"https://kuvra.tevako.com.tr/faturalar?ay=3", d.basarili, d.durum);
        // Exactly one report for each finished navigation, failed ones included, with the full
        // address and its query.
        ASSERT_EQ(gelen.size(), 1u) << d.durum;
        EXPECT_EQ(static_cast<int>(gelen[0].first), static_cast<int>(d.beklenen)) << d.durum;
        EXPECT_EQ(gelen[0].second, adres);
    }
    // The shell's own documents (loaded from a string) are never reported.
    gelen.clear();
    c.NavigateToString("<p>kendi</p>");
    gezinmeBitti(L"about:blank");
    // A failure is kept quiet too; status 6 would otherwise be reported as a silent server.
    gezinmeBitti(L"about:blank", false, 6);
    EXPECT_TRUE(gelen.empty());
}

TEST_F(ChromiumTest, NulIcerenMetinlerTarayiciyaGitmez) {
    hazirlaAnlik();
    s.olaylar.clear();
    // The length is given because a literal without it would end at the NUL. COM string parameters
    // have the same limit: "a\0b" would arrive at the browser as "a", so the host has to drop the
    // call instead of sending a shortened text.
    std::string_view nul("a\0b", 3);
    c.Navigate(nul);
    c.NavigateToString(nul);
    c.Eval(nul);
    c.Init(nul);
    // A plain script straight afterwards shows that the refused calls left the host working.
    c.Eval("1+1");
    EXPECT_THAT(s.olaylar, ElementsAre("ExecuteScript 1+1"));
    // Init would add to betikler and not to olaylar, so it is checked separately.
    EXPECT_EQ(s.betikler.size(), 1u);  // only the bridge
}

// The runtime may query a handler before it uses it, so each one must give itself for its own id
// and for IUnknown. The cast to IUnknown works because the first three slots of a COM table are
// the same in all interfaces.
TEST_F(ChromiumTest, IsleyicilerKendiArayuzleriniVeIUnknownuVerir) {
    hazirlaAnlik();
    struct durum {
        IUnknown* nesne;
        IID kimlik;
    };
    const durum durumlar[] = {
        {reinterpret_cast<IUnknown*>(s.mesajIsleyici), w::IID_ICoreWebView2WebMessageReceivedEventHandler},
        {reinterpret_cast<IUnknown*>(s.izinIsleyici), w::IID_ICoreWebView2PermissionRequestedEventHandler},
        {reinterpret_cast<IUnknown*>(s.gezinmeIsleyici), w::IID_ICoreWebView2NavigationCompletedEventHandler},
        {reinterpret_cast<IUnknown*>(s.tusIsleyici), w::IID_ICoreWebView2AcceleratorKeyPressedEventHandler},
        {reinterpret_cast<IUnknown*>(s.yeniPencereIsleyici), w::IID_ICoreWebView2NewWindowRequestedEventHandler},
        {reinterpret_cast<IUnknown*>(s.tamEkranIsleyici),
         w::IID_ICoreWebView2ContainsFullScreenElementChangedEventHandler},
    };
    for (const auto& d : durumlar) {
        void* o = nullptr;
        EXPECT_EQ(d.nesne->QueryInterface(d.kimlik, &o), S_OK);
        EXPECT_EQ(o, d.nesne);
        EXPECT_EQ(d.nesne->QueryInterface(IID_IUnknown, &o), S_OK);
        EXPECT_EQ(o, d.nesne);
        // An arguments interface serves as an id that none of the handlers implements; the out
        // pointer, still set from the query before, must be cleared.
        EXPECT_EQ(d.nesne->QueryInterface(w::IID_ICoreWebView2PermissionRequestedEventArgs, &o), E_NOINTERFACE);
        EXPECT_EQ(o, nullptr);
        // The handlers answer 1 without counting, so the references taken by the queries above
        // need no release.
        EXPECT_EQ(d.nesne->AddRef(), 1u);
        EXPECT_EQ(d.nesne->Release(), 1u);
    }
}

// ---- New windows, full screen, closing ------------------------------------------------------

using tk::webview::YeniPencere;
using tk::webview::yeniPencereIstegi;

// Starts each test with a running browser and an empty record, and with a decision the test can
// change at any time through karar. The requests the host asks about are collected in istekler.
class AcilirTest : public ChromiumTest {
   protected:
    void SetUp() override {
        // Runs first because the hooks and the window must exist before the browser is brought up.
        ChromiumTest::SetUp();
        hazirlaAnlik();
        s.olaylar.clear();
        c.YeniPencereKarari = [this](const yeniPencereIstegi& i) {
            istekler.push_back(i);
            return karar;
        };
    }
    // Raises a new-window request from the app window's browser. It also sets the table the struct
    // leaves open. The request must outlive the call when a popup is allowed, since the host keeps
    // it until the popup's browser arrives.
    void iste(yeniPencereArg& a) {
        a.lpVtbl = &yeniPencereTablosu;
        ASSERT_NE(s.yeniPencereIsleyici, nullptr);
        s.yeniPencereIsleyici->lpVtbl->Invoke(s.yeniPencereIsleyici, &s.wv, &a);
    }
    // Delivers waiting messages for the windows of this thread. The limit of 64 keeps a message
    // that stays in the queue, as WM_PAINT does until its window is painted, from holding the test
    // forever.
    static void bosalt() {
        MSG m;
        for (int i = 0; i < 64 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageW(&m);
    }

    YeniPencere karar = YeniPencere::Acilir;
    std::vector<yeniPencereIstegi> istekler;
};

// A window.open with a size: a window of the shell, owned by the app window, whose browser comes
// from the app's own environment and is handed to the page before the deferral ends; it is never
// navigated by the host and never goes to the outside road.
TEST_F(AcilirTest, OzellikliIstekAyniOrtamdanSahipliPencereAlir) {
    yeniPencereArg a;
    a.adres = L"https://giris.ornek.com/oturum?istemci=kuvra";
    a.ozellik.boyut = TRUE;
    a.ozellik.genislik = 500;
    a.ozellik.yukseklik = 600;
    // What the host must report as Sahip, the page that asked; it is set before the request
    // because the host reads it from the browser.
    s.kaynak = L"https://kuvra.tevako.com.tr/giris";
    iste(a);
    ASSERT_EQ(istekler.size(), 1u);
    EXPECT_EQ(istekler[0].Adres, "https://giris.ornek.com/oturum?istemci=kuvra");
    EXPECT_TRUE(istekler[0].Ozellikli);
    EXPECT_EQ(istekler[0].Sahip, "https://kuvra.tevako.com.tr/giris");
    // The page's script waits: the request is deferred and still open.
    EXPECT_THAT(a.kayit, ElementsAre("GetDeferral"));
    EXPECT_THAT(s.olaylar, Contains("CreateCoreWebView2Controller acilir"));
    HWND p = s.acilirPenceresi;
    ASSERT_TRUE(IsWindow(p));
    EXPECT_NE(p, pencere);
    EXPECT_EQ(GetWindow(p, GW_OWNER), pencere);
    EXPECT_TRUE(IsWindowVisible(p));
    RECT r{};
    GetClientRect(p, &r);
    // The requested 500 by 600 is the client area; frame and title bar come on top, so the outer
    // window is larger.
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 600);
    EXPECT_GT(a.sayac, 1) << "the arguments must be kept until the request is settled";

    // Only now does the popup's browser exist. The page gets it through put_NewWindow before
    // Complete, because Complete lets the waiting window.open go on with whatever has been set by
    // then.
    s.acilirHazir();
    EXPECT_THAT(a.kayit, ElementsAre("GetDeferral", "put_NewWindow", "put_Handled 1", "Complete"));
    EXPECT_EQ(a.yeni, &s.acilirWv);
    // Back at the starting count: the host released the arguments once the request was settled.
    EXPECT_EQ(a.sayac, 1);
    EXPECT_THAT(s.olaylar, Contains("acilir:add_WindowCloseRequested"));
    EXPECT_THAT(s.olaylar, Contains("acilir:add_NewWindowRequested"));
    EXPECT_THAT(s.olaylar, Contains("acilir:put_Bounds 500x600"));
    // rfind with start 0 can match only at the very beginning, so this rejects each entry that
    // starts with the prefix.
    for (const auto& o : s.olaylar) EXPECT_EQ(o.rfind("acilir:Navigate", 0), std::string::npos) << o;
    // No bridge for the popup: only the app window's own script was ever added.
    EXPECT_EQ(s.betikler.size(), 1u);
    ASSERT_EQ(c.acilirlar().size(), 1u);
    EXPECT_EQ(c.acilirlar()[0]->pencere(), p);
    DestroyWindow(p);
}

TEST_F(AcilirTest, KarardanBaskasindaPencereAcilmazBuPenceredeSoraniGoturur) {
    struct durum {
        bool kararVar;
        YeniPencere karar;
        bool gider;  // the asking window goes to the address
    } durumlar[] = {
        {true, YeniPencere::BuPencerede, true},
        {true, YeniPencere::Disarida, false},
        {true, YeniPencere::Reddet, false},
        {false, YeniPencere::Acilir, false},  // no decision given: nothing opens
    };
    for (const auto& d : durumlar) {
        s.olaylar.clear();
        istekler.clear();
        karar = d.karar;
        // The callback is not put back afterwards, so the row without a decision has to stay the
        // last one.
        if (!d.kararVar) c.YeniPencereKarari = nullptr;
        yeniPencereArg a;
        a.adres = L"https://kuvra.tevako.com.tr/fatura/7";
        iste(a);
        EXPECT_EQ(istekler.size(), d.kararVar ? 1u : 0u);
        // The request carries neither size nor position, so it is not marked as having features.
        // The first test guards the row in which nothing was asked.
        EXPECT_FALSE(!istekler.empty() && istekler[0].Ozellikli);
        // Handled with no window: never the runtime's own popup.
        EXPECT_THAT(a.kayit, ElementsAre("put_Handled 1")) << static_cast<int>(d.karar);
        EXPECT_EQ(a.yeni, nullptr);
        EXPECT_THAT(s.olaylar, Not(Contains("CreateCoreWebView2Controller acilir")));
        // Only BuPencerede leads to a navigation, and it is the single call on the browser. For
        // the other decisions the page stays where it is.
        if (d.gider)
            EXPECT_THAT(s.olaylar, ElementsAre("Navigate https://kuvra.tevako.com.tr/fatura/7"));
        else
            EXPECT_THAT(s.olaylar, Not(Contains("Navigate https://kuvra.tevako.com.tr/fatura/7")));
    }
}

TEST_F(AcilirTest, TarayicisiKurulamayanAcilirPenceresizKapanir) {
    // Read when acilirHazir delivers, so the request itself is still accepted and the window is
    // created first.
    s.acilirSonucu = E_FAIL;
    yeniPencereArg a;
    a.adres = L"about:blank";
    iste(a);
    HWND p = s.acilirPenceresi;
    s.acilirHazir();
    // No browser is handed over, but the request is still marked as handled and completed; without
    // Complete the page that called window.open would go on waiting.
    EXPECT_THAT(a.kayit, ElementsAre("GetDeferral", "put_Handled 1", "Complete"));
    EXPECT_EQ(a.yeni, nullptr);
    EXPECT_FALSE(IsWindow(p));
    EXPECT_TRUE(IsWindow(pencere));
    EXPECT_TRUE(kanca::cikislar.empty()) << "a popup's failure must not end the program";
}

// window.close() in the popup closes it and its browser; the app window stays. Its title follows
// its page.
TEST_F(AcilirTest, AcilirKendiniKapatirBasligiSayfasindan) {
    yeniPencereArg a;
    a.adres = L"https://giris.ornek.com/";
    iste(a);
    s.acilirHazir();
    HWND p = s.acilirPenceresi;
    s.acilirBaslik = L"Oturum aç — Giriş";
    gezinmeArg g;
    g.lpVtbl = &gezinmeArgTablosu;
    ASSERT_NE(s.acilirGezinmeIsleyici, nullptr);
    s.acilirGezinmeIsleyici->lpVtbl->Invoke(s.acilirGezinmeIsleyici, &s.acilirWv, &g);
    wchar_t baslik[64] = {};
    GetWindowTextW(p, baslik, 64);
    EXPECT_STREQ(baslik, L"Oturum aç — Giriş");

    ASSERT_NE(s.acilirKapatIsleyici, nullptr);
    s.acilirKapatIsleyici->lpVtbl->Invoke(s.acilirKapatIsleyici, &s.acilirWv, nullptr);
    EXPECT_TRUE(IsWindow(p)) << "closed inside the runtime's event";
    // The window goes away only through a message in the queue. Destroying it inside the handler
    // would close the browser while its own event is still running.
    bosalt();
    EXPECT_FALSE(IsWindow(p));
    EXPECT_THAT(s.olaylar, Contains("acilir:Close"));
    // Contains compares whole entries, so a plain "Close" would be the app window's controller and
    // not the prefixed one.
    EXPECT_THAT(s.olaylar, Not(Contains("Close")));
    EXPECT_TRUE(IsWindow(pencere));
    // A closed popup stays in the list and is marked as no longer open, so code that walks
    // acilirlar() must ask acik().
    EXPECT_FALSE(c.acilirlar()[0]->acik());
}

TEST_F(AcilirTest, AcilirSahibiyleKapanir) {
    yeniPencereArg a;
    a.adres = L"https://giris.ornek.com/";
    iste(a);
    s.acilirHazir();
    HWND p = s.acilirPenceresi;
    ASSERT_TRUE(IsWindow(p));
    // Windows destroys owned windows together with their owner, so the popup needs no call of its
    // own, yet its browser must still be closed.
    DestroyWindow(pencere);
    EXPECT_FALSE(IsWindow(p));
    EXPECT_THAT(s.olaylar, Contains("acilir:Close"));
    // Keeps TearDown from using the handle of a window that is already gone.
    pencere = nullptr;
}

// A popup's own requests get the same decision; BuPencerede takes the popup (not the app
// window) to the address.
TEST_F(AcilirTest, AcilirinIstekleriAyniKarardanGecer) {
    yeniPencereArg a;
    a.adres = L"https://giris.ornek.com/";
    iste(a);
    s.acilirHazir();
    ASSERT_NE(s.acilirYeniPencereIsleyici, nullptr);
    // Changed only after the popup is open; with this decision from the start there would be no
    // popup to ask from.
    karar = YeniPencere::BuPencerede;
    s.olaylar.clear();
    yeniPencereArg b;
    // Set by hand because iste raises its event on the app window, while this request comes from
    // the popup's browser.
    b.lpVtbl = &yeniPencereTablosu;
    b.adres = L"https://giris.ornek.com/adim2";
    s.acilirYeniPencereIsleyici->lpVtbl->Invoke(s.acilirYeniPencereIsleyici, &s.acilirWv, &b);
    EXPECT_THAT(b.kayit, ElementsAre("put_Handled 1"));
    ASSERT_EQ(istekler.size(), 2u);
    EXPECT_EQ(istekler[1].Adres, "https://giris.ornek.com/adim2");
    EXPECT_THAT(s.olaylar, ElementsAre("acilir:Navigate https://giris.ornek.com/adim2"));
    DestroyWindow(s.acilirPenceresi);
}

TEST_F(ChromiumTest, TamEkranOgesiDegisinceBildirilir) {
    hazirlaAnlik();
    std::vector<bool> gelen;
    c.TamEkranCallback = [&](bool t) { gelen.push_back(t); };
    ASSERT_NE(s.tamEkranIsleyici, nullptr);
    for (BOOL durum : {TRUE, FALSE}) {
        s.tamEkranOgesi = durum;
        // The arguments are null, so the host has to ask the browser itself for the new state.
        s.tamEkranIsleyici->lpVtbl->Invoke(s.tamEkranIsleyici, &s.wv, nullptr);
    }
    EXPECT_THAT(gelen, ElementsAre(true, false));
}

// Key presses the browser passes as accelerators reach the host with their DOM names; only
// key-down presses, and only the keys the shell has a name for.
struct tusArg : w::ICoreWebView2AcceleratorKeyPressedEventArgs {
    // An untouched tusArg is an ordinary key press. islendi starts at -1, which tells a host that
    // never called put_Handled from one that called it with FALSE.
    w::COREWEBVIEW2_KEY_EVENT_KIND tur = w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN;
    UINT tus = 0;
    int islendi = -1;
};
const w::ICoreWebView2AcceleratorKeyPressedEventArgsVtbl tusArgTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .get_KeyEventKind = [](w::ICoreWebView2AcceleratorKeyPressedEventArgs* p,
                           w::COREWEBVIEW2_KEY_EVENT_KIND* o) -> HRESULT {
        *o = static_cast<tusArg*>(p)->tur;
        return S_OK;
    },
    .get_VirtualKey = [](w::ICoreWebView2AcceleratorKeyPressedEventArgs* p, UINT* o) -> HRESULT {
        *o = static_cast<tusArg*>(p)->tus;
        return S_OK;
    },
    .put_Handled = [](w::ICoreWebView2AcceleratorKeyPressedEventArgs* p, BOOL b) -> HRESULT {
        static_cast<tusArg*>(p)->islendi = b;
        return S_OK;
    },
};

TEST_F(ChromiumTest, HizlandiriciTuslarDomAdlariylaGelir) {
    hazirlaAnlik();
    std::vector<std::string> gelen;
    bool isle = true;
    // The second flag is not looked at here; the third is shown as "+alt". The return value says
    // whether the host took the key.
    c.AcceleratorKeyCallback = [&](std::string_view t, bool, bool alt) {
        gelen.push_back(std::string(t) + (alt ? "+alt" : ""));
        return isle;
    };
    // The system key kinds are those sent while Alt is held, and in these rows they are what
    // yields "+alt". Letters arrive as upper-case key codes and must come out in lower case: 'F'
    // gives "f". Releases and F7, which has no name, must not reach the callback.
    struct durum {
        w::COREWEBVIEW2_KEY_EVENT_KIND tur;
        UINT tus;
        const char* beklenen;  // nullptr: the host is not asked
    } durumlar[] = {
        {w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_F5, "F5"},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_F11, "F11"},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN, VK_LEFT, "ArrowLeft+alt"},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN, VK_RIGHT, "ArrowRight+alt"},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, 'F', "f"},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, 'P', "p"},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP, VK_F5, nullptr},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_UP, VK_LEFT, nullptr},
        {w::COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN, VK_F7, nullptr},
    };
    ASSERT_NE(s.tusIsleyici, nullptr);
    for (const auto& d : durumlar) {
        gelen.clear();
        tusArg a;
        a.lpVtbl = &tusArgTablosu;
        a.tur = d.tur;
        a.tus = d.tus;
        s.tusIsleyici->lpVtbl->Invoke(s.tusIsleyici, &s.denetci, &a);
        if (d.beklenen) {
            EXPECT_THAT(gelen, ElementsAre(d.beklenen)) << d.tus;
            // The callback returned true, so the browser is told to leave the key alone.
            EXPECT_EQ(a.islendi, 1) << d.tus;
        } else {
            EXPECT_TRUE(gelen.empty()) << d.tus;
            // For a key that is not passed on, the host must not touch the arguments, so the
            // browser treats it as usual.
            EXPECT_EQ(a.islendi, -1) << d.tus;
        }
    }
    // A key the host leaves alone stays the page's.
    isle = false;
    // The same F5 as in the first row, but now refused by the callback: put_Handled is not called,
    // not even with FALSE.
    tusArg a;
    a.lpVtbl = &tusArgTablosu;
    a.tus = VK_F5;
    s.tusIsleyici->lpVtbl->Invoke(s.tusIsleyici, &s.denetci, &a);
    EXPECT_EQ(a.islendi, -1);
}

// A window that takes no downloads refuses each one the page starts; one that takes them leaves
// them to the runtime and never asks for the download event.
struct indirmeArg : w::ICoreWebView2DownloadStartingEventArgs {
    std::vector<std::string> kayit;
};
const w::ICoreWebView2DownloadStartingEventArgsVtbl indirmeArgTablosu = {
    .QueryInterface = qiYok,
    .AddRef = birRef,
    .Release = birRef,
    .put_Cancel = [](w::ICoreWebView2DownloadStartingEventArgs* p, BOOL b) -> HRESULT {
        static_cast<indirmeArg*>(p)->kayit.push_back("put_Cancel " + std::to_string(b));
        return S_OK;
    },
};

TEST_F(ChromiumTest, IndirmeIzniYoksaHerIndirmeIptal) {
    // Must be set before the browser comes up, since the host decides at that point whether to
    // subscribe to downloads.
    c.IndirmeIzni = false;
    hazirlaAnlik();
    EXPECT_THAT(s.olaylar, Contains("add_DownloadStarting"));
    ASSERT_NE(s.indirmeIsleyici, nullptr);
    indirmeArg a;
    a.lpVtbl = &indirmeArgTablosu;
    s.indirmeIsleyici->lpVtbl->Invoke(s.indirmeIsleyici, &s.wv, &a);
    // Cancelled once, without a question to the user or the page.
    EXPECT_THAT(a.kayit, ElementsAre("put_Cancel 1"));
}

TEST_F(ChromiumTest, IndirmeIzniVarsaIndirmelerCalismaZamanininKalir) {
    hazirlaAnlik();
    // The default allows downloads. The host then does not even query the newer interface, so a
    // runtime without it works the same.
    EXPECT_THAT(s.olaylar, Not(Contains("QueryInterface ICoreWebView2_4")));
    EXPECT_EQ(s.indirmeIsleyici, nullptr);
}

// Closing: the page goes to about:blank so its unload handlers (and a beforeunload question) run;
// the answer is whether that navigation went through.
TEST_F(ChromiumTest, KapanisSayfayaSorulurYanitGezintininSonucu) {
    // False means that no answer will come, so the caller must close the window by itself; the
    // callback is not kept.
    EXPECT_FALSE(c.kapanisiSor([](bool) {})) << "no browser yet: nothing to ask";
    hazirlaAnlik();
    std::vector<std::string> gezintiler;
    // Collects the ordinary reports, to show at the end that the closing question is not among
    // them.
    c.GezintiCallback = [&](tk::webview::Gezinti, std::string_view a) { gezintiler.emplace_back(a); };
    struct durum {
        bool basarili;
        w::COREWEBVIEW2_WEB_ERROR_STATUS hata;
        bool izin;
    } durumlar[] = {{true, 0, true}, {false, 14, false}};
    for (const auto& d : durumlar) {
        s.olaylar.clear();
        std::vector<bool> yanitlar;
        // True means that the answer comes later through the callback, when the navigation ends.
        ASSERT_TRUE(c.kapanisiSor([&](bool i) { yanitlar.push_back(i); }));
        EXPECT_THAT(s.olaylar, ElementsAre("Navigate about:blank"));
        // Asking again while the page has the question navigates no more.
        ASSERT_TRUE(c.kapanisiSor([&](bool i) { yanitlar.push_back(i); }));
        EXPECT_EQ(s.olaylar.size(), 1u);
        EXPECT_TRUE(yanitlar.empty());
        // When the page refuses, the browser stays on its old address and the navigation ends with
        // status 14, so the answer is false and the window must stay open.
        gezinmeBitti(d.basarili ? L"about:blank" : L"https://kuvra.tevako.com.tr/taslak", d.basarili, d.hata);
        EXPECT_THAT(yanitlar, ElementsAre(d.izin));
        // The answer is given once; the next navigation is an ordinary one again.
        gezinmeBitti(L"https://kuvra.tevako.com.tr/taslak");
        // Both callbacks write to the same list, so one entry proves that the two questions
        // received a single answer, and that the later navigation did not repeat it.
        EXPECT_THAT(yanitlar, ElementsAre(d.izin));
    }
    // Two entries, one for the ordinary navigation at the end of each row. Neither the successful
    // load of about:blank nor the refused one was reported.
    EXPECT_THAT(gezintiler, ElementsAre("https://kuvra.tevako.com.tr/taslak", "https://kuvra.tevako.com.tr/taslak"));
}

}  // namespace
