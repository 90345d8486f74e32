// Layout memory on Windows: the placement is the system's own record, read and written as it is.
// GetWindowPlacement and IsWindow only read window state, so the watcher may call them from its
// own thread; everything else runs on the window thread.
#include <windows.h>

#include "core/sistem_win32.h"
#include "window/yerlesim.h"

namespace tk::window {

// The shell's record is the system's, field for field.
static_assert(sizeof(WINDOWPLACEMENT) == 44 && sizeof(yerlesim) == 44);

namespace {

HWND hwnd(pencereTutamaci p) { return static_cast<HWND>(p); }

BOOL CALLBACK monitorEkle(HMONITOR m, HDC, LPRECT, LPARAM veri) {
    MONITORINFO b{};
    b.cbSize = sizeof b;
    if (core::sistem::GetMonitorInfoW(m, &b)) {
        const RECT& r = b.rcMonitor;
        reinterpret_cast<std::vector<dikdortgen>*>(veri)->push_back({r.left, r.top, r.right, r.bottom});
    }
    return TRUE;
}

}  // namespace

// Nothing to follow: Windows answers the placement of any window at any time.
void yerlesimTakibiBaslat(pencereTutamaci) {}

std::vector<dikdortgen> monitorler() {
    std::vector<dikdortgen> r;
    (void)core::sistem::EnumDisplayMonitors(nullptr, nullptr, monitorEkle, reinterpret_cast<LPARAM>(&r));
    return r;
}

bool konumBilinir() { return true; }

bool yerlesimUygula(pencereTutamaci pencere, const yerlesim& y) {
    // A rectangle that touches no monitor is turned down before it gets here (geriYuklenecek);
    // asking the system once more keeps a monitor unplugged in between from catching the window.
    RECT r{y.L, y.T, y.R, y.B};
    if (!core::sistem::MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return false;
    WINDOWPLACEMENT w{};
    w.length = sizeof w;
    w.flags = y.Flags;
    w.showCmd = y.ShowCmd;
    w.ptMinPosition = {y.MinX, y.MinY};
    w.ptMaxPosition = {y.MaxX, y.MaxY};
    w.rcNormalPosition = r;
    // Shows the window in the saved state, maximised or normal.
    return core::sistem::SetWindowPlacement(hwnd(pencere), &w) != FALSE;
}

std::optional<yerlesim> yerlesimAl(pencereTutamaci pencere) {
    if (!pencere || !core::sistem::IsWindow(hwnd(pencere))) return std::nullopt;
    WINDOWPLACEMENT w{};
    w.length = sizeof w;
    if (!core::sistem::GetWindowPlacement(hwnd(pencere), &w)) return std::nullopt;
    yerlesim y;
    y.Flags = w.flags;
    y.ShowCmd = w.showCmd;
    y.MinX = w.ptMinPosition.x;
    y.MinY = w.ptMinPosition.y;
    y.MaxX = w.ptMaxPosition.x;
    y.MaxY = w.ptMaxPosition.y;
    y.L = w.rcNormalPosition.left;
    y.T = w.rcNormalPosition.top;
    y.R = w.rcNormalPosition.right;
    y.B = w.rcNormalPosition.bottom;
    return y;
}

}  // namespace tk::window
