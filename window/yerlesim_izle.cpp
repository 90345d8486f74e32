// The restorer and the watcher: the layout rules of yerlesim.cpp joined to the file and to the
// platform's window calls.
#include "install/dosya.h"
#include "install/klasor.h"
#include "window/tam_ekran.h"
#include "window/yerlesim.h"

namespace tk::window {

std::function<bool(pencereTutamaci)> yerlesimYukle(std::string anahtar) {
    return [anahtar = std::move(anahtar)](pencereTutamaci p) {
        // Following starts before the file is read, so a window without a usable saved layout is
        // followed too.
        yerlesimTakibiBaslat(p);
        auto metin = install::dosyaOku(yerlesimDosyasi(anahtar));
        if (!metin) return false;
        auto d = yerlesimCoz(*metin);
        if (!d) return false;
        auto m = monitorler();
        auto y = geriYuklenecek(*d, m, konumBilinir());
        return y && yerlesimUygula(p, *y);
    };
}

void bitisSinyali::kapat() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the notification between
        // its test and its sleep.
        std::lock_guard k(m_);
        kapali_ = true;
    }
    cv_.notify_all();
}

bool bitisSinyali::bekle(std::chrono::milliseconds sure) {
    std::unique_lock k(m_);
    // The predicate absorbs spurious wakeups and returns at once when the signal was closed before
    // the wait.
    return cv_.wait_for(k, sure, [this] { return kapali_; });
}

void yerlesimIzle(std::string anahtar, pencereTutamaci pencere, bitisSinyali& bitis) {
    // Starts empty, so the first usable sample goes to the file even when it equals the saved
    // layout.
    std::string son;
    while (!bitis.bekle(std::chrono::seconds(3))) {
        auto t = yerlesimAdimi(yerlesimAl(pencere), tamEkranMi(), son);
        if (!t) continue;
        (void)install::ozelKlasorOlustur(install::veriKlasoru());
        (void)install::guvenliYaz(yerlesimDosyasi(anahtar), *t, install::Yedek::Bak);
    }
}

}  // namespace tk::window
