// LUMBRA printed for real: the print container goes through Chromium's own print path to a PDF of
// the page rule's size; poppler tells the page size and renders the pages at 300 dpi, and zbar must
// read every product's barcode back from the printed sheets.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { tarayiciAc, lumbraAc, urun, ean13 } from './lumbra-yardimci.mjs';

let tarayici;
let dizin;
before(async () => {
  tarayici = await tarayiciAc();
  dizin = mkdtempSync(path.join(tmpdir(), 'lumbra-pdf-'));
});
after(async () => {
  await tarayici?.close();
  if (dizin) rmSync(dizin, { recursive: true, force: true });
});

// Codes of several kinds: EAN-13, EAN-8, Code 128 in set B (letters) and in set C (an even run of
// digits that is no valid EAN-8). One product has two labels.
const URUNLER = [
  urun({ id: 'a', ad: 'Ayçiçek yağı 1 lt', barkod: ean13('869123456789'), fiyat: 89.9, eski: 109.9, miktar: 1, birim: 'lt' }),
  urun({ id: 'b', ad: 'Beyaz peynir 500 g', barkod: ean13('869000111222'), fiyat: 2345.5, miktar: 500, birim: 'g', adet: 2 }),
  urun({ id: 'c', ad: 'Çay 1000 g', barkod: '12345670', fiyat: 189.75 }),
  urun({ id: 'e', ad: 'Ekmek bıçağı', barkod: 'RAF-42B', fiyat: 120 }),
  urun({ id: 'f', ad: 'Fındık ezmesi', barkod: '20250302', fiyat: 210 }),
  urun({ id: 'g', ad: 'Günlük süt', barkod: ean13('869777000111'), fiyat: 34.5, eski: 39.9 }),
];
const ETIKETLER = URUNLER.flatMap((u) => Array(u.adet).fill(u.barkod));

// Prints the products on a template: the PDF's path and where each label went (sheet and cell in
// mm, in label order), as the print container laid them out.
async function yazdir(sablon) {
  const { sayfa } = await lumbraAc(tarayici, { urunler: URUNLER, ayar: { sablon, magaza: 'Yıldız Market' } });
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  await sayfa.click('#btnYazdir');
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.evaluate(() => window.__baski), 1, 'the print function was called');
  const hucreler = await sayfa.$$eval('#baski .sayfa', (l) => l.flatMap((s, i) => Array.from(s.children, (h) => {
    const mm = (v) => Number(v.slice(0, -2));
    return { sayfa: i, sol: mm(h.style.left), ust: mm(h.style.top), w: mm(h.style.width), h: mm(h.style.height) };
  })));
  const dosya = path.join(dizin, sablon + '.pdf');
  await sayfa.pdf({ path: dosya, preferCSSPageSize: true, printBackground: true });
  assert.deepEqual(sayfa.hatalar.map(String), []);
  await sayfa.context().close();
  return { dosya, hucreler };
}

function pdfBilgi(dosya) {
  const t = execFileSync('pdfinfo', [dosya]).toString();
  const [, w, h] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(t);
  return { sayfa: Number(/Pages:\s+(\d+)/.exec(t)[1]), w: Number(w), h: Number(h) };
}

function zbar(png) {
  try {
    return execFileSync('zbarimg', ['-q', '--raw', png], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
  } catch (e) {
    return e.stdout ? e.stdout.toString() : ''; // zbarimg exits 4 when it finds nothing
  }
}

// Renders the pages at 300 dpi and reads each label on its own: the label's cell is cut out of its
// page, so that every label has to scan, not just one of several equal ones.
function etiketleriOku(dosya, hucreler) {
  const onek = dosya.replace(/\.pdf$/, '');
  execFileSync('pdftoppm', ['-r', '300', '-gray', '-png', dosya, onek]);
  const sayfalar = readdirSync(dizin).filter((f) => f.startsWith(path.basename(onek) + '-') && f.endsWith('.png')).sort();
  const px = (mm) => Math.round((mm / 25.4) * 300);
  return hucreler.map((c, i) => {
    const kesit = `${onek}-etiket${i}.png`;
    execFileSync('convert', [path.join(dizin, sayfalar[c.sayfa]), '-crop', `${px(c.w)}x${px(c.h)}+${px(c.sol)}+${px(c.ust)}`, '+repage', kesit]);
    return zbar(kesit).split('\n').filter((s) => s !== '');
  });
}

// Chromium sizes PDF pages in whole device units, so a page may differ from the rule by a fraction
// of a point (0.3 mm).
const mm2pt = (mm) => (mm * 72) / 25.4;

for (const [sablon, w, h, sayfaSayisi] of [['a4-3x8', 210, 297, 1], ['a4-raf', 210, 297, 1], ['t-58x40', 58, 40, ETIKETLER.length]]) {
  test(`${sablon}: ${sayfaSayisi} page(s) of ${w} × ${h} mm, every label scans as its product's code`, async () => {
    const { dosya, hucreler } = await yazdir(sablon);
    const b = pdfBilgi(dosya);
    assert.equal(b.sayfa, sayfaSayisi);
    assert.ok(Math.abs(b.w - mm2pt(w)) < 1 && Math.abs(b.h - mm2pt(h)) < 1, `page ${b.w} × ${b.h} pt`);
    assert.equal(hucreler.length, ETIKETLER.length);
    assert.deepEqual(etiketleriOku(dosya, hucreler), ETIKETLER.map((k) => [k]));
  });
}
