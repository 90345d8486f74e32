// Names a download is saved under and the texts of its notice.
#include <gtest/gtest.h>

#include <string>

#include "webview/indirme.h"

using tk::webview::adAdayi;
using tk::webview::indirmeAdi;

TEST(IndirmeAdi, TekDosyaAdinaIndirgenir) {
    struct {
        const char* oneri;
        const char* ad;
    } durumlar[] = {
        {"fatura.pdf", "fatura.pdf"},
        {"Fatura Ocak 2027.pdf", "Fatura Ocak 2027.pdf"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"a\\b\\c.txt", "c.txt"},
        {"..", "indirilen"},
        {"", "indirilen"},
        {"   ", "indirilen"},
        {"rapor.pdf. . ", "rapor.pdf"},
        {"sat\x01\x1f\x7fis.csv", "satis.csv"},
        {"şube-özet.xlsx", "şube-özet.xlsx"},
        {"klasor/", "indirilen"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(indirmeAdi(d.oneri), d.ad) << d.oneri;

    // A long name keeps its extension and is cut between characters, never inside one.
    std::string uzun;
    for (int i = 0; i < 150; ++i) uzun += "ş";  // 300 bytes
    const std::string a = indirmeAdi(uzun + ".pdf");
    EXPECT_LE(a.size(), 200u);
    EXPECT_TRUE(a.ends_with("ş.pdf")) << a;
}

TEST(IndirmeAdi, AdAdaylari) {
    struct {
        const char* ad;
        int n;
        const char* aday;
    } durumlar[] = {
        {"fatura.pdf", 1, "fatura.pdf"},
        {"fatura.pdf", 2, "fatura (2).pdf"},
        {"fatura.pdf", 10, "fatura (10).pdf"},
        {"arsiv.tar.gz", 2, "arsiv (2).tar.gz"},
        {"yedek.tar", 3, "yedek (3).tar"},
        {"BENIOKU", 2, "BENIOKU (2)"},
        {"v1.2.rapor.pdf", 2, "v1.2.rapor (2).pdf"},
        {"indirilen", 2, "indirilen (2)"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(adAdayi(d.ad, d.n), d.aday) << d.ad << " " << d.n;
}

TEST(IndirmeAdi, Metinler) {
    EXPECT_EQ(tk::webview::indirildiMetni("fatura.pdf"), "fatura.pdf indirildi");
    EXPECT_EQ(tk::webview::indiriliyorMetni("fatura.pdf", 45), "fatura.pdf indiriliyor… %45");
    EXPECT_EQ(tk::webview::indirilemediMetni("fatura.pdf", tk::webview::indirmeNedenAg),
              "fatura.pdf indirilemedi: bağlantı kesildi");
}
