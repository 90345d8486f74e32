// Window layout memory: every shell window reopens where it was left, per window key.
//
// File "pencere-" + key + ".json" in the data folder: a compact JSON array of five integers,
// [3 when maximised else 1, left, top, right, bottom of the normal (restored) rectangle].
// A watcher samples the window every 3 seconds and rewrites the file when the text changes; the
// restorer runs once when the next window of that key is created and puts it back if the saved
// rectangle is still sensible on the present monitors.
#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "webview/webview.h"

namespace tk::window {

using webview::pencereTutamaci;

// The placement record (the Win32 WINDOWPLACEMENT layout).
struct yerlesim {
    std::uint32_t Length = 44;
    std::uint32_t Flags = 0;
    std::uint32_t ShowCmd = 1;  // 1 normal, 2 minimised, 3 maximised
    std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    std::int32_t L = 0, T = 0, R = 0, B = 0;  // normal rectangle
};

struct dikdortgen {
    std::int32_t L = 0, T = 0, R = 0, B = 0;
};

inline constexpr std::int32_t enKucukGenislik = 500;
inline constexpr std::int32_t enKucukYukseklik = 350;

[[nodiscard]] std::string yerlesimDosyasi(std::string_view anahtar);

// The five numbers of a layout file; nothing for anything but a JSON array of exactly five whole
// numbers that fit 32 bits (no fractions, exponents, nulls or text after the array).
[[nodiscard]] std::optional<std::array<std::int32_t, 5>> yerlesimCoz(std::string_view metin);

// The placement to restore from the five numbers, or nothing: a width below 500 or a height below
// 350 (32-bit arithmetic), or, when positions are known, a rectangle that touches no monitor.
[[nodiscard]] std::optional<yerlesim> geriYuklenecek(const std::array<std::int32_t, 5>& d,
                                                     std::span<const dikdortgen> monitorler, bool konumBilinir);

// The file text for a placement: [3|1,L,T,R,B].
[[nodiscard]] std::string yerlesimMetni(const yerlesim& y);

// One tick of the watcher: the text to write, or nothing (window gone, minimised, in full
// screen, or unchanged since the last write). sonYazilan is updated when a text is returned.
[[nodiscard]] std::optional<std::string> yerlesimAdimi(const std::optional<yerlesim>& durum, bool tamEkran,
                                                       std::string& sonYazilan);

// The restorer handed to the host as CreatedCallback: true when it has placed and shown the window.
[[nodiscard]] std::function<bool(pencereTutamaci)> yerlesimYukle(std::string anahtar);

// The done signal of a watcher.
class bitisSinyali {
   public:
    void kapat();
    // Waits up to the given time; true when the signal has been closed.
    [[nodiscard]] bool bekle(std::chrono::milliseconds sure);

   private:
    std::mutex m_;
    std::condition_variable cv_;
    bool kapali_ = false;
};

// The watcher task: runs until the signal closes. Write failures are silent (the next change
// tries again).
void yerlesimIzle(std::string anahtar, pencereTutamaci pencere, bitisSinyali& bitis);

// ---- Platform part (window/gtk on Linux) ----
// Window thread: start following the window's placement (where the platform needs it).
void yerlesimTakibiBaslat(pencereTutamaci pencere);
// Window thread: the present monitors' rectangles.
[[nodiscard]] std::vector<dikdortgen> monitorler();
// False where the desktop does not tell window positions (Wayland): only size and state count.
[[nodiscard]] bool konumBilinir();
// Window thread: puts the window at the placement and shows it; true on success.
[[nodiscard]] bool yerlesimUygula(pencereTutamaci pencere, const yerlesim& y);
// Any thread: the window's current placement; nothing when the window is gone.
[[nodiscard]] std::optional<yerlesim> yerlesimAl(pencereTutamaci pencere);

}  // namespace tk::window
