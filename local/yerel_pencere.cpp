#include "local/yerel_pencere.h"

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "core/json.h"
#include "core/varlik.h"
#include "local/disa.h"
#include "local/sayfa.h"
#include "local/veri.h"
#include "local/erken_okuma.h"
#include "local/veri_onar.h"
#include "local/veri_imza.h"
#include "local/veri_parca.h"
#include "window/pencere.h"
#include "window/tam_ekran.h"

namespace tk::local {

void yerelHazirla(webview::WebView& wv, webview::pencereTutamaci p, const std::string& anahtar) {
    using webview::Erisim;
    const bool kiosk = kioskMu(anahtar);
    // What the last read of each document found ("onarildi", "okunamadi"), or that the last write
    // was refused for its size ("buyuk"), until the page asks (pages that never ask, written
    // before the store healed documents, still get the text alone from tkVeri).
    auto durumlar = std::make_shared<std::map<std::string, std::string>>();
    auto okumaDurumu = [durumlar](const std::string& ad, BelgeDurumu d) {
        if (d == BelgeDurumu::Saglam)
            durumlar->erase(ad);
        else
            (*durumlar)[ad] = d == BelgeDurumu::Onarildi ? "onarildi" : "okunamadi";
    };
    auto yazmaDurumu = [durumlar](const std::string& ad, YazmaSonucu s) {
        if (s == YazmaSonucu::CokBuyuk)
            (*durumlar)[ad] = "buyuk";
        else if (auto i = durumlar->find(ad); i != durumlar->end() && i->second == "buyuk")
            durumlar->erase(i);
    };
    // Both programs read the product list first thing; reading it while the web engine starts
    // takes the disk and the document check off the path to the first full picture.
    auto erken = std::make_shared<erkenOkuma>("urunler");
    wv.Bind(
        "tkVeri",
        [okumaDurumu, erken](std::string ad) {
            okunanBelge b = erken->al(ad);
            okumaDurumu(ad, b.durum);
            return std::move(b.metin);
        },
        Erisim::KendiBelgesi);
    wv.Bind(
        "tkVeriYaz",
        [yazmaDurumu](std::string ad, std::string metin) {
            const YazmaSonucu s = veriKaydet(ad, metin);
            yazmaDurumu(ad, s);
            return s == YazmaSonucu::Tamam;
        },
        Erisim::KendiBelgesi);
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
            std::string d = std::move(i->second);
            durumlar->erase(i);
            return d;
        },
        Erisim::KendiBelgesi);
    // A save of only the products that changed (local/veri_parca.h): "" on any failure (the
    // status then says "buyuk" for the size, or what reading the list found), else the marks of
    // the list written and of the stored list the change went into.
    wv.Bind(
        "tkVeriParca",
        [okumaDurumu, yazmaDurumu](std::string ad, std::string degisiklik) {
            const parcaSonucu s = veriParcaYaz(ad, degisiklik);
            okumaDurumu(ad, s.okuma);
            yazmaDurumu(ad, s.sonuc);
            if (s.sonuc != YazmaSonucu::Tamam) return std::string();
            std::string r = "{\"imza\":";
            tk::jsonMetinEkle(r, s.imza);
            r += ",\"onceki\":";
            tk::jsonMetinEkle(r, s.onceki);
            return r + "}";
        },
        Erisim::KendiBelgesi);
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
