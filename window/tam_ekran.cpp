/*
 * Stores the last recorded full-screen state; it does not query the window.
 */
#include "window/tam_ekran.h"

#include <atomic>

namespace tk::window {
namespace {
std::atomic<bool> bayrak{false};
}

bool tamEkranMi() { return bayrak.load(); }
void tamEkranKaydet(bool tam) { bayrak.store(tam); }

}  // namespace tk::window
