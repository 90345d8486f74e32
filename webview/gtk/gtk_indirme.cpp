// Downloads of a cloud app's window on GTK: where they are saved, and the notice about them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "webview/gtk/gtk_ekler.h"
#include "webview/indirme.h"

namespace tk::webview::gtk {
namespace {

// ---- The notice ------------------------------------------------------------------------------

// One notice per window, made at the first download; a newer download's news replaces it.
struct bildirim {
    GtkWidget* kutu;
    GtkWidget* etiket;
    GtkWidget* ac;
    GtkWidget* goster;
    std::string yol;  // the file the buttons act on
};

void dosyaAc(bildirim* b) {
    gchar* adres = g_filename_to_uri(b->yol.c_str(), nullptr, nullptr);
    GError* h = nullptr;
    if (adres && !g_app_info_launch_default_for_uri(adres, nullptr, &h))
        gunlukYaz(std::string("indirilen dosya açılamadı: ") + (h ? h->message : ""));
    if (h) g_error_free(h);
    g_free(adres);
}

// The desktop's file manager shows the file selected; without one, the folder opens.
void klasordeGoster(bildirim* b) {
    gchar* adres = g_filename_to_uri(b->yol.c_str(), nullptr, nullptr);
    if (!adres) return;
    GError* h = nullptr;
    GDBusConnection* oturum = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &h);
    bool gosterildi = false;
    if (oturum) {
        const gchar* adresler[] = {adres, nullptr};
        // Waits at most 3000 ms for the reply, on the calling thread. "(^ass)" packs the
        // null-ended adresler as a string array followed by an empty string. The error is not
        // collected: a null reply of whatever cause leads to the folder below.
        GVariant* y = g_dbus_connection_call_sync(oturum, "org.freedesktop.FileManager1",
                                                  "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
                                                  "ShowItems", g_variant_new("(^ass)", adresler, ""), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, nullptr);
        if (y) {
            gosterildi = true;
            g_variant_unref(y);
        }
        g_object_unref(oturum);
    }
    if (h) g_error_free(h);
    // GLib wants an empty error slot at each call, and the launch below uses h again.
    h = nullptr;
    if (!gosterildi) {
        gchar* klasor = g_path_get_dirname(b->yol.c_str());
        gchar* kadres = g_filename_to_uri(klasor, nullptr, nullptr);
        if (kadres && !g_app_info_launch_default_for_uri(kadres, nullptr, &h))
            gunlukYaz(std::string("indirme klasörü açılamadı: ") + (h ? h->message : ""));
        if (h) g_error_free(h);
        g_free(kadres);
        g_free(klasor);
    }
    g_free(adres);
}

// Looks the notice up under a key on katman and builds it only when nothing is stored there, so
// later calls get the same pointer and change the widgets in place.
bildirim* bildirimi(GtkOverlay* katman) {
    if (auto* b = static_cast<bildirim*>(g_object_get_data(G_OBJECT(katman), "tk-indirme"))) return b;
    auto* b = new bildirim{};
    b->kutu = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_name(b->kutu, "tk-indirme");
    gtk_widget_set_halign(b->kutu, GTK_ALIGN_END);
    gtk_widget_set_valign(b->kutu, GTK_ALIGN_END);
    gtk_widget_set_margin_bottom(b->kutu, 16);
    gtk_widget_set_margin_end(b->kutu, 16);
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css,
                                    "#tk-indirme{background:#1E293B;color:#E6EBF5;border-radius:8px;padding:8px 10px;"
                                    "border:1px solid #334155}",
                                    -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(b->kutu), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    b->etiket = gtk_label_new("");
    gtk_label_set_ellipsize(GTK_LABEL(b->etiket), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_max_width_chars(GTK_LABEL(b->etiket), 60);
    b->ac = gtk_button_new_with_label(indirmeAc);
    b->goster = gtk_button_new_with_label(indirmeKlasordeGoster);
    GtkWidget* kapat = gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_BUTTON);
    gtk_button_set_relief(GTK_BUTTON(kapat), GTK_RELIEF_NONE);
    gtk_box_pack_start(GTK_BOX(b->kutu), b->etiket, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(b->kutu), b->ac, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(b->kutu), b->goster, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(b->kutu), kapat, FALSE, FALSE, 0);
    g_signal_connect_swapped(b->ac, "clicked", G_CALLBACK(+[](gpointer p) { dosyaAc(static_cast<bildirim*>(p)); }), b);
    g_signal_connect_swapped(b->goster, "clicked",
                             G_CALLBACK(+[](gpointer p) { klasordeGoster(static_cast<bildirim*>(p)); }), b);
    g_signal_connect_swapped(kapat, "clicked", G_CALLBACK(gtk_widget_hide), b->kutu);
    // The order matters: show_all marks the children visible, hide takes back the box alone, and
    // no_show_all then keeps a later show_all on the window from revealing an empty notice. Set
    // first, no_show_all would make this show_all do nothing.
    gtk_widget_show_all(b->kutu);
    gtk_widget_hide(b->kutu);
    gtk_widget_set_no_show_all(b->kutu, TRUE);
    gtk_overlay_add_overlay(katman, b->kutu);
    // From here katman owns the struct, which is deleted with the key's data when the overlay is
    // finalized.
    g_object_set_data_full(G_OBJECT(katman), "tk-indirme", b, [](gpointer p) { delete static_cast<bildirim*>(p); });
    return b;
}

// An empty yol means there is nothing to open, so both buttons hide; progress and failure are told
// this way. Showing the box again also brings back a notice the user has closed.
void bildir(GtkOverlay* katman, const std::string& metin, const std::string& yol) {
    bildirim* b = bildirimi(katman);
    gtk_label_set_text(GTK_LABEL(b->etiket), metin.c_str());
    b->yol = yol;
    gtk_widget_set_visible(b->ac, !yol.empty());
    gtk_widget_set_visible(b->goster, !yol.empty());
    gtk_widget_show(b->kutu);
}

// ---- One download ----------------------------------------------------------------------------

struct indirme {
    GtkOverlay* katman;
    std::string yol;  // the name reserved for it; empty until one is
    std::string ad;
    // Device and inode of the reserved file, by which basarisizOldu tells it from another file
    // that later took the same path.
    dev_t aygit = 0;
    ino_t dugum = 0;
    bool basarisiz = false;
    // Starts below every real percentage, so that 0 counts as news.
    int sonYuzde = -1;
};

std::string indirmeKlasoru() {
    const char* k = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    // A download folder equal to the home folder counts as none set: with home /home/u and that
    // same path returned, the result is /home/u/Downloads.
    if (k && *k && std::string_view(k) != g_get_home_dir()) return k;
    return std::string(g_get_home_dir()) + "/Downloads";
}

// The name is taken by creating the file: no other download, and nothing the user already has,
// can be the same file. WebKit then writes over this empty file of ours only.
gboolean hedefSec(WebKitDownload* d, gchar* oneri, gpointer p) {
    auto* i = static_cast<indirme*>(p);
    const std::string klasor = indirmeKlasoru();
    (void)g_mkdir_with_parents(klasor.c_str(), 0755);
    const std::string ad = indirmeAdi(oneri ? oneri : "");
    for (int n = 1; n <= enFazlaAdAdayi; ++n) {
        const std::string aday = klasor + "/" + adAdayi(ad, n);
        // O_EXCL makes the check and the creation one step, so of two takers of a name only one
        // succeeds.
        const int fd = open(aday.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // A taken name moves on to the next candidate; any other error, such as a missing
            // write permission on the folder, ends the search and leads to the refusal below.
            if (errno == EEXIST) continue;
            break;
        }
        struct stat s {};
        // Read from the open descriptor, so the numbers belong to the file just made even if the
        // path changes meanwhile.
        if (fstat(fd, &s) == 0) {
            i->aygit = s.st_dev;
            i->dugum = s.st_ino;
        }
        close(fd);
        i->yol = aday;
        i->ad = adAdayi(ad, n);
        gchar* adres = g_filename_to_uri(aday.c_str(), nullptr, nullptr);
        // The reserved file already exists at this destination, and without this WebKit would fail
        // the download because of it.
        webkit_download_set_allow_overwrite(d, TRUE);
        webkit_download_set_destination(d, adres);
        g_free(adres);
        return TRUE;
    }
    i->ad = ad;
    // Set before the cancel below, whose "failed" signal then returns early in basarisizOldu and
    // leaves this notice and its reason standing.
    i->basarisiz = true;
    bildir(i->katman, indirilemediMetni(ad, indirmeNedenYer), "");
    webkit_download_cancel(d);
    return TRUE;
}

void ilerledi(WebKitDownload* d, GParamSpec*, gpointer p) {
    auto* i = static_cast<indirme*>(p);
    if (i->basarisiz || i->ad.empty()) return;
    // Only large downloads show their progress; a small file is there before it could be read.
    WebKitURIResponse* y = webkit_download_get_response(d);
    const guint64 boy = y ? webkit_uri_response_get_content_length(y) : 0;
    // 1u << 20 is 1048576 bytes. An unknown length reads as 0 and passes, so such a download does
    // show progress.
    if (boy > 0 && boy < (1u << 20)) return;
    const int yuzde = static_cast<int>(webkit_download_get_estimated_progress(d) * 100);
    // The fraction is cut to a whole percent, 0.427 giving 42, and the notice changes only when
    // that number does. 100 is left to bitti, which runs at the download's real end.
    if (yuzde == i->sonYuzde || yuzde >= 100) return;
    i->sonYuzde = yuzde;
    bildir(i->katman, indiriliyorMetni(i->ad, yuzde), "");
}

void basarisizOldu(WebKitDownload*, GError* h, gpointer p) {
    auto* i = static_cast<indirme*>(p);
    if (i->basarisiz) return;  // refused before it began; the notice says why
    i->basarisiz = true;
    // The empty file that held the name goes, when it is still that file and still empty.
    struct stat s {};
    if (!i->yol.empty() && stat(i->yol.c_str(), &s) == 0 && s.st_dev == i->aygit && s.st_ino == i->dugum &&
        s.st_size == 0)
        (void)unlink(i->yol.c_str());
    const char* neden = indirmeNedenAg;
    if (g_error_matches(h, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
        neden = indirmeNedenIptal;
    else if (g_error_matches(h, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION))
        neden = indirmeNedenYazilamadi;
    gunlukYaz("indirme başarısız: " + i->yol + " (" + (h ? h->message : "") + ")");
    // ad is empty when the download failed before hedefSec ran; then only the log tells of it.
    if (!i->ad.empty()) bildir(i->katman, indirilemediMetni(i->ad, neden), "");
}

void bitti(WebKitDownload* d, gpointer p) {
    auto* i = static_cast<indirme*>(p);
    // WebKit emits "finished" after "failed" too, so this runs for both outcomes, and basarisiz
    // still being false is what marks a success.
    if (!i->basarisiz && !i->yol.empty()) {
        gunlukYaz("indirme bitti: " + i->yol);
        bildir(i->katman, indirildiMetni(i->ad), i->yol);
    }
    // The handlers carry i as their data, so they are cut before the delete; a later signal would
    // otherwise reach freed memory.
    g_signal_handlers_disconnect_by_data(d, i);
    delete i;
}

struct baglamVerisi {
    GtkOverlay* katman;
    bool izinli;
};

void basladi(WebKitWebContext*, WebKitDownload* d, gpointer p) {
    auto* v = static_cast<baglamVerisi*>(p);
    if (!v->izinli) {
        // A refused download gets no indirme and no handlers, so no notice appears and only the
        // log records it.
        gunlukYaz("indirme reddedildi: bu pencere dosya indirmez");
        webkit_download_cancel(d);
        return;
    }
    // One per download, shared by the four handlers below; bitti is the one place that frees it.
    auto* i = new indirme{v->katman};
    g_signal_connect(d, "decide-destination", G_CALLBACK(hedefSec), i);
    g_signal_connect(d, "notify::estimated-progress", G_CALLBACK(ilerledi), i);
    g_signal_connect(d, "failed", G_CALLBACK(basarisizOldu), i);
    g_signal_connect(d, "finished", G_CALLBACK(bitti), i);
}

}  // namespace

void indirmeleriBagla(WebKitWebContext* baglam, GtkOverlay* katman, bool izinli) {
    auto* v = new baglamVerisi{katman, izinli};  // lives as long as the host: for ever
    g_signal_connect(baglam, "download-started", G_CALLBACK(basladi), v);
}

}  // namespace tk::webview::gtk
