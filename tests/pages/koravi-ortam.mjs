// Fixture of the kiosk page tests: the composed page in a fresh browser context, the native
// bindings faked to their contract (global async functions; strings and booleans as the host
// answers them), Web Audio replaced by a recorder, and the page's clock under the test's control.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { sayfaMetni, insaDizini } from './ortam.mjs';

let sayfaOnbellek = null;
export function kioskSayfasi() {
  if (sayfaOnbellek === null) sayfaOnbellek = sayfaMetni('yerel', 'koravi');
  return sayfaOnbellek;
}

// The factory PIN the build was configured with (the page gets it when it is composed).
export function fabrikaPin() {
  const onbellek = readFileSync(path.join(insaDizini, 'CMakeCache.txt'), 'utf8');
  const m = /^TK_KIOSK_PIN:STRING=(\d{4})$/m.exec(onbellek);
  if (!m) throw new Error('TK_KIOSK_PIN not found in the build cache');
  return m[1];
}

// Friday 14 March 2025, 10:00 in Istanbul (UTC+3), where the test browser's clock is set.
export const BASLANGIC = Date.UTC(2025, 2, 14, 7, 0, 0);

// Runs in the page before anything else. `tohum` holds the stored documents as values (they are
// stored as JSON text, as the data store keeps them); `secenek.baglama` = false leaves the
// bindings out (the page then runs on the browser's own storage, like in an ordinary browser).
function sahteOrtam({ tohum, baglama, subtleYok, ortak, imza }) {
  const depo = {};
  for (const [ad, deger] of Object.entries(tohum)) depo[ad] = typeof deger === 'string' ? deger : JSON.stringify(deger);
  const kayit = { okumalar: [], yazilar: [], disa: [], kapat: 0, tamEkran: 0, sesler: [], baglamlar: 0, imzalar: 0 };
  // What tkDisaKaydet answers; a test sets "" to play a refused export.
  window.__disaYaniti = null;
  window.__depo = depo;
  window.__kayit = kayit;
  const adGecerli = (ad) => typeof ad === 'string' && /^[a-z0-9-]{1,40}$/.test(ad);
  // The binding mechanism rejects a call whose arguments do not match the bound function.
  const denetle = (args, turler) => {
    if (args.length !== turler.length || turler.some((t, i) => typeof args[i] !== t)) {
      throw new Error('bağımsız değişkenler uymuyor');
    }
  };
  if (baglama) {
    window.tkVeri = async function (...a) {
      denetle(a, ['string']);
      kayit.okumalar.push(a[0]);
      if (ortak) return window.__ortakOku(a[0]);
      return adGecerli(a[0]) && Object.prototype.hasOwnProperty.call(depo, a[0]) ? depo[a[0]] : '';
    };
    window.tkVeriYaz = async function (...a) {
      denetle(a, ['string', 'string']);
      if (ortak) {
        const tamam = await window.__ortakYaz(a[0], a[1]);
        if (tamam) kayit.yazilar.push({ ad: a[0], zaman: Date.now() });
        return tamam;
      }
      if (!adGecerli(a[0]) || window.__yazmaReddi) return false;
      depo[a[0]] = a[1];
      kayit.yazilar.push({ ad: a[0], zaman: Date.now() });
      return true;
    };
    // The host's change mark: any text that differs whenever the document's text does (the host
    // gives size and write time; the length and a digest of the text do for the test).
    if (imza) {
      window.tkVeriImza = async function (...a) {
        denetle(a, ['string']);
        kayit.imzalar++;
        const t = ortak ? await window.__ortakOku(a[0]) : adGecerli(a[0]) && Object.prototype.hasOwnProperty.call(depo, a[0]) ? depo[a[0]] : '';
        if (t === '') return '';
        let h = 2166136261;
        for (let i = 0; i < t.length; i++) h = Math.imul(h ^ t.charCodeAt(i), 16777619);
        return t.length + ':' + (h >>> 0);
      };
    }
    window.tkDisaKaydet = async function (...a) {
      denetle(a, ['string', 'string']);
      kayit.disa.push({ ad: a[0], icerik: a[1] });
      return window.__disaYaniti === null ? '/home/magaza/Belgeler/' + a[0] : window.__disaYaniti;
    };
    window.tkSurum = async function (...a) {
      denetle(a, []);
      return '1.1.0';
    };
    window.tkKapat = async function (...a) {
      denetle(a, []);
      kayit.kapat++;
      return null;
    };
    window.tkTamEkran = async function (...a) {
      denetle(a, []);
      kayit.tamEkran++;
      return kayit.tamEkran % 2 === 1;
    };
  }
  // Web Audio recorder: what was played, at which frequency, gain and length.
  class SahteParam {
    constructor(v) { this.value = v; }
    setValueAtTime(v) { this.value = v; }
  }
  class SahteSes {
    constructor() {
      kayit.baglamlar++;
      this.currentTime = 5;
      this.state = 'running';
      this.destination = { ad: 'cikis' };
    }
    createGain() {
      const g = { gain: new SahteParam(1), hedef: null, connect(h) { g.hedef = h; return h; } };
      return g;
    }
    createOscillator() {
      const b = this;
      const o = {
        frequency: new SahteParam(440), type: 'sine', hedef: null,
        connect(h) { o.hedef = h; return h; },
        start(t) { o.bas = t === undefined ? b.currentTime : t; },
        stop(t) {
          const g = o.hedef;
          kayit.sesler.push({
            frekans: o.frequency.value, dalga: o.type, kazanc: g ? g.gain.value : null,
            cikisa: !!g && g.hedef === b.destination, sure: Math.round((t - o.bas) * 1000) / 1000,
          });
        },
      };
      return o;
    }
    resume() { return Promise.resolve(); }
  }
  window.AudioContext = SahteSes;
  window.webkitAudioContext = SahteSes;
  // A page loaded from a string may find no crypto.subtle (it needs a secure origin).
  if (subtleYok) Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined, configurable: true });
}

// Opens the kiosk in a new context of `tarayici`. The clock is paused at BASLANGIC, so only
// runFor/fastForward move the page's timers.
//
// `ortakDepo` (a DepoOrtak of lumbra-yardimci.mjs) keeps "the data folder" on the test's side,
// shared with other pages; `window.__yazmaReddi = true` makes the in-page store refuse writes, as
// a full disk or a read-only folder does. `imza` gives the page the host's change mark binding.
export async function kioskAc(tarayici, {
  belgeler = {}, boyut = { width: 1280, height: 720 }, baglama = true, subtleYok = false, ortakDepo, imza = false,
  ekBetikler = [],
} = {}) {
  const baglam = await tarayici.newContext({ viewport: boyut, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  if (ortakDepo) {
    await baglam.exposeFunction('__ortakOku', (ad) => ortakDepo.oku(ad));
    await baglam.exposeFunction('__ortakYaz', (ad, metin) => ortakDepo.yaz(ad, metin));
    await baglam.exposeFunction('tkVeriDurum', (ad) => ortakDepo.durum(ad));
  }
  const hatalar = [];
  sayfa.on('pageerror', (e) => hatalar.push(String(e)));
  await sayfa.clock.install({ time: BASLANGIC - 60000 });
  await sayfa.clock.pauseAt(BASLANGIC);
  // setContent writes into the current document (its window stays), so the fakes go in first.
  await sayfa.evaluate(sahteOrtam, { tohum: belgeler, baglama, subtleYok, ortak: !!ortakDepo, imza });
  // The host's own start scripts (pages/onokuma.js) run after the bindings.
  for (const b of ekBetikler) await sayfa.evaluate(b);
  await sayfa.setContent(kioskSayfasi());
  // Start-up reads its documents through promises; the settings are applied when they settle.
  await sayfa.waitForFunction(() => document.getElementById('magazaAd').textContent !== '');
  return { sayfa, baglam, hatalar };
}

// Which block the stage shows, and whether a slide covers it.
export async function ekran(sayfa) {
  return sayfa.evaluate(() => {
    const gorunur = (id) => {
      const el = document.getElementById(id);
      return !!el && el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    };
    const bloklar = ['bekleme', 'kart', 'yok'].filter(gorunur);
    return { sahne: bloklar.join(','), slayt: gorunur('slayt'), pin: gorunur('pin'), yonetim: gorunur('yonetim') };
  });
}

// A barcode scanner: the characters, then Enter unless told otherwise.
export async function okut(sayfa, kod, { enter = true } = {}) {
  await sayfa.keyboard.type(kod);
  if (enter) await sayfa.keyboard.press('Enter');
}

export async function belge(sayfa, ad) {
  return sayfa.evaluate((a) => (Object.prototype.hasOwnProperty.call(window.__depo, a) ? JSON.parse(window.__depo[a]) : undefined), ad);
}

export async function kayit(sayfa) {
  return sayfa.evaluate(() => JSON.parse(JSON.stringify(window.__kayit)));
}

export async function bildirimler(sayfa) {
  return sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => ({ metin: d.textContent, tur: d.className.replace('bld', '').trim() })));
}

export function urun(barkod, ad, fiyat, ek = {}) {
  return {
    id: 'u' + barkod, barkod, ad, fiyat, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '',
    adet: 1, eklendi: BASLANGIC - 86400000, fiyatTarih: BASLANGIC - 86400000, ...ek,
  };
}

// Opens the management screen through F10 and the PIN.
export async function yonetimAc(sayfa, pin) {
  await sayfa.keyboard.press('F10');
  await sayfa.keyboard.type(pin);
}

// One kiosk per test: opened, handed to the test, checked for script errors, closed.
export function kioskIle(tarayici, secenek, govde) {
  return async () => {
    const k = await kioskAc(tarayici(), secenek);
    try {
      await govde(k.sayfa, k);
      if (k.hatalar.length) throw new Error('script errors in the page: ' + k.hatalar.join(' | '));
    } finally {
      await k.baglam.close();
    }
  };
}
