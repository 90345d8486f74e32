#include "install/surec.h"
#include "window/dis_adres.h"

namespace tk::window {

void disAc(std::string_view metin) {
    auto a = disAdresi(metin);
    if (!a) return;
    // rundll32 hands everything after the entry name to the handler as it stands, unparsed. An
    // accepted address carries no space, tab or quote (they come back percent-encoded), so it goes
    // over as one bare argument that both the handler and the usual argument rules read whole.
    (void)install::varsayilanlaAc(*a);
}

}  // namespace tk::window
