#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"

using tk::json;

namespace {

// What the library's writer gives for a text: the bytes jsonMetin must reproduce.
std::string kutuphane(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

TEST(JsonMetin, BilinenKacislar) {
    struct {
        std::string metin, beklenen;
    } durumlar[] = {
        {"", R"("")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"çğİı €😀", "\"çğİı €😀\""},
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        // The same within a long plain run, so the eight-byte steps meet it.
        {"abcdefghijklmnop\"qrstuvwxyz0123456789\x1e", R"("abcdefghijklmnop\"qrstuvwxyz0123456789\u001e")"},
    };
    for (auto& d : durumlar) {
        EXPECT_EQ(tk::jsonMetin(d.metin), d.beklenen) << d.metin;
        EXPECT_EQ(tk::jsonYaz(json(d.metin)), d.beklenen) << d.metin;
    }
    std::string h = "önce";
    tk::jsonMetinEkle(h, "x\n");
    EXPECT_EQ(h, "önce\"x\\n\"");
}

// Every byte pair, and every well-formed and ill-formed sequence shape, at each offset of an
// eight-byte step: the quick writer's bytes equal the library's, replacement included.
TEST(JsonMetin, KutuphaneIleAyni) {
    std::vector<std::string> metinler;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) metinler.push_back({static_cast<char>(a), static_cast<char>(b)});
    const char* diziler[] = {"\xC2\x80",
                             "\xDF\xBF",
                             "\xC0\x80",
                             "\xC1\xBF",
                             "\xE0\xA0\x80",
                             "\xE0\x9F\xBF",
                             "\xED\x9F\xBF",
                             "\xED\xA0\x80",
                             "\xEF\xBF\xBF",
                             "\xF0\x90\x80\x80",
                             "\xF0\x8F\xBF\xBF",
                             "\xF4\x8F\xBF\xBF",
                             "\xF4\x90\x80\x80",
                             "\xF5\x80\x80\x80",
                             "\xE2\x82",
                             "\xF0\x9F\x98",
                             "\x80",
                             "\xBF\xBF",
                             "\xE2\x82\xAC\x80",
                             "\xC3"};
    for (const char* d : diziler)
        for (int once = 0; once < 17; ++once)
            for (const char* sonra : {"", "x", "\"1234567", "abcdefghijk"})
                metinler.push_back(std::string(static_cast<std::size_t>(once), 'q') + d + sonra);
    // Pseudo-random texts over an alphabet rich in the bytes that matter.
    const std::string alfabe = std::string("aZ9 \"\\/\b\t\n\f\r\x01\x1f\x7f", 16) +
                               "\x80\xBF\xC2\xC3\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF\xA0\x9F\x8F\x90";
    std::uint32_t t = 12345;
    for (int i = 0; i < 30000; ++i) {
        std::string s;
        t = t * 1103515245u + 12345u;
        std::size_t boy = (t >> 16) % 40;
        for (std::size_t k = 0; k < boy; ++k) {
            t = t * 1103515245u + 12345u;
            // Mostly plain letters, so valid multi-byte sequences and long runs both occur.
            std::uint32_t r = (t >> 16) % 100;
            s += r < 50 ? static_cast<char>('a' + r % 26) : alfabe[r % alfabe.size()];
        }
        metinler.push_back(s);
    }
    std::size_t farkli = 0;
    for (auto& s : metinler) {
        if (tk::jsonMetin(s) != kutuphane(s) && ++farkli < 10) ADD_FAILURE() << "fark: " << testing::PrintToString(s);
    }
    EXPECT_EQ(farkli, 0u);
}
