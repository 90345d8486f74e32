#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "install/dosya.h"

namespace tk::install {

int surecNo() { return static_cast<int>(getpid()); }

bool surecYasiyor(long long no) {
    if (no <= 0 || no > INT_MAX) return true;  // no single process: never taken as gone
    return kill(static_cast<pid_t>(no), 0) == 0 || errno == EPERM;
}

namespace {

std::string sistemHatasi(const char* ne) { return std::string(ne) + ": " + std::strerror(errno); }

bool hepsiniYaz(int fd, std::string_view veri) {
    const char* p = veri.data();
    std::size_t kalan = veri.size();
    while (kalan) {
        ssize_t n = write(fd, p, kalan);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        kalan -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder entry of a rename is durable only once the folder itself is flushed.
// False when that failed: the rename may then be lost with a power cut.
bool klasoruSabitle(const std::string& yol) {
    auto k = yol.rfind('/');
    std::string d = k == std::string::npos ? "." : (k == 0 ? "/" : yol.substr(0, k));
    int fd = open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool tamam = fsync(fd) == 0;
    close(fd);
    return tamam;
}

// Keeps the current version under the backup name without ever removing the current name; true
// when the backup holds it afterwards.
bool yedekle(const std::string& yol, Izin izin) {
    std::string bak = yol + ".bak";
    std::string ara = bak + ".tmp." + benzersizEk();
    if (link(yol.c_str(), ara.c_str()) == 0) {
        // When the backup already is this very file (another writer linked it a moment ago),
        // rename does nothing and reports success, leaving the temporary name behind.
        const bool tamam = rename(ara.c_str(), bak.c_str()) == 0;
        unlink(ara.c_str());
        return tamam;
    }
    // File systems without hard links: copy.
    auto eski = dosyaOku(yol);
    return eski && guvenliYaz(bak, *eski, Yedek::Yok, izin).empty();
}

}  // namespace

std::optional<std::string> dosyaOku(std::string_view yolG) {
    std::string yol(yolG);
    // A link where a file should be is not followed: it reads as a damaged file, so a link
    // planted in a data folder never lends us another file's contents.
    int fd = open(yol.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    // Read straight into a buffer of the size the file has now. The end is confirmed with a
    // small extra read, so a file of exactly that size (the usual case) never makes the whole
    // buffer grow and be copied just to learn that nothing follows.
    std::string r(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t okunan = 0;
    auto oku = [fd](char* hedef, std::size_t boy) -> ssize_t {
        for (;;) {
            ssize_t n = read(fd, hedef, boy);
            if (n >= 0 || errno != EINTR) return n;
        }
    };
    while (okunan < r.size()) {
        ssize_t n = oku(r.data() + okunan, r.size() - okunan);
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        okunan += static_cast<std::size_t>(n);
    }
    if (okunan < r.size()) {
        r.resize(okunan);  // the file shrank meanwhile
    } else {
        // It may have grown meanwhile: take the rest too.
        char ek[16384];
        for (;;) {
            ssize_t n = oku(ek, sizeof ek);
            if (n < 0) {
                close(fd);
                return std::nullopt;
            }
            if (n == 0) break;
            r.append(ek, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return r;
}

std::string guvenliYaz(std::string_view yolG, std::string_view veri, Yedek yedek, Izin izin) {
    std::string yol(yolG);
    std::string gecici = yol + ".tmp." + benzersizEk();
    int fd = open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, izin == Izin::Sahip ? 0600 : 0644);
    if (fd < 0) return sistemHatasi("geçici dosya açılamadı");
    if (!hepsiniYaz(fd, veri)) {
        std::string h = sistemHatasi("yazılamadı");
        close(fd);
        unlink(gecici.c_str());
        return h;
    }
    if (fsync(fd) != 0) {
        std::string h = sistemHatasi("diske aktarılamadı");
        close(fd);
        unlink(gecici.c_str());
        return h;
    }
    if (close(fd) != 0) {
        std::string h = sistemHatasi("kapatılamadı");
        unlink(gecici.c_str());
        return h;
    }
    struct stat st {};
    if (yedek == Yedek::Bak && lstat(yol.c_str(), &st) == 0 && S_ISREG(st.st_mode)) yedekle(yol, izin);
    if (rename(gecici.c_str(), yol.c_str()) != 0) {
        std::string h = sistemHatasi("yerine konamadı");
        unlink(gecici.c_str());
        return h;
    }
    if (!klasoruSabitle(yol)) return sistemHatasi("klasör diske aktarılamadı");
    return "";
}

std::string yedekleyipKaldir(std::string_view yolG, Izin izin) {
    const std::string yol(yolG);
    struct stat st {};
    if (lstat(yol.c_str(), &st) != 0) return errno == ENOENT ? "" : sistemHatasi("okunamadı");
    if (!S_ISREG(st.st_mode)) return "dosya değil";
    if (!yedekle(yol, izin)) return "yedeklenemedi";
    if (unlink(yol.c_str()) != 0 && errno != ENOENT) return sistemHatasi("kaldırılamadı");
    if (!klasoruSabitle(yol)) return sistemHatasi("klasör diske aktarılamadı");
    return "";
}

bool baglantiMi(std::string_view yolG) {
    const std::string yol(yolG);
    struct stat st {};
    return lstat(yol.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool ozelKlasorOlustur(std::string_view yolG) {
    if (!klasorOlustur(yolG)) return false;
    const std::string yol(yolG);
    struct stat st {};
    if (stat(yol.c_str(), &st) != 0) return false;
    if ((st.st_mode & 077) != 0 && st.st_uid == geteuid()) (void)chmod(yol.c_str(), 0700);
    return true;
}

bool baglantiKur(std::string_view kaynak, std::string_view hedef) {
    return link(std::string(kaynak).c_str(), std::string(hedef).c_str()) == 0;
}

bool dosyaSil(std::string_view yol) {
    std::string y(yol);
    return unlink(y.c_str()) == 0 || errno == ENOENT;
}

std::string dosyaKimligi(std::string_view yolG) {
    const std::string yol(yolG);
    struct stat st {};
    if (lstat(yol.c_str(), &st) != 0) return "";
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + "." +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
}

}  // namespace tk::install
