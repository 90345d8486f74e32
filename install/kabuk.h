// Texts of the Windows shell commands the install runs: PowerShell scripts for shortcuts and the
// uninstall entry, and the delayed clean-up through cmd. Pure text functions, portable so every
// build can test them; install/kabuk_win32.cpp runs them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::install {

// A PowerShell single-quoted literal of s. Inside such a literal PowerShell ends the string at
// any of the five single-quote characters (' U+2018 U+2019 U+201A U+201B) and reads two of them
// in a row as one, so each of the five is doubled. A typographic quote in a user name, folder or
// description therefore stays text and can never end the literal and run the rest as code.
[[nodiscard]] std::string psTirnak(std::string_view s);

// One shortcut through the WScript.Shell object held in $w: file, target, arguments, icon (",0"
// is added: first icon of the file), description; the working folder is the target's folder.
[[nodiscard]] std::string kisayol(std::string_view dosya, std::string_view hedef, std::string_view argumanlar,
                                  std::string_view simge, std::string_view aciklama);
// The prefix that creates $w; one script is this prefix followed by the fragments.
inline constexpr std::string_view kisayolOnEki = "$w=New-Object -ComObject WScript.Shell;";

// Registry path of an uninstall entry under the current user; ad is "TEVAKO-Masaustu" or
// "TEVAKO-" + an application key (lower-case ASCII, written as it is).
[[nodiscard]] std::string kaldirmaAnahtari(std::string_view ad);

// The script that writes one uninstall entry. adres: URLInfoAbout, not written when absent.
[[nodiscard]] std::string kaldirmaKaydiBetigi(std::string_view anahtarYolu, std::string_view gorunenAd,
                                              std::string_view simge, std::string_view program,
                                              const std::optional<std::string>& adres);
// The script that removes it; a missing entry is no error.
[[nodiscard]] std::string kaldirmaKaydiSilmeBetigi(std::string_view anahtarYolu);

// The six arguments of a PowerShell run after the program name.
[[nodiscard]] std::vector<std::string> psArgumanlari(std::string_view betik);

// The command cmd runs after "/C" to remove an install folder about two seconds later, once the
// process that holds its executable has ended. Nothing when the path cannot be written so that
// cmd reads it as written: cmd expands %NAME% even inside double quotes and has no escape for it
// there, and a double quote would end the quoted path.
[[nodiscard]] std::optional<std::string> temizlikKomutu(std::string_view klasor);

// Command line of `program /C metin` such that cmd runs exactly metin. cmd does not split its
// command line the way the C runtime does: it takes everything after "/C" as the command, but
// when that begins with a double quote it may strip the first and the last quote of the line.
// A text that begins with a quote is therefore wrapped in one more pair, which cmd strips.
[[nodiscard]] std::string cmdKomutSatiri(std::string_view program, std::string_view metin);

}  // namespace tk::install
