#include "install/surec.h"
#include "window/dis_adres.h"

namespace tk::window {

void disAc(std::string_view metin) {
    auto a = disAdresi(metin);
    // xdg-open gets the address as one argument; no shell ever reads it, and an accepted address
    // starts with its scheme's letter, so it cannot pass for an option.
    if (a) (void)install::surecBaslat("xdg-open", {*a});
}

}  // namespace tk::window
