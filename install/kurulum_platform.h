// What the install flows (install/kurulum.h) need from the platform, and from the entry.
//
// The flows themselves — which files, shortcuts and entries an install makes, in which order,
// and what each failure means — are the same on every platform and live in install/kurulum.cpp.
// Everything that differs per platform is a step here. Each platform fills the steps in
// platformOrtami(), in its own file:
//   Windows  install/kurulum_win32.cpp  (.lnk shortcuts and the uninstall entry through PowerShell,
//                                        clean-up through a delayed cmd run)
//   Linux    install/kurulum_linux.cpp  (.desktop launchers, no uninstall entry)
// The entry (app/platform_*.cpp) adds its own services (mesaj, soru, taskbar identity, the
// application window) before it calls a flow. Tests build a kurulumOrtami of their own with
// recording steps, so the order of a flow can be checked without a real shell.
//
// Paths are UTF-8 texts made by install/klasor.h; the flows never build paths from the
// environment themselves.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::install {

// One shortcut (a Start-menu or desktop entry) to make.
struct kisayolBilgisi {
    std::string klasor;      // folder that receives it (Start-menu folder or desktop folder)
    std::string ad;          // shown name; the file name is kisayolYolu(klasor, ad)
    std::string hedef;       // full path of the executable it starts; also gives the working folder
    std::string argumanlar;  // command-line arguments, "" for none
    std::string simge;       // full path of the icon file (from simgeYolu)
    std::string aciklama;    // description / tooltip
};

// The entry in the platform's list of installed programs.
struct kaldirmaKaydi {
    std::string ad;                    // key name under the uninstall list: "TEVAKO-Masaustu" or "TEVAKO-" + key
    std::string gorunenAd;             // DisplayName
    std::string simge;                 // DisplayIcon: full icon path
    std::string program;               // installed executable; UninstallString is it in double quotes + " --kaldir"
    std::optional<std::string> adres;  // URLInfoAbout; nothing = not written (suite), "" = written empty
};

struct kurulumOrtami {
    // ---- platform steps (platformOrtami fills them) ----

    // Full path of the shortcut file named ad in klasor: klasor\ad.lnk on Windows,
    // klasor/ad.desktop on Linux. Pure text; used both to make and to remove shortcuts.
    std::function<std::string(std::string_view klasor, std::string_view ad)> kisayolYolu;

    // Makes every shortcut of the list, in list order, in one run. A shortcut that exists is
    // replaced. "" on success, else the error text shown to the user (Windows: the PowerShell
    // runner's text, e.g. "exit status 1"). Shortcuts made before a failure stay.
    std::function<std::string(const std::vector<kisayolBilgisi>&)> kisayollariYap;

    // Writes the uninstall entry (Windows: one PowerShell run under HKCU's uninstall list).
    // Failures are not reported. Linux: does nothing (the .desktop files are the whole install).
    std::function<void(const kaldirmaKaydi&)> kaldirmaKaydiYaz;

    // Removes the uninstall entry named ad (see kaldirmaKaydi::ad); a missing entry is no error.
    // Linux: does nothing.
    std::function<void(std::string_view ad)> kaldirmaKaydiSil;

    // Starts, without waiting, the removal of an install folder that may hold the running
    // executable: it must outlive this process and act about two seconds later (Windows: cmd
    // with ping and rmdir). Failure to start is ignored.
    std::function<void(std::string_view klasor)> temizlikBaslat;

    // Copies the executable kaynak to hedef so that hedef is never half-written: the bytes go to
    // hedef + ".yeni" (created or truncated, mode 0755), hedef is removed (failure ignored), then
    // ".yeni" is renamed to hedef, replacing it. "" on success, else the error text of the read,
    // the write or the rename (the first that failed); a partial ".yeni" may remain.
    std::function<std::string(std::string_view kaynak, std::string_view hedef)> programKopyala;

    // Full path of the icon file of an application key inside klasor, as shortcuts and the
    // uninstall entry name it (Windows: klasor\KEY.ico). Pure text.
    std::function<std::string(std::string_view klasor, std::string_view anahtar)> simgeYolu;

    // Writes the carried icon of anahtar to simgeYolu(klasor, anahtar) (mode 0644; the platform
    // may add other forms it needs beside it). false when the key has no icon or writing failed;
    // callers ignore the result. The folder exists already.
    std::function<bool(std::string_view klasor, std::string_view anahtar)> simgeYaz;

    // Full path of the running executable; nothing when it cannot be determined.
    std::function<std::optional<std::string>()> calisanDosya;

    // Starts an executable without arguments and without waiting; failure ignored.
    std::function<void(const std::string& program)> programBaslat;

    // ---- entry services (the entry fills them; install flows of the launcher need none) ----

    std::function<void(std::string_view baslik, std::string_view metin)> mesaj;
    std::function<bool(std::string_view baslik, std::string_view metin)> soru;  // true for Yes
    std::function<void(std::string_view kimlik)> uygulamaKimligiAyarla;
    // Opens the application's window (cloud app or offline program) with the title, and returns
    // when it has been closed.
    std::function<void(std::string_view baslik)> pencereAc;
};

// The platform steps of this build, entry services left empty.
[[nodiscard]] kurulumOrtami platformOrtami();

}  // namespace tk::install
