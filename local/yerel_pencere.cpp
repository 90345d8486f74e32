#include "local/yerel_pencere.h"

#include <chrono>
#include <thread>

#include "local/disa.h"
#include "local/sayfa.h"
#include "local/veri.h"
#include "local/veri_imza.h"
#include "window/pencere.h"
#include "window/tam_ekran.h"

namespace tk::local {

void yerelHazirla(webview::WebView& wv, webview::pencereTutamaci p, const std::string& anahtar) {
    using webview::Erisim;
    const bool kiosk = kioskMu(anahtar);
    wv.Bind(
        "tkVeri", [](std::string ad) { return veriOku(ad); }, Erisim::KendiBelgesi);
    wv.Bind(
        "tkVeriYaz", [](std::string ad, std::string metin) { return veriYaz(ad, metin); }, Erisim::KendiBelgesi);
    wv.Bind(
        "tkDisaKaydet", [](std::string ad, std::string icerik) { return disaKaydet(ad, icerik); },
        Erisim::KendiBelgesi);
    wv.Bind(
        "tkSurum", [] { return std::string(core::surum); }, Erisim::KendiBelgesi);
    // Only queued: the loop ends after this call has answered.
    wv.Bind(
        "tkKapat", [&wv] { wv.Dispatch([&wv] { wv.Terminate(); }); }, Erisim::KendiBelgesi);
    // Last, so that the bindings above keep their places; pages without it still work.
    wv.Bind(
        "tkVeriImza", [](std::string ad) { return veriImzasi(ad); }, Erisim::KendiBelgesi);
    wv.SetHtml(yerelSayfa(anahtar));
    if (kiosk) {
        // The host outlives the window, so the late switch never reaches a freed object; it only
        // queues work for the window thread.
        std::thread([&wv, p] {
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            wv.Dispatch([p] {
                if (!window::tamEkranMi()) (void)window::tamEkranDegistir(p);
            });
        }).detach();
    }
}

void yerelPencere(const core::uygulama& u, const std::string& baslik) {
    std::string anahtar = u.Anahtar;
    window::pencere(anahtar, "", baslik, 1366, 860, window::Acilis::EnBuyuk,
                    [anahtar](webview::WebView& wv, webview::pencereTutamaci p) { yerelHazirla(wv, p, anahtar); });
}

}  // namespace tk::local
