// Addresses that leave the shell: a page's link to another site, mail or telephone opens with the
// user's default handler, never inside the window.
#pragma once
#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tk::window {

// The address to hand to the default handler, or nothing. Only absolute addresses of the
// schemes https, http, mailto and tel (any letter case) pass; text that is not a well-formed
// address (control characters, a broken percent escape) and every other scheme (javascript,
// file, data …) and relative addresses give nothing. The scheme comes back in lower case;
// spaces, characters outside ASCII and the few that addresses never carry raw are
// percent-encoded. A mailto address keeps only the query fields subject, body, cc and bcc.
[[nodiscard]] std::optional<std::string> disAdresi(std::string_view metin);

// Opens the address with the desktop's default handler when disAdresi accepts it (Linux:
// xdg-open, Windows: the URL protocol handler), without waiting. A failure to start is ignored.
void disAc(std::string_view metin);

// Every address handed out starts a process (a browser, a mail program). A page may ask for at
// most this many in any one second; the rest are refused.
inline constexpr std::size_t enFazlaAcmaSaniyede = 3;
inline constexpr const char* sikAcmaHatasi =
    "Dış bağlantılar çok sık açılmak istendi; lütfen biraz sonra yeniden deneyin.";

// The starts of one window, over the last second.
class acmaSiniri {
   public:
    using saat = std::chrono::steady_clock;
    // Whether a start at this moment stays within the limit; one that does is counted.
    [[nodiscard]] bool izin(saat::time_point an);

   private:
    std::mutex m_;
    std::deque<saat::time_point> son_;
};

}  // namespace tk::window
