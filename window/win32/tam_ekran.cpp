// Full screen on Windows: the frame is taken off and the window covers the whole monitor nearest
// to it, taskbar included; leaving puts the style and the placement saved on entry back.
// Window thread only; the flag (tam_ekran.cpp) is the one piece other threads read.
#include <windows.h>

#include "core/sistem_win32.h"
#include "window/tam_ekran.h"
#include "window/yerlesim.h"

namespace tk::window {
namespace {

constexpr LONG_PTR cerceveBitleri = 0x00CF0000;  // caption, system menu, sizing frame, min/max boxes
constexpr UINT girisBayraklari = SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;
constexpr UINT cikisBayraklari = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

// The window as it was before full screen; the window thread alone touches these.
LONG_PTR kayitliStil = 0;
WINDOWPLACEMENT kayitliYerlesim{};

}  // namespace

bool tamEkranDegistir(webview::pencereTutamaci pencere) {
    namespace s = core::sistem;
    HWND w = static_cast<HWND>(pencere);
    if (!w) return false;
    if (!tamEkranMi()) {
        LONG_PTR stil = s::GetWindowLongPtrW(w, GWL_STYLE);
        WINDOWPLACEMENT y{};
        y.length = sizeof y;
        (void)s::GetWindowPlacement(w, &y);
        MONITORINFO m{};
        m.cbSize = sizeof m;
        if (!s::GetMonitorInfoW(s::MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &m)) return false;
        kayitliStil = stil;
        kayitliYerlesim = y;
        (void)s::SetWindowLongPtrW(w, GWL_STYLE, stil & ~cerceveBitleri);
        const RECT& r = m.rcMonitor;
        (void)s::SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, girisBayraklari);
        tamEkranKaydet(true);
        return true;
    }
    // The maximised bit stays out until the placement is applied: a window that already counts as
    // maximised is not maximised again, and would keep the monitor's rectangle with its frame now
    // showing. SetWindowPlacement maximises it afresh and puts the bit back.
    (void)s::SetWindowLongPtrW(w, GWL_STYLE, kayitliStil & ~static_cast<LONG_PTR>(WS_MAXIMIZE));
    (void)s::SetWindowPlacement(w, &kayitliYerlesim);
    (void)s::SetWindowPos(w, nullptr, 0, 0, 0, 0, cikisBayraklari);
    tamEkranKaydet(false);
    return false;
}

}  // namespace tk::window
