// Addresses that leave the shell: a page's link to another site, mail or telephone opens with the
// user's default handler, never inside the window.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tk::window {

// The address to hand to the default handler, or nothing. Only absolute addresses of the
// schemes https, http, mailto and tel (any letter case) pass; text that is not a well-formed
// address (control characters, a broken percent escape) and every other scheme (javascript,
// file, data …) and relative addresses give nothing. The scheme comes back in lower case;
// spaces, characters outside ASCII and the few that addresses never carry raw are
// percent-encoded.
[[nodiscard]] std::optional<std::string> disAdresi(std::string_view metin);

// Opens the address with the desktop's default handler when disAdresi accepts it (Linux:
// xdg-open, Windows: the URL protocol handler), without waiting. A failure to start is ignored.
void disAc(std::string_view metin);

}  // namespace tk::window
