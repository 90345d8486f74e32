// Texts of the install's shell commands: the exact scripts, and that no value can step out of its
// PowerShell literal, checked by a small reader of PowerShell's single-quoted-string rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/kabuk.h"

namespace {

using tk::install::psTirnak;

// PowerShell's single-quote characters: ' and U+2018..U+201B, all of which open and close a
// single-quoted string, and two of which in a row inside one stand for one (the second).
std::size_t tirnakBoyu(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    if (s[i] == '\'') return 1;
    if (i + 2 < s.size() && s.compare(i, 2, "\xE2\x80") == 0) {
        const auto c = static_cast<unsigned char>(s[i + 2]);
        if (c >= 0x98 && c <= 0x9B) return 3;
    }
    return 0;
}

// A script split the way PowerShell's reader sees it: the code outside single-quoted strings,
// each string replaced by "<>", and the strings' values in order. An unclosed string is an error.
struct okunan {
    std::string kod;
    std::vector<std::string> degerler;
    bool kapanmamis = false;
};

okunan oku(std::string_view s) {
    okunan r;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t n = tirnakBoyu(s, i);
        if (!n) {
            r.kod += s[i++];
            continue;
        }
        i += n;
        std::string deger;
        for (;;) {
            if (i >= s.size()) {
                r.kapanmamis = true;
                return r;
            }
            if (std::size_t m = tirnakBoyu(s, i)) {
                if (std::size_t k = tirnakBoyu(s, i + m)) {
                    deger.append(s.substr(i + m, k));
                    i += m + k;
                    continue;
                }
                i += m;
                break;
            }
            deger += s[i++];
        }
        r.kod += "<>";
        r.degerler.push_back(deger);
    }
    return r;
}

// Values that would end a literal early or run code if they were not quoted right.
const std::vector<std::string> dusmanca{
    "Programlar'dan",
    "a\u2018b",
    "a\u2019b",
    "a\u201Ab",
    "a\u201Bb",
    "x\u2019;Remove-Item C:\\ -Recurse -Force;\u2018x",
    "x';Start-Process calc;'",
    "$(Start-Process calc)",
    "`$x`n",
    "a;b|c&d",
    "\"\"; $env:USERNAME",
    "'",
    "\u2019",
    "''\u2018\u2019",
    "son'",
    "",
    "Çağrı Şöför İğde ĞÜŞİÖÇ",
};

TEST(PsTirnak, OkuyucuKendiniDogrular) {
    // The reader sees the break-out that doubling only "'" would leave open.
    const std::string saf = "'x\u2019;Remove-Item C:\\;\u2018x'";
    okunan r = oku(saf);
    EXPECT_EQ(r.kod, "<>;Remove-Item C:\\;<>");
    EXPECT_EQ(r.degerler, (std::vector<std::string>{"x", "x"}));
    EXPECT_TRUE(oku("'abc").kapanmamis);
    EXPECT_EQ(oku("'a''b'").degerler, std::vector<std::string>{"a'b"});
}

TEST(PsTirnak, HerDegerTekBirDizgeOlarakKalir) {
    for (const auto& d : dusmanca) {
        okunan r = oku(psTirnak(d));
        EXPECT_FALSE(r.kapanmamis) << d;
        EXPECT_EQ(r.kod, "<>") << d;
        ASSERT_EQ(r.degerler.size(), 1u) << d;
        EXPECT_EQ(r.degerler[0], d);
    }
    EXPECT_EQ(psTirnak(""), "''");
    EXPECT_EQ(psTirnak("Programlar'dan"), "'Programlar''dan'");
    EXPECT_EQ(psTirnak("a\u2019b"), "'a\u2019\u2019b'");
}

TEST(Kisayol, MetinTamOlarak) {
    EXPECT_EQ(tk::install::kisayol("C:\\S\\TEVAKO Masaüstü.lnk", "C:\\P\\TEVAKO\\TEVAKO.exe", "",
                                   "C:\\P\\TEVAKO\\simge\\tevako.ico", "TEVAKO ekosistem uygulamaları"),
              "$k=$w.CreateShortcut('C:\\S\\TEVAKO Masaüstü.lnk');$k.TargetPath='C:\\P\\TEVAKO\\TEVAKO.exe';"
              "$k.Arguments='';$k.IconLocation='C:\\P\\TEVAKO\\simge\\tevako.ico,0';"
              "$k.Description='TEVAKO ekosistem uygulamaları';$k.WorkingDirectory='C:\\P\\TEVAKO';$k.Save();");
    EXPECT_EQ(tk::install::kisayol("C:\\D\\KUVRA.lnk", "C:\\TEVAKO.exe", "--uygulama kuvra", "C:\\k.ico", "O'nun"),
              "$k=$w.CreateShortcut('C:\\D\\KUVRA.lnk');$k.TargetPath='C:\\TEVAKO.exe';"
              "$k.Arguments='--uygulama kuvra';$k.IconLocation='C:\\k.ico,0';$k.Description='O''nun';"
              "$k.WorkingDirectory='C:\\';$k.Save();");
    EXPECT_EQ(tk::install::kisayolOnEki, "$w=New-Object -ComObject WScript.Shell;");
}

TEST(Kisayol, DusmancaDegerlerKodaKarismaz) {
    const std::string iskelet = oku(tk::install::kisayol("a", "b\\c", "d", "e", "f")).kod;
    for (const auto& d : dusmanca) {
        const std::string yol = "C:\\Users\\" + d + "\\x";
        okunan r = oku(tk::install::kisayol(yol + ".lnk", yol + "\\T.exe", d, yol + ".ico", d));
        EXPECT_FALSE(r.kapanmamis) << d;
        EXPECT_EQ(r.kod, iskelet) << d;
        EXPECT_EQ(r.degerler, (std::vector<std::string>{yol + ".lnk", yol + "\\T.exe", d, yol + ".ico,0", d, yol}))
            << d;
    }
}

TEST(KaldirmaKaydi, SuiteVeTekilMetinleri) {
    const std::string anahtar = "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    EXPECT_EQ(tk::install::kaldirmaAnahtari("TEVAKO-Masaustu"), anahtar + "TEVAKO-Masaustu");
    EXPECT_EQ(tk::install::kaldirmaKaydiBetigi(anahtar + "TEVAKO-Masaustu", "TEVAKO Masaüstü",
                                               "C:\\Y P\\TEVAKO\\simge\\tevako.ico", "C:\\Y P\\TEVAKO\\TEVAKO.exe",
                                               std::nullopt),
              "$p='" + anahtar +
                  "TEVAKO-Masaustu';New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName 'TEVAKO Masaüstü'"
                  ";Set-ItemProperty $p DisplayVersion '1.1.0';Set-ItemProperty $p Publisher 'TEVAKO';"
                  "Set-ItemProperty $p DisplayIcon 'C:\\Y P\\TEVAKO\\simge\\tevako.ico'"
                  ";Set-ItemProperty $p UninstallString '\"C:\\Y P\\TEVAKO\\TEVAKO.exe\" --kaldir'"
                  ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;");
    EXPECT_EQ(tk::install::kaldirmaKaydiBetigi(anahtar + "TEVAKO-saltor", "SALTOR Filo", "C:\\G\\saltor.ico",
                                               "C:\\G\\SALTOR.exe", std::string("https://saltor.ornek/")),
              "$p='" + anahtar +
                  "TEVAKO-saltor';New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName 'SALTOR Filo'"
                  ";Set-ItemProperty $p DisplayVersion '1.1.0';Set-ItemProperty $p Publisher 'TEVAKO';"
                  "Set-ItemProperty $p DisplayIcon 'C:\\G\\saltor.ico'"
                  ";Set-ItemProperty $p UninstallString '\"C:\\G\\SALTOR.exe\" --kaldir'"
                  ";Set-ItemProperty $p URLInfoAbout 'https://saltor.ornek/'"
                  ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;");
    // An offline program: URLInfoAbout written empty.
    EXPECT_NE(tk::install::kaldirmaKaydiBetigi("K", "L", "I", "P", std::string())
                  .find(";Set-ItemProperty $p URLInfoAbout '';"),
              std::string::npos);
    EXPECT_EQ(tk::install::kaldirmaKaydiSilmeBetigi(anahtar + "TEVAKO-saltor"),
              "Remove-Item '" + anahtar + "TEVAKO-saltor' -Recurse -Force -ErrorAction SilentlyContinue");
}

TEST(KaldirmaKaydi, DusmancaDegerlerKodaKarismaz) {
    const std::string iskelet = oku(tk::install::kaldirmaKaydiBetigi("K", "a", "b", "c", std::string("d"))).kod;
    for (const auto& d : dusmanca) {
        const std::string yol = "C:\\Users\\" + d + "\\G";
        okunan r = oku(tk::install::kaldirmaKaydiBetigi("K", d, yol + "\\s.ico", yol + "\\S.exe", d));
        EXPECT_FALSE(r.kapanmamis) << d;
        EXPECT_EQ(r.kod, iskelet) << d;
        EXPECT_EQ(r.degerler, (std::vector<std::string>{"K", d, "1.1.0", "TEVAKO", yol + "\\s.ico",
                                                        "\"" + yol + "\\S.exe\" --kaldir", d}))
            << d;
    }
}

TEST(PsArgumanlari, AltiArguman) {
    EXPECT_EQ(tk::install::psArgumanlari("$a='b c'"),
              (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command",
                                        "$a='b c'"}));
}

TEST(Temizlik, KomutVeCmdSatiri) {
    EXPECT_EQ(tk::install::temizlikKomutu("C:\\Users\\Ali Veli\\AppData\\Local\\Programs\\TEVAKO"),
              "ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"C:\\Users\\Ali Veli\\AppData\\Local\\Programs\\TEVAKO\"");
    // cmd would expand %NAME% inside the quotes and a quote would end them: no command then.
    EXPECT_FALSE(tk::install::temizlikKomutu("C:\\Users\\a%PATH%b\\TEVAKO").has_value());
    EXPECT_FALSE(tk::install::temizlikKomutu("C:\\a\"&calc&\"\\TEVAKO").has_value());
    EXPECT_FALSE(tk::install::temizlikKomutu("").has_value());
    // Characters special to cmd outside quotes are harmless inside them.
    EXPECT_TRUE(tk::install::temizlikKomutu("C:\\Users\\A&B (x) ^!\\TEVAKO").has_value());

    struct {
        std::string_view program, metin, satir;
    } durumlar[] = {
        // The text follows "/C " unchanged: no C-runtime quoting of its quotes or backslashes.
        {"cmd", "ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"C:\\a b\\\"",
         "cmd /C ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"C:\\a b\\\""},
        // A text that starts with a quote gets an outer pair, which cmd strips.
        {"cmd", "\"C:\\a b\\x.exe\" \"y z\"", "cmd /C \"\"C:\\a b\\x.exe\" \"y z\"\""},
        // The program name itself is quoted by the usual rule.
        {"C:\\Win dows\\cmd.exe", "echo x", "\"C:\\Win dows\\cmd.exe\" /C echo x"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(tk::install::cmdKomutSatiri(d.program, d.metin), d.satir) << d.metin;
}

}  // namespace
