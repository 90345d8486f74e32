#include <gtk/gtk.h>

#include "window/tam_ekran.h"

namespace tk::window {

bool tamEkranDegistir(webview::pencereTutamaci pencere) {
    if (!pencere) return false;
    GtkWindow* w = GTK_WINDOW(pencere);
    if (!tamEkranMi()) {
        // The window manager keeps the frame, the normal rectangle and the maximised state while
        // the window covers its monitor, and gives them back when it leaves full screen.
        GdkDisplay* d = gtk_widget_get_display(GTK_WIDGET(w));
        if (!d || gdk_display_get_n_monitors(d) == 0) return false;
        gtk_window_fullscreen(w);
        tamEkranKaydet(true);
        return true;
    }
    gtk_window_unfullscreen(w);
    tamEkranKaydet(false);
    return false;
}

}  // namespace tk::window
