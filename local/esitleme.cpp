/*
 * Lets the page send requests to its shop's database on the configured sync server. A tkAg call
 * gets a number at once; the settings and password are read afresh, istekHazirla checks the page's
 * address against them and adds the credentials, and a pool worker sends the request with
 * httpGonder. The answer returns through Dispatch as a script that hands the page the number and
 * the JSON from yanitSayfaya. adresAyir splits both the server's and the page's address, so the
 * two are compared in the same form. The password is kept apart from the settings document.
 */
#include "local/esitleme.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "local/veri.h"

namespace tk::local {

namespace {

std::string kucuk(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The code goes unescaped into the database name and so into the address path, which is why "/",
// "?", "%" and "." must stay out. Capitals are refused, not folded.
bool kodGecerli(std::string_view kod) {
    if (kod.empty() || kod.size() > 40) return false;
    return std::all_of(kod.begin(), kod.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// A path segment that a server could take as a step out of the shop's database: "." or "..",
// also when written with %2e, or holding such a step behind an encoded "/".
bool disariAdim(std::string_view p) {
    // Lowercased first so that %2E and %2F are found too. "%2E%2e%2Fx" becomes "../x", whose first
    // part is "..", so the answer is true; "a..b" passes.
    std::string k = kucuk(p);
    std::string::size_type i;
    while ((i = k.find("%2e")) != std::string::npos) k.replace(i, 3, ".");
    while ((i = k.find("%2f")) != std::string::npos) k.replace(i, 3, "/");
    std::size_t bas = 0;
    for (;;) {
        std::size_t son = k.find('/', bas);
        std::string_view parca(k.data() + bas, (son == std::string::npos ? k.size() : son) - bas);
        if (parca == "." || parca == "..") return true;
        if (son == std::string::npos) return false;
        bas = son + 1;
    }
}

}  // namespace

// Empty for a code that breaks the rules; istekHazirla takes that as missing settings.
std::string magazaVeritabani(std::string_view kod) {
    if (!kodGecerli(kod)) return {};
    return "tk-magaza-" + std::string(kod);
}

// Judges the text only, without a name lookup. IPv6 is expected without brackets, as adresAyir
// stores it.
bool geriDonusKonagi(std::string_view konak) {
    std::string k = kucuk(konak);
    if (k == "localhost" || k == "::1") return true;
    // 127.a.b.c with four decimal parts of at most three digits and values up to 255.
    if (k.rfind("127.", 0) != 0) return false;
    int parca = 0;
    std::size_t i = 0;
    // The <= lets a trailing dot yield an empty last part, which is refused. "127.1" fails later,
    // on its count of two parts.
    while (i <= k.size()) {
        std::size_t j = k.find('.', i);
        if (j == std::string::npos) j = k.size();
        std::string_view p(k.data() + i, j - i);
        if (p.empty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        if (std::stoi(std::string(p)) > 255) return false;
        ++parca;
        i = j + 1;
    }
    return parca == 4;
}

// Gives nothing when a part breaks the rules. The authority "[::1]:5984" without a path yields
// Konak "::1", Port 5984 and Yol "/".
std::optional<adres> adresAyir(std::string_view m) {
    auto sema = m.find("://");
    if (sema == std::string_view::npos) return std::nullopt;
    adres a;
    a.Sema = kucuk(m.substr(0, sema));
    if (a.Sema != "https" && a.Sema != "http") return std::nullopt;
    std::string_view kalan = m.substr(sema + 3);
    // The whole text is checked, since readers of addresses may differ on spaces, control
    // characters and backslashes.
    for (char c : m)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    auto yolBasi = kalan.find_first_of("/?#");
    std::string_view yetki = kalan.substr(0, yolBasi);
    std::string_view yol = yolBasi == std::string_view::npos ? std::string_view() : kalan.substr(yolBasi);
    // Credentials inside the address would travel past the host's own.
    if (yetki.find('@') != std::string_view::npos || yol.find('#') != std::string_view::npos) return std::nullopt;
    std::string_view konak = yetki, port;
    // Colons inside the brackets belong to the host, so the port is looked for only after "]".
    if (!yetki.empty() && yetki.front() == '[') {
        auto k = yetki.find(']');
        if (k == std::string_view::npos) return std::nullopt;
        konak = yetki.substr(1, k - 1);
        std::string_view sonra = yetki.substr(k + 1);
        if (!sonra.empty()) {
            if (sonra.front() != ':') return std::nullopt;
            port = sonra.substr(1);
        }
    } else {
        auto k = yetki.rfind(':');
        if (k != std::string_view::npos) {
            konak = yetki.substr(0, k);
            port = yetki.substr(k + 1);
        }
    }
    if (konak.empty()) return std::nullopt;
    for (char c : konak)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) return std::nullopt;
    a.Konak = kucuk(konak);
    // Filling in the scheme's default lets an https address with ":443" and one without compare
    // equal.
    if (port.empty()) {
        a.Port = a.Sema == "https" ? 443 : 80;
    } else {
        // Five digits at most keep std::stoi from overflowing; 0 and 65536 to 99999 fall to the
        // range check.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        a.Port = std::stoi(std::string(port));
        if (a.Port < 1 || a.Port > 65535) return std::nullopt;
    }
    // Yol starts with "/" in every case: "" becomes "/", and "?x=1" becomes "/?x=1".
    a.Yol = yol.empty() || yol.front() != '/' ? "/" + std::string(yol) : std::string(yol);
    return a;
}

// A query is refused because the database name is appended to this address. Plain http is for
// loopback only: Basic credentials are merely encoded and would cross a network readable.
bool sunucuAdresiUygun(std::string_view metin) {
    auto a = adresAyir(metin);
    if (!a) return false;
    if (a->Yol.find('?') != std::string::npos) return false;
    return a->Sema == "https" || geriDonusKonagi(a->Konak);
}

// Broken JSON gives a discarded value instead of an exception and fails the object test. A missing
// or null field stays empty; one of another type rejects the whole text.
std::optional<esitlemeAyari> ayarCoz(std::string_view metin) {
    json j = json::parse(metin, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    esitlemeAyari a;
    for (auto [ad, hedef] :
         {std::pair{"sunucu", &a.Sunucu}, {"magazaKodu", &a.MagazaKodu}, {"kullanici", &a.Kullanici}}) {
        auto i = j.find(ad);
        if (i == j.end() || i->is_null()) continue;
        if (!i->is_string()) return std::nullopt;
        *hedef = i->get<std::string>();
    }
    // A trailing "/" is the same server.
    while (!a.Sunucu.empty() && a.Sunucu.back() == '/') a.Sunucu.pop_back();
    // Empty fields pass, so half-filled settings can be stored; istekHazirla refuses to send with
    // them.
    if (!a.Sunucu.empty() && !sunucuAdresiUygun(a.Sunucu)) return std::nullopt;
    if (!a.MagazaKodu.empty() && !kodGecerli(a.MagazaKodu)) return std::nullopt;
    // Basic credentials are divided at the first ":", so the name cannot hold one.
    if (a.Kullanici.size() > 200 || a.Kullanici.find(':') != std::string::npos) return std::nullopt;
    return a;
}

std::string ayarMetni(const esitlemeAyari& a) {
    json j = {{"sunucu", a.Sunucu}, {"magazaKodu", a.MagazaKodu}, {"kullanici", a.Kullanici}};
    return j.dump();
}

// A missing document and one that ayarCoz rejects both give empty settings.
esitlemeAyari ayarOku() {
    std::string m = veriOku(esitlemeBelgesi);
    if (m.empty()) return {};
    return ayarCoz(m).value_or(esitlemeAyari{});
}

bool ayarYaz(const esitlemeAyari& a) { return veriYaz(esitlemeBelgesi, ayarMetni(a)); }

namespace {

// Three bytes make 24 bits and four characters: "Man" gives "TWFu", "Ma" gives "TWE=" and "M"
// gives "TQ==". Testing i + 2 < size avoids subtracting from an unsigned size that may be 0.
std::string base64(std::string_view s) {
    static constexpr char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    std::size_t i = 0;
    for (; i + 2 < s.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(s[i]) << 16) | (static_cast<unsigned char>(s[i + 1]) << 8) |
                     static_cast<unsigned char>(s[i + 2]);
        r += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    if (i + 1 == s.size()) {
        unsigned v = static_cast<unsigned char>(s[i]) << 16;
        r += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == s.size()) {
        unsigned v = (static_cast<unsigned char>(s[i]) << 16) | (static_cast<unsigned char>(s[i + 1]) << 8);
        r += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return r;
}

}  // namespace

std::pair<std::optional<httpIstek>, std::string> istekHazirla(const esitlemeAyari& a, std::string_view parola,
                                                              const json& s) {
    auto red = [](std::string m) {
        return std::pair<std::optional<httpIstek>, std::string>{std::nullopt, std::move(m)};
    };
    std::string db = magazaVeritabani(a.MagazaKodu);
    auto sunucu = adresAyir(a.Sunucu);
    if (!sunucu || !sunucuAdresiUygun(a.Sunucu) || db.empty() || a.Kullanici.empty())
        return red("eşitleme ayarları eksik");
    if (!s.is_object() || !s.contains("adres") || !s["adres"].is_string()) return red("geçersiz istek");
    const std::string& metin = s["adres"].get_ref<const std::string&>();
    auto hedef = adresAyir(metin);
    // The same server, and under the shop's database only.
    std::string kok = sunucu->Yol == "/" ? "" : sunucu->Yol;
    // A server at the root has its "/" made empty, which avoids "//": the result is
    // "/tk-magaza-a", or "/db/tk-magaza-a" for a server under "/db".
    std::string dbYolu = kok + "/" + db;
    if (!hedef || hedef->Sema != sunucu->Sema || hedef->Konak != sunucu->Konak || hedef->Port != sunucu->Port)
        return red("bu adrese izin yok");
    const std::string& y = hedef->Yol;
    // The character after the prefix must end the name. For shop "a", the path "/tk-magaza-ab/x"
    // matches the prefix but goes on with "b", so it belongs to another shop and is refused.
    bool altinda = y.compare(0, dbYolu.size(), dbYolu) == 0 &&
                   (y.size() == dbYolu.size() || y[dbYolu.size()] == '/' || y[dbYolu.size()] == '?');
    if (!altinda) return red("bu adrese izin yok");
    std::string_view yalnizYol(y);
    yalnizYol = yalnizYol.substr(0, yalnizYol.find('?'));
    // The prefix test alone would let "/tk-magaza-a/../x" through, so each segment is checked. The
    // query is cut off first, as dots there are no path steps.
    for (std::size_t i = 0; i <= yalnizYol.size();) {
        std::size_t j = yalnizYol.find('/', i);
        if (j == std::string_view::npos) j = yalnizYol.size();
        if (disariAdim(yalnizYol.substr(i, j - i))) return red("bu adrese izin yok");
        i = j + 1;
    }
    httpIstek r;
    r.Yontem = s.value("yontem", std::string("GET"));
    for (char& c : r.Yontem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::vector<std::string> yontemler = {"GET", "HEAD", "POST", "PUT", "DELETE"};
    if (std::find(yontemler.begin(), yontemler.end(), r.Yontem) == yontemler.end()) return red("bu yönteme izin yok");
    r.Adres = metin;
    if (auto b = s.find("basliklar"); b != s.end() && b->is_object()) {
        for (auto& [ad, deger] : b->items()) {
            if (!deger.is_string()) continue;
            std::string k = kucuk(ad);
            // Only what describes the body; the page never speaks for the device.
            if (k != "content-type" && k != "accept") continue;
            const std::string& d = deger.get_ref<const std::string&>();
            // A line break could start a second header, so this one is left out and the request
            // goes on.
            if (d.find_first_of("\r\n") != std::string::npos) continue;
            r.Basliklar.emplace_back(k, d);
        }
    }
    // Built from the stored settings; the filter above has already kept out an authorization
    // header from the page.
    r.Basliklar.emplace_back("authorization", "Basic " + base64(a.Kullanici + ":" + std::string(parola)));
    if (auto g = s.find("govde"); g != s.end() && g->is_string()) r.Govde = g->get<std::string>();
    return {std::move(r), ""};
}

// Lowercase names let the page find a header whatever the server's spelling; a repeated name keeps
// its last value. The error text is added only for Durum 0.
json yanitSayfaya(const httpYanit& y) {
    json b = json::object();
    for (const auto& [ad, deger] : y.Basliklar) {
        std::string k = kucuk(ad);
        if (k == "set-cookie" || k == "set-cookie2") continue;
        b[k] = deger;
    }
    json r = {{"durum", y.Durum}, {"basliklar", b}, {"govde", y.Govde}};
    if (y.Durum == 0) r["hata"] = y.Hata.empty() ? "sunucuya ulaşılamadı" : y.Hata;
    return r;
}

namespace {

// A few long-lived workers: the database client keeps one request open for changes and sends
// others beside it. The pool is never freed (threads may still wait when the process ends).
class isciHavuzu {
   public:
    void ekle(std::function<void()> is) {
        {
            std::lock_guard k(m_);
            isler_.push_back(std::move(is));
            // A thread is started only when none is counted as waiting and fewer than six exist;
            // otherwise the task stays queued. The lock guards the queue and both counters.
            if (bos_ == 0 && isci_ < 6) {
                ++isci_;
                std::thread([this] { calis(); }).detach();
            }
        }
        // A thread just started needs no signal, because its wait tests the queue first.
        cv_.notify_one();
    }

   private:
    void calis() {
        std::unique_lock k(m_);
        for (;;) {
            ++bos_;
            cv_.wait(k, [this] { return !isler_.empty(); });
            --bos_;
            auto is = std::move(isler_.front());
            isler_.pop_front();
            // Unlocked while the task runs, or a request held open would block ekle and the other
            // workers. A task must not throw: an exception leaving this thread ends the process.
            k.unlock();
            is();
            k.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> isler_;
    int isci_ = 0, bos_ = 0;
};

isciHavuzu& havuz() {
    static auto* h = new isciHavuzu;
    return *h;
}

// The && makes the script do nothing on a page without the handler. A body may hold bytes that are
// not UTF-8, on which dump would throw; replace turns them into U+FFFD.
std::string yanitBetigi(std::int64_t no, const json& yanit) {
    return "window.__tkAgYanit && window.__tkAgYanit(" + std::to_string(no) + ", " +
           yanit.dump(-1, ' ', false, json::error_handler_t::replace) + ")";
}

}  // namespace

// Handlers, queued tasks and dispatched functions hold wv by reference, so it must outlive them.
void esitlemeBagla(webview::WebView& wv) {
    using webview::Erisim;
    wv.Bind(
        "tkEsitlemeAyari",
        [] {
            esitlemeAyari a = ayarOku();
            json j = json::parse(ayarMetni(a));
            j["parolaVar"] = !a.Kullanici.empty() && !parolaOku(a.Kullanici).empty();
            return j.dump();
        },
        Erisim::KendiBelgesi);
    // An empty password keeps the stored one, so the settings screen never has to show it.
    wv.Bind(
        "tkEsitlemeAyarla",
        [](std::string metin, std::string parola) {
            auto a = ayarCoz(metin);
            if (!a) return false;
            esitlemeAyari eski = ayarOku();
            // Passwords are filed by user name, so the former user's entry would otherwise stay
            // behind.
            if (!eski.Kullanici.empty() && eski.Kullanici != a->Kullanici) parolaSil(eski.Kullanici);
            // Comes before ayarYaz: if the password cannot be stored, the new settings are not
            // written.
            if (!parola.empty() && !a->Kullanici.empty() && !parolaKaydet(a->Kullanici, parola)) return false;
            // Without a server there is nothing to log in to, so the password goes too, even one
            // stored just above.
            if (a->Sunucu.empty() && !a->Kullanici.empty()) parolaSil(a->Kullanici);
            return ayarYaz(*a);
        },
        Erisim::KendiBelgesi);
    // Shared, so copies of the handler continue one count; the first number is 1.
    auto sayac = std::make_shared<std::atomic<std::int64_t>>(0);
    wv.Bind(
        "tkAg",
        [&wv, sayac](json istek) {
            std::int64_t no = ++*sayac;
            esitlemeAyari a = ayarOku();
            std::string parola = a.Kullanici.empty() ? std::string() : parolaOku(a.Kullanici);
            auto [hazir, red] = istekHazirla(a, parola, istek);
            // A refusal reaches the page the same way as an answer, under its number.
            if (!hazir) {
                httpYanit y;
                y.Hata = red;
                wv.Dispatch([&wv, no, s = yanitBetigi(no, yanitSayfaya(y))] { wv.Eval(s); });
                return no;
            }
            // The request is moved into the task, since this handler returns before it is sent.
            // The worker also builds the script, leaving only Eval to the dispatched function.
            havuz().ekle([&wv, no, r = std::move(*hazir)] {
                httpYanit y = httpGonder(r);
                wv.Dispatch([&wv, no, s = yanitBetigi(no, yanitSayfaya(y))] { wv.Eval(s); });
            });
            return no;
        },
        Erisim::KendiBelgesi);
    wv.Bind(
        "tkEsitlemeKilidi", [] { return esitlemeKilidiAl(); }, Erisim::KendiBelgesi);
}

}  // namespace tk::local
