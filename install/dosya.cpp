/*
 * Makes and recognises temporary file names, sweeps away those whose writer is gone, and keeps
 * copies and creates folders on top of per-platform calls. benzersizEk and geciciYazici must agree
 * on the suffix format, because geciciSupur deletes by what the parser accepts. The sweep takes
 * the writer's process id from the name and asks surecYasiyor about it.
 */
#include "install/dosya.h"
#include "install/klasor.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <filesystem>
#include <random>

namespace tk::install {

int surecNo();                                                      // per platform
bool baglantiKur(std::string_view kaynak, std::string_view hedef);  // per platform: a hard link

std::string benzersizEk() {
    static std::atomic<unsigned> sayac{0};
    // The counter restarts in each process, so this seed tells apart names from two processes
    // given the same id, such as 4242-73911-1 and 4242-508-1.
    static const unsigned tohum = [] {
        std::random_device r;
        return r() ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return std::to_string(surecNo()) + "-" + std::to_string(tohum % 100000) + "-" + std::to_string(++sayac);
}

std::optional<long long> geciciYazici(std::string_view ad) {
    constexpr std::string_view isaret = ".tmp.";
    // The last marker counts: "a.bak.tmp.812-40-3" gives 812.
    auto k = ad.rfind(isaret);
    if (k == std::string_view::npos || k == 0) return std::nullopt;
    std::string_view ek = ad.substr(k + isaret.size());
    // Three decimal numbers joined by "-", as benzersizEk makes them, and nothing else.
    long long sayilar[3] = {};
    for (int i = 0; i < 3; ++i) {
        // from_chars would accept a minus sign, so a digit is required first; a number too large
        // for long long fails below.
        if (ek.empty() || ek.front() < '0' || ek.front() > '9') return std::nullopt;
        auto [son, hata] = std::from_chars(ek.data(), ek.data() + ek.size(), sayilar[i]);
        if (hata != std::errc()) return std::nullopt;
        ek.remove_prefix(static_cast<std::size_t>(son - ek.data()));
        if (i < 2) {
            if (ek.empty() || ek.front() != '-') return std::nullopt;
            ek.remove_prefix(1);
        }
    }
    if (!ek.empty() || sayilar[0] <= 0 || sayilar[0] > INT_MAX) return std::nullopt;
    return sayilar[0];
}

int geciciSupur(std::string_view klasor) {
    namespace fs = std::filesystem;
    fs::path p(std::u8string(reinterpret_cast<const char8_t*>(klasor.data()), klasor.size()));
    std::error_code h;
    int silinen = 0;
    for (fs::directory_iterator i(p, h), son; !h && i != son; i.increment(h)) {
        // A link or a folder of that name is not a file this system left.
        std::error_code t;
        if (i->symlink_status(t).type() != fs::file_type::regular) continue;
        auto u = i->path().filename().u8string();
        auto yazici = geciciYazici(std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
        // This process's own files stay because another thread may be in the middle of a save.
        if (!yazici || *yazici == surecNo() || surecYasiyor(*yazici)) continue;
        std::error_code s;
        if (fs::remove(i->path(), s)) ++silinen;
    }
    return silinen;
}

bool kopyasiniSakla(std::string_view kaynak, std::string_view hedef, Izin izin) {
    if (baglantiKur(kaynak, hedef)) return true;
    // Linking also fails when hedef exists, and guvenliYaz would replace it, so stop here.
    if (fileVar(hedef) || dirVar(hedef)) return false;
    auto v = dosyaOku(kaynak);
    return v && guvenliYaz(hedef, *v, Yedek::Yok, izin).empty();
}

bool klasorOlustur(std::string_view yol) {
    std::filesystem::path p(std::u8string(reinterpret_cast<const char8_t*>(yol.data()), yol.size()));
    std::error_code h;
    // The result is ignored because it is false for an existing folder too; is_directory decides.
    std::filesystem::create_directories(p, h);
    return std::filesystem::is_directory(p, h);
}

}  // namespace tk::install
