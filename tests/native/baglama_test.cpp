/*
 * Feeds JSON call messages to the binding table and compares the whole reply, byte for byte, with
 * the script the page would run. The fixture binds functions covering the different result and
 * argument shapes, and the table tests push messages through one helper that returns either the
 * reply script or the log line. The tests on the decoder below it work without the fixture: they
 * compare the quick reader with the JSON library and pin which messages it must leave to the
 * library. The last fixture tests cover long results and the road on which a text result travels
 * beside the script instead of inside it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "tests/native/rpc_fark.h"
#include "webview/baglama.h"

using namespace tk::webview;
using tk::json;

namespace {

// GoogleTest builds a new fixture object for each test, so the table and the record of calls start
// empty and a rebinding in one test cannot leak into another. The bound lambdas may hold this
// because the table that stores them is a member of the same object.
struct tablo : ::testing::Test {
    baglamaTablosu t;
    std::vector<std::string> sira;  // what the bound functions saw

    // Handles a message and returns the reply script or "LOG:" + the log line.
    std::string isle(const std::string& mesaj, bool kendi = true) {
        // The second argument says whether the message comes from the window's own document.
        // Bindings made with Erisim::KendiBelgesi answer only when it is true.
        auto s = t.mesajIsle(mesaj, kendi);
        if (s.yanitBetigi) return *s.yanitBetigi;
        return "LOG:" + s.gunluk;
    }
    // Here j is pasted in as finished JSON, so a text result must bring its own quotes: ok(3,
    // "\"merhaba\"") gives resolve("merhaba"). The helper red differs, since it takes plain text
    // and does the quoting itself.
    static std::string ok(int id, const std::string& j) {
        return "window._rpc[" + std::to_string(id) + "].resolve(" + j + "); window._rpc[" + std::to_string(id) +
               "] = undefined";
    }
    static std::string red(int id, const std::string& metin) {
        return "window._rpc[" + std::to_string(id) + "].reject(" + json(metin).dump() + "); window._rpc[" +
               std::to_string(id) + "] = undefined";
    }

    // Runs before each test. The results of bagla are dropped here because it returns the
    // page-side script for the name, which only the rebinding test looks at.
    void SetUp() override {
        (void)t.bagla("hic", [this] { sira.push_back("hic"); });
        (void)t.bagla("evet", [] { return true; });
        (void)t.bagla("metin", [] { return std::string("merhaba"); });
        (void)t.bagla("harita", [] {
            // std::map orders its keys by bytes, so the reply lists a, b, İ although b is written
            // first here. The expected text in SonucBicimleri relies on that order.
            return std::map<std::string, json>{{"b", 2}, {"a", json::array({1})}, {"İ", "x"}};
        });
        (void)t.bagla("yankı", [this](std::string s) {
            // Recording the argument lets a test tell a call that was refused from one that ran
            // and then failed.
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
        (void)t.bagla("degerHata", [](bool b) {
            // The pair stands for a value or an error: a filled hata rejects with its text and the
            // value is dropped, while an empty hata resolves with the value.
            return std::pair<std::string, hata>{"değer", b ? hata{"kötü"} : hata{}};
        });
        (void)t.bagla("ikiMetin", []() { return std::pair<std::string, std::string>{"a", "b"}; });
        (void)t.bagla("degisken", [](std::string bas, kuyruk<int> k) {
            // The tail takes whatever follows the first argument, possibly nothing: ["t",1,2,3]
            // gives "t6" and ["t"] gives "t0". The first argument stays compulsory, so an empty
            // list is a mismatch.
            int t = 0;
            for (int v : k.ogeler) t += v;
            return bas + std::to_string(t);
        });
        (void)t.bagla("bozukUtf8", [] {
            // The literal is split because a hex escape takes every hex digit after it, and b is
            // one. Byte FF cannot occur in UTF-8, so the script reply carries U+FFFD in its place.
            return std::string(
                "a\xFF"
                "b");
        });
        (void)t.bagla(
            "kendi", [] { return std::string("gizli"); }, Erisim::KendiBelgesi);
    }
};

}  // namespace

// A name nobody bound resolves with null instead of rejecting, and missing params count as an
// empty list. The last id is 2^53 + 1, which a double cannot hold, so it shows that ids stay
// integers all the way; its reply is spelled out because ok takes an int.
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
        {R"({"id":12,"method":"bozukUtf8","params":[]})", ok(12,
                                                             "\"a\xEF\xBF\xBD"
                                                             "b\"")},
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

// The argument count is checked exactly unless the function ends in a tail, and each argument must
// have the JSON type of its parameter. null is the exception: it becomes the empty value, so
// [null,null] reaches bayrak as false and "".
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
        {R"({"id":7,"method":"yankı","params":[5]})",
         red(7, "json: cannot unmarshal number 5 into value of type string")},
        {R"({"id":8,"method":"degisken","params":["t",1,"x"]})",
         red(8, "json: cannot unmarshal string into value of type int")},
        {R"({"id":9,"method":"liste","params":[["a",1]]})",
         red(9, "json: cannot unmarshal number 1 into value of type string")},
        {R"({"id":10,"method":"kendi","params":[]})", ok(10, "\"gizli\"")},
    };
    for (auto& d : durumlar) EXPECT_EQ(isle(d.mesaj), d.beklenen) << d.mesaj;
    // Functions that rejected were never called; the one with null arguments got empty values.
    EXPECT_EQ(sira, std::vector<std::string>{"0:"});
    // The same binding that answered case 10 now rejects, because the message is marked as coming
    // from another document. The next line shows that ordinary bindings ignore that mark.
    EXPECT_EQ(isle(R"({"id":11,"method":"kendi","params":[]})", false), red(11, std::string(yalnizKendiBelgesiHatasi)));
    EXPECT_EQ(isle(R"({"id":12,"method":"evet","params":[]})", false), ok(12, "true"));
}

TEST_F(tablo, GecersizMesajlarGunlugeYazilirYanitlanmaz) {
    // The id must be written as an integer: 1e2 equals 100 but is a floating-point form, and
    // 99999999999999999999 is beyond the unsigned 64-bit range. Some of these messages carry a
    // readable id and still get no reply, only a log line.
    for (std::string m :
         {std::string("bu json değil"), std::string(R"({"id":1.5,"method":"hic","params":[]})"),
          std::string(R"({"id":"1","method":"hic","params":[]})"),
          std::string(R"({"id":1,"method":"hic","params":{}})"), std::string(R"({"id":1,"method":5,"params":[]})"),
          std::string("[1,2]"), std::string("null"), std::string(R"({"id":1e2,"method":"hic"})"),
          std::string(R"({"id":99999999999999999999})"), std::string(R"({"id":1,"method":"hic","params":[)")}) {
        std::string r = isle(m);
        // rfind with position 0 looks at the start of the text only, so this is a prefix test; the
        // rest of the log line is left open.
        EXPECT_EQ(r.rfind("LOG:invalid RPC message: ", 0), 0u) << m << " -> " << r;
    }
    EXPECT_TRUE(sira.empty());
}

// JavaScript texts can hold half a surrogate pair, which JSON.stringify escapes alone. Such a
// call is still answered: each unpaired half arrives as U+FFFD, pairs and everything else as
// written, and an escaped backslash before "u" is no escape.
TEST_F(tablo, YalnizVekilYarisiYanitlanir) {
    struct {
        std::string mesaj, beklenen;
    } durumlar[] = {
        {R"({"id":1,"method":"yankı","params":["\ud800"]})", ok(1, "\"\uFFFD\"")},
        {R"({"id":2,"method":"yankı","params":["a\udc00b"]})", ok(2, "\"a\uFFFDb\"")},
        {R"({"id":3,"method":"yankı","params":["\ud83d\ude00\ud83d"]})", ok(3, "\"😀\uFFFD\"")},
        {R"({"id":4,"method":"yankı","params":["\ude00\ud83d"]})", ok(4, "\"\uFFFD\uFFFD\"")},
        {R"({"id":5,"method":"yankı","params":["\ud83d\u0041\\ud800"]})", ok(5, "\"\uFFFDA\\\\ud800\"")},
        {R"({"id":6,"method":"birlestir","params":["\"\ud800","x"]})", ok(6, "\"\\\"\uFFFDx\"")},
        {R"({"id":7,"method":"kendi","params":["\udbff"]})", red(7, std::string(yalnizKendiBelgesiHatasi))},
    };
    for (auto& d : durumlar) {
        // A message naming kendi is sent as if from a foreign document, so its expected reply is
        // the refusal. That case shows that a lone half in the arguments does not keep the refusal
        // from reaching the page.
        EXPECT_EQ(isle(d.mesaj, d.mesaj.find("kendi") == std::string::npos), d.beklenen) << d.mesaj;
        EXPECT_EQ(tk::test::rpcFarki(d.mesaj), "") << d.mesaj;
    }
    // Broken in another way too: still a log line, never a guess.
    for (std::string m : {std::string(R"({"id":8,"method":"yankı","params":["\ud800"])"),
                          std::string(R"({"id":9,"method":"yankı","params":["\ud800", x]})")})
        EXPECT_EQ(isle(m).rfind("LOG:invalid RPC message: ", 0), 0u) << m;
}

TEST_F(tablo, UyeAdlariHarfDuyarsizDigerleriYokSayilir) {
    EXPECT_EQ(isle(R"({"ID":3,"Method":"yankı","PARAMS":["x"],"fazla":{"a":1}})"), ok(3, "\"x\""));
    // When two names match the same member, the later one wins: id 4 is read first, then Id 5, and
    // the reply goes to 5.
    EXPECT_EQ(isle(R"({"id":4,"method":"yankı","params":["x"],"Id":5})"), ok(5, "\"x\""));
    // The escape stands for ſ (U+017F), which folds to s, so this name counts as params. The ſ
    // inside the argument is data and comes back unchanged.
    EXPECT_EQ(isle(R"({"id":6,"method":"yankı","param\u017F":["ſ"]})"), ok(6, "\"ſ\""));
    // Missing members take their empty values, id 0 and no method name, and the call then ends
    // like one to an unbound name.
    EXPECT_EQ(isle(R"({})"), ok(0, "null"));
}

TEST_F(tablo, YenidenBaglamaDegistirir) {
    std::string betik1 = t.bagla("evet", [] { return false; });
    EXPECT_EQ(isle(R"({"id":1,"method":"evet","params":[]})"), ok(1, "false"));
    EXPECT_EQ(betik1, baglamaBetigi("evet"));
}

TEST(Baglama, BetikMetni) {
    std::string b = baglamaBetigi("tk\"Veri");
    // The name lands inside a JavaScript string literal, so its quote must arrive escaped;
    // unescaped, it would end the literal early.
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
// Two results pass when the second is a hata. The ikiMetin binding above shows the other side: a
// pair with a wrong second type still binds and is refused only when called.
static_assert(baglanabilir<decltype([] { return std::pair<int, hata>{}; })>);
static_assert(!baglanabilir<decltype([] { return std::tuple<int, int, hata>{}; })>, "three results");
static_assert(baglanabilir<decltype([](bool, std::string) {})>);

// Call messages whose decoding has a trap in it. The quick reader either builds exactly the
// library's value or leaves the message to the library; "hizli" says which one it must do, so
// the table also proves that the quick road is really taken where it matters.
TEST(RpcCoz, HizliYolKutuphaneIleAyni) {
    struct {
        std::string mesaj;
        // True speaks of reading the JSON, not of accepting the call: an id of "1" or a top-level
        // array is read quickly and turned down afterwards.
        bool hizli;
    } durumlar[] = {
        {R"({"id":3,"method":"tkVeri","params":["urunler"]})", true},
        {" \t\r\n{ \"id\" : 3 ,\n\"method\":\"a\" , \"params\" : [ 1 , \"x\" ] } \r\n", true},
        {R"({"ID":3,"Method":"a","PARAMS":[true,false,null],"fazla":{"a":[1,{"b":null}]}})", true},
        {R"({"id":1,"Id":5,"id":7})", true},  // first place, last value: Id wins
        {R"({"id":1,"params":[1],"params":[2,3]})", true},
        {R"({"id":2,"param\u017F":["x"],"\u212Aey":1,"ı\u0130d":4})", true},
        {"{\"param\xC5\xBF\":[\"ſ\"],\"\xE2\x84\xAA\":1}", true},
        {R"({"id":null,"method":null,"params":null})", true},
        {R"({"id":-0,"params":[0,-0,9223372036854775807,18446744073709551615,-9223372036854775808]})", true},
        {R"({"id":1,"params":[18446744073709551616,-9223372036854775809,1.5,-0.0,0.1,1e308,5e-324,2E+3,1e-400]})",
         true},
        {R"({"id":9223372036854775807})", true},
        {R"({"id":-9223372036854775808})", true},
        {R"({"id":9223372036854775808})", true},   // unsigned beyond int64: rejected after decoding
        {R"({"id":18446744073709551616})", true},  // a float: rejected
        {R"({"id":1.0})", true},
        {R"({"id":"1"})", true},
        {R"({"id":1,"method":5})", true},
        {R"({"id":1,"params":{}})", true},
        {R"([1,2])", true},
        {R"("x")", true},
        {R"(null)", true},
        {R"({"id":1,"params":["\"\\\/\b\f\n\r\t\u0000\u00e7\u00E7\ud83d\ude00\uFFFF"]})", true},
        {"{\"params\":[\"\x7f çğ € 😀 \xF4\x8F\xBF\xBF\"]}", true},
        {R"({"id":1,"params":[{"b":1,"a":2,"b":3}]})", true},
        {R"({"id":1,"params":[[],{},[[]],[{}]]})", true},
        // Everything below is an error or an unusual form: the library decides alone.
        {R"({"id":1,"params":[1e309]})", false},
        {R"({"id":1,"params":[-1e309]})", false},
        {"\xEF\xBB\xBF{\"id\":1}", false},
        {"\xEF\xBB{\"id\":1}", false},
        {"", false},
        {" ", false},
        {"{", false},
        {"{\"id\":1", false},
        {R"({"id":1,})", false},
        {R"({"id":1,"params":[1,]})", false},
        {R"({"id":01})", false},
        {R"({"id":-})", false},
        {R"({"id":1.})", false},
        {R"({"id":.5})", false},
        {R"({"id":+1})", false},
        {R"({"id":1e})", false},
        {R"({"id":1}x)", false},
        {R"({"id":1} {})", false},
        {R"({"id":tru})", false},
        {R"({"id":nulll})", false},
        {R"({'id':1})", false},
        {R"({"id":1 /* c */})", false},
        {R"({id:1})", false},
        {"{\"params\":[\"a\tb\"]}", false},
        {std::string("{\"params\":[\"a\0b\"]}", 17), false},
        {std::string("{\"id\":1}\0", 9), false},
        {"{\"params\":[\"\xFF\"]}", false},
        {"{\"params\":[\"\xC0\x80\"]}", false},
        {"{\"params\":[\"\xED\xA0\x80\"]}", false},
        {"{\"params\":[\"\xF4\x90\x80\x80\"]}", false},
        {"{\"params\":[\"\xE2\x82\"]}", false},
        {R"({"params":["\ud83d"]})", false},
        {R"({"params":["\ud83dx"]})", false},
        {R"({"params":["\ud83d\u0041"]})", false},
        {R"({"params":["\ude00"]})", false},
        {R"({"params":["\u12G4"]})", false},
        {R"({"params":["\x"]})", false},
        {R"({"params":["\)", false},
        {R"({"params":["abc)", false},
        {std::string(300, '[') + std::string(300, ']'), false},
    };
    for (auto& d : durumlar) {
        EXPECT_EQ(tk::test::rpcFarki(d.mesaj), "") << d.mesaj;
        EXPECT_EQ(ic::hizliAyristir(d.mesaj).has_value(), d.hizli) << d.mesaj;
    }
}

// A long argument with escapes and multi-byte letters scattered through it: the record is the
// library's, and the text arrives whole.
TEST(RpcCoz, UzunMetinKutuphaneIleAyni) {
    std::string metin;
    // A fixed seed makes the text the same in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps at 2^32 by definition.
    std::uint32_t t = 7;
    const char* parcalar[] = {"abcdefghij", "\"", "\\", "\n", "ç", "€", "😀", "\x01", "/", "\x7f"};
    while (metin.size() < (1u << 20)) {
        t = t * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // cycles. First round: t becomes 3429651764, shifted right by 16 that is 52332, and the
        // remainder 2 picks the backslash. Pieces are added whole, so the text stays valid UTF-8.
        metin += parcalar[(t >> 16) % 10];
    }
    std::string m = R"({"id":12,"method":"tkVeriYaz","params":["urunler",)" + tk::jsonMetin(metin) + "]}";
    // Stops the test if the quick reader gave the message up; the checks below could then pass on
    // the library's work alone.
    ASSERT_TRUE(ic::hizliAyristir(m).has_value());
    EXPECT_EQ(tk::test::rpcFarki(m), "");
    std::string h;
    auto r = rpcCoz(m, h);
    ASSERT_TRUE(r) << h;
    ASSERT_EQ(r->Params.size(), 2u);
    EXPECT_EQ(r->Params[1].get<std::string>(), metin);
}

TEST_F(tablo, UzunMetinYanitiKutuphaneninYazdigi) {
    std::string metin;
    // Only the first nine of the literal's eleven bytes are used: each round takes F0 9F 98 of the
    // emoji but not its closing 80, while ç stays whole.
    for (int i = 0; i < 100000; ++i) metin += "a\"ç\x01\n😀\\"[i % 9];  // also cuts multi-byte letters: invalid UTF-8
    std::string gecerli;
    for (int i = 0; i < 20000; ++i) gecerli += "ab\"ç\x01\n😀\\";
    for (const std::string& s : {metin, gecerli}) {
        (void)t.bagla("uzun", [s] { return s; });
        // Binding the name again in each round replaces the function before it. The replace
        // handler is needed for the expected text because the library's default handler throws on
        // invalid UTF-8.
        EXPECT_EQ(isle(R"({"id":4,"method":"uzun","params":[]})"),
                  ok(4, json(s).dump(-1, ' ', false, json::error_handler_t::replace)));
    }
}

// The text-result road: a text result goes as it is only where the page gets exactly the string
// the reply script gives it; every other outcome keeps the script, unchanged.
TEST_F(tablo, MetinYoluAyniMetniVerirGerisiBetik) {
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only "a".
    std::string nul("a\0b", 3);
    (void)t.bagla("nul", [nul] { return nul; });
    (void)t.bagla("kontrol", [] { return std::string("\"\\\x01\n\t\u2028ş😀"); });
    struct {
        std::string mesaj;
        std::optional<std::string> metin;  // the text road, or nothing: the script as without it
    } durumlar[] = {
        {R"({"id":1,"method":"metin","params":[]})", "merhaba"},
        {R"({"id":2,"method":"yankı","params":[""]})", ""},
        {R"({"id":3,"method":"kontrol","params":[]})", "\"\\\x01\n\t\u2028ş😀"},
        {R"({"id":4,"method":"nul","params":[]})", std::nullopt},
        {R"({"id":5,"method":"bozukUtf8","params":[]})", std::nullopt},
        {R"({"id":6,"method":"evet","params":[]})", std::nullopt},
        {R"({"id":7,"method":"hatali","params":[]})", std::nullopt},
        {R"({"id":8,"method":"degerHata","params":[false]})", "değer"},
        {R"({"id":9,"method":"kendi","params":[]})", std::nullopt},  // refused: not the window's own document
        {R"({"id":10,"method":"ikili","params":["a"]})", std::nullopt},
    };
    for (auto& d : durumlar) {
        const bool kendi = d.mesaj.find("kendi") == std::string::npos;
        // Each message is handled twice, first with the text road allowed and then without it, so
        // the second result serves as the reference for the first.
        auto ayri = t.mesajIsle(d.mesaj, kendi, true);
        auto betik = t.mesajIsle(d.mesaj, kendi, false);
        ASSERT_TRUE(betik.yanitBetigi) << d.mesaj;
        EXPECT_FALSE(betik.metinSonucu) << d.mesaj;
        if (!d.metin) {
            EXPECT_EQ(ayri.yanitBetigi, betik.yanitBetigi) << d.mesaj;
            EXPECT_FALSE(ayri.metinSonucu) << d.mesaj;
            continue;
        }
        ASSERT_TRUE(ayri.metinSonucu) << d.mesaj;
        // Exactly one of the two may be set; with both, the same call could be answered twice.
        EXPECT_FALSE(ayri.yanitBetigi) << d.mesaj;
        EXPECT_EQ(*ayri.metinSonucu, *d.metin) << d.mesaj;
        // Six characters, {"id":, stand before the number in each message, and stoll stops at the
        // comma after it. The id is needed here because no script carries it.
        EXPECT_EQ(ayri.ID, std::stoll(d.mesaj.substr(6)));
        // The string the reply script resolves with, read back with a JSON parser, is the same.
        const std::string& b = *betik.yanitBetigi;
        // Nine is the length of ".resolve(", so the cut starts at the value. The end is searched
        // from the back, so that similar characters inside the text could not shorten it.
        auto bas = b.find(".resolve(") + 9, son = b.rfind("); window._rpc[");
        EXPECT_EQ(json::parse(b.substr(bas, son - bas)).get<std::string>(), *ayri.metinSonucu) << d.mesaj;
    }
    // The script names a variable m where the other replies hold a literal, so the text itself
    // never has to be escaped into it.
    EXPECT_EQ(metinYanitiGovdesi(42), "window._rpc[42].resolve(m); window._rpc[42] = undefined");
}
