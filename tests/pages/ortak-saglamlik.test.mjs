// The parsers meet spreadsheet pastes, scanner input and whatever a page hands them: thousands of
// random and hostile inputs (seeded, so a failure repeats) must never throw and must end in the
// documented fallbacks: 0 for numbers, "adet" for units, null and "" for barcodes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { tarayiciAc } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';

let tarayici;
let sayfa;
before(async () => {
  tarayici = await tarayiciAc();
  sayfa = await sayfaAc(tarayici, bosSayfa());
  // Seeded generator and input makers, shared by the tests below.
  await sayfa.evaluate(() => {
    window.__uret = (tohum) => {
      let a = tohum >>> 0;
      const rnd = () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
      };
      const PARCA = ['0', '1', '5', '9', '12', '345', '000', '.', ',', '-', '+', 'e', 'E', 'e+', 'E-', '₺', 'TL', 'tl',
        ' ', '\u00a0', '\u202f', '\t', ';', '"', '""', '\r', '\n', '\r\n', '\ufeff', 'Ç', 'İ', 'I', 'ı', 'ş', 'a', 'Z',
        '<', '>', '&', "'", '\ud800', '\udc00', '\u0000', '\u007f', '😀', 'Infinity', 'NaN', '0x1F', '1e309', 'kg',
        'Gram', 'lt', 'ML', 'metre', 'barkod', 'ad', 'fiyat', 'Ürün_Adı', 'eski fiyat', 'birim', 'miktar', '~', '{'];
      const metin = () => {
        const n = Math.floor(rnd() * rnd() * 40);
        let s = '';
        for (let i = 0; i < n; i++) s += PARCA[Math.floor(rnd() * PARCA.length)];
        return s;
      };
      const rakamlar = () => {
        const n = 1 + Math.floor(rnd() * 16);
        let s = '';
        for (let i = 0; i < n; i++) s += String(Math.floor(rnd() * 10));
        return s;
      };
      const ascii = () => {
        const n = Math.floor(rnd() * 30);
        let s = '';
        for (let i = 0; i < n; i++) s += String.fromCharCode(32 + Math.floor(rnd() * 95));
        return s;
      };
      return { rnd, metin, rakamlar, ascii };
    };
    const dusman = new Proxy({}, { get() { throw new Error('dokunma'); }, has() { throw new Error('dokunma'); },
      ownKeys() { throw new Error('dokunma'); }, getPrototypeOf() { throw new Error('dokunma'); } });
    window.__dusman = dusman;
    window.__dusmanca = () => [undefined, null, NaN, Infinity, -Infinity, -0, 0, 1e308, -1e308, 5e-324, true, false,
      {}, [], [1, 2], ['8690000000005'], { toString() { throw new Error('x'); } }, { valueOf() { return 7; } },
      Object.create(null), Symbol('s'), 10n, () => 1, new Date(NaN), dusman, '1'.repeat(400), '9'.repeat(100000),
      ';'.repeat(50000), '"'.repeat(30001), '\r'.repeat(10000), '1,'.repeat(5000) + '5', '1.'.repeat(5000) + ',5',
      'e+'.repeat(1000), '\ufeff\ufeff', '\ud83d'];
  });
});
after(async () => { await tarayici?.close(); });

test('sayi and para always give a finite number and a money text', async () => {
  const hatalar = await sayfa.evaluate(() => {
    const { metin, rakamlar } = window.__uret(20250301);
    const h = [];
    const girdiler = [...window.__dusmanca()];
    for (let i = 0; i < 20000; i++) girdiler.push(i % 4 === 0 ? rakamlar() : metin());
    for (const g of girdiler) {
      let n;
      let p;
      try {
        n = window.TK.sayi(g);
        p = window.TK.para(g);
        window.TK.para(g, true);
      } catch (e) {
        h.push(['atti', String(e)]);
        continue;
      }
      if (typeof n !== 'number' || !Number.isFinite(n)) h.push(['sayi', n]);
      if (!/^₺-?\d{1,3}(\.\d{3})*,\d\d$/.test(p)) h.push(['para', p]);
      // Text without a digit cannot be a number.
      if (typeof g === 'string' && !/\d/.test(g) && n !== 0) h.push(['rakamsız', g, n]);
      // Plain digits read as themselves.
      if (typeof g === 'string' && /^\d{1,15}$/.test(g) && n !== Number(g)) h.push(['rakam', g, n]);
      if (h.length > 10) break;
    }
    return h;
  });
  assert.deepEqual(hatalar, []);
});

test('urunleriCoz always gives well-formed records; units fall back to "adet"', async () => {
  const hatalar = await sayfa.evaluate(() => {
    const { rnd, metin } = window.__uret(7);
    const BIRIM = ['adet', 'g', 'kg', 'ml', 'lt', 'm'];
    const ALANLAR = 'barkod,ad,fiyat,eski,birim,miktar,mensei,raf,kategori';
    const h = [];
    const girdiler = [...window.__dusmanca()];
    for (let i = 0; i < 5000; i++) {
      // Several lines, with a header now and then.
      const satir = [];
      const n = Math.floor(rnd() * 6);
      if (rnd() < 0.5) satir.push(['barkod', 'ad', 'fiyat', 'birim', 'miktar'].join(rnd() < 0.5 ? ';' : '\t'));
      for (let j = 0; j < n; j++) satir.push(metin());
      girdiler.push(satir.join(rnd() < 0.5 ? '\n' : '\r\n'));
    }
    for (const g of girdiler) {
      let u;
      try {
        u = window.TK.urunleriCoz(g);
      } catch (e) {
        h.push(['atti', String(e)]);
        continue;
      }
      if (!Array.isArray(u)) { h.push(['dizi değil', u]); continue; }
      for (const r of u) {
        // A barcode a spreadsheet rounded away is reported in one more member, and the row keeps
        // no barcode.
        const bozuk = Object.prototype.hasOwnProperty.call(r, 'barkodBozuk');
        if (Object.keys(r).join(',') !== ALANLAR + (bozuk ? ',barkodBozuk' : '')) h.push(['alanlar', Object.keys(r)]);
        if (bozuk && (r.barkod !== '' || typeof r.barkodBozuk !== 'string' || r.barkodBozuk === '')) h.push(['bozuk', r]);
        for (const a of ['barkod', 'ad', 'mensei', 'raf', 'kategori']) if (typeof r[a] !== 'string') h.push([a, r[a]]);
        for (const a of ['fiyat', 'eski', 'miktar']) if (!Number.isFinite(r[a])) h.push([a, r[a]]);
        if (!BIRIM.includes(r.birim)) h.push(['birim', r.birim]);
        if (r.ad === '' && r.barkod === '' && !bozuk) h.push(['boş kayıt']);
        if (/\s/.test(r.barkod)) h.push(['barkodda boşluk', r.barkod]);
        if (r.ad !== r.ad.trim()) h.push(['kırpılmamış', r.ad]);
      }
      if (h.length > 10) break;
    }
    // Units nobody recognises.
    const birimler = window.TK.urunleriCoz('ad;birim\n' + ['', 'kutu', 'gr.', '?', '0', 'İ', 'adet'].map((b) => 'x;' + b)
      .join('\n')).map((r) => r.birim);
    if (birimler.some((b) => b !== 'adet')) h.push(['birim yedeği', birimler]);
    return h;
  });
  assert.deepEqual(hatalar, []);
});

test('barkodCoz and barkodSvg: a description or null, a drawing or ""', async () => {
  const hatalar = await sayfa.evaluate(() => {
    const { rnd, metin, rakamlar, ascii } = window.__uret(42);
    const h = [];
    const girdiler = [...window.__dusmanca()];
    for (let i = 0; i < 20000; i++) {
      const r = rnd();
      girdiler.push(r < 0.3 ? rakamlar() : r < 0.6 ? ascii() : r < 0.7 ? ' ' + rakamlar() + '\t' : metin());
    }
    const cozucu = new DOMParser();
    let i = 0;
    for (const g of girdiler) {
      i++;
      let b;
      let svg;
      try {
        b = window.TK.barkodCoz(g);
        svg = window.TK.barkodSvg(g);
        window.TK.barkodSvg(g, false);
      } catch (e) {
        h.push(['atti', String(e)]);
        continue;
      }
      let t = '';
      try { t = g === undefined || g === null ? '' : String(g).trim(); } catch (e) { t = ''; }
      // Only the empty text and text beyond printable ASCII cannot be carried.
      const tasinamaz = t === '' || /[^\x20-\x7e]/.test(t);
      if (tasinamaz !== (b === null)) h.push(['null', g, b]);
      if (b === null) {
        if (svg !== '') h.push(['svg', g, svg]);
        continue;
      }
      if (!/^[01]+$/.test(b.bit) || b.bit[0] !== '1' || b.bit[b.bit.length - 1] !== '1') h.push(['bit', g]);
      if ((b.tur === 'ean13' || b.tur === 'upca') && b.bit.length !== 95) h.push([b.tur, g]);
      else if (b.tur === 'upca' && (b.yazi !== t || t.length !== 12)) h.push(['upca yazi', g]);
      else if (b.tur === 'ean8' && b.bit.length !== 67) h.push(['ean8', g]);
      else if (b.tur === 'code128') {
        if (b.yazi !== t) h.push(['yazi', g, b.yazi]);
        const setC = /^\d+$/.test(t) && t.length >= 4 && t.length % 2 === 0;
        if (b.bit.length !== 11 * ((setC ? t.length / 2 : t.length) + 3) + 2) h.push(['code128 boy', g]);
      } else if (b.tur !== 'ean13' && b.tur !== 'ean8' && b.tur !== 'upca') h.push(['tür', b.tur]);
      if (b.tur !== 'code128' && (b.yazi.slice(0, t.length) !== t || !/^\d+$/.test(b.yazi))) h.push(['ean yazi', g]);
      if (!svg.startsWith('<svg ') || !svg.endsWith('</svg>')) h.push(['svg biçimi', g]);
      else if (i % 20 === 0) {
        const kok = cozucu.parseFromString(svg, 'image/svg+xml').documentElement;
        if (kok.querySelector('parsererror') || kok.localName !== 'svg') h.push(['svg bozuk', g]);
      }
      if (h.length > 10) break;
    }
    return h;
  });
  assert.deepEqual(hatalar, []);
});

test('the other members take hostile values without throwing', async () => {
  const hatalar = await sayfa.evaluate(() => {
    const h = [];
    const d = window.__dusmanca();
    for (const g of d) {
      for (const [ad, f] of [['esc', () => window.TK.esc(g)], ['kucuk', () => window.TK.kucuk(g)],
        ['eanKontrol', () => window.TK.eanKontrol(g)], ['birimFiyat', () => window.TK.birimFiyat(g)],
        ['birimFiyat alan', () => window.TK.birimFiyat({ fiyat: g, miktar: g, birim: 'g' })],
        ['csvYaz', () => window.TK.csvYaz(g)], ['csvYaz liste', () => window.TK.csvYaz([g, { ad: g, fiyat: g, eski: g,
          miktar: g, barkod: g, birim: g, mensei: g, raf: g, kategori: g }])]]) {
        // Product records come from JSON or from the import: plain data. A record whose every
        // property access throws is not one, so only the text functions get that value.
        if (g === window.__dusman && (ad.startsWith('birimFiyat') || ad === 'csvYaz liste')) continue;
        try {
          const r = f();
          if (ad === 'eanKontrol' ? !(r >= 0 && r <= 9) : typeof r !== 'string') h.push([ad, r]);
        } catch (e) {
          h.push([ad, String(e)]);
        }
      }
    }
    return h;
  });
  assert.deepEqual(hatalar, []);
});
