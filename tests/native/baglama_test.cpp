#include <gtest/gtest.h>

#include <map>

#include "webview/baglama.h"

using namespace tk::webview;
using tk::json;

namespace {

struct tablo : ::testing::Test {
    baglamaTablosu t;
    std::vector<std::string> sira;  // what the bound functions saw

    // Handles a message and returns the reply script or "LOG:" + the log line.
    std::string isle(const std::string& mesaj, bool kendi = true) {
        auto s = t.mesajIsle(mesaj, kendi);
        if (s.yanitBetigi) return *s.yanitBetigi;
        return "LOG:" + s.gunluk;
    }
    static std::string ok(int id, const std::string& j) {
        return "window._rpc[" + std::to_string(id) + "].resolve(" + j + "); window._rpc[" + std::to_string(id) + "] = undefined";
    }
    static std::string red(int id, const std::string& metin) {
        return "window._rpc[" + std::to_string(id) + "].reject(" + json(metin).dump() + "); window._rpc[" +
               std::to_string(id) + "] = undefined";
    }

    void SetUp() override {
        (void)t.bagla("hic", [this] { sira.push_back("hic"); });
        (void)t.bagla("evet", [] { return true; });
        (void)t.bagla("metin", [] { return std::string("merhaba"); });
        (void)t.bagla("harita", [] { return std::map<std::string, json>{{"b", 2}, {"a", json::array({1})}, {"İ", "x"}}; });
        (void)t.bagla("yankı", [this](std::string s) {
            sira.push_back(s);
            return s;
        });
        (void)t.bagla("ikili", [](std::string a, std::string b) { return a.size() == b.size(); });
        (void)t.bagla("birlestir", [](std::string a, std::string b) { return a + b; });
        (void)t.bagla("bayrak", [this](bool b, std::string s) { sira.push_back((b ? "1:" : "0:") + s); });
        (void)t.bagla("liste", [](std::vector<std::string> l) {
            return std::map<std::string, json>{{"n", l.size()}, {"ilk", l.empty() ? "" : l[0]}};
        });
        (void)t.bagla("hatali", []() { return hata{"olmadı"}; });
        (void)t.bagla("hatasiz", []() { return hata{}; });
        (void)t.bagla("degerHata", [](bool b) { return std::pair<std::string, hata>{"değer", b ? hata{"kötü"} : hata{}}; });
        (void)t.bagla("ikiMetin", []() { return std::pair<std::string, std::string>{"a", "b"}; });
        (void)t.bagla("degisken", [](std::string bas, kuyruk<int> k) {
            int t = 0;
            for (int v : k.ogeler) t += v;
            return bas + std::to_string(t);
        });
        (void)t.bagla("bozukUtf8", [] { return std::string("a\xFF" "b"); });
        (void)t.bagla("kendi", [] { return std::string("gizli"); }, Erisim::KendiBelgesi);
    }
};

}  // namespace

TEST_F(tablo, SonucBicimleri) {
    struct {
        std::string mesaj, beklenen;
    } durumlar[] = {
        {R"({"id":1,"method":"hic","params":[]})", ok(1, "null")},
        {R"({"id":2,"method":"evet","params":[]})", ok(2, "true")},
        {R"({"id":3,"method":"metin","params":[]})", ok(3, "\"merhaba\"")},
        {R"({"id":4,"method":"harita","params":[]})", ok(4, R"({"a":[1],"b":2,"İ":"x"})")},
        {R"({"id":5,"method":"yankı","params":["çğ\"\\"]})", ok(5, R"("çğ\"\\")")},
        {R"({"id":6,"method":"hatali","params":[]})", red(6, "olmadı")},
        {R"({"id":7,"method":"hatasiz","params":[]})", ok(7, "null")},
        {R"({"id":8,"method":"degerHata","params":[true]})", red(8, "kötü")},
        {R"({"id":9,"method":"degerHata","params":[false]})", ok(9, "\"değer\"")},
        {R"({"id":10,"method":"ikiMetin","params":[]})", red(10, "second return value must be an error")},
        {R"({"id":11,"method":"baglanmamis","params":[1,2]})", ok(11, "null")},
        {R"({"id":12,"method":"bozukUtf8","params":[]})", ok(12, "\"a\xEF\xBF\xBD" "b\"")},
        {R"({"id":13,"method":"liste","params":[["a","b"]]})", ok(13, R"({"ilk":"a","n":2})")},
        {R"({"id":14,"method":"liste","params":[null]})", ok(14, R"({"ilk":"","n":0})")},
        {R"({"id":15,"method":"degisken","params":["t"]})", ok(15, "\"t0\"")},
        {R"({"id":16,"method":"degisken","params":["t",1,2,3]})", ok(16, "\"t6\"")},
        {R"({"id":-5,"method":"evet"})", ok(-5, "true")},
        {R"({"id":9007199254740993,"method":"evet","params":[]})",
         "window._rpc[9007199254740993].resolve(true); window._rpc[9007199254740993] = undefined"},
    };
    for (auto& d : durumlar) EXPECT_EQ(isle(d.mesaj), d.beklenen) << d.mesaj;
}

TEST_F(tablo, ArgumanDenetimi) {
    struct {
        std::string mesaj, beklenen;
    } durumlar[] = {
        {R"({"id":1,"method":"ikili","params":["a"]})", red(1, "function arguments mismatch")},
        {R"({"id":2,"method":"ikili","params":["a","b","c"]})", red(2, "function arguments mismatch")},
        {R"({"id":3,"method":"hic","params":[1]})", red(3, "function arguments mismatch")},
        {R"({"id":4,"method":"degisken","params":[]})", red(4, "function arguments mismatch")},
        {R"({"id":5,"method":"bayrak","params":["evet","x"]})",
         red(5, "json: cannot unmarshal string into value of type bool")},
        {R"({"id":6,"method":"bayrak","params":[null,null]})", ok(6, "null")},
        {R"({"id":7,"method":"yankı","params":[5]})", red(7, "json: cannot unmarshal number 5 into value of type string")},
        {R"({"id":8,"method":"degisken","params":["t",1,"x"]})",
         red(8, "json: cannot unmarshal string into value of type int")},
        {R"({"id":9,"method":"liste","params":[["a",1]]})",
         red(9, "json: cannot unmarshal number 1 into value of type string")},
        {R"({"id":10,"method":"kendi","params":[]})", ok(10, "\"gizli\"")},
    };
    for (auto& d : durumlar) EXPECT_EQ(isle(d.mesaj), d.beklenen) << d.mesaj;
    // Functions that rejected were never called; the one with null arguments got empty values.
    EXPECT_EQ(sira, std::vector<std::string>{"0:"});
    EXPECT_EQ(isle(R"({"id":11,"method":"kendi","params":[]})", false), red(11, std::string(yalnizKendiBelgesiHatasi)));
    EXPECT_EQ(isle(R"({"id":12,"method":"evet","params":[]})", false), ok(12, "true"));
}

TEST_F(tablo, GecersizMesajlarGunlugeYazilirYanitlanmaz) {
    for (std::string m : {std::string("bu json değil"), std::string(R"({"id":1.5,"method":"hic","params":[]})"),
                          std::string(R"({"id":"1","method":"hic","params":[]})"),
                          std::string(R"({"id":1,"method":"hic","params":{}})"),
                          std::string(R"({"id":1,"method":5,"params":[]})"), std::string("[1,2]"), std::string("null"),
                          std::string(R"({"id":1e2,"method":"hic"})"), std::string(R"({"id":99999999999999999999})"),
                          std::string(R"({"id":1,"method":"hic","params":[)")}) {
        std::string r = isle(m);
        EXPECT_EQ(r.rfind("LOG:invalid RPC message: ", 0), 0u) << m << " -> " << r;
    }
    EXPECT_TRUE(sira.empty());
}

TEST_F(tablo, UyeAdlariHarfDuyarsizDigerleriYokSayilir) {
    EXPECT_EQ(isle(R"({"ID":3,"Method":"yankı","PARAMS":["x"],"fazla":{"a":1}})"), ok(3, "\"x\""));
    EXPECT_EQ(isle(R"({"id":4,"method":"yankı","params":["x"],"Id":5})"), ok(5, "\"x\""));
    EXPECT_EQ(isle(R"({"id":6,"method":"yankı","param\u017F":["ſ"]})"), ok(6, "\"ſ\""));
    EXPECT_EQ(isle(R"({})"), ok(0, "null"));
}

TEST_F(tablo, YenidenBaglamaDegistirir) {
    std::string betik1 = t.bagla("evet", [] { return false; });
    EXPECT_EQ(isle(R"({"id":1,"method":"evet","params":[]})"), ok(1, "false"));
    EXPECT_EQ(betik1, baglamaBetigi("evet"));
}

TEST(Baglama, BetikMetni) {
    std::string b = baglamaBetigi("tk\"Veri");
    EXPECT_EQ(b.rfind("(function() { var name = \"tk\\\"Veri\";", 0), 0u);
    EXPECT_NE(b.find("window.external.invoke(JSON.stringify({"), std::string::npos);
    EXPECT_NE(b.find("nextSeq: 1"), std::string::npos);
    EXPECT_EQ(hataYaniti(7, "a\"b"), "window._rpc[7].reject(\"a\\\"b\"); window._rpc[7] = undefined");
    EXPECT_EQ(basariYaniti(2, "[1]"), "window._rpc[2].resolve([1]); window._rpc[2] = undefined");
}

// What C++ rules out at compile time instead of at call time.
static_assert(!baglanabilir<int>, "a number is not a function");
static_assert(!baglanabilir<std::string>, "a text is not a function");
static_assert(baglanabilir<std::string (*)(std::string)>);
static_assert(baglanabilir<decltype([] { return std::pair<int, hata>{}; })>);
static_assert(!baglanabilir<decltype([] { return std::tuple<int, int, hata>{}; })>, "three results");
static_assert(baglanabilir<decltype([](bool, std::string) {})>);
