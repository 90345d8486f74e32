// The install flows, the same on every platform. What each step does on disk and in the shell is
// the platform's (install/kurulum_platform.h); here is only what is made, in which order, and what
// a failure means for the rest.
#include "install/kurulum.h"

#include <filesystem>
#include <system_error>

#include "core/varlik.h"
#include "core/yol.h"
#include "install/dosya.h"
#include "install/klasor.h"

namespace tk::install {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view suiteAdi = "TEVAKO Masaüstü";
constexpr std::string_view suiteAciklamasi = "TEVAKO ekosistem uygulamaları";
// kur writes the uninstall entry under this name and kaldir removes it by the same name; changing
// it would leave entries that are already written behind.
constexpr std::string_view suiteKaydi = "TEVAKO-Masaustu";
constexpr std::string_view icoUzantisi = ".ico";

fs::path yolu(std::string_view s) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

// Creates the folder with its parents; "" when it exists afterwards, else why not.
std::string klasorYap(std::string_view yol) {
    std::error_code h;
    fs::create_directories(yolu(yol), h);
    std::error_code h2;
    // The folder's existence decides, not the result of the creation.
    if (fs::is_directory(yolu(yol), h2)) return {};
    // When creation reported nothing, the reason comes from the check or is "not a directory", so
    // the message never carries the text of a success.
    if (!h) h = h2 ? h2 : std::make_error_code(std::errc::not_a_directory);
    return "mkdir " + std::string(yol) + ": " + h.message();
}

// Copies the running executable to hedef unless it is that file already (a repeated install from
// the installed copy). The comparison ignores letter case where the file system does.
std::string programiYerlestir(const kurulumOrtami& o, std::string_view hedef) {
    // An unknown path becomes "", which is never taken as equal to the target; programKopyala then
    // receives the empty source.
    const std::string calisan = o.calisanDosya().value_or(std::string());
    if (!calisan.empty() && ayniKlasor(calisan, hedef)) return {};
    return o.programKopyala(calisan, hedef);
}

// Shared by tekilKur and tekilKaldir, so that the entry written is the entry removed.
std::string kaydAdi(const core::uygulama& u) { return "TEVAKO-" + u.Anahtar; }

}  // namespace

// The steps build on each other: folders, program, icons, shortcuts, and the uninstall entry last,
// once there is something to uninstall. The result shows how far it got: no path means the program
// was not placed, a path with an error means only the shortcuts failed, and an empty error means
// success.
kurulumSonucu kur(const kurulumOrtami& o, const std::vector<std::string>& anahtarlar) {
    const std::string F = kurulumKlasoru();
    const std::string simgeler = yolBirlestir({F, "simge"});
    // Creating the icon folder also creates its parent F, which the program copy needs next.
    if (auto h = klasorYap(simgeler); !h.empty()) return {{}, h};

    const std::string T = kurulumDosyasi();
    if (auto h = programiYerlestir(o, T); !h.empty()) return {{}, h};

    for (const auto& ad : core::simgeListesi()) {
        // The name must be longer than the extension, so a bare ".ico" is passed over;
        // "tevako.ico" is written under the name "tevako". A failed icon does not stop the
        // install.
        if (ad.size() > icoUzantisi.size() && ad.ends_with(icoUzantisi))
            (void)o.simgeYaz(simgeler, std::string_view(ad).substr(0, ad.size() - icoUzantisi.size()));
    }

    const std::string S = baslatKlasoru();
    (void)klasorOlustur(S);

    const std::string anaSimge = o.simgeYolu(simgeler, "tevako");
    std::vector<kisayolBilgisi> k;
    k.push_back({S, std::string(suiteAdi), T, "", anaSimge, std::string(suiteAciklamasi)});
    k.push_back({masaustu(), std::string(suiteAdi), T, "", anaSimge, std::string(suiteAciklamasi)});
    // The Start menu gets the whole catalogue, the desktop only the keys asked for. All of them
    // start the same program T and differ by the key after --uygulama.
    for (const auto& u : core::bulutTablosu())
        k.push_back({S, u.Ad, T, "--uygulama " + u.Anahtar, o.simgeYolu(simgeler, u.Anahtar), u.Aciklama});
    for (const auto& a : anahtarlar) {
        // A key that the catalogue does not know is passed over without an error.
        if (const core::uygulama* u = core::bulutBul(a))
            k.push_back(
                {masaustu(), u->Ad, T, "--uygulama " + u->Anahtar, o.simgeYolu(simgeler, u->Anahtar), u->Aciklama});
    }
    if (auto h = o.kisayollariYap(k); !h.empty()) return {T, "kısayollar oluşturulamadı: " + h};

    // The last field is the web address, which tekilKur fills from the application; the suite
    // entry has none.
    o.kaldirmaKaydiYaz({std::string(suiteKaydi), std::string(suiteAdi), anaSimge, T, std::nullopt});
    return {T, {}};
}

// Works without any failure result: each step is tried whatever became of the one before, so a
// part that is already gone does not keep the rest in place.
void kaldir(const kurulumOrtami& o) {
    std::error_code h;
    fs::remove_all(yolu(baslatKlasoru()), h);
    // Which keys were chosen at install time is not recorded, so the desktop shortcut of every
    // catalogue application is tried.
    for (const auto& u : core::bulutTablosu()) (void)dosyaSil(o.kisayolYolu(masaustu(), u.Ad));
    (void)dosyaSil(o.kisayolYolu(masaustu(), suiteAdi));
    o.kaldirmaKaydiSil(suiteKaydi);
    // The running program may lie in this very folder, and Windows does not delete an executable
    // in use, so the removal is handed over instead of being done here.
    o.temizlikBaslat(kurulumKlasoru());
    o.mesaj(suiteAdi,
            "TEVAKO Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden "
            "devam edersiniz.");
}

// Follows the order and the result rules of kur, but program and icon share the one folder G and
// only two shortcuts are made, both under the same name.
kurulumSonucu tekilKur(const kurulumOrtami& o, const core::uygulama& u) {
    const std::string G = tekilKlasor(u);
    if (auto h = klasorYap(G); !h.empty()) return {{}, h};
    const std::string X = yolBirlestir({G, tekilDosya(u)});
    if (auto h = programiYerlestir(o, X); !h.empty()) return {{}, h};

    // An application without a carried icon still gets shortcuts that name the icon's place.
    (void)o.simgeYaz(G, u.Anahtar);
    const std::string I = o.simgeYolu(G, u.Anahtar);

    const std::string S = baslatKlasoru();
    (void)klasorOlustur(S);
    const std::string ad = core::kisayolAdi(u);
    if (auto h = o.kisayollariYap({{S, ad, X, "", I, u.Aciklama}, {masaustu(), ad, X, "", I, u.Aciklama}}); !h.empty())
        return {X, h};

    o.kaldirmaKaydiYaz({kaydAdi(u), ad, I, X, u.Adres});
    return {X, {}};
}

void tekilKaldir(const kurulumOrtami& o, const core::uygulama& u) {
    const std::string ad = core::kisayolAdi(u);
    const std::string S = baslatKlasoru();
    (void)dosyaSil(o.kisayolYolu(S, ad));
    (void)dosyaSil(o.kisayolYolu(masaustu(), ad));
    // The folder is shared with the suite and other single-app installs: only an empty one goes.
    std::error_code h;
    // The iterator equals the end at once only in an empty folder, and h is set when the folder is
    // missing or unreadable. fs::remove itself refuses a folder with content, so a shortcut added
    // in between survives.
    if (fs::directory_iterator it(yolu(S), h); !h && it == fs::directory_iterator()) fs::remove(yolu(S), h);
    o.kaldirmaKaydiSil(kaydAdi(u));
    o.temizlikBaslat(tekilKlasor(u));
    o.mesaj(ad, ad + " bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız "
                     "yerden devam edersiniz.");
}

// Decides between three courses: uninstall, offer to install, or just open the window. Each of
// them returns true.
bool tekilCalis(const kurulumOrtami& o, const std::vector<std::string>& argumanlar, const core::uygulama& u) {
    for (const auto& a : argumanlar) {
        // Looked for in all arguments before anything else, in any letter case, so an uninstall
        // neither asks to install nor opens the window.
        if (core::kucukHarf(a) == "--kaldir") {
            tekilKaldir(o, u);
            return true;
        }
    }

    const std::string ad = core::kisayolAdi(u);
    const std::string G = tekilKlasor(u);
    const std::string X = yolBirlestir({G, tekilDosya(u)});
    const std::string calisan = o.calisanDosya().value_or(std::string());
    // An unknown program path gives ".", which does not equal G, so it is treated as running from
    // outside the install folder.
    const std::string calisanKlasoru = calisan.empty() ? std::string(".") : klasorKismi(calisan);
    // The question comes only when this copy runs from elsewhere and no installed one exists. A
    // downloaded copy started beside an installed one opens its window without asking.
    if (!ayniKlasor(calisanKlasoru, G) && !fileVar(X)) {
        const std::string metin = ad + " — " + u.Aciklama + "\n\nProgram bu bilgisayara kurulsun mu?\n\n" +
                                  std::string(kurulumMaddeleri) +
                                  "\n\nHayır derseniz program kurulmadan bir kez açılır.";
        if (o.soru(ad + " Kurulum", metin)) {
            kurulumSonucu s = tekilKur(o, u);
            if (s.hata.empty()) {
                o.mesaj(ad, ad + " kuruldu. " + std::string(acmaYeriMetni) + "\n\nŞimdi açılıyor…");
                // The installed copy takes over; returning here keeps this process from opening a
                // second window.
                o.programBaslat(s.yol);
                return true;
            }
            // There is no return after a failed install: like the answer no, it goes on to open
            // the program from where it is.
            o.mesaj(ad, "Kurulum tamamlanamadı: " + s.hata + "\n\nProgram kurulmadan açılacak.");
        }
    }

    // Set before the window opens, with the key in it, so that applications started from the same
    // program code keep separate identities.
    o.uygulamaKimligiAyarla("TEVAKO." + u.Anahtar);
    o.pencereAc(ad);
    return true;
}

}  // namespace tk::install
