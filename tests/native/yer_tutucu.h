// The carried page texts hold placeholders that the program fills in when it starts. These two
// helpers let a test state the expected result independently of the code under test: count the
// placeholders, and build "the carried text with only the placeholders swapped" by hand.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tk::test {

// How often aranan occurs in metin, counting non-overlapping occurrences from the left.
inline std::size_t kacKez(std::string_view metin, std::string_view aranan) {
    std::size_t n = 0;
    for (auto i = metin.find(aranan); i != std::string_view::npos; i = metin.find(aranan, i + aranan.size())) ++n;
    return n;
}

// metin with every occurrence of yer replaced by deger, left to right; the inserted text is not
// searched again.
inline std::string hepsiniDegistir(std::string metin, std::string_view yer, std::string_view deger) {
    for (auto i = metin.find(yer); i != std::string::npos; i = metin.find(yer, i + deger.size()))
        metin.replace(i, yer.size(), deger);
    return metin;
}

}  // namespace tk::test
