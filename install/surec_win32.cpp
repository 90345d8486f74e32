#include <windows.h>

#include "core/metin_win32.h"
#include "install/surec.h"

namespace tk::install {

bool surecBaslat(const std::string& program, const std::vector<std::string>& argumanlar) {
    std::vector<std::string> v{program};
    v.insert(v.end(), argumanlar.begin(), argumanlar.end());
    std::wstring satir = core::genis(winKomutSatiri(v));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

}  // namespace tk::install
