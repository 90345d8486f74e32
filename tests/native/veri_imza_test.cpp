#include "local/veri_imza.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "install/klasor.h"
#include "local/veri.h"
#include "ortam_yardim.h"

using namespace tk::local;
namespace fs = std::filesystem;

class VeriImzasi : public tk::test::geciciEv {};

// The kiosk re-reads the product list only when this mark changes, so every way a document can
// change must change it, and reading must not.
TEST_F(VeriImzasi, YazimlaDegisirOkumaylaDegismez) {
    EXPECT_EQ(veriImzasi("urunler"), "");  // no document yet
    ASSERT_TRUE(veriYaz("urunler", "[1]"));
    const std::string ilk = veriImzasi("urunler");
    EXPECT_NE(ilk, "");
    EXPECT_EQ(ilk.substr(0, 2), "3:");
    EXPECT_EQ(veriOku("urunler"), "[1]");
    EXPECT_EQ(veriImzasi("urunler"), ilk);

    // The same size written again: the write time tells it apart.
    ASSERT_TRUE(veriYaz("urunler", "[2]"));
    const std::string ikinci = veriImzasi("urunler");
    EXPECT_NE(ikinci, ilk);
    ASSERT_TRUE(veriYaz("urunler", "[2, 3]"));
    EXPECT_NE(veriImzasi("urunler"), ikinci);

    // Another program writing the file in its own way (a copy over it, an editor).
    const fs::path yol = tk::test::fsYol(veriYolu("urunler").first);
    const std::string once = veriImzasi("urunler");
    fs::last_write_time(yol, fs::last_write_time(yol) + std::chrono::seconds(5));
    EXPECT_NE(veriImzasi("urunler"), once);

    // Gone again: "", as for a document never written.
    fs::remove(yol);
    EXPECT_EQ(veriImzasi("urunler"), "");
}

TEST_F(VeriImzasi, GecersizAdBosMetin) {
    for (const char* ad : {"", "../urunler", "Urunler", "urunler.json", "a/b"}) EXPECT_EQ(veriImzasi(ad), "") << ad;
}
