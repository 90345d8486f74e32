// Windows behaviour that must be seen, not assumed: file semantics, command lines, devices.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install/dosya.h"
#include "install/klasor.h"
#include "core/metin_win32.h"
#include "install/surec.h"
#include "local/disa.h"
#include "native/ortam_yardim.h"
#include "native/surec_yardim.h"

using namespace tk;

class WindowsDosya : public test::geciciEv {};

TEST_F(WindowsDosya, BoslukluVeTurkceYollardaYerineYazma) {
    std::string klasor = kok.yol() + "\\Ayşe Öztürk\\Belgeler İş";
    ASSERT_TRUE(install::klasorOlustur(klasor));
    std::string d = klasor + "\\ürün listesi.json";
    ASSERT_TRUE(install::guvenliYaz(d, "bir", install::Yedek::Bak).empty());
    // A reader that still holds the file for a moment does not make the save fail: the
    // replacement waits for it instead of giving up.
    std::wstring g = core::genis(d);
    HANDLE okuyucu = CreateFileW(g.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(okuyucu, INVALID_HANDLE_VALUE);
    std::thread kapat([okuyucu] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        CloseHandle(okuyucu);
    });
    EXPECT_EQ(install::guvenliYaz(d, "iki", install::Yedek::Bak), "");
    kapat.join();
    EXPECT_EQ(install::dosyaOku(d).value_or("?"), "iki");
    EXPECT_EQ(install::dosyaOku(d + ".bak").value_or("?"), "bir");
    EXPECT_TRUE(install::dirVar(klasor));
    // The file system ignores letter case in names.
    EXPECT_TRUE(install::fileVar(klasor + "\\ÜRÜN LISTESI.JSON"));
    EXPECT_EQ(install::dosyaOku(kok.yol() + "\\AYŞE ÖZTÜRK\\BELGELER İŞ\\ÜRÜN LISTESI.JSON").value_or("?"), "iki");
}

TEST(WindowsKomut, KomutSatiriGeriOkunur) {
    const std::vector<std::string> argumanlar = {
        "düz",
        "iki kelime",
        "",
        "tırnak\"içinde",
        "sonda\\",
        "sonda boşluk \\",
        "a\\\\\"b",
        "\\\\sunucu\\pay",
        "C:\\Program Files\\TEVAKO\\TEVAKO.exe",
        "/select,",
        "tab\there",
        "$(Get-Date); `n 'x'",
    };
    std::vector<std::string> v{"program.exe"};
    v.insert(v.end(), argumanlar.begin(), argumanlar.end());
    std::wstring satir = core::genis(install::winKomutSatiri(v));
    int n = 0;
    wchar_t** geri = CommandLineToArgvW(satir.c_str(), &n);
    ASSERT_NE(geri, nullptr);
    ASSERT_EQ(static_cast<std::size_t>(n), v.size());
    for (int i = 0; i < n; ++i) EXPECT_EQ(core::dar(geri[i]), v[static_cast<std::size_t>(i)]) << i;
    LocalFree(geri);
}

class WindowsDisa : public test::geciciEv {};

// The recording explorer stands in the Windows folder of the test prefix; a second one lies next to
// this test program, where a search by bare name would find it first. Only the first may run.
TEST_F(WindowsDisa, DosyaYoneticisiWindowsKlasorundenSecerekAcilir) {
    const std::string kayit = install::sistemProgrami(install::sistemKlasoru::Windows, "explorer.kayit");
    const std::string yanindaki =
        install::yolBirlestir({install::klasorKismi(install::calisanDosya().value_or("")), "explorer.kayit"});
    ASSERT_FALSE(kayit.empty());
    install::dosyaSil(kayit);
    install::dosyaSil(yanindaki);
    std::string y = local::disaKaydet("Şubat raporu.csv", "a;b");
    ASSERT_EQ(y, kok.yol() + "\\Documents\\TEVAKO\\Şubat raporu.csv");
    for (int i = 0; i < 200 && !install::fileVar(kayit) && !install::fileVar(yanindaki); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(install::dosyaOku(kayit).value_or("<yok>"), "/select,\n" + y + "\n");
    EXPECT_FALSE(install::fileVar(yanindaki)) << "the explorer next to the executable ran";
    install::dosyaSil(kayit);
    install::dosyaSil(yanindaki);
}

TEST_F(WindowsDisa, AygitAdlariYazilmaz) {
    for (const char* ad : {"NUL.csv", "con", "COM1.txt", "alt/LPT1.csv", "liste.csv."}) {
        EXPECT_EQ(local::disaKaydet(ad, "x"), "") << ad;
    }
    EXPECT_FALSE(install::fileVar(kok.yol() + "\\Documents\\TEVAKO\\liste.csv"));
}
