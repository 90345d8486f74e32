// Windows side of the entry. The browser host arrives with the Windows host work; until then
// the window roads say plainly that this build cannot open windows yet.
#include <windows.h>

#include "app/platform.h"
#include "install/metin_win32.h"

namespace tk::app {
namespace {
constexpr std::string_view henuzYok = "Bu yapı henüz pencere açamıyor: tarayıcı katmanı bir sonraki sürümde gelecek.";
}

calismaZamani calismaZamaniSor() { return {"bilinmiyor", ""}; }

void mesaj(std::string_view baslik, std::string_view metin) {
    std::wstring b = install::genis(baslik), m = install::genis(metin);
    MessageBoxW(nullptr, m.c_str(), b.c_str(), MB_OK | MB_ICONINFORMATION);
}

bool soru(std::string_view baslik, std::string_view metin) {
    std::wstring b = install::genis(baslik), m = install::genis(metin);
    return MessageBoxW(nullptr, m.c_str(), b.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void uygulamaKimligiAyarla(std::string_view) {}
void adresiAc(std::string_view) {}
void uygulamaPenceresi(const uygulama& u) { mesaj(u.Ad, henuzYok); }
void baslaticiPenceresi() { mesaj("TEVAKO Masaüstü", henuzYok); }
void suiteKaldir() { mesaj("TEVAKO Masaüstü", henuzYok); }
bool tekilCalis(const std::vector<std::string>&, const uygulama& u) {
    mesaj(kisayolAdi(u), henuzYok);
    return true;
}

}  // namespace tk::app
