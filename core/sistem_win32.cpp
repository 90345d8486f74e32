#include "core/sistem_win32.h"

namespace tk::core::sistem {

void (*bul(const wchar_t* kutuphane, const char* ad))() {
    // The library stays loaded for the life of the process (most already are: user32, shell32).
    HMODULE m = LoadLibraryExW(kutuphane, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!m) return nullptr;
    return reinterpret_cast<void (*)()>(GetProcAddress(m, ad));
}

}  // namespace tk::core::sistem
