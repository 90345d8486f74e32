// The shell's own page for a cloud app window whose page could not be opened (no network, a
// server that does not answer, a certificate that fails), and its retries.
//
// The page is carried in the executable and filled here, never from anything a web page sends:
// its texts come from the app catalogue and from the address the browser failed to open. It has
// one binding of its own, tkYenidenDene, which takes nothing and answers only that page; the
// address it retries is kept here: the one that failed when it belongs to the app's own server,
// else the app's start address, so no page can send the shell somewhere through it.
#pragma once
#include <string>
#include <string_view>

#include "webview/webview.h"

namespace tk::window {

// The filled page. deneme: failed tries in a row (1 for the first), which sets the wait before
// the next try (2, 4, 8 … 60 seconds).
[[nodiscard]] std::string cevrimdisiSayfasi(std::string_view ad, std::string_view simgePng, webview::Gezinti neden,
                                            std::string_view adres, int deneme);

// The address a retry opens after a failure of basarisiz in the window of the app at uygulamaAdresi.
[[nodiscard]] std::string yenidenDenenecekAdres(std::string_view basarisiz, std::string_view uygulamaAdresi);

// Shows the page on every failed top-level navigation of the window and binds tkYenidenDene.
void cevrimdisiKur(webview::WebView& wv, const std::string& anahtar, const std::string& ad,
                   const std::string& uygulamaAdresi);

}  // namespace tk::window
