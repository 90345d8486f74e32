#include "window/dis_adres.h"

#include <string>

#include "webview/adres.h"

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
    if (sema != "https" && sema != "http" && sema != "mailto" && sema != "tel" && sema != "sms" && sema != "whatsapp")
        return std::nullopt;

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

namespace tk::window {
namespace {

char kucukHarf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// h is alan itself or one of its subdomains (both lower case).
bool alanIcinde(std::string_view h, std::string_view alan) {
    if (alan.empty() || h.size() < alan.size()) return false;
    if (h == alan) return true;
    return h.size() > alan.size() + 1 && h.substr(h.size() - alan.size()) == alan &&
           h[h.size() - alan.size() - 1] == '.';
}

// An empty page: about:blank with or without a query or fragment, in any letter case.
bool bosSayfa(std::string_view a) {
    if (a.empty()) return true;
    constexpr std::string_view bos = "about:blank";
    if (a.size() < bos.size()) return false;
    for (std::size_t i = 0; i < bos.size(); ++i)
        if (kucukHarf(a[i]) != bos[i]) return false;
    return a.size() == bos.size() || a[bos.size()] == '#' || a[bos.size()] == '?';
}

}  // namespace

bool girisSunucusuMu(std::string_view adres, std::string_view alanlar) {
    const std::string h = webview::adresSunucusu(adres);
    if (h.empty()) return false;
    std::size_t bas = 0;
    while (bas <= alanlar.size()) {
        std::size_t son = alanlar.find(',', bas);
        if (son == std::string_view::npos) son = alanlar.size();
        if (alanIcinde(h, alanlar.substr(bas, son - bas))) return true;
        bas = son + 1;
    }
    return false;
}

bool ozellikliMi(std::string_view ozellikler) {
    // The features text is split at white space, commas and "=" pairs the way browsers read it;
    // only the names count.
    std::size_t i = 0;
    while (i < ozellikler.size()) {
        while (i < ozellikler.size() && (ozellikler[i] == ' ' || ozellikler[i] == ',' || ozellikler[i] == '\t' ||
                                         ozellikler[i] == '\n' || ozellikler[i] == '\r' || ozellikler[i] == '\f'))
            ++i;
        std::string ad;
        while (i < ozellikler.size() && ozellikler[i] != ' ' && ozellikler[i] != ',' && ozellikler[i] != '=' &&
               ozellikler[i] != '\t' && ozellikler[i] != '\n' && ozellikler[i] != '\r' && ozellikler[i] != '\f')
            ad += kucukHarf(ozellikler[i++]);
        while (i < ozellikler.size() && ozellikler[i] == ' ') ++i;
        if (i < ozellikler.size() && ozellikler[i] == '=') {
            ++i;
            while (i < ozellikler.size() && ozellikler[i] == ' ') ++i;
            while (i < ozellikler.size() && ozellikler[i] != ' ' && ozellikler[i] != ',') ++i;
        }
        if (!ad.empty() && ad != "noopener" && ad != "noreferrer") return true;
    }
    return false;
}

webview::YeniPencere yeniPencereKarari(const webview::yeniPencereIstegi& istek, std::string_view saticiAlani,
                                       std::string_view girisAlanlari) {
    using webview::YeniPencere;
    if (bosSayfa(istek.Adres)) return YeniPencere::Acilir;
    const std::string h = webview::adresSunucusu(istek.Adres);
    if (h.empty()) return disAdresi(istek.Adres) ? YeniPencere::Disarida : YeniPencere::Reddet;
    if (istek.Ozellikli) return YeniPencere::Acilir;
    // The app's own pages keep their window even where the vendor domain is a sign-in host too.
    const std::string sahip = webview::adresSunucusu(istek.Sahip);
    if (alanIcinde(h, saticiAlani) || (!sahip.empty() && h == sahip)) return YeniPencere::BuPencerede;
    if (girisSunucusuMu(istek.Adres, girisAlanlari)) return YeniPencere::Acilir;
    return disAdresi(istek.Adres) ? YeniPencere::Disarida : YeniPencere::Reddet;
}

}  // namespace tk::window
