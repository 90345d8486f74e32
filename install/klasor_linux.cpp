/*
 * Supplies the environment-based folders and the path of the running program on Linux. The other
 * folders are built from evKlasoru and yerel, so HOME and XDG_DATA_HOME decide most results. Unset
 * and empty variables look the same to the callers.
 */
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "install/klasor.h"

namespace tk::install {

std::string ortam(std::string_view ad) {
    const char* v = std::getenv(std::string(ad).c_str());
    return v ? std::string(v) : std::string();
}

std::string evKlasoru() { return ortam("HOME"); }

std::string yerel() {
    // The XDG rule: only an absolute path counts.
    std::string v = ortam("XDG_DATA_HOME");
    if (!v.empty() && v[0] == '/') return v;
    return posixBirlestir({evKlasoru(), ".local", "share"});
}

std::string baslatKlasoru() { return posixBirlestir({yerel(), "applications", "TEVAKO"}); }

std::string masaustu() {
    // XDG_DESKTOP_DIR="$HOME/Masaüstü" in user-dirs.dirs, as xdg-user-dirs writes it.
    std::string ayar = ortam("XDG_CONFIG_HOME");
    if (ayar.empty() || ayar[0] != '/') ayar = posixBirlestir({evKlasoru(), ".config"});
    std::ifstream f(posixBirlestir({ayar, "user-dirs.dirs"}));
    std::string satir;
    while (std::getline(f, satir)) {
        // The prefix must start the line, so lines commented out with # do not match. The first
        // match decides; if its value is unusable the loop stops and Desktop is used, as it is
        // when the file cannot be opened.
        constexpr std::string_view onek = "XDG_DESKTOP_DIR=\"";
        if (satir.rfind(onek, 0) != 0) continue;
        auto son = satir.rfind('"');
        // The prefix is 17 characters long with its opening quote at index 16, so a last quote
        // before 17 is that same one and the value has no end.
        if (son == std::string::npos || son < onek.size()) break;
        std::string v = satir.substr(onek.size(), son - onek.size());
        // Dropping the five characters of $HOME keeps the slash after it.
        if (v.rfind("$HOME", 0) == 0) v = evKlasoru() + v.substr(5);
        if (!v.empty() && v[0] == '/') return posixTemizle(v);
        break;
    }
    return posixBirlestir({evKlasoru(), "Desktop"});
}

std::string disaKlasoru() { return posixBirlestir({evKlasoru(), "Documents", "TEVAKO"}); }

std::string geciciKlasor() {
    std::string t = ortam("TMPDIR");
    return t.empty() ? std::string("/tmp") : posixTemizle(t);
}

std::optional<std::string> calisanDosya() {
    std::vector<char> b(4096);
    ssize_t n = readlink("/proc/self/exe", b.data(), b.size());
    // readlink cuts a long path without an error and adds no terminating zero. A completely filled
    // buffer is therefore taken as cut off, and the text is built from n.
    if (n <= 0 || static_cast<std::size_t>(n) >= b.size()) return std::nullopt;
    return std::string(b.data(), static_cast<std::size_t>(n));
}

}  // namespace tk::install
