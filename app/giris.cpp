#include "app/giris.h"

#include "ayarlar.h"
#include "app/platform.h"
#include "app/yol.h"

namespace tk::app {

int giris(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar) {
    yolSecimi s = yolSec(argumanlar, tekilAnahtar, calismaZamaniSor());
    switch (s.yol) {
        case Yol::CalismaZamaniYok:
            mesaj("TEVAKO Masaüstü",
                  "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda "
                  "bulunamadı.\n\nWindows 10/11'de genellikle kuruludur. Kurmak için:\n" +
                      std::string(ayar::indirmeAdresi));
            adresiAc(ayar::indirmeAdresi);
            break;
        case Yol::Tekil: (void)tekilCalis(argumanlar, *s.uyg); break;
        case Yol::Kaldir: suiteKaldir(); break;
        case Yol::Uygulama:
            uygulamaKimligiAyarla(uygulamaKimligi(s));
            uygulamaPenceresi(*s.uyg);
            break;
        case Yol::Baslatici:
            uygulamaKimligiAyarla(uygulamaKimligi(s));
            baslaticiPenceresi();
            break;
    }
    return 0;
}

}  // namespace tk::app
