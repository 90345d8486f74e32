#include "local/yerel_pencere.h"

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "core/varlik.h"
#include "local/disa.h"
#include "local/sayfa.h"
#include "local/veri.h"
#include "local/erken_okuma.h"
#include "local/esitleme.h"
#include "local/veri_onar.h"
#include "local/veri_imza.h"
#include "window/pencere.h"
#include "window/tam_ekran.h"

namespace tk::local {

void yerelHazirla(webview::WebView& wv, webview::pencereTutamaci p, const std::string& anahtar) {
    using webview::Erisim;
    const bool kiosk = kioskMu(anahtar);
    // What the last read of each document found, until the page asks (pages that never ask,
    // written before the store healed documents, still get the text alone from tkVeri).
    auto durumlar = std::make_shared<std::map<std::string, BelgeDurumu>>();
    // Both programs read the product list first thing; reading it while the web engine starts
    // takes the disk and the document check off the path to the first full picture.
    auto erken = std::make_shared<erkenOkuma>("urunler");
    wv.Bind(
        "tkVeri",
        [durumlar, erken](std::string ad) {
            okunanBelge b = erken->al(ad);
            if (b.durum == BelgeDurumu::Saglam)
                durumlar->erase(ad);
            else
                (*durumlar)[ad] = b.durum;
            return std::move(b.metin);
        },
        Erisim::KendiBelgesi);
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
    // What the last read of a document found, said once; an older page never asks.
    wv.Bind(
        "tkVeriDurum",
        [durumlar](std::string ad) {
            auto i = durumlar->find(ad);
            if (i == durumlar->end()) return std::string();
            std::string d = i->second == BelgeDurumu::Onarildi ? "onarildi" : "okunamadi";
            durumlar->erase(i);
            return d;
        },
        Erisim::KendiBelgesi);
    // The shop database road: settings, password and the network binding (after the others, so
    // their places stay).
    esitlemeBagla(wv);
    // The product list is asked for at document start (pages/onokuma.js), while the page is
    // still being read; the page's first read takes that answer.
    wv.Init(core::varlikMetni("onokuma.js"));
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
