#include "window/dis_adres.h"

namespace tk::window {
namespace {

bool harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool onaltilik(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<std::string> disAdresi(std::string_view metin) {
    for (char c : metin) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return std::nullopt;
    }
    // The scheme: a letter, then letters, digits, "+", "-", "." up to the first colon.
    std::size_t i = 0;
    if (metin.empty() || !harf(metin[0])) return std::nullopt;
    while (i < metin.size() && (harf(metin[i]) || (metin[i] >= '0' && metin[i] <= '9') || metin[i] == '+' ||
                                metin[i] == '-' || metin[i] == '.'))
        ++i;
    if (i >= metin.size() || metin[i] != ':') return std::nullopt;
    std::string sema;
    for (char c : metin.substr(0, i)) sema += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    if (sema != "https" && sema != "http" && sema != "mailto" && sema != "tel") return std::nullopt;

    std::string r = sema;
    static constexpr char onalti[] = "0123456789ABCDEF";
    for (std::size_t k = i; k < metin.size(); ++k) {
        char c = metin[k];
        auto b = static_cast<unsigned char>(c);
        if (c == '%') {
            if (k + 2 >= metin.size()) return std::nullopt;
            if (!onaltilik(metin[k + 1]) || !onaltilik(metin[k + 2])) return std::nullopt;
            r += c;
        } else if (b >= 0x80 || c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
                   c == '{' || c == '|' || c == '}') {
            r += '%';
            r += onalti[b >> 4];
            r += onalti[b & 15];
        } else {
            r += c;
        }
    }
    return r;
}

}  // namespace tk::window
