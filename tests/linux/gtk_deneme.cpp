// Test program for the Linux e2e tier: drives the GTK host directly (no shell window around it).
//   gtk-deneme sira    Dispatch order from several threads, nested dispatch, Terminate.
//   gtk-deneme sayfa   A page that checks the bridge and the bindings and reports each finding on
//                      standard output; its text box reports when "abc" has been typed.
//   gtk-deneme pencere The shell window around a page whose title follows its text box.
//   gtk-deneme cerceve [N] Frames inside the own document try to reach the own-document binding;
//                      then N rounds of reloading frames while the host navigates to a foreign
//                      page.
//   gtk-deneme yerel K The offline program K's window as the product sets it up; a test script
//                      calls its native services and reports the answers, then closes it.
//   gtk-deneme gor K   The offline program K's window as the product sets it up; a test script
//                      reports what the page shows after reading its documents.
//   gtk-deneme bulut ADRES [G Y]  A cloud app's window (KUVRA's icon and name) on the given
//                      address, exactly as the shell opens one; its size is G × Y (1366 × 768).
//                      The shell's offline page reports the reason it shows.
//   gtk-deneme guvenli-bulut ADRES PEM SUNUCULAR PDF  As bulut (1366 × 768), with the test
//                      server's certificate in PEM accepted for the comma-separated SUNUCULAR
//                      (this run only) and every print going to the file PDF without a dialog.
//   gtk-deneme izle K BETIK The offline program K's window as the product sets it up, with the
//                      script in the file BETIK run in its page first: it watches the page and
//                      reports what it sees through "rapor" while the test types into the window.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/katalog.h"
#include "webview/gtk/gtk_ekler.h"
#include "local/yerel_pencere.h"
#include "webview/webview.h"
#include "window/pencere.h"

using namespace tk::webview;

namespace {

void yaz(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
}

WebView* olustur(const std::string& baslik) {
    HostOptions o;
    o.ContextMenus = true;
    o.LockDown = true;
    o.AutoFocus = true;
    o.DataPath =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gtk-deneme-" + std::to_string(getpid());
    o.Window.Title = baslik;
    o.Window.Width = 800;
    o.Window.Height = 600;
    o.Window.Centered = true;
    return NewWithOptions(o);
}

int sira() {
    WebView* wv = olustur("sira");
    if (!wv) return 2;
    std::mutex m;
    std::vector<std::string> olaylar;
    auto kaydet = [&](std::string s) {
        std::lock_guard k(m);
        olaylar.push_back(std::move(s));
    };
    // Four threads queue 500 numbered functions each; each thread's functions must run in order.
    constexpr int ipSayisi = 4, adet = 500;
    std::vector<int> son(ipSayisi, -1);
    std::atomic<bool> sirasiz{false};
    std::atomic<int> biten{0};
    std::vector<std::thread> ipler;
    auto ipleriBaslat = [&] {
        for (int t = 0; t < ipSayisi; ++t) {
            ipler.emplace_back([&, t] {
                for (int i = 0; i < adet; ++i) {
                    wv->Dispatch([&, t, i] {
                        if (son[t] != i - 1) sirasiz = true;
                        son[t] = i;
                        if (t == 0 && i == adet - 1) kaydet("ip0-son");
                    });
                }
                if (++biten == ipSayisi) {
                    // Terminate from the window thread once every queued function has had its turn.
                    wv->Dispatch([&] { wv->Dispatch([&] { wv->Terminate(); }); });
                }
            });
        }
    };
    // Queued before the loop runs: A, B, C in one drain; A queues A2, which must wait for a later
    // drain and so come after C. The threads start only from A2: started earlier, they could fill
    // the queue ahead of A2 and the first four events would depend on the scheduler.
    wv->Dispatch([&] {
        kaydet("A");
        wv->Dispatch([&] {
            kaydet("A2");
            ipleriBaslat();
        });
    });
    wv->Dispatch([&] { kaydet("B"); });
    wv->Dispatch([&] { kaydet("C"); });
    wv->Run();
    for (auto& i : ipler) i.join();
    std::string s;
    for (std::size_t i = 0; i < 4 && i < olaylar.size(); ++i) s += olaylar[i] + " ";
    yaz("SIRA " + s);
    bool tamam = s == "A B C A2 " && !sirasiz;
    for (int t = 0; t < ipSayisi; ++t) tamam = tamam && son[t] == adet - 1;
    yaz(std::string("SIRA-IP ") + (sirasiz ? "sirasiz" : "sirali"));
    yaz(tamam ? "SIRA TAMAM" : "SIRA HATALI");
    return tamam ? 0 : 1;
}

constexpr const char* sayfaHtml = R"HTML(<!doctype html><html><head><meta charset="utf-8"><title>sayfa</title></head>
<body style="background:#0B1120;color:#E6EBF5;font:20px sans-serif">
<p>Deneme sayfası</p><input id="g" autofocus style="font-size:24px">
<script>
document.getElementById('g').addEventListener('input', function (e) { if (e.target.value === 'abc') rapor('yazi:abc'); });
document.getElementById('g').addEventListener('keydown', function (e) { if (e.key === 'Enter') rapor('git'); });
window.addEventListener('load', async function () {
  document.getElementById('g').focus();
  var yankilar = [];
  window.chrome.webview.addEventListener('message', function (e) { yankilar.push(e.data); });
  var cikarilan = function () {};
  window.chrome.webview.addEventListener('message', cikarilan);
  window.chrome.webview.removeEventListener('message', cikarilan);
  try { rapor('erken:' + await window.__erkenCagri); } catch (e) { rapor('erken:red:' + e); }
  try { rapor('gizli-kendi:' + await gizli()); } catch (e) { rapor('gizli-kendi:red:' + e); }
  try { rapor('topla:' + await topla(2, 3)); } catch (e) { rapor('topla:red:' + e); }
  try { await topla(2); rapor('eksik:cozuldu'); } catch (e) { rapor('eksik:red:' + e); }
  // Long texts: exact to the byte, next to a short call made after them, and once delivered the
  // address they came from serves nothing more.
  var PARCA = 'Çay ışık ğüşö İIıi "\\ 0123456789 \u20ac\n';
  var beklenen = PARCA.repeat(Math.ceil((3 << 20) / new TextEncoder().encode(PARCA).length));
  var getirilen = [];
  var asilFetch = window.fetch;
  window.fetch = function (a) { getirilen.push(String(a)); return asilFetch.apply(this, arguments); };
  try {
    var ikisi = await Promise.all([uzun(3 << 20), topla(1, 1)]);
    rapor('uzun:' + (ikisi[0] === beklenen ? 'ayni' : 'farkli ' + ikisi[0].length) + ':' + ikisi[1]);
  } catch (e) { rapor('uzun:red:' + e); }
  var tekrar = 'yok';
  if (getirilen.length) {
    try { var r = await asilFetch(getirilen[0]); tekrar = r.ok ? 'verdi' : 'bos'; } catch (e) { tekrar = 'bos'; }
  }
  rapor('uzun-tekrar:' + getirilen.length + ':' + tekrar);
  // When the page cannot fetch, the text comes the other way.
  window.fetch = function () { return Promise.reject(new TypeError('yok')); };
  try { rapor('uzun-yedek:' + ((await uzun(3 << 20)) === beklenen ? 'ayni' : 'farkli')); } catch (e) { rapor('uzun-yedek:red:' + e); }
  window.fetch = asilFetch;
  window.chrome.webview.postMessage({nesne: 1});
  window.external.invoke('elle');
  setTimeout(function () { rapor('yanki:' + JSON.stringify(yankilar.filter(function (y) { return y.charAt(0) !== '{'; }))); }, 300);
});
</script></body></html>)HTML";

constexpr const char* yabanciHtml = R"HTML(<!doctype html><html><head><title>yabanci</title></head><body>
<script>
window.addEventListener('load', async function () {
  try { rapor('gizli-yabanci:' + await gizli()); } catch (e) { rapor('gizli-yabanci:red:' + e); }
  rapor('bitti');
});
</script></body></html>)HTML";

int sayfa() {
    WebView* wv = olustur("sayfa");
    if (!wv) return 2;
    std::string yabanci = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gtk-deneme-yabanci-" +
                          std::to_string(getpid()) + ".html";
    std::ofstream(yabanci) << yabanciHtml;
    wv->Bind("rapor", [wv, yabanci](std::string s) {
        yaz("RAPOR " + s);
        if (s == "git") wv->Dispatch([wv, yabanci] { wv->Navigate("file://" + yabanci); });
        if (s == "bitti") wv->Dispatch([wv] { wv->Terminate(); });
    });
    wv->Bind(
        "gizli", [] { return std::string("tamam"); }, Erisim::KendiBelgesi);
    wv->Bind("topla", [](int a, int b) { return a + b; });
    wv->Bind("uzun", [](int n) {
        const std::string parca = "Çay ışık ğüşö İIıi \"\\ 0123456789 €\n";
        std::string s;
        while (s.size() < static_cast<std::size_t>(n)) s += parca;  // whole pieces, as the page builds it
        return s;
    });
    // A call made by a document-start script, before the page's own text (and maybe before the
    // host's relay of its own script world) is there, still gets its answer.
    wv->Init("window.__erkenCagri = topla(20, 22);");
    wv->SetHtml(sayfaHtml);
    // The runner presses Enter once it has seen the typed text in the title; the page then asks
    // for a second page, reached by navigation, which the own-document binding must not serve.
    wv->Run();
    unlink(yabanci.c_str());
    return 0;
}

// Frames inside the own document: each tries every road it has to the host and posts a call of
// the own-document binding "gizli" itself; the host prints GIZLI for every call it serves. Then,
// in rounds, frames reload in a loop while the host navigates the top frame to a foreign page,
// which must never be served.
constexpr const char* cerceveHtml =
    R"HTML(<!doctype html><html><head><meta charset="utf-8"><title>cerceve</title></head>
<body style="background:#0B1120;color:#E6EBF5;font:20px sans-serif"><p>Çerçeveler</p>
<script>
var DENEME = "<script>var w = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tk;" +
  "var c = window.chrome && window.chrome.webview;" +
  "var m = JSON.stringify({id: 1, method: 'gizli', params: [AD]});" +
  "try { if (w) w.postMessage(m); } catch (e) {}" +
  "try { if (c) c.postMessage(m); } catch (e) {}" +
  "try { if (window.external && window.external.invoke) window.external.invoke(m); } catch (e) {}" +
  "parent.postMessage(AD + ':' + (w ? 'isleyici-var' : 'isleyici-yok') + ':' + (c ? 'kopru-var' : 'kopru-yok'), '*');" +
  "<\/script>";
function cerceve(ad, nasil) {
  var f = document.createElement('iframe');
  var icerik = DENEME.split('AD').join(JSON.stringify(ad));
  if (nasil === 'data') f.src = 'data:text/html,' + encodeURIComponent(icerik);
  else f.srcdoc = icerik;
  if (nasil === 'kum') f.setAttribute('sandbox', 'allow-scripts');
  document.body.appendChild(f);
}
var RELOAD = "<script>setTimeout(function () { location.reload(); }, 2);<\/script>";
window.addEventListener('message', function (e) { rapor('cerceve:' + e.data); });
window.addEventListener('load', async function () {
  var kip = await durum();
  if (kip === 'cerceveler') {
    cerceve('srcdoc', 'srcdoc');
    cerceve('kum', 'kum');
    cerceve('data', 'data');
    setTimeout(function () { rapor('cerceveler-bitti'); }, 1500);
  } else {
    for (var i = 0; i < 4; i++) {
      var f = document.createElement('iframe');
      if (i % 2) f.srcdoc = RELOAD; else f.src = 'data:text/html,' + encodeURIComponent(RELOAD);
      document.body.appendChild(f);
    }
    setTimeout(function () { rapor('git'); }, 50);
  }
});
</script></body></html>)HTML";

constexpr const char* turYabanciHtml = R"HTML(<!doctype html><html><head><title>yabanci</title></head><body>
<script>
window.addEventListener('load', async function () {
  try { rapor('tur-yabanci:' + await gizli('yabanci')); } catch (e) { rapor('tur-yabanci:red'); }
});
</script></body></html>)HTML";

int cerceveKipi(int turlar) {
    WebView* wv = olustur("cerceve");
    if (!wv) return 2;
    std::string yabanci = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gtk-deneme-cerceve-" +
                          std::to_string(getpid()) + ".html";
    std::ofstream(yabanci) << turYabanciHtml;
    auto adim = std::make_shared<int>(0);
    auto tur = std::make_shared<int>(0);
    wv->Bind("durum", [adim] { return std::string(*adim == 0 ? "cerceveler" : "tur"); });
    wv->Bind("rapor", [wv, yabanci, adim, tur, turlar](std::string s) {
        yaz("RAPOR " + s);
        if (s == "cerceveler-bitti") {
            *adim = 1;
            wv->Dispatch([wv] { wv->SetHtml(cerceveHtml); });
        } else if (s == "git") {
            wv->Dispatch([wv, yabanci] { wv->Navigate("file://" + yabanci); });
        } else if (s.rfind("tur-yabanci:", 0) == 0) {
            if (++*tur >= turlar) {
                yaz("TURLAR " + std::to_string(*tur));
                wv->Dispatch([wv] { wv->Terminate(); });
                return;
            }
            wv->Dispatch([wv] { wv->SetHtml(cerceveHtml); });
        }
    });
    wv->Bind(
        "gizli",
        [](std::string kim) {
            yaz("GIZLI " + kim);
            return std::string("tamam");
        },
        Erisim::KendiBelgesi);
    wv->SetHtml(cerceveHtml);
    wv->Run();
    unlink(yabanci.c_str());
    return 0;
}

// The real shell window (pencere, the shell page script, tkBaslik) around a page whose title
// follows its text box.
constexpr const char* baslikHtml =
    R"HTML(<!doctype html><html><head><meta charset="utf-8"><title>İlk Sayfa</title></head>
<body style="background:#0B1120;color:#E6EBF5;font:20px sans-serif"><input id="g" autofocus style="font-size:24px">
<script>
var g = document.getElementById('g');
g.addEventListener('input', function () { document.title = g.value; });
window.addEventListener('load', function () { g.focus(); });
</script></body></html>)HTML";

int pencereKipi() {
    tk::window::pencere("deneme", "", "Deneme Penceresi", 1000, 700, tk::window::Acilis::Normal,
                        [](WebView& wv, pencereTutamaci) { wv.SetHtml(baslikHtml); });
    return 0;
}

// An offline program's window exactly as the product sets it up, plus a script of this test that
// calls the page's native services once the page has loaded and reports what came back.
constexpr const char* yerelBetik = R"JS(window.addEventListener('load', function () {
  setTimeout(async function () {
    try {
      var yazildi = await tkVeriYaz('e2e-deneme', '{"urun":"Çay 500 g","fiyat":"42,50"}');
      var okunan = await tkVeri('e2e-deneme');
      var yol = await tkDisaKaydet('e2e rapor.csv', 'Ad;Fiyat\nÇay;42,50\n');
      var surum = await tkSurum();
      var gecersiz = await tkVeri('../e2e');
      // Damaged documents the test laid out beforehand: each answer and what the read found.
      var onarim = {};
      for (var tur of ['hasar', 'bozuk'])
        for (var i = 0; i < 8; i++) {
          var ad = 'e2e-' + tur + '-' + i;
          onarim[ad] = [await tkVeri(ad), await tkVeriDurum(ad), await tkVeriDurum(ad)];
        }
      rapor(JSON.stringify({yazildi: yazildi, okunan: okunan, yol: yol, surum: surum, gecersiz: gecersiz,
                            modul: typeof window.TK, kabuk: window.TEVAKO_MASAUSTU === true, onarim: onarim}));
    } catch (e) {
      rapor('hata:' + e);
    }
    tkKapat();
  }, 500);
});)JS";

// An offline program's window exactly as the product sets it up, plus a script of this test that
// reports through the "rapor" binding. Returns when the window has closed; false when there is no
// program of that key.
bool raporluYerelPencere(const std::string& anahtar, const std::string& betik, int yukseklik) {
    const tk::core::uygulama* u = tk::core::herYerdeBul(anahtar);
    if (!u) return false;
    tk::window::pencere(u->Anahtar, "", tk::core::kisayolAdi(*u), 1366, yukseklik, tk::window::Acilis::Normal,
                        [u, &betik](WebView& wv, pencereTutamaci p) {
                            wv.Bind("rapor", [](std::string s) { yaz("RAPOR " + s); });
                            wv.Init(betik);
                            tk::local::yerelHazirla(wv, p, u->Anahtar);
                        });
    return true;
}

int yerelKipi(const std::string& anahtar) {
    if (!raporluYerelPencere(anahtar, yerelBetik, 860)) return 2;
    yaz("KAPANDI");
    return 0;
}

// An offline program's window exactly as the product sets it up, with a script of this test that
// reports what the page shows once it has read its documents: its notices, the product rows, and
// which empty-list message is visible. The window stays open for the runner's screenshot.
constexpr const char* gorBetik = R"JS(window.addEventListener('load', function () {
  var gorunur = function (id) {
    var e = document.getElementById(id);
    return !!e && e.getClientRects().length > 0;
  };
  var metni = function (s) {
    return Array.prototype.map.call(document.querySelectorAll(s), function (e) { return e.textContent.trim(); });
  };
  var n = 0;
  var t = setInterval(function () {
    var lumbra = document.documentElement.dataset.hazir === '1';
    var kiosk = document.getElementById('magazaAd') && document.getElementById('magazaAd').textContent !== '';
    if (!lumbra && !kiosk && ++n < 300) return;
    clearInterval(t);
    setTimeout(function () {
      rapor(JSON.stringify({bildirimler: metni('#bildirim .bld'), satirlar: metni('#satirlar tr'),
                            bos: gorunur('bosDurum'), okunamadi: gorunur('okunamadiDurum'),
                            kioskOkunamadi: !!document.getElementById('urunOkunamadi') &&
                              !document.getElementById('urunOkunamadi').classList.contains('gizli')}));
    }, 300);
  }, 100);
});)JS";

int gorKipi(const std::string& anahtar) { return raporluYerelPencere(anahtar, gorBetik, 768) ? 0 : 2; }

// A cloud app's window exactly as the shell opens one, plus a test binding that only the shell's
// own documents can call: the offline page reports the reason it shows.
constexpr const char* bulutBetik = R"JS(window.addEventListener('load', function () {
  var n = document.getElementById('neden');
  if (n && typeof rapor === 'function') rapor('neden:' + n.textContent).catch(function () {});
});)JS";

int bulutKipi(const std::string& adres, int genislik, int yukseklik) {
    tk::window::pencere("kuvra", adres, "KUVRA", genislik, yukseklik, tk::window::Acilis::Normal,
                        [](WebView& wv, pencereTutamaci) {
                            wv.Bind(
                                "rapor", [](std::string s) { yaz("RAPOR " + s); }, Erisim::KendiBelgesi);
                            wv.Init(bulutBetik);
                        });
    return 0;
}

int guvenliBulutKipi(const std::string& adres, const std::string& pem, const std::string& sunucular,
                     const std::string& pdf) {
    std::vector<std::string> liste;
    std::size_t bas = 0;
    while (bas <= sunucular.size()) {
        std::size_t son = sunucular.find(',', bas);
        if (son == std::string::npos) son = sunucular.size();
        if (son > bas) liste.push_back(sunucular.substr(bas, son - bas));
        bas = son + 1;
    }
    tk::webview::gtk::sertifikaKabulForTesting(pem, liste);
    tk::webview::gtk::yazdirmaDosyasiForTesting(pdf);
    return bulutKipi(adres, 1366, 768);
}

int izleKipi(const std::string& anahtar, const std::string& betikYolu) {
    std::ifstream f(betikYolu, std::ios::binary);
    if (!f) return 2;
    const std::string betik{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (!raporluYerelPencere(anahtar, betik, 860)) return 2;
    yaz("KAPANDI");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string kip = argc > 1 ? argv[1] : "";
    if (kip == "sira") return sira();
    if (kip == "sayfa") return sayfa();
    if (kip == "pencere") return pencereKipi();
    if (kip == "cerceve") return cerceveKipi(argc > 2 ? std::atoi(argv[2]) : 10);
    if (kip == "yerel" && argc > 2) return yerelKipi(argv[2]);
    if (kip == "gor" && argc > 2) return gorKipi(argv[2]);
    if (kip == "bulut" && argc > 2)
        return bulutKipi(argv[2], argc > 4 ? std::atoi(argv[3]) : 1366, argc > 4 ? std::atoi(argv[4]) : 768);
    if (kip == "izle" && argc > 3) return izleKipi(argv[2], argv[3]);
    if (kip == "guvenli-bulut" && argc > 5) return guvenliBulutKipi(argv[2], argv[3], argv[4], argv[5]);
    std::fprintf(
        stderr,
        "kullanım: gtk-deneme sira|sayfa|pencere|yerel ANAHTAR|gor ANAHTAR|izle ANAHTAR BETIK|bulut ADRES [G Y]|"
        "guvenli-bulut ADRES PEM SUNUCULAR PDF\n");
    return 2;
}
