/*
 * Builds the script and command texts from small fragments without running anything. Values such
 * as names, paths and descriptions pass through psTirnak, while registry key paths are put between
 * plain quotes unchanged and so must hold no quote character. The fragments of kisayol need $w to
 * exist already, so they come after kisayolOnEki in one script. A finished script goes through
 * psArgumanlari; the text of temizlikKomutu is cmd syntax instead, which cmdKomutSatiri can place
 * after /C.
 */
#include "install/kabuk.h"

#include "install/surec.h"

namespace tk::install {
namespace {

// UTF-8 length of a single-quote character at s[i] (' or U+2018..U+201B), else 0.
std::size_t tekTirnakBoyu(std::string_view s, std::size_t i) {
    if (s[i] == '\'') return 1;
    // The typographic quotes are three bytes in UTF-8: U+2019 is E2 80 99, and 98 to 9B in the
    // last byte covers U+2018 to U+201B. The size check comes first, so a text cut off inside a
    // character is never read past its end.
    if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80) {
        const auto c = static_cast<unsigned char>(s[i + 2]);
        if (c >= 0x98 && c <= 0x9B) return 3;
    }
    return 0;
}

// Working folder of a shortcut: the target's folder (the text before its last separator).
std::string_view klasoru(std::string_view yol) {
    auto k = yol.find_last_of("\\/");
    if (k == std::string_view::npos) return {};
    // Without the separator "C:" would mean the drive's current folder, so "C:\x.exe" gives "C:\"
    // while "C:\a\x.exe" gives "C:\a".
    if (k == 2 && yol[1] == ':') return yol.substr(0, 3);  // "C:\"
    return yol.substr(0, k);
}

}  // namespace

std::string psTirnak(std::string_view s) {
    std::string r = "'";
    r.reserve(s.size() + 2);
    for (std::size_t i = 0; i < s.size();) {
        if (std::size_t n = tekTirnakBoyu(s, i)) {
            // The same quote is written twice, not a plain one added, so it reads back unchanged:
            // it's becomes 'it''s'.
            r.append(s.substr(i, n));
            r.append(s.substr(i, n));
            i += n;
        } else {
            r += s[i++];
        }
    }
    r += '\'';
    return r;
}

std::string kisayol(std::string_view dosya, std::string_view hedef, std::string_view argumanlar, std::string_view simge,
                    std::string_view aciklama) {
    std::string r = "$k=$w.CreateShortcut(" + psTirnak(dosya) + ");";
    r += "$k.TargetPath=" + psTirnak(hedef) + ";";
    r += "$k.Arguments=" + psTirnak(argumanlar) + ";";
    r += "$k.IconLocation=" + psTirnak(std::string(simge) + ",0") + ";";
    r += "$k.Description=" + psTirnak(aciklama) + ";";
    r += "$k.WorkingDirectory=" + psTirnak(klasoru(hedef)) + ";";
    r += "$k.Save();";
    return r;
}

std::string kaldirmaAnahtari(std::string_view ad) {
    return "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + std::string(ad);
}

std::string kaldirmaKaydiBetigi(std::string_view anahtarYolu, std::string_view gorunenAd, std::string_view simge,
                                std::string_view program, const std::optional<std::string>& adres) {
    // The key path is one of two fixed forms whose variable part is an application key, so it is
    // written as it is, inside the literal.
    std::string r = "$p='" + std::string(anahtarYolu) + "';New-Item -Path $p -Force|Out-Null;";
    r += "Set-ItemProperty $p DisplayName " + psTirnak(gorunenAd);
    r += ";Set-ItemProperty $p DisplayVersion " + psTirnak("1.1.0");
    r += ";Set-ItemProperty $p Publisher 'TEVAKO';";
    r += "Set-ItemProperty $p DisplayIcon " + psTirnak(simge);
    // The double quotes belong to the stored value: they keep a program path with spaces in one
    // piece when Windows runs the entry.
    r += ";Set-ItemProperty $p UninstallString " + psTirnak("\"" + std::string(program) + "\" --kaldir");
    // The separator leads each optional part and the next line starts with its own, so leaving the
    // address out still gives a valid script.
    if (adres) r += ";Set-ItemProperty $p URLInfoAbout " + psTirnak(*adres);
    r += ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;";
    return r;
}

std::string kaldirmaKaydiSilmeBetigi(std::string_view anahtarYolu) {
    return "Remove-Item '" + std::string(anahtarYolu) + "' -Recurse -Force -ErrorAction SilentlyContinue";
}

std::vector<std::string> psArgumanlari(std::string_view betik) {
    // PowerShell takes everything after -Command as the script, so the script has to stay the last
    // argument.
    return {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command", std::string(betik)};
}

std::optional<std::string> temizlikKomutu(std::string_view klasor) {
    if (klasor.empty() || klasor.find_first_of("%\"") != std::string_view::npos) return std::nullopt;
    // Three pings are sent about a second apart, which makes the wait. The single & runs rmdir
    // whatever ping returns.
    return "ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"" + std::string(klasor) + "\"";
}

std::string cmdKomutSatiri(std::string_view program, std::string_view metin) {
    std::string r = winArguman(program) + " /C ";
    // For example "C:\a b\x.exe" -s is sent as ""C:\a b\x.exe" -s", and cmd drops only the outer
    // pair.
    if (!metin.empty() && metin.front() == '"') return r + "\"" + std::string(metin) + "\"";
    return r + std::string(metin);
}

}  // namespace tk::install
