#include "install/surec.h"

namespace tk::install {

std::string winArguman(std::string_view a) {
    if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(a);
    // Backslashes are literal except before a quote: then each one is doubled, and the quote
    // itself is escaped. A run of backslashes at the end is doubled before the closing quote.
    std::string r = "\"";
    std::size_t egik = 0;
    for (char c : a) {
        if (c == '\\') {
            ++egik;
            continue;
        }
        if (c == '"') {
            r.append(egik * 2 + 1, '\\');
            r += '"';
        } else {
            r.append(egik, '\\');
            r += c;
        }
        egik = 0;
    }
    r.append(egik * 2, '\\');
    r += '"';
    return r;
}

std::string winKomutSatiri(const std::vector<std::string>& parcalar) {
    std::string r;
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
        if (i) r += ' ';
        r += winArguman(parcalar[i]);
    }
    return r;
}

}  // namespace tk::install
