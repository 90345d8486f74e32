// LUMBRA and the scale's in-store codes: a product's item code, the shared layout in the settings,
// shelf labels of goods sold by weight, and scale-style labels printed for a weight, read back
// from the printed PDF with zbar.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ortakTarayici, lumbraAc, kapat, urun, kayitBekle, depodakiUrunler } from './lumbra-yardimci.mjs';
import { artifakt } from './ortam.mjs';

const tarayici = ortakTarayici();
let dizin;
before(() => {
  dizin = mkdtempSync(path.join(tmpdir(), 'lumbra-tarti-'));
});
after(() => {
  if (dizin) rmSync(dizin, { recursive: true, force: true });
});

const KIYMA = urun({ id: 'kiyma', barkod: '2712345000000', ad: 'Dana kıyma', fiyat: 89.9, birim: 'kg', miktar: 0 });
const PEYNIR = urun({ id: 'peynir', barkod: '', ad: 'Beyaz peynir', fiyat: 240, birim: 'kg', tartiKod: '777' });

async function sonBildirim(sayfa) {
  return sayfa.$$eval('#bildirim .bld', (l) => { const d = l.at(-1); return d ? [d.className.replace('bld', '').trim(), d.textContent] : null; });
}

async function duzenle(sayfa, id) {
  await sayfa.dblclick(`#satirlar tr[data-id="${id}"] td.c-ad`);
  await sayfa.clock.runFor(40);
}

test('a product holds its item code: digits up to the layout\'s length, one product per code', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [KIYMA, PEYNIR] });
  try {
    await duzenle(sayfa, 'kiyma');
    assert.equal(await sayfa.inputValue('#fTarti'), '');
    for (const [yazilan, hata] of [['12a', 'Tartı ürün kodu en çok 5 rakam olmalı.'], ['123456', 'Tartı ürün kodu en çok 5 rakam olmalı.'],
      ['00777', 'Bu tartı ürün kodu zaten kayıtlı: Beyaz peynir']]) {
      await sayfa.fill('#fTarti', yazilan);
      await sayfa.click('#urunKaydet');
      assert.deepEqual(await sonBildirim(sayfa), ['h', hata], yazilan);
      assert.equal(await sayfa.isVisible('#dlgUrun'), true);
    }
    await sayfa.fill('#fTarti', ' 12345 ');
    await sayfa.click('#urunKaydet');
    await kayitBekle(sayfa);
    let depo = await depodakiUrunler(sayfa);
    assert.equal(depo.find((u) => u.id === 'kiyma').tartiKod, '12345');
    // Emptying the field takes the code away.
    await duzenle(sayfa, 'peynir');
    assert.equal(await sayfa.inputValue('#fTarti'), '777');
    await sayfa.fill('#fTarti', '');
    await sayfa.click('#urunKaydet');
    await kayitBekle(sayfa);
    depo = await depodakiUrunler(sayfa);
    assert.equal('tartiKod' in depo.find((u) => u.id === 'peynir'), false);
  } finally {
    await kapat(sayfa);
  }
});

test('the settings show the shared layout and store every valid change in the shared document', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [], depo: { 'tarti-barkod': JSON.stringify({ onekler: { 28: 'kurus' }, kod: 6, deger: 4, kontrol: false }) } });
  try {
    await sayfa.click('.gez[data-bolum=ayarlar]');
    assert.equal(await sayfa.inputValue('#tartiForm select[data-onek="28"]'), 'kurus');
    assert.equal(await sayfa.inputValue('#tartiForm select[data-onek="27"]'), '');
    assert.equal(await sayfa.inputValue('#tartiForm [data-tarti=kod]'), '6');
    await sayfa.selectOption('#tartiForm select[data-onek="21"]', 'g');
    await sayfa.check('#tartiForm [data-tarti=kontrol]');
    assert.equal(await sayfa.textContent('#tartiForm [data-tarti=hata]'), 'Ürün kodu ve değer birlikte 9 hane olmalı (şu an 10).');
    await kayitBekle(sayfa);
    assert.equal(JSON.parse(await sayfa.evaluate(() => window.__depo['tarti-barkod'])).kontrol, false, 'an invalid layout is not stored');
    await sayfa.screenshot({ path: artifakt('lumbra-tarti-ayar-hata.png') });
    await sayfa.fill('#tartiForm [data-tarti=kod]', '5');
    await kayitBekle(sayfa);
    assert.deepEqual(JSON.parse(await sayfa.evaluate(() => window.__depo['tarti-barkod'])),
      { onekler: { 21: 'g', 28: 'kurus' }, kod: 5, deger: 4, kontrol: true });
    assert.equal(await sayfa.textContent('#tartiForm [data-tarti=hata]'), '');
    await sayfa.locator('#tartiForm').screenshot({ path: artifakt('lumbra-tarti-ayar.png') });
  } finally {
    await kapat(sayfa);
  }
});

function pdfOku(dosya) {
  const onek = dosya.replace(/\.pdf$/, '');
  execFileSync('pdftoppm', ['-r', '300', '-gray', '-png', dosya, onek]);
  return readdirSync(dizin).filter((f) => f.startsWith(path.basename(onek) + '-') && f.endsWith('.png')).sort().map((f) => {
    try {
      return execFileSync('zbarimg', ['-q', path.join(dizin, f)], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
    } catch (e) {
      return e.stdout ? e.stdout.toString().trim() : '';
    }
  });
}

test('scale-style labels for a weight: price worked out, a code with correct check digits that zbar reads back from the print', async () => {
  const { sayfa } = await lumbraAc(tarayici(), {
    urunler: [KIYMA, { ...PEYNIR, tartiKod: '123', fiyat: 89.9 }], ayar: { sablon: 't-58x40', magaza: 'Yıldız Market' },
  });
  try {
    await duzenle(sayfa, 'peynir');
    await sayfa.click('#btnTartiEtiket');
    await sayfa.clock.runFor(40);
    assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'tAgirlik');
    assert.deepEqual(await sayfa.$$eval('#tOnek option', (l) => l.map((o) => o.value)), ['27', '28', '29']);
    assert.equal(await sayfa.isEnabled('#tartiYazdir'), false);
    await sayfa.fill('#tAgirlik', '100');
    assert.equal(await sayfa.textContent('#tartiOn'), 'Bu ağırlık etikete sığmıyor.');
    await sayfa.fill('#tAgirlik', '0,845');
    assert.equal(await sayfa.textContent('#tartiOn'), '0,845 kg × ₺89,90/kg = ₺75,97 · Barkod 2700123008454');
    await sayfa.selectOption('#tOnek', '28');
    assert.equal(await sayfa.textContent('#tartiOn'), '0,845 kg × ₺89,90/kg = ₺75,97 · Barkod 2800123075972');
    await sayfa.fill('#tAdet', '2');
    await sayfa.screenshot({ path: artifakt('lumbra-tarti-etiket.png') });
    await sayfa.click('#tartiYazdir');
    await sayfa.clock.runFor(60);
    assert.equal(await sayfa.evaluate(() => window.__baski), 1);
    assert.equal(await sayfa.$$eval('#baski .et', (l) => l.length), 2);
    assert.match(await sayfa.textContent('#baski .et'), /0,845 kg × ₺89,90\/kg = ₺75,97/);
    const dosya = path.join(dizin, 'tarti.pdf');
    await sayfa.pdf({ path: dosya, preferCSSPageSize: true, printBackground: true });
    assert.deepEqual(pdfOku(dosya), ['EAN-13:2800123075972', 'EAN-13:2800123075972']);
    await kayitBekle(sayfa);
    const depo = await depodakiUrunler(sayfa);
    assert.equal(depo.find((u) => u.id === 'peynir').basildi, PEYNIR.basildi, 'a scale label is no shelf label: the product is not marked printed');
  } finally {
    await kapat(sayfa);
  }
});

test('shelf labels of goods sold by weight show the price per kg, and their in-store code scans from the print', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [KIYMA], ayar: { sablon: 't-58x40', gBirim: false } });
  try {
    await sayfa.click('.gez[data-bolum=yazdir]');
    await sayfa.check('input[name=kaynak][value=hepsi]');
    await sayfa.click('#btnYazdir');
    await sayfa.clock.runFor(60);
    assert.equal(await sayfa.textContent('#baski .et .bf'), '₺89,90 / kg');
    const dosya = path.join(dizin, 'raf.pdf');
    await sayfa.pdf({ path: dosya, preferCSSPageSize: true, printBackground: true });
    assert.deepEqual(pdfOku(dosya), ['EAN-13:2712345000000']);
  } finally {
    await kapat(sayfa);
  }
});

test('the big price of goods sold by weight carries "/kg" on every template, and still fits its label', async () => {
  const ADET = urun({ id: 'sut', barkod: '', ad: 'Süt 1 L', fiyat: 89.9, birim: 'adet', miktar: 0 });
  const PAKET = urun({ id: 'pirinc', barkod: '', ad: 'Pirinç 2 kg', fiyat: 89.9, birim: 'kg', miktar: 2 });
  const PAHALI = urun({ id: 'kasar', barkod: '', ad: 'Eski kaşar', fiyat: 1249.9, eski: 1399.9, birim: 'kg', miktar: 0 });
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [KIYMA, ADET, PAKET, PAHALI], ayar: { gBirim: false, gIndirim: true } });
  try {
    await sayfa.click('.gez[data-bolum=yazdir]');
    await sayfa.check('input[name=kaynak][value=hepsi]');
    const sablonlar = await sayfa.$$eval('#sablon option', (l) => l.map((o) => o.value));
    assert.ok(sablonlar.length >= 9, 'every template is offered');
    for (const k of sablonlar) {
      await sayfa.selectOption('#sablon', k);
      await sayfa.clock.runFor(60);
      const etiketler = await sayfa.$$eval('#onizleme .et', (l) => l.map((et) => {
        const f = et.querySelector('.fiyat');
        const a = et.getBoundingClientRect();
        const b = f.getBoundingClientRect();
        return { fiyat: f.textContent, sigar: b.left >= a.left - 0.5 && b.right <= a.right + 0.5 && f.scrollWidth <= f.clientWidth + 1 };
      }));
      assert.deepEqual(etiketler.map((e) => e.fiyat), ['89,90 ₺/kg', '89,90 ₺', '89,90 ₺', '1.249,90 ₺/kg'], 'template ' + k);
      etiketler.forEach((e, i) => assert.ok(e.sigar, `template ${k}, label ${i}: the price stays inside`));
    }
  } finally {
    await kapat(sayfa);
  }
});
