// A save is durable only once the folder holding the renamed file is flushed too. A failure there
// must reach the caller: the new version is in place, but a power cut could still take it back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/veri.h"
#include "native/ortam_yardim.h"

namespace {
// While set, every flush of a folder fails as a failing disk makes it fail; files flush as usual.
std::atomic<bool> klasorFlushBozuk{false};
}  // namespace

// Stands in for the C library's fsync in this test program only.
extern "C" int fsync(int fd) {
    struct stat st {};
    if (klasorFlushBozuk && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

class KlasorSabitleme : public tk::test::geciciEv {
   protected:
    void TearDown() override { klasorFlushBozuk = false; }
};

TEST_F(KlasorSabitleme, KlasorDiskeAktarilamazsaKaydedilmediDenir) {
    ASSERT_TRUE(tk::local::veriYaz("urunler", "[1]"));
    klasorFlushBozuk = true;
    EXPECT_EQ(tk::local::veriKaydet("urunler", "[2]"), tk::local::YazmaSonucu::Yazilamadi);
    EXPECT_NE(tk::install::guvenliYaz(tk::install::yolBirlestir({kok.yol(), "x.txt"}), "x", tk::install::Yedek::Yok),
              "");
    // The rename itself happened: the new version is what a read finds now.
    EXPECT_EQ(tk::local::veriOku("urunler"), "[2]");
    klasorFlushBozuk = false;
    EXPECT_EQ(tk::local::veriKaydet("urunler", "[3]"), tk::local::YazmaSonucu::Tamam);
    EXPECT_EQ(tk::local::veriOku("urunler"), "[3]");
}

}  // namespace
