// The window chrome every shell window gets: dark title bar, the application's icon, minimise.
// Platform part (window/gtk on Linux); all on the window thread.
#pragma once
#include <string_view>

#include "webview/webview.h"

namespace tk::window {

// The shell's dark look for the window frame (Linux: the desktop theme's dark variant).
void koyuBaslik(webview::pencereTutamaci pencere);
// The application's icon for the key; keys without an icon of their own get the suite's icon.
void simgeAta(webview::pencereTutamaci pencere, std::string_view anahtar);
void kucult(webview::pencereTutamaci pencere);

}  // namespace tk::window
