// LUMBRA's printer settings: per-template offset and scale, the alignment sheet, the user's own
// template, and barcodes drawn in whole printer dots. The printed results are checked on paper as
// far as a test can: Chromium's print path makes a PDF, poppler rasterises it, the label outlines
// are found in the pixels and zbar reads the barcodes back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { tarayiciAc, lumbraAc, kapat, urun, ean13 } from './lumbra-yardimci.mjs';
import { artifakt } from './ortam.mjs';

let tarayici;
let dizin;
before(async () => {
  tarayici = await tarayiciAc();
  dizin = mkdtempSync(path.join(tmpdir(), 'lumbra-kal-'));
});
after(async () => {
  await tarayici?.close();
  if (dizin) rmSync(dizin, { recursive: true, force: true });
});

// EAN-13, EAN-8, Code 128 in set B and in set C: the kinds of code a shop's list holds.
const URUNLER = [
  urun({ id: 'a', ad: 'Ayçiçek yağı 1 lt', barkod: ean13('869123456789'), fiyat: 89.9, eski: 109.9, miktar: 1, birim: 'lt' }),
  urun({ id: 'b', ad: 'Beyaz peynir 500 g', barkod: ean13('869000111222'), fiyat: 2345.5, miktar: 500, birim: 'g' }),
  urun({ id: 'c', ad: 'Çay 1000 g', barkod: '12345670', fiyat: 189.75 }),
  urun({ id: 'e', ad: 'Ekmek bıçağı', barkod: 'RAF-42B', fiyat: 120 }),
  urun({ id: 'f', ad: 'Fındık ezmesi', barkod: '20250302', fiyat: 210 }),
  urun({ id: 'g', ad: 'Günlük süt', barkod: ean13('869777000111'), fiyat: 34.5, eski: 39.9 }),
];

// The user's own template of the tests: 2 × 7 labels of 99.1 × 38.1 mm whose columns are 101.6 mm
// apart, 4.65 mm and 15.15 mm from the page's left and top edges.
const OZEL = { pw: 210, ph: 297, w: 99.1, h: 38.1, s: 2, r: 7, px: 101.6, py: 38.1, mx: 4.65, my: 15.15 };

const mm2px = (mm, dpi) => (mm / 25.4) * dpi;

// Prints through the page (labels, or the alignment sheet) and returns the PDF's path and the
// label cells as laid out in the print container.
async function pdfYap(ad, { ayar, urunler = URUNLER, hizalama = false }) {
  const { sayfa } = await lumbraAc(tarayici, { urunler, ayar });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  await sayfa.click(hizalama ? '#btnHizala' : '#btnYazdir');
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.evaluate(() => window.__baski), 1, 'the print function was called');
  const hucreler = await sayfa.$$eval('#baski .sayfa', (l) => l.flatMap((s, i) => Array.from(s.querySelectorAll('.hucre'), (h) => {
    const mm = (v) => Number(v.slice(0, -2));
    return { sayfa: i, sol: mm(h.style.left), ust: mm(h.style.top), w: mm(h.style.width), h: mm(h.style.height) };
  })));
  const dosya = path.join(dizin, ad + '.pdf');
  await sayfa.pdf({ path: dosya, preferCSSPageSize: true, printBackground: true });
  await kapat(sayfa);
  return { dosya, hucreler };
}

// Grey pixels of each page (PGM from pdftoppm). A printer's dot is black when the drawing covers
// most of it: that is this rendering (smoothed, each pixel as grey as it is covered) thresholded
// at 50 %, which etiketleriOku does. (Rendering without smoothing instead blackens every pixel a
// bar touches, which no printer driver does.)
function raster(dosya, dpi) {
  const onek = dosya.replace(/\.pdf$/, '') + '-' + dpi;
  execFileSync('pdftoppm', ['-r', String(dpi), '-gray', dosya, onek]);
  const ad = path.basename(onek);
  return readdirSync(dizin).filter((f) => f.startsWith(ad + '-') && f.endsWith('.pgm')).sort().map((f) => {
    const b = readFileSync(path.join(dizin, f));
    const m = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(b.subarray(0, 40).toString('latin1'));
    return { w: Number(m[1]), h: Number(m[2]), px: b.subarray(m[0].length), dosya: path.join(dizin, f) };
  });
}

// Centres (in mm) of the straight lines crossing a band of the page: vertical lines when `dik`,
// found as columns dark over at least 80 % of the band's rows; horizontal lines likewise.
function cizgiler(r, dpi, dik, bandBas, bandSon) {
  const a = Math.round(mm2px(bandBas, dpi));
  const b = Math.round(mm2px(bandSon, dpi));
  const n = dik ? r.w : r.h;
  const sayim = new Array(n).fill(0);
  for (let i = 0; i < n; i++) {
    for (let j = a; j < b; j++) {
      const x = dik ? i : j;
      const y = dik ? j : i;
      if (r.px[y * r.w + x] < 128) sayim[i]++;
    }
  }
  const esik = 0.8 * (b - a);
  const merkez = [];
  for (let i = 0; i < n; i++) {
    if (sayim[i] < esik) continue;
    let t = 0;
    let ag = 0;
    for (; i < n && sayim[i] >= esik; i++) {
      t += i * sayim[i];
      ag += sayim[i];
    }
    merkez.push(((t / ag + 0.5) / dpi) * 25.4);
  }
  return merkez;
}

function yakinBul(liste, v) {
  return liste.reduce((e, x) => (Math.abs(x - v) < Math.abs(e - v) ? x : e), Infinity);
}

function zbar(png) {
  try {
    return execFileSync('zbarimg', ['-q', '--raw', png], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
  } catch (e) {
    return e.stdout ? e.stdout.toString() : ''; // zbarimg exits 4 when it finds nothing
  }
}

// Every label cut out of its page, thresholded hard at 50 % (a printer's dots), and read by zbar.
function etiketleriOku(sayfalar, hucreler, dpi, ad) {
  return hucreler.map((c, i) => {
    const kesit = path.join(dizin, `${ad}-etiket${i}.png`);
    const px = (v) => Math.round(mm2px(v, dpi));
    execFileSync('convert', [sayfalar[c.sayfa].dosya, '-crop', `${px(c.w)}x${px(c.h)}+${px(c.sol)}+${px(c.ust)}`, '+repage',
      '-threshold', '50%', kesit]);
    return zbar(kesit).split('\n').filter((s) => s !== '');
  });
}

test('checks of the settings: offset and scale limits, the own template refused with the reason', async () => {
  const { sayfa } = await lumbraAc(tarayici, { urunler: [] });
  const kal = await sayfa.evaluate(() => [
    { x: 1.5, y: -0.25, olcek: 101 }, { x: '12', y: '-30', olcek: '90' }, { x: '1,26', y: '', olcek: 'abc' }, null,
  ].map((k) => window.LUMBRA.kalibrasyonSinirla(k)));
  assert.deepEqual(kal, [
    { x: 1.5, y: -0.3, olcek: 101 }, { x: 10, y: -10, olcek: 95 }, { x: 1.3, y: 0, olcek: 100 }, { x: 0, y: 0, olcek: 100 },
  ]);
  const durumlar = [
    [{}, null, '2×7 (99,1×38,1 mm) — 14 etiket'],
    [{ s: 3 }, 'Etiketler sayfaya sığmıyor: 3 sütun soldan 306,95 mm’ye uzanıyor, sayfa 210 mm genişliğinde.'],
    [{ r: 8 }, 'Etiketler sayfaya sığmıyor: 8 satır üstten 319,95 mm’ye uzanıyor, sayfa 297 mm yüksekliğinde.'],
    [{ mx: 11 }, 'Etiketler sayfaya sığmıyor: 2 sütun soldan 211,7 mm’ye uzanıyor, sayfa 210 mm genişliğinde.'],
    [{ px: 90 }, 'Yatay adım etiket genişliğinden küçük olamaz; etiketler üst üste biner.'],
    [{ py: 30 }, 'Dikey adım etiket yüksekliğinden küçük olamaz; etiketler üst üste biner.'],
    [{ w: 'on' }, 'Etiket genişliği bir sayı olmalı.'],
    [{ h: '' }, 'Etiket yüksekliği bir sayı olmalı.'],
    [{ s: 1.5 }, 'Sütun sayısı 1 ile 40 arasında bir tam sayı olmalı.'],
    [{ r: 0 }, 'Satır sayısı 1 ile 40 arasında bir tam sayı olmalı.'],
    [{ my: -1 }, 'Kenar boşlukları eksi olamaz.'],
    [{ pw: 5 }, 'Sayfa kenarları 10 ile 1000 mm arasında olmalı.'],
    // One column needs no pitch; the numbers typed with a decimal comma.
    [{ s: 1, px: 0, w: '99,1' }, null, '1×7 (99,1×38,1 mm) — 7 etiket'],
  ];
  for (const [deg, hata, ad] of durumlar) {
    const d = await sayfa.evaluate((g) => window.LUMBRA.ozelSablonDenetle(g), { ...OZEL, ...deg });
    assert.equal(d.hata ?? null, hata, JSON.stringify(deg));
    if (!hata) assert.equal(d.sablon.ad, 'Özel · ' + ad);
  }
  await kapat(sayfa);
});

test('offset, scale and resolution are kept per template, stored, and move the preview cells', async () => {
  const { sayfa, baglam } = await lumbraAc(tarayici, { urunler: URUNLER.slice(0, 2) });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  // Defaults: 600 dpi for sheets, 203 for rolls, no offset.
  const alanlar = () => sayfa.evaluate(() => ['kalX', 'kalY', 'kalOlcek', 'dpi'].map((id) => document.getElementById(id).value));
  assert.deepEqual(await alanlar(), ['0', '0', '100', '600']);
  await sayfa.selectOption('#sablon', 't-40x30');
  assert.deepEqual(await alanlar(), ['0', '0', '100', '203']);
  await sayfa.selectOption('#sablon', 'a4-3x8');
  await sayfa.fill('#kalX', '1.5');
  await sayfa.fill('#kalY', '-0.7');
  await sayfa.fill('#kalOlcek', '102');
  const hucre = () => sayfa.$$eval('#onizleme .hucre', (l) => l.map((h) => [h.style.left, h.style.top, h.style.transform]));
  // The second label (column 2) at 70 mm, scaled by 1.02 and moved by the offset.
  assert.deepEqual(await hucre(), [['0mm', '0mm', 'translate(1.5mm, -0.7mm) scale(1.02)'], ['71.4mm', '0mm', 'translate(1.5mm, -0.7mm) scale(1.02)']]);
  // Out of range: refused once the change is complete, the stored offset stays.
  await sayfa.fill('#kalX', '14');
  await sayfa.press('#kalX', 'Tab');
  assert.equal(await sayfa.inputValue('#kalX'), '1.5');
  await sayfa.fill('#kalX', '1.5');
  await sayfa.press('#kalX', 'Tab');
  // Another template keeps its own settings.
  await sayfa.selectOption('#sablon', 't-58x40');
  assert.deepEqual(await alanlar(), ['0', '0', '100', '203']);
  await sayfa.selectOption('#dpi', '300');
  await sayfa.selectOption('#sablon', 'a4-3x8');
  assert.deepEqual(await alanlar(), ['1.5', '-0.7', '102', '600']);
  await sayfa.clock.runFor(400);
  const ayar = JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar']));
  assert.deepEqual(ayar.kal['a4-3x8'], { x: 1.5, y: -0.7, olcek: 102 });
  assert.equal(ayar.dpi['t-58x40'], 300);
  await baglam.close();
  // They come back with the page.
  const ikinci = (await lumbraAc(tarayici, { urunler: URUNLER.slice(0, 1), ayar })).sayfa;
  await ikinci.click('.gez[data-bolum=yazdir]');
  await ikinci.check('input[name=kaynak][value=hepsi]');
  assert.deepEqual(await ikinci.evaluate(() => ['kalX', 'kalY', 'kalOlcek', 'dpi'].map((id) => document.getElementById(id).value)), ['1.5', '-0.7', '102', '600']);
  assert.deepEqual(await ikinci.$eval('#onizleme .hucre', (h) => h.style.transform), 'translate(1.5mm, -0.7mm) scale(1.02)');
  await ikinci.selectOption('#sablon', 't-58x40');
  assert.equal(await ikinci.inputValue('#dpi'), '300');
  await kapat(ikinci);
});

test('own template: a refused one says why and is not stored; a good one joins the list and prints', async () => {
  const { sayfa } = await lumbraAc(tarayici, { urunler: URUNLER.slice(0, 1) });
  await sayfa.click('.gez[data-bolum=ayarlar]');
  await sayfa.fill('#oz-s', '3');
  assert.equal(await sayfa.textContent('#ozelMesaj'), 'Etiketler sayfaya sığmıyor: 3 sütun soldan 306,95 mm’ye uzanıyor, sayfa 210 mm genişliğinde.');
  assert.equal(await sayfa.isDisabled('#ozelKaydet'), true);
  await sayfa.fill('#oz-s', '2');
  await sayfa.fill('#oz-w', '60');
  await sayfa.fill('#oz-h', '30');
  await sayfa.fill('#oz-py', '35');
  assert.equal(await sayfa.textContent('#ozelMesaj'), 'Etiketler sayfaya sığıyor: 2×7 (60×30 mm) — 14 etiket.');
  await sayfa.screenshot({ path: artifakt('lumbra-ozel-sablon.png') });
  await sayfa.click('#ozelKaydet');
  assert.equal(await sayfa.textContent('#ozelMesaj'), 'Kaydedildi. “Özel · 2×7 (60×30 mm) — 14 etiket” şablon listesinde.');
  const opts = await sayfa.$$eval('#sablon option', (l) => l.map((o) => [o.value, o.textContent]));
  assert.equal(opts.length, 10);
  assert.deepEqual(opts[9], ['ozel', 'Özel · 2×7 (60×30 mm) — 14 etiket']);
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  await sayfa.selectOption('#sablon', 'ozel');
  await sayfa.fill('#atla', '3');
  // Skip 3: the first label in row 2, column 2.
  assert.deepEqual(await sayfa.$eval('#onizleme .hucre', (h) => [h.style.left, h.style.top, h.style.width, h.style.height]),
    ['106.25mm', '50.15mm', '60mm', '30mm']);
  await sayfa.clock.runFor(400);
  const ayar = JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar']));
  assert.deepEqual(ayar.ozel, { ...OZEL, w: 60, h: 30, py: 35 });
  assert.equal(ayar.sablon, 'ozel');
  await kapat(sayfa);
});

test('an offset of +1.5 mm moves the printed label boxes and the labels 1.5 mm', async () => {
  const dpi = 300;
  const s = { w: 70, h: 37.125, s: 3, r: 8 };
  const kutular = async (x, y) => {
    const { dosya } = await pdfYap(`hiza-${x}-${y}`, { ayar: { sablon: 'a4-3x8', kal: { 'a4-3x8': { x, y, olcek: 100 } } }, hizalama: true });
    const [r] = raster(dosya, dpi);
    const dikey = [];
    for (let i = 0; i < s.r; i++) dikey.push(cizgiler(r, dpi, true, y + i * s.h + 0.3 * s.h, y + i * s.h + 0.7 * s.h));
    const yatay = [];
    for (let i = 0; i < s.s; i++) yatay.push(cizgiler(r, dpi, false, x + i * s.w + 0.3 * s.w, x + i * s.w + 0.7 * s.w));
    return { dikey, yatay };
  };
  const sifir = await kutular(0, 0);
  const kaymis = await kutular(1.5, 1.5);
  // Each label's left, right, top and bottom edge inside the page, before and after.
  let sayi = 0;
  for (let satir = 0; satir < s.r; satir++) {
    for (let sutun = 0; sutun < s.s; sutun++) {
      for (const kenar of [sutun * s.w, (sutun + 1) * s.w]) {
        if (kenar + 1.5 > 209) continue;
        const once = yakinBul(sifir.dikey[satir], kenar);
        const sonra = yakinBul(kaymis.dikey[satir], kenar + 1.5);
        assert.ok(Math.abs(once - kenar) < 0.15, `edge ${kenar} at ${once}`);
        assert.ok(Math.abs(sonra - once - 1.5) <= 0.1, `row ${satir}: edge ${kenar} moved ${sonra - once}`);
        sayi++;
      }
      for (const kenar of [satir * s.h, (satir + 1) * s.h]) {
        if (kenar + 1.5 > 296) continue;
        const once = yakinBul(sifir.yatay[sutun], kenar);
        const sonra = yakinBul(kaymis.yatay[sutun], kenar + 1.5);
        assert.ok(Math.abs(once - kenar) < 0.15, `edge ${kenar} at ${once}`);
        assert.ok(Math.abs(sonra - once - 1.5) <= 0.1, `column ${sutun}: edge ${kenar} moved ${sonra - once}`);
        sayi++;
      }
    }
  }
  assert.ok(sayi >= 80, 'edges compared: ' + sayi);
  // The labels themselves: the red band of the discounted product in column 3, row 2 (its top
  // edge, and its left end), seen through windows moved by the offset. The darkness-weighted centre
  // inside each window stays where it was when the band moved by exactly the offset. (Text is
  // left out: its glyphs are hinted to the raster's pixels.)
  const bant = async (o) => {
    const { dosya } = await pdfYap('etiket-' + o, { ayar: { sablon: 'a4-3x8', kal: { 'a4-3x8': { x: o, y: o, olcek: 100 } } } });
    const [r] = raster(dosya, dpi);
    const merkez = (x0, x1, y0, y1, dik) => {
      const px = (v) => Math.round(mm2px(v, dpi));
      let t = 0;
      let m = 0;
      for (let y = px(y0 + o); y < px(y1 + o); y++) {
        for (let x = px(x0 + o); x < px(x1 + o); x++) {
          const k = 255 - r.px[y * r.w + x];
          t += k;
          m += k * (dik ? y : x);
        }
      }
      return (m / t / dpi) * 25.4 - o;
    };
    const ust = 37.125;
    return [merkez(138, 146, ust + 0.8, ust + 3, false), merkez(144, 170, ust - 1.5, ust + 2.5, true)];
  };
  const [a, b] = [await bant(0), await bant(1.5)];
  assert.ok(Math.abs(b[0] - a[0]) <= 0.1 && Math.abs(b[1] - a[1]) <= 0.1, `band moved ${1.5 + b[0] - a[0]}, ${1.5 + b[1] - a[1]} mm`);
});

test('own 2 × 7 template: the alignment sheet draws 14 boxes where its numbers say; 14 labels print there and scan', async () => {
  const dpi = 300;
  const { dosya } = await pdfYap('ozel-hiza', { ayar: { sablon: 'ozel', ozel: OZEL }, hizalama: true });
  const [r] = raster(dosya, dpi);
  execFileSync('convert', [r.dosya, artifakt('lumbra-hizalama-ozel.png')]);
  const xler = [];
  for (let c = 0; c < 2; c++) xler.push(OZEL.mx + c * OZEL.px, OZEL.mx + c * OZEL.px + OZEL.w);
  for (let satir = 0; satir < 7; satir++) {
    const bas = OZEL.my + satir * OZEL.py;
    const bulunan = cizgiler(r, dpi, true, bas + 0.3 * OZEL.h, bas + 0.7 * OZEL.h);
    for (const x of xler) assert.ok(Math.abs(yakinBul(bulunan, x) - x) < 0.15, `row ${satir}: edge ${x} at ${yakinBul(bulunan, x)}`);
  }
  for (let c = 0; c < 2; c++) {
    const bas = OZEL.mx + c * OZEL.px;
    const bulunan = cizgiler(r, dpi, false, bas + 0.3 * OZEL.w, bas + 0.7 * OZEL.w);
    for (let satir = 0; satir <= 7; satir++) {
      const y = OZEL.my + satir * OZEL.py;
      assert.ok(Math.abs(yakinBul(bulunan, y) - y) < 0.15, `column ${c}: edge ${y} at ${yakinBul(bulunan, y)}`);
    }
  }
  // Fourteen products on one sheet, each read from the place its cell number gives.
  const urunler = Array.from({ length: 14 }, (_, i) => urun({ id: 'u' + i, ad: 'Ürün ' + (i + 1), fiyat: 10 + i, barkod: ean13('8691000000' + String(i).padStart(2, '0')) }));
  const et = await pdfYap('ozel-etiket', { ayar: { sablon: 'ozel', ozel: OZEL }, urunler });
  assert.deepEqual(et.hucreler.map((c) => [c.sayfa, c.sol, c.ust, c.w, c.h]),
    urunler.map((_, i) => [0, Math.round((OZEL.mx + (i % 2) * OZEL.px) * 1000) / 1000, Math.round((OZEL.my + Math.floor(i / 2) * OZEL.py) * 1000) / 1000, OZEL.w, OZEL.h]));
  const sayfalar = raster(et.dosya, 600);
  assert.equal(sayfalar.length, 1);
  assert.deepEqual(etiketleriOku(sayfalar, et.hucreler, 600, 'ozel'), urunler.map((u) => [u.barkod]));
});

test('alignment sheet: printed through the print path, marks nothing printed; screenshot of the settings', async () => {
  const { sayfa } = await lumbraAc(tarayici, { urunler: URUNLER, ayar: { sablon: 't-40x30', kal: { 't-40x30': { x: -0.5, y: 1, olcek: 100 } } } });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  await sayfa.screenshot({ path: artifakt('lumbra-yazici-ayari.png') });
  await sayfa.click('#btnHizala');
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.evaluate(() => window.__baski), 1);
  assert.equal(await sayfa.$eval('#sayfaStil', (s) => s.textContent), '@page{size:40mm 30mm;margin:0}');
  const svg = await sayfa.$eval('#baski svg.hizala', (s) => ({ g: s.querySelector('g').getAttribute('transform'), rect: s.querySelectorAll('rect').length, text: s.textContent }));
  assert.equal(svg.g, 'translate(-0.5 1) scale(1)');
  assert.equal(svg.rect, 1);
  assert.match(svg.text, /kaydırma -0,5 \/ 1 ?mm/);
  assert.match(svg.text, /kaydırmaya o kadar eksi/);
  await sayfa.clock.runFor(1000);
  assert.equal(await sayfa.evaluate(() => window.__depo.urunler), JSON.stringify(URUNLER), 'no product marked printed');
  await sayfa.pdf({ path: path.join(dizin, 'hiza-40.pdf'), preferCSSPageSize: true, printBackground: true });
  const [r] = raster(path.join(dizin, 'hiza-40.pdf'), 600);
  execFileSync('convert', [r.dosya, artifakt('lumbra-hizalama-40x30.png')]);
  await kapat(sayfa);
});

// Every template at its default resolution; the page rasterised at exactly that many dots per
// inch with no smoothing, then thresholded: each label's barcode must read.
const SABLONLAR = ['a4-3x8', 'a4-3x7', 'a4-4x10', 'a4-2x5', 'a4-raf', 't-58x40', 't-50x30', 't-40x30', 't-100x50', 'ozel'];
for (const sablon of SABLONLAR) {
  test(`${sablon}: every barcode reads at the printer's resolution`, async () => {
    const { sayfa } = await lumbraAc(tarayici, { urunler: URUNLER, ayar: { sablon } });
    const dpi = Number(await sayfa.inputValue('#dpi'));
    assert.equal(dpi, sablon.startsWith('t-') ? 203 : 600);
    // The drawn module is a whole number of dots, at least 2 and at least 0.165 mm.
    const moduller = await sayfa.evaluate(() => {
      document.querySelector('.gez[data-bolum=yazdir]').click();
      const r = document.querySelector('input[name=kaynak][value=hepsi]');
      r.checked = true;
      r.dispatchEvent(new Event('change', { bubbles: true }));
      return Array.from(document.querySelectorAll('#onizleme svg.bk'), (s) => parseFloat(s.style.width) / Number(s.getAttribute('viewBox').split(' ')[2]));
    });
    assert.equal(moduller.length, URUNLER.length, 'every product has its barcode');
    for (const m of moduller) {
      const nokta = m / (25.4 / dpi);
      assert.ok(Math.abs(nokta - Math.round(nokta)) < 1e-3 && Math.round(nokta) >= 2 && m >= 0.165, `${sablon}: module ${m} mm = ${nokta} dots`);
    }
    await kapat(sayfa);
    const { dosya, hucreler } = await pdfYap('dpi-' + sablon, { ayar: { sablon } });
    const sayfalar = raster(dosya, dpi);
    assert.deepEqual(etiketleriOku(sayfalar, hucreler, dpi, sablon), URUNLER.map((u) => [u.barkod]));
  });
}

test('a barcode too long for the label: said on the preview, left off the print, the others drawn', async () => {
  const uzun = urun({ id: 'z', ad: 'Uzun kodlu ürün', barkod: 'STOK-0000012345', fiyat: 5 });
  const { sayfa } = await lumbraAc(tarayici, { urunler: [URUNLER[0], uzun], ayar: { sablon: 't-40x30' } });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  assert.equal(await sayfa.textContent('#bkUyari'),
    '1 ürünün barkodu bu etikete 203 dpi’de okunur boyutta sığmıyor ve basılmayacak: Uzun kodlu ürün. Daha büyük bir şablon ya da daha yüksek yazıcı çözünürlüğü seçin.');
  assert.deepEqual(await sayfa.$$eval('#onizleme .et', (l) => l.map((e) => [e.querySelectorAll('svg.bk').length, e.querySelector('.bk-yok')?.textContent ?? null])),
    [[1, null], [0, 'Barkod sığmıyor']]);
  await sayfa.screenshot({ path: artifakt('lumbra-barkod-sigmiyor.png') });
  // At 600 dpi the same code fits.
  await sayfa.selectOption('#dpi', '600');
  assert.equal(await sayfa.$('#bkUyari'), null);
  assert.equal(await sayfa.$$eval('#onizleme svg.bk', (l) => l.length), 2);
  await kapat(sayfa);
});

test('the alignment sheet\'s title and hint cross no cut line, on every template and calibration', async () => {
  const { sayfa } = await lumbraAc(tarayici, { urunler: [] });
  const kalibrasyonlar = [{ x: 0, y: 0, olcek: 100 }, { x: -3.5, y: 2, olcek: 98 }];
  const sonuc = await sayfa.evaluate((kallar) => {
    const L = window.LUMBRA;
    const kap = document.createElement('div');
    document.body.appendChild(kap);
    const hatalar = [];
    for (const s of L.SABLON) {
      for (const kal of kallar) {
        kap.innerHTML = L.hizalamaSvg(s, kal);
        const rectler = [...kap.querySelectorAll('rect')].map((r) => r.getBBox());
        const yazilar = [...kap.querySelectorAll('g[text-anchor=middle] text')];
        if (!yazilar.length) hatalar.push(s.k + ': no title');
        for (const t of yazilar) {
          const b = t.getBBox();
          for (const r of rectler) {
            const kesisir = b.x < r.x + r.width && b.x + b.width > r.x && b.y < r.y + r.height && b.y + b.height > r.y;
            const icinde = b.x >= r.x && b.x + b.width <= r.x + r.width && b.y >= r.y && b.y + b.height <= r.y + r.height;
            if (kesisir && !icinde) {
              hatalar.push(`${s.k} ${JSON.stringify(kal)}: "${t.textContent}" crosses the label at ${r.x},${r.y}`);
              break;
            }
          }
        }
      }
    }
    kap.remove();
    return hatalar;
  }, kalibrasyonlar);
  assert.deepEqual(sonuc, []);
  await kapat(sayfa);
});

// The printer fields take Turkish and English notation as typed on the keyboard; what is out of
// range is refused with a message and the field shows what stays stored.
test('printer offset and scale: "1,5" and "1.5" are 1.5; out of range or unreadable is refused, not clamped', async () => {
  const { sayfa } = await lumbraAc(tarayici, { urunler: URUNLER.slice(0, 1) });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.selectOption('#sablon', 'a4-3x8');
  const durumlar = [
    // [field, stored member, typed, stored value, field afterwards, message or null]
    ['#kalX', 'x', '1,5', 1.5, '1.5', null],
    ['#kalX', 'x', '-0,7', -0.7, '-0.7', null],
    ['#kalX', 'x', '2.25', 2.3, '2.3', null],
    ['#kalX', 'x', '14', 2.3, '2.3', 'Yatay kaydırma -10 ile 10 mm arasında olmalı.'],
    ['#kalX', 'x', '1,2,3', 2.3, '2.3', 'Yatay kaydırma bir sayı olmalı.'],
    ['#kalY', 'y', '0,5', 0.5, '0.5', null],
    ['#kalY', 'y', '-10,5', 0.5, '0.5', 'Dikey kaydırma -10 ile 10 mm arasında olmalı.'],
    ['#kalY', 'y', '', 0, '0', null],
    ['#kalOlcek', 'olcek', '99,5', 99.5, '99.5', null],
    ['#kalOlcek', 'olcek', '105,1', 99.5, '99.5', 'Ölçek 95 ile 105 % arasında olmalı.'],
    ['#kalOlcek', 'olcek', 'abc', 99.5, '99.5', 'Ölçek bir sayı olmalı.'],
    ['#kalOlcek', 'olcek', '101.5', 101.5, '101.5', null],
  ];
  for (const [secici, uye, girdi, deger, alan, mesaj] of durumlar) {
    const once = (await sayfa.$$('#bildirim .bld.h')).length;
    await sayfa.click(secici);
    await sayfa.keyboard.press('Control+A');
    await sayfa.keyboard.press('Backspace');
    if (girdi) await sayfa.keyboard.type(girdi);
    await sayfa.keyboard.press('Tab');
    const ne = `${uye} ← "${girdi}"`;
    assert.equal(await sayfa.inputValue(secici), alan, ne);
    await sayfa.clock.runFor(400);
    const ayar = JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar']));
    assert.equal(ayar.kal['a4-3x8'][uye], deger, ne);
    const hatalar = await sayfa.$$eval('#bildirim .bld.h', (l) => l.map((b) => b.textContent));
    assert.deepEqual(hatalar.slice(once), mesaj === null ? [] : [mesaj], ne);
  }
  await kapat(sayfa);
});

test('inner margin: either notation, 0 to 6 mm; anything else refused with the reason, the stored margin stays', async () => {
  const { sayfa } = await lumbraAc(tarayici, { urunler: URUNLER.slice(0, 1) });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  const durumlar = [
    // [typed, stored, field afterwards, message or null]
    ['1,5', 1.5, '1.5', null],
    ['0.5', 0.5, '0.5', null],
    ['7', 0.5, '0.5', 'İç boşluk 0 ile 6 mm arasında olmalı.'],
    ['-1', 0.5, '0.5', 'İç boşluk 0 ile 6 mm arasında olmalı.'],
    ['2 mm', 0.5, '0.5', 'İç boşluk bir sayı olmalı.'],
    ['6', 6, '6', null],
    ['0', 0, '0', null],
  ];
  for (const [girdi, deger, alan, mesaj] of durumlar) {
    const once = (await sayfa.$$('#bildirim .bld.h')).length;
    await sayfa.click('#bosluk');
    await sayfa.keyboard.press('Control+A');
    await sayfa.keyboard.press('Backspace');
    await sayfa.keyboard.type(girdi);
    await sayfa.keyboard.press('Tab');
    assert.equal(await sayfa.inputValue('#bosluk'), alan, girdi);
    await sayfa.clock.runFor(400);
    assert.equal(JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar'])).bosluk, deger, girdi);
    assert.match(await sayfa.$eval('#onizleme .et', (e) => e.getAttribute('style')), new RegExp(`--p:${deger}mm;`), girdi);
    const hatalar = await sayfa.$$eval('#bildirim .bld.h', (l) => l.map((b) => b.textContent));
    assert.deepEqual(hatalar.slice(once), mesaj === null ? [] : [mesaj], girdi);
  }
  await kapat(sayfa);
});
