#include <unistd.h>

#include <thread>
#include <vector>

#include "install/klasor.h"
#include "install/surec.h"
#include "local/disa.h"

extern char** environ;

namespace tk::local {
namespace {

// file:// address with every byte outside the unreserved set percent-encoded, so the path can
// never break out of the D-Bus argument text it is placed in.
std::string dosyaAdresi(const std::string& yol) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r = "file://";
    for (unsigned char c : yol) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    return r;
}

// What a background start needs, taken on the calling thread: the environment as it is now and
// each program's full path found on that environment's PATH. The background thread then never
// reads the live environment, which a later setenv may change or be changing at that moment.
struct baslatmaOrtami {
    std::vector<std::string> ortam;
    std::string yolBul(const std::string& ad) const {
        std::string path;
        for (const auto& d : ortam)
            if (d.rfind("PATH=", 0) == 0) path = d.substr(5);
        std::size_t bas = 0;
        while (bas <= path.size()) {
            std::size_t son = path.find(':', bas);
            if (son == std::string::npos) son = path.size();
            std::string klasor = path.substr(bas, son - bas);
            std::string aday = (klasor.empty() ? std::string(".") : klasor) + "/" + ad;
            if (access(aday.c_str(), X_OK) == 0) return aday;
            bas = son + 1;
        }
        return "";
    }
};

baslatmaOrtami simdikiOrtam() {
    baslatmaOrtami o;
    for (char** e = environ; e && *e; ++e) o.ortam.emplace_back(*e);
    return o;
}

}  // namespace

void dosyayiGoster(const std::string& yol) {
    // Ask the desktop's file manager over D-Bus to show the file selected; when no file manager
    // answers, open the folder. Both run in the background: the page never waits for them.
    std::string adres = dosyaAdresi(yol);
    std::string klasor = install::klasorKismi(yol);
    baslatmaOrtami o = simdikiOrtam();
    std::string gdbus = o.yolBul("gdbus"), acici = o.yolBul("xdg-open");
    std::thread([adres, klasor, o = std::move(o), gdbus, acici] {
        // Full paths only: an empty one (program not found) starts nothing.
        int s =
            install::calistirBekle({gdbus, "call", "--session", "--timeout", "5", "--dest",
                                    "org.freedesktop.FileManager1", "--object-path", "/org/freedesktop/FileManager1",
                                    "--method", "org.freedesktop.FileManager1.ShowItems", "['" + adres + "']", ""},
                                   {.ortam = o.ortam});
        if (s != 0) (void)install::calistirBekle({acici, klasor}, {.ortam = o.ortam, .yeniOturum = true});
    }).detach();
}

}  // namespace tk::local
