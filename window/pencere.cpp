#include "window/pencere.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "core/ileti.h"
#include "ayarlar.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "window/baslik.h"
#include "window/cevrimdisi.h"
#include "window/dis_adres.h"
#include "window/kabuk.h"
#include "window/krom.h"
#include "window/tam_ekran.h"
#include "window/yerlesim.h"

namespace tk::window {
namespace {

void ortamAyarla(const char* ad, const char* deger) {
#ifdef _WIN32
    (void)_putenv_s(ad, deger);
#else
    (void)setenv(ad, deger, 1);
#endif
}

std::thread::id pencereIpligi;

// The toggle belongs to the window thread. Bindings already run there; a caller on another thread
// queues the toggle and waits at most 2 seconds. The answer goes through a shared one-slot state,
// so a late answer never blocks the window thread.
bool tamEkranGecis(webview::WebView& wv, webview::pencereTutamaci p) {
    if (std::this_thread::get_id() == pencereIpligi) return tamEkranDegistir(p);
    auto yanit = std::make_shared<std::promise<bool>>();
    auto gelecek = yanit->get_future();
    wv.Dispatch([yanit, p] { yanit->set_value(tamEkranDegistir(p)); });
    if (gelecek.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return false;
    return gelecek.get();
}

}  // namespace

void kabukBaglamalari(webview::WebView& wv, webview::pencereTutamaci p, const std::string& baslik,
                      std::shared_ptr<acmaSiniri> sinir) {
    if (!sinir) sinir = std::make_shared<acmaSiniri>();
    wv.Bind("tkDisAc", [sinir](std::string adres) {
        // Refused addresses start nothing and cost nothing; the limit counts real starts.
        if (!disAdresi(adres)) return webview::hata::yok();
        if (!sinir->izin(acmaSiniri::saat::now())) return webview::hata{sikAcmaHatasi};
        disAc(adres);
        return webview::hata::yok();
    });
    wv.Bind("tkBaslik",
            [&wv, baslik](std::string t) { wv.Dispatch([&wv, s = pencereBasligi(t, baslik)] { wv.SetTitle(s); }); });
    wv.Bind("tkTamEkran", [&wv, p] { return tamEkranGecis(wv, p); });
    wv.Bind("kuvraTamEkran", [&wv, p] { return tamEkranGecis(wv, p); });
    wv.Bind("kuvraTamEkranMi", [] { return tamEkranMi(); });
    wv.Bind("tkKucult", [&wv, p] { wv.Dispatch([p] { kucult(p); }); });
    wv.Bind("kuvraKucult", [&wv, p] { wv.Dispatch([p] { kucult(p); }); });
    wv.Bind("kuvraTema", [](bool, std::string) {});
    wv.Bind("kuvraSurum", [] { return std::string(kabukSurumu); });
}

void bulutYollari(webview::WebView& wv, webview::pencereTutamaci p, std::shared_ptr<acmaSiniri> sinir) {
    wv.YeniPencereIstenince([sinir](const webview::yeniPencereIstegi& i) {
        const webview::YeniPencere k = yeniPencereKarari(i);
        if (k != webview::YeniPencere::Disarida) return k;
        if (!sinir->izin(acmaSiniri::saat::now())) {
            webview::gunlukYaz("dış adres açılmadı (sınır): " + i.Adres);
            return webview::YeniPencere::Reddet;
        }
        disAc(i.Adres);
        return k;
    });
    wv.KabukTusunda([&wv, p](webview::KabukTusu t) {
        switch (t) {
            case webview::KabukTusu::Yenile: wv.Yenile(); return true;
            case webview::KabukTusu::TamEkran: (void)tamEkranGecis(wv, p); return true;
            case webview::KabukTusu::Geri: wv.Geri(); return true;
            case webview::KabukTusu::Ileri: wv.Ileri(); return true;
            case webview::KabukTusu::Yazdir: wv.Yazdir(); return true;
            case webview::KabukTusu::Bul: wv.BulmaCubugu(); return true;
        }
        return false;
    });
    // The window follows the element: into full screen when the element goes there, out when it
    // leaves (Escape, exitFullscreen). A window already in full screen stays as it is when an
    // element comes, and leaves with the element.
    wv.TamEkranIstenince([p](bool tam) {
        if (tam != tamEkranMi()) (void)tamEkranDegistir(p);
    });
}

void pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned genislik,
             unsigned yukseklik, Acilis acilis, const kurulumIslevi& kurulum) {
    (void)install::ozelKlasorOlustur(install::veriKlasoru());
    // Read by the browser when it starts: the shell's dark background until the page paints, and
    // media that may play without a click (the kiosk's beep).
    ortamAyarla("WEBVIEW2_DEFAULT_BACKGROUND_COLOR", "FF0B1120");
    ortamAyarla("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS",
                "--disable-features=msSmartScreenProtection --autoplay-policy=no-user-gesture-required");

    webview::HostOptions o;
    o.DevMode = false;
    o.ContextMenus = true;
    o.LockDown = true;
    o.DataPath = install::yolBirlestir({install::veriKlasoru(), "wv2"});
    o.AutoFocus = true;
    o.BulutPenceresi = !adres.empty();
    o.Window.Title = baslik;
    o.Window.Width = genislik;
    o.Window.Height = yukseklik;
    o.Window.IconResource = 1;
    o.Window.Centered = true;
    o.Window.Maximized = acilis == Acilis::EnBuyuk;
    // The title bar turns dark before the window is first shown (by the restorer or the host), so
    // a light frame never flashes up.
    o.Window.CreatedCallback = [yukle = yerlesimYukle(anahtar)](webview::pencereTutamaci p) {
        koyuBaslik(p);
        return yukle(p);
    };

    pencereIpligi = std::this_thread::get_id();
    webview::WebView* wv = webview::NewWithOptions(o);
    if (!wv) {
#ifdef _WIN32
        core::mesaj("TEVAKO", "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" +
                                  std::string(ayar::indirmeAdresi));
#else
        // The Windows text names the WebView2 runtime; here the window needs a graphical session.
        core::mesaj("TEVAKO", "Program penceresi açılamadı. Bir masaüstü oturumu (ekran) ve WebKitGTK 4.1 gerekli.");
#endif
        return;
    }
    webview::pencereTutamaci p = wv->Window();
    wv->SetSize(900, 600, webview::HintMinimum);
    simgeAta(p, anahtar);
    auto sinir = std::make_shared<acmaSiniri>();
    kabukBaglamalari(*wv, p, baslik, sinir);
    if (!adres.empty()) bulutYollari(*wv, p, sinir);
    if (!adres.empty()) cevrimdisiKur(*wv, anahtar, baslik, adres);
    wv->Init(kabukBetigi());
    if (kurulum) kurulum(*wv, p);

    bitisSinyali bitis;
    std::thread izleyici(yerlesimIzle, anahtar, p, std::ref(bitis));
    if (!adres.empty()) wv->Navigate(adres);
    wv->Run();
    bitis.kapat();
    izleyici.join();
    wv->Destroy();
}

}  // namespace tk::window
