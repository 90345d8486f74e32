// Shared set-up of the LUMBRA page tests: the composed page, the host's bindings faked to their
// contract (global async functions answering as the native side does), a fixed clock, and a few
// product lists to start from.
import assert from 'node:assert/strict';
import { sayfaMetni, tarayiciAc } from './ortam.mjs';

let sayfaOnbellek = null;
export function lumbraMetni() {
  if (sayfaOnbellek === null) sayfaOnbellek = sayfaMetni('yerel', 'lumbra');
  return sayfaOnbellek;
}

export { tarayiciAc };
export { ortakTarayici } from './ortam.mjs';

// Closes a page after checking that no script error happened in it.
export async function kapat(sayfa) {
  assert.deepEqual(sayfa.hatalar.map(String), [], 'no script errors in the page');
  await sayfa.context().close();
}

// 2025-03-01 09:00 UTC; the page's "now" while the clock is installed.
export const SAAT = Date.UTC(2025, 2, 1, 9, 0, 0);

// The bindings of the local program window. The store keeps document texts by name exactly as
// the native store would: a name must match its pattern, a text may be at most 500 MiB and must be
// whole JSON (or ""), an unknown
// name reads as "". Export names are reduced to their last path element and refused when empty or
// holding a forbidden character. Every call is recorded for the tests in window.__cagri.
function baglantiBetigi(depo, disarida) {
  return `(() => {
    const depo = ${JSON.stringify(depo)};
    const cagri = [];
    window.__depo = depo;
    window.__cagri = cagri;
    const AD = /^[a-z0-9-]{1,40}$/;
    if (!${disarida}) window.tkVeri = async (ad) => { cagri.push(['tkVeri', ad]); return AD.test(ad) && typeof depo[ad] === 'string' ? depo[ad] : ''; };
    if (!${disarida}) window.tkVeriYaz = async (ad, metin) => {
      cagri.push(['tkVeriYaz', ad, metin]);
      if (!AD.test(ad) || new TextEncoder().encode(metin).length > 524288000) return false;
      if (metin !== '') { try { JSON.parse(metin); } catch (e) { return false; } }
      depo[ad] = metin;
      return true;
    };
    window.tkDisaKaydet = async (ad, icerik) => {
      cagri.push(['tkDisaKaydet', ad, icerik]);
      let t = String(ad).trim();
      t = t.slice(Math.max(t.lastIndexOf('/'), t.lastIndexOf('\\\\')) + 1).replace(/^[A-Za-z]:/, '');
      if (t === '' || t === '.' || t === '..' || /[\\\\/:*?"<>|]/.test(t)) return '';
      return 'C:\\\\Users\\\\kasa\\\\Documents\\\\TEVAKO\\\\' + t;
    };
    window.tkSurum = async () => '1.1.0';
    window.tkTamEkran = async () => { cagri.push(['tkTamEkran']); return true; };
    window.tkKapat = async () => null;
  })();`;
}

// Opens LUMBRA in a new context of the browser. `urunler` and `ayar` are stored before the page
// starts (as JSON texts, or raw texts through `depo`). Print calls are counted in window.__baski.
//
// `ortakDepo` (a DepoOrtak) puts the documents outside the page instead, shared by every page
// opened with it: two windows of the program, or a test acting as the kiosk, on one data folder.
//
// `ekBetikler` run after the bindings at the start of the document, as the host's own start
// scripts do (pages/onokuma.js).
export async function lumbraAc(tarayici, { urunler, ayar, depo = {}, genislik = 1366, yukseklik = 860, saat = SAAT, ortakDepo, ekBetikler = [] } = {}) {
  const baglam = await tarayici.newContext({ viewport: { width: genislik, height: yukseklik }, locale: 'tr-TR' });
  const sayfa = await baglam.newPage();
  const d = { ...depo };
  if (urunler !== undefined) d.urunler = JSON.stringify(urunler);
  if (ayar !== undefined) d['etiket-ayar'] = JSON.stringify(ayar);
  if (ortakDepo) {
    await baglam.exposeFunction('tkVeri', (ad) => ortakDepo.oku(ad));
    await baglam.exposeFunction('tkVeriYaz', (ad, metin) => ortakDepo.yaz(ad, metin));
    if (ortakDepo.imzali) await baglam.exposeFunction('tkVeriImza', (ad) => ortakDepo.imza(ad));
    await baglam.exposeFunction('tkVeriDurum', (ad) => ortakDepo.durum(ad));
  }
  // Time stands still at `saat` from before the page starts; tests move it with runFor.
  await sayfa.clock.install({ time: saat - 600000 });
  await sayfa.addInitScript(baglantiBetigi(d, !!ortakDepo));
  for (const b of ekBetikler) await sayfa.addInitScript(b);
  await sayfa.addInitScript(() => {
    window.__baski = 0;
    window.print = () => { window.__baski++; };
    window.__onay = [];
    window.__onayCevap = true;
    window.confirm = (m) => { window.__onay.push(m); return window.__onayCevap; };
  });
  const hatalar = [];
  sayfa.on('pageerror', (e) => hatalar.push(e));
  // Init scripts run on navigations only; the host loads the page as a string, so the page comes
  // in with setContent into the document the blank navigation made.
  await sayfa.goto('about:blank');
  await sayfa.clock.pauseAt(saat);
  await sayfa.setContent(lumbraMetni());
  await sayfa.waitForFunction(() => document.documentElement.dataset.hazir === '1');
  sayfa.hatalar = hatalar;
  return { sayfa, baglam };
}

// Lets the page's delayed saves run (the 350 ms write delay and the read before the write).
export async function kayitBekle(sayfa) {
  await sayfa.clock.runFor(400);
}

export async function depodakiUrunler(sayfa) {
  return sayfa.evaluate(() => {
    const t = window.__depo.urunler;
    return t ? JSON.parse(t) : null;
  });
}

// A product record as the page stores them.
export function urun(alanlar) {
  return {
    id: alanlar.id || 'u' + Math.random().toString(36).slice(2, 9),
    barkod: '', ad: 'Ürün', fiyat: 10, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '',
    adet: 1, eklendi: SAAT - 86400000, fiyatTarih: SAAT - 86400000, basildi: SAAT - 3600000,
    ...alanlar,
  };
}

// Valid EAN-13 codes made from twelve digits.
export function ean13(oniki) {
  let t = 0;
  for (let i = 0; i < 12; i++) t += (oniki.charCodeAt(i) - 48) * (i % 2 ? 3 : 1);
  return oniki + ((10 - (t % 10)) % 10);
}

// Documents kept on the test's side, as the data folder that several program windows share.
export class DepoOrtak {
  constructor(belgeler = {}) {
    this.belge = { ...belgeler };
    this.yazimlar = [];
    // True plays a full disk or a read-only data folder: every write is refused, nothing changes.
    this.reddet = false;
    this.reddedilen = 0;
    // True gives the pages the host's change mark (tkVeriImza); reads of each document are counted.
    this.imzali = false;
    this.okumalar = {};
    this.surum = {};
    // As the native store: a text over 500 MiB (UTF-8) is refused for its size and the document's
    // status says "buyuk" until it is asked; a test lowers the limit to play a list that large.
    this.sinir = 524288000;
    this.durumlar = {};
  }

  // tkVeriDurum: what the last read or write of the document found, once.
  durum(ad) {
    const d = this.durumlar[ad] || '';
    delete this.durumlar[ad];
    return d;
  }

  oku(ad) {
    this.okumalar[ad] = (this.okumalar[ad] || 0) + 1;
    delete this.durumlar[ad];
    return /^[a-z0-9-]{1,40}$/.test(ad) && typeof this.belge[ad] === 'string' ? this.belge[ad] : '';
  }

  // As the host's mark: "" without the document, otherwise a text that changes with every write.
  imza(ad) {
    if (!/^[a-z0-9-]{1,40}$/.test(ad) || typeof this.belge[ad] !== 'string') return '';
    return this.belge[ad].length + ':' + (this.surum[ad] || 0);
  }

  yaz(ad, metin) {
    if (!/^[a-z0-9-]{1,40}$/.test(ad) || typeof metin !== 'string') return false;
    if (this.reddet) {
      this.reddedilen++;
      delete this.durumlar[ad];
      return false;
    }
    if (Buffer.byteLength(metin, 'utf8') > this.sinir) {
      this.reddedilen++;
      this.durumlar[ad] = 'buyuk';
      return false;
    }
    if (metin !== '') {
      try {
        JSON.parse(metin);
      } catch (e) {
        delete this.durumlar[ad];
        return false;
      }
    }
    delete this.durumlar[ad];
    this.belge[ad] = metin;
    this.surum[ad] = (this.surum[ad] || 0) + 1;
    this.yazimlar.push(ad);
    return true;
  }

  urunler() {
    return JSON.parse(this.belge.urunler);
  }

  // The page's write reaches this side through the browser's message channel, a moment after the
  // page's clock has run its timer; this waits for that write (bounded, never for a timer).
  async yazimBekle(onceki, sinir = 10000) {
    const bas = Date.now();
    while (this.yazimlar.length <= onceki) {
      if (Date.now() - bas > sinir) throw new Error('no write of the page arrived');
      await new Promise((r) => setTimeout(r, 10));
    }
  }
}
