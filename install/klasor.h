// Every place on disk the system reads or writes, derived from the user's environment.
//
// Windows: LOCALAPPDATA (or USERPROFILE\AppData\Local), APPDATA and USERPROFILE, exactly as the
// installer and the shortcuts expect. Linux maps the same places to the desktop's conventions:
//   local                 $XDG_DATA_HOME, else $HOME/.local/share
//   suite install folder  local/Programs/TEVAKO        (kept apart from the data folder, so an
//   single-app folder     local/Programs/TEVAKO-KEY     uninstall can never reach the data)
//   data folder           local/TEVAKO/Veri
//   Start-menu folder     local/applications/TEVAKO
//   desktop folder        XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else $HOME/Desktop
//   export folder         $HOME/Documents/TEVAKO
//   temporary folder      $TMPDIR, else /tmp
// Nothing here creates or changes anything; every call reads the environment again.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/katalog.h"

namespace tk::install {

// The platform's separator and path rules.
[[nodiscard]] std::string yolBirlestir(std::initializer_list<std::string_view> parcalar);
// Join and clean with Windows rules (backslash, drive letters, UNC), on every platform.
[[nodiscard]] std::string winBirlestir(std::initializer_list<std::string_view> parcalar);
[[nodiscard]] std::string winTemizle(std::string_view yol);
// Join and clean with POSIX rules.
[[nodiscard]] std::string posixBirlestir(std::initializer_list<std::string_view> parcalar);
[[nodiscard]] std::string posixTemizle(std::string_view yol);

// An environment variable as UTF-8 ("" when unset).
[[nodiscard]] std::string ortam(std::string_view ad);

[[nodiscard]] std::string yerel();
[[nodiscard]] std::string evKlasoru();
[[nodiscard]] std::string kurulumKlasoru();
[[nodiscard]] std::string kurulumDosyasi();  // the suite executable in its install folder
[[nodiscard]] std::string veriKlasoru();
// Where the carried WebView2 loader copy is written when the system must load it (Windows).
[[nodiscard]] std::string yukleyiciKlasoru();
[[nodiscard]] std::string baslatKlasoru();
[[nodiscard]] std::string masaustu();
[[nodiscard]] std::string disaKlasoru();  // export folder
[[nodiscard]] std::string geciciKlasor();
[[nodiscard]] std::string tekilKlasor(const core::uygulama& u);
[[nodiscard]] std::string tekilDosya(const core::uygulama& u);  // a file name, not a path

[[nodiscard]] bool dirVar(std::string_view yol);
[[nodiscard]] bool fileVar(std::string_view yol);

// Full path of the running executable; nothing when it cannot be determined.
[[nodiscard]] std::optional<std::string> calisanDosya();
// The folder part of a path ("." when there is none).
[[nodiscard]] std::string klasorKismi(std::string_view yol);
// Two folder texts equal when they differ only in letter case (Windows); exactly equal (Linux).
[[nodiscard]] bool ayniKlasor(std::string_view a, std::string_view b);
// True when the running executable lies directly in the suite install folder.
[[nodiscard]] bool kuruluMu();

}  // namespace tk::install
