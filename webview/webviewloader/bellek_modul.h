// Maps a DLL image held in memory into this process as a working module, without a file on disk.
//
// What it does, in the order the system loader does it: checks the headers, places the image at
// its preferred base or anywhere else (and then applies its base relocations), binds its imports
// by name and by ordinal through the ordinary LoadLibraryA/GetProcAddress, gives every section the
// protection its characteristics ask for, registers the x64 unwind data so exceptions thrown
// inside the module unwind, runs the TLS callbacks and calls the entry point with
// DLL_PROCESS_ATTACH.
//
// What it does not do: the module is not known to the system loader (GetModuleHandle does not
// find it, GetModuleFileName has no name for it), and the image's implicit thread-local data
// (__declspec(thread) variables) gets no per-thread copy of its own; only its TLS callbacks run.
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
};

struct yuklemeYaniti {
    std::unique_ptr<modul> yuklenen;  // null when hata is set
    std::string hata;
};

// Maps the image. The bytes are only read during the call; the caller may free them afterwards.
[[nodiscard]] yuklemeYaniti yukle(const void* veri, std::size_t boy);

}  // namespace tk::webview::bellek
