// Set-up shared by the tests of the offline programs' shared module: a blank page with the module
// joined in as the host joins it, optionally with the host's bindings faked to their contract.
import { sayfaMetni } from './ortam.mjs';

export const ortakMetni = sayfaMetni('varlik', 'ortak.js');

// A blank page carrying the module the way the host composes it: one inline script element.
export function bosSayfa(govde = '') {
  return `<!doctype html><html><head><meta charset="utf-8"></head><body>${govde}<script>${ortakMetni}</script></body></html>`;
}

// The five bindings of an offline program window, faked exactly to their contract: global
// functions returning promises; failures are "" or false, never rejections. Calls are recorded
// in window.__cagrilar and the store lives in window.__depo.
export function sahteBaglantilar() {
  const ADI = /^[a-z0-9-]{1,40}$/;
  window.__cagrilar = [];
  window.__depo = {};
  window.__disari = {};
  window.tkVeri = (ad) => {
    window.__cagrilar.push(['tkVeri', ad]);
    return Promise.resolve(ADI.test(ad) && typeof window.__depo[ad] === 'string' ? window.__depo[ad] : '');
  };
  window.tkVeriYaz = (ad, metin) => {
    window.__cagrilar.push(['tkVeriYaz', ad, metin]);
    try {
      sessionStorage.setItem('host.' + ad, metin); // outlives the document, where it has an origin
    } catch (e) { /* a document without an origin */ }
    if (!ADI.test(ad) || new TextEncoder().encode(metin).length > 41943040) return Promise.resolve(false);
    window.__depo[ad] = metin;
    return Promise.resolve(true);
  };
  window.tkDisaKaydet = (ad, icerik) => {
    window.__cagrilar.push(['tkDisaKaydet', ad, icerik]);
    const son = String(ad).trim().replace(/^.*[\\/]/, '').replace(/^[A-Za-z]:/, '');
    if (son === '' || son === '.' || /[\\/:*?"<>|]/.test(son)) return Promise.resolve('');
    window.__disari[son] = (/\.csv$/i.test(son) ? '\ufeff' : '') + icerik;
    return Promise.resolve('/home/kullanici/Documents/TEVAKO/' + son);
  };
  window.tkSurum = () => Promise.resolve('1.1.0');
  window.tkKapat = () => Promise.resolve(null);
}

// A new page showing `metin`. With `baglanti` the bindings are faked before any script of the
// document runs, as the host's init scripts are. With `adres` the page is served from that
// address instead of being set as content, for browser storage, which a document without an
// origin of its own may not use.
// With `saat` the page's clock is the test's (page.clock), installed before the module runs and
// standing still at 2025-03-01 09:00 UTC until the test moves it.
export async function sayfaAc(tarayici, metin, { baglanti = false, adres = null, saat = false } = {}) {
  const sayfa = await tarayici.newPage();
  if (saat) {
    // Paused: time moves only when the test runs the clock, however slow the machine is.
    await sayfa.clock.install({ time: new Date('2025-03-01T08:59:00Z') });
    await sayfa.clock.pauseAt(new Date('2025-03-01T09:00:00Z'));
  }
  sayfa.hatalar = [];
  sayfa.on('pageerror', (e) => sayfa.hatalar.push(e));
  if (baglanti) await sayfa.addInitScript(sahteBaglantilar);
  if (adres) {
    await sayfa.route(adres, (r) => r.fulfill({ contentType: 'text/html; charset=utf-8', body: metin }));
    await sayfa.goto(adres);
  } else {
    await sayfa.goto('about:blank');
    await sayfa.setContent(metin);
  }
  return sayfa;
}
