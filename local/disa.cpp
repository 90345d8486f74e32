/*
 * Writes exports under a name the page supplies. disaKaydet first has disaAdi cut that name down
 * to a single file name or refuse it, then creates the folder, writes the content and shows the
 * file. On Windows disaAdi also asks aygitAdiMi, because a device name would not open an ordinary
 * file.
 */
#include "local/disa.h"

#include "install/dosya.h"
#include "install/klasor.h"

namespace tk::local {
namespace {

bool bosluk(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Changes A-Z only, so the bytes of UTF-8 letters pass through untouched whatever the locale.
std::string kucukAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

}  // namespace

// "COM1 .txt" is cut to "com1 ", then to "com1", and counts as a device; "com10" leaves "10" after
// the prefix and does not.
bool aygitAdiMi(std::string_view ad) {
    // The device is named by the part before the first dot, ignoring trailing spaces and case.
    std::string gov = kucukAscii(ad.substr(0, ad.find('.')));
    while (!gov.empty() && gov.back() == ' ') gov.pop_back();
    if (gov == "con" || gov == "prn" || gov == "aux" || gov == "nul" || gov == "conin$" || gov == "conout$")
        return true;
    if ((gov.rfind("com", 0) == 0 || gov.rfind("lpt", 0) == 0)) {
        std::string_view son = std::string_view(gov).substr(3);
        if (son.size() == 1 && son[0] >= '0' && son[0] <= '9') return true;
        // Superscript one, two and three count as digits here too.
        if (son == "\xC2\xB9" || son == "\xC2\xB2" || son == "\xC2\xB3") return true;
    }
    return false;
}

std::optional<std::string> disaAdi(std::string_view ad) {
    std::size_t b = 0, s = ad.size();
    while (b < s && bosluk(static_cast<unsigned char>(ad[b]))) ++b;
    while (s > b && bosluk(static_cast<unsigned char>(ad[s - 1]))) --s;
    // The cuts run in order: " C:\tmp\a.csv " is trimmed, then loses everything up to the last
    // separator, leaving "a.csv".
    std::string_view a = ad.substr(b, s - b);
    auto k = a.find_last_of("\\/");
    if (k != std::string_view::npos) a = a.substr(k + 1);
    // Reached with a drive only when no separator followed it, as in "C:a.csv", which becomes
    // "a.csv". The 0x20 bit folds the letter to lower case for the range test.
    if (a.size() >= 2 && a[1] == ':' && ((a[0] | 0x20) >= 'a' && (a[0] | 0x20) <= 'z')) a = a.substr(2);
    if (a.empty() || a == "." || a == "..") return std::nullopt;
    // A colon left over, as in "a.csv:x", would name an alternate stream on NTFS.
    if (a.find_first_of("\\/:*?\"<>|") != std::string_view::npos) return std::nullopt;
#ifdef _WIN32
    if (aygitAdiMi(a)) return std::nullopt;
    // Windows drops trailing dots and spaces, so "a.csv." would land as another file.
    if (a.back() == '.' || a.back() == ' ') return std::nullopt;
#endif
    return std::string(a);
}

std::string disaKaydet(std::string_view ad, std::string_view icerik) {
    auto dosyaAdi = disaAdi(ad);
    if (!dosyaAdi) return "";
    std::string klasor = install::disaKlasoru();
    install::klasorOlustur(klasor);
    std::string yol = install::yolBirlestir({klasor, *dosyaAdi});
    // A folder already bearing this name cannot be replaced by a file.
    if (install::dirVar(yol)) return "";
    std::string veri;
    std::string kucuk = kucukAscii(*dosyaAdi);
    bool csv = kucuk.size() >= 4 && kucuk.compare(kucuk.size() - 4, 4, ".csv") == 0;
    // Spreadsheet programs such as Excel take the mark as the sign of UTF-8; without it they may
    // misread non-ASCII letters.
    if (csv) veri = "\xEF\xBB\xBF";
    veri.append(icerik);
    if (!install::guvenliYaz(yol, veri, install::Yedek::Yok).empty()) return "";
    dosyayiGoster(yol);
    return yol;
}

}  // namespace tk::local
