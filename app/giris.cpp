#include "app/giris.h"

#include "ayarlar.h"
#include "app/platform.h"
#include "core/yol.h"
#include "install/dosya.h"
#include "install/klasor.h"

namespace tk::app {

namespace {

// A save cut short by a crash or a power cut leaves its temporary file behind (up to a whole
// product list each); the next start of any program takes away those whose writer is gone.
void artiklariSupur() {
    (void)install::geciciSupur(install::veriKlasoru());
    const std::string k = install::kurulumKlasoru();
    (void)install::geciciSupur(k);
    (void)install::geciciSupur(install::yolBirlestir({k, "simge"}));
}

}  // namespace

int giris(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar) {
    core::yolSecimi s = core::yolSec(argumanlar, tekilAnahtar, calismaZamaniSor());
    if (s.yol != core::Yol::CalismaZamaniYok && s.yol != core::Yol::Kaldir) artiklariSupur();
    switch (s.yol) {
        case core::Yol::CalismaZamaniYok:
            core::mesaj("TEVAKO Masaüstü",
                        "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda "
                        "bulunamadı.\n\nWindows 10/11'de genellikle kuruludur. Kurmak için:\n" +
                            std::string(ayar::indirmeAdresi));
            adresiAc(ayar::indirmeAdresi);
            break;
        case core::Yol::Tekil: (void)tekilCalis(argumanlar, *s.uyg); break;
        case core::Yol::Kaldir: suiteKaldir(); break;
        case core::Yol::Uygulama:
            uygulamaKimligiAyarla(core::uygulamaKimligi(s));
            uygulamaPenceresi(*s.uyg);
            break;
        case core::Yol::Baslatici:
            uygulamaKimligiAyarla(core::uygulamaKimligi(s));
            baslaticiPenceresi();
            break;
    }
    return 0;
}

}  // namespace tk::app
