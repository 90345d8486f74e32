// Windows side of the entry: message boxes, the taskbar identity, the URL protocol handler, the
// runtime question, and the roads on the Win32 host.
#include <windows.h>

#include <string>

#include "app/platform.h"
#include "app/sistem_win32.h"
#include "install/klasor.h"
#include "install/metin_win32.h"
#include "install/surec.h"
#include "webview/webviewloader/yukleyici.h"

namespace tk::app {
namespace {

constexpr UINT bilgiKutusu = 0x40;  // MB_OK | MB_ICONINFORMATION

// A WM_QUIT waiting for this thread ends a message box's own loop at once, before anyone has seen
// the box. It is there when a window of this thread has just been closed: the window routine's
// failure road shows its message right after the host has posted WM_CLOSE to the half-made
// window, whose destruction posts the quit. So the messages already waiting are served first,
// the quit is held back while the box is up, and it is posted again afterwards for whichever
// loop comes next.
class bekleyenCikis {
   public:
    bekleyenCikis() {
        MSG m;
        // Bounded, so a window that keeps posting to itself cannot hold the box back for ever.
        for (int i = 0; i < 10000 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (m.message == WM_QUIT) {
                var_ = true;
                kod_ = static_cast<int>(m.wParam);
                continue;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    ~bekleyenCikis() {
        if (var_) PostQuitMessage(kod_);
    }
    bekleyenCikis(const bekleyenCikis&) = delete;
    bekleyenCikis& operator=(const bekleyenCikis&) = delete;

   private:
    bool var_ = false;
    int kod_ = 0;
};

}  // namespace

calismaZamani calismaZamaniSor() {
    webview::yukleyici::kopyaKlasoru(install::yukleyiciKlasoru());
    auto y = webview::yukleyici::GetInstalledVersion();
    return {y.surum, y.hata};
}

void mesaj(std::string_view baslik, std::string_view metin) {
    bekleyenCikis c;
    (void)sistem::MessageBoxW(nullptr, install::u16(metin), install::u16(baslik), bilgiKutusu);
}

bool soru(std::string_view baslik, std::string_view metin) {
    bekleyenCikis c;
    return sistem::MessageBoxW(nullptr, install::u16(metin), install::u16(baslik), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void uygulamaKimligiAyarla(std::string_view kimlik) {
    (void)sistem::SetCurrentProcessExplicitAppUserModelID(install::u16(kimlik));
}

void adresiAc(std::string_view adres) {
    // One argument after the entry name, written so the handler gets exactly the address.
    (void)install::surecBaslat("rundll32", {"url.dll,FileProtocolHandler", std::string(adres)});
}

}  // namespace tk::app
