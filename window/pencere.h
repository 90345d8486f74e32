// pencere: the one window routine of the shell. A cloud application's window, the launcher and
// an offline program's window are all opened by it and run until the user closes them.
#pragma once
#include <functional>
#include <string>

#include "webview/webview.h"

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
// kuvraTamEkranMi, tkKucult, kuvraKucult, kuvraTema, kuvraSurum.
void kabukBaglamalari(webview::WebView& wv, webview::pencereTutamaci p, const std::string& baslik);

}  // namespace tk::window
