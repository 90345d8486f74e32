// The window of an offline program: an ordinary shell window showing a page carried inside the
// executable, with the page's native services (documents, export, version, close).
#pragma once
#include <string>

#include "core/katalog.h"
#include "webview/webview.h"

namespace tk::local {

// Opens the program's window; returns when it has been closed.
void yerelPencere(const core::uygulama& u, const std::string& baslik);

// The set-up: the bindings tkVeri, tkVeriYaz, tkDisaKaydet, tkSurum, tkKapat, tkVeriImza and
// tkVeriDurum (answering only the page loaded here), the composed page, and for the kiosk the
// switch to full screen about 900 ms later.
void yerelHazirla(webview::WebView& wv, webview::pencereTutamaci p, const std::string& anahtar);

}  // namespace tk::local
