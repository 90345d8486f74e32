// The web view host: one top-level window with one embedded browser, the loop of the thread that
// owns it, a queue that runs work from other threads on that thread, and the bindings through
// which page scripts call native functions.
//
// Each platform implements the interface once (Windows: Win32 + WebView2; Linux: GTK 3 +
// WebKitGTK) and provides NewWithOptions. Callers hold only this interface; the binding
// mechanism (baglama.h) and the message handling around it are shared by every host.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "webview/baglama.h"

namespace tk::webview {

// The native window: HWND on Windows, GtkWindow* on Linux.
using pencereTutamaci = void*;

// What the two numbers of SetSize mean.
enum Hint : int {
    HintNone = 0,     // resize so the content area is width × height; the window stays resizable
    HintFixed = 1,    // as HintNone, and the user can no longer resize or maximise the window
    HintMinimum = 2,  // width × height becomes the smallest size the user can drag; no resize now
    HintMaximum = 3,  // width × height becomes the largest size; no resize now
};

// How a top-level navigation of the window ended, in the classes the shell tells a user apart.
enum class Gezinti {
    Basarili,        // the document is shown
    Iptal,           // stopped by the user, the page, a download or a newer navigation: nothing to say
    BaglantiYok,     // no network, or the name could not be resolved
    SunucuYanitsiz,  // refused, reset, timed out, or any other failure to get the page
    Sertifika,       // the server's certificate or the secure connection failed; never passed
};

// A page's wish for a new window (window.open, a link with a target), as the host saw it.
struct yeniPencereIstegi {
    std::string Adres;       // the address the new window is to show; "" or about:blank: an empty one
    bool Ozellikli = false;  // window features were given (a size, a position, "popup")
    std::string Sahip;       // the address of the page that asked
};

// What the host does with it.
enum class YeniPencere {
    Acilir,       // a popup window of this window: same profile, the asking page as its opener
    BuPencerede,  // no new window: the asking window shows the address
    Disarida,     // no new window: the answerer has handed the address to the outside handler
    Reddet,       // no new window, nothing shown
};

// The shell's keys, which the host handles wherever the keyboard focus is (in a frame of another
// site, in the PDF viewer), once the page has let the key pass (it did not cancel it).
enum class KabukTusu {
    Yenile,    // F5, Ctrl+R: reload the page
    TamEkran,  // F11
    Geri,      // Alt+Left
    Ileri,     // Alt+Right
    Yazdir,    // Ctrl+P: print the page
    Bul,       // Ctrl+F: the find bar
};

// The shell key for a key press, given as the DOM names it (KeyboardEvent.key: "F5", "ArrowLeft",
// "p" …) with the state of Ctrl (or Meta) and Alt; nothing for every other key. Shift is not
// looked at (Ctrl+Shift+R reloads too).
[[nodiscard]] std::optional<KabukTusu> kabukTusu(std::string_view tus, bool ctrl, bool alt);

// How long a closing window waits for its page to answer (run its beforeunload handler and, when
// the page asks, show the question) before it closes anyway: a hung page must not keep a window
// open for ever. The user's own time to answer the question is not counted.
inline constexpr std::chrono::milliseconds sayfaKapatmaSuresi{3000};

// Texts of the hosts' own small windows and bars.
inline constexpr const char* kapatmaSorusuBasligi = "Sayfadan ayrılınsın mı?";
inline constexpr const char* kapatmaSorusu = "Yaptığınız değişiklikler kaydedilmemiş olabilir.";
inline constexpr const char* kapatmaAyril = "Ayrıl";
inline constexpr const char* kapatmaKal = "Kal";
inline constexpr const char* bulYerTutucu = "Sayfada bul";
inline constexpr const char* bulunamadi = "Bulunamadı";
inline constexpr const char* bulOnceki = "Önceki";
inline constexpr const char* bulSonraki = "Sonraki";
inline constexpr const char* bulKapat = "Kapat";

struct HostWindowOptions {
    std::string Title;
    unsigned Width = 0;         // 0 means 640
    unsigned Height = 0;        // 0 means 480
    unsigned IconResource = 0;  // Windows: resource id of the class icon; 0 the stock icon
    bool Centered = false;      // centre on the primary screen, else the system chooses
    bool Maximized = false;     // show maximised (when CreatedCallback did not show the window)
    // Called once right after the window exists and before it is shown; true means the callback
    // has placed and shown the window itself.
    std::function<bool(pencereTutamaci)> CreatedCallback;
};

struct HostOptions {
    bool DevMode = false;       // developer tools and default context menus; LockDown ignored
    bool ContextMenus = false;  // default context menus when DevMode is off
    bool LockDown = false;      // browser chrome the shell does not want (zoom control, swipe …) off
    std::string DataPath;       // browser profile folder; empty: a folder named after the executable
    bool AutoFocus = false;     // every activation of the window moves keyboard focus into the page
    // A cloud app's window: the browser's downloads are saved (to the user's download folder,
    // never over a file that is there) and the pages of the vendor domain may ask for
    // permissions. Off, a download is refused and every permission request is denied (the
    // offline programs and the launcher need neither).
    bool BulutPenceresi = false;
    HostWindowOptions Window;
};

// One host. Thread rules: the thread that called NewWithOptions is the window thread; it must
// call Run and every operation below except Dispatch, Destroy and Window, which any thread may
// call. Hosts live until the process ends (a task that still holds one after the window has
// closed finds a quiet object, never a dangling one).
class WebView {
   public:
    virtual ~WebView() = default;
    WebView() = default;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Gives a native function a global name in every page created from now on (bind before the
    // first navigation). KendiBelgesi bindings answer only the document loaded with SetHtml.
    template <class F>
    requires baglanabilir<F> hata Bind(std::string ad, F f, Erisim erisim = Erisim::Herkes) {
        Init(baglamalar_.bagla(std::move(ad), std::move(f), erisim));
        return hata::yok();
    }

    // Called on the window thread each time a top-level navigation to an address ends (documents
    // loaded with SetHtml are not reported), with the address that was asked for.
    void GezintiBitince(std::function<void(Gezinti, const std::string& adres)> f) { gezintiBitti_ = std::move(f); }

    // A page asks for a new window: f decides (on the window thread) and the host follows.
    // Without f every such wish is refused (Reddet). A popup made here passes the wishes of its
    // own pages to the same f, and is closed with this window.
    void YeniPencereIstenince(std::function<YeniPencere(const yeniPencereIstegi&)> f) { yeniPencere_ = std::move(f); }

    // A shell key reached the host (the page let it pass, wherever the focus was): f acts and says
    // whether it did. Without f the host leaves every key to the page.
    void KabukTusunda(std::function<bool(KabukTusu)> f) { kabukTusu_ = std::move(f); }

    // An element of the page went full screen (true) or left it (false): f puts the whole window
    // into the shell's full screen or takes it out. Without f nothing follows the element.
    void TamEkranIstenince(std::function<void(bool)> f) { tamEkran_ = std::move(f); }

    // What the shell keys do; the window thread only. The plain forms run a script in the top
    // document; a host with a native road (the engine's own reload, history, print) overrides.
    virtual void Yenile() { Eval("location.reload()"); }
    virtual void Geri() { Eval("history.back()"); }
    virtual void Ileri() { Eval("history.forward()"); }
    virtual void Yazdir() { Eval("window.print()"); }
    // Shows the find bar (texts above): typing finds as one types, Enter the next match,
    // Shift+Enter the previous one, Escape closes the bar and clears the marks. A host without
    // one does nothing.
    virtual void BulmaCubugu() {}

    // Closes the window as if the user had closed it; any thread. After the loop has ended it
    // does nothing. The page is not asked first (a user's close asks it; see sayfaKapatmaSuresi).
    virtual void Destroy() = 0;
    // Queues f to run on the window thread. Functions run in the order of the calls; everything
    // queued when the loop serves the queue runs in that one go, and a function queued by a
    // queued function runs in a later go. Any thread.
    virtual void Dispatch(std::function<void()> f) = 0;
    // Runs a script in the current document.
    virtual void Eval(std::string_view betik) = 0;
    // Adds a script that runs at the start of every document created from now on.
    virtual void Init(std::string_view betik) = 0;
    virtual void Navigate(std::string_view adres) = 0;
    // Loads the page from a string; the page has no address of its own.
    virtual void SetHtml(std::string_view html) = 0;
    virtual void SetSize(int genislik, int yukseklik, Hint ipucu) = 0;
    // A title holding a NUL character becomes the empty title.
    virtual void SetTitle(std::string_view baslik) = 0;
    // Runs the loop until the window is closed or Terminate is called.
    virtual void Run() = 0;
    // Ends the loop of the calling (window) thread without closing the window.
    virtual void Terminate() = 0;
    // The native window; any thread.
    [[nodiscard]] virtual pencereTutamaci Window() = 0;

   protected:
    // For the platform hosts: one string message posted by the page. It goes to the binding
    // table; the reply script is queued with Dispatch and run with Eval, so it never runs inside
    // the browser's message event. kendiBelgesi: the message came from the document loaded with
    // SetHtml (and not from a page reached later).
    void mesajGeldi(std::string_view metin, bool kendiBelgesi);

    // For the platform hosts: a top-level navigation started with an address has ended.
    void gezintiBitti(Gezinti g, const std::string& adres) {
        if (gezintiBitti_) gezintiBitti_(g, adres);
    }

    // For the platform hosts: the answer to a new-window wish (Reddet without an answerer).
    [[nodiscard]] YeniPencere yeniPencereKarari(const yeniPencereIstegi& i) {
        return yeniPencere_ ? yeniPencere_(i) : YeniPencere::Reddet;
    }
    // For the platform hosts: whether anyone answers new-window wishes (without, a host may refuse
    // them before it makes anything).
    [[nodiscard]] bool yeniPencereYoluVar() const { return static_cast<bool>(yeniPencere_); }
    // For the platform hosts: a shell key arrived; true when it was acted on.
    bool kabukTusunaBasildi(KabukTusu t) { return kabukTusu_ && kabukTusu_(t); }
    // For the platform hosts: the page's full-screen element came or went.
    void tamEkranIstendi(bool tam) {
        if (tamEkran_) tamEkran_(tam);
    }

    // A host that can give the page a string without a script around it says so here and
    // settles call id with the text in MetinYanitla (on the window thread).
    [[nodiscard]] virtual bool metinYanitiVar() const { return false; }
    virtual void MetinYanitla(std::int64_t id, std::string metin) {
        (void)id;
        (void)metin;
    }

   private:
    baglamaTablosu baglamalar_;
    std::function<void(Gezinti, const std::string&)> gezintiBitti_;
    std::function<YeniPencere(const yeniPencereIstegi&)> yeniPencere_;
    std::function<bool(KabukTusu)> kabukTusu_;
    std::function<void(bool)> tamEkran_;
};

// Creates host, window and browser on the calling thread. Nothing when the window or the browser
// could not be made. The host is never freed (see WebView).
[[nodiscard]] WebView* NewWithOptions(const HostOptions& secenekler);

// A log line of the host on standard error, with the local date and time in front.
void gunlukYaz(std::string_view satir);

// With TK_ZAMANLAR=1 in the environment, a line "tk-zaman <wall clock ms> <event>" on standard
// error (the start-up benchmark reads them to break a start down); nothing otherwise.
void zamanIsareti(std::string_view olay);

}  // namespace tk::webview
