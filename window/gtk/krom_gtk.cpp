#include <gtk/gtk.h>

#include <string>

#include "core/varlik.h"
#include "window/krom.h"

namespace tk::window {

void koyuBaslik(webview::pencereTutamaci) {
    // The desktop theme's dark variant for the frame, the nearest thing to the dark title bar the
    // shell asks Windows for; themes without one keep their look.
    if (GtkSettings* s = gtk_settings_get_default())
        g_object_set(s, "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

void simgeAta(webview::pencereTutamaci pencere, std::string_view anahtar) {
    if (!pencere) return;
    auto png = core::varlik("simge/" + std::string(anahtar) + ".png");
    if (!png) png = core::varlik("simge/tevako.png");  // the suite's own icon, as the executable carries it
    if (!png || png->empty()) return;
    GdkPixbufLoader* y = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!y) return;
    bool tamam = gdk_pixbuf_loader_write(y, reinterpret_cast<const guchar*>(png->data()), png->size(), nullptr);
    tamam = gdk_pixbuf_loader_close(y, nullptr) && tamam;
    if (tamam) {
        if (GdkPixbuf* resim = gdk_pixbuf_loader_get_pixbuf(y)) gtk_window_set_icon(GTK_WINDOW(pencere), resim);
    }
    g_object_unref(y);
}

void kucult(webview::pencereTutamaci pencere) {
    if (pencere) gtk_window_iconify(GTK_WINDOW(pencere));
}

}  // namespace tk::window
