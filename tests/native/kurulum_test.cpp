// The install flows over a recording stand-in for the platform steps: what is made, in which
// order, and what each failure leaves out. The folders are real (a temporary home), so removals
// and existence tests run against the disk; the shell steps are recorded instead of run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/katalog.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "install/kurulum.h"
#include "ortam_yardim.h"

namespace {

using tk::install::kisayolBilgisi;
using tk::test::fsYol;

// Joins by the product's own rules, so expected paths carry the separator of the platform the
// tests run on.
std::string birlestir(std::string_view a, std::string_view b) { return tk::install::yolBirlestir({a, b}); }

// Records the platform steps that the install flows ask for and answers them with what the test
// has set beforehand. The callbacks made by ortam() point back to this object, so it must outlive
// them and stay where it is. Assigning a fresh sahte to the same variable clears the state and
// keeps those pointers valid.
struct sahte {
    std::vector<std::string> olaylar;        // every step, in call order
    std::vector<kisayolBilgisi> kisayollar;  // of the last kisayollariYap
    // Grows with every entry written, so its size also tells how often that happened.
    std::vector<tk::install::kaldirmaKaydi> kayitlar;
    // Lies outside every install folder, so by default the flow sees itself as a downloaded file.
    // No value stands for a running executable that cannot be found.
    std::optional<std::string> calisan = std::string("/indirilen/kurulum.exe");
    // Error texts handed back by the copy and shortcut steps; empty means the step succeeded.
    std::string kopyaHatasi, kisayolHatasi;
    bool soruYaniti = false;

    // The callbacks read the fields when they are called, not when the environment is built, so an
    // answer may still be changed between the two.
    tk::install::kurulumOrtami ortam() {
        tk::install::kurulumOrtami o;
        o.kisayolYolu = [](std::string_view k, std::string_view ad) { return birlestir(k, std::string(ad) + ".lnk"); };
        // y is a copy of the path function, because o is a local that is returned by value and a
        // reference to it would dangle.
        o.kisayollariYap = [this, y = o.kisayolYolu](const std::vector<kisayolBilgisi>& l) {
            olaylar.push_back("kisayollar " + std::to_string(l.size()));
            kisayollar = l;
            // A failing script leaves its event in olaylar but no file on disk, and kisayollar
            // still holds what was asked for.
            if (!kisayolHatasi.empty()) return kisayolHatasi;
            for (const auto& k : l) {
                (void)tk::install::klasorOlustur(k.klasor);
                // Real files are written at the paths that kisayolYolu gives, so a later removal
                // has something to delete.
                EXPECT_TRUE(tk::install::guvenliYaz(y(k.klasor, k.ad), "lnk", tk::install::Yedek::Yok).empty());
            }
            return std::string();
        };
        // The event holds only the name, for checks of order; the whole record is kept aside for
        // checks of its fields.
        o.kaldirmaKaydiYaz = [this](const tk::install::kaldirmaKaydi& k) {
            olaylar.push_back("kayitYaz " + k.ad);
            kayitlar.push_back(k);
        };
        o.kaldirmaKaydiSil = [this](std::string_view ad) { olaylar.push_back("kayitSil " + std::string(ad)); };
        o.temizlikBaslat = [this](std::string_view k) { olaylar.push_back("temizlik " + std::string(k)); };
        o.programKopyala = [this](std::string_view kaynak, std::string_view hedef) {
            // Recorded before the result is returned, so a failed copy still shows as attempted.
            // Nothing is written at hedef: after a copy that counts as successful the program file
            // does not exist on disk.
            olaylar.push_back("kopya " + std::string(kaynak) + " > " + std::string(hedef));
            // The folder must be there before the copy.
            EXPECT_TRUE(tk::install::dirVar(tk::install::klasorKismi(hedef))) << hedef;
            return kopyaHatasi;
        };
        o.simgeYolu = [](std::string_view k, std::string_view a) { return birlestir(k, std::string(a) + ".ico"); };
        o.simgeYaz = [this](std::string_view k, std::string_view a) {
            olaylar.push_back("simge " + std::string(a));
            // The icon's folder must exist by the time the first icon is asked for, since this
            // step does not make it.
            EXPECT_TRUE(tk::install::dirVar(k)) << k;
            return true;
        };
        o.calisanDosya = [this] { return calisan; };
        o.programBaslat = [this](const std::string& p) { olaylar.push_back("baslat " + p); };
        o.mesaj = [this](std::string_view b, std::string_view m) {
            olaylar.push_back("mesaj " + std::string(b) + " | " + std::string(m));
        };
        o.soru = [this](std::string_view b, std::string_view m) {
            olaylar.push_back("soru " + std::string(b) + " | " + std::string(m));
            return soruYaniti;
        };
        o.uygulamaKimligiAyarla = [this](std::string_view k) { olaylar.push_back("kimlik " + std::string(k)); };
        o.pencereAc = [this](std::string_view b) { olaylar.push_back("pencere " + std::string(b)); };
        return o;
    }
    // The events that begin with onek, in order.
    [[nodiscard]] std::vector<std::string> sadece(std::string_view onek) const {
        std::vector<std::string> r;
        for (const auto& o : olaylar)
            if (o.starts_with(onek)) r.push_back(o);
        return r;
    }
    // The place of the first event that begins with onek, or the number of events when there is
    // none. A missing step thus sorts after all the others: it fails an EXPECT_LT on the left
    // side, but on the right side its presence needs a check of its own.
    [[nodiscard]] std::size_t sira(std::string_view onek) const {
        for (std::size_t i = 0; i < olaylar.size(); ++i)
            if (olaylar[i].starts_with(onek)) return i;
        return olaylar.size();
    }
};

// Gives each test a fresh recorder and a temporary home. The path helpers ask the product on each
// call instead of storing a result, because those functions read the environment and the disk: the
// desktop, for one, depends on which folders exist.
class Kurulum : public tk::test::geciciEv {
   protected:
    sahte s;
    std::string F() const { return tk::install::kurulumKlasoru(); }
    std::string T() const { return tk::install::kurulumDosyasi(); }
    std::string S() const { return tk::install::baslatKlasoru(); }
    std::string D() const { return tk::install::masaustu(); }
    std::string simge(std::string_view a) const { return birlestir(birlestir(F(), "simge"), std::string(a) + ".ico"); }
};

// The folder counts as well: the start menu and desktop shortcuts of one program can differ in
// nothing else.
bool ayni(const kisayolBilgisi& a, const kisayolBilgisi& b) {
    return a.klasor == b.klasor && a.ad == b.ad && a.hedef == b.hedef && a.argumanlar == b.argumanlar &&
           a.simge == b.simge && a.aciklama == b.aciklama;
}

// A full suite install: the keys passed in choose desktop shortcuts only, while every cloud
// program gets one in the start folder.
TEST_F(Kurulum, SuiteKurulumuSirasiKisayollarVeKayit) {
    auto o = s.ortam();
    auto r = tk::install::kur(o, {"ravlo", "KUVRA", "lumbra", "yok", "kuvra", "ravlo"});
    EXPECT_EQ(r.hata, "");
    EXPECT_EQ(r.yol, T());

    // Copy, every icon of the set, then shortcuts, then the entry.
    ASSERT_EQ(s.sadece("kopya").size(), 1u);
    EXPECT_EQ(s.sadece("kopya")[0], "kopya /indirilen/kurulum.exe > " + T());
    // 11 cloud and 2 local programs: icons are written for the whole catalogue, though local
    // programs get no shortcut here.
    EXPECT_EQ(s.sadece("simge").size(), 13u);
    EXPECT_LT(s.sira("kopya"), s.sira("simge"));
    EXPECT_LT(s.sira("simge"), s.sira("kisayollar"));
    EXPECT_LT(s.sira("kisayollar"), s.sira("kayitYaz"));
    EXPECT_TRUE(tk::install::dirVar(S()));

    const auto bulut = tk::core::bulutTablosu();
    const std::string baslatici = "TEVAKO Masaüstü", aciklama = "TEVAKO ekosistem uygulamaları";
    // The expected list in order: the launcher in both folders, 11 cloud programs in the start
    // folder, then 3 desktop picks, 16 in all. Every shortcut starts the same program file; the
    // arguments choose what it opens.
    std::vector<kisayolBilgisi> beklenen{{S(), baslatici, T(), "", simge("tevako"), aciklama},
                                         {D(), baslatici, T(), "", simge("tevako"), aciklama}};
    for (const auto& u : bulut)
        beklenen.push_back({S(), u.Ad, T(), "--uygulama " + u.Anahtar, simge(u.Anahtar), u.Aciklama});
    // Picked keys in the order given; capitals, offline programs and unknown keys add nothing;
    // a key picked twice is written twice.
    for (std::string k : {"ravlo", "kuvra", "ravlo"}) {
        const auto* u = tk::core::bulutBul(k);
        ASSERT_NE(u, nullptr);
        beklenen.push_back({D(), u->Ad, T(), "--uygulama " + k, simge(k), u->Aciklama});
    }
    // Stops here on a wrong count, so that the loop cannot index past the recorded list.
    ASSERT_EQ(s.kisayollar.size(), beklenen.size());
    for (std::size_t i = 0; i < beklenen.size(); ++i)
        EXPECT_TRUE(ayni(s.kisayollar[i], beklenen[i]))
            << i << ": " << s.kisayollar[i].klasor << " " << s.kisayollar[i].ad;

    ASSERT_EQ(s.kayitlar.size(), 1u);
    EXPECT_EQ(s.kayitlar[0].ad, "TEVAKO-Masaustu");
    EXPECT_EQ(s.kayitlar[0].gorunenAd, "TEVAKO Masaüstü");
    EXPECT_EQ(s.kayitlar[0].simge, simge("tevako"));
    EXPECT_EQ(s.kayitlar[0].program, T());
    // The suite's entry has no address at all, which differs from the empty address of an offline
    // single program.
    EXPECT_FALSE(s.kayitlar[0].adres.has_value());
}

TEST_F(Kurulum, KuruluKopyaKendiniKopyalamaz) {
    // Also when the path differs only in letter case where the file system ignores case.
    std::vector<std::string> yollar{T()};
#ifdef _WIN32
    std::string buyuk = T();
    // Raises ASCII letters only, 'a' (97) to 'A' (65); the bytes of multi-byte UTF-8 letters fall
    // outside the range and stay intact.
    for (auto& c : buyuk) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    yollar.push_back(buyuk);
#endif
    for (const auto& y : yollar) {
        // Clears the events of the previous path; the environment is then built again from the
        // same object.
        s = sahte{};
        s.calisan = y;
        auto o = s.ortam();
        auto r = tk::install::kur(o, {});
        EXPECT_EQ(r.hata, "") << y;
        // Only the copy is left out when the program already runs from its place: icons, shortcuts
        // and the entry are made again, so running the install once more renews them.
        EXPECT_TRUE(s.sadece("kopya").empty()) << y;
        EXPECT_EQ(s.sadece("simge").size(), 13u);
        // 2 launcher shortcuts and 11 cloud programs in the start folder, 13 in all, as no keys
        // were picked.
        EXPECT_EQ(s.kisayollar.size(), 2u + tk::core::bulutTablosu().size()) << "only the launcher on the desktop";
        EXPECT_EQ(s.sadece("kayitYaz").size(), 1u);
    }
}

// The returned path tells how far the install got: it is empty when the program could not be
// copied, and filled when only a later step failed, since the program file is then in place.
TEST_F(Kurulum, HatalarKendiYerindeDurdurur) {
    {  // The copy fails: its error unchanged, empty path, nothing after it.
        s.kopyaHatasi = "open X: Access is denied";
        auto o = s.ortam();
        auto r = tk::install::kur(o, {"kuvra"});
        EXPECT_EQ(r.yol, "");
        EXPECT_EQ(r.hata, "open X: Access is denied");
        EXPECT_TRUE(s.sadece("simge").empty());
        EXPECT_TRUE(s.sadece("kisayollar").empty());
        EXPECT_TRUE(s.sadece("kayitYaz").empty());
    }
    {  // The running executable is unknown: the copy is still attempted and its error returned.
        s = sahte{};
        s.calisan = std::nullopt;
        s.kopyaHatasi = "open : no such file";
        auto o = s.ortam();
        auto r = tk::install::kur(o, {});
        // The two spaces are meant: the unknown executable is passed on as an empty source between
        // "kopya " and " > ".
        EXPECT_EQ(s.sadece("kopya"), std::vector<std::string>{"kopya  > " + T()});
        EXPECT_EQ(r.hata, "open : no such file");
    }
    {  // The shortcut script fails: prefixed error, the path, no uninstall entry.
        s = sahte{};
        s.kisayolHatasi = "exit status 1";
        auto o = s.ortam();
        auto r = tk::install::kur(o, {});
        EXPECT_EQ(r.yol, T());
        EXPECT_EQ(r.hata, "kısayollar oluşturulamadı: exit status 1");
        EXPECT_TRUE(s.sadece("kayitYaz").empty());
    }
}

TEST_F(Kurulum, SimgeKlasoruYapilamazsaHicbirSeyYapilmaz) {
    // The install folder's parent is a file: the icon folder cannot be made.
    const std::string programs = birlestir(tk::install::yerel(), "Programs");
    // The parent must exist before a file can take the name of the Programs folder inside it.
    ASSERT_TRUE(tk::install::klasorOlustur(tk::install::yerel()));
    ASSERT_TRUE(tk::install::guvenliYaz(programs, "dosya", tk::install::Yedek::Yok).empty());
    auto o = s.ortam();
    auto r = tk::install::kur(o, {});
    EXPECT_EQ(r.yol, "");
    // The text comes from the platform and may differ, so only its presence is checked.
    EXPECT_NE(r.hata, "");
    // gtest evaluates the streamed part only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(s.olaylar.empty()) << s.olaylar.front();
}

TEST_F(Kurulum, SuiteKaldirma) {
    // An install to remove, a foreign file on the desktop, and the user's data.
    auto o = s.ortam();
    ASSERT_EQ(tk::install::kur(o, {"kuvra", "vko"}).hata, "");
    // Has the same ending as the shortcuts that are removed, so it survives only if removal goes
    // by exact names and not by pattern.
    const std::string yabanci = birlestir(D(), "Notlar.lnk");
    ASSERT_TRUE(tk::install::guvenliYaz(yabanci, "x", tk::install::Yedek::Yok).empty());
    const std::string veri = birlestir(tk::install::veriKlasoru(), "pencere-kuvra.json");
    ASSERT_TRUE(tk::install::klasorOlustur(tk::install::veriKlasoru()));
    ASSERT_TRUE(tk::install::guvenliYaz(veri, "[1]", tk::install::Yedek::Yok).empty());

    // Drops the events of the install, so the list below holds those of the removal alone.
    s.olaylar.clear();
    tk::install::kaldir(o);
    EXPECT_FALSE(tk::install::dirVar(S()));
    EXPECT_FALSE(tk::install::fileVar(birlestir(D(), "TEVAKO Masaüstü.lnk")));
    EXPECT_FALSE(tk::install::fileVar(birlestir(D(), tk::core::bulutBul("kuvra")->Ad + ".lnk")));
    EXPECT_FALSE(tk::install::fileVar(birlestir(D(), tk::core::bulutBul("vko")->Ad + ".lnk")));
    EXPECT_TRUE(tk::install::fileVar(yabanci));
    EXPECT_TRUE(tk::install::fileVar(veri));
    // The order is fixed: the uninstall entry goes first, then the install folder is handed to the
    // clean-up step, and the message comes last.
    EXPECT_EQ(s.olaylar, (std::vector<std::string>{
                             "kayitSil TEVAKO-Masaustu",
                             "temizlik " + F(),
                             "mesaj TEVAKO Masaüstü | TEVAKO Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; "
                             "yeniden kurduğunuzda kaldığınız yerden devam edersiniz.",
                         }));
    // Nothing installed at all: the same steps, no complaint.
    s.olaylar.clear();
    tk::install::kaldir(o);
    // The entry, the clean-up and the message: absent shortcuts and folders do not cut the removal
    // short.
    EXPECT_EQ(s.olaylar.size(), 3u);
}

// The same recorder and home for the install of one program, which has its own folder, file name
// and uninstall entry apart from the suite's.
class Tekil : public Kurulum {
   protected:
    // Refers to the catalogue's own row. The lookup result is dereferenced without a test, so this
    // key must stay in the catalogue.
    const tk::core::uygulama& saltor = *tk::core::herYerdeBul("saltor");
    std::string G() const { return tk::install::tekilKlasor(saltor); }
    std::string X() const { return birlestir(G(), tk::install::tekilDosya(saltor)); }
    // The whole event as the recorder writes it: the window title stands before the bar and the
    // message after it. The middle lines differ by platform, because the start menu and the way to
    // uninstall do.
    std::string soruMetni() const {
        return "soru SALTOR Filo Kurulum | SALTOR Filo — " + saltor.Aciklama +
               "\n\nProgram bu bilgisayara kurulsun mu?\n\n"
#ifdef _WIN32
               "• Başlat menüsü › TEVAKO klasörüne ve masaüstüne kısayol "
               "eklenir\n• Yönetici izni gerekmez\n• Denetim Masası › Programlar'dan kaldırılabilir"
#else
               "• Uygulama menüsüne (TEVAKO) ve masaüstüne kısayol eklenir\n• Yönetici izni gerekmez\n"
               "• Programı \"--kaldir\" seçeneğiyle başlatarak kaldırabilirsiniz"
#endif
               "\n\nHayır derseniz program kurulmadan bir kez açılır.";
    }
};

// Answering no opens the program once and leaves nothing on disk. The application identity must be
// set before the window opens.
TEST_F(Tekil, KurulumSorusuHayir) {
    auto o = s.ortam();
    EXPECT_TRUE(tk::install::tekilCalis(o, {}, saltor));
    EXPECT_EQ(s.olaylar, (std::vector<std::string>{soruMetni(), "kimlik TEVAKO.saltor", "pencere SALTOR Filo"}));
    // Tests for anything at that path, so a stray file would fail as well as a folder.
    EXPECT_FALSE(std::filesystem::exists(fsYol(G())));
    EXPECT_FALSE(std::filesystem::exists(fsYol(S())));
}

TEST_F(Tekil, KurulumSorusuEvetBasarili) {
    s.soruYaniti = true;
    auto o = s.ortam();
    // An argument that is not the removal switch changes nothing: the question is still asked.
    EXPECT_TRUE(tk::install::tekilCalis(o, {"--uygulama"}, saltor));
    EXPECT_EQ(s.olaylar.front(), soruMetni());
    EXPECT_EQ(s.sadece("kopya"), std::vector<std::string>{"kopya /indirilen/kurulum.exe > " + X()});
    EXPECT_EQ(s.sadece("simge"), std::vector<std::string>{"simge saltor"});
    // The icon lies directly in the program's folder, not in a "simge" subfolder as with the
    // suite.
    const std::string I = birlestir(G(), "saltor.ico");
    ASSERT_EQ(s.kisayollar.size(), 2u);
    // The arguments are empty because the program file serves a single program and has nothing to
    // choose.
    EXPECT_TRUE(ayni(s.kisayollar[0], {S(), "SALTOR Filo", X(), "", I, saltor.Aciklama}));
    EXPECT_TRUE(ayni(s.kisayollar[1], {D(), "SALTOR Filo", X(), "", I, saltor.Aciklama}));
    ASSERT_EQ(s.kayitlar.size(), 1u);
    EXPECT_EQ(s.kayitlar[0].ad, "TEVAKO-saltor");
    EXPECT_EQ(s.kayitlar[0].gorunenAd, "SALTOR Filo");
    EXPECT_EQ(s.kayitlar[0].simge, I);
    EXPECT_EQ(s.kayitlar[0].program, X());
    EXPECT_EQ(s.kayitlar[0].adres, saltor.Adres);
    // The installed copy takes over: this process opens no window.
    const auto son = std::vector<std::string>(s.olaylar.end() - 2, s.olaylar.end());
    EXPECT_EQ(son, (std::vector<std::string>{
#ifdef _WIN32
                       "mesaj SALTOR Filo | SALTOR Filo kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan "
#else
                       "mesaj SALTOR Filo | SALTOR Filo kuruldu. Masaüstündeki ve uygulama menüsündeki kısayoldan "
#endif
                       "açabilirsiniz.\n\nŞimdi açılıyor…",
                       "baslat " + X()}));
    EXPECT_TRUE(s.sadece("pencere").empty());
    EXPECT_TRUE(s.sadece("kimlik").empty());
}

// A failed install does not leave the user without the program: the error is shown first, then the
// program opens from where it is.
TEST_F(Tekil, KurulumHatasiMesajdanSonraPencereyiAcar) {
    struct {
        std::string kopya, kisayol, beklenen;
    } durumlar[] = {
        {"open a: denied", "", "open a: denied"},
        // A failed shortcut script shows the runner's text alone, without the suite's prefix.
        {"", "exit status 3", "exit status 3"},
    };
    for (const auto& d : durumlar) {
        s = sahte{};
        s.soruYaniti = true;
        s.kopyaHatasi = d.kopya;
        s.kisayolHatasi = d.kisayol;
        auto o = s.ortam();
        EXPECT_TRUE(tk::install::tekilCalis(o, {}, saltor));
        // Only the tail is compared, since the cases differ before it: a failed copy stops after
        // the question and the copy, a failed shortcut script also has the icon and shortcut
        // events.
        const auto son = std::vector<std::string>(s.olaylar.end() - 3, s.olaylar.end());
        EXPECT_EQ(son, (std::vector<std::string>{"mesaj SALTOR Filo | Kurulum tamamlanamadı: " + d.beklenen +
                                                     "\n\nProgram kurulmadan açılacak.",
                                                 "kimlik TEVAKO.saltor", "pencere SALTOR Filo"}));
        // Neither failure leaves an uninstall entry or starts a copy that was not fully installed.
        EXPECT_TRUE(s.kayitlar.empty());
        EXPECT_TRUE(s.sadece("baslat").empty());
    }
}

TEST_F(Tekil, SoruSormayanBaslangiclar) {
    {  // Started from the installed copy.
        // The name is fixed, while tekilDosya gives tevako-saltor outside Windows; there the
        // question is skipped only if the folder is compared and not the whole path.
        s.calisan = birlestir(G(), "SALTOR.exe");
        auto o = s.ortam();
        EXPECT_TRUE(tk::install::tekilCalis(o, {}, saltor));
        EXPECT_EQ(s.olaylar, (std::vector<std::string>{"kimlik TEVAKO.saltor", "pencere SALTOR Filo"}));
    }
    {  // The downloaded file after a successful install: X exists.
        s = sahte{};
        ASSERT_TRUE(tk::install::klasorOlustur(G()));
        // The running file is still the downloaded one, so only the presence of X() on disk can
        // suppress the question. Its content plays no part in what is checked.
        ASSERT_TRUE(tk::install::guvenliYaz(X(), "MZ", tk::install::Yedek::Yok).empty());
        auto o = s.ortam();
        EXPECT_TRUE(tk::install::tekilCalis(o, {}, saltor));
        EXPECT_EQ(s.olaylar, (std::vector<std::string>{"kimlik TEVAKO.saltor", "pencere SALTOR Filo"}));
    }
}

TEST_F(Tekil, KaldirHerYazimdaVeHerYerde) {
    const std::string kaldirildi =
        "mesaj SALTOR Filo | SALTOR Filo bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden "
        "kurduğunuzda kaldığınız yerden devam edersiniz.";
    // The switch counts in any letter case and at any place among the arguments. Only the first
    // list is spelled out as a vector: it fixes the type for the bare braces after it.
    for (std::vector<std::string> args : {std::vector<std::string>{"--kaldir"}, {"x", "--KALDIR"}, {"--KaLdIr", "y"}}) {
        s = sahte{};
        auto o = s.ortam();
        EXPECT_TRUE(tk::install::tekilCalis(o, args, saltor));
        // The full list also shows that neither the question nor the window appears during a
        // removal.
        EXPECT_EQ(s.olaylar, (std::vector<std::string>{"kayitSil TEVAKO-saltor", "temizlik " + G(), kaldirildi}))
            << args[0];
    }
    // The switch must match as a whole: one dash, a slash or an added value leads to the ordinary
    // start instead.
    for (std::vector<std::string> args : {std::vector<std::string>{"-kaldir"}, {"/kaldir"}, {"--kaldir=1"}}) {
        s = sahte{};
        auto o = s.ortam();
        EXPECT_TRUE(tk::install::tekilCalis(o, args, saltor));
        EXPECT_TRUE(s.sadece("kayitSil").empty()) << args[0];
    }
}

TEST_F(Tekil, KaldirmaBaslatKlasorunuPaylasir) {
    // Another install's shortcut in the folder: the folder stays, only ours goes.
    ASSERT_TRUE(tk::install::klasorOlustur(S()));
    ASSERT_TRUE(tk::install::klasorOlustur(D()));
    const std::string bizim = birlestir(S(), "SALTOR Filo.lnk"), masa = birlestir(D(), "SALTOR Filo.lnk");
    const std::string diger = birlestir(S(), "TEVAKO Masaüstü.lnk");
    for (const auto& y : {bizim, masa, diger})
        ASSERT_TRUE(tk::install::guvenliYaz(y, "x", tk::install::Yedek::Yok).empty());
    auto o = s.ortam();
    // Called directly, without tekilCalis, so no arguments or running file play a part.
    tk::install::tekilKaldir(o, saltor);
    EXPECT_FALSE(tk::install::fileVar(bizim));
    EXPECT_FALSE(tk::install::fileVar(masa));
    EXPECT_TRUE(tk::install::fileVar(diger));
    // Alone in it: the folder goes too.
    ASSERT_TRUE(tk::install::guvenliYaz(bizim, "x", tk::install::Yedek::Yok).empty());
    // With our shortcut back and the other one gone, the folder holds nothing but what this
    // removal deletes.
    ASSERT_TRUE(tk::install::dosyaSil(diger));
    // The start folder is shared between installs, so it goes only when the removal leaves it
    // empty.
    tk::install::tekilKaldir(o, saltor);
    EXPECT_FALSE(tk::install::dirVar(S()));
}

TEST_F(Tekil, CevrimdisiProgramBosAdresleKaydolur) {
    // A local program, which bulutBul would not find; its row has an empty address.
    const auto& lumbra = *tk::core::herYerdeBul("lumbra");
    auto o = s.ortam();
    auto r = tk::install::tekilKur(o, lumbra);
    EXPECT_EQ(r.hata, "");
    EXPECT_EQ(r.yol, birlestir(tk::install::tekilKlasor(lumbra), tk::install::tekilDosya(lumbra)));
    ASSERT_EQ(s.kayitlar.size(), 1u);
    // Must hold before the value is read below. An address that is present but empty still writes
    // an empty URLInfoAbout, whereas no address leaves that value out of the entry.
    ASSERT_TRUE(s.kayitlar[0].adres.has_value());
    EXPECT_EQ(*s.kayitlar[0].adres, "");
}

}  // namespace
