// Linux side of the entry. The GTK host replaces these with real windows and dialogs; until
// then the roads print what they would do.
#include <cstdio>
#include <string>

#include "app/platform.h"

namespace tk::app {
namespace {
void yaz(std::string_view s) { std::fprintf(stderr, "%.*s\n", static_cast<int>(s.size()), s.data()); }
}  // namespace

calismaZamani calismaZamaniSor() { return {"bilinmiyor", ""}; }
void mesaj(std::string_view baslik, std::string_view metin) { yaz(std::string(baslik) + ": " + std::string(metin)); }
bool soru(std::string_view baslik, std::string_view metin) {
    mesaj(baslik, metin);
    return false;
}
void uygulamaKimligiAyarla(std::string_view kimlik) { yaz("kimlik: " + std::string(kimlik)); }
void adresiAc(std::string_view) {}
void uygulamaPenceresi(const uygulama& u) { yaz("pencere henüz yok: " + u.Anahtar); }
void baslaticiPenceresi() { yaz("başlatıcı penceresi henüz yok"); }
void suiteKaldir() { yaz("kaldırma henüz yok"); }
bool tekilCalis(const std::vector<std::string>&, const uygulama& u) {
    yaz("tekil başlangıç henüz yok: " + u.Anahtar);
    return true;
}

}  // namespace tk::app
