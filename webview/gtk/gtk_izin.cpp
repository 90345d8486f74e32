// Permission questions of a cloud app's pages on GTK.
#include <string>

#include "ayarlar.h"
#include "webview/adres.h"
#include "webview/gtk/gtk_ekler.h"
#include "webview/izinler.h"

namespace tk::webview::gtk {
namespace {

struct izinYolu {
    GtkWindow* pencere;
    bool bulut;
    std::string dosya;
};

// One question on screen: the request waits for the user's answer.
struct soru {
    izinYolu* yol;
    WebKitPermissionRequest* istek;
    std::string site;
    IzinTuru tur;
};

// A media request that names neither sound nor picture also ends as nullopt and is treated like a
// kind not known here.
std::optional<IzinTuru> turu(WebKitPermissionRequest* istek) {
    if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(istek)) return IzinTuru::Bildirim;
    if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(istek)) return IzinTuru::Konum;
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(istek)) {
        auto* m = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(istek);
        const bool ses = webkit_user_media_permission_is_for_audio_device(m);
        const bool goruntu = webkit_user_media_permission_is_for_video_device(m);
        // Both are tested first, since a request for camera and microphone would otherwise be
        // asked about and stored as the camera alone.
        if (ses && goruntu) return IzinTuru::KameraMikrofon;
        if (goruntu) return IzinTuru::Kamera;
        if (ses) return IzinTuru::Mikrofon;
    }
    return std::nullopt;
}

void yanitla(WebKitPermissionRequest* istek, bool izin) {
    if (izin)
        webkit_permission_request_allow(istek);
    else
        webkit_permission_request_deny(istek);
}

void yanitGeldi(GtkDialog* d, gint yanit, gpointer p) {
    auto* s = static_cast<soru*>(p);
    const bool izin = yanit == GTK_RESPONSE_ACCEPT;
    // A question closed without an answer is refused this once and asked again next time.
    if (yanit == GTK_RESPONSE_ACCEPT || yanit == GTK_RESPONSE_REJECT) {
        // A failed save is only logged; the answer still holds for this request.
        if (!izinKaydet(s->yol->dosya, s->site, s->tur, izin)) gunlukYaz("izin yanıtı kaydedilemedi: " + s->yol->dosya);
    }
    // Answered while the reference taken in izinIstendi is still held; dropping it first could
    // free the request before its answer.
    yanitla(s->istek, izin);
    g_object_unref(s->istek);
    delete s;
    gtk_widget_destroy(GTK_WIDGET(d));
}

gboolean izinIstendi(WebKitWebView* tv, WebKitPermissionRequest* istek, gpointer p) {
    auto* yol = static_cast<izinYolu*>(p);
    const auto t = turu(istek);
    if (!t) return FALSE;  // other kinds: the host's other handlers
    const char* adres = webkit_web_view_get_uri(tv);
    // A page without an address, outside the vendor domain or in a window that is not bulut is
    // refused without a dialog, and nothing is stored.
    if (!yol->bulut || !adres || !saticiSayfasiMi(adres, ayar::saticiAlani)) {
        webkit_permission_request_deny(istek);
        return TRUE;
    }
    const std::string site = izinSitesi(adres);
    // A remembered refusal counts as an answer too: a stored false fills the optional, so *eski is
    // false and the request is denied without asking.
    if (auto eski = izinBak(yol->dosya, site, *t)) {
        yanitla(istek, *eski);
        return TRUE;
    }
    // The extra reference keeps the request alive after this handler returns; TRUE tells WebKit
    // that the request is handled, and the answer comes later from yanitGeldi.
    auto* s = new soru{yol, WEBKIT_PERMISSION_REQUEST(g_object_ref(istek)), site, *t};
    GtkWidget* d = gtk_message_dialog_new(yol->pencere, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_QUESTION,
                                          GTK_BUTTONS_NONE, "%s", izinSorusu(site, *t).c_str());
    gtk_window_set_title(GTK_WINDOW(d), izinBasligi);
    gtk_dialog_add_buttons(GTK_DIALOG(d), izinEngelle, GTK_RESPONSE_REJECT, izinVer, GTK_RESPONSE_ACCEPT, nullptr);
    // The default button refuses, so Enter alone does not grant a permission.
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_REJECT);
    g_signal_connect(d, "response", G_CALLBACK(yanitGeldi), s);
    // Shown without a nested main loop: the handler returns at once and the window keeps running
    // while the question is open.
    gtk_widget_show(d);
    return TRUE;
}

gboolean bildirimGeldi(WebKitWebView*, WebKitNotification*, gpointer) {
    gunlukYaz("masaüstü bildirimi gösterildi");
    return FALSE;  // the engine shows it on the desktop
}

}  // namespace

void izinleriBagla(WebKitWebView* tv, GtkWindow* pencere, bool bulut, std::string dosya) {
    auto* y = new izinYolu{pencere, bulut, std::move(dosya)};  // lives as long as the host: for ever
    g_signal_connect(tv, "permission-request", G_CALLBACK(izinIstendi), y);
    g_signal_connect(tv, "show-notification", G_CALLBACK(bildirimGeldi), nullptr);
}

}  // namespace tk::webview::gtk
