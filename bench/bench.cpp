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
#include "local/veri_onar.h"
#include "local/veri_parca.h"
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

namespace {

// A product list of n products with every field filled, as the pages write it.
std::string urunListesi(int n) {
    std::string r = "[";
    char satir[512];
    for (int i = 0; i < n; ++i) {
        std::snprintf(satir, sizeof satir,
                      "%s{\"id\":\"m%07dq4z1\",\"barkod\":\"869%010d\",\"ad\":\"Ürün %d Çaykur Rize Turist çayı 1000 g "
                      "kutu\",\"fiyat\":%d.9,\"eski\":%d.5,\"birim\":\"kg\",\"miktar\":1,\"mensei\":\"Türkiye\","
                      "\"raf\":\"A-%d\",\"kategori\":\"İçecek ve kahvaltılık\",\"adet\":%d,\"eklendi\":17356%08d,"
                      "\"fiyatTarih\":17356%08d,\"basildi\":17356%08d}",
                      i ? "," : "", i, i, i, 10 + i % 900, 20 + i % 900, i % 40, 1 + i % 9, i, i, i);
        r += satir;
    }
    return r + "]";
}

// One price change as a page hands it over, for product i of urunListesi.
std::string tekDegisiklik(const std::string& liste, int i, int fiyat) {
    char id[32];
    std::snprintf(id, sizeof id, "{\"id\":\"m%07dq4z1\"", i);
    const auto a = liste.find(id);
    const auto b = liste.find('}', a);
    const std::string once = liste.substr(a, b - a + 1);
    std::string sonra = once;
    const auto f = sonra.find("\"fiyat\":");
    sonra.replace(f, sonra.find(',', f) - f, "\"fiyat\":" + std::to_string(fiyat));
    return "[{\"id\":\"" + std::string(id + 7, 12) + "\",\"once\":" + once + ",\"sonra\":" + sonra + "}]";
}

long tepeBellekKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char satir[256];
    long kb = -1;
    while (std::fgets(satir, sizeof satir, f))
        if (std::strncmp(satir, "VmHWM:", 6) == 0) kb = std::atol(satir + 6);
    std::fclose(f);
    return kb;
}

// Partial saves: one change into a stored list of n products, beside a whole save of that list.
void parcaOlc(int n) {
    std::string liste = urunListesi(n);
    if (!tk::local::veriYaz("urunler", liste)) std::abort();
    double enIyiParca = 1e9, toplam = 0, enIyiTam = 1e9;
    constexpr int tur = 5;
    for (int k = 0; k < tur; ++k) {
        const std::string d = tekDegisiklik(liste, (n / tur) * k + n / 7, 1000 + k);
        auto a = saat::now();
        if (tk::local::veriParcaYaz("urunler", d).sonuc != tk::local::YazmaSonucu::Tamam) std::abort();
        const double t = sn(a, saat::now());
        enIyiParca = std::min(enIyiParca, t);
        toplam += t;
        a = saat::now();
        if (!tk::local::veriYaz("urunler", liste)) std::abort();
        enIyiTam = std::min(enIyiTam, sn(a, saat::now()));
    }
    // Where the time of one change goes: the read with its check, the change applied, the write.
    const std::string d = tekDegisiklik(liste, n / 3, 7);
    auto a = saat::now();
    const auto okunan = tk::local::belgeOku("urunler");
    auto b = saat::now();
    const auto yeni = tk::local::degisiklikUygula(okunan.metin, d);
    auto c = saat::now();
    if (!yeni || !tk::local::veriYaz("urunler", *yeni)) std::abort();
    auto e = saat::now();
    std::printf("parça kayıt: %d ürün: okuma+denetim %.1f ms, uygulama (denetimiyle) %.1f ms, yazma (denetimiyle) %.1f ms\n",
                n, sn(a, b) * 1e3, sn(b, c) * 1e3, sn(c, e) * 1e3);
    std::printf("parça kayıt: %d ürün (%.1f MB): bir değişiklik en iyi %.1f ms, ortalama %.1f ms; tüm liste kaydı %.1f ms; "
                "tepe bellek %ld MB (hedef: 100.000 üründe < 500 ms)\n",
                n, liste.size() / 1e6, enIyiParca * 1e3, toplam / tur * 1e3, enIyiTam * 1e3, tepeBellekKb() / 1024);
}

}  // namespace

// With the argument "baglama" only the bindings are measured (for an instruction count under
// valgrind --tool=callgrind, which a loaded machine does not disturb); with "parca" only the
// partial saves.
int main(int argc, char** argv) {
    const bool yalnizBaglama = argc > 1 && std::string(argv[1]) == "baglama";
    auto kok = std::filesystem::temp_directory_path() / ("tk-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(kok);
    setenv("XDG_DATA_HOME", kok.c_str(), 1);
    if (argc > 1 && std::string(argv[1]) == "parca") {
        for (int n : {10'000, 100'000, 300'000, 1'000'000}) parcaOlc(n);
        std::filesystem::remove_all(kok);
        return 0;
    }
    constexpr std::size_t mb = 1024 * 1024;
    std::string belge(40 * mb, 'x');
    for (std::size_t i = 0; i < belge.size(); i += 97) belge[i] = static_cast<char>('a' + i % 26);
    belge.front() = belge.back() = '"';  // the store keeps only whole JSON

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
