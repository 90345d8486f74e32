// A document read ahead while the window starts, so that the page's first read of it does not
// wait for the disk and the whole-JSON check (a 25 MB product list costs a third of a second).
//
// The read runs on a thread of its own from construction on. The first `al` of that document
// answers the read ahead, but only when the file is still the one that was read (size, time and
// identity, as `veriImzasi`); any other read, and every later one, reads the file as usual. A
// document the read ahead found damaged was healed then, exactly as the page's own read would
// have done a moment later; the answer says so in the same way.
#pragma once
#include <future>
#include <mutex>
#include <string>
#include <string_view>

#include "local/veri_onar.h"

namespace tk::local {

class erkenOkuma {
   public:
    explicit erkenOkuma(std::string ad);
    erkenOkuma(const erkenOkuma&) = delete;
    erkenOkuma& operator=(const erkenOkuma&) = delete;
    ~erkenOkuma();

    // The document as `belgeOku` gives it.
    [[nodiscard]] okunanBelge al(std::string_view ad);

    // Until the read ahead is done (it may already have been answered).
    void bekle();

   private:
    struct sonuc {
        okunanBelge belge;
        std::string imza;  // the file's mark right after the read; "" when there was no file
    };
    std::string ad_;
    std::mutex m_;
    std::future<sonuc> okuma_;
};

}  // namespace tk::local
