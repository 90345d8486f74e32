// Maps a DLL image held in memory into this process as a working module, without a file on disk.
//
// What it does, in the order the system loader does it: checks the headers, places the image at
// its preferred base or anywhere else (and then applies its base relocations), binds its imports
// by name and by ordinal through the ordinary LoadLibraryA/GetProcAddress, gives every section the
// protection its characteristics ask for, registers the x64 unwind data, runs the TLS callbacks
// and calls the entry point with DLL_PROCESS_ATTACH.
//
// What a mapped module gets and what it does not:
// - Unwinding works: the unwind data is registered, so RtlLookupFunctionEntry finds the module's
//   functions, structured exceptions reach their handlers and an exception thrown outside may
//   unwind through the module's frames (GCC's C++ exceptions, which find frames that way, work
//   inside it too).
// - The system loader does not know the module: RtlPcToFileHeader answers null for its addresses,
//   GetModuleHandleExW(FROM_ADDRESS) fails, GetModuleFileNameW has no name for it and no module
//   list shows it. Nothing documented can change that.
// - Static thread-local data (__declspec(thread), thread_local of the Microsoft compiler) cannot be
//   served: the per-thread TLS array and its indices belong to the system loader.
// - The TLS callbacks and the entry point see process attach and detach only, never a thread's.
// An image that needs what a mapping cannot give is refused before any of its code runs, with
// sistemGerekir set: one with static thread-local data (a non-empty TLS template), and one that
// imports RtlPcToFileHeader (the Microsoft C++ runtime finds the throw information of an
// exception that way, so an exception thrown inside the module would end the process). Such an
// image must be loaded by the system from a file.
//
// Windows only. A module may be mapped and used from any thread; unloading (destroying the
// object) must not race with calls into it.
#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tk::webview::bellek {

class modul {
   public:
    ~modul();
    modul(const modul&) = delete;
    modul& operator=(const modul&) = delete;

    // Address of the export of that name; null with hata filled in when there is none (or when
    // it forwards to a library that cannot be found).
    [[nodiscard]] void* yordam(const std::string& ad, std::string* hata = nullptr) const;

    // Where the image was placed.
    [[nodiscard]] void* taban() const { return taban_; }

   private:
    friend struct yukleyiciIc;
    modul() = default;

    unsigned char* taban_ = nullptr;
    std::size_t boy_ = 0;
    std::vector<void*> kutuphaneler_;  // imported libraries, freed in reverse at unload
    mutable std::mutex yonlenenKilit_;
    mutable std::vector<void*> yonlenen_;  // libraries loaded for forwarded exports
    void* islevTablosu_ = nullptr;         // registered unwind table
    bool tlsCagrildi_ = false;             // TLS callbacks saw DLL_PROCESS_ATTACH
    bool girisCagrildi_ = false;           // entry point saw DLL_PROCESS_ATTACH
    bool sistemGerekir_ = false;           // refused: only the system loader can serve the image
};

struct yuklemeYaniti {
    std::unique_ptr<modul> yuklenen;  // null when hata is set
    std::string hata;
    bool sistemGerekir = false;  // the image is sound but needs the system loader (see above)
};

// Maps the image. The bytes are only read during the call; the caller may free them afterwards.
[[nodiscard]] yuklemeYaniti yukle(const void* veri, std::size_t boy);

}  // namespace tk::webview::bellek
