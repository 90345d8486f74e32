// The Linux install: launcher files that the desktop's own readers take back exactly, installs and
// uninstalls in a temporary home whose path is as hostile as a path can be.
#include <fcntl.h>
#include <gdk/gdk.h>
#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "core/katalog.h"
#include "app/platform.h"
#include "core/varlik.h"
#include "install/desktop_linux.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "install/kurulum.h"
#include "install/kurulum_linux.h"
#include "native/ortam_yardim.h"

extern char** environ;

namespace tk::install {
namespace {

namespace fs = std::filesystem;
using test::fsYol;

// ---- pure texts -------------------------------------------------------------------------------

TEST(DesktopMetni, KacisKurallari) {
    struct durum {
        std::string girdi, beklenen;
    };
    const durum tablo[] = {
        {"KUVRA ERP", "KUVRA ERP"},
        {" iki uçta boşluk ", "\\siki uçta boşluk\\s"},
        {"  ", "\\s\\s"},
        {"satır\nsatır", "satır\\nsatır"},
        {"a\tb\rc", "a\\tb\\rc"},
        {"ters\\bölü \\n", "ters\\\\bölü \\\\n"},
        {"noktalı;virgül \"tırnak\" 'tek' %u %% $(id) `id`", "noktalı;virgül \"tırnak\" 'tek' %u %% $(id) `id`"},
        {"zil\x07 ve\x7f sil", "zil ve sil"},  // no way to write these: left out
        {"bozuk \xff bayt", "bozuk \xEF\xBF\xBD bayt"},
        {"[Desktop Entry]", "[Desktop Entry]"},
    };
    for (const auto& d : tablo) EXPECT_EQ(desktopMetni(d.girdi), d.beklenen) << d.girdi;
}

TEST(DesktopYolu, TasinamayanYolReddedilir) {
    EXPECT_EQ(desktopYolu("/ev/a b\nc\\d").value_or("?"), "/ev/a b\\nc\\\\d");
    // A launcher must never point at a different file than the one installed.
    EXPECT_FALSE(desktopYolu("/ev/zil\x07/tevako"));
    EXPECT_FALSE(desktopYolu("/ev/bozuk\xff/tevako"));
    desktopGirdisi g{"Ad", "Açıklama", "/ev/tevako", {}, "/ev/simge.png", "/ev", "TEVAKO.Masaustu"};
    EXPECT_TRUE(desktopDosyasi(g));
    for (std::string desktopGirdisi::*alan :
         {&desktopGirdisi::program, &desktopGirdisi::simge, &desktopGirdisi::klasor}) {
        desktopGirdisi k = g;
        k.*alan += "\x01";
        EXPECT_FALSE(desktopDosyasi(k));
    }
    g.ad += "\x01";  // display texts lose what cannot be written instead
    EXPECT_TRUE(desktopDosyasi(g));
}

TEST(DesktopDosyasi, Icerik) {
    desktopGirdisi g{"KUVRA ERP",
                     "Kurumsal kaynak planlama",
                     "/ev/Programs/TEVAKO/tevako",
                     {"--uygulama", "kuvra"},
                     "/ev/Programs/TEVAKO/simge/kuvra.png",
                     "/ev/Programs/TEVAKO",
                     "TEVAKO.Masaustu.kuvra"};
    EXPECT_EQ(desktopDosyasi(g).value_or("?"),
              "[Desktop Entry]\nType=Application\nVersion=1.4\nName=KUVRA ERP\nComment=Kurumsal kaynak planlama\n"
              "Exec=/ev/Programs/TEVAKO/tevako --uygulama kuvra\nIcon=/ev/Programs/TEVAKO/simge/kuvra.png\n"
              "Path=/ev/Programs/TEVAKO\nTerminal=false\nCategories=Office;\nStartupWMClass=TEVAKO.Masaustu.kuvra\n");
    // GLib refuses a launcher whose program path holds "%" (it looks for the file before it reads
    // "%%"), so such a program is started by the shell, the path handed over as data.
    g.program = "/ev/yüzde%50/tevako";
    const std::string d = desktopDosyasi(g).value_or("?");
    EXPECT_NE(
        d.find(
            "\nExec=/bin/sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" /ev/yüzde%%50/tevako --uygulama kuvra\n"),
        std::string::npos)
        << d;
}

TEST(ExecArgumani, AyrilmisKarakterlerTirnakta) {
    struct durum {
        std::string girdi, beklenen;
    };
    const durum tablo[] = {
        {"--uygulama", "--uygulama"},
        {"/ev/Programs/TEVAKO/tevako", "/ev/Programs/TEVAKO/tevako"},
        {"", "\"\""},
        {"a b", "\"a b\""},
        {"yüzde%u", "yüzde%%u"},
        {"%", "%%"},
        {"$(id)", "\"\\$(id)\""},
        {"`id`", "\"\\`id\\`\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"a;b", "\"a;b\""},
        {"a'b", "\"a'b\""},
        {"~/x", "\"~/x\""},
        {"a|b&c<d>e*f?g#h", "\"a|b&c<d>e*f?g#h\""},
        {"satır\nsonu", "\"satır\nsonu\""},
    };
    for (const auto& d : tablo) EXPECT_EQ(execArgumani(d.girdi), d.beklenen) << d.girdi;
    // The key file doubles the backslash once more: a literal backslash inside quotes is four.
    EXPECT_EQ(execDegeri({"/a\\b", "--uygulama", "kuvra"}).value_or("?"), "\"/a\\\\\\\\b\" --uygulama kuvra");
    EXPECT_EQ(execDegeri({"/a b/%c", "x"}).value_or("?"), "\"/a b/%%c\" x");
}

TEST(DesktopDosyaAdi, TekDosyaAdi) {
    EXPECT_EQ(desktopDosyaAdi("TEVAKO Masaüstü"), "TEVAKO Masaüstü.desktop");
    EXPECT_EQ(desktopDosyaAdi("../../x/y"), "..-..-x-y.desktop");
    EXPECT_EQ(desktopDosyaAdi("a\nb"), "ab.desktop");
}

// ---- helpers for the files on disk ------------------------------------------------------------

// Runs a program and collects its standard output and error; the exit code, -1 when it failed.
int calistir(const std::string& program, const std::vector<std::string>& arg, std::string& cikti) {
    int boru[2];
    if (pipe(boru) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, boru[1], 1);
    posix_spawn_file_actions_adddup2(&fa, boru[1], 2);
    posix_spawn_file_actions_addclose(&fa, boru[0]);
    std::vector<std::string> v{program};
    v.insert(v.end(), arg.begin(), arg.end());
    std::vector<char*> argv;
    for (auto& s : v) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int h = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(boru[1]);
    char b[4096];
    for (ssize_t n; (n = read(boru[0], b, sizeof b)) > 0;) cikti.append(b, static_cast<std::size_t>(n));
    close(boru[0]);
    if (h != 0) return -1;
    int d = 0;
    waitpid(pid, &d, 0);
    return WIFEXITED(d) ? WEXITSTATUS(d) : -1;
}

// The values of a launcher file as GLib's key-file reader (the one the GNOME and GTK desktops
// use) gives them back.
std::map<std::string, std::string> oku(const std::string& yol) {
    std::map<std::string, std::string> r;
    GKeyFile* k = g_key_file_new();
    GError* h = nullptr;
    if (!g_key_file_load_from_file(k, yol.c_str(), G_KEY_FILE_NONE, &h)) {
        ADD_FAILURE() << yol << ": " << h->message;
        g_error_free(h);
    } else {
        gsize n = 0;
        gchar** anahtarlar = g_key_file_get_keys(k, "Desktop Entry", &n, nullptr);
        for (gsize i = 0; i < n; ++i) {
            gchar* v = g_key_file_get_string(k, "Desktop Entry", anahtarlar[i], nullptr);
            if (v) r[anahtarlar[i]] = v;
            g_free(v);
        }
        g_strfreev(anahtarlar);
    }
    g_key_file_free(k);
    return r;
}

std::set<std::string> dosyalar(const fs::path& kok) {
    std::set<std::string> r;
    std::error_code h;
    for (auto it = fs::recursive_directory_iterator(kok, h); !h && it != fs::recursive_directory_iterator();
         it.increment(h))
        if (!it->is_directory()) r.insert(fs::relative(it->path(), kok).string());
    return r;
}

std::set<std::string> desktopDosyalari(const std::string& klasor) {
    std::set<std::string> r;
    std::error_code h;
    for (const auto& e : fs::directory_iterator(fsYol(klasor), h))
        if (e.path().extension() == ".desktop") r.insert(e.path().filename().string());
    return r;
}

// A home whose path holds every character that means something to a shell, to the desktop entry
// format or to its Exec field: quotes, "$(…)", back-quotes, "%" field codes, semicolons,
// backslashes, a tab and a line break.
constexpr const char* kotuAd = "ev \"$(touch PWNED)\";`touch PWNED2` %u %% \\n\\x\n'y\tz";

struct KurulumLinux : test::geciciEv {
    std::string ev, kaynak, kayit;
    std::vector<std::pair<std::string, std::string>> mesajlar;
    kurulumOrtami o;

    void SetUp() override {
        test::geciciEv::SetUp();
        ev = kok.yol() + "/" + kotuAd;
        ASSERT_TRUE(klasorOlustur(ev));
        ortam.ayarla("HOME", ev);
        ortam.ayarla("XDG_DATA_HOME", ev + "/.local/share");
        ortam.ayarla("XDG_CONFIG_HOME", ev + "/.config");
        ortam.ayarla("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + kok.yol() + "/yok");
        // gio is only asked to mark desktop launchers trusted; the stand-in notes each call.
        betik("gio", "#!/bin/sh\nprintf '%s\\0' \"$@\" >> \"$(dirname \"$0\")/gio.kayit\"\n");
        // "The running executable" the install copies: it notes its own path, its arguments and
        // the folder it was started in, so a launcher can be started and checked.
        kayit = kok.yol() + "/baslatma.kayit";
        ortam.ayarla("TK_BASLATMA_KAYDI", kayit);
        kaynak = kok.yol() + "/indirilen/tevako";
        ASSERT_TRUE(klasorOlustur(kok.yol() + "/indirilen"));
        ASSERT_TRUE(guvenliYaz(kaynak, programMetni(), Yedek::Yok).empty());
        fs::permissions(fsYol(kaynak), fs::perms::owner_all);

        o = platformOrtami();
        o.calisanDosya = [this] { return std::optional<std::string>(kaynak); };
        o.mesaj = [this](std::string_view b, std::string_view m) { mesajlar.emplace_back(b, m); };
        o.soru = [](std::string_view, std::string_view) { return true; };
        o.programBaslat = [](const std::string&) {};
        o.uygulamaKimligiAyarla = [](std::string_view) {};
        o.pencereAc = [](std::string_view) {};
    }

    static std::string programMetni() {
        return "#!/bin/sh\n{ printf '%s\\0' \"$0\" \"$@\"; printf 'PWD=%s\\0' \"$PWD\"; } > "
               "\"$TK_BASLATMA_KAYDI.tmp\"\n"
               "mv \"$TK_BASLATMA_KAYDI.tmp\" \"$TK_BASLATMA_KAYDI\"\n";
    }

    // Starts a launcher file the way GNOME and GTK desktops do and returns what the started
    // program saw: its path, its arguments and its working folder, one entry each.
    std::vector<std::string> baslat(const std::string& desktop) {
        std::error_code h;
        fs::remove(fsYol(kayit), h);
        GDesktopAppInfo* ai = g_desktop_app_info_new_from_filename(desktop.c_str());
        if (!ai) {
            ADD_FAILURE() << "GLib does not read " << desktop;
            return {};
        }
        GError* hata = nullptr;
        const bool basladi = g_app_info_launch(G_APP_INFO(ai), nullptr, nullptr, &hata);
        g_object_unref(ai);
        if (!basladi) {
            ADD_FAILURE() << hata->message;
            g_error_free(hata);
            return {};
        }
        for (int i = 0; i < 500 && !fs::exists(fsYol(kayit)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto v = dosyaOku(kayit);
        if (!v) {
            ADD_FAILURE() << "the launcher started nothing: " << desktop;
            return {};
        }
        std::vector<std::string> r;
        for (std::size_t i = 0; i < v->size();) {
            auto j = v->find('\0', i);
            r.push_back(v->substr(i, j - i));
            i = j + 1;
        }
        return r;
    }

    void gecerli(const std::string& yol) {
        std::string cikti;
        EXPECT_EQ(calistir("desktop-file-validate", {yol}, cikti), 0) << yol << "\n" << cikti;
        EXPECT_EQ(cikti, "") << yol;
    }

    std::vector<std::string> gioCagrilari() {
        auto v = dosyaOku(kok.yol() + "/bin/gio.kayit").value_or("");
        std::vector<std::string> r;
        for (std::size_t i = 0; i < v.size();) {
            auto j = v.find('\0', i);
            r.push_back(v.substr(i, j - i));
            i = j + 1;
        }
        return r;
    }

    void hicbirSeyCalismadi() {
        for (const auto& k : {kok.yol(), ev, kurulumKlasoru(), baslatKlasoru(), masaustu()}) {
            EXPECT_FALSE(fs::exists(fsYol(k + "/PWNED"))) << k;
            EXPECT_FALSE(fs::exists(fsYol(k + "/PWNED2"))) << k;
        }
    }
};

// A link planted under the copy's temporary name, pointing at a file or at nothing yet: the
// copy never writes through it, and the link's target keeps its bytes and its mode.
TEST_F(KurulumLinux, KopyaYeniBaglantisindanGecmez) {
    for (bool hedefVar : {true, false}) {
        SCOPED_TRACE(hedefVar ? "link to a file" : "dangling link");
        const std::string klasor = kok.yol() + (hedefVar ? "/kur1" : "/kur2");
        ASSERT_TRUE(klasorOlustur(klasor));
        const std::string hedef = klasor + "/tevako", kurban = kok.yol() + (hedefVar ? "/kurban1" : "/kurban2");
        if (hedefVar) {
            ASSERT_TRUE(guvenliYaz(kurban, "kurbanın baytları", Yedek::Yok).empty());
            fs::permissions(fsYol(kurban), fs::perms::owner_read | fs::perms::owner_write);
        }
        fs::create_symlink(fsYol(kurban), fsYol(hedef + ".yeni"));
        EXPECT_EQ(o.programKopyala(kaynak, hedef), "");
        EXPECT_EQ(dosyaOku(hedef).value_or("?"), programMetni());
        EXPECT_FALSE(fs::is_symlink(fsYol(hedef)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(fsYol(hedef + ".yeni"))));
        if (hedefVar) {
            EXPECT_EQ(dosyaOku(kurban).value_or("?"), "kurbanın baytları");
            EXPECT_EQ(fs::status(fsYol(kurban)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        } else {
            EXPECT_FALSE(fs::exists(fsYol(kurban)));
        }
    }
}

TEST_F(KurulumLinux, SuiteKurulumuMasaustununOkuduguDosyalar) {
    const kurulumSonucu s = kur(o, {"kuvra", "nalsu", "KUVRA", "lumbra", "yok", "kuvra"});
    ASSERT_EQ(s.hata, "");
    const std::string F = kurulumKlasoru(), T = kurulumDosyasi(), S = baslatKlasoru(), D = masaustu();
    EXPECT_EQ(s.yol, T);
    EXPECT_EQ(dosyaOku(T), programMetni());
    struct stat st {};
    ASSERT_EQ(stat(T.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_FALSE(fileVar(T + ".yeni"));

    // A PNG of every carried icon beside the executable; the launcher uses the panel's.
    for (const auto& ad : core::simgeListesi()) {
        if (!ad.ends_with(".ico")) continue;
        const std::string anahtar = ad.substr(0, ad.size() - 4);
        EXPECT_EQ(dosyaOku(F + "/simge/" + anahtar + ".png"), std::string(core::simge(anahtar, "png"))) << anahtar;
    }

    // The applications folder: the launcher and every cloud app; the desktop: the launcher and the
    // picked cloud apps only (an offline program, another letter case or an unknown key add none).
    std::set<std::string> beklenenS{"TEVAKO Masaüstü.desktop"};
    for (const auto& u : core::bulutTablosu()) beklenenS.insert(u.Ad + ".desktop");
    EXPECT_EQ(desktopDosyalari(S), beklenenS);
    const core::uygulama& kuvra = *core::bulutBul("kuvra");
    const core::uygulama& nalsu = *core::bulutBul("nalsu");
    EXPECT_EQ(desktopDosyalari(D),
              (std::set<std::string>{"TEVAKO Masaüstü.desktop", kuvra.Ad + ".desktop", nalsu.Ad + ".desktop"}));

    struct beklenen {
        std::string yol, ad, aciklama, simge, sinif;
        std::vector<std::string> arg;
    };
    std::vector<beklenen> hepsi;
    for (const auto& k : {S, D})
        hepsi.push_back({k + "/TEVAKO Masaüstü.desktop",
                         "TEVAKO Masaüstü",
                         "TEVAKO ekosistem uygulamaları",
                         F + "/simge/tevako.png",
                         "TEVAKO.Masaustu",
                         {}});
    for (const auto& u : core::bulutTablosu())
        hepsi.push_back({S + "/" + u.Ad + ".desktop",
                         u.Ad,
                         u.Aciklama,
                         F + "/simge/" + u.Anahtar + ".png",
                         "TEVAKO.Masaustu." + u.Anahtar,
                         {"--uygulama", u.Anahtar}});
    for (const auto* u : {&kuvra, &nalsu})
        hepsi.push_back({D + "/" + u->Ad + ".desktop",
                         u->Ad,
                         u->Aciklama,
                         F + "/simge/" + u->Anahtar + ".png",
                         "TEVAKO.Masaustu." + u->Anahtar,
                         {"--uygulama", u->Anahtar}});
    for (const auto& b : hepsi) {
        SCOPED_TRACE(b.yol);
        gecerli(b.yol);
        auto v = oku(b.yol);
        EXPECT_EQ(v["Type"], "Application");
        EXPECT_EQ(v["Name"], b.ad);
        EXPECT_EQ(v["Comment"], b.aciklama);
        EXPECT_EQ(v["Icon"], b.simge);
        EXPECT_EQ(v["Path"], F);
        EXPECT_EQ(v["StartupWMClass"], b.sinif);
        std::vector<std::string> gorulen{T};
        gorulen.insert(gorulen.end(), b.arg.begin(), b.arg.end());
        gorulen.push_back("PWD=" + F);
        EXPECT_EQ(baslat(b.yol), gorulen);
    }
    hicbirSeyCalismadi();

    // Desktop launchers are executable and asked to be trusted; the menu's are plain files.
    std::vector<std::string> beklenenGio;
    for (const auto& ad : {std::string("TEVAKO Masaüstü"), kuvra.Ad, nalsu.Ad, kuvra.Ad}) {
        const std::string y = D + "/" + ad + ".desktop";
        for (const char* a : {"set", y.c_str(), "metadata::trusted", "true"}) beklenenGio.emplace_back(a);
        ASSERT_EQ(stat(y.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0755u) << y;
    }
    EXPECT_EQ(gioCagrilari(), beklenenGio);
    ASSERT_EQ(stat((S + "/" + kuvra.Ad + ".desktop").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(KurulumLinux, DusmancaAdVeAciklamaDuzMetinKalir) {
    // Names and descriptions reach the file only as display texts: whatever they hold, the
    // desktop reads back the same text and the launcher still starts the same program.
    ASSERT_EQ(kur(o, {}).hata, "");
    const std::string S = baslatKlasoru(), T = kurulumDosyasi(), F = kurulumKlasoru();
    const std::string adlar[] = {
        " Ad;Exec=/bin/false\n[Desktop Action x]\nExec=touch PWNED ",
        "Ad\nExec=touch PWNED",
        "\"$(touch PWNED)\" `touch PWNED2` %u %f %% ; 'tek' \\ \\n \\s",
        "../../../ters/yol",
    };
    for (const auto& ad : adlar) {
        SCOPED_TRACE(ad);
        const std::string aciklama = "açıklama: " + ad;
        ASSERT_EQ(o.kisayollariYap({{S, ad, T, "--uygulama kuvra", F + "/simge/kuvra.png", aciklama}}), "");
        const std::string yol = o.kisayolYolu(S, ad);
        ASSERT_EQ(klasorKismi(yol), S);
        gecerli(yol);
        auto v = oku(yol);
        EXPECT_EQ(v["Name"], ad);
        EXPECT_EQ(v["Comment"], aciklama);
        EXPECT_EQ(v.count("Actions"), 0u);
        EXPECT_EQ(v["StartupWMClass"], "TEVAKO.Masaustu.kuvra");
        EXPECT_EQ(baslat(yol), (std::vector<std::string>{T, "--uygulama", "kuvra", "PWD=" + F}));
    }
    hicbirSeyCalismadi();
}

TEST_F(KurulumLinux, BaslaticiSinifiPencereninKendiSinifi) {
    // What the started process really sets (the entry's own window-class setter), read back from
    // GLib and GDK, against the StartupWMClass of the launcher that starts it.
    ASSERT_EQ(kur(o, {}).hata, "");
    ASSERT_EQ(tekilKur(o, *core::herYerdeBul("saltor")).hata, "");
    const std::string S = baslatKlasoru();
    const std::pair<std::string, std::string> tablo[] = {
        {"TEVAKO.Masaustu", S + "/TEVAKO Masaüstü.desktop"},
        {"TEVAKO.Masaustu.kuvra", S + "/" + core::bulutBul("kuvra")->Ad + ".desktop"},
        {"TEVAKO.Masaustu.tevako", S + "/" + core::bulutBul("tevako")->Ad + ".desktop"},
        {"TEVAKO.saltor", S + "/" + core::kisayolAdi(*core::herYerdeBul("saltor")) + ".desktop"},
    };
    for (const auto& [kimlik, dosya] : tablo) {
        app::uygulamaKimligiAyarla(kimlik);
        const std::string sinif = oku(dosya)["StartupWMClass"];
        EXPECT_EQ(sinif, g_get_prgname()) << dosya;
        EXPECT_EQ(sinif, gdk_get_program_class()) << dosya;
    }
    // Distinct applications never share a class.
    std::set<std::string> siniflar;
    for (const auto& d : desktopDosyalari(S)) siniflar.insert(oku(S + "/" + d)["StartupWMClass"]);
    EXPECT_EQ(siniflar.size(), desktopDosyalari(S).size());
}

TEST_F(KurulumLinux, KaldirmaYalnizcaKurulumunYaptiginiSiler) {
    // The user's own files around every place the install touches.
    const std::string uygulamalar = ev + "/.local/share/applications";
    for (const auto& y :
         {uygulamalar + "/baska.desktop", masaustu() + "/notlar.txt", masaustu() + "/Başka Uygulama.desktop",
          veriKlasoru() + "/pencere-kuvra.json", veriKlasoru() + "/urunler.json", disaKlasoru() + "/disa.csv",
          ev + "/.local/share/Programs/baska/program"}) {
        ASSERT_TRUE(klasorOlustur(klasorKismi(y)));
        ASSERT_TRUE(guvenliYaz(y, "kullanıcının", Yedek::Yok).empty());
    }
    const auto once = dosyalar(fsYol(ev));

    ASSERT_EQ(kur(o, {"kuvra", "ubra"}).hata, "");
    ASSERT_GT(dosyalar(fsYol(ev)).size(), once.size() + 20);
    ASSERT_TRUE(guvenliYaz(kurulumDosyasi() + ".yeni", "yarım kalmış kopya", Yedek::Yok).empty());

    kaldir(o);
    EXPECT_EQ(dosyalar(fsYol(ev)), once);
    EXPECT_FALSE(fs::exists(fsYol(kurulumKlasoru())));
    EXPECT_FALSE(fs::exists(fsYol(baslatKlasoru())));
    EXPECT_TRUE(dirVar(veriKlasoru()));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].first, "TEVAKO Masaüstü");
    hicbirSeyCalismadi();
}

TEST_F(KurulumLinux, KurulumKlasorundekiYabanciDosyaKlasoruTutar) {
    ASSERT_EQ(kur(o, {}).hata, "");
    const std::string F = kurulumKlasoru();
    ASSERT_TRUE(guvenliYaz(F + "/benim notum.txt", "x", Yedek::Yok).empty());
    ASSERT_TRUE(guvenliYaz(F + "/simge/benim.png", "x", Yedek::Yok).empty());
    kaldir(o);
    EXPECT_EQ(dosyalar(fsYol(F)), (std::set<std::string>{"benim notum.txt", "simge/benim.png"}));
}

TEST_F(KurulumLinux, TekilKurulumVeKaldirma) {
    const core::uygulama& u = *core::herYerdeBul("saltor");
    const std::string ad = core::kisayolAdi(u);
    const std::string G = tekilKlasor(u), X = G + "/" + tekilDosya(u), S = baslatKlasoru(), D = masaustu();
    ASSERT_TRUE(klasorOlustur(veriKlasoru()));
    ASSERT_TRUE(guvenliYaz(veriKlasoru() + "/pencere-saltor.json", "{}", Yedek::Yok).empty());
    const auto once = dosyalar(fsYol(ev));

    const kurulumSonucu s = tekilKur(o, u);
    ASSERT_EQ(s.hata, "");
    EXPECT_EQ(s.yol, X);
    EXPECT_EQ(dosyaOku(X), programMetni());
    EXPECT_EQ(dosyaOku(G + "/saltor.png"), std::string(core::simge("saltor", "png")));
    EXPECT_EQ(desktopDosyalari(S), std::set<std::string>{ad + ".desktop"});
    EXPECT_EQ(desktopDosyalari(D), std::set<std::string>{ad + ".desktop"});
    for (const auto& y : {S + "/" + ad + ".desktop", D + "/" + ad + ".desktop"}) {
        SCOPED_TRACE(y);
        gecerli(y);
        auto v = oku(y);
        EXPECT_EQ(v["Name"], ad);
        EXPECT_EQ(v["Comment"], u.Aciklama);
        EXPECT_EQ(v["Icon"], G + "/saltor.png");
        EXPECT_EQ(v["StartupWMClass"], "TEVAKO.saltor");
        EXPECT_EQ(baslat(y), (std::vector<std::string>{X, "PWD=" + G}));
    }
    hicbirSeyCalismadi();

    tekilKaldir(o, u);
    EXPECT_EQ(dosyalar(fsYol(ev)), once);
    EXPECT_FALSE(fs::exists(fsYol(G)));
    EXPECT_FALSE(fs::exists(fsYol(S)));  // empty, so it goes
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].first, ad);
}

TEST_F(KurulumLinux, TekilKaldirmaSuiteKisayollariniBirakir) {
    const core::uygulama& u = *core::herYerdeBul("lumbra");
    ASSERT_EQ(kur(o, {}).hata, "");
    ASSERT_EQ(tekilKur(o, u).hata, "");
    auto v = oku(baslatKlasoru() + "/" + core::kisayolAdi(u) + ".desktop");
    EXPECT_EQ(v["StartupWMClass"], "TEVAKO.lumbra");
    tekilKaldir(o, u);
    std::set<std::string> suite{"TEVAKO Masaüstü.desktop"};
    for (const auto& b : core::bulutTablosu()) suite.insert(b.Ad + ".desktop");
    EXPECT_EQ(desktopDosyalari(baslatKlasoru()), suite);
    EXPECT_TRUE(fileVar(kurulumDosyasi()));
    EXPECT_FALSE(fs::exists(fsYol(tekilKlasor(u))));
}

TEST_F(KurulumLinux, TasinamayanYoldaKurulumHataVerir) {
    // A home the launcher format cannot name exactly: the install says so instead of leaving
    // launchers that start nothing.
    const std::string bozuk = kok.yol() + "/zil\x07";
    ASSERT_TRUE(klasorOlustur(bozuk));
    ortam.ayarla("HOME", bozuk);
    ortam.ayarla("XDG_DATA_HOME", bozuk + "/.local/share");
    const kurulumSonucu s = kur(o, {});
    EXPECT_EQ(s.yol, kurulumDosyasi());
    EXPECT_TRUE(s.hata.starts_with("kısayollar oluşturulamadı: ")) << s.hata;
    EXPECT_TRUE(desktopDosyalari(baslatKlasoru()).empty());
}

TEST_F(KurulumLinux, MasaustuKlasoruYoksaOlusturulur) {
    // user-dirs.dirs names a desktop folder that does not exist yet.
    ASSERT_TRUE(klasorOlustur(ev + "/.config"));
    ASSERT_TRUE(guvenliYaz(ev + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n", Yedek::Yok).empty());
    ASSERT_EQ(masaustu(), ev + "/Masaüstü");
    ASSERT_EQ(kur(o, {"kuvra"}).hata, "");
    EXPECT_EQ(desktopDosyalari(ev + "/Masaüstü"),
              (std::set<std::string>{"TEVAKO Masaüstü.desktop", core::bulutBul("kuvra")->Ad + ".desktop"}));
}

TEST_F(KurulumLinux, GioYoksaKurulumYineTamam) {
    ASSERT_TRUE(dosyaSil(kok.yol() + "/bin/gio"));
    ortam.ayarla("PATH", kok.yol() + "/bin");
    ASSERT_EQ(kur(o, {"kuvra"}).hata, "");
    struct stat st {};
    ASSERT_EQ(stat((masaustu() + "/" + core::bulutBul("kuvra")->Ad + ".desktop").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

}  // namespace
}  // namespace tk::install
