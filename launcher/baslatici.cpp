/*
 * Connects the launcher page to the install and process code. baslatici opens the window and hands
 * its web view to baslaticiHazirla, which binds the page's three calls and then loads the page.
 * The executable's path is taken once at the start and passed along by value, so that a later
 * click can still choose between the installed program and the running one.
 */
#include "launcher/baslatici.h"

#include "core/katalog.h"
#include "install/klasor.h"
#include "install/kurulum.h"
#include "install/surec.h"
#include "launcher/arayuz.h"
#include "window/pencere.h"

namespace tk::launcher {

std::string uygulamaProgrami(const std::string& calisan) {
    std::string kurulu = install::kurulumDosyasi();
    // The folder test looks at the path the launcher took at its start (the same file kuruluMu
    // reads), so the whole choice follows from its argument and the install folder.
    const bool klasorde =
        !calisan.empty() && install::ayniKlasor(install::klasorKismi(calisan), install::kurulumKlasoru());
    // Either test is enough: a copy run from elsewhere still starts the installed program when
    // that exists. Otherwise the result is calisan, which may be empty.
    if (klasorde || install::fileVar(kurulu)) return kurulu;
    return calisan;
}

void uygulamaAc(std::string_view anahtar, const std::string& calisan) {
    const core::uygulama* u = core::bulutBul(anahtar);
    // Only keys found in the cloud table go further, and the command line gets the table's own
    // key, not the page's text.
    if (!u) return;
    std::string program = uygulamaProgrami(calisan);
    if (program.empty()) return;
    (void)install::surecBaslat(program, {"--uygulama", u->Anahtar});
}

json kurulumDurumu() {
    json j = json::object();
    j["kurulu"] = install::kuruluMu() || install::fileVar(install::kurulumDosyasi());
    j["surum"] = std::string(core::surum);
    j["klasor"] = install::kurulumKlasoru();
    return j;
}

json kur(const std::vector<std::string>& anahtarlar) {
    install::kurulumSonucu s = install::kur(install::platformOrtami(), anahtarlar);
    json j = json::object();
    // An empty error text is the sign of success; the message then carries the install path.
    j["ok"] = s.hata.empty();
    j["mesaj"] = s.hata.empty() ? "Kuruldu: " + s.yol : s.hata;
    return j;
}

void baslaticiHazirla(webview::WebView& wv, std::string calisan) {
    using webview::Erisim;
    // The lambda keeps its own copy of calisan because it is called after this function has
    // returned.
    wv.Bind(
        "tkUygulamaAc", [calisan](std::string anahtar) { uygulamaAc(anahtar, calisan); }, Erisim::KendiBelgesi);
    wv.Bind(
        "tkKur", [](std::vector<std::string> anahtarlar) { return kur(anahtarlar); }, Erisim::KendiBelgesi);
    wv.Bind(
        "tkDurum", [] { return kurulumDurumu(); }, Erisim::KendiBelgesi);
    // Loaded last, so the bindings exist before the page's scripts run.
    wv.SetHtml(baslaticiSayfasi());
}

void baslatici() {
    std::string calisan = install::calisanDosya().value_or(std::string());
    window::pencere("baslatici", "", "TEVAKO Masaüstü", 1080, 720, window::Acilis::Normal,
                    [calisan](webview::WebView& wv, webview::pencereTutamaci) { baslaticiHazirla(wv, calisan); });
}

}  // namespace tk::launcher
