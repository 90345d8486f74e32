// The sync lock of a data folder on Windows: a file in it opened without sharing; the system
// closes the handle, and so lets go of the lock, when the process ends, however it ends.
#include <windows.h>

#include <mutex>

#include "core/metin_win32.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "local/esitleme.h"

namespace tk::local {

namespace {
std::mutex m;
HANDLE tutulan = INVALID_HANDLE_VALUE;
}  // namespace

bool esitlemeKilidiAl() {
    std::lock_guard k(m);
    if (tutulan != INVALID_HANDLE_VALUE) return true;
    if (!install::ozelKlasorOlustur(install::veriKlasoru())) return false;
    std::wstring yol = core::genis(install::yolBirlestir({install::veriKlasoru(), "esitleme.kilit"}));
    HANDLE h =
        CreateFileW(yol.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    tutulan = h;
    return true;
}

void esitlemeKilidiBirak() {
    std::lock_guard k(m);
    if (tutulan == INVALID_HANDLE_VALUE) return;
    CloseHandle(tutulan);
    tutulan = INVALID_HANDLE_VALUE;
}

}  // namespace tk::local
