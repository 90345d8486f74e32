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

#include "ayarlar.h"
#include "webview/webview.h"

namespace tk::window {

// The address to hand to the default handler, or nothing. Only absolute addresses of the
// schemes https, http, mailto, tel, sms and whatsapp (any letter case) pass; text that is not a well-formed
// address (control characters, a broken percent escape) and every other scheme (javascript,
// file, data …) and relative addresses give nothing. The scheme comes back in lower case;
// spaces, characters outside ASCII and the few that addresses never carry raw are
// percent-encoded. A mailto address keeps only the query fields subject, body, cc and bcc.
[[nodiscard]] std::optional<std::string> disAdresi(std::string_view metin);

// The schemes an outside handler gets besides the web's: mail, telephone, text messages and
// WhatsApp. Every other scheme (javascript, file, data, the desktop's own …) is never handed out.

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

// Whether adres is an http(s) address on one of the sign-in hosts (a comma-separated list, each
// entry also covering its subdomains; the build's list by default). Such pages belong in the
// app's own windows: a sign-in finished in the user's browser leaves its cookies in another
// profile and never reaches the app.
[[nodiscard]] bool girisSunucusuMu(std::string_view adres, std::string_view alanlar = ayar::girisAlanlari);

// Whether the features text of window.open asks for a window of its own (any feature other than
// noopener and noreferrer, which only cut the tie to the opener).
[[nodiscard]] bool ozellikliMi(std::string_view ozellikler);

// What becomes of such a wish in a cloud app's window:
//   Acilir      an empty page (the page writes into it and prints), an http(s) page asked for
//               with window features, or a sign-in host's page outside the app's own: a popup
//               window of the app, on the same profile, with the asking page as its opener;
//   BuPencerede the app's own pages (the vendor domain and its subdomains, the asking page's host)
//               asked for without features, also where they are sign-in hosts: shown in the
//               asking window, which has no tabs;
//   Disarida    another site's page, or an address of an outside scheme disAdresi accepts: the
//               user's default handler, through the window's limited road;
//   Reddet      anything else (javascript:, file:, data: …): nothing opens.
[[nodiscard]] webview::YeniPencere yeniPencereKarari(const webview::yeniPencereIstegi& istek,
                                                     std::string_view saticiAlani = ayar::saticiAlani,
                                                     std::string_view girisAlanlari = ayar::girisAlanlari);

}  // namespace tk::window
