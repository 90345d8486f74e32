// The sync lock of a data folder on Linux: an advisory lock on a file in it (flock), which the
// kernel drops when the process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/esitleme.h"

namespace tk::local {

namespace {
std::mutex m;
int tutulan = -1;
}  // namespace

bool esitlemeKilidiAl() {
    std::lock_guard k(m);
    if (tutulan >= 0) return true;
    if (!install::ozelKlasorOlustur(install::veriKlasoru())) return false;
    std::string yol = install::yolBirlestir({install::veriKlasoru(), "esitleme.kilit"});
    int fd = ::open(yol.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    tutulan = fd;
    return true;
}

void esitlemeKilidiBirak() {
    std::lock_guard k(m);
    if (tutulan < 0) return;
    ::close(tutulan);
    tutulan = -1;
}

}  // namespace tk::local
