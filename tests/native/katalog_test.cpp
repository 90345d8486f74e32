/*
 * Pins the program tables, the lookups over them, their JSON form and the carried icon files to
 * exact values. The tests share no state and can run in any order: each one asks tk::core again
 * for what it checks. Expected addresses are built from tk::ayar::saticiAlani, so a build with
 * another vendor domain still passes. Row order is part of what is pinned, since single rows are
 * then picked by index.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/json.h"
#include "core/katalog.h"
#include "core/varlik.h"
#include "ayarlar.h"

using namespace tk::core;

TEST(Katalog, BulutTablosuSiraVeAlanlar) {
    const char* beklenen[] = {"kuvra",  "nalsu", "ravlo",  "dirkano", "ubra",  "saltor",
                              "gemtar", "palvi", "hesvan", "vko",     "tevako"};
    auto t = bulutTablosu();
    // Stops the test before the loop: a shorter table would otherwise be read past its end.
    ASSERT_EQ(t.size(), 11u);
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].Anahtar, beklenen[i]);
    std::string alan(tk::ayar::saticiAlani);
    EXPECT_EQ(t[0].Adres, "https://kuvra." + alan + "/");
    EXPECT_EQ(t[9].Adres, "https://vko." + alan + "/");
    EXPECT_EQ(t[10].Adres, "https://" + alan + "/admin");
    EXPECT_EQ(t[6].Ad, "GEMTAR-B2B");
    EXPECT_EQ(t[8].Grup, "Hizmet");
    EXPECT_EQ(t[10].Grup, "Yönetim");
    EXPECT_EQ(t[0].Aciklama, "Ön muhasebe, stok, e-Fatura ve kasa");
    auto y = yerelTablo();
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0].Anahtar, "lumbra");
    EXPECT_EQ(y[1].Ad, "KORAVI Kiosk");
    EXPECT_TRUE(y[1].Adres.empty());
}

TEST(Katalog, AramaTamVeHarfDuyarli) {
    struct {
        const char* anahtar;
        bool bulutta, herYerde;
    } durumlar[] = {
        {"kuvra", true, true},   {"KUVRA", false, false}, {"kuvr", false, false}, {"kuvraa", false, false},
        {"lumbra", false, true}, {"koravi", false, true}, {"", false, false},     {"tevako", true, true},
    };
    for (auto& d : durumlar) {
        EXPECT_EQ(bulutBul(d.anahtar) != nullptr, d.bulutta) << d.anahtar;
        EXPECT_EQ(herYerdeBul(d.anahtar) != nullptr, d.herYerde) << d.anahtar;
    }
    // Compares addresses, not contents: the lookup must hand out the table's own row, and every
    // call of bulutTablosu must refer to the same storage.
    EXPECT_EQ(bulutBul("kuvra"), &bulutTablosu()[0]);
}

// The shortcut name is not simply the row's Ad: gemtar is listed as GEMTAR-B2B, yet its shortcut
// reads GEMTAR B2B.
TEST(Katalog, KisayolAdlari) {
    struct {
        const char* anahtar;
        const char* ad;
    } durumlar[] = {
        {"kuvra", "KUVRA"}, {"tevako", "TEVAKO Yönetim"}, {"gemtar", "GEMTAR B2B"}, {"saltor", "SALTOR Filo"},
        {"vko", "VEKORA"},  {"koravi", "KORAVI Kiosk"},   {"nalsu", "NALSU Kasa"},  {"dirkano", "DIRKANO Büro"}};
    for (auto& d : durumlar) EXPECT_EQ(kisayolAdi(*herYerdeBul(d.anahtar)), d.ad);
}

TEST(Katalog, BulutJsonAnahtarSirasi) {
    std::string j = bulutJson();
    // Keeps the opening bracket and the first object; cutting at the first closing brace works
    // because no value in that row holds one.
    auto ilk = j.substr(0, j.find('}') + 1);
    EXPECT_EQ(ilk,
              "[{\"anahtar\":\"kuvra\",\"ad\":\"KUVRA\",\"aciklama\":\"Ön muhasebe, stok, e-Fatura ve kasa\","
              "\"adres\":\"https://kuvra." +
                  std::string(tk::ayar::saticiAlani) + "/\",\"grup\":\"İşletme\"}");
    auto d = tk::json::parse(j);
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[10]["adres"], bulutTablosu()[10].Adres);
}

TEST(Katalog, SimgeKumesiHerAnahtarIcinIkiDosya) {
    // Sets make the comparison blind to order: 11 cloud and 2 local keys, two files each, give 26
    // names.
    std::set<std::string> beklenen;
    for (auto& u : bulutTablosu()) beklenen.insert({u.Anahtar + ".ico", u.Anahtar + ".png"});
    for (auto& u : yerelTablo()) beklenen.insert({u.Anahtar + ".ico", u.Anahtar + ".png"});
    auto liste = simgeListesi();
    EXPECT_EQ(std::set<std::string>(liste.begin(), liste.end()), beklenen);
    // An .ico starts with reserved 0, type 1 and seven images; a PNG with its signature.
    auto ico = simge("kuvra", "ico");
    ASSERT_GE(ico.size(), 6u);
    // The length is given because the bytes start with a zero, which would end a plain C string at
    // once.
    EXPECT_EQ(ico.substr(0, 6), std::string_view("\0\0\1\0\7\0", 6));
    auto png = simge("tevako", "png");
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(simge("baslatici", "ico").empty());
}

TEST(Varlik, AramaVeListe) {
    EXPECT_FALSE(varlik("yok.html").has_value());
    EXPECT_FALSE(varlik("simge").has_value());
    auto l = varlikListesi();
    EXPECT_TRUE(std::is_sorted(l.begin(), l.end()));
    for (auto& y : l) EXPECT_TRUE(varlik(y).has_value()) << y;
}
