// Figures for the store and the bindings. Printed, never asserted: run `cmake --build
// build/linux --target bench && build/linux/bench/bench`.
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri.h"
#include "webview/baglama.h"

namespace {
using saat = std::chrono::steady_clock;
double sn(saat::time_point a, saat::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A plain write + flush + rename of the same bytes: the floor any safe save can reach.
double duzYaz(const std::string& yol, const std::string& veri) {
    auto a = saat::now();
    std::string g = yol + ".duz";
    int fd = open(g.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    const char* p = veri.data();
    std::size_t k = veri.size();
    while (k) {
        ssize_t n = write(fd, p, k);
        if (n <= 0) std::abort();
        p += n;
        k -= static_cast<std::size_t>(n);
    }
    fsync(fd);
    close(fd);
    if (rename(g.c_str(), yol.c_str()) != 0) std::abort();
    return sn(a, saat::now());
}
}  // namespace

// With the argument "baglama" only the bindings are measured (for an instruction count under
// valgrind --tool=callgrind, which a loaded machine does not disturb).
int main(int argc, char** argv) {
    const bool yalnizBaglama = argc > 1 && std::string(argv[1]) == "baglama";
    auto kok = std::filesystem::temp_directory_path() / ("tk-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(kok);
    setenv("XDG_DATA_HOME", kok.c_str(), 1);
    constexpr std::size_t mb = 1024 * 1024;
    std::string belge(40 * mb, 'x');
    for (std::size_t i = 0; i < belge.size(); i += 97) belge[i] = static_cast<char>('a' + i % 26);

    // Store: best of five saves and reads of a 40 MiB document.
    double enIyiYaz = 1e9, enIyiOku = 1e9, enIyiDuz = 1e9;
    std::string duzYol = (kok / "duz.json").string();
    for (int i = 0; i < (yalnizBaglama ? 0 : 5); ++i) {
        auto a = saat::now();
        if (!tk::local::veriYaz("urunler", belge)) std::abort();
        auto b = saat::now();
        std::string geri = tk::local::veriOku("urunler");
        auto c = saat::now();
        if (geri.size() != belge.size()) std::abort();
        enIyiYaz = std::min(enIyiYaz, sn(a, b));
        enIyiOku = std::min(enIyiOku, sn(b, c));
        enIyiDuz = std::min(enIyiDuz, duzYaz(duzYol, belge));
    }
    if (!yalnizBaglama) {
        std::printf("depo: 40 MiB kaydet %.1f ms (%.0f MB/s), oku %.1f ms (%.0f MB/s)\n", enIyiYaz * 1e3, 40 / enIyiYaz,
                    enIyiOku * 1e3, 40 / enIyiOku);
        std::printf("depo: düz yaz+flush+rename %.1f ms; oran (düz/güvenli) %.2f (hedef >= 0.8)\n", enIyiDuz * 1e3,
                    enIyiDuz / enIyiYaz);
    }

    // Bindings: a 20 MiB text result and a 20 MiB call message.
    std::string metin(20 * mb, 'a');
    for (std::size_t i = 0; i < metin.size(); i += 61) metin[i] = '"';
    for (std::size_t i = 30; i < metin.size(); i += 127) metin[i] = '\n';
    tk::webview::baglamaTablosu t;
    // The store's read makes a new text for every reply; by default the binding here hands over a
    // text made before the clock starts, so the figure is the bridge's own part (the read is
    // "depo: oku"). The same reply with the binding copying its text first is printed as well.
    std::vector<std::string> hazirMetinler;
    bool kopyala = false;
    (void)t.bagla("tkVeri", [&](std::string) {
        if (kopyala || hazirMetinler.empty()) return metin;
        std::string m = std::move(hazirMetinler.back());
        hazirMetinler.pop_back();
        return m;
    });
    (void)t.bagla("tkVeriYaz", [](std::string, std::string s) { return !s.empty(); });
    std::string cagri = "{\"id\":1,\"method\":\"tkVeriYaz\",\"params\":[\"urunler\"," + tk::jsonMetin(metin) + "]}";
    // Every step starts with the freed memory given back to the system, as in a window that has
    // just started: otherwise the allocator hands the last step's pages back and the figure only
    // shows how warm the memory was.
    auto olc = [&](auto&& adim) {
        double enIyi = 1e9;
        for (int i = 0; i < 5; ++i) {
            hazirMetinler.assign(1, metin);
            malloc_trim(0);
            auto a = saat::now();
            adim();
            enIyi = std::min(enIyi, sn(a, saat::now()));
        }
        return enIyi;
    };
    const double enIyiYanit = olc([&] {
        if (!t.mesajIsle(R"({"id":1,"method":"tkVeri","params":["urunler"]})", true).yanitBetigi) std::abort();
    });
    const double enIyiCozum = olc([&] {
        if (!t.mesajIsle(cagri, true).yanitBetigi) std::abort();
    });
    kopyala = true;
    const double enIyiKopyali = olc([&] {
        if (!t.mesajIsle(R"({"id":1,"method":"tkVeri","params":["urunler"]})", true).yanitBetigi) std::abort();
    });
    kopyala = false;
    std::printf(
        "bağlama: 20 MiB metin yanıtı %.1f ms (%.0f MB/s), 20 MiB çağrı çözümü %.1f ms (%.0f MB/s) (hedef >= 200 "
        "MB/s)\n",
        enIyiYanit * 1e3, 20 / enIyiYanit, enIyiCozum * 1e3, cagri.size() / mb / enIyiCozum);
    std::printf("bağlama: 20 MiB metin yanıtı, bağlama metni kopyalayınca %.1f ms (%.0f MB/s)\n", enIyiKopyali * 1e3,
                20 / enIyiKopyali);
    // The road of a host that hands a text result over as it is (GTK): the text is only checked,
    // no script is built around it.
    const double enIyiMetinYolu = olc([&] {
        if (!t.mesajIsle(R"({"id":1,"method":"tkVeri","params":["urunler"]})", true, true).metinSonucu) std::abort();
    });
    std::printf("bağlama: 20 MiB metin yanıtı, metin yolu (GTK) %.1f ms (%.0f MB/s)\n", enIyiMetinYolu * 1e3,
                20 / enIyiMetinYolu);
    // The floor under every figure above: each of those paths fills at least one new buffer of
    // that size (the read document, the reply script, the decoded argument), and the first write
    // to memory the process has just been given costs what this machine charges for it. The
    // buffer is mapped afresh each time, so no allocator can hand back pages already touched.
    double enIyiTaze = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto a = saat::now();
        void* taze = mmap(nullptr, 40 * mb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (taze == MAP_FAILED) std::abort();
        std::memset(taze, 'z', 40 * mb);
        asm volatile("" : : "r"(taze) : "memory");  // the pages must really be written
        auto b = saat::now();
        munmap(taze, 40 * mb);
        enIyiTaze = std::min(enIyiTaze, sn(a, b));
    }
    std::printf("taban: yeni eşlenmiş 40 MiB belleğe ilk yazım %.1f ms (%.0f MB/s)\n", enIyiTaze * 1e3, 40 / enIyiTaze);
    std::filesystem::remove_all(kok);
    return 0;
}
