// Windows side of the entry: the taskbar identity, the URL protocol handler, the
// runtime question, and the roads on the Win32 host.
#include <windows.h>

#include <string>

#include "app/platform.h"
#include "core/sistem_win32.h"
#include "core/metin_win32.h"
#include "install/klasor.h"
#include "install/surec.h"
#include "webview/webviewloader/yukleyici.h"

namespace tk::app {

core::calismaZamani calismaZamaniSor() {
    webview::yukleyici::kopyaKlasoru(install::yukleyiciKlasoru());
    auto y = webview::yukleyici::GetInstalledVersion();
    return {y.surum, y.hata};
}

void uygulamaKimligiAyarla(std::string_view kimlik) {
    (void)core::sistem::SetCurrentProcessExplicitAppUserModelID(core::u16(kimlik));
}

void adresiAc(std::string_view adres) { (void)install::varsayilanlaAc(std::string(adres)); }

}  // namespace tk::app
