/*
 * Cleans and joins paths as text, without asking the disk, and builds the install and data folders
 * on top of that. The joins collect the non-empty pieces and hand the result to winTemizle or
 * posixTemizle, which work out the root and leave the rest to temizle. The fixed folders start
 * from yerel(), and kuruluMu also needs calisanDosya(); both are supplied per platform. Only
 * dirVar and fileVar look at the file system.
 */
#include "install/klasor.h"

#include <filesystem>
#include <vector>

#include "core/yol.h"

namespace tk::install {
namespace {

// Lexical clean in the manner of a path join: repeated separators collapse, "." elements go,
// ".." removes the element before it (never above the root), no trailing separator.
std::string temizle(std::string_view yol, char ayirici, std::size_t kokBoyu, bool koklu) {
    // The first kokBoyu bytes (a drive or a UNC share) are copied as they are and never counted as
    // an element, so ".." cannot remove them.
    std::string kok(yol.substr(0, kokBoyu));
    std::string_view govde = yol.substr(kokBoyu);
    std::vector<std::string_view> parca;
    std::size_t i = 0;
    int geri = 0;  // ".." elements kept at the front of a relative path
    // The bound includes the end itself, so an empty body or a trailing separator yields one last
    // empty element, which is skipped below.
    while (i <= govde.size()) {
        std::size_t j = govde.find(ayirici, i);
        if (j == std::string_view::npos) j = govde.size();
        std::string_view p = govde.substr(i, j - i);
        if (p.empty() || p == ".") {
        } else if (p == "..") {
            // Only real names may be removed, not the ".." kept in front. Relative "a/../../b"
            // becomes "../b"; with a root, "/a/../../b" becomes "/b" because the surplus ".." is
            // dropped.
            if (static_cast<int>(parca.size()) > geri) {
                parca.pop_back();
            } else if (!koklu) {
                parca.push_back(p);
                ++geri;
            }
        } else {
            parca.push_back(p);
        }
        i = j + 1;
    }
    std::string r = kok;
    if (koklu) r += ayirici;
    for (std::size_t k = 0; k < parca.size(); ++k) {
        if (k) r += ayirici;
        r += parca[k];
    }
    // Reached only without a root and with no element left, as for "a/..": the current folder is
    // named instead of returning an empty path.
    if (r.empty()) return ".";
    return r;
}

std::string birlestir(std::initializer_list<std::string_view> parcalar, char ayirici) {
    std::string r;
    for (auto p : parcalar) {
        // An empty piece adds no separator either, so an empty first piece cannot turn a relative
        // path into one that starts at the root.
        if (p.empty()) continue;
        if (!r.empty()) r += ayirici;
        r += p;
    }
    return r;
}

}  // namespace

std::string winTemizle(std::string_view yol) {
    std::string s(yol);
    for (char& c : s)
        if (c == '/') c = '\\';
    std::size_t kok = 0;
    bool koklu = false;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so one range test accepts
    // both "C:" and "c:".
    if (s.size() >= 2 && s[1] == ':' && ((s[0] | 0x20) >= 'a' && (s[0] | 0x20) <= 'z')) {
        kok = 2;
    } else if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\') {
        // \\server\share is the volume of a UNC path.
        std::size_t a = s.find('\\', 2);
        std::size_t b = a == std::string::npos ? std::string::npos : s.find('\\', a + 1);
        kok = b == std::string::npos ? s.size() : b;
        koklu = b != std::string::npos;
        // A path that names no more than server and share has nothing to clean and is returned
        // with only its slashes turned.
        if (!koklu) return s;
        return temizle(s, '\\', kok, true);
    }
    // "C:\x" is rooted, but "C:x" is relative to the current folder of that drive and must not
    // gain a separator.
    koklu = kok < s.size() && s[kok] == '\\';
    std::string r = temizle(s, '\\', kok, koklu);
    // A bare drive ("C:") means that drive's current folder.
    if (kok && !koklu && r.size() == kok) r += ".";
    return r;
}

std::string posixTemizle(std::string_view yol) {
    bool koklu = !yol.empty() && yol[0] == '/';
    return temizle(yol, '/', 0, koklu);
}

std::string winBirlestir(std::initializer_list<std::string_view> parcalar) {
    std::string r = birlestir(parcalar, '\\');
    // Cleaning an empty text would give ".", so a join of nothing but empty pieces returns ""
    // before that.
    return r.empty() ? r : winTemizle(r);
}

std::string posixBirlestir(std::initializer_list<std::string_view> parcalar) {
    std::string r = birlestir(parcalar, '/');
    return r.empty() ? r : posixTemizle(r);
}

std::string yolBirlestir(std::initializer_list<std::string_view> parcalar) {
#ifdef _WIN32
    return winBirlestir(parcalar);
#else
    return posixBirlestir(parcalar);
#endif
}

std::string tekilDosya(const core::uygulama& u) {
    std::string r;
    // On Windows hyphens go and a to z become capitals, so the key "ab-c" names "ABC.exe";
    // elsewhere the key stays as it is, giving "tevako-ab-c".
    for (char c : u.Anahtar) {
        if (c == '-') continue;
        r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
#ifdef _WIN32
    return r + ".exe";
#else
    return "tevako-" + u.Anahtar;
#endif
}

// The key in the folder name gives each application its own folder, so tekilKaldir can pass the
// whole folder to the clean-up without reaching the suite.
std::string tekilKlasor(const core::uygulama& u) { return yolBirlestir({yerel(), "Programs", "TEVAKO-" + u.Anahtar}); }

std::string kurulumKlasoru() { return yolBirlestir({yerel(), "Programs", "TEVAKO"}); }

std::string veriKlasoru() { return yolBirlestir({yerel(), "TEVAKO", "Veri"}); }

std::string yukleyiciKlasoru() { return yolBirlestir({yerel(), "TEVAKO", "Yukleyici"}); }

namespace {
std::filesystem::path fs(std::string_view yol) {
    // The char8_t string makes the library read the bytes as UTF-8; from plain char, Windows would
    // use the active code page and damage names such as "Masaüstü".
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(yol.data()), yol.size()));
}
}  // namespace

bool dirVar(std::string_view yol) {
    if (yol.empty()) return false;
    std::error_code h;
    // The error_code form reports a failure instead of throwing, and an unreadable path counts as
    // absent. Links are followed, so a link to a folder is a folder here.
    auto d = std::filesystem::status(fs(yol), h);
    return !h && std::filesystem::is_directory(d);
}

bool fileVar(std::string_view yol) {
    if (yol.empty()) return false;
    std::error_code h;
    auto d = std::filesystem::status(fs(yol), h);
    return !h && std::filesystem::exists(d) && !std::filesystem::is_directory(d);
}

std::string klasorKismi(std::string_view yol) {
#ifdef _WIN32
    auto k = yol.find_last_of("\\/");
    if (k == std::string_view::npos) {
        if (yol.size() >= 2 && yol[1] == ':') return winTemizle(yol.substr(0, 2));
        return ".";
    }
    // The separator is kept for the cleaning, so "C:\x.exe" gives "C:\" and not the bare drive;
    // for deeper paths winTemizle removes it again.
    return winTemizle(yol.substr(0, k + 1));
#else
    auto k = yol.rfind('/');
    if (k == std::string_view::npos) return ".";
    return posixTemizle(yol.substr(0, k + 1));
#endif
}

bool ayniKlasor(std::string_view a, std::string_view b) {
#ifdef _WIN32
    // Only the texts are compared: a trailing separator or a link makes two names of one folder
    // differ. That is why kuruluMu passes two cleaned paths.
    return core::kucukHarf(a) == core::kucukHarf(b);
#else
    return a == b;
#endif
}

bool kuruluMu() {
    auto d = calisanDosya();
    if (!d) return false;
    return ayniKlasor(klasorKismi(*d), kurulumKlasoru());
}

}  // namespace tk::install

namespace tk::install {
std::string kurulumDosyasi() {
#ifdef _WIN32
    return yolBirlestir({kurulumKlasoru(), "TEVAKO.exe"});
#else
    return yolBirlestir({kurulumKlasoru(), "tevako"});
#endif
}
}  // namespace tk::install
