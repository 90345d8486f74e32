// The web view host on GTK 3 + WebKitGTK 4.1.
//
// The window thread is the thread that runs gtk_init and gtk_main (the process's main thread).
// Dispatch may be called from any thread: it appends to a queue under the mutex and adds one idle
// source to the default main context (thread-safe in GLib); the first of these sources that runs
// takes the whole queue, so functions run in call order and a function queued by a queued
// function waits for a later source.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ayarlar.h"
#include "webview/adres.h"
#include "webview/gtk/gtk_ekler.h"
#include "webview/webview.h"

namespace tk::webview {
namespace {

// Gives pages the same bridge WebView2 gives them: window.chrome.webview with postMessage and
// message listeners, and window.external.invoke for the binding scripts. Only strings travel;
// anything else arrives as the empty text, as a non-string web message does on Windows. The
// host echoes every message back to the listeners after the native side has seen it.
//
// WebKit offers a script message handler to every frame of a page, and it cannot say which frame
// posted. So the handler lives in a script world of our own ("tk"), where only the relay below
// runs, and only in the top frame: an iframe (srcdoc, sandboxed, data:) has nothing to post
// with. The page's bridge hands its messages to the relay as a DOM event on its own document,
// which a frame of another origin cannot reach.
//
// The engine runs the document-start scripts of different worlds in no promised order, so a
// document-start script of the page may post before the relay is there. The relay cancels each
// event it carries and, once installed, says so with a "tk-kopru-hazir" event; the bridge holds
// the messages nobody carried until then and hands them over in order. Every start script has
// run by the time the document is parsed, so after that nothing more is held.
constexpr const char* dunya = "tk";

constexpr const char* aktarmaBetigi = R"JS((function () {
  var isleyici = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tk;
  // Popups share the window's scripts (WebKit gives a related view the same content manager),
  // but the host answers only its own view: a popup has an opener, the window never has one.
  if (!isleyici || window.opener) return;
  var belge = document;
  belge.addEventListener('tk-kopru-ileti', function (e) {
    if (e.target !== belge) return;
    e.preventDefault();
    var d = e.detail;
    isleyici.postMessage(typeof d === 'string' ? d : '');
  }, true);
  belge.dispatchEvent(new CustomEvent('tk-kopru-hazir'));
})();)JS";

constexpr const char* kopruBetigi = R"JS((function () {
  var belge = document;
  var Olay = window.CustomEvent;
  var gonder = EventTarget.prototype.dispatchEvent;
  var dinleyiciler = [];
  // true when the relay took the message (it cancels the event it carries).
  function ilet(d) {
    return !gonder.call(belge, new Olay('tk-kopru-ileti', {detail: d, cancelable: true}));
  }
  // Messages posted before the relay is there, in order; null once it is (or can no longer come).
  var bekleyen = [];
  belge.addEventListener('tk-kopru-hazir', function (e) {
    if (e.target !== belge || !bekleyen) return;
    var q = bekleyen;
    bekleyen = null;
    q.forEach(ilet);
  }, true);
  belge.addEventListener('DOMContentLoaded', function () { bekleyen = null; }, true);
  var wv = {
    postMessage: function (m) {
      var d = typeof m === 'string' ? m : '';
      if (!bekleyen) ilet(d);
      else if (bekleyen.length || !ilet(d)) bekleyen.push(d);
    },
    addEventListener: function (tur, f) {
      if (tur === 'message' && typeof f === 'function' && dinleyiciler.indexOf(f) < 0) dinleyiciler.push(f);
    },
    removeEventListener: function (tur, f) {
      var i = dinleyiciler.indexOf(f);
      if (tur === 'message' && i >= 0) dinleyiciler.splice(i, 1);
    }
  };
  Object.defineProperty(wv, '__tkTeslim', {
    value: function (d) {
      dinleyiciler.slice().forEach(function (f) {
        var e;
        try { e = new MessageEvent('message', {data: d}); } catch (x) { e = {type: 'message', data: d}; }
        try { f.call(wv, e); } catch (x) { setTimeout(function () { throw x; }); }
      });
    }
  });
  window.chrome = window.chrome || {};
  window.chrome.webview = wv;
  window.external = {invoke: function (s) { window.chrome.webview.postMessage(s); }};
})();)JS";

// SetHtml loads without a base address, so the own document and its reloads are here.
constexpr std::string_view kendiBelgeAdresi = "about:blank";

bool kendiAdresi(WebKitWebView* tv) {
    const char* a = tv ? webkit_web_view_get_uri(tv) : nullptr;
    return a && std::string_view(a) == kendiBelgeAdresi;
}

bool nulVar(std::string_view s) { return s.find('\0') != std::string_view::npos; }

// Long text replies to the own document (a whole product list) are fetched by the page from this
// scheme instead of crossing as a function argument: WebKit turns an argument into a script value
// in this process, on the window thread, before it sends it (a 25 MB list held the window 0.6 s
// and reached the page 0.3 s later than a fetch does). Each reply waits under a random name of
// its own until the page says it has it, asks for it the other way (the fetch failed), or another
// document is loaded; only this host's web view is answered.
constexpr const char* yanitSemasi = "tk-yanit";
constexpr std::size_t uzunYanit = 1u << 20;
constexpr std::string_view yanitTamam = "tk-yanit-tamam ", yanitYedek = "tk-yanit-yedek ";

// 128 random bits as hex; empty when the system gives none (the reply then goes as an argument).
std::string rastgeleAd() {
    unsigned char b[16];
    std::size_t n = 0;
    while (n < sizeof b) {
        ssize_t r = getrandom(b + n, sizeof b - n, 0);
        if (r <= 0) return {};
        n += static_cast<std::size_t>(r);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += hex[c >> 4];
        s += hex[c & 15];
    }
    return s;
}

// The script that settles call id with the reply waiting under ad: fetched, or, when the fetch
// fails, asked for again by message (the host then sends it as an argument). The call stays open
// until the text is there.
std::string getirBetigi(std::int64_t id, const std::string& ad) {
    const std::string i = std::to_string(id);
    return "(function(){var c=window._rpc&&window._rpc[" + i +
           "];if(!c)return;var w=window.chrome.webview;"
           "fetch('" +
           std::string(yanitSemasi) + "://yanit/" + ad +
           "').then(function(r){if(!r.ok)throw new Error(r.status);return r.text();}).then(function(m){window._rpc[" +
           i + "]=undefined;w.postMessage('" + std::string(yanitTamam) + ad +
           "');c.resolve(m);},function(){w.postMessage('" + std::string(yanitYedek) + ad + "');});})()";
}

// "AARRGGBB" as WebView2 reads WEBVIEW2_DEFAULT_BACKGROUND_COLOR; the shell sets it before the
// browser starts so the window is dark until the page paints.
bool arkaPlanRengi(GdkRGBA& r) {
    const char* v = std::getenv("WEBVIEW2_DEFAULT_BACKGROUND_COLOR");
    if (!v) return false;
    std::string s = v;
    if (s.size() != 8) return false;
    unsigned long n = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        n = n * 16 + static_cast<unsigned long>(d);
    }
    r.alpha = ((n >> 24) & 0xFF) / 255.0;
    r.red = ((n >> 16) & 0xFF) / 255.0;
    r.green = ((n >> 8) & 0xFF) / 255.0;
    r.blue = (n & 0xFF) / 255.0;
    return true;
}

// Whether this process can draw with a GPU: a DRM render node it may open, and no request for
// software GL. Without one, WebKit's DMA-BUF renderer still hands every frame through a buffer
// emulated in memory and costs seconds before the first paint (measured under Xvfb: an empty
// offline page 4.5 s with it, 1.7 s without).
bool gpuVar() {
    const char* yazilim = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (yazilim && *yazilim && std::string_view(yazilim) != "0") return false;
    std::error_code h;
    for (const auto& d : std::filesystem::directory_iterator("/dev/dri", h)) {
        if (d.path().filename().string().rfind("renderD", 0) != 0) continue;
        int fd = open(d.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            return true;
        }
    }
    return false;
}

// Rendering for a display without a GPU, decided before GTK starts (GTK would otherwise load the
// software GL driver at start-up only to choose visuals for GL drawing the host never does: 120 ms
// under Xvfb) and before the first web view starts its web process. A choice the user made in the
// environment wins. Machines with a GPU keep every default.
bool cizimSec() {
    if (gpuVar()) return false;
    if (!std::getenv("WEBKIT_DISABLE_DMABUF_RENDERER")) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
    if (!std::getenv("GDK_GL")) g_setenv("GDK_GL", "disable", FALSE);
    return true;
}

std::string varsayilanVeriKlasoru() {
    // As WebView2 names its default profile after the executable, in the user's data folder.
    std::string ad = "tevako";
    std::vector<char> b(4096);
    ssize_t n = readlink("/proc/self/exe", b.data(), b.size() - 1);
    if (n > 0) {
        std::string yol(b.data(), static_cast<std::size_t>(n));
        ad = yol.substr(yol.rfind('/') + 1);
    }
    return std::string(g_get_user_data_dir()) + "/" + ad;
}

class gtkWebView final : public WebView {
   public:
    bool olustur(const HostOptions& o);

    // Not gtk_window_close: that is the user's close, which asks the page first.
    void Destroy() override {
        Dispatch([this] {
            if (pencere_) gtk_widget_destroy(pencere_);
        });
    }

    void Yenile() override {
        if (tarayici_) webkit_web_view_reload(tarayici_);
    }
    void Geri() override {
        if (tarayici_) webkit_web_view_go_back(tarayici_);
    }
    void Ileri() override {
        if (tarayici_) webkit_web_view_go_forward(tarayici_);
    }
    void Yazdir() override {
        if (tarayici_) gtk::yazdir(tarayici_);
    }
    void BulmaCubugu() override {
        if (!tarayici_ || !katman_) return;
        if (!bul_) bul_ = gtk::bulmaCubuguKur(GTK_OVERLAY(katman_), tarayici_);  // made when first asked for
        gtk::bulmaCubugunuAc(bul_);
    }

    void Dispatch(std::function<void()> f) override {
        {
            std::lock_guard k(m_);
            kuyruk_.push_back(std::move(f));
        }
        g_idle_add_full(G_PRIORITY_DEFAULT, &gtkWebView::kuyruguBosalt, this, nullptr);
    }

    void Eval(std::string_view betik) override {
        if (!tarayici_ || nulVar(betik)) return;
        // A long script (a whole document in a reply) is timed to when the page has run it.
        GAsyncReadyCallback bitti = betik.size() >= (1u << 20) ? uzunBetikBitti : nullptr;
        if (bitti) zamanIsareti("betik-gonderildi " + std::to_string(betik.size()));
        webkit_web_view_evaluate_javascript(tarayici_, betik.data(), static_cast<gssize>(betik.size()), nullptr,
                                            nullptr, nullptr, bitti, nullptr);
    }

    // The text goes to the page as a function argument: the engine converts it to a string and
    // never parses it as code (a 25 MB product list as a script literal is a 25 MB parse).
    [[nodiscard]] bool metinYanitiVar() const override { return true; }
    void MetinYanitla(std::int64_t id, std::string metin) override {
        if (metin.size() >= uzunYanit && kendiBelgesi_ && tarayici_) {
            std::string ad = rastgeleAd();
            if (!ad.empty()) {
                zamanIsareti("metin-bekliyor " + std::to_string(metin.size()));
                bekleyenYanitlar_[ad] = {id, std::make_shared<const std::string>(std::move(metin))};
                Eval(getirBetigi(id, ad));
                return;
            }
        }
        zamanIsareti("metin-gonderildi " + std::to_string(metin.size()));
        argumanlaCalistir(metinYanitiGovdesi(id), std::move(metin), metinYanitiBitti);
    }

    // Runs govde as a function body in the page's main world with the text as its argument m.
    // The text must be valid UTF-8 without NUL (metinAyriGidebilir). The variant takes the
    // string's own bytes (a GVariant string is its bytes and the closing NUL that c_str()
    // already has): a whole document is not copied once more on its way.
    void argumanlaCalistir(const std::string& govde, std::string metin, GAsyncReadyCallback bitti) {
        if (!tarayici_) return;
        auto* sahip = new std::string(std::move(metin));
        GVariant* m = g_variant_new_from_data(
            G_VARIANT_TYPE_STRING, sahip->c_str(), sahip->size() + 1, TRUE,
            [](gpointer p) { delete static_cast<std::string*>(p); }, sahip);
        GVariantDict d;
        g_variant_dict_init(&d, nullptr);
        g_variant_dict_insert_value(&d, "m", m);
        webkit_web_view_call_async_javascript_function(tarayici_, govde.c_str(), static_cast<gssize>(govde.size()),
                                                       g_variant_dict_end(&d), nullptr, nullptr, nullptr, bitti,
                                                       nullptr);
    }

    void Init(std::string_view betik) override {
        if (!icerik_ || nulVar(betik)) return;
        std::string s(betik);
        WebKitUserScript* b = webkit_user_script_new(s.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(icerik_, b);
        webkit_user_script_unref(b);
    }

    void Navigate(std::string_view adres) override {
        if (!tarayici_ || nulVar(adres)) return;
        kendiYukleme_ = false;
        webkit_web_view_load_uri(tarayici_, std::string(adres).c_str());
    }

    void SetHtml(std::string_view html) override {
        if (!tarayici_ || nulVar(html)) return;
        kendiYukleme_ = true;
        zamanIsareti("sayfa-verildi");
        webkit_web_view_load_html(tarayici_, std::string(html).c_str(), nullptr);
    }

    void SetSize(int w, int h, Hint ipucu) override;

    void SetTitle(std::string_view baslik) override {
        if (!pencere_) return;
        std::string s = nulVar(baslik) ? std::string() : std::string(baslik);
        gtk_window_set_title(GTK_WINDOW(pencere_), s.c_str());
    }

    void Run() override { gtk_main(); }
    void Terminate() override { gtk_main_quit(); }
    pencereTutamaci Window() override { return pencereAdresi_.load(); }

   private:
    static gboolean kuyruguBosalt(gpointer p) {
        auto* w = static_cast<gtkWebView*>(p);
        std::deque<std::function<void()>> al;
        {
            std::lock_guard k(w->m_);
            al.swap(w->kuyruk_);
        }
        for (auto& f : al) f();
        return G_SOURCE_REMOVE;
    }

    void boyutIpuclari();

    // Ends a run the page was given and prints when it ended (a time mark only).
    template <JSCValue* (*bitir)(WebKitWebView*, GAsyncResult*, GError**), const char* isaret>
    static void calistiIsaretle(GObject* kaynak, GAsyncResult* sonuc, gpointer) {
        GError* h = nullptr;
        JSCValue* d = bitir(WEBKIT_WEB_VIEW(kaynak), sonuc, &h);
        zamanIsareti(isaret);
        if (d) g_object_unref(d);
        if (h) g_error_free(h);
    }
    static constexpr char betikCalisti[] = "betik-calisti", metinCalisti[] = "metin-calisti";
    static constexpr GAsyncReadyCallback uzunBetikBitti =
        &calistiIsaretle<&webkit_web_view_evaluate_javascript_finish, betikCalisti>;
    static constexpr GAsyncReadyCallback metinYanitiBitti =
        &calistiIsaretle<&webkit_web_view_call_async_javascript_function_finish, metinCalisti>;
    static gboolean ilkCizim(GtkWidget*, cairo_t*, gpointer p) {
        auto* w = static_cast<gtkWebView*>(p);
        if (!w->cizildi_) zamanIsareti("ilk-cizim");
        w->cizildi_ = true;
        return FALSE;
    }

    static void mesajAlindi(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer p);
    static void yanitIstegi(WebKitURISchemeRequest* istek, gpointer p);
    bool yanitIletisi(const std::string& metin);
    static void yuklemeDegisti(WebKitWebView*, WebKitLoadEvent olay, gpointer p);
    static gboolean yuklemeBasarisiz(WebKitWebView*, WebKitLoadEvent, gchar* adres, GError* hata, gpointer p);
    static gboolean sertifikaHatasi(WebKitWebView*, gchar* adres, GTlsCertificate*, GTlsCertificateFlags, gpointer p);
    static gboolean politikaKarari(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                   gpointer p);
    static gboolean izinIstegi(WebKitWebView*, WebKitPermissionRequest* istek, gpointer p);
    static gboolean baglamMenusu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer p);
    static gboolean odakGeldi(GtkWidget*, GdkEvent*, gpointer p);
    static void yokEdildi(GtkWidget*, gpointer p);
    static gboolean disSemaKarari(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                  gpointer p);
    static gboolean tusBirakildi(GtkWidget*, GdkEventKey* e, gpointer p);
    static void yazimDenetimiAc(WebKitWebView* tv, WebKitLoadEvent olay, gpointer baglam);
    void pencereYollariniKur(const HostOptions& o, WebKitWebContext* baglam);

    // The window's popups, keys and find bar (gtk_ekler.h).
    gtk::acilirYolu acilirYolu_;
    GtkWidget* katman_ = nullptr;  // the overlay the page and the host's bars share
    gtk::bulmaCubugu* bul_ = nullptr;

    GtkWidget* pencere_ = nullptr;
    std::atomic<pencereTutamaci> pencereAdresi_{nullptr};
    WebKitWebView* tarayici_ = nullptr;
    WebKitUserContentManager* icerik_ = nullptr;
    bool otomatikOdak_ = false;
    bool baglamMenusuAcik_ = true;
    int enKucukW_ = 0, enKucukH_ = 0, enBuyukW_ = 0, enBuyukH_ = 0;

    // Which document may use the KendiBelgesi bindings: the one our own SetHtml loaded, and
    // reloads of it. Any other navigation clears the mark when it commits.
    bool kendiYukleme_ = false;
    bool yenidenYukleme_ = false;
    bool kendiBelgesi_ = false;
    bool cizildi_ = false;

    std::mutex m_;
    std::deque<std::function<void()>> kuyruk_;

    // Long replies waiting for the page to fetch them (see yanitSemasi); window thread only. Only
    // filled while the own document is shown, and emptied at every commit: whatever is here is
    // for the own document on screen.
    struct bekleyenYanit {
        std::int64_t id;
        std::shared_ptr<const std::string> metin;
    };
    std::unordered_map<std::string, bekleyenYanit> bekleyenYanitlar_;
};

void gtkWebView::mesajAlindi(WebKitUserContentManager*, WebKitJavascriptResult* sonuc, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    std::string metin;
    JSCValue* d = webkit_javascript_result_get_js_value(sonuc);
    if (d && jsc_value_is_string(d)) {
        gchar* s = jsc_value_to_string(d);
        if (s) metin = s;
        g_free(s);
    }
    if (w->yanitIletisi(metin)) return;
    w->mesajGeldi(metin, w->kendiBelgesi_);
    // As WebView2 posts every web message back to the page: listeners see it after the native
    // side has handled it. The text goes over as an argument where it can: a save carries the
    // whole document, which as a script literal the engine would parse once more.
    static constexpr std::string_view teslim =
        "window.chrome&&window.chrome.webview&&window.chrome.webview.__tkTeslim&&window.chrome.webview.__tkTeslim(";
    if (metinAyriGidebilir(metin)) {
        w->argumanlaCalistir(std::string(teslim) + "m)", std::move(metin), nullptr);
    } else {
        w->Eval(std::string(teslim) + jsonMetin(metin) + ")");
    }
}

// The page's word on a long reply: it has it, or its fetch failed and it wants it as an argument.
// Other messages (and words on names not waiting, or from another document) go on as messages.
bool gtkWebView::yanitIletisi(const std::string& metin) {
    const bool tamam = metin.starts_with(yanitTamam);
    if (!tamam && !metin.starts_with(yanitYedek)) return false;
    auto k = bekleyenYanitlar_.find(metin.substr((tamam ? yanitTamam : yanitYedek).size()));
    if (k == bekleyenYanitlar_.end()) return false;
    bekleyenYanit y = std::move(k->second);
    bekleyenYanitlar_.erase(k);
    if (tamam) {
        zamanIsareti("metin-alindi " + std::to_string(y.metin->size()));
    } else {
        gunlukYaz("uzun yanıt sayfaya getirilemedi; argüman olarak gönderiliyor");
        zamanIsareti("metin-gonderildi " + std::to_string(y.metin->size()));
        argumanlaCalistir(metinYanitiGovdesi(y.id), *y.metin, metinYanitiBitti);
    }
    return true;
}

void gtkWebView::yanitIstegi(WebKitURISchemeRequest* istek, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    const char* yol = webkit_uri_scheme_request_get_path(istek);
    std::string_view ad = yol && *yol == '/' ? std::string_view(yol + 1) : std::string_view();
    auto bulunan = w->bekleyenYanitlar_.find(std::string(ad));
    std::shared_ptr<const std::string> k = bulunan == w->bekleyenYanitlar_.end() ? nullptr : bulunan->second.metin;
    if (webkit_uri_scheme_request_get_web_view(istek) != w->tarayici_ || !k) {
        GError* h = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "yok");
        webkit_uri_scheme_request_finish_error(istek, h);
        g_error_free(h);
        return;
    }
    zamanIsareti("metin-getiriliyor " + std::to_string(k->size()));
    // The body is the waiting text itself: the stream holds a reference until WebKit has read it.
    auto* sahip = new std::shared_ptr<const std::string>(k);
    GBytes* b = g_bytes_new_with_free_func(
        (*sahip)->data(), (*sahip)->size(),
        [](gpointer v) { delete static_cast<std::shared_ptr<const std::string>*>(v); }, sahip);
    GInputStream* akis = g_memory_input_stream_new_from_bytes(b);
    g_bytes_unref(b);
    WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(akis, static_cast<gint64>(k->size()));
    g_object_unref(akis);
    webkit_uri_scheme_response_set_content_type(yanit, "text/plain; charset=utf-8");
    // The own document has no origin of its own (it loads as about:blank), so it asks as "null".
    SoupMessageHeaders* baslik = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(baslik, "Access-Control-Allow-Origin", "null");
    soup_message_headers_append(baslik, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(yanit, baslik);
    webkit_uri_scheme_request_finish_with_response(istek, yanit);
    g_object_unref(yanit);
}

// Which of the classes the shell tells a user apart a failed load belongs to.
Gezinti gezintiSinifi(const GError* h) {
    if (!h) return Gezinti::SunucuYanitsiz;
    if (h->domain == WEBKIT_POLICY_ERROR || h->domain == WEBKIT_DOWNLOAD_ERROR || h->domain == WEBKIT_PLUGIN_ERROR ||
        g_error_matches(h, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(h, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return Gezinti::Iptal;
    if (h->domain == G_TLS_ERROR) return Gezinti::Sertifika;
    if (h->domain == G_RESOLVER_ERROR || g_error_matches(h, G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE) ||
        g_error_matches(h, G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE))
        return Gezinti::BaglantiYok;
    // Whatever else the network layer says, a system without a network has none.
    if (!g_network_monitor_get_network_available(g_network_monitor_get_default())) return Gezinti::BaglantiYok;
    return Gezinti::SunucuYanitsiz;
}

gboolean gtkWebView::yuklemeBasarisiz(WebKitWebView*, WebKitLoadEvent, gchar* adres, GError* hata, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    if (w->kendiYukleme_) return FALSE;  // our own SetHtml document: never reported
    Gezinti g = gezintiSinifi(hata);
    gunlukYaz(std::string("sayfa açılamadı: ") + (adres ? adres : "") + " (" +
              (hata ? g_quark_to_string(hata->domain) + std::string(" ") + std::to_string(hata->code) : "") + ")");
    if (g == Gezinti::Iptal) return FALSE;  // WebKit shows nothing for these either
    w->gezintiBitti(g, adres ? adres : "");
    return TRUE;  // no engine error page: the shell shows its own
}

gboolean gtkWebView::sertifikaHatasi(WebKitWebView*, gchar* adres, GTlsCertificate*, GTlsCertificateFlags, gpointer p) {
    // Never an exception for the certificate: the load ends, and the user is told why.
    auto* w = static_cast<gtkWebView*>(p);
    w->gezintiBitti(Gezinti::Sertifika, adres ? adres : "");
    return TRUE;
}

void gtkWebView::yuklemeDegisti(WebKitWebView* tv, WebKitLoadEvent olay, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    static constexpr const char* adlar[] = {"yukleme-basladi", "yukleme-yonlendi", "yukleme-islendi", "yukleme-bitti"};
    if (olay >= 0 && olay < 4) zamanIsareti(adlar[olay]);
    if (olay != WEBKIT_LOAD_COMMITTED) return;
    w->bekleyenYanitlar_.clear();  // the document they were for is gone
    if (!w->kendiYukleme_) {
        const char* a = webkit_web_view_get_uri(w->tarayici_);
        w->gezintiBitti(Gezinti::Basarili, a ? a : "");
    }
    // Load events are the top frame's. The reload mark may also come from a frame inside the
    // page, decided while the top frame was on its way elsewhere: it only counts for a document
    // at the own document's address.
    w->kendiBelgesi_ = w->kendiYukleme_ || (w->yenidenYukleme_ && w->kendiBelgesi_ && kendiAdresi(tv));
    w->kendiYukleme_ = false;
    w->yenidenYukleme_ = false;
}

gboolean gtkWebView::politikaKarari(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                    gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    if (tur == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        auto* n = WEBKIT_NAVIGATION_POLICY_DECISION(karar);
        WebKitNavigationAction* a = webkit_navigation_policy_decision_get_navigation_action(n);
        // Frames inside the page decide here too; only a reload of a document at the own
        // document's address can be the top frame reloading it.
        WebKitURIRequest* istek = webkit_navigation_action_get_request(a);
        const char* hedef = istek ? webkit_uri_request_get_uri(istek) : nullptr;
        w->yenidenYukleme_ = webkit_navigation_action_get_navigation_type(a) == WEBKIT_NAVIGATION_TYPE_RELOAD &&
                             hedef && std::string_view(hedef) == kendiBelgeAdresi && kendiAdresi(w->tarayici_);
    }
    return FALSE;  // WebKit's own decision
}

// A navigation to a scheme the engine cannot show never replaces the page (gtk_ekler.h); it runs
// before the host's own policy handler and, when it decides, ends the emission.
gboolean gtkWebView::disSemaKarari(WebKitWebView* tv, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur,
                                   gpointer p) {
    if (tur == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* w = static_cast<gtkWebView*>(p);
    WebKitNavigationAction* a =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(karar));
    if (!gtk::gosterilemezAdres(w->acilirYolu_, tv, a)) return FALSE;
    webkit_policy_decision_ignore(karar);
    return TRUE;
}

// Runs after the page and GTK have had the key: WebKit hands back the presses the page did not
// take (it did not cancel them), wherever the focus was, in a frame of another site too.
gboolean gtkWebView::tusBirakildi(GtkWidget*, GdkEventKey* e, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    auto t = gtk::gdkKabukTusu(e->keyval, static_cast<GdkModifierType>(e->state));
    return t && w->kabukTusunaBasildi(*t) ? TRUE : FALSE;
}

void gtkWebView::yazimDenetimiAc(WebKitWebView* tv, WebKitLoadEvent olay, gpointer baglam) {
    if (olay != WEBKIT_LOAD_FINISHED) return;
    g_signal_handlers_disconnect_by_func(tv, reinterpret_cast<gpointer>(&gtkWebView::yazimDenetimiAc), baglam);
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer b) -> gboolean {
            static const gchar* const diller[] = {"tr_TR", "en_US", nullptr};
            auto* c = WEBKIT_WEB_CONTEXT(b);
            webkit_web_context_set_spell_checking_enabled(c, TRUE);
            webkit_web_context_set_spell_checking_languages(c, diller);
            return G_SOURCE_REMOVE;
        },
        baglam, g_object_unref);
}

void gtkWebView::pencereYollariniKur(const HostOptions& o, WebKitWebContext* baglam) {
    acilirYolu_.karar = [this](const yeniPencereIstegi& i) { return yeniPencereKarari(i); };
    acilirYolu_.acik = [this] { return yeniPencereYoluVar(); };
    acilirYolu_.sahip = GTK_WINDOW(pencere_);
    g_signal_connect(tarayici_, "create", G_CALLBACK(&gtk::yeniGorunumIstendi), &acilirYolu_);
    g_signal_connect(tarayici_, "print", G_CALLBACK(&gtk::yazdirmaIstendi), nullptr);
    g_signal_connect_after(pencere_, "key-press-event", G_CALLBACK(&gtkWebView::tusBirakildi), this);
    gtk::kapatmayiBagla(pencere_, tarayici_);
    gtk::denemeSertifikalari(baglam);
    gtk::indirmeleriBagla(baglam, GTK_OVERLAY(katman_), o.BulutPenceresi);
    // Runs after the host's clipboard rule, which leaves these kinds alone.
    gtk::izinleriBagla(tarayici_, GTK_WINDOW(pencere_), o.BulutPenceresi,
                       (o.DataPath.empty() ? varsayilanVeriKlasoru() : o.DataPath) + "/izinler.json");
    if (o.BulutPenceresi) {
        // Forms of a cloud app are written in Turkish and English; the offline programs' fields
        // hold product names and codes, which a dictionary would only mark red. Loading the
        // dictionaries holds this thread about 0.2 s, so it waits until the first page has loaded
        // (before, it delayed the window's showing or the page's first paint by as much).
        g_signal_connect(tarayici_, "load-changed", G_CALLBACK(&gtkWebView::yazimDenetimiAc), g_object_ref(baglam));
    }
}

gboolean gtkWebView::izinIstegi(WebKitWebView* tv, WebKitPermissionRequest* istek, gpointer) {
    if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(istek)) {
        const char* adres = webkit_web_view_get_uri(tv);
        if (adres && saticiSayfasiMi(adres, ayar::saticiAlani))
            webkit_permission_request_allow(istek);
        else
            webkit_permission_request_deny(istek);
        return TRUE;
    }
    return FALSE;  // everything else the way WebKit handles it
}

gboolean gtkWebView::baglamMenusu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer p) {
    return static_cast<gtkWebView*>(p)->baglamMenusuAcik_ ? FALSE : TRUE;
}

gboolean gtkWebView::odakGeldi(GtkWidget*, GdkEvent*, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    if (w->otomatikOdak_ && w->tarayici_) gtk_widget_grab_focus(GTK_WIDGET(w->tarayici_));
    return FALSE;
}

void gtkWebView::yokEdildi(GtkWidget*, gpointer p) {
    auto* w = static_cast<gtkWebView*>(p);
    w->pencere_ = nullptr;
    w->tarayici_ = nullptr;
    w->pencereAdresi_.store(nullptr);
    gtk_main_quit();
}

void gtkWebView::boyutIpuclari() {
    GdkGeometry g{};
    int maske = 0;
    if (enBuyukW_ > 0 && enBuyukH_ > 0) {
        g.max_width = enBuyukW_;
        g.max_height = enBuyukH_;
        maske |= GDK_HINT_MAX_SIZE;
    }
    if (enKucukW_ > 0 && enKucukH_ > 0) {
        g.min_width = enKucukW_;
        g.min_height = enKucukH_;
        maske |= GDK_HINT_MIN_SIZE;
    }
    gtk_window_set_geometry_hints(GTK_WINDOW(pencere_), nullptr, maske ? &g : nullptr,
                                  static_cast<GdkWindowHints>(maske));
}

void gtkWebView::SetSize(int w, int h, Hint ipucu) {
    if (!pencere_) return;
    GtkWindow* p = GTK_WINDOW(pencere_);
    if (ipucu == HintFixed) {
        gtk_window_set_resizable(p, FALSE);
        if (w > 0 && h > 0) gtk_widget_set_size_request(GTK_WIDGET(tarayici_), w, h);
    } else {
        gtk_window_set_resizable(p, TRUE);
        gtk_widget_set_size_request(GTK_WIDGET(tarayici_), -1, -1);
    }
    switch (ipucu) {
        case HintMaximum:
            enBuyukW_ = w;
            enBuyukH_ = h;
            boyutIpuclari();
            return;
        case HintMinimum:
            enKucukW_ = w;
            enKucukH_ = h;
            boyutIpuclari();
            return;
        case HintNone:
        case HintFixed:
            if (w > 0 && h > 0) gtk_window_resize(p, w, h);
            return;
    }
}

bool gtkWebView::olustur(const HostOptions& o) {
    const bool gpuYok = cizimSec();
    if (!gtk_init_check(nullptr, nullptr)) {
        gunlukYaz("GTK başlatılamadı: ekran yok");
        return false;
    }
    zamanIsareti("gtk-hazir");
    if (gpuYok) zamanIsareti("gpu-yok");
    otomatikOdak_ = o.AutoFocus;
    baglamMenusuAcik_ = o.DevMode || o.ContextMenus;

    // Browser profile: cookies and site storage in the data folder, shared by every window of
    // the user that names the same folder.
    std::string veri = o.DataPath.empty() ? varsayilanVeriKlasoru() : o.DataPath;
    std::string onbellek = veri + "/onbellek";
    WebKitWebsiteDataManager* yonetici = webkit_website_data_manager_new(
        "base-data-directory", veri.c_str(), "base-cache-directory", onbellek.c_str(), nullptr);
    std::string cerez = veri + "/cerezler.sqlite";
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(yonetici),
                                                 cerez.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    WebKitWebContext* baglam = webkit_web_context_new_with_website_data_manager(yonetici);
    g_object_unref(yonetici);
    webkit_web_context_register_uri_scheme(baglam, yanitSemasi, &gtkWebView::yanitIstegi, this, nullptr);
    WebKitSecurityManager* guvenlik = webkit_web_context_get_security_manager(baglam);
    webkit_security_manager_register_uri_scheme_as_secure(guvenlik, yanitSemasi);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(guvenlik, yanitSemasi);

    icerik_ = webkit_user_content_manager_new();
    g_signal_connect(icerik_, "script-message-received::tk", G_CALLBACK(&gtkWebView::mesajAlindi), this);
    webkit_user_content_manager_register_script_message_handler_in_world(icerik_, "tk", dunya);
    WebKitUserScript* aktarma =
        webkit_user_script_new_for_world(aktarmaBetigi, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, dunya, nullptr, nullptr);
    webkit_user_content_manager_add_script(icerik_, aktarma);
    webkit_user_script_unref(aktarma);
    tarayici_ = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", baglam, "user-content-manager", icerik_, nullptr));
    g_object_unref(baglam);
    Init(kopruBetigi);

    WebKitSettings* s = webkit_web_view_get_settings(tarayici_);
    webkit_settings_set_enable_developer_extras(s, o.DevMode);
    webkit_settings_set_media_playback_requires_user_gesture(s, FALSE);
    if (o.LockDown && !o.DevMode) webkit_settings_set_enable_back_forward_navigation_gestures(s, FALSE);
    GdkRGBA renk;
    if (arkaPlanRengi(renk)) webkit_web_view_set_background_color(tarayici_, &renk);

    g_signal_connect(tarayici_, "load-changed", G_CALLBACK(&gtkWebView::yuklemeDegisti), this);
    g_signal_connect(tarayici_, "load-failed", G_CALLBACK(&gtkWebView::yuklemeBasarisiz), this);
    g_signal_connect(tarayici_, "load-failed-with-tls-errors", G_CALLBACK(&gtkWebView::sertifikaHatasi), this);
    g_signal_connect(tarayici_, "decide-policy", G_CALLBACK(&gtkWebView::disSemaKarari), this);
    g_signal_connect(tarayici_, "decide-policy", G_CALLBACK(&gtkWebView::politikaKarari), this);
    g_signal_connect(tarayici_, "permission-request", G_CALLBACK(&gtkWebView::izinIstegi), this);
    g_signal_connect(tarayici_, "context-menu", G_CALLBACK(&gtkWebView::baglamMenusu), this);
    g_signal_connect_after(tarayici_, "draw", G_CALLBACK(&gtkWebView::ilkCizim), this);

    const HostWindowOptions& p = o.Window;
    pencere_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    pencereAdresi_.store(pencere_);
    GtkWindow* gp = GTK_WINDOW(pencere_);
    gtk_window_set_title(gp, nulVar(p.Title) ? "" : p.Title.c_str());
    gtk_window_set_default_size(gp, p.Width ? static_cast<int>(p.Width) : 640,
                                p.Height ? static_cast<int>(p.Height) : 480);
    if (p.Centered) gtk_window_set_position(gp, GTK_WIN_POS_CENTER);
    katman_ = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(katman_), GTK_WIDGET(tarayici_));
    gtk_container_add(GTK_CONTAINER(pencere_), katman_);
    gtk_widget_show(GTK_WIDGET(tarayici_));
    gtk_widget_show(katman_);
    pencereYollariniKur(o, baglam);
    g_signal_connect(pencere_, "destroy", G_CALLBACK(&gtkWebView::yokEdildi), this);
    g_signal_connect(pencere_, "focus-in-event", G_CALLBACK(&gtkWebView::odakGeldi), this);

    bool gosterildi = p.CreatedCallback && p.CreatedCallback(pencere_);
    if (!gosterildi) {
        if (p.Maximized) gtk_window_maximize(gp);
        gtk_widget_show(pencere_);
    }
    gtk_widget_grab_focus(GTK_WIDGET(tarayici_));
    zamanIsareti("pencere-gosterildi");
    return true;
}

}  // namespace

WebView* NewWithOptions(const HostOptions& secenekler) {
    auto* w = new gtkWebView();  // lives until the process ends, as every host does
    if (!w->olustur(secenekler)) return nullptr;
    return w;
}

}  // namespace tk::webview
