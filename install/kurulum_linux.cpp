// Linux steps of the install: ".desktop" launchers in the applications folder and on the
// desktop, PNG icons beside the executable, the executable copy through ".yeni", and an
// uninstall that removes exactly the files an install makes. There is no uninstall entry: the
// road back is "--kaldir".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/katalog.h"
#include "core/varlik.h"
#include "core/yol.h"
#include "install/desktop_linux.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "install/kurulum_linux.h"
#include "install/kurulum_platform.h"
#include "install/surec.h"

namespace tk::install {
namespace {

std::string sistemHatasi(std::string_view islem, std::string_view yol, int kod) {
    return std::string(islem) + " " + std::string(yol) + ": " + std::strerror(kod);
}

bool hepsiniYaz(int fd, std::string_view veri) {
    while (!veri.empty()) {
        ssize_t n = write(fd, veri.data(), veri.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        veri.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string programKopyalaLinux(std::string_view kaynak, std::string_view hedef) {
    const std::string k(kaynak);
    int fd = open(k.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return sistemHatasi("open", kaynak, errno);
    std::string veri;
    char b[65536];
    for (;;) {
        ssize_t n = read(fd, b, sizeof b);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int kod = errno;
            close(fd);
            return sistemHatasi("read", kaynak, kod);
        }
        if (n == 0) break;
        veri.append(b, static_cast<std::size_t>(n));
    }
    close(fd);

    const std::string yeni = std::string(hedef) + ".yeni";
    // Whatever has the name (a left-over copy, or a link planted to send our bytes elsewhere)
    // goes first; the copy is then a new file of ours alone, never opened through a link.
    if (unlink(yeni.c_str()) != 0 && errno != ENOENT) return sistemHatasi("unlink", yeni, errno);
    fd = open(yeni.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
    if (fd < 0) return sistemHatasi("open", yeni, errno);
    // The umask may have taken bits.
    if (fchmod(fd, 0755) != 0 || !hepsiniYaz(fd, veri) || fsync(fd) != 0) {
        const int kod = errno;
        close(fd);
        return sistemHatasi("write", yeni, kod);
    }
    if (close(fd) != 0) return sistemHatasi("write", yeni, errno);
    const std::string h(hedef);
    (void)unlink(h.c_str());
    if (rename(yeni.c_str(), h.c_str()) != 0) return "rename " + yeni + " " + h + ": " + std::strerror(errno);
    return {};
}

std::string simgeYoluLinux(std::string_view klasor, std::string_view anahtar) {
    return yolBirlestir({klasor, std::string(anahtar) + ".png"});
}

std::string kisayolYoluLinux(std::string_view klasor, std::string_view ad) {
    return yolBirlestir({klasor, desktopDosyaAdi(ad)});
}

std::vector<std::string> bosluklaBol(std::string_view s) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find(' ', i);
        if (j == std::string_view::npos) j = s.size();
        if (j > i) r.emplace_back(s.substr(i, j - i));
        i = j + 1;
    }
    return r;
}

// The single-app record whose installed executable is hedef, if any.
const core::uygulama* tekilHedefi(std::string_view hedef) {
    for (auto tablo : {core::bulutTablosu(), core::yerelTablo()}) {
        for (const auto& u : tablo)
            if (ayniKlasor(hedef, yolBirlestir({tekilKlasor(u), tekilDosya(u)}))) return &u;
    }
    return nullptr;
}

// Desktops that show launchers on the desktop (GNOME's, Nautilus, Nemo, Caja) start only those
// that are executable and, where they keep such a mark, marked trusted. Neither is needed for a
// working install, so a failure here is never reported.
void guvenilirYap(const std::string& yol) {
    (void)chmod(yol.c_str(), 0755);
    // A desktop service that never answers must not hold the install up.
    (void)calistirBekle({"gio", "set", yol, "metadata::trusted", "true"},
                        {.akislarBos = true, .sure = std::chrono::seconds(5)});
}

std::string kisayollariYapLinux(const std::vector<kisayolBilgisi>& liste) {
    for (const auto& k : liste) {
        const std::string yol = kisayolYoluLinux(k.klasor, k.ad);
        auto metin = desktopDosyasi({k.ad, k.aciklama, k.hedef, bosluklaBol(k.argumanlar), k.simge,
                                     klasorKismi(k.hedef), baslaticiSinifi(k.hedef, k.argumanlar)});
        if (!metin)
            return "write " + yol +
                   ": the path of the program or its icon holds a character a desktop entry cannot carry";
        // A home without a desktop folder yet (a fresh account, a minimal session) gets one, as
        // the desktop itself would make it.
        (void)klasorOlustur(k.klasor);
        if (auto h = guvenliYaz(yol, *metin, Yedek::Yok); !h.empty()) return h;
        if (ayniKlasor(k.klasor, masaustu())) guvenilirYap(yol);
    }
    return {};
}

void silVarsa(const std::string& yol) { (void)unlink(yol.c_str()); }

}  // namespace

std::string baslaticiSinifi(std::string_view hedef, std::string_view argumanlar) {
    // The road the started process takes decides its window class; the same decision made here
    // keeps the launcher and the window in one dock entry.
    const core::uygulama* tekil = tekilHedefi(hedef);
    const auto s = core::yolSec(bosluklaBol(argumanlar), tekil ? std::string_view(tekil->Anahtar) : std::string_view(),
                                core::calismaZamani{"1", ""});
    return core::pencereSinifi(core::uygulamaKimligi(s));
}

void kurulumuSil(std::string_view klasor) {
    // Only names an install writes are removed, then the folders if they are empty: a file the
    // user put there keeps its folder, and nothing outside the install folder is ever reached.
    const std::string k(klasor);
    if (ayniKlasor(k, kurulumKlasoru())) {
        const std::string T = kurulumDosyasi();
        silVarsa(T);
        silVarsa(T + ".yeni");
        const std::string simgeler = yolBirlestir({k, "simge"});
        for (const auto& ad : core::simgeListesi()) {
            constexpr std::string_view ico = ".ico";
            if (ad.size() > ico.size() && ad.ends_with(ico))
                silVarsa(simgeYoluLinux(simgeler, std::string_view(ad).substr(0, ad.size() - ico.size())));
        }
        (void)rmdir(simgeler.c_str());
    } else {
        for (auto tablo : {core::bulutTablosu(), core::yerelTablo()}) {
            for (const auto& u : tablo) {
                if (!ayniKlasor(k, tekilKlasor(u))) continue;
                const std::string X = yolBirlestir({k, tekilDosya(u)});
                silVarsa(X);
                silVarsa(X + ".yeni");
                silVarsa(simgeYoluLinux(k, u.Anahtar));
            }
        }
    }
    (void)rmdir(k.c_str());
}

kurulumOrtami platformOrtami() {
    kurulumOrtami o;
    o.kisayolYolu = kisayolYoluLinux;
    o.kisayollariYap = kisayollariYapLinux;
    o.kaldirmaKaydiYaz = [](const kaldirmaKaydi&) {};
    o.kaldirmaKaydiSil = [](std::string_view) {};
    // A running executable can be removed on Linux, so the removal happens at once.
    o.temizlikBaslat = kurulumuSil;
    o.programKopyala = programKopyalaLinux;
    o.simgeYolu = simgeYoluLinux;
    o.simgeYaz = [](std::string_view klasor, std::string_view anahtar) {
        const std::string_view png = core::simge(anahtar, "png");
        if (png.empty()) return false;
        return guvenliYaz(simgeYoluLinux(klasor, anahtar), png, Yedek::Yok).empty();
    };
    o.calisanDosya = [] { return calisanDosya(); };
    o.programBaslat = [](const std::string& program) { (void)surecBaslat(program, {}); };
    return o;
}

}  // namespace tk::install
