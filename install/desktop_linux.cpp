#include "install/desktop_linux.h"

#include "core/json.h"

namespace tk::install {
namespace {

enum class Kayip { Yok, Var };  // whether the escaping had to leave something out

// The key-file layer. Spaces at the ends are escaped because readers trim them around "="
// and at the line end; a space inside the value needs nothing.
std::string anahtarDosyasiKacisi(std::string_view s, Kayip& kayip) {
    std::size_t bas = 0, son = s.size();
    while (bas < son && s[bas] == ' ') ++bas;
    while (son > bas && s[son - 1] == ' ') --son;
    std::string r;
    r.reserve(s.size() + 8);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* sonP = p + s.size();
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = p[i];
        if (c == ' ' && (i < bas || i >= son)) {
            r += "\\s";
        } else if (c == '\\') {
            r += "\\\\";
        } else if (c == '\n') {
            r += "\\n";
        } else if (c == '\t') {
            r += "\\t";
        } else if (c == '\r') {
            r += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            kayip = Kayip::Var;
        } else if (c >= 0x80) {
            const std::size_t k = utf8Boyu(p + i, sonP);
            if (k == 0) {
                kayip = Kayip::Var;
                r += "\xEF\xBF\xBD";
                ++i;
            } else {
                r.append(s.substr(i, k));
                i += k;
            }
            continue;
        } else {
            r += static_cast<char>(c);
        }
        ++i;
    }
    return r;
}

bool ayrilmis(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '"':
        case '\'':
        case '\\':
        case '>':
        case '<':
        case '~':
        case '|':
        case '&':
        case ';':
        case '$':
        case '*':
        case '?':
        case '#':
        case '(':
        case ')':
        case '`': return true;
        default: return false;
    }
}

}  // namespace

std::string desktopMetni(std::string_view s) {
    Kayip k = Kayip::Yok;
    return anahtarDosyasiKacisi(s, k);
}

std::optional<std::string> desktopYolu(std::string_view yol) {
    Kayip k = Kayip::Yok;
    std::string r = anahtarDosyasiKacisi(yol, k);
    if (k == Kayip::Var) return std::nullopt;
    return r;
}

std::string execArgumani(std::string_view a) {
    bool tirnak = a.empty();
    for (char c : a) tirnak = tirnak || ayrilmis(c);
    std::string r;
    if (tirnak) r += '"';
    for (char c : a) {
        if (c == '%') {
            r += "%%";
            continue;
        }
        if (tirnak && (c == '"' || c == '`' || c == '$' || c == '\\')) r += '\\';
        r += c;
    }
    if (tirnak) r += '"';
    return r;
}

std::optional<std::string> execDegeri(const std::vector<std::string>& parcalar) {
    std::string satir;
    for (const auto& p : parcalar) {
        if (!satir.empty()) satir += ' ';
        satir += execArgumani(p);
    }
    return desktopYolu(satir);
}

std::optional<std::string> desktopDosyasi(const desktopGirdisi& g) {
    std::vector<std::string> komut;
    // GLib checks that the program of Exec exists before it expands "%%" to "%", so it would
    // hide a launcher whose program path holds a "%" (GNOME shows no such entry). The shell then
    // starts the program: the path reaches it as "$0", data that is never read as a command.
    if (g.program.find('%') != std::string::npos) komut = {"/bin/sh", "-c", "exec \"$0\" \"$@\""};
    komut.push_back(g.program);
    komut.insert(komut.end(), g.argumanlar.begin(), g.argumanlar.end());
    auto exec = execDegeri(komut);
    auto simge = desktopYolu(g.simge);
    auto klasor = desktopYolu(g.klasor);
    if (!exec || !simge || !klasor) return std::nullopt;
    std::string r = "[Desktop Entry]\nType=Application\nVersion=1.4\n";
    r += "Name=" + desktopMetni(g.ad) + "\n";
    r += "Comment=" + desktopMetni(g.aciklama) + "\n";
    r += "Exec=" + *exec + "\n";
    r += "Icon=" + *simge + "\n";
    r += "Path=" + *klasor + "\n";
    r += "Terminal=false\n";
    r += "Categories=Office;\n";
    // The window class is made of letters, digits, "." "-" "_" (core::pencereSinifi); the
    // escaping only keeps the file sound should that ever change.
    r += "StartupWMClass=" + desktopMetni(g.pencereSinifi) + "\n";
    return r;
}

std::string desktopDosyaAdi(std::string_view ad) {
    std::string r;
    for (char c : ad) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        r += c == '/' ? '-' : c;
    }
    return r + ".desktop";
}

}  // namespace tk::install
