// The roads of the entry, the same on every platform: each opens its window through the portable
// window routines, and the install flows get this entry's dialogs, identity and window.
#include <string>

#include "app/platform.h"
#include "install/kurulum.h"
#include "launcher/baslatici.h"
#include "local/yerel_pencere.h"
#include "window/pencere.h"

namespace tk::app {
namespace {

install::kurulumOrtami girisOrtami(const core::uygulama* u) {
    install::kurulumOrtami o = install::platformOrtami();
    o.mesaj = [](std::string_view b, std::string_view m) { core::mesaj(b, m); };
    o.soru = [](std::string_view b, std::string_view m) { return core::soru(b, m); };
    o.uygulamaKimligiAyarla = [](std::string_view k) { uygulamaKimligiAyarla(k); };
    o.pencereAc = [u](std::string_view baslik) {
        if (!u) return;
        if (u->Adres.empty()) {
            local::yerelPencere(*u, std::string(baslik));
        } else {
            window::pencere(u->Anahtar, u->Adres, std::string(baslik), 1440, 900, window::Acilis::EnBuyuk, nullptr);
        }
    };
    return o;
}

}  // namespace

void uygulamaPenceresi(const core::uygulama& u) {
    window::pencere(u.Anahtar, u.Adres, u.Ad, 1440, 900, window::Acilis::EnBuyuk, nullptr);
}

void baslaticiPenceresi() { launcher::baslatici(); }

void suiteKaldir() { install::kaldir(girisOrtami(nullptr)); }

bool tekilCalis(const std::vector<std::string>& argumanlar, const core::uygulama& u) {
    return install::tekilCalis(girisOrtami(&u), argumanlar, u);
}

}  // namespace tk::app
