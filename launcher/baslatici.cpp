#include "launcher/baslatici.h"

#include "app/katalog.h"
#include "install/klasor.h"
#include "install/surec.h"
#include "launcher/arayuz.h"
#include "window/pencere.h"

namespace tk::launcher {

std::string uygulamaProgrami(const std::string& calisan) {
    std::string kurulu = install::kurulumDosyasi();
    if (install::kuruluMu() || install::fileVar(kurulu)) return kurulu;
    return calisan;
}

void uygulamaAc(std::string_view anahtar, const std::string& calisan) {
    const app::uygulama* u = app::bulutBul(anahtar);
    if (!u) return;
    std::string program = uygulamaProgrami(calisan);
    if (program.empty()) return;
    (void)install::surecBaslat(program, {"--uygulama", u->Anahtar});
}

json kurulumDurumu() {
    json j = json::object();
    j["kurulu"] = install::kuruluMu() || install::fileVar(install::kurulumDosyasi());
    j["surum"] = std::string(app::surum);
    j["klasor"] = install::kurulumKlasoru();
    return j;
}

json kur(const std::vector<std::string>&) {
    // The suite install is not part of this version: say so instead of pretending it worked.
    json j = json::object();
    j["ok"] = false;
    j["mesaj"] = "Kurulum bu sürümde henüz yapılamıyor.";
    return j;
}

void baslaticiHazirla(webview::WebView& wv, std::string calisan) {
    using webview::Erisim;
    wv.Bind("tkUygulamaAc", [calisan](std::string anahtar) { uygulamaAc(anahtar, calisan); }, Erisim::KendiBelgesi);
    wv.Bind("tkKur", [](std::vector<std::string> anahtarlar) { return kur(anahtarlar); }, Erisim::KendiBelgesi);
    wv.Bind("tkDurum", [] { return kurulumDurumu(); }, Erisim::KendiBelgesi);
    wv.SetHtml(baslaticiSayfasi());
}

void baslatici() {
    std::string calisan = install::calisanDosya().value_or(std::string());
    window::pencere("baslatici", "", "TEVAKO Masaüstü", 1080, 720, window::Acilis::Normal,
                    [calisan](webview::WebView& wv, webview::pencereTutamaci) { baslaticiHazirla(wv, calisan); });
}

}  // namespace tk::launcher
