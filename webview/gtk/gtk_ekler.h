// The GTK host's window roads beside the page bridge: popup windows, closing after the page has
// had its say, the find bar, the shell keys, downloads and permission questions. Each works on
// the widgets it is given and reaches the host only through the functions handed to it, so the
// host's page bridge (gtk_webview.cpp) stays apart from them. Window thread only.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "webview/webview.h"

namespace tk::webview::gtk {

// Where the wishes of a window and its popups go, and the window that owns the popups. Lives as
// long as the host (for ever).
struct acilirYolu {
    std::function<YeniPencere(const yeniPencereIstegi&)> karar;
    std::function<bool()> acik;  // whether anyone answers wishes (no popup is made otherwise)
    GtkWindow* sahip = nullptr;
    // Connects what every view of the window needs (printing, downloads' window …); may be empty.
    std::function<void(WebKitWebView*)> gorunumKur;
};

// The "create" handler of a view (the app's or a popup's), with the road as its data. The new
// view is related to the asking one (same web process, profile and opener); it is shown only
// once the road has decided, with the window features the page gave.
GtkWidget* yeniGorunumIstendi(WebKitWebView* tv, WebKitNavigationAction* a, gpointer yol);

// A navigation of tv (top frame or a frame in it) to an address the engine cannot show (an
// outside scheme: whatsapp:, sms:, tel: …): true when it must be ignored. A click's navigation
// goes to the road (which hands known outside schemes to the default handler); one without the
// user's gesture starts nothing. Addresses the engine shows give false.
bool gosterilemezAdres(const acilirYolu& yol, WebKitWebView* tv, WebKitNavigationAction* a);

// Closing pencere (the close button, Alt+F4) asks tv's page first: its beforeunload question
// comes in Turkish and "Kal" keeps the window; a page that does not answer within
// sayfaKapatmaSuresi is closed anyway. tv's own close (window.close() of a popup) destroys the
// window.
void kapatmayiBagla(GtkWidget* pencere, WebKitWebView* tv);

// The find bar of tv, laid over it in katman (hidden until asked for).
struct bulmaCubugu;
bulmaCubugu* bulmaCubuguKur(GtkOverlay* katman, WebKitWebView* tv);
void bulmaCubugunuAc(bulmaCubugu* b);

// Saves the downloads of baglam's views into the user's download folder under a free name (never
// over a file that is there) and tells about them in a notice laid over the page in katman
// (progress, "… indirildi" with "Aç" and "Klasörde göster", or why it failed). izinli false:
// every download is refused.
void indirmeleriBagla(WebKitWebContext* baglam, GtkOverlay* katman, bool izinli);

// Permission requests of tv's pages. In a cloud app's window (bulut) the pages of the vendor
// domain are asked about in Turkish (notifications, location, camera, microphone) and the answer
// is remembered per site in the file dosya; every other request of those kinds is refused.
// Shown notifications go to the desktop (the engine's own road).
void izinleriBagla(WebKitWebView* tv, GtkWindow* pencere, bool bulut, std::string dosya);

// The shell key for a GDK key press (keyval and modifier state), by kabukTusu's table.
std::optional<KabukTusu> gdkKabukTusu(guint keyval, GdkModifierType durum);

// Test-only: the certificate in the PEM file (a test server's own) is accepted for these hosts by
// every host made from now on in this process. The product never calls it; its certificate
// checks stay as they are.
void sertifikaKabulForTesting(std::string pemYolu, std::vector<std::string> sunucular);
// Applies what sertifikaKabulForTesting asked for to a new web context (nothing when not asked).
void denemeSertifikalari(WebKitWebContext* baglam);

// Test-only: the PDF file every print of this process goes to, without the print dialog (empty:
// the dialog, as in the product).
void yazdirmaDosyasiForTesting(std::string yol);
// Prints tv's page: the dialog, or the test's file.
void yazdir(WebKitWebView* tv);
// The "print" handler of a view: the test's file instead of the dialog when one is set.
gboolean yazdirmaIstendi(WebKitWebView* tv, WebKitPrintOperation* islem, gpointer);

}  // namespace tk::webview::gtk
