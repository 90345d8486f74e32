/*
 * Starts programs on Windows from a single quoted UTF-16 command line and builds full paths to
 * system programs. varsayilanlaAc joins the two: it gets the path from sistemProgrami and hands it
 * to surecBaslat with the address.
 */
#include <windows.h>

#include "core/metin_win32.h"
#include "install/surec.h"

namespace tk::install {

bool surecBaslat(const std::string& program, const std::vector<std::string>& argumanlar) {
    std::vector<std::string> v{program};
    v.insert(v.end(), argumanlar.begin(), argumanlar.end());
    // CreateProcessW may write into the command line, so it needs this modifiable local buffer.
    std::wstring satir = core::genis(winKomutSatiri(v));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    // Closing the handles does not end the process; it only gives up our references.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

std::string sistemProgrami(sistemKlasoru klasor, std::string_view dosya) {
    wchar_t k[MAX_PATH];
    const UINT n =
        klasor == sistemKlasoru::Sistem ? GetSystemDirectoryW(k, MAX_PATH) : GetWindowsDirectoryW(k, MAX_PATH);
    // Zero means failure; a result of MAX_PATH or more means the buffer was too small.
    if (n == 0 || n >= MAX_PATH) return {};
    std::string yol = core::dar(std::wstring_view(k, n));
    if (yol.back() != '\\') yol += '\\';
    return yol + std::string(dosya);
}

bool varsayilanlaAc(const std::string& adres) {
    // A command line that starts with a full path is not searched for.
    const std::string program = sistemProgrami(sistemKlasoru::Sistem, "rundll32.exe");
    return !program.empty() && surecBaslat(program, {"url.dll,FileProtocolHandler", adres});
}

}  // namespace tk::install
