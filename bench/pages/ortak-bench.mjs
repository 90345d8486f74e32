// Speed of the shared page module on a large product list, next to well-known npm peers.
// Prints figures, asserts nothing; not part of the test run.
//   node bench/pages/ortak-bench.mjs
// The module runs in Node's V8 (the engine of Chromium and WebView2) exactly as carried in
// pages/ortak.js; "tkVeri" is a stand-in that answers from memory, so the reading figure is the
// module's own work (parse of the stored text) without the host's file and IPC.
import vm from 'node:vm';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const Papa = require('papaparse');
const bwipjs = require('bwip-js');

const kok = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ortak = readFileSync(path.join(process.env.TK_INSA_LINUX || path.join(kok, 'build/linux'), 'sayfalar/ortak.js'), 'utf8');

// Run in this very context (as a page runs it in its own), so the module and the peers meet the
// same engine; a separate vm context would slow every global lookup of the module.
let depodaki = '';
globalThis.tkVeri = async () => depodaki;
globalThis.tkVeriYaz = async () => true;
globalThis.tkDisaKaydet = async () => '';
vm.runInThisContext(ortak, { filename: 'ortak.js' });
const TK = globalThis.TK;

// Seeded so that every run measures the same data.
function uretec(tohum) {
  let a = tohum >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const rnd = uretec(20250301);
const sec = (l) => l[Math.floor(rnd() * l.length)];
const ADLAR = ['Süt', 'Ekmek', 'Beyaz Peynir', 'Kaşar', 'Zeytin', 'Çay', 'Şeker', 'Un', 'Makarna', 'Pirinç', 'Yoğurt',
  'Ayran', 'Deterjan', 'Şampuan', 'Domates Salçası', 'Ayçiçek Yağı', 'Zeytinyağı', 'Bulgur', 'Mercimek', 'Su'];
const MARKA = ['Tevako', 'Anadolu', 'Ege', 'Karadeniz', 'Marmara', 'Toros', 'Köy', 'Yayla'];
const BIRIM = ['adet', 'g', 'kg', 'ml', 'lt', 'm'];
const rakam = (n) => Array.from({ length: n }, () => Math.floor(rnd() * 10)).join('');

const URUN = 100000;
const urunler = [];
for (let i = 0; i < URUN; i++) {
  const fiyat = Math.round(rnd() * 500000) / 100;
  const birim = sec(BIRIM);
  urunler.push({
    barkod: rnd() < 0.8 ? '869' + rakam(10) : rnd() < 0.5 ? rakam(8) : 'RF-' + rakam(5),
    ad: `${sec(MARKA)} ${sec(ADLAR)}${rnd() < 0.05 ? '; "özel"' : ''} ${i}`,
    fiyat,
    eski: rnd() < 0.3 ? Math.round(fiyat * 120) / 100 : 0,
    birim,
    miktar: birim === 'adet' ? 0 : sec([250, 500, 1, 1.5, 2, 750]),
    mensei: 'Türkiye',
    raf: `${String.fromCharCode(65 + Math.floor(rnd() * 8))}-${1 + Math.floor(rnd() * 40)}`,
    kategori: sec(['Süt ürünleri', 'Temel gıda', 'Temizlik', 'İçecek', 'Kahvaltılık']),
  });
}

// Median of several timed runs after one warm-up (a smaller warm-up `isit` where given).
function olc(ad, f, tekrar = 7, isit = f) {
  isit();
  const sureler = [];
  let sonuc;
  for (let i = 0; i < tekrar; i++) {
    const t0 = process.hrtime.bigint();
    sonuc = f();
    sureler.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  sureler.sort((a, b) => a - b);
  const orta = sureler[Math.floor(sureler.length / 2)];
  console.log(`${ad.padEnd(58)} ${orta.toFixed(1).padStart(9)} ms   (min ${sureler[0].toFixed(1)}, max ${sureler[sureler.length - 1].toFixed(1)})`);
  return { orta, sonuc };
}

async function olcAsenkron(ad, f, tekrar = 7) {
  await f();
  const sureler = [];
  for (let i = 0; i < tekrar; i++) {
    const t0 = process.hrtime.bigint();
    await f();
    sureler.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  sureler.sort((a, b) => a - b);
  const orta = sureler[Math.floor(sureler.length / 2)];
  console.log(`${ad.padEnd(58)} ${orta.toFixed(1).padStart(9)} ms   (min ${sureler[0].toFixed(1)}, max ${sureler[sureler.length - 1].toFixed(1)})`);
  return orta;
}

console.log(`node ${process.version}, papaparse ${require('papaparse/package.json').version}, bwip-js ${bwipjs.BWIPJS_VERSION}`);
console.log(`${URUN} products\n`);

const { sonuc: metin, orta: yazma } = olc('TK.csvYaz (100,000 products)', () => TK.csvYaz(urunler));
console.log(`  CSV text: ${(Buffer.byteLength(metin) / 1048576).toFixed(1)} MiB, ${metin.split('\r\n').length} lines`);

const { sonuc: okunan, orta: bizim } = olc('TK.urunleriCoz (CSV -> 100,000 records)', () => TK.urunleriCoz(metin));
console.log(`  records back: ${okunan.length}`);
const { sonuc: papa, orta: papaSure } = olc('papaparse: Papa.parse (CSV -> rows, delimiter detected)',
  () => Papa.parse(metin, { skipEmptyLines: 'greedy' }));
console.log(`  rows: ${papa.data.length}, delimiter "${papa.meta.delimiter}", errors ${papa.errors.length}`);
const { orta: papaKayit } = olc('papaparse + the same record building (header: true)', () => {
  const r = Papa.parse(metin, { header: true, skipEmptyLines: 'greedy' }).data;
  return r.map((s) => ({
    barkod: (s.Barkod || '').replace(/\s+/g, ''), ad: (s['Ürün adı'] || '').trim(), fiyat: TK.sayi(s.Fiyat),
    eski: TK.sayi(s['Eski fiyat']), birim: s.Birim, miktar: TK.sayi(s.Miktar), mensei: s['Menşe'], raf: s.Raf,
    kategori: s.Kategori,
  }));
});
console.log(`  urunleriCoz / Papa.parse = ${(bizim / papaSure).toFixed(2)}x; urunleriCoz / (papaparse + records) = ${(bizim / papaKayit).toFixed(2)}x`);

depodaki = JSON.stringify(urunler.map((u, i) => ({ id: 'm7' + i, ...u, adet: 1, eklendi: 1740819600000, fiyatTarih: 1740819600000 })));
console.log(`\n  stored "urunler": ${(Buffer.byteLength(depodaki) / 1048576).toFixed(1)} MiB`);
await olcAsenkron('TK.oku("urunler") (stand-in binding, no file or IPC)', async () => TK.oku('urunler'));

// Barcodes: 10,000 codes, a shop's mix of EAN-13, EAN-8 and Code 128.
const kodlar = [];
for (let i = 0; i < 10000; i++) {
  const r = rnd();
  kodlar.push(r < 0.7 ? '869' + rakam(9) : r < 0.85 ? rakam(7) : 'RF-' + rakam(6));
}
const bcid = (k) => (k.length === 12 ? 'ean13' : k.length === 7 ? 'ean8' : 'code128');
console.log('');
const { orta: svgBiz, sonuc: svgler } = olc('TK.barkodSvg x 10,000 (with text)', () => kodlar.map((k) => TK.barkodSvg(k)), 5);
const bwip = (liste) => liste.map((k) => bwipjs.toSVG({ bcid: bcid(k), text: k, includetext: true }));
const { orta: svgBwip } = olc('bwip-js toSVG x 10,000 (same symbologies, with text)', () => bwip(kodlar), 3,
  () => bwip(kodlar.slice(0, 1000)));
console.log(`  empty drawings: ${svgler.filter((s) => s === '').length}; barkodSvg / bwip-js = ${(svgBiz / svgBwip).toFixed(3)}x`);
console.log(`\nsummary: csvYaz ${yazma.toFixed(0)} ms; urunleriCoz ${bizim.toFixed(0)} ms vs papaparse ${papaSure.toFixed(0)} ms; barkodSvg ${svgBiz.toFixed(0)} ms vs bwip-js ${svgBwip.toFixed(0)} ms`);
