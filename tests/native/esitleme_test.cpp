// The road to the shop's database: which addresses the host talks to, what it makes of a page's
// request (its own credentials added, the page's dropped), the settings document, the password
// keeper, and the network binding against a recording server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/esitleme.h"
#include "local/veri.h"
#include "native/kayit_sunucusu.h"
#include "native/ortam_yardim.h"
#include "native/surec_yardim.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tk::local;
using tk::json;

TEST(EsitlemeAdres, KullanilabilirSunucular) {
    struct durum {
        const char* adres;
        bool uygun;
    } durumlar[] = {
        {"https://couch.ornek.com.tr", true},
        {"https://couch.ornek.com.tr:6984/couch", true},
        {"HTTPS://Couch.Ornek.com.tr", true},
        {"http://127.0.0.1:5984", true},
        {"http://127.8.9.10:5984", true},
        {"http://localhost:5984", true},
        {"http://[::1]:5984", true},
        {"http://couch.ornek.com.tr", false},  // plain text over the network
        {"http://192.168.1.10:5984", false},   // a shop's LAN is still a network
        {"http://127.0.0.1.ornek.com:5984", false},
        {"http://127.0.0.256", false},
        {"https://kullanici:parola@couch.ornek.com.tr", false},  // credentials only from the host
        {"https://couch.ornek.com.tr/#x", false},
        {"https://couch.ornek.com.tr/?a=b", false},
        {"https://couch.ornek.com.tr:0", false},
        {"https://couch.ornek.com.tr:70000", false},
        {"https://", false},
        {"ftp://couch.ornek.com.tr", false},
        {"file:///etc/passwd", false},
        {"couch.ornek.com.tr", false},
        {"https://couch ornek.com.tr", false},
        {"https://couch.ornek.com.tr\\@baska.com", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(sunucuAdresiUygun(d.adres), d.uygun) << d.adres;

    auto a = adresAyir("https://Couch.Ornek.com.tr/kok/db?x=1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Sema, "https");
    EXPECT_EQ(a->Konak, "couch.ornek.com.tr");
    EXPECT_EQ(a->Port, 443);
    EXPECT_EQ(a->Yol, "/kok/db?x=1");
    auto b = adresAyir("http://[::1]:5984");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Konak, "::1");
    EXPECT_EQ(b->Port, 5984);
    EXPECT_EQ(b->Yol, "/");
}

TEST(EsitlemeAyari, CozumVeRet) {
    auto a = ayarCoz(R"({"sunucu":"https://couch.ornek.com.tr/","magazaKodu":"a","kullanici":"a-kiosk"})");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Sunucu, "https://couch.ornek.com.tr");
    EXPECT_EQ(a->MagazaKodu, "a");
    EXPECT_EQ(a->Kullanici, "a-kiosk");
    EXPECT_TRUE(ayarCoz("{}"));  // no settings: nothing changes from a program without a server
    for (const char* kotu : {
             R"({"sunucu":"http://couch.ornek.com.tr"})",
             R"({"magazaKodu":"A B"})",
             R"({"magazaKodu":"../x"})",
             R"({"kullanici":"a:b"})",
             R"({"sunucu":5})",
             R"([])",
             "bozuk",
         })
        EXPECT_FALSE(ayarCoz(kotu)) << kotu;
    EXPECT_EQ(magazaVeritabani("a"), "tk-magaza-a");
    EXPECT_EQ(magazaVeritabani("Ist-01"), "");
    // What is written is read back as it was.
    auto geri = ayarCoz(ayarMetni(*a));
    ASSERT_TRUE(geri);
    EXPECT_EQ(geri->Sunucu, a->Sunucu);
    EXPECT_EQ(geri->Kullanici, a->Kullanici);
}

namespace {
const esitlemeAyari ayar{"https://couch.ornek.com.tr:6984/kok", "a", "a-kiosk"};
const std::string dbAdresi = "https://couch.ornek.com.tr:6984/kok/tk-magaza-a";
}  // namespace

TEST(EsitlemeIstek, YalnizcaMagazaninVeritabani) {
    struct durum {
        std::string adres;
        bool izin;
    } durumlar[] = {
        {dbAdresi, true},
        {dbAdresi + "/", true},
        {dbAdresi + "/_changes?since=0&limit=100", true},
        {dbAdresi + "?x=1", true},
        {dbAdresi + "/_local/abc", true},
        {"https://COUCH.ornek.com.tr:6984/kok/tk-magaza-a/u1", true},
        {"https://couch.ornek.com.tr:6984/kok/tk-magaza-b/u1", false},   // another shop
        {"https://couch.ornek.com.tr:6984/kok/tk-magaza-ab/u1", false},  // a longer name
        {"https://couch.ornek.com.tr:6984/kok/tk-magaza-a/../tk-magaza-b", false},
        {"https://couch.ornek.com.tr:6984/kok/tk-magaza-a/%2E%2E/tk-magaza-b", false},
        {"https://couch.ornek.com.tr:6984/kok/tk-magaza-a/..%2Ftk-magaza-b", false},
        {"https://couch.ornek.com.tr:6984/kok/_users", false},
        {"https://couch.ornek.com.tr:6984/kok/", false},
        {"https://couch.ornek.com.tr:6984/tk-magaza-a", false},      // outside the server's path
        {"https://couch.ornek.com.tr/kok/tk-magaza-a", false},       // another port
        {"http://couch.ornek.com.tr:6984/kok/tk-magaza-a", false},   // another scheme
        {"https://baska.ornek.com.tr:6984/kok/tk-magaza-a", false},  // another host
        {"https://x@couch.ornek.com.tr:6984/kok/tk-magaza-a", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& d : durumlar) {
        auto [istek, red] = istekHazirla(ayar, "gizli", json{{"adres", d.adres}});
        EXPECT_EQ(istek.has_value(), d.izin) << d.adres << " " << red;
        EXPECT_EQ(red.empty(), d.izin) << d.adres;
    }
    // Nothing configured: nothing is sent anywhere.
    for (const auto& eksik :
         {esitlemeAyari{}, esitlemeAyari{ayar.Sunucu, "", "a-kiosk"}, esitlemeAyari{ayar.Sunucu, "a", ""},
          esitlemeAyari{"http://couch.ornek.com.tr", "a", "x"}}) {
        auto [istek, red] = istekHazirla(eksik, "gizli", json{{"adres", dbAdresi}});
        EXPECT_FALSE(istek);
        EXPECT_EQ(red, "eşitleme ayarları eksik");
    }
}

TEST(EsitlemeIstek, KimlikBilgisiniEvSahibiEkler) {
    json s = {{"adres", dbAdresi + "/_bulk_docs"},
              {"yontem", "post"},
              {"basliklar",
               {{"Content-Type", "application/json"},
                {"Accept", "application/json"},
                {"Authorization", "Basic c2F5ZmE6c2F5ZmE="},
                {"Cookie", "AuthSession=x"},
                {"X-Forwarded-For", "1.2.3.4"},
                {"Accept-Bad", "a\r\nX: y"}}},
              {"govde", R"({"docs":[]})"}};
    auto [istek, red] = istekHazirla(ayar, "gizli parola", s);
    ASSERT_TRUE(istek) << red;
    EXPECT_EQ(istek->Yontem, "POST");
    EXPECT_EQ(istek->Govde, R"({"docs":[]})");
    // "a-kiosk:gizli parola" in base64; the page's own Authorization and cookie are gone.
    std::vector<std::pair<std::string, std::string>> beklenen = {
        {"accept", "application/json"},
        {"content-type", "application/json"},
        {"authorization", "Basic YS1raW9zazpnaXpsaSBwYXJvbGE="}};
    EXPECT_EQ(istek->Basliklar, beklenen);

    for (const char* y : {"PATCH", "CONNECT", "TRACE", "COPY", "GET\r\nX: y"}) {
        auto [i, r] = istekHazirla(ayar, "gizli", json{{"adres", dbAdresi}, {"yontem", y}});
        EXPECT_FALSE(i) << y;
        EXPECT_EQ(r, "bu yönteme izin yok");
    }
}

TEST(EsitlemeIstek, SayfaCerezGormez) {
    httpYanit y;
    y.Durum = 200;
    y.Basliklar = {{"Content-Type", "application/json"}, {"Set-Cookie", "AuthSession=abc"}, {"ETag", "\"1-x\""}};
    y.Govde = "{}";
    json j = yanitSayfaya(y);
    EXPECT_EQ(j["durum"], 200);
    EXPECT_EQ(j["govde"], "{}");
    EXPECT_EQ(j["basliklar"], (json{{"content-type", "application/json"}, {"etag", "\"1-x\""}}));
    EXPECT_FALSE(j.contains("hata"));
    httpYanit yok;
    yok.Hata = "Connection refused";
    EXPECT_EQ(yanitSayfaya(yok)["durum"], 0);
    EXPECT_EQ(yanitSayfaya(yok)["hata"], "Connection refused");
}

TEST(EsitlemeHttp, GonderirVeYonlendirmeyiIzlemez) {
    tk::test::kayitSunucusu s, baska;
    s.yanitGovdesi = R"({"ok":true,"ğ":"ş"})";
    httpIstek i{"PUT",
                s.kok() + "/tk-magaza-a/u1?new_edits=false",
                {{"content-type", "application/json"}, {"authorization", "Basic eDp5"}},
                R"({"ad":"Süt"})"};
    httpYanit y = httpGonder(i);
    EXPECT_EQ(y.Durum, 200) << y.Hata;
    EXPECT_EQ(y.Govde, R"({"ok":true,"ğ":"ş"})");
    auto g = s.gelenler();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].ilkSatir, "PUT /tk-magaza-a/u1?new_edits=false HTTP/1.1");
    EXPECT_EQ(g[0].baslik("authorization"), "Basic eDp5");
    EXPECT_EQ(g[0].baslik("content-type").rfind("application/json", 0), 0u);
    EXPECT_EQ(g[0].govde, R"({"ad":"Süt"})");

    // A redirect is handed back as it is: the credentials never reach the other address.
    s.yanitSatiri = "HTTP/1.1 302 Found";
    s.yanitBasliklari = {"Location: " + baska.kok() + "/topla"};
    y = httpGonder(i);
    EXPECT_EQ(y.Durum, 302);
    EXPECT_TRUE(baska.gelenler().empty());

    // Nobody listening: no answer, and a reason.
    int bos;
    {
        tk::test::kayitSunucusu gecici;
        bos = gecici.port();
    }
    y = httpGonder({"GET", "http://127.0.0.1:" + std::to_string(bos) + "/", {}, ""});
    EXPECT_EQ(y.Durum, 0);
    EXPECT_FALSE(y.Hata.empty());
}

namespace {

// A host whose queue other threads may fill (the network answers come from the workers).
class esZamanliWebView : public tk::webview::WebView {
   public:
    void Destroy() override {}
    void Dispatch(std::function<void()> f) override {
        {
            std::lock_guard k(m_);
            kuyruk_.push_back(std::move(f));
        }
        cv_.notify_all();
    }
    void Eval(std::string_view b) override { evaller.emplace_back(b); }
    void Init(std::string_view) override {}
    void Navigate(std::string_view) override {}
    void SetHtml(std::string_view) override {}
    void SetSize(int, int, tk::webview::Hint) override {}
    void SetTitle(std::string_view) override {}
    void Run() override {}
    void Terminate() override {}
    tk::webview::pencereTutamaci Window() override { return nullptr; }

    std::vector<std::string> evaller;  // window thread (the test) only
    // Posts a call and runs the queue until the reply script is there; the value it resolves with.
    std::string cagir(const std::string& ad, const json& params) {
        evaller.clear();
        mesajGeldi(json{{"id", 7}, {"method", ad}, {"params", params}}.dump(), true);
        bosalt();
        const std::string on = "window._rpc[7].resolve(";
        for (const auto& e : evaller)
            if (e.rfind(on, 0) == 0) return e.substr(on.size(), e.find("); window._rpc[7]") - on.size());
        return "<yanıt yok: " + (evaller.empty() ? std::string() : evaller.back()) + ">";
    }
    // Runs the queue until the network answer for request no has been given to the page (at most
    // five seconds); the answer.
    json agYaniti(const std::string& no) {
        const std::string on = "window.__tkAgYanit && window.__tkAgYanit(" + no + ", ";
        auto son = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            for (const auto& e : evaller)
                if (e.rfind(on, 0) == 0) return json::parse(e.substr(on.size(), e.size() - on.size() - 1));
            std::unique_lock k(m_);
            if (!cv_.wait_until(k, son, [&] { return !kuyruk_.empty(); })) return nullptr;
            k.unlock();
            bosalt();
        }
    }

   private:
    void bosalt() {
        for (;;) {
            std::deque<std::function<void()>> al;
            {
                std::lock_guard k(m_);
                al.swap(kuyruk_);
            }
            if (al.empty()) return;
            for (auto& f : al) f();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> kuyruk_;
};

struct EsitlemeBaglama : tk::test::geciciEv {
    void SetUp() override {
        tk::test::geciciEv::SetUp();
        // No Secret Service in the tests: the password takes the platform's file road.
        ortam.ayarla("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    }
    // Every file the data folder holds, as one text (the password must be in none of them
    // except the platform's own protected file).
    std::string belgeler() {
        std::string r;
        std::error_code h;
        for (auto& e : std::filesystem::directory_iterator(tk::test::fsYol(tk::install::veriKlasoru()), h)) {
            if (e.path() == tk::test::fsYol(parolaDosyasi())) continue;
            auto u = e.path().u8string();
            r += tk::install::dosyaOku(std::string(u.begin(), u.end())).value_or("");
        }
        return r;
    }
};

}  // namespace

TEST_F(EsitlemeBaglama, AyarParolaVeAg) {
    tk::test::kayitSunucusu s, baska;
    esZamanliWebView wv;
    esitlemeBagla(wv);

    EXPECT_EQ(wv.cagir("tkEsitlemeAyari", json::array()),
              tk::jsonMetin(R"({"kullanici":"","magazaKodu":"","parolaVar":false,"sunucu":""})"));
    // Without settings a request goes nowhere.
    std::string no = wv.cagir("tkAg", json::array({json{{"adres", s.kok() + "/tk-magaza-a"}}}));
    EXPECT_EQ(wv.agYaniti(no)["hata"], "eşitleme ayarları eksik");

    json ayarJ = {{"sunucu", s.kok()}, {"magazaKodu", "a"}, {"kullanici", "a-kiosk"}};
    EXPECT_EQ(wv.cagir("tkEsitlemeAyarla", json::array({ayarJ.dump(), "Çok gizli 1"})), "true");
    EXPECT_EQ(wv.cagir("tkEsitlemeAyarla", json::array({R"({"sunucu":"http://ornek.com"})", "x"})), "false");
    std::string okunan = wv.cagir("tkEsitlemeAyari", json::array());
    EXPECT_EQ(json::parse(json::parse(okunan).get<std::string>())["parolaVar"], true);
    EXPECT_EQ(okunan.find("gizli"), std::string::npos);
    EXPECT_EQ(belgeler().find("gizli"), std::string::npos);
    EXPECT_EQ(parolaOku("a-kiosk"), "Çok gizli 1");

    // A request under the shop's database: the host adds the device's credentials.
    no = wv.cagir("tkAg",
                  json::array({json{{"adres", s.kok() + "/tk-magaza-a/_bulk_docs"},
                                    {"yontem", "POST"},
                                    {"basliklar", {{"Content-Type", "application/json"}, {"Authorization", "x"}}},
                                    {"govde", "{\"docs\":[]}"}}}));
    json y = wv.agYaniti(no);
    ASSERT_TRUE(y.is_object());
    EXPECT_EQ(y["durum"], 200);
    EXPECT_EQ(y["govde"], R"({"ok":true})");
    ASSERT_TRUE(s.bekle(1));
    auto g = s.gelenler();
    EXPECT_EQ(g[0].ilkSatir, "POST /tk-magaza-a/_bulk_docs HTTP/1.1");
    EXPECT_EQ(g[0].baslik("authorization"), "Basic YS1raW9zazrDh29rIGdpemxpIDE=");  // a-kiosk:Çok gizli 1
    EXPECT_EQ(g[0].govde, "{\"docs\":[]}");
    for (const auto& e : wv.evaller) {
        EXPECT_EQ(e.find("YS1raW9za"), std::string::npos);
        EXPECT_EQ(e.find("gizli"), std::string::npos);
    }

    // Any other address is refused without a connection: another server, another database.
    for (const std::string& adres : {baska.kok() + "/tk-magaza-a", s.kok() + "/tk-magaza-b", s.kok() + "/_users"}) {
        no = wv.cagir("tkAg", json::array({json{{"adres", adres}}}));
        EXPECT_EQ(wv.agYaniti(no)["hata"], "bu adrese izin yok") << adres;
    }
    EXPECT_EQ(s.gelenler().size(), 1u);
    EXPECT_TRUE(baska.gelenler().empty());

    // An empty password keeps the stored one; a new user drops the old user's password.
    EXPECT_EQ(wv.cagir("tkEsitlemeAyarla", json::array({ayarJ.dump(), ""})), "true");
    EXPECT_EQ(parolaOku("a-kiosk"), "Çok gizli 1");
    ayarJ["kullanici"] = "a-etiket";
    EXPECT_EQ(wv.cagir("tkEsitlemeAyarla", json::array({ayarJ.dump(), ""})), "true");
    EXPECT_EQ(parolaOku("a-kiosk"), "");
    EXPECT_EQ(json::parse(json::parse(wv.cagir("tkEsitlemeAyari", json::array())).get<std::string>())["parolaVar"],
              false);
}

TEST_F(EsitlemeBaglama, ParolaDosyasiKorunur) {
    ASSERT_TRUE(parolaKaydet("a-kiosk", "Çok gizli 2"));
    EXPECT_EQ(parolaOku("a-kiosk"), "Çok gizli 2");
    EXPECT_EQ(parolaOku("b-kiosk"), "");  // another user's password is not this one
    auto icerik = tk::install::dosyaOku(parolaDosyasi());
    ASSERT_TRUE(icerik);
#ifdef _WIN32
    // Protected for this user by the system: the file holds no readable password.
    EXPECT_EQ(icerik->find("gizli"), std::string::npos);
    EXPECT_EQ(icerik->find("a-kiosk"), std::string::npos);
    // Only the system's own protected form is read: a cut one, or a password written in clear
    // by someone else, is not.
    for (const std::string& yabanci :
         {icerik->substr(0, icerik->size() / 2), std::string(R"({"kullanici":"a-kiosk","parola":"Çok gizli 2"})")}) {
        ASSERT_TRUE(tk::install::guvenliYaz(parolaDosyasi(), yabanci, tk::install::Yedek::Yok).empty());
        EXPECT_EQ(parolaOku("a-kiosk"), "");
    }
    ASSERT_TRUE(tk::install::guvenliYaz(parolaDosyasi(), *icerik, tk::install::Yedek::Yok).empty());
    EXPECT_EQ(parolaOku("a-kiosk"), "Çok gizli 2");
#else
    struct stat st {};
    ASSERT_EQ(::stat(parolaDosyasi().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A file others may read is not used.
    ASSERT_EQ(::chmod(parolaDosyasi().c_str(), 0644), 0);
    EXPECT_EQ(parolaOku("a-kiosk"), "");
    ASSERT_EQ(::chmod(parolaDosyasi().c_str(), 0600), 0);
#endif
    parolaSil("a-kiosk");
    EXPECT_EQ(parolaOku("a-kiosk"), "");
    EXPECT_FALSE(tk::install::fileVar(parolaDosyasi()));
    EXPECT_FALSE(parolaKaydet("a-kiosk", ""));
}

// Two programs of one data folder (LUMBRA and KORAVI both open): only one holds the sync lock; the
// other gets it once the first lets go or ends.
TEST_F(EsitlemeBaglama, VeriKlasorundeTekEsitleme) {
    auto baskasi = [] {
        tk::test::altSurec p(tk::test::yardimciYolu("esitleme_kilidi"), {});
        EXPECT_TRUE(p.basladi());
        return p.bekle();
    };
    EXPECT_EQ(baskasi(), 0);  // nobody holds it: the other program gets it (and ends)
    ASSERT_TRUE(esitlemeKilidiAl());
    EXPECT_TRUE(esitlemeKilidiAl());  // this process holds it already
    EXPECT_EQ(baskasi(), 1);
    esitlemeKilidiBirak();
    EXPECT_EQ(baskasi(), 0);

    esZamanliWebView wv;
    esitlemeBagla(wv);
    EXPECT_EQ(wv.cagir("tkEsitlemeKilidi", json::array()), "true");
    EXPECT_EQ(baskasi(), 1);
    esitlemeKilidiBirak();
}
