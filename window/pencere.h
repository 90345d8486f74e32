// pencere: the one window routine of the shell. A cloud application's window, the launcher and
// an offline program's window are all opened by it and run until the user closes them.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "webview/webview.h"
#include "window/dis_adres.h"

namespace tk::window {

enum class Acilis { Normal, EnBuyuk };  // how the window opens when no saved layout is restored

using kurulumIslevi = std::function<void(webview::WebView&, webview::pencereTutamaci)>;

inline constexpr std::string_view kabukSurumu = "TEVAKO Masaüstü 1.1.0";

// Opens the window with the shell's browser options, chrome, layout memory, the nine shell
// bindings and the shell page script, runs kurulum (when given) before navigating to adres (when
// not empty), and returns after the window has closed.
void pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned genislik,
             unsigned yukseklik, Acilis acilis, const kurulumIslevi& kurulum);

// The nine shell bindings of every window: tkDisAc, tkBaslik, tkTamEkran, kuvraTamEkran,
// kuvraTamEkranMi, tkKucult, kuvraKucult, kuvraTema, kuvraSurum. tkDisAc starts at most
// enFazlaAcmaSaniyede handlers a second, counted in sinir (a fresh one when none is given).
void kabukBaglamalari(webview::WebView& wv, webview::pencereTutamaci p, const std::string& baslik,
                      std::shared_ptr<acmaSiniri> sinir = nullptr);

// The host roads of a cloud app's window: new-window wishes decided by yeniPencereKarari (an
// outside address opens through disAc, counted in sinir with the window's tkDisAc calls; over the
// limit the wish is refused), the shell keys wherever the focus is, and a page element's full
// screen followed by the window's own. Windows without them (the launcher, the offline programs)
// get no popups and leave every key to their page.
void bulutYollari(webview::WebView& wv, webview::pencereTutamaci p, std::shared_ptr<acmaSiniri> sinir);

}  // namespace tk::window
