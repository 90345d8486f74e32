// Running a helper program and waiting for it: exit status, environment, streams and the time
// limit that keeps a hanging helper from holding up an install.
#include <gtest/gtest.h>

#include <chrono>

#include "install/dosya.h"
#include "install/surec.h"
#include "native/ortam_yardim.h"

namespace tk::install {
namespace {

TEST(CalistirBekle, CikisDurumuOrtamVeAkislar) {
    test::geciciKlasor k;
    const std::string kayit = k.yol() + "/kayit";
    // Exit status as the program ends.
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "exit 0"}, {}), 0);
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "exit 7"}, {}), 7);
    // Searched on PATH when the name has no folder; nothing to start is -1.
    EXPECT_EQ(calistirBekle({"sh", "-c", "exit 3"}, {}), 3);
    EXPECT_EQ(calistirBekle({"tk-olmayan-program-xyz"}, {}), -1);
    EXPECT_EQ(calistirBekle({""}, {}), -1);
    // Killed by a signal is not a normal exit.
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "kill -9 $$"}, {}), -1);
    // The environment given is the whole environment of the child.
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "printf '%s|%s' \"$TK_DENEME\" \"${HOME-yok}\" > \"$0\"", kayit},
                            {.ortam = std::vector<std::string>{"TK_DENEME=bir değer"}}),
              0);
    EXPECT_EQ(dosyaOku(kayit).value_or("?"), "bir değer|yok");
    // Standard input on /dev/null: reading it ends at once.
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "cat > \"$0\"", kayit}, {.akislarBos = true}), 0);
    EXPECT_EQ(dosyaOku(kayit).value_or("?"), "");
    // Its own session only when asked: the session id is then the child's own process id.
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = \"$$\" ]"}, {.yeniOturum = true}),
              0);
    EXPECT_NE(calistirBekle({"/bin/sh", "-c", "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = \"$$\" ]"}, {}), 0);
}

TEST(CalistirBekle, SuresiDolanKapatilir) {
    const auto bas = std::chrono::steady_clock::now();
    EXPECT_EQ(calistirBekle({"/bin/sleep", "30"}, {.sure = std::chrono::milliseconds(200)}), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(10));
    // Within the limit the status is returned as without one.
    EXPECT_EQ(calistirBekle({"/bin/sh", "-c", "exit 4"}, {.sure = std::chrono::seconds(10)}), 4);
}

}  // namespace
}  // namespace tk::install
