// Message boxes on Linux: GTK dialogs, or standard error where there is no display.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "core/ileti.h"

namespace tk::core {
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

}  // namespace tk::core
