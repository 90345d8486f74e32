// Layout on GTK. The watcher runs on its own thread and must not touch GTK, so the window thread
// keeps a snapshot of each window's placement (updated on every configure and state change) and
// the watcher reads that under a lock. The normal rectangle is taken only while the window is
// neither maximised, minimised, tiled nor in full screen, so it always holds the size and place
// the window returns to.
#include <gtk/gtk.h>

#include <cstring>
#include <map>
#include <mutex>

#include "window/tam_ekran.h"
#include "window/yerlesim.h"

namespace tk::window {
namespace {

struct anlikGoruntu {
    bool var = true;
    bool bekliyor = false;  // a reading is already scheduled
    yerlesim y;
};

std::mutex kilit;
std::map<pencereTutamaci, anlikGoruntu> tablo;

void guncelle(GtkWindow* w) {
    GdkWindow* gw = gtk_widget_get_window(GTK_WIDGET(w));
    if (!gw) return;
    auto st = gdk_window_get_state(gw);
    std::lock_guard k(kilit);
    auto& g = tablo[w];
    g.y.ShowCmd = (st & GDK_WINDOW_STATE_ICONIFIED) ? 2u : (st & GDK_WINDOW_STATE_MAXIMIZED) ? 3u : 1u;
    const auto ozel =
        GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED;
    if ((st & ozel) || tamEkranMi() || !gtk_widget_get_mapped(GTK_WIDGET(w))) return;
    int x = 0, y = 0, gen = 0, yuk = 0;
    gtk_window_get_position(w, &x, &y);
    gtk_window_get_size(w, &gen, &yuk);
    if (!konumBilinir()) x = y = 0;
    g.y.L = x;
    g.y.T = y;
    g.y.R = x + gen;
    g.y.B = y + yuk;
}

gboolean oku(gpointer w) {
    {
        std::lock_guard k(kilit);
        auto& g = tablo[w];
        g.bekliyor = false;
        if (!g.var) return G_SOURCE_REMOVE;
    }
    guncelle(GTK_WINDOW(w));
    return G_SOURCE_REMOVE;
}

// The size of a maximise can arrive before the state that explains it; reading a moment after
// the last change sees both together.
gboolean degisti(GtkWidget* w, GdkEvent*, gpointer) {
    std::lock_guard k(kilit);
    auto& g = tablo[w];
    if (!g.bekliyor && g.var) {
        g.bekliyor = true;
        g_timeout_add(200, oku, w);
    }
    return FALSE;
}

void bitti(GtkWidget* w, gpointer) {
    std::lock_guard k(kilit);
    tablo[w].var = false;
}

}  // namespace

bool konumBilinir() {
    GdkDisplay* d = gdk_display_get_default();
    return !(d && std::strcmp(G_OBJECT_TYPE_NAME(d), "GdkWaylandDisplay") == 0);
}

std::vector<dikdortgen> monitorler() {
    std::vector<dikdortgen> r;
    GdkDisplay* d = gdk_display_get_default();
    if (!d) return r;
    for (int i = 0, n = gdk_display_get_n_monitors(d); i < n; ++i) {
        GdkRectangle g;
        gdk_monitor_get_geometry(gdk_display_get_monitor(d, i), &g);
        r.push_back({g.x, g.y, g.x + g.width, g.y + g.height});
    }
    return r;
}

void yerlesimTakibiBaslat(pencereTutamaci pencere) {
    GtkWindow* w = GTK_WINDOW(pencere);
    // Until the window reports its first placement, its normal rectangle is the default size,
    // centred on the primary monitor (how the host places a window without a saved layout).
    int gen = 0, yuk = 0;
    gtk_window_get_default_size(w, &gen, &yuk);
    anlikGoruntu g;
    GdkDisplay* d = gdk_display_get_default();
    GdkMonitor* m = d ? gdk_display_get_primary_monitor(d) : nullptr;
    if (!m && d && gdk_display_get_n_monitors(d) > 0) m = gdk_display_get_monitor(d, 0);
    if (m && konumBilinir()) {
        GdkRectangle e;
        gdk_monitor_get_geometry(m, &e);
        g.y.L = e.x + (e.width - gen) / 2;
        g.y.T = e.y + (e.height - yuk) / 2;
    }
    g.y.R = g.y.L + gen;
    g.y.B = g.y.T + yuk;
    {
        std::lock_guard k(kilit);
        tablo[pencere] = g;
    }
    g_signal_connect(w, "configure-event", G_CALLBACK(degisti), nullptr);
    g_signal_connect(w, "window-state-event", G_CALLBACK(degisti), nullptr);
    g_signal_connect(w, "destroy", G_CALLBACK(bitti), nullptr);
}

bool yerlesimUygula(pencereTutamaci pencere, const yerlesim& y) {
    GtkWindow* w = GTK_WINDOW(pencere);
    if (konumBilinir()) {
        gtk_window_set_position(w, GTK_WIN_POS_NONE);
        gtk_window_move(w, y.L, y.T);
    }
    gtk_window_resize(w, y.R - y.L, y.B - y.T);
    {
        std::lock_guard k(kilit);
        auto& g = tablo[pencere];
        g.y.L = y.L;
        g.y.T = y.T;
        g.y.R = y.R;
        g.y.B = y.B;
        g.y.ShowCmd = y.ShowCmd;
    }
    if (y.ShowCmd == 3) gtk_window_maximize(w);
    gtk_widget_show(GTK_WIDGET(w));
    return true;
}

std::optional<yerlesim> yerlesimAl(pencereTutamaci pencere) {
    std::lock_guard k(kilit);
    auto i = tablo.find(pencere);
    if (i == tablo.end() || !i->second.var) return std::nullopt;
    return i->second.y;
}

}  // namespace tk::window
