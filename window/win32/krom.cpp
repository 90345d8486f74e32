// Title bar, icon and minimising of a shell window on Windows. Window thread only.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/sistem_win32.h"
#include "core/varlik.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "core/metin_win32.h"
#include "window/krom.h"
#include "window/win32/simge.h"

namespace tk::window {
namespace {

HWND hwnd(webview::pencereTutamaci p) { return static_cast<HWND>(p); }

struct baslikOzniteligi {
    DWORD numara;
    std::uint32_t deger;
};

// Dark mode (20, and 19 as systems before Windows 10 20H1 number it), then the caption and its
// text in the shell's colours (COLORREF, 0x00BBGGRR). A system that does not know an attribute
// refuses it and keeps its own look for that part; the others still apply.
constexpr baslikOzniteligi baslikOznitelikleri[] = {
    {20, 1},
    {19, 1},
    {35, 0x0020110B},  // #0B1120, the shell's background
    {36, 0x00F5EBE6},  // #E6EBF5, the shell's text
};

}  // namespace

void koyuBaslik(webview::pencereTutamaci pencere) {
    const auto& dwm = core::sistem::DwmSetWindowAttribute;
    if (!pencere || !dwm.var()) return;
    for (const auto& o : baslikOznitelikleri) {
        std::uint32_t deger = o.deger;
        (void)dwm(hwnd(pencere), o.numara, &deger, static_cast<DWORD>(sizeof deger));
    }
}

std::string simgeDosyasi(std::string_view anahtar) {
    std::string ad = std::string(anahtar) + ".ico";
    std::string kurulu = install::yolBirlestir({install::kurulumKlasoru(), "simge", ad});
    if (install::fileVar(kurulu)) return kurulu;
    auto gomulu = core::varlik("simge/" + ad);
    if (!gomulu) return "";
    std::string gecici = install::yolBirlestir({install::geciciKlasor(), "tevako-" + ad});
    (void)install::guvenliYaz(gecici, *gomulu, install::Yedek::Yok);
    return gecici;
}

void simgeAta(webview::pencereTutamaci pencere, std::string_view anahtar) {
    if (!pencere) return;
    std::string dosya = simgeDosyasi(anahtar);
    if (dosya.empty()) return;  // the window keeps the executable's own icon
    core::u16 yol(dosya);
    // The handles stay alive for the life of the process: the window keeps using them.
    for (auto [hangisi, boy] : {std::pair<WPARAM, int>{ICON_BIG, 256}, std::pair<WPARAM, int>{ICON_SMALL, 32}}) {
        HANDLE h = core::sistem::LoadImageW(nullptr, yol, IMAGE_ICON, boy, boy, LR_LOADFROMFILE);
        if (h) (void)core::sistem::SendMessageW(hwnd(pencere), WM_SETICON, hangisi, reinterpret_cast<LPARAM>(h));
    }
}

void kucult(webview::pencereTutamaci pencere) {
    if (pencere) (void)core::sistem::ShowWindow(hwnd(pencere), SW_MINIMIZE);
}

}  // namespace tk::window
