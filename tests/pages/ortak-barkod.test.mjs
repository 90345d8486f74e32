// Barcode choice, encoders and SVG drawing of the shared module. The drawings are rendered by
// Chromium and read back by an independent decoder (zbarimg of Debian's zbar-tools): a wrong
// table entry, a misplaced guard or a bad check digit makes a code unreadable or read wrongly.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { tarayiciAc, artifakt } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';

let tarayici;
let sayfa;
before(async () => {
  tarayici = await tarayiciAc();
  sayfa = await sayfaAc(tarayici, bosSayfa('<div id="tuval" style="display:inline-block;background:#fff"></div>'),
    {});
});
after(async () => { await tarayici?.close(); });

const coz = (kodlar) => sayfa.evaluate((k) => k.map((x) => window.TK.barkodCoz(x)), kodlar);

// Module strings of the standard's Code 128 patterns that the examples below use.
const C128_BASLA_B = '11010010000';
const C128_BASLA_C = '11010011100';
const C128_DUR = '1100011101011';

test('barcode choice', async () => {
  const durumlar = [
    // [input, type, text under the bars, modules]; Code 128 has 11 modules per symbol (start,
    // data, check) and 13 for the stop.
    ['869000000000', 'ean13', '8690000000005', 95],
    [' 8690000000005 ', 'ean13', '8690000000005', 95],
    ['8690000000001', 'code128', '8690000000001', 11 * 16 + 2], // wrong check digit: set B, 13 values
    ['869000000000A', 'code128', '869000000000A', 11 * 16 + 2],
    ['86900000000', 'code128', '86900000000', 11 * 14 + 2], // eleven digits: set B
    ['1234567', 'ean8', '12345670', 67],
    ['12345670', 'ean8', '12345670', 67],
    ['12345678', 'code128', '12345678', 11 * 7 + 2], // set C: start, four pairs, check, stop
    ['ABC', 'code128', 'ABC', 68],
    ['123', 'code128', '123', 11 * 6 + 2], // odd length stays in set B
    ['1234', 'code128', '1234', 11 * 5 + 2],
    ['12', 'code128', '12', 11 * 5 + 2], // shorter than four digits: set B
    ['a b', 'code128', 'a b', 11 * 6 + 2],
  ];
  const sonuc = await coz(durumlar.map((d) => d[0]));
  durumlar.forEach(([girdi, tur, yazi, boy], i) => {
    assert.ok(sonuc[i], girdi);
    assert.equal(sonuc[i].tur, tur, girdi);
    assert.equal(sonuc[i].yazi, yazi, girdi);
    assert.equal(sonuc[i].bit.length, boy, girdi);
    assert.match(sonuc[i].bit, /^[01]+$/);
  });
  // Nothing can carry these.
  assert.deepEqual(await coz(['', '   ', 'Çay', 'tab\there', 'ß', '\u007f', null, undefined, 5]),
    [null, null, null, null, null, null, null, null, { bit: (await coz(['5']))[0].bit, yazi: '5', tur: 'code128' }]);
});

test('encodings: guards, set C and B values, check values', async () => {
  const [e13, e8, abc, c8] = await coz(['8690000000005', '12345670', 'ABC', '12345678']);
  // EAN-13: start, centre and end guards, 6 + 6 digits of 7 modules; the first digit 8 has the
  // parity pattern L G L G G L, so digit 2 (6) is in L: 0101111, digit 3 (9) in G: 0010111.
  assert.equal(e13.bit.slice(0, 3), '101');
  assert.equal(e13.bit.slice(45, 50), '01010');
  assert.equal(e13.bit.slice(92), '101');
  assert.equal(e13.bit.slice(3, 17), '0101111' + '0010111');
  // Right-hand digits are the complement of L: 0 is 1110010, 5 is 1001110.
  assert.equal(e13.bit.slice(50, 57), '1110010');
  assert.equal(e13.bit.slice(85, 92), '1001110');
  // EAN-8: four L digits, centre, four R digits.
  assert.equal(e8.bit, '101' + '0011001' + '0010011' + '0111101' + '0100011' + '01010' +
    '1001110' + '1010000' + '1000100' + '1110010' + '101');
  // ABC: start B (104), 33, 34, 35, check (104 + 33 + 68 + 105) mod 103 = 1, stop.
  assert.equal(abc.bit, C128_BASLA_B + '10100011000' + '10001011000' + '10001000110' + '11001101100' + C128_DUR);
  // 12345678 in set C: 105, 12, 34, 56, 78, check 665 mod 103 = 47, stop.
  assert.ok(c8.bit.startsWith(C128_BASLA_C));
  assert.ok(c8.bit.endsWith(C128_DUR));
  assert.equal(c8.bit.length, 11 * 6 + 13);
  const kontroller = await sayfa.evaluate(() => ['869000000000', '1234567', '400638133393', '978030640615', '0', '1',
    '', '03600029145'].map((x) => window.TK.eanKontrol(x)));
  assert.deepEqual(kontroller, [5, 0, 1, 7, 0, 7, 0, 2]);
});

// The drawing read back: rectangles, view box, texts.
async function olc(kod, yaziIle) {
  return sayfa.evaluate(([k, y]) => {
    const svg = window.TK.barkodSvg(k, y);
    if (svg === '') return null;
    const belge = new DOMParser().parseFromString(svg, 'image/svg+xml');
    const kok = belge.documentElement;
    if (kok.querySelector('parsererror')) return { hata: svg };
    const d = kok.querySelector('path').getAttribute('d');
    const dortgenler = [...d.matchAll(/M(\d+) 0h(\d+)v(\d+)h-(\d+)z/g)].map((m) => ({ x: +m[1], w: +m[2], h: +m[3] }));
    return {
      ns: kok.namespaceURI,
      sinif: kok.getAttribute('class'),
      kutu: kok.getAttribute('viewBox'),
      oran: kok.getAttribute('preserveAspectRatio'),
      dolgu: kok.querySelector('path').getAttribute('fill'),
      yolTamam: d.replace(/M\d+ 0h\d+v\d+h-\d+z/g, '') === '',
      dortgenler,
      yazilar: [...kok.querySelectorAll('text')].map((t) => ({
        x: t.getAttribute('x'), y: t.getAttribute('y'), boy: t.getAttribute('font-size'),
        hiza: t.getAttribute('text-anchor'), aralik: t.getAttribute('letter-spacing'), metin: t.textContent,
        yazi: getComputedStyle(t).fontFamily || t.closest('[font-family]')?.getAttribute('font-family'),
      })),
      aile: kok.querySelector('[font-family]')?.getAttribute('font-family') ?? null,
      bit: window.TK.barkodCoz(k).bit,
    };
  }, [kod, yaziIle]);
}

// The module string the rectangles paint, without the quiet zone.
function boyanan(o) {
  const W = +o.kutu.split(' ')[2];
  const b = Array(W).fill('0');
  for (const r of o.dortgenler) for (let x = r.x; x < r.x + r.w; x++) b[x] = '1';
  return b.join('');
}

test('SVG geometry: quiet zone, guard bars, view boxes, text placement', async () => {
  const e13 = await olc('869000000000');
  assert.equal(e13.ns, 'http://www.w3.org/2000/svg');
  assert.equal(e13.sinif, 'bk');
  assert.equal(e13.kutu, '0 0 113 58');
  assert.equal(e13.oran, 'none');
  assert.equal(e13.dolgu, '#000');
  assert.ok(e13.yolTamam);
  assert.equal(boyanan(e13), '0'.repeat(9) + e13.bit + '0'.repeat(9));
  // One rectangle per run of bars: no two touch.
  for (let i = 1; i < e13.dortgenler.length; i++) {
    assert.ok(e13.dortgenler[i].x > e13.dortgenler[i - 1].x + e13.dortgenler[i - 1].w);
  }
  // Guard bars (two each at the start, the centre and the end) reach 51, the others 46.
  const uzun = e13.dortgenler.filter((r) => r.h === 51).map((r) => r.x - 9);
  assert.deepEqual(uzun, [0, 2, 46, 48, 92, 94]);
  assert.ok(e13.dortgenler.every((r) => r.h === 51 || r.h === 46));
  assert.equal(e13.aile, 'monospace');
  assert.deepEqual(e13.yazilar.map(({ x, y, boy, hiza, aralik, metin }) => ({ x, y, boy, hiza, aralik, metin })), [
    { x: '4', y: '56', boy: '9.5', hiza: null, aralik: null, metin: '8' },
    { x: '33', y: '56', boy: '9.5', hiza: 'middle', aralik: '1.6', metin: '690000' },
    { x: '79', y: '56', boy: '9.5', hiza: 'middle', aralik: '1.6', metin: '000005' },
  ]);

  // UPC-A: the bars are the EAN-13 ones with a leading zero, the text its own twelve digits, the
  // number system and check digits outside the guards.
  const upca = await olc('036000291452');
  assert.equal(upca.kutu, '0 0 113 58');
  assert.deepEqual(upca.dortgenler, (await olc('0036000291452')).dortgenler);
  assert.deepEqual(upca.yazilar.map(({ x, hiza, metin }) => ({ x, hiza, metin })), [
    { x: '4', hiza: null, metin: '0' },
    { x: '36.5', hiza: 'middle', metin: '36000' },
    { x: '76.5', hiza: 'middle', metin: '29145' },
    { x: '105', hiza: null, metin: '2' },
  ]);
  assert.equal(upca.yazilar.map((y) => y.metin).join(''),
    await sayfa.evaluate(() => window.TK.barkodCoz('036000291452').yazi));

  const yalin = await olc('869000000000', false);
  assert.equal(yalin.kutu, '0 0 113 51');
  assert.deepEqual(yalin.yazilar, []);
  assert.deepEqual(yalin.dortgenler, e13.dortgenler);
  // Only exactly false leaves the text out.
  for (const y of [undefined, true, 0, null, '']) assert.equal((await olc('869000000000', y)).kutu, '0 0 113 58');

  const e8 = await olc('1234567');
  assert.equal(e8.kutu, '0 0 85 58');
  assert.equal(boyanan(e8), '0'.repeat(9) + e8.bit + '0'.repeat(9));
  assert.deepEqual(e8.dortgenler.filter((r) => r.h === 51).map((r) => r.x - 9), [0, 2, 32, 34, 64, 66]);
  assert.deepEqual(e8.yazilar.map(({ x, y, boy, hiza, metin }) => ({ x, y, boy, hiza, metin })),
    [{ x: '42.5', y: '56', boy: '9', hiza: 'middle', metin: '12345670' }]);

  const c = await olc('ABC');
  assert.equal(c.kutu, '0 0 86 58');
  assert.equal(boyanan(c), '0'.repeat(9) + c.bit + '0'.repeat(9));
  assert.ok(c.dortgenler.every((r) => r.h === 46));
  assert.deepEqual(c.yazilar.map(({ x, boy, hiza, metin }) => ({ x, boy, hiza, metin })),
    [{ x: '43', boy: '9', hiza: 'middle', metin: 'ABC' }]);

  // Code 128 text is escaped: it reaches the drawing as text, never as markup.
  const kotu = await olc(`<b a="1">&'`);
  assert.equal(kotu.hata, undefined);
  assert.equal(kotu.yazilar[0].metin, `<b a="1">&'`);

  for (const k of ['', 'Çay', '   ']) assert.equal(await olc(k), null);
  assert.equal(await sayfa.evaluate(() => window.TK.barkodSvg('Süt')), '');
});

// Renders each code at `olcek` pixels per module on white and returns the decoder's reading.
async function tara(kod, ad, olcek = 3) {
  await sayfa.evaluate(([k, o]) => {
    const t = document.getElementById('tuval');
    t.innerHTML = window.TK.barkodSvg(k);
    const svg = t.firstElementChild;
    const [, , w, h] = svg.getAttribute('viewBox').split(' ').map(Number);
    svg.style.cssText = `display:block;width:${w * o}px;height:${h * o}px`;
  }, [kod, olcek]);
  const dosya = artifakt(`ortak-barkod-${ad}.png`);
  await sayfa.locator('#tuval').screenshot({ path: dosya });
  try {
    // Every symbology on, except those that would report an EAN-13 under another name.
    return execFileSync('zbarimg', ['-q', '--nodbus', '-Senable', '-Supca.disable', '-Sisbn10.disable',
      '-Sisbn13.disable', dosya], { stdio: ['ignore', 'pipe', 'ignore'] }).toString('utf8').trim();
  } catch (e) {
    return `okunamadı (${e.status})`;
  }
}

// Code 128 set B texts of two characters whose check value is v: the check symbols 95..102 are
// otherwise never drawn by printable data.
function denetimIcin(v) {
  for (let a = 0; a < 95; a++) {
    for (let b = 0; b < 95; b++) {
      if ((104 + a + 2 * b) % 103 === v) return String.fromCharCode(a + 32, b + 32);
    }
  }
  throw new Error('yok');
}

test('the drawings scan: EAN-13, EAN-8, Code 128 sets B and C', async () => {
  const kodlar = [];
  // One EAN-13 per first digit, so every parity pattern and every digit in L, G and R is drawn.
  for (let d = 0; d <= 9; d++) {
    let k = String(d);
    for (let i = 1; i < 12; i++) k += String((d * 7 + i * 3 + (i > 6 ? 5 : 0)) % 10);
    kodlar.push(['ean13', k]);
  }
  kodlar.push(['ean13', '869050400001'], ['ean8', '1234567'], ['ean8', '9638507'], ['ean8', '40123455'],
    ['ean8', '0000000']);
  kodlar.push(['code128', 'ABC'], ['code128', '123'], ['code128', 'a'], ['code128', 'Raf-12/B {x} ~ |'],
    ['code128', '8690000000001'], ['code128', '12345678'], ['code128', '1234'], ['code128', '0099887766554433']);
  // Every set C value, and every set B character.
  let ciftler = '';
  for (let i = 0; i < 100; i++) ciftler += String(i).padStart(2, '0');
  kodlar.push(['code128', ciftler]);
  let hepsi = '';
  for (let c = 32; c < 127; c++) hepsi += String.fromCharCode(c);
  kodlar.push(['code128', hepsi.slice(0, 48)], ['code128', hepsi.slice(48)]);
  for (let v = 95; v <= 102; v++) kodlar.push(['code128', denetimIcin(v)]);

  const cozulen = await coz(kodlar.map((k) => k[1]));
  const tur = { ean13: 'EAN-13', ean8: 'EAN-8', code128: 'CODE-128' };
  for (let i = 0; i < kodlar.length; i++) {
    const [beklenen, girdi] = kodlar[i];
    const b = cozulen[i];
    assert.equal(b?.tur, beklenen, girdi);
    const okunan = await tara(girdi, String(i).padStart(2, '0'), b.bit.length > 400 ? 2 : 3);
    assert.equal(okunan, `${tur[beklenen]}:${b.yazi}`, `${girdi} (${i})`);
  }
});
