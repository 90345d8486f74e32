// LUMBRA's print section: templates, sheets in millimetres, skipped labels, labels per product,
// what a label shows, the preview's scale, printing and the "printed" mark.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, kapat, lumbraAc, kayitBekle, depodakiUrunler, urun, ean13, SAAT } from './lumbra-yardimci.mjs';

const tarayici = ortakTarayici();


// The templates as a label sheet maker documents them: label w × h, columns × rows, page, offset.
const SABLONLAR = [
  ['a4-3x8', 'A4 · 3×8 (70×37 mm) — 24 etiket', 70, 37.125, 3, 8, 210, 297, 0, 0],
  ['a4-3x7', 'A4 · 3×7 (70×42,3 mm) — 21 etiket', 70, 42.3, 3, 7, 210, 297, 0, 0.45],
  ['a4-4x10', 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket', 52.5, 29.7, 4, 10, 210, 297, 0, 0],
  ['a4-2x5', 'A4 · 2×5 büyük raf etiketi (105×59,4 mm)', 105, 59.4, 2, 5, 210, 297, 0, 0],
  ['a4-raf', 'A4 · Raf şeridi 3×10 (70×29,7 mm)', 70, 29.7, 3, 10, 210, 297, 0, 0],
  ['t-58x40', 'Termal rulo · 58×40 mm', 58, 40, 1, 1, 58, 40, 0, 0],
  ['t-50x30', 'Termal rulo · 50×30 mm', 50, 30, 1, 1, 50, 30, 0, 0],
  ['t-40x30', 'Termal rulo · 40×30 mm', 40, 30, 1, 1, 40, 30, 0, 0],
  ['t-100x50', 'Termal rulo · 100×50 mm (raf)', 100, 50, 1, 1, 100, 50, 0, 0],
];

// Sheets of a container as numbers: page size and every label cell, in mm, from their styles.
async function sayfalar(sayfa, kap = '#onizleme') {
  return sayfa.$$eval(kap + ' .sayfa', (l) => l.map((s) => {
    const mm = (v) => (v.endsWith('mm') ? Number(v.slice(0, -2)) : NaN);
    return {
      w: mm(s.style.width), h: mm(s.style.height), zoom: s.style.zoom,
      hucre: Array.from(s.children, (h) => ({
        sol: mm(h.style.left), ust: mm(h.style.top), w: mm(h.style.width), h: mm(h.style.height),
        ad: h.querySelector('.ad').textContent,
      })),
    };
  }));
}

async function yazdirBolumu(sayfa, kaynak = 'hepsi') {
  await sayfa.click('.gez[data-bolum=yazdir]');
  await sayfa.check(`input[name=kaynak][value=${kaynak}]`);
}

const yakin = (a, b) => Math.abs(a - b) < 1e-6;

test('nine templates: page size, label cells in mm, skip count, labels per product', async () => {
  const urunler = ['A', 'B', 'C', 'D', 'E'].map((ad, i) => urun({ id: ad, ad, adet: i === 2 ? 3 : 1, barkod: ean13('86900000000' + i) }));
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  await yazdirBolumu(sayfa);
  assert.deepEqual(await sayfa.$$eval('#sablon option', (l) => l.map((o) => [o.value, o.textContent])),
    SABLONLAR.map((s) => [s[0], s[1]]).concat([['ozel', 'Özel · 2×7 (99,1×38,1 mm) — 14 etiket']]), 'template list in order, the own one last');
  const etiketler = ['A', 'B', 'C', 'C', 'C', 'D', 'E']; // C three times, consecutively
  for (const [k, , w, h, s, r, pw, ph, mx, my] of SABLONLAR) {
    await sayfa.selectOption('#sablon', k);
    await sayfa.fill('#atla', '2');
    const n = s * r;
    const atla = n > 1 ? 2 : 0;
    const sayfaSayisi = Math.ceil((atla + etiketler.length) / n);
    const sy = await sayfalar(sayfa);
    assert.equal(sy.length, sayfaSayisi, k + ': sheets');
    assert.equal(await sayfa.textContent('#baskiOzet'), `5 ürün · 7 etiket · ${sayfaSayisi} sayfa`, k);
    const hucreler = [];
    sy.forEach((p, i) => {
      assert.ok(yakin(p.w, pw) && yakin(p.h, ph), `${k}: page ${p.w} × ${p.h}`);
      for (const c of p.hucre) hucreler.push({ ...c, sayfa: i });
    });
    assert.deepEqual(hucreler.map((c) => c.ad), etiketler, k + ': labels in order');
    hucreler.forEach((c, i) => {
      const j = atla + i;
      const yer = j % n;
      assert.equal(c.sayfa, Math.floor(j / n), `${k} label ${i}: sheet`);
      assert.ok(yakin(c.sol, mx + (yer % s) * w), `${k} label ${i}: left ${c.sol}`);
      assert.ok(yakin(c.ust, my + Math.floor(yer / s) * h), `${k} label ${i}: top ${c.ust}`);
      assert.ok(yakin(c.w, w) && yakin(c.h, h), `${k} label ${i}: size`);
    });
  }
  await kapat(sayfa);
});

test('skip count: limited to one less than a sheet, ignored on rolls', async () => {
  const urunler = ['A', 'B', 'C', 'D', 'E'].map((ad) => urun({ id: ad, ad }));
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  await yazdirBolumu(sayfa);
  const durumlar = [
    // template, skip, sheets, [sheet, left, top] of the first label, summary
    ['a4-3x8', '22', 2, [0, 70, 259.875], '5 ürün · 5 etiket · 2 sayfa'],
    ['a4-3x8', '30', 2, [0, 140, 259.875], '5 ürün · 5 etiket · 2 sayfa'],
    ['a4-3x8', '-4', 1, [0, 0, 0], '5 ürün · 5 etiket · 1 sayfa'],
    ['a4-3x8', '', 1, [0, 0, 0], '5 ürün · 5 etiket · 1 sayfa'],
    ['a4-2x5', '9', 2, [0, 105, 237.6], '5 ürün · 5 etiket · 2 sayfa'],
    ['t-58x40', '3', 5, [0, 0, 0], '5 ürün · 5 etiket · 5 sayfa'],
  ];
  for (const [k, atla, sayfaSayisi, [ilkSayfa, sol, ust], ozet] of durumlar) {
    await sayfa.selectOption('#sablon', k);
    await sayfa.fill('#atla', atla);
    const sy = await sayfalar(sayfa);
    assert.equal(sy.length, sayfaSayisi, `${k} skip ${atla}`);
    const ilk = sy[ilkSayfa].hucre[0];
    assert.ok(yakin(ilk.sol, sol) && yakin(ilk.ust, ust), `${k} skip ${atla}: first label at ${ilk.sol}, ${ilk.ust}`);
    assert.equal(await sayfa.textContent('#baskiOzet'), ozet);
  }
  // "a4-3x8" with skip 22: the last two cells of the first sheet, the other three on the second.
  await sayfa.selectOption('#sablon', 'a4-3x8');
  await sayfa.fill('#atla', '22');
  const sy = await sayfalar(sayfa);
  assert.deepEqual(sy.map((p) => p.hucre.map((c) => c.ad)), [['A', 'B'], ['C', 'D', 'E']]);
  await kapat(sayfa);
});

test('label content: digits under the bars from 33 mm, shelf strip without footer, prices, discounts', async () => {
  const urunler = [
    urun({ id: 'a', ad: 'Pirinç', barkod: ean13('869123456789'), fiyat: 2345.5, eski: 0, raf: 'R1', mensei: 'Türkiye', miktar: 1000, birim: 'g' }),
    urun({ id: 'b', ad: 'Zeytinyağı', barkod: '12345670', fiyat: 82, eski: 100 }),
    urun({ id: 'c', ad: 'Poşet', barkod: 'ÇANTA', fiyat: 0.25 }),
  ];
  const { sayfa } = await lumbraAc(tarayici(), { urunler, ayar: { magaza: 'Yıldız Market', gRaf: true, gMensei: true } });
  await yazdirBolumu(sayfa);
  const rakamli = { 'a4-3x8': true, 'a4-3x7': true, 'a4-2x5': true, 't-58x40': true, 't-100x50': true, 'a4-4x10': false, 'a4-raf': false, 't-50x30': false, 't-40x30': false };
  for (const [k, , , h] of SABLONLAR) {
    await sayfa.selectOption('#sablon', k);
    const et = await sayfa.$$eval('#onizleme .et', (l) => l.map((e) => ({
      sinif: e.className, stil: e.getAttribute('style'),
      kutu: Array.from(e.querySelectorAll('svg.bk'), (s) => [s.getAttribute('viewBox'), s.querySelectorAll('text').length]),
      alt: e.querySelector('.alt') ? Array.from(e.querySelectorAll('.alt span'), (s) => s.textContent) : null,
      fiyat: e.querySelector('.fiyat').innerHTML, eski: e.querySelector('.eski')?.textContent ?? null,
      rozet: e.querySelector('.rozet-et')?.textContent ?? null,
    })));
    assert.equal(et.length, 3, k);
    assert.equal(et[0].stil, `--h:${h}mm;--p:2mm;--ek:#e11d2e`, k);
    // Barcodes: EAN-13 and EAN-8 drawn, the unencodable one left out; digits only from 33 mm.
    const metinli = rakamli[k];
    assert.deepEqual(et[0].kutu, [[metinli ? '0 0 113 58' : '0 0 113 51', metinli ? 3 : 0]], k + ': EAN-13');
    assert.deepEqual(et[1].kutu, [[metinli ? '0 0 85 58' : '0 0 85 51', metinli ? 1 : 0]], k + ': EAN-8');
    assert.deepEqual(et[2].kutu, [], k + ': no barcode for a code that cannot be drawn');
    // The shelf strip never has a footer; the others show store, shelf, origin and date.
    if (k === 'a4-raf') {
      assert.ok(et.every((e) => e.alt === null && /\braf\b/.test(e.sinif)), k);
    } else {
      assert.deepEqual(et[0].alt, ['Yıldız Market', 'Raf R1', 'Menşe: Türkiye', '01.03.2025'], k);
      assert.deepEqual(et[1].alt, ['Yıldız Market', '01.03.2025'], k);
    }
    // Four lira digits grouped by a period, the cents smaller.
    assert.match(et[0].fiyat, /^2\.345<span class="kr">,50 ₺<\/span>$/, k);
    assert.match(et[2].fiyat, /^0<span class="kr">,25 ₺<\/span>$/, k);
    // The discount: band, badge with the percentage, old price.
    assert.ok(/\bind\b/.test(et[1].sinif) && !/\bind\b/.test(et[0].sinif), k);
    assert.equal(et[1].rozet, 'İNDİRİM %18', k);
    assert.equal(et[1].eski, '₺100,00', k);
    assert.equal(et[0].rozet, null);
  }
  // The shelf strip's barcode is 0.3 of the label high.
  await sayfa.selectOption('#sablon', 'a4-raf');
  const oran = await sayfa.$eval('#onizleme .et', (e) => e.querySelector('svg.bk').getBoundingClientRect().height / e.getBoundingClientRect().height);
  assert.ok(Math.abs(oran - 0.3) < 0.01, 'shelf barcode height ratio ' + oran);
  // With the discount band off a discounted product prints as an ordinary label.
  await sayfa.selectOption('#sablon', 'a4-3x8');
  await sayfa.uncheck('#gIndirim');
  const b = await sayfa.$eval('#onizleme .hucre:nth-child(2) .et', (e) => [e.className, !!e.querySelector('.rozet-et'), !!e.querySelector('.eski')]);
  assert.deepEqual(b, ['et cer', false, false]);
  // Boxes off: no barcode, unit price, store, date.
  for (const id of ['gBarkod', 'gBirim', 'gMagaza', 'gTarih', 'gRaf', 'gMensei', 'gCer']) await sayfa.uncheck('#' + id);
  const sade = await sayfa.$eval('#onizleme .et', (e) => [e.className, e.querySelectorAll('svg').length, e.querySelectorAll('.bf,.alt').length]);
  assert.deepEqual(sade, ['et', 0, 0]);
  await kapat(sayfa);
});

test('printing: page rule, 60 ms, the printed mark on each product of the source, cut lines left out', async () => {
  const urunler = [
    urun({ id: 'a', ad: 'Elma', adet: 2, fiyatTarih: SAAT - 10, basildi: SAAT - 100 }),
    urun({ id: 'b', ad: 'Armut', fiyatTarih: SAAT - 10 }),
    urun({ id: 'c', ad: 'Ayva' }),
  ];
  delete urunler[1].basildi;
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  await sayfa.click('.gez[data-bolum=yazdir]');
  assert.equal(await sayfa.$eval('input[name=kaynak]:checked', (r) => r.value), 'degisen');
  await sayfa.selectOption('#sablon', 't-58x40');
  assert.equal(await sayfa.textContent('#baskiOzet'), '2 ürün · 3 etiket · 3 sayfa');
  await sayfa.click('#btnYazdir');
  assert.ok(await sayfa.$eval('#onizleme .et', (e) => e.classList.contains('cer')), 'the preview keeps its cut lines');
  assert.equal(await sayfa.$eval('#sayfaStil', (s) => s.textContent), '@page{size:58mm 40mm;margin:0}');
  assert.equal(await sayfa.$$eval('#baski .et', (l) => l.filter((e) => e.classList.contains('cer')).length), 0, 'no cut lines printed');
  assert.equal(await sayfa.$$eval('#baski .sayfa', (l) => l.length), 3);
  assert.equal(await sayfa.evaluate(() => window.__baski), 0);
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.evaluate(() => window.__baski), 1);
  // The print dialog has closed: the page asks before it marks anything.
  assert.equal(await sayfa.isVisible('#dlgBaskiOnay'), true);
  assert.equal(await sayfa.textContent('#baskiOnayBaslik'), 'Etiketler düzgün basıldı mı?');
  assert.match(await sayfa.textContent('#baskiOnayMetin'), /^3 etiket yazdırmaya gönderildi\./);
  assert.equal(await sayfa.textContent('#baskiOzet'), '2 ürün · 3 etiket · 3 sayfa', 'nothing marked before the answer');
  const an = await sayfa.evaluate(() => Date.now());
  await sayfa.click('#baskiOnayEvet');
  assert.equal(await sayfa.isVisible('#dlgBaskiOnay'), false);
  // The products printed are no longer "changed": the preview of that source is empty now.
  assert.match(await sayfa.textContent('#onizleme'), /^Basılacak etiket yok/);
  assert.equal(await sayfa.textContent('#onizleme p'), 'Ürünler ekranında ürün seçin ya da soldan başka bir kaynak seçin.');
  assert.equal(await sayfa.textContent('#baskiOzet'), '0 ürün · 0 etiket · 0 sayfa');
  assert.equal(await sayfa.isHidden('#hapDegisen'), true);
  await kayitBekle(sayfa);
  assert.equal(await sayfa.$eval('#bildirim', (k) => k.lastElementChild.textContent), '2 ürünün etiketi basıldı olarak işaretlendi.');
  const depo = await depodakiUrunler(sayfa);
  assert.deepEqual(depo.map((u) => u.basildi), [an, an, SAAT - 3600000], 'each product of the source once, one time for all');
  // Nothing to print: an error, and no print call.
  await sayfa.click('#btnYazdir');
  await sayfa.clock.runFor(100);
  assert.equal(await sayfa.evaluate(() => window.__baski), 1);
  assert.equal(await sayfa.$eval('#bildirim', (k) => [k.lastElementChild.className, k.lastElementChild.textContent].join('|')), 'bld h|Basılacak etiket yok.');
  // A4: the page rule follows the template; the same style element is reused.
  await sayfa.check('input[name=kaynak][value=hepsi]');
  await sayfa.selectOption('#sablon', 'a4-4x10');
  await sayfa.keyboard.press('Control+p');
  assert.equal(await sayfa.$eval('#sayfaStil', (s) => s.textContent), '@page{size:210mm 297mm;margin:0}');
  assert.equal(await sayfa.$$eval('style#sayfaStil', (l) => l.length), 1);
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.evaluate(() => window.__baski), 2);
  await kapat(sayfa);
});

test('preview scale follows the area (0.3 to 1.6) and a resize rebuilds it 150 ms later', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'a', ad: 'Limon' })], genislik: 900, yukseklik: 700 });
  await yazdirBolumu(sayfa);
  assert.equal((await sayfalar(sayfa))[0].zoom, '0.3', 'narrow area: the smallest scale');
  await sayfa.selectOption('#sablon', 't-40x30');
  assert.equal((await sayfalar(sayfa))[0].zoom, '1.389', 'a roll label in the narrow area: (254 - 44) / (40 × 3.78)');
  // The clock is moved only once the page has had its resize event: on a busy machine the event
  // can come after a clock moved straight away, and the timer would then start late.
  await sayfa.evaluate(() => {
    window.__boyutlar = 0;
    addEventListener('resize', () => { window.__boyutlar++; });
  });
  await sayfa.setViewportSize({ width: 1800, height: 900 });
  await sayfa.waitForFunction(() => window.__boyutlar > 0);
  await sayfa.clock.runFor(149);
  assert.equal((await sayfalar(sayfa))[0].zoom, '1.389', 'not before the timer');
  await sayfa.clock.runFor(1);
  assert.equal((await sayfalar(sayfa))[0].zoom, '1.6', 'wide area: the largest scale');
  await sayfa.selectOption('#sablon', 'a4-3x8');
  const { alan, zoom } = await sayfa.evaluate(() => ({
    alan: document.getElementById('onizleme').clientWidth, zoom: Number(document.querySelector('#onizleme .sayfa').style.zoom),
  }));
  assert.ok(Math.abs(zoom - (alan - 44) / (210 * 3.78)) < 0.001, `A4 fills the width: ${zoom}`);
  await kapat(sayfa);
});

test('print options are stored and come back; the accent colour reaches the labels', async () => {
  const { sayfa, baglam } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'a', ad: 'Kiraz', fiyat: 5, eski: 8 })] });
  await yazdirBolumu(sayfa);
  await sayfa.selectOption('#sablon', 'a4-2x5');
  await sayfa.selectOption('#renk', '#15803d');
  await sayfa.fill('#bosluk', '3.5');
  await sayfa.uncheck('#gTarih');
  await sayfa.check('#gRaf');
  assert.match(await sayfa.$eval('#onizleme .et', (e) => e.getAttribute('style')), /--p:3\.5mm;--ek:#15803d$/);
  await sayfa.clock.runFor(350);
  const ayar = JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar']));
  assert.deepEqual([ayar.sablon, ayar.renk, ayar.bosluk, ayar.gTarih, ayar.gRaf], ['a4-2x5', '#15803d', 3.5, false, true]);
  await baglam.close();
  const ikinci = (await lumbraAc(tarayici(), { urunler: [], ayar })).sayfa;
  assert.deepEqual(await ikinci.evaluate(() => [
    document.getElementById('sablon').value, document.getElementById('renk').value, document.getElementById('bosluk').value,
    document.getElementById('gTarih').checked, document.getElementById('gRaf').checked, document.getElementById('gBarkod').checked,
  ]), ['a4-2x5', '#15803d', '3.5', false, true, true]);
  await kapat(ikinci);
});

test('a print the user says failed marks nothing; "Son basılanları yeniden bas" prints the same labels again', async () => {
  const urunler = [
    urun({ id: 'a', ad: 'Elma', fiyatTarih: SAAT - 10, basildi: SAAT - 100 }),
    urun({ id: 'b', ad: 'Armut', fiyatTarih: SAAT - 10, basildi: SAAT - 100 }),
    urun({ id: 'c', ad: 'Ayva' }),
  ];
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  // A selection made for another reason does not keep "Seçililer" when prices changed.
  await sayfa.click('#satirlar tr[data-id="c"] input.sc');
  await sayfa.click('.gez[data-bolum=yazdir]');
  assert.equal(await sayfa.$eval('input[name=kaynak]:checked', (r) => r.value), 'degisen');
  assert.equal(await sayfa.isDisabled('#btnYenidenBas'), true, 'nothing printed yet');
  await sayfa.click('#btnYazdir');
  await sayfa.clock.runFor(60);
  await sayfa.click('#baskiOnayHayir');
  await kayitBekle(sayfa);
  assert.deepEqual((await depodakiUrunler(sayfa)).map((u) => u.basildi), [SAAT - 100, SAAT - 100, SAAT - 3600000]);
  assert.equal(await sayfa.textContent('#baskiOzet'), '2 ürün · 2 etiket · 1 sayfa', 'still due');
  // Escape answers "no" as well.
  await sayfa.keyboard.press('Control+p');
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.isVisible('#dlgBaskiOnay'), true);
  await sayfa.keyboard.press('Escape');
  assert.equal(await sayfa.isVisible('#dlgBaskiOnay'), false);
  await kayitBekle(sayfa);
  assert.deepEqual((await depodakiUrunler(sayfa)).map((u) => u.basildi), [SAAT - 100, SAAT - 100, SAAT - 3600000]);
  // Printed and confirmed; then the sheet jammed: the same two labels again, whatever the source.
  await sayfa.click('#btnYazdir');
  await sayfa.clock.runFor(60);
  await sayfa.click('#baskiOnayEvet');
  await kayitBekle(sayfa);
  assert.equal(await sayfa.textContent('#baskiOzet'), '0 ürün · 0 etiket · 0 sayfa');
  await sayfa.click('#btnYenidenBas');
  await sayfa.clock.runFor(60);
  assert.equal(await sayfa.evaluate(() => window.__baski), 4);
  assert.deepEqual(await sayfa.$$eval('#baski .et .ad', (l) => l.map((e) => e.textContent)), ['Elma', 'Armut']);
  await sayfa.click('#baskiOnayEvet');
  await kapat(sayfa);
});
