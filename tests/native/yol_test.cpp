/*
 * Pins down how a start of the program turns the command line, a built-in single-application key
 * and the state of the runtime into one path. A table runs yolSec over the combinations; the other
 * tests feed its result to uygulamaKimligi or check kucukHarf, whose Unicode lower-casing is what
 * lets an option be recognised in capitals.
 */
#include <gtest/gtest.h>

#include "core/yol.h"

using namespace tk::core;

namespace {
// A runtime that was found: a version and no error text. An empty version counts as no runtime,
// with or without an error text.
const calismaZamani var{"120.0.2210.91", ""};

struct yolDurumu {
    const char* ad;
    std::vector<std::string> arg;
    // Key of the one application a single-application build is for; empty in an ordinary build.
    std::string tekil;
    calismaZamani cz;
    Yol yol;
    const char* anahtar;  // expected record, or null
};
}  // namespace

// The rows fix the precedence: a missing runtime comes first, then a known tekil key, then the
// arguments from left to right. An unknown key after --uygulama is not consumed: in --uygulama
// --kaldir the second word still acts as an option and gives Kaldir. lumbra is accepted as tekil
// but not after --uygulama.
TEST(Yol, KararTablosu) {
    const yolDurumu durumlar[] = {
        {"argümansız", {}, "", var, Yol::Baslatici, nullptr},
        {"kuvra", {"--uygulama", "kuvra"}, "", var, Yol::Uygulama, "kuvra"},
        {"büyük harfler", {"--UYGULAMA", "KUVRA"}, "", var, Yol::Uygulama, "kuvra"},
        {"yerel program bulutta yok", {"--uygulama", "lumbra"}, "", var, Yol::Baslatici, nullptr},
        {"uygulama sonra kaldır", {"--uygulama", "--kaldir"}, "", var, Yol::Kaldir, nullptr},
        {"önce kaldır", {"--kaldir", "--uygulama", "kuvra"}, "", var, Yol::Kaldir, nullptr},
        {"önce uygulama", {"--uygulama", "kuvra", "--kaldir"}, "", var, Yol::Uygulama, "kuvra"},
        {"sonda uygulama", {"--uygulama"}, "", var, Yol::Baslatici, nullptr},
        {"eşittir", {"--uygulama=kuvra"}, "", var, Yol::Baslatici, nullptr},
        {"eğik çizgi", {"/kaldir"}, "", var, Yol::Baslatici, nullptr},
        {"tek tire", {"-kaldir"}, "", var, Yol::Baslatici, nullptr},
        {"KALDIR büyük", {"--KALDIR"}, "", var, Yol::Kaldir, nullptr},
        {"bilinmeyen anahtar sonra kuvra",
         {"--uygulama", "yok", "--uygulama", "nalsu"},
         "",
         var,
         Yol::Uygulama,
         "nalsu"},
        {"çalışma zamanı yok", {"--kaldir"}, "", {"", "bulunamadı"}, Yol::CalismaZamaniYok, nullptr},
        {"boş sürüm yok sayılır", {}, "", {"", ""}, Yol::CalismaZamaniYok, nullptr},
        {"tekil yapı argümana bakmaz", {"--kaldir"}, "saltor", var, Yol::Tekil, "saltor"},
        {"tekil yerel program", {}, "lumbra", var, Yol::Tekil, "lumbra"},
        {"tekil anahtar bilinmiyor", {"--uygulama", "kuvra"}, "yok", var, Yol::Uygulama, "kuvra"},
        {"tekil ama çalışma zamanı yok", {}, "saltor", {"", "x"}, Yol::CalismaZamaniYok, nullptr},
    };
    for (const auto& d : durumlar) {
        auto s = yolSec(d.arg, d.tekil, d.cz);
        EXPECT_EQ(s.yol, d.yol) << d.ad;
        if (d.anahtar) {
            // ASSERT_NE ends the test here on a null pointer, since the next line reads through
            // it.
            ASSERT_NE(s.uyg, nullptr) << d.ad;
            EXPECT_EQ(s.uyg->Anahtar, d.anahtar) << d.ad;
        }
    }
}

TEST(Yol, UygulamaKimlikleri) {
    EXPECT_EQ(uygulamaKimligi(yolSec({"--uygulama", "KUVRA"}, "", var)), "TEVAKO.Masaustu.kuvra");
    EXPECT_EQ(uygulamaKimligi(yolSec({}, "", var)), "TEVAKO.Masaustu");
    EXPECT_EQ(uygulamaKimligi(yolSec({}, "saltor", var)), "TEVAKO.saltor");
}

TEST(Yol, UnicodeKucukHarf) {
    struct {
        const char *girdi, *beklenen;
    } durumlar[] = {
        {"--KALDIR", "--kaldir"},
        {"İSTANBUL", "istanbul"},      // dotted capital I maps to plain i
        {"IĞDIR ŞÇÖÜ", "iğdir şçöü"},  // dotless capital I maps to i as well (no language rules)
        {"ΣΑΛΟΝΙΚΑ", "σαλονικα"},      // simple mapping: no final-sigma rule
        {"\xE2\x84\xAA", "k"},         // Kelvin sign
        {"ǅ", "ǆ"},                    // title-case digraph
        {"𐐀", "𐐨"},                    // outside the basic plane
        {"ß", "ß"},
        {"\xFF\xC3(", "\xFF\xC3("},  // invalid bytes pass through
    };
    for (auto& d : durumlar) EXPECT_EQ(kucukHarf(d.girdi), d.beklenen) << d.girdi;
    // With the Unicode lower-casing the Kelvin sign spells the option too.
    EXPECT_EQ(yolSec({"--\xE2\x84\xAA"
                      "ALDIR"},
                     "", var)
                  .yol,
              Yol::Kaldir);
    // The literals are split after the Kelvin sign because a hex escape takes in the hex digits
    // that follow it, so the A of ALDIR above would join \xAA.
    EXPECT_EQ(yolSec({"--uygulama",
                      "\xE2\x84\xAA"
                      "UVRA"},
                     "", var)
                  .yol,
              Yol::Uygulama);
}
