// Linux side of the entry: the desktop's URL handler, the window class, and the
// roads on the GTK host.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "app/platform.h"
#include "install/surec.h"

namespace tk::app {

core::calismaZamani calismaZamaniSor() {
    // WebKitGTK is linked into the program, so the runtime is always there; the answer names the
    // version it runs on.
    return {std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
                std::to_string(webkit_get_micro_version()),
            ""};
}

void uygulamaKimligiAyarla(std::string_view kimlik) {
    // The window class (X11 WM_CLASS, Wayland app id) is the desktop's way to group windows,
    // the counterpart of the AppUserModelID. It must be set before the first window exists.
    std::string sinif = core::pencereSinifi(kimlik);
    g_set_prgname(sinif.c_str());
    gdk_set_program_class(sinif.c_str());
}

void adresiAc(std::string_view adres) { (void)install::surecBaslat("xdg-open", {std::string(adres)}); }

}  // namespace tk::app
