// The suite install and uninstall, and the single-app build's start, install and uninstall.
// Portable flows over the steps of install/kurulum_platform.h; they run on the main thread and
// block it while the platform's shell runs (the launcher window does not react meanwhile).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/katalog.h"
#include "install/kurulum_platform.h"

namespace tk::install {

// Installed executable and error text ("" = none). The path is empty when the install failed
// before any shortcut was attempted.
struct kurulumSonucu {
    std::string yol;
    std::string hata;
};

// Suite install: executable, icons, Start-menu folder with one shortcut per cloud app and the
// launcher, desktop shortcuts for the launcher and the picked keys, uninstall entry.
[[nodiscard]] kurulumSonucu kur(const kurulumOrtami& o, const std::vector<std::string>& anahtarlar);
// Suite uninstall; every failure is ignored, returns after the final message was closed.
void kaldir(const kurulumOrtami& o);

// What the install texts promise, in the desktop's own words: Windows has the Start menu and
// Control Panel; a Linux desktop has an applications menu and no uninstall list of its own, so
// there the way back is the program's "--kaldir" option. kurulumMaddeleri is the single-app
// install question's list, acmaYeriMetni ends its success message, menuKurMetni and
// menuKuruluMetni are the launcher's status line before and after an install.
#ifdef _WIN32
inline constexpr std::string_view kurulumMaddeleri =
    "• Başlat menüsü › TEVAKO klasörüne ve masaüstüne kısayol eklenir\n• Yönetici izni gerekmez\n• Denetim Masası › "
    "Programlar'dan kaldırılabilir";
inline constexpr std::string_view acmaYeriMetni = "Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.";
inline constexpr std::string_view menuKurMetni = "Programı kurarak Başlat menüsüne ve masaüstüne kısayolları ekleyin.";
inline constexpr std::string_view menuKuruluMetni =
    "Başlat menüsü › TEVAKO klasöründe her uygulamanın kendi kısayolu var.";
#else
inline constexpr std::string_view kurulumMaddeleri =
    "• Uygulama menüsüne (TEVAKO) ve masaüstüne kısayol eklenir\n• Yönetici izni gerekmez\n• Programı \"--kaldir\" "
    "seçeneğiyle başlatarak kaldırabilirsiniz";
inline constexpr std::string_view acmaYeriMetni = "Masaüstündeki ve uygulama menüsündeki kısayoldan açabilirsiniz.";
inline constexpr std::string_view menuKurMetni =
    "Programı kurarak uygulama menüsüne ve masaüstüne kısayolları ekleyin.";
inline constexpr std::string_view menuKuruluMetni = "Uygulama menüsünde her uygulamanın kendi kısayolu var.";
#endif

// The single-app build's start: true when the start was handled completely (install offer,
// uninstall or the application's window). Needs the entry services of the ortam.
[[nodiscard]] bool tekilCalis(const kurulumOrtami& o, const std::vector<std::string>& argumanlar,
                              const core::uygulama& u);
[[nodiscard]] kurulumSonucu tekilKur(const kurulumOrtami& o, const core::uygulama& u);
void tekilKaldir(const kurulumOrtami& o, const core::uygulama& u);

}  // namespace tk::install
