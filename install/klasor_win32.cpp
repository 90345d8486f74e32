/*
 * Supplies the same folders on Windows from the user's environment, converting between UTF-8 and
 * the wide text of the system calls. Apart from the desktop, the folders are returned without a
 * check that they exist.
 */
#include <windows.h>

#include <vector>

#include "install/klasor.h"
#include "core/metin_win32.h"

namespace tk::install {

std::string ortam(std::string_view ad) {
    std::wstring g = core::genis(ad);
    // With no buffer the call returns the size including the terminating zero, the second call the
    // length without it: for "abc" 4, then 3. The resize cuts that zero off.
    DWORD n = GetEnvironmentVariableW(g.c_str(), nullptr, 0);
    if (n == 0) return "";
    std::wstring v(n, L'\0');
    n = GetEnvironmentVariableW(g.c_str(), v.data(), n);
    v.resize(n);
    return core::dar(v);
}

std::string evKlasoru() { return ortam("USERPROFILE"); }

std::string yerel() {
    std::string v = ortam("LOCALAPPDATA");
    if (!v.empty()) return v;
    return winBirlestir({evKlasoru(), "AppData", "Local"});
}

std::string baslatKlasoru() {
    return winBirlestir({ortam("APPDATA"), "Microsoft", "Windows", "Start Menu", "Programs", "TEVAKO"});
}

std::string masaustu() {
    std::string d = winBirlestir({evKlasoru(), "Desktop"});
    if (dirVar(d)) return d;
    // Used when the profile has no Desktop folder of its own; this path is not checked.
    return winBirlestir({evKlasoru(), "OneDrive", "Desktop"});
}

std::string disaKlasoru() { return winBirlestir({evKlasoru(), "Documents", "TEVAKO"}); }

std::string geciciKlasor() {
    wchar_t b[MAX_PATH + 2];
    DWORD n = GetTempPathW(MAX_PATH + 2, b);
    // A result larger than the buffer is the size that would be needed, and b then holds no usable
    // path.
    if (n == 0 || n > MAX_PATH + 1) return ".";
    return winTemizle(core::dar(std::wstring(b, n)));
}

std::optional<std::string> calisanDosya() {
    std::vector<wchar_t> b(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, b.data(), static_cast<DWORD>(b.size()));
        if (n == 0) return std::nullopt;
        // A result equal to the buffer size means the path was cut, so only a smaller one is
        // accepted. The buffer doubles from 260 until it has passed 65536.
        if (n < b.size()) return core::dar(std::wstring(b.data(), n));
        if (b.size() > 65536) return std::nullopt;
        b.resize(b.size() * 2);
    }
}

}  // namespace tk::install
