// The Windows shell steps of the install against recording stand-ins of powershell.exe and
// cmd.exe (tests/yardimci) and against the system's own cmd: what the started programs really
// receive, exit codes, the search on PATH, and the executable copy through ".yeni".
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/katalog.h"
#include "install/dosya.h"
#include "install/kabuk.h"
#include "install/kabuk_win32.h"
#include "install/klasor.h"
#include "install/kurulum_platform.h"
#include "core/metin_win32.h"
#include "native/ortam_yardim.h"

namespace {

using tk::test::fsYol;

// The folder of this test program, where the build puts the stand-ins.
std::string testKlasoru() {
    wchar_t b[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, b, MAX_PATH * 4);
    return tk::install::klasorKismi(tk::core::dar(std::wstring(b, n)));
}

std::string sistemKlasoru() {
    wchar_t b[MAX_PATH];
    UINT n = GetSystemDirectoryW(b, MAX_PATH);
    return tk::core::dar(std::wstring(b, n));
}

std::string oku(const std::string& y) { return tk::install::dosyaOku(y).value_or(""); }

// Waits for a file that a process started without waiting writes.
std::string bekleVeOku(const std::string& y, std::string_view icinde) {
    for (int i = 0; i < 150; ++i) {
        std::string s = oku(y);
        if (s.find(icinde) != std::string::npos) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return oku(y);
}

class KabukWin : public ::testing::Test {
   protected:
    tk::test::geciciKlasor kok;
    tk::test::ortamDegisikligi ortam;
    std::string kayit() const { return kok.yol() + "\\kayit.txt"; }
    void SetUp() override {
        ortam.ayarla("PATH", testKlasoru() + ";" + sistemKlasoru());
        ortam.ayarla("TK_PS_KAYIT", kayit());
        ortam.ayarla("TK_CMD_KAYIT", kayit());
        ortam.ayarla("TK_PS_CIKIS", std::nullopt);
    }
};

TEST_F(KabukWin, PowerShellBetigiTekArgumanOlarakAlir) {
    // Quotes of both kinds, backslashes before quotes and at the end, spaces, tabs, and letters
    // outside ASCII: the script arrives as written, as the sixth argument.
    const std::string betik =
        "$w=New-Object -ComObject WScript.Shell;$k='C:\\a b\\\\\"x\"\\';$d='O''nun \u2019 \"t\"\t"
        "Çağrı';Set-ItemProperty $p UninstallString '\"C:\\Y P\\S.exe\" --kaldir' \\";
    ortam.ayarla("TK_PS_CIKIS", "0,7");
    EXPECT_EQ(tk::install::ps(betik), "");
    std::string beklenen;
    for (const auto& a : tk::install::psArgumanlari(betik)) beklenen += a + "\n";
    EXPECT_EQ(oku(kayit()), beklenen + "--\n");
    // The second run answers 7: the error text is the exit status.
    EXPECT_EQ(tk::install::ps("exit 7"), "exit status 7");
}

TEST_F(KabukWin, PowerShellGizliVeBosTutamaklarla) {
    // No window shown, no console window, and every standard handle on the null device.
    const std::string baslangic = kok.yol() + "\\baslangic.txt";
    ortam.ayarla("TK_PS_BASLANGIC", baslangic);
    EXPECT_EQ(tk::install::ps("$a=1"), "");
    EXPECT_EQ(oku(baslangic), "pencere=1 goster=0 konsolPenceresi=0 girdi=dosya cikti=dosya hata=dosya\n");
}

TEST_F(KabukWin, PowerShellYoksaBaslatamamaNedeni) {
    tk::test::geciciKlasor bos("tk-bos");
    ortam.ayarla("PATH", bos.yol());
    const std::string h = tk::install::ps("$a=1");
    EXPECT_NE(h.find("\"powershell\""), std::string::npos) << h;
    EXPECT_NE(h.find("not found"), std::string::npos) << h;
    EXPECT_FALSE(tk::install::fileVar(kayit()));
}

TEST_F(KabukWin, YaldaBulYalnizcaMutlakYollar) {
    // A relative entry (here the test folder seen from the current folder) never counts, also
    // when it holds the program; a quoted absolute entry does.
    std::error_code h;
    const auto eski = std::filesystem::current_path(h);
    std::filesystem::current_path(fsYol(testKlasoru()), h);
    ASSERT_FALSE(h);
    ortam.ayarla("PATH", std::string(".;tests;") + kok.yol());
    EXPECT_EQ(tk::install::yoldaBul("powershell"), "");
    ortam.ayarla("PATH", "\"" + testKlasoru() + "\";" + sistemKlasoru());
    EXPECT_TRUE(tk::install::ayniKlasor(tk::install::yoldaBul("powershell"), testKlasoru() + "\\powershell.exe"));
    std::filesystem::current_path(eski, h);
}

TEST_F(KabukWin, CmdKomutuOlduguGibiAlir) {
    // cmd gets the raw line: the command after "/C" exactly, quotes included.
    const std::string komut = *tk::install::temizlikKomutu(kok.yol() + "\\Programs\\TEVAKO");
    ASSERT_TRUE(tk::install::cmdBaslat(komut));
    EXPECT_EQ(bekleVeOku(kayit(), "\n"), "cmd /C " + komut + "\n");
}

TEST_F(KabukWin, SisteminCmdsiTirnaklaBaslayanKomutuCalistirir) {
    // The system's cmd (only the system folder on PATH) runs a command that starts with a quoted
    // program path: the outer pair is stripped, the rest runs as written.
    ortam.ayarla("PATH", sistemKlasoru());
    const std::string komut = "\"" + testKlasoru() + "\\powershell.exe\" \"a & b\" c^d";
    ASSERT_TRUE(tk::install::cmdBaslat(komut));
    EXPECT_EQ(bekleVeOku(kayit(), "--\n"), "a & b\ncd\n--\n");
}

TEST_F(KabukWin, TemizlikKlasoruBirazSonraSiler) {
    // The real clean-up through the system's cmd, on a folder whose name holds what cmd would
    // take for its own syntax outside quotes.
    ortam.ayarla("PATH", sistemKlasoru());
    const std::string klasor = kok.yol() + "\\A&B (x) ^ü\\TEVAKO";
    ASSERT_TRUE(tk::install::klasorOlustur(klasor + "\\simge"));
    ASSERT_TRUE(tk::install::guvenliYaz(klasor + "\\TEVAKO.exe", "MZ", tk::install::Yedek::Yok).empty());
    const std::string yan = kok.yol() + "\\A&B (x) ^ü\\kalsin.txt";
    ASSERT_TRUE(tk::install::guvenliYaz(yan, "x", tk::install::Yedek::Yok).empty());
    tk::install::platformOrtami().temizlikBaslat(klasor);
    bool gitti = false;
    for (int i = 0; i < 200 && !gitti; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gitti = !std::filesystem::exists(fsYol(klasor));
    }
    EXPECT_TRUE(gitti);
    EXPECT_TRUE(tk::install::fileVar(yan));
}

TEST_F(KabukWin, ProgramKopyasiYeniUzerindenGelir) {
    auto o = tk::install::platformOrtami();
    const std::string kaynak = kok.yol() + "\\indirilen.exe", hedef = kok.yol() + "\\Programs\\TEVAKO.exe";
    ASSERT_TRUE(tk::install::klasorOlustur(kok.yol() + "\\Programs"));
    std::string veri(200000, '\0');
    for (std::size_t i = 0; i < veri.size(); ++i) veri[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(tk::install::guvenliYaz(kaynak, veri, tk::install::Yedek::Yok).empty());
    ASSERT_TRUE(tk::install::guvenliYaz(hedef, "eski", tk::install::Yedek::Yok).empty());
    EXPECT_EQ(o.programKopyala(kaynak, hedef), "");
    EXPECT_EQ(oku(hedef), veri);
    EXPECT_FALSE(tk::install::fileVar(hedef + ".yeni"));

    // A source that cannot be read: its error, and the installed file untouched.
    const std::string h = o.programKopyala(kok.yol() + "\\yok.exe", hedef);
    EXPECT_EQ(h.rfind("open " + kok.yol() + "\\yok.exe: ", 0), 0u) << h;
    EXPECT_EQ(oku(hedef), veri);
    // A target that is a folder: the rename fails and says so.
    ASSERT_TRUE(tk::install::klasorOlustur(kok.yol() + "\\klasor.exe\\x"));
    const std::string h2 = o.programKopyala(kaynak, kok.yol() + "\\klasor.exe");
    EXPECT_EQ(h2.rfind("rename ", 0), 0u) << h2;
}

TEST_F(KabukWin, SimgeVeKisayolYollari) {
    auto o = tk::install::platformOrtami();
    EXPECT_EQ(o.kisayolYolu("C:\\S", "TEVAKO Masaüstü"), "C:\\S\\TEVAKO Masaüstü.lnk");
    EXPECT_EQ(o.simgeYolu("C:\\F\\simge", "kuvra"), "C:\\F\\simge\\kuvra.ico");
    EXPECT_TRUE(o.simgeYaz(kok.yol(), "kuvra"));
    EXPECT_EQ(oku(kok.yol() + "\\kuvra.ico"), std::string(tk::core::simge("kuvra", "ico")));
    EXPECT_FALSE(o.simgeYaz(kok.yol(), "yok"));
}

}  // namespace
