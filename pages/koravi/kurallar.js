// Pure rules: barcode lookups, prices, slides, the ticker, colours and the failed-codes CSV.
// The barcode index: stored barcodes, and their EAN form with the check digit where it differs.
function indeksKur(urunler) {
  const indeks = new Map();
  for (const u of urunler) {
    if (!u || typeof u !== 'object') continue;
    const barkod = typeof u.barkod === 'string' ? u.barkod : u.barkod == null ? '' : String(u.barkod);
    if (barkod === '') continue;
    indeks.set(barkod, u);
    const b = TK.barkodCoz(barkod);
    if (b && b.yazi !== barkod) indeks.set(b.yazi, u);
  }
  return indeks;
}

// A UPC-A code and its EAN-13 form with a leading zero find each other.
function urunBul(indeks, kod) {
  if (indeks.has(kod)) return indeks.get(kod);
  if (kod.length === 12 && indeks.has('0' + kod)) return indeks.get('0' + kod);
  if (kod.length === 13 && kod[0] === '0' && indeks.has(kod.slice(1))) return indeks.get(kod.slice(1));
  return null;
}

// Products by the item code a scale prints (leading zeros as the layout pads them).
function tartiIndeksKur(urunler, a) {
  const t = new Map();
  for (const u of urunler) {
    if (!u || typeof u !== 'object') continue;
    const k = TARTI.kodAnahtari(u.tartiKod, a);
    if (k !== '') t.set(k, u);
  }
  return t;
}

// A scan looked up: the product and, for a scale's label, what the label says. A code stored as
// a product's barcode is that product even when it has an in-store prefix (shops give their own
// fixed-price goods such codes); otherwise an in-store code finds its product by the item code
// or by the product's own code (the label's code with the value zeroed). A label with a wrong
// check digit finds nothing. `anahtar` is what a failed scan is counted under: one entry per
// unknown item, not one per label.
function tartiBul(indeks, tartiIndeks, a, kod) {
  const u = urunBul(indeks, kod);
  if (u) return { u, c: null, anahtar: kod };
  const c = TARTI.coz(kod, a);
  if (!c || c.gecersiz) return { u: null, c: null, anahtar: kod };
  const v = tartiIndeks.get(c.urunKodu) || urunBul(indeks, c.arama);
  return { u: v || null, c: v ? c : null, anahtar: c.arama };
}

// Key of a product in the scan statistics: its barcode, or its item code when it has none.
function istAnahtari(u) {
  const b = u.barkod == null ? '' : String(u.barkod);
  return b !== '' || u.tartiKod == null ? b : String(u.tartiKod);
}

function indirimde(u) {
  const f = TK.sayi(u.fiyat);
  return TK.sayi(u.eski) > f && f > 0;
}

function indirimYuzde(u) {
  return Math.round((1 - TK.sayi(u.fiyat) / TK.sayi(u.eski)) * 100);
}

const BIRIM_ADI = { adet: 'adet', g: 'g', kg: 'kg', ml: 'ml', lt: 'lt', m: 'm' };

function haplar(u) {
  const r = [];
  const miktar = TK.sayi(u.miktar);
  if (miktar !== 0) {
    const ad = Object.prototype.hasOwnProperty.call(BIRIM_ADI, u.birim) ? BIRIM_ADI[u.birim] : '';
    r.push((miktar.toLocaleString('tr-TR') + ' ' + ad).trim());
  }
  const metin = (v) => (v == null ? '' : String(v).trim());
  if (metin(u.mensei)) r.push('Menşe: ' + metin(u.mensei));
  if (metin(u.raf)) r.push('Reyon ' + metin(u.raf));
  if (metin(u.kategori)) r.push(metin(u.kategori));
  return r;
}

// The price as whole lira and the smaller ",cents ₺".
function fiyatParcala(fiyat) {
  const t = TK.para(fiyat, true);
  const k = t.lastIndexOf(',');
  return { lira: t.slice(0, k), kurus: ',' + t.slice(k + 1) + ' ₺' };
}

const OK = '  →  ';

// Configured slides with a title, then up to 8 discounted products by discount ratio.
function slaytListesi(ayar, urunler) {
  const l = ayar.slaytlar.filter((s) => s && typeof s === 'object' && String(s.b == null ? '' : s.b).trim() !== '');
  if (ayar.oto) {
    const oran = (u) => (TK.sayi(u.eski) - TK.sayi(u.fiyat)) / TK.sayi(u.eski);
    const indirimli = urunler.filter((u) => u && typeof u === 'object' && indirimde(u));
    indirimli.sort((a, b) => oran(b) - oran(a)); // stable: ties keep the list order
    for (const u of indirimli.slice(0, 8)) {
      l.push({ e: '%' + indirimYuzde(u) + ' indirim', b: String(u.ad == null ? '' : u.ad), a: TK.para(u.eski) + OK + TK.para(u.fiyat), u: 1 });
    }
  }
  return l;
}

function kayanSatirlar(metin) {
  return String(metin == null ? '' : metin).split('\n').map((s) => s.trim()).filter((s) => s !== '');
}

// Seconds one pass of the ticker takes: longer texts run longer so that the speed stays readable.
function kayanSure(satirlar) {
  return Math.max(18, satirlar.join('').length / 6);
}

// The theme colour, darkened just enough to carry white text at a contrast of 4.5:1 (buttons and
// the chosen tab are filled with it). Colours that already do, and values that are not a hex
// colour, are kept as they are.
function yaziZemini(renk) {
  const t = String(renk).trim();
  const m = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(t);
  if (!m) return t;
  const h = m[1].length === 3 ? m[1].replace(/./g, '$&$&') : m[1];
  let k = [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
  const parlaklik = (c) => {
    const d = c.map((v) => {
      const x = v / 255;
      return x <= 0.04045 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * d[0] + 0.7152 * d[1] + 0.0722 * d[2];
  };
  if (1.05 / (parlaklik(k) + 0.05) >= 4.5) return t;
  while (1.05 / (parlaklik(k) + 0.05) < 4.5) k = k.map((v) => Math.floor(v * 0.96));
  return '#' + k.map((v) => v.toString(16).padStart(2, '0')).join('');
}

// The failed codes as "Barcode;Count" lines, written the way the module writes CSV values (a
// scanned code is text, whatever it looks like; the count is a number).
function bulunamayanCsv(y) {
  const satirlar = ['Barkod;Okutma'];
  for (const k of Object.keys(y)) satirlar.push(TK.csvDegeri(k) + ';' + TK.csvDegeri(y[k]));
  return satirlar.join('\r\n');
}

