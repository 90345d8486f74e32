#include <spawn.h>
#include <sys/wait.h>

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

int calistirBekle(std::vector<std::string> v) {
    std::vector<char*> argv;
    for (auto& s : v) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, v[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int durum = 0;
    while (waitpid(pid, &durum, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
}

}  // namespace

void dosyayiGoster(const std::string& yol) {
    // Ask the desktop's file manager over D-Bus to show the file selected; when no file manager
    // answers, open the folder. Both run in the background: the page never waits for them.
    std::string adres = dosyaAdresi(yol);
    std::string klasor = install::klasorKismi(yol);
    std::thread([adres, klasor] {
        int s = calistirBekle({"gdbus", "call", "--session", "--timeout", "5", "--dest", "org.freedesktop.FileManager1",
                               "--object-path", "/org/freedesktop/FileManager1", "--method",
                               "org.freedesktop.FileManager1.ShowItems", "['" + adres + "']", ""});
        if (s != 0) (void)install::surecBaslat("xdg-open", {klasor});
    }).detach();
}

}  // namespace tk::local
