// Full screen of the one shell window of a process. The flag is process-wide and atomic: the
// window thread writes it, the layout watcher reads it from its own thread.
#pragma once
#include "webview/webview.h"

namespace tk::window {

[[nodiscard]] bool tamEkranMi();
// For the platform part only: records the state it has just switched to.
void tamEkranKaydet(bool tam);

// Window thread: toggles full screen and answers the new state (true = now full screen). When
// full screen cannot be entered it answers false and changes nothing. (Platform part.)
bool tamEkranDegistir(webview::pencereTutamaci pencere);

}  // namespace tk::window
