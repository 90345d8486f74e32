// The web view host: one top-level window with one embedded browser, the loop of the thread that
// owns it, a queue that runs work from other threads on that thread, and the bindings through
// which page scripts call native functions.
//
// Each platform implements the interface once (Windows: Win32 + WebView2; Linux: GTK 3 +
// WebKitGTK) and provides NewWithOptions. Callers hold only this interface; the binding
// mechanism (baglama.h) and the message handling around it are shared by every host.
#pragma once
#include <functional>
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

    // Closes the window as if the user had closed it; any thread. After the loop has ended it
    // does nothing.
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
