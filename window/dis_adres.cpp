#include "window/dis_adres.h"

#include <string>

namespace tk::window {
namespace {

bool harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool onaltilik(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The header name of one "name=value" field of a mailto query, percent escapes decoded and in
// lower case, as mail programs read it.
std::string alanAdi(std::string_view alan) {
    std::string r;
    for (std::size_t k = 0; k < alan.size() && alan[k] != '='; ++k) {
        char c = alan[k];
        if (c == '%' && k + 2 < alan.size() && onaltilik(alan[k + 1]) && onaltilik(alan[k + 2])) {
            c = static_cast<char>(std::stoi(std::string(alan.substr(k + 1, 2)), nullptr, 16));
            k += 2;
        }
        r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return r;
}

// A mail link may fill in the subject, the text and the copies; every other field ("attach=",
// "from=", headers of any kind) is left out, so a page cannot make the mail program add a file
// or anything else the user did not write.
std::string mailtoSuz(const std::string& adres) {
    const std::size_t soru = adres.find('?');
    if (soru == std::string::npos) return adres;
    const std::size_t diyez = adres.find('#', soru);
    const std::string sorgu = adres.substr(soru + 1, diyez == std::string::npos ? std::string::npos : diyez - soru - 1);
    std::string kalan;
    std::size_t bas = 0;
    while (bas <= sorgu.size()) {
        std::size_t son = sorgu.find('&', bas);
        if (son == std::string::npos) son = sorgu.size();
        const std::string_view alan = std::string_view(sorgu).substr(bas, son - bas);
        const std::string ad = alanAdi(alan);
        if (ad == "subject" || ad == "body" || ad == "cc" || ad == "bcc") {
            if (!kalan.empty()) kalan += '&';
            kalan += alan;
        }
        bas = son + 1;
    }
    std::string r = adres.substr(0, soru);
    if (!kalan.empty()) r += "?" + kalan;
    if (diyez != std::string::npos) r += adres.substr(diyez);
    return r;
}

}  // namespace

bool acmaSiniri::izin(saat::time_point an) {
    std::lock_guard k(m_);
    while (!son_.empty() && an - son_.front() >= std::chrono::seconds(1)) son_.pop_front();
    if (son_.size() >= enFazlaAcmaSaniyede) return false;
    son_.push_back(an);
    return true;
}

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
    if (sema == "mailto") return mailtoSuz(r);
    return r;
}

}  // namespace tk::window
