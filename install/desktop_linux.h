// Texts of the launcher files (".desktop" desktop entries) the Linux install writes: the
// counterpart of the Windows shortcut. Pure text functions, tested alone; install/kurulum_linux.cpp
// writes them to disk.
//
// A desktop entry is read in three layers, and every value we write passes all three unchanged:
//   1. the key file: a value ends at the line end, spaces around "=" are dropped, and "\s" "\n"
//      "\t" "\r" "\\" stand for space, line feed, tab, carriage return and backslash;
//   2. in Exec only, after that: an argument holding a reserved character (space, quotes,
//      backslash, "$", "`", ";", "&", "|", "<", ">", "~", "*", "?", "#", "(", ")", tab, line
//      feed) stands in double quotes, inside which '"', "`", "$" and "\" carry a backslash;
//   3. in Exec also: "%" starts a field code, so a literal "%" is written "%%".
// A path or name holding "$(...)", quotes, semicolons, "%" or line breaks therefore stays plain
// text; nothing in it ever reaches a shell.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::install {

// One launcher: what the desktop shows and what it starts.
struct desktopGirdisi {
    std::string ad;        // Name: the shortcut's title
    std::string aciklama;  // Comment: the tooltip
    std::string program;   // absolute path of the executable
    std::vector<std::string> argumanlar;
    std::string simge;          // Icon: absolute path of a PNG file
    std::string klasor;         // Path: working folder of the started program
    std::string pencereSinifi;  // StartupWMClass: the window class the started program sets
};

// A display text (Name, Comment) as a key-file value. Line breaks, tabs and backslashes are
// escaped, spaces at either end become "\s" (readers drop them otherwise), other control
// characters are left out (the format has no way to write them) and invalid UTF-8 becomes U+FFFD.
[[nodiscard]] std::string desktopMetni(std::string_view s);

// A path as a key-file value (Icon, Path): escaped like a display text, but a path the format
// cannot carry exactly (a control character other than tab, line feed and carriage return, or
// invalid UTF-8) gives nothing: a launcher must never point at a different file.
[[nodiscard]] std::optional<std::string> desktopYolu(std::string_view yol);

// One Exec argument before the key-file escaping: quoted when it holds a reserved character or is
// empty, with "%" doubled.
[[nodiscard]] std::string execArgumani(std::string_view a);

// The whole Exec value as written in the file (all three layers); nothing when a part cannot be
// carried exactly (see desktopYolu).
[[nodiscard]] std::optional<std::string> execDegeri(const std::vector<std::string>& parcalar);

// The whole file; nothing when the program, icon or folder path cannot be carried exactly. A
// program path with "%" is started through /bin/sh (see the source), every other one directly.
[[nodiscard]] std::optional<std::string> desktopDosyasi(const desktopGirdisi& g);

// File name of the launcher for a shortcut name: the name with "/" turned into "-" and control
// characters left out (so it is one file name in the folder it is meant for), then ".desktop".
[[nodiscard]] std::string desktopDosyaAdi(std::string_view ad);

}  // namespace tk::install
