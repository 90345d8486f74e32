// Linux side of the entry: GTK dialogs, the desktop's URL handler, the window class, and the
// roads on the GTK host.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "app/platform.h"
#include "install/surec.h"
#include "window/baslik.h"

namespace tk::app {
namespace {

// A dialog needs a display; without one the text goes to standard error so it is never lost.
bool ekranHazir() {
    static const bool hazir = gtk_init_check(nullptr, nullptr);
    return hazir;
}

void yaz(std::string_view baslik, std::string_view metin) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(baslik.size()), baslik.data(), static_cast<int>(metin.size()),
                 metin.data());
}

int kutu(std::string_view baslik, std::string_view metin, bool soruMu) {
    std::string m(metin);
    GtkWidget* d = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, soruMu ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_NONE, "%s", m.c_str());
    gtk_window_set_title(GTK_WINDOW(d), std::string(baslik).c_str());
    gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(d), TRUE);
    if (soruMu) {
        gtk_dialog_add_buttons(GTK_DIALOG(d), "_Hayır", GTK_RESPONSE_NO, "_Evet", GTK_RESPONSE_YES, nullptr);
        gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_YES);
    } else {
        gtk_dialog_add_button(GTK_DIALOG(d), "_Tamam", GTK_RESPONSE_OK);
    }
    int yanit = gtk_dialog_run(GTK_DIALOG(d));
    gtk_widget_destroy(d);
    while (gtk_events_pending()) gtk_main_iteration();
    return yanit;
}

}  // namespace

calismaZamani calismaZamaniSor() {
    // WebKitGTK is linked into the program, so the runtime is always there; the answer names the
    // version it runs on.
    return {std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
                std::to_string(webkit_get_micro_version()),
            ""};
}

void mesaj(std::string_view baslik, std::string_view metin) {
    if (!ekranHazir()) return yaz(baslik, metin);
    (void)kutu(baslik, metin, false);
}

bool soru(std::string_view baslik, std::string_view metin) {
    if (!ekranHazir()) {
        yaz(baslik, metin);
        return false;
    }
    return kutu(baslik, metin, true) == GTK_RESPONSE_YES;
}

void uygulamaKimligiAyarla(std::string_view kimlik) {
    // The window class (X11 WM_CLASS, Wayland app id) is the desktop's way to group windows,
    // the counterpart of the AppUserModelID. It must be set before the first window exists.
    std::string sinif = window::pencereSinifi(kimlik);
    g_set_prgname(sinif.c_str());
    gdk_set_program_class(sinif.c_str());
}

void adresiAc(std::string_view adres) { (void)install::surecBaslat("xdg-open", {std::string(adres)}); }

}  // namespace tk::app
