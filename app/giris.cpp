#include "app/giris.h"

#include "ayarlar.h"
#include "app/platform.h"
#include "core/yol.h"

namespace tk::app {

int giris(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar) {
    core::yolSecimi s = core::yolSec(argumanlar, tekilAnahtar, calismaZamaniSor());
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
