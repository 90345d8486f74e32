/*
 * Replaces a failed navigation with a filled-in error page and lets that page ask for a retry. The
 * navigation callback records the retry address and the count of failures, then queues the page;
 * the binding later navigates to the recorded address. Both callbacks share one state object and
 * run against the same window.
 */
#include "window/cevrimdisi.h"

#include <memory>

#include "core/json.h"
#include "core/katalog.h"
#include "core/varlik.h"
#include "webview/adres.h"

namespace tk::window {

namespace {

std::string_view nedenAdi(webview::Gezinti g) {
    switch (g) {
        case webview::Gezinti::BaglantiYok: return "ag";
        case webview::Gezinti::Sertifika: return "sertifika";
        default: return "sunucu";
    }
}

struct durum {
    std::string hedef;  // what tkYenidenDene opens
    int deneme = 0;     // failed tries in a row
};

}  // namespace

std::string cevrimdisiSayfasi(std::string_view ad, std::string_view simgePng, webview::Gezinti neden,
                              std::string_view adres, int deneme) {
    json v = {{"ad", std::string(ad)},
              {"simge", simgePng.empty() ? std::string() : "data:image/png;base64," + core::base64(simgePng)},
              {"neden", std::string(nedenAdi(neden))},
              {"adres", std::string(adres)},
              {"deneme", deneme < 1 ? 1 : deneme}};
    // "<" only occurs inside the texts; as \u003c no address can close the script element.
    std::string veri;
    for (char c : jsonYaz(v)) {
        if (c == '<')
            veri += "\\u003c";
        else
            veri += c;
    }
    std::string sayfa = core::varlikMetni("cevrimdisi.html");
    constexpr std::string_view yer = "/*VERI*/null";
    auto k = sayfa.find(yer);
    // The marker goes together with its null, leaving the JSON as the value; a page without the
    // marker is returned unfilled.
    if (k != std::string::npos) sayfa.replace(k, yer.size(), veri);
    return sayfa;
}

std::string yenidenDenenecekAdres(std::string_view basarisiz, std::string_view uygulamaAdresi) {
    bool h1 = false, h2 = false;
    std::string s1 = webview::adresSunucusu(basarisiz, &h1);
    std::string s2 = webview::adresSunucusu(uygulamaAdresi, &h2);
    // An empty server never matches, so two addresses that yield none fall back to the app's
    // address.
    if (!s1.empty() && s1 == s2 && h1 == h2) return std::string(basarisiz);
    return std::string(uygulamaAdresi);
}

// The callbacks hold wv by reference, so it must outlive them.
void cevrimdisiKur(webview::WebView& wv, const std::string& anahtar, const std::string& ad,
                   const std::string& uygulamaAdresi) {
    auto d = std::make_shared<durum>();
    d->hedef = uygulamaAdresi;
    wv.Bind(
        "tkYenidenDene",
        [&wv, d] {
            // Queued: the navigation starts after this call has answered the page.
            wv.Dispatch([&wv, h = d->hedef] { wv.Navigate(h); });
        },
        webview::Erisim::KendiBelgesi);
    const std::string simge(core::simge(anahtar, "png"));
    wv.GezintiBitince([&wv, d, ad, simge, uygulamaAdresi](webview::Gezinti g, const std::string& adres) {
        if (g == webview::Gezinti::Basarili) {
            d->deneme = 0;
            return;
        }
        // A cancelled navigation leaves the page, the retry address and the count as they were.
        if (g == webview::Gezinti::Iptal) return;
        d->hedef = yenidenDenenecekAdres(adres, uygulamaAdresi);
        ++d->deneme;
        // The page is built here, before queueing, so it shows this failure's address and count
        // even if another failure follows.
        wv.Dispatch([&wv, s = cevrimdisiSayfasi(ad, simge, g, d->hedef, d->deneme)] { wv.SetHtml(s); });
    });
}

}  // namespace tk::window
