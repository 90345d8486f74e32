// Popup windows, closing after the page's word, the find bar and the shell keys of the GTK host.
#include <string>
#include <string_view>

#include "webview/gtk/gtk_ekler.h"

namespace tk::webview::gtk {
namespace {

// Gives a GTK 3 and WebKitGTK window its popups, its close question, its find bar, its key names
// and its printing. A popup takes two steps: yeniGorunumIstendi builds a hidden view and window,
// and gosterilecek later shows the window, sends the address to the asking view or drops it, as
// the karar callback decides. Closing is a small state machine around one heap record per window,
// where a timer runs until the page closes, asks its question or stays silent. Callers keep the
// acilirYolu alive as long as the views wired to it, because the handlers hold it as a plain
// pointer. The rest runs from widget signals or direct calls, and two test settings kept in
// function statics change printing and certificate handling.
std::string metin(const char* s) { return s ? std::string(s) : std::string(); }

// ---- Popups ----------------------------------------------------------------------------------

// A view made for a wish and not shown yet: what was asked, by which view.
struct bekleyenAcilir {
    // Borrowed, not freed by bekleyenSil; it has to outlive the popup view.
    acilirYolu* yol;
    // Here sahip is the address of the page that asked, while yol->sahip is a window. Both strings
    // are copies, so they stay valid after the navigation request is gone.
    std::string adres, sahip;
    WebKitWebView* soran;  // weak: null once the asking view is gone
};

// Runs when the view that carries the record lets go of its "tk-acilir" data.
void bekleyenSil(gpointer p) {
    auto* b = static_cast<bekleyenAcilir*>(p);
    // GLib holds the address of b->soran and writes null there when the asking view dies. Without
    // this removal it would write into the deleted record. A null soran means that has already
    // happened, so nothing is left to remove.
    if (b->soran) g_object_remove_weak_pointer(G_OBJECT(b->soran), reinterpret_cast<gpointer*>(&b->soran));
    delete b;
}

// Serves notify::title and notify::uri alike, and is also called directly with a null GParamSpec.
// A missing or empty title falls back to the address, and a missing address to the empty text.
void basligiIzle(WebKitWebView* tv, GParamSpec*, gpointer pencere) {
    const char* b = webkit_web_view_get_title(tv);
    const char* a = webkit_web_view_get_uri(tv);
    gtk_window_set_title(GTK_WINDOW(pencere), b && *b ? b : (a ? a : ""));
}

// The features are known once the view is ready to show: WebKit turns the bars off for a
// window.open that named any feature, and keeps them for a plain new window (a link's target).
void gosterilecek(WebKitWebView* yeni, gpointer) {
    // The record travels on the view, not as signal data, so the view owns it and it is freed with
    // the view.
    auto* b = static_cast<bekleyenAcilir*>(g_object_get_data(G_OBJECT(yeni), "tk-acilir"));
    GtkWidget* pencere = gtk_widget_get_toplevel(GTK_WIDGET(yeni));
    // gtk_widget_get_toplevel returns the topmost widget even when that is no window, hence the
    // type check.
    if (!b || !GTK_IS_WINDOW(pencere)) return;
    WebKitWindowProperties* o = webkit_web_view_get_window_properties(yeni);
    GdkRectangle g{};
    webkit_window_properties_get_geometry(o, &g);
    // One sign is enough: both bars visible with a 0 x 0 geometry gives false, while a width of
    // 400 alone gives true.
    const bool ozellikli = !webkit_window_properties_get_toolbar_visible(o) ||
                           !webkit_window_properties_get_menubar_visible(o) || g.width > 0 || g.height > 0;
    // karar is called without a test because yeniGorunumIstendi makes no view when it is empty.
    const YeniPencere k = b->yol->karar({b->adres, ozellikli, b->sahip});
    if (k == YeniPencere::Acilir) {
        // Width and height fall back separately: a request for 400 x 0 opens at 400 x 700.
        gtk_window_set_default_size(GTK_WINDOW(pencere), g.width > 0 ? g.width : 900, g.height > 0 ? g.height : 700);
        gtk_widget_show_all(pencere);
        gtk_widget_grab_focus(GTK_WIDGET(yeni));
        return;
    }
    // With the asking view gone there is nowhere to load the address, and the hidden window is
    // still destroyed. The load comes before the destroy because b belongs to the popup's view and
    // may go with it.
    if (k == YeniPencere::BuPencerede && b->soran) webkit_web_view_load_uri(b->soran, b->adres.c_str());
    gtk_widget_destroy(pencere);
}

}  // namespace

// Handler of the "create" signal. Returning null tells WebKit that no new view will exist;
// otherwise WebKit loads the wanted page into the returned view itself, so no load is started
// here.
GtkWidget* yeniGorunumIstendi(WebKitWebView* tv, WebKitNavigationAction* a, gpointer p) {
    auto* yol = static_cast<acilirYolu*>(p);
    if (!yol->karar || !yol->acik || !yol->acik()) return nullptr;
    WebKitURIRequest* istek = webkit_navigation_action_get_request(a);
    // The record must stay at this heap address: the weak pointer registered next remembers where
    // its soran field lies.
    auto* b = new bekleyenAcilir{yol, metin(istek ? webkit_uri_request_get_uri(istek) : nullptr),
                                 metin(webkit_web_view_get_uri(tv)), tv};
    g_object_add_weak_pointer(G_OBJECT(tv), reinterpret_cast<gpointer*>(&b->soran));

    // A popup's page gets neither the shell's bindings nor its page script (a sign-in or a bank
    // page has no business with them): a content manager of its own, empty.
    WebKitUserContentManager* bos = webkit_user_content_manager_new();
    // WebKit requires a view returned from "create" to be related to the one that asked.
    auto* yeni =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", tv, "user-content-manager", bos, nullptr));
    // The view holds its own reference to the manager, so the one from its creation is dropped.
    g_object_unref(bos);
    // From here the view owns b, and bekleyenSil frees it whether the popup was shown or not.
    g_object_set_data_full(G_OBJECT(yeni), "tk-acilir", b, bekleyenSil);

    GtkWidget* pencere = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (yol->sahip) {
        // Owned by the app's window: above it, closed with it, with its icon.
        gtk_window_set_transient_for(GTK_WINDOW(pencere), yol->sahip);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(pencere), TRUE);
        GList* simgeler = gtk_window_get_icon_list(yol->sahip);
        if (simgeler) gtk_window_set_icon_list(GTK_WINDOW(pencere), simgeler);
        // Frees the list cells; the icons in it still belong to the owner window.
        g_list_free(simgeler);
    }
    gtk_window_set_position(GTK_WINDOW(pencere), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_container_add(GTK_CONTAINER(pencere), GTK_WIDGET(yeni));
    // Sets a first title by hand, since the notify handlers connected below run only on later
    // changes.
    basligiIzle(yeni, nullptr, pencere);

    g_signal_connect(yeni, "ready-to-show", G_CALLBACK(gosterilecek), nullptr);
    // A popup opened from this popup takes the same route with the same yol, so its transient
    // owner is again yol->sahip and not this window.
    g_signal_connect(yeni, "create", G_CALLBACK(yeniGorunumIstendi), yol);
    g_signal_connect(yeni, "notify::title", G_CALLBACK(basligiIzle), pencere);
    g_signal_connect(yeni, "notify::uri", G_CALLBACK(basligiIzle), pencere);
    g_signal_connect(yeni, "print", G_CALLBACK(yazdirmaIstendi), nullptr);
    g_signal_connect(
        yeni, "decide-policy",
        G_CALLBACK(+[](WebKitWebView* v, WebKitPolicyDecision* k, WebKitPolicyDecisionType t, gpointer y) -> gboolean {
            // A response decision is not a navigation decision, so the cast below would be wrong
            // for it. FALSE leaves it to the default handling.
            if (t == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
            auto* n = WEBKIT_NAVIGATION_POLICY_DECISION(k);
            // This test also acts: it may pass the address on to karar, so call it once per
            // decision.
            if (!gosterilemezAdres(*static_cast<acilirYolu*>(y), v,
                                   webkit_navigation_policy_decision_get_navigation_action(n)))
                return FALSE;
            webkit_policy_decision_ignore(k);
            return TRUE;
        }),
        yol);
    // Runs before kapatmayiBagla, so ordinary handlers it connects to the view come ahead of the
    // closing handlers.
    if (yol->gorunumKur) yol->gorunumKur(yeni);
    kapatmayiBagla(pencere, yeni);
    return GTK_WIDGET(yeni);
}

// True means the caller must drop the navigation, whether or not the address was passed on. For
// example, "mailto:x" gives the scheme "mailto", which is not in the list, so the result is true;
// "HTTPS:" is lowered to "https" and gives false.
bool gosterilemezAdres(const acilirYolu& yol, WebKitWebView* tv, WebKitNavigationAction* a) {
    WebKitURIRequest* istek = webkit_navigation_action_get_request(a);
    const std::string adres = metin(istek ? webkit_uri_request_get_uri(istek) : nullptr);
    const std::string_view sema = std::string_view(adres).substr(0, adres.find(':'));
    char kucuk[16] = {};
    // Keeps the copy within the 16 bytes with room for the closing NUL: 15 characters fit, and 16
    // or more leave the navigation to WebKit.
    if (sema.size() >= sizeof kucuk) return false;  // not a scheme name we would know
    for (std::size_t i = 0; i < sema.size(); ++i) kucuk[i] = g_ascii_tolower(sema[i]);
    // What the engine shows itself, or runs: every other scheme would replace the page with an
    // error.
    static constexpr std::string_view gosterilen[] = {
        "http", "https", "about", "data", "blob", "file", "javascript", "tk-yanit", "webkit-pdfjs-viewer"};
    for (auto g : gosterilen)
        if (g == std::string_view(kucuk)) return false;
    // Without a colon the whole text was taken as the scheme. An empty address, or a missing
    // request, ends here and is not blocked.
    if (adres.find(':') == std::string::npos) return false;
    // The page can start such a navigation by itself, so karar is asked just for a user's gesture;
    // anything else is logged. Its answer is ignored because there is no popup here to show or
    // drop.
    if (yol.karar && yol.acik && yol.acik() && webkit_navigation_action_is_user_gesture(a)) {
        (void)yol.karar({adres, false, metin(webkit_web_view_get_uri(tv))});
    } else {
        gunlukYaz("dış adres açılmadı (tıklama yok): " + adres);
    }
    return true;
}

// ---- Closing ---------------------------------------------------------------------------------

namespace {

// Shared by the closing handlers of one window. kapatmayiBagla creates it and the window's destroy
// handler deletes it.
struct kapatma {
    GtkWidget* pencere;
    WebKitWebView* tv;
    guint sure = 0;  // the wait for the page's word; 0 when none runs
};

// May be called with no wait running. Clearing the id keeps a later call from removing a source
// that no longer exists.
void sureyiBitir(kapatma* k) {
    if (k->sure) g_source_remove(k->sure);
    k->sure = 0;
}

gboolean sureDoldu(gpointer p) {
    auto* k = static_cast<kapatma*>(p);
    // Cleared first because destroying the window runs the handler that calls sureyiBitir, which
    // would otherwise remove this running source. That handler also deletes k, so nothing may read
    // k after the destroy.
    k->sure = 0;
    gunlukYaz("sayfa kapatma isteğine yanıt vermedi; pencere kapatılıyor");
    gtk_widget_destroy(k->pencere);
    return G_SOURCE_REMOVE;
}

// Turns the user's close into a question to the page. TRUE stops GTK's default, which would
// destroy the window at once.
gboolean kapatmaIstendi(GtkWidget*, GdkEvent*, gpointer p) {
    auto* k = static_cast<kapatma*>(p);
    if (k->sure) return TRUE;  // already waiting for the page
    // The timer is set before the page is asked, so that a quick answer finds its id in k and can
    // cancel it.
    k->sure = g_timeout_add(static_cast<guint>(sayfaKapatmaSuresi.count()), sureDoldu, k);
    webkit_web_view_try_close(k->tv);
    return TRUE;  // the page's close signal destroys the window
}

// Also reached when the page closes itself, in which case no timer is running.
void sayfaKapandi(WebKitWebView*, gpointer p) {
    auto* k = static_cast<kapatma*>(p);
    sureyiBitir(k);
    gtk_widget_destroy(k->pencere);
}

// The page's question before it is left: in Turkish, asked without blocking the loop.
gboolean betikSorusu(WebKitWebView*, WebKitScriptDialog* d, gpointer p) {
    // Other script dialogs, such as alert and prompt, stay with WebKit's own handling.
    if (webkit_script_dialog_get_dialog_type(d) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return FALSE;
    auto* k = static_cast<kapatma*>(p);
    sureyiBitir(k);  // the page has answered; the user's time is the user's
    // The texts go through "%s" so that a percent sign in them is not read as a format.
    GtkWidget* soru = gtk_message_dialog_new(GTK_WINDOW(k->pencere), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                             GTK_BUTTONS_NONE, "%s", kapatmaSorusuBasligi);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(soru), "%s", kapatmaSorusu);
    gtk_dialog_add_buttons(GTK_DIALOG(soru), kapatmaKal, GTK_RESPONSE_CANCEL, kapatmaAyril, GTK_RESPONSE_ACCEPT,
                           nullptr);
    // Enter chooses to stay, the answer that loses nothing.
    gtk_dialog_set_default_response(GTK_DIALOG(soru), GTK_RESPONSE_CANCEL);
    gtk_window_set_title(GTK_WINDOW(soru), kapatmaSorusuBasligi);
    // The reference keeps the question open after this handler returns; the response handler
    // answers it and then lets it go.
    webkit_script_dialog_ref(d);
    g_signal_connect(soru, "response", G_CALLBACK(+[](GtkDialog* s, gint yanit, gpointer dp) {
                         auto* sd = static_cast<WebKitScriptDialog*>(dp);
                         // Anything but the leave button counts as staying, including Escape or
                         // closing the dialog. The answer must be set before the close, which
                         // delivers it to the page.
                         webkit_script_dialog_confirm_set_confirmed(sd, yanit == GTK_RESPONSE_ACCEPT);
                         webkit_script_dialog_close(sd);
                         webkit_script_dialog_unref(sd);
                         gtk_widget_destroy(GTK_WIDGET(s));
                     }),
                     d);
    gtk_widget_show(soru);
    return TRUE;
}

}  // namespace

// Used for the app's window and for popups; call it once per window, since each call adds another
// record and set of handlers.
void kapatmayiBagla(GtkWidget* pencere, WebKitWebView* tv) {
    auto* k = new kapatma{pencere, tv};
    g_signal_connect(pencere, "delete-event", G_CALLBACK(kapatmaIstendi), k);
    g_signal_connect(tv, "close", G_CALLBACK(sayfaKapandi), k);
    g_signal_connect(tv, "script-dialog", G_CALLBACK(betikSorusu), k);
    // Connected swapped, so the record arrives as the first argument. The timer is stopped before
    // the delete, or sureDoldu would later run on freed memory.
    g_signal_connect_swapped(pencere, "destroy", G_CALLBACK(+[](gpointer p) {
                                 auto* kk = static_cast<kapatma*>(p);
                                 sureyiBitir(kk);
                                 delete kk;
                             }),
                             k);
}

// ---- Find bar --------------------------------------------------------------------------------

struct bulmaCubugu {
    GtkWidget* kutu;
    GtkWidget* giris;
    GtkWidget* durum;
    WebKitWebView* tv;
    // Belongs to the view; no reference is taken here.
    WebKitFindController* bulucu;
};

namespace {

// With wrap-around, moving on from the last match continues at the first.
constexpr guint32 bulmaSecenekleri = WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

// Ends the search so its highlights leave the page, then gives the focus back to the page. The
// entry is emptied too, so the bar opens blank next time.
void bulmayiKapat(bulmaCubugu* b) {
    webkit_find_controller_search_finish(b->bulucu);
    gtk_entry_set_text(GTK_ENTRY(b->giris), "");
    gtk_label_set_text(GTK_LABEL(b->durum), "");
    gtk_widget_hide(b->kutu);
    gtk_widget_grab_focus(GTK_WIDGET(b->tv));
}

void aramaDegisti(GtkSearchEntry* g, gpointer p) {
    auto* b = static_cast<bulmaCubugu*>(p);
    const char* t = gtk_entry_get_text(GTK_ENTRY(g));
    // An old "not found" text must not stand beside a new search; the controller's signals set the
    // label again.
    gtk_label_set_text(GTK_LABEL(b->durum), "");
    if (!t || !*t) {
        webkit_find_controller_search_finish(b->bulucu);
        return;
    }
    // G_MAXUINT puts no practical limit on the number of matches.
    webkit_find_controller_search(b->bulucu, t, bulmaSecenekleri, G_MAXUINT);
}

gboolean bulmaTusu(GtkWidget*, GdkEventKey* e, gpointer p) {
    auto* b = static_cast<bulmaCubugu*>(p);
    if (e->keyval == GDK_KEY_Escape) {
        bulmayiKapat(b);
        return TRUE;
    }
    if (e->keyval == GDK_KEY_Return || e->keyval == GDK_KEY_KP_Enter) {
        const char* t = gtk_entry_get_text(GTK_ENTRY(b->giris));
        // Enter with an empty box is swallowed, as there is no search to step through.
        if (!t || !*t) return TRUE;
        if (e->state & GDK_SHIFT_MASK)
            webkit_find_controller_search_previous(b->bulucu);
        else
            webkit_find_controller_search_next(b->bulucu);
        return TRUE;
    }
    return FALSE;
}

// The click is connected swapped, so f receives p and can be a function of that single argument.
GtkWidget* dugme(const char* simge, const char* ipucu, GCallback f, gpointer p) {
    GtkWidget* d = gtk_button_new_from_icon_name(simge, GTK_ICON_SIZE_BUTTON);
    gtk_widget_set_tooltip_text(d, ipucu);
    gtk_button_set_relief(GTK_BUTTON(d), GTK_RELIEF_NONE);
    g_signal_connect_swapped(d, "clicked", f, p);
    return d;
}

}  // namespace

bulmaCubugu* bulmaCubuguKur(GtkOverlay* katman, WebKitWebView* tv) {
    auto* b = new bulmaCubugu{};  // lives as long as the window's host: for ever
    b->tv = tv;
    b->bulucu = webkit_web_view_get_find_controller(tv);
    b->kutu = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    // The style sheet below finds the box by this name, so the two must change together.
    gtk_widget_set_name(b->kutu, "tk-bul");
    gtk_widget_set_halign(b->kutu, GTK_ALIGN_END);
    gtk_widget_set_valign(b->kutu, GTK_ALIGN_START);
    gtk_widget_set_margin_top(b->kutu, 8);
    gtk_widget_set_margin_end(b->kutu, 16);
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        css, "#tk-bul{background:#1E293B;color:#E6EBF5;border-radius:6px;padding:4px 6px;border:1px solid #334155}", -1,
        nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(b->kutu), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    b->giris = gtk_search_entry_new();
    gtk_entry_set_placeholder_text(GTK_ENTRY(b->giris), bulYerTutucu);
    gtk_entry_set_width_chars(GTK_ENTRY(b->giris), 24);
    b->durum = gtk_label_new("");
    gtk_box_pack_start(GTK_BOX(b->kutu), b->giris, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(b->kutu), b->durum, FALSE, FALSE, 4);
    gtk_box_pack_start(GTK_BOX(b->kutu),
                       dugme("go-up-symbolic", bulOnceki, G_CALLBACK(+[](gpointer p) {
                                 webkit_find_controller_search_previous(static_cast<bulmaCubugu*>(p)->bulucu);
                             }),
                             b),
                       FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(b->kutu),
                       dugme("go-down-symbolic", bulSonraki, G_CALLBACK(+[](gpointer p) {
                                 webkit_find_controller_search_next(static_cast<bulmaCubugu*>(p)->bulucu);
                             }),
                             b),
                       FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(b->kutu),
                       dugme("window-close-symbolic", bulKapat,
                             G_CALLBACK(+[](gpointer p) { bulmayiKapat(static_cast<bulmaCubugu*>(p)); }), b),
                       FALSE, FALSE, 0);
    g_signal_connect(b->giris, "search-changed", G_CALLBACK(aramaDegisti), b);
    g_signal_connect(b->giris, "key-press-event", G_CALLBACK(bulmaTusu), b);
    g_signal_connect(b->bulucu, "failed-to-find-text", G_CALLBACK(+[](WebKitFindController*, gpointer p) {
                         gtk_label_set_text(GTK_LABEL(static_cast<bulmaCubugu*>(p)->durum), bulunamadi);
                     }),
                     b);
    g_signal_connect(b->bulucu, "found-text", G_CALLBACK(+[](WebKitFindController*, guint, gpointer p) {
                         gtk_label_set_text(GTK_LABEL(static_cast<bulmaCubugu*>(p)->durum), "");
                     }),
                     b);
    // The order matters: the children are made visible first, then the box alone is hidden. The
    // no-show-all flag goes on last, because it would have blocked the first call; from then on a
    // show_all on the window leaves the bar closed, and showing the box is enough to open it.
    gtk_widget_show_all(b->kutu);
    gtk_widget_hide(b->kutu);
    gtk_widget_set_no_show_all(b->kutu, TRUE);
    gtk_overlay_add_overlay(katman, b->kutu);
    return b;
}

void bulmaCubugunuAc(bulmaCubugu* b) {
    // A null bar is accepted and does nothing.
    if (!b) return;
    gtk_widget_show(b->kutu);
    gtk_widget_grab_focus(b->giris);
    // A word still in the box is looked for again, selected so typing replaces it.
    const char* t = gtk_entry_get_text(GTK_ENTRY(b->giris));
    if (t && *t) webkit_find_controller_search(b->bulucu, t, bulmaSecenekleri, G_MAXUINT);
    gtk_editable_select_region(GTK_EDITABLE(b->giris), 0, -1);
}

// ---- Keys ------------------------------------------------------------------------------------

std::optional<KabukTusu> gdkKabukTusu(guint keyval, GdkModifierType durum) {
    // Control, Meta and Super all count as ctrl.
    const bool ctrl = durum & (GDK_CONTROL_MASK | GDK_META_MASK | GDK_SUPER_MASK);
    const bool alt = durum & GDK_MOD1_MASK;
    std::string ad;
    switch (keyval) {
        case GDK_KEY_F5: ad = "F5"; break;
        case GDK_KEY_F11: ad = "F11"; break;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left: ad = "ArrowLeft"; break;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right: ad = "ArrowRight"; break;
        default: {
            const gunichar c = gdk_keyval_to_unicode(keyval);
            // Keeps printable ASCII without the space: "f" (0x66) passes, while "ş" (0x15F) and
            // keys with no character (0) leave the name empty, and the result is nullopt.
            if (c > 0x20 && c < 0x7F) ad = std::string(1, static_cast<char>(c));
        }
    }
    if (ad.empty()) return std::nullopt;
    return kabukTusu(ad, ctrl, alt);
}

// ---- Printing --------------------------------------------------------------------------------

namespace {
// An empty path means normal printing; a path set by yazdirmaDosyasiForTesting sends printing to
// that file.
std::string& yazdirmaDosyasi() {
    static std::string yol;
    return yol;
}
}  // namespace

void yazdirmaDosyasiForTesting(std::string yol) { yazdirmaDosyasi() = std::move(yol); }

namespace {
struct denemeSertifikasi {
    std::string pem;
    std::vector<std::string> sunucular;
};
denemeSertifikasi& denemeSertifikasiYeri() {
    static denemeSertifikasi d;
    return d;
}
}  // namespace

void sertifikaKabulForTesting(std::string pemYolu, std::vector<std::string> sunucular) {
    // Replaces both the path and the hosts. A context sees the change when denemeSertifikalari is
    // next called on it.
    denemeSertifikasiYeri() = {std::move(pemYolu), std::move(sunucular)};
}

void denemeSertifikalari(WebKitWebContext* baglam) {
    const auto& d = denemeSertifikasiYeri();
    // With no path set, the context keeps its normal certificate checks.
    if (d.pem.empty()) return;
    GError* h = nullptr;
    GTlsCertificate* s = g_tls_certificate_new_from_file(d.pem.c_str(), &h);
    if (!s) {
        gunlukYaz(std::string("deneme sertifikası okunamadı: ") + (h ? h->message : ""));
        if (h) g_error_free(h);
        return;
    }
    // The exception covers this one certificate, for the listed hosts, in this context.
    for (const auto& sunucu : d.sunucular) webkit_web_context_allow_tls_certificate_for_host(baglam, s, sunucu.c_str());
    g_object_unref(s);
}

// Both the "print" signal handler and a direct helper of yazdir. TRUE means printing has been
// started here; FALSE leaves the dialog to the caller.
gboolean yazdirmaIstendi(WebKitWebView*, WebKitPrintOperation* islem, gpointer) {
    if (yazdirmaDosyasi().empty()) return FALSE;  // the engine's own print dialog
    GtkPrintSettings* a = gtk_print_settings_new();
    // The print settings take a URI, not a path, and the conversion fails for a relative path. The
    // settings copy the text, so it can be freed before printing.
    gchar* adres = g_filename_to_uri(yazdirmaDosyasi().c_str(), nullptr, nullptr);
    gtk_print_settings_set_printer(a, "Print to File");
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_URI, adres);
    gtk_print_settings_set(a, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    g_free(adres);
    webkit_print_operation_set_print_settings(islem, a);
    g_object_unref(a);
    webkit_print_operation_print(islem);
    return TRUE;
}

// Starts a print from the host's side, so it owns the operation, unlike the signal route, where
// WebKit passes one in.
void yazdir(WebKitWebView* tv) {
    WebKitPrintOperation* islem = webkit_print_operation_new(tv);
    // Printing goes on after the call; the operation is let go when it has finished.
    g_signal_connect(islem, "finished", G_CALLBACK(+[](WebKitPrintOperation* i, gpointer) { g_object_unref(i); }),
                     nullptr);
    // On TRUE the job is already running and the finished handler releases it; a dialog now would
    // print a second time.
    if (!yazdirmaIstendi(tv, islem, nullptr)) {
        GtkWidget* ust = gtk_widget_get_toplevel(GTK_WIDGET(tv));
        // A cancelled dialog may end without the finished signal; the operation is then kept
        // rather than risk letting it go twice.
        (void)webkit_print_operation_run_dialog(islem, GTK_IS_WINDOW(ust) ? GTK_WINDOW(ust) : nullptr);
    }
}

}  // namespace tk::webview::gtk
