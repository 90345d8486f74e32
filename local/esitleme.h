// The road of the offline programs' pages to their shop's product database: settings (a
// document), the password (kept by the platform's protection, never in a document), and the
// network binding through which the page's database client reaches the configured server only.
// The page never sees the credentials: the host adds them to each request itself.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "webview/webview.h"

namespace tk::local {

// Settings as stored in the document "esitleme" (no password in it).
struct esitlemeAyari {
    std::string Sunucu;      // e.g. "https://couch.ornek.com.tr" or "http://127.0.0.1:5984"
    std::string MagazaKodu;  // the shop's code; its database is "tk-magaza-" + code
    std::string Kullanici;   // the device's user name on the server
};

inline constexpr std::string_view esitlemeBelgesi = "esitleme";

// Reads settings from a JSON text; nothing when the text is not an object of texts. A server
// address that may not be used (see sunucuAdresiUygun) is refused too.
[[nodiscard]] std::optional<esitlemeAyari> ayarCoz(std::string_view metin);
[[nodiscard]] std::string ayarMetni(const esitlemeAyari& a);
// The stored settings; empty settings when none are stored or the document is unusable.
[[nodiscard]] esitlemeAyari ayarOku();
[[nodiscard]] bool ayarYaz(const esitlemeAyari& a);
// The shop's database name from its code: lower-case letters, digits and "-" only; "" otherwise.
[[nodiscard]] std::string magazaVeritabani(std::string_view kod);

// An absolute address split into what the checks need.
struct adres {
    std::string Sema;   // "https" or "http", lower case
    std::string Konak;  // lower case; IPv6 without brackets
    int Port = 0;       // the given port or the scheme's default
    std::string Yol;    // from the first "/" on (with the query); "/" when empty
};
[[nodiscard]] std::optional<adres> adresAyir(std::string_view metin);
// Whether a host name or address is this machine's loopback (127.0.0.0/8, ::1, "localhost").
[[nodiscard]] bool geriDonusKonagi(std::string_view konak);
// A server address the host will talk to: https anywhere, http only to a loopback address; no
// user name or password inside the address, no fragment.
[[nodiscard]] bool sunucuAdresiUygun(std::string_view metin);

struct httpIstek {
    std::string Yontem;
    std::string Adres;
    std::vector<std::pair<std::string, std::string>> Basliklar;
    std::string Govde;
};
struct httpYanit {
    int Durum = 0;  // 0: no answer (Hata says why)
    std::vector<std::pair<std::string, std::string>> Basliklar;
    std::string Govde;
    std::string Hata;
};

// Sends one request and waits for the answer (the platform's HTTP library: libsoup on Linux,
// WinHTTP on Windows). Redirects are never followed, so credentials never travel elsewhere; no
// cookies are kept. Any thread.
[[nodiscard]] httpYanit httpGonder(const httpIstek& istek);

// What the host makes of a request of the page ({"adres","yontem","basliklar","govde"}): the
// request to send, with the page's own credentials and cookies dropped and the device's added,
// or a refusal text when the address is not under the configured server, the method is not one
// a database client uses, or no server is configured.
[[nodiscard]] std::pair<std::optional<httpIstek>, std::string> istekHazirla(const esitlemeAyari& a,
                                                                            std::string_view parola,
                                                                            const json& sayfaIstegi);
// The page's view of an answer: status, the headers it may see (no cookies) and the body.
[[nodiscard]] json yanitSayfaya(const httpYanit& y);

// The password of the device user, kept with the platform's protection: the Secret Service on
// Linux (a file only the user may read where none runs), DPAPI on Windows. Empty text: none.
[[nodiscard]] bool parolaKaydet(std::string_view kullanici, std::string_view parola);
[[nodiscard]] std::string parolaOku(std::string_view kullanici);
void parolaSil(std::string_view kullanici);
// Where the platform keeps the password when it is in a file (the fallback on Linux, the
// protected blob on Windows).
[[nodiscard]] std::string parolaDosyasi();

// One sync per data folder, however many programs have it open: the process that holds this lock
// syncs, the others see its writes to the host store as any outside change. Taken once, held
// until released or the process ends (the system lets go of it then). True while held here.
[[nodiscard]] bool esitlemeKilidiAl();
void esitlemeKilidiBirak();

// Binds tkEsitlemeAyari, tkEsitlemeAyarla, tkAg and tkEsitlemeKilidi (own document only). tkAg answers at once with
// a request number; the answer arrives later as window.__tkAgYanit(number, answer).
void esitlemeBagla(webview::WebView& wv);

}  // namespace tk::local
