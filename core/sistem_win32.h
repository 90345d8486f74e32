// The Win32 procedures the shell's own window code calls (message boxes, placement, monitors,
// styles, icons, the title bar, the taskbar identity). Each is looked up by name in its system
// library the first time it is used, so a procedure an older system lacks (DwmSetWindowAttribute,
// SetCurrentProcessExplicitAppUserModelID) costs a missing feature, never a program that will not
// start. The libraries are taken from the system folder only, never from the program's or the
// current folder. The web view host resolves its own procedures.
//
// Windows build only. Any thread may call; a procedure that is not there does nothing and answers
// the zero value of its result type (var() tells beforehand).
#pragma once
#include <windows.h>

#include <atomic>
#include <utility>

namespace tk::core::sistem {

// The address of a procedure of a system library, or null.
[[nodiscard]] void (*bul(const wchar_t* kutuphane, const char* ad))();

template <class T>
class yordam {
   public:
    constexpr yordam(const wchar_t* kutuphane, const char* ad) noexcept : kutuphane_(kutuphane), ad_(ad) {}
    yordam(const yordam&) = delete;
    yordam& operator=(const yordam&) = delete;

    [[nodiscard]] T al() const {
        // Two threads may both look it up at first; they find the same address.
        if (!arandi_.load(std::memory_order_acquire)) {
            adres_.store(bul(kutuphane_, ad_), std::memory_order_relaxed);
            arandi_.store(true, std::memory_order_release);
        }
        return reinterpret_cast<T>(adres_.load(std::memory_order_relaxed));
    }
    [[nodiscard]] bool var() const { return al() != nullptr; }

    template <class... A>
    auto operator()(A&&... a) const -> decltype(std::declval<T>()(std::forward<A>(a)...)) {
        using sonuc = decltype(std::declval<T>()(std::forward<A>(a)...));
        T f = al();
        if (!f) return sonuc{};
        return f(std::forward<A>(a)...);
    }

   private:
    const wchar_t* kutuphane_;
    const char* ad_;
    mutable std::atomic<void (*)()> adres_{nullptr};
    mutable std::atomic<bool> arandi_{false};
};

// Declared here rather than taken from the SDK headers, which offer them only for newer targets.
using DwmSetWindowAttributeTuru = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
using SetCurrentProcessExplicitAppUserModelIDTuru = HRESULT(WINAPI*)(PCWSTR);

inline constexpr wchar_t user32[] = L"user32.dll";

inline const yordam<decltype(&::MessageBoxW)> MessageBoxW{user32, "MessageBoxW"};
inline const yordam<decltype(&::ShowWindow)> ShowWindow{user32, "ShowWindow"};
inline const yordam<decltype(&::SendMessageW)> SendMessageW{user32, "SendMessageW"};
inline const yordam<decltype(&::LoadImageW)> LoadImageW{user32, "LoadImageW"};
inline const yordam<decltype(&::GetWindowPlacement)> GetWindowPlacement{user32, "GetWindowPlacement"};
inline const yordam<decltype(&::SetWindowPlacement)> SetWindowPlacement{user32, "SetWindowPlacement"};
inline const yordam<decltype(&::MonitorFromRect)> MonitorFromRect{user32, "MonitorFromRect"};
inline const yordam<decltype(&::MonitorFromWindow)> MonitorFromWindow{user32, "MonitorFromWindow"};
inline const yordam<decltype(&::GetMonitorInfoW)> GetMonitorInfoW{user32, "GetMonitorInfoW"};
inline const yordam<decltype(&::EnumDisplayMonitors)> EnumDisplayMonitors{user32, "EnumDisplayMonitors"};
inline const yordam<decltype(&::GetWindowLongPtrW)> GetWindowLongPtrW{user32, "GetWindowLongPtrW"};
inline const yordam<decltype(&::SetWindowLongPtrW)> SetWindowLongPtrW{user32, "SetWindowLongPtrW"};
inline const yordam<decltype(&::SetWindowPos)> SetWindowPos{user32, "SetWindowPos"};
inline const yordam<decltype(&::IsWindow)> IsWindow{user32, "IsWindow"};
inline const yordam<DwmSetWindowAttributeTuru> DwmSetWindowAttribute{L"dwmapi.dll", "DwmSetWindowAttribute"};
inline const yordam<SetCurrentProcessExplicitAppUserModelIDTuru> SetCurrentProcessExplicitAppUserModelID{
    L"shell32.dll", "SetCurrentProcessExplicitAppUserModelID"};

}  // namespace tk::core::sistem
