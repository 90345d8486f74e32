// The kiosk reading a scale's labels (in-store codes 20-29): weight and price shown, wrong check
// digits refused, statistics per product, and the layout kept in the management screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { kioskIle, okut, ekran, urun, belge, yonetimAc, fabrikaPin } from './koravi-ortam.mjs';

const t = ortakTarayici();

const URUNLER = [
  urun('2712345000000', 'Dana kıyma', 89.9, { birim: 'kg' }),
  urun('', 'Beyaz peynir', 240, { id: 'peynir', birim: 'kg', tartiKod: '123' }),
  urun('', 'Zeytin', 150, { id: 'zeytin', tartiKod: '00777' }),
  urun('2900001000000', 'Ev yapımı erişte', 45), // the shop's own fixed-price code
];

async function kart(sayfa) {
  return sayfa.evaluate(() => ({
    ad: document.getElementById('kAd').textContent,
    fiyat: document.getElementById('kFiyat').textContent,
    birim: document.getElementById('kBirim').textContent,
    rozet: !document.getElementById('kRozet').classList.contains('gizli'),
  }));
}

test('scale labels show weight and price; the product\'s own code and fixed in-store codes read as ever', kioskIle(t, { belgeler: { urunler: URUNLER } }, async (sayfa) => {
  const tablo = [
    ['2712345008457', { ad: 'Dana kıyma', fiyat: '75,97 ₺', birim: '0,845 kg × ₺89,90/kg = ₺75,97', rozet: false }],
    // Item code held by the product, leading zeros as the label prints them; a price label.
    ['2800123048006', { ad: 'Beyaz peynir', fiyat: '48,00 ₺', birim: '₺240,00/kg · 0,200 kg', rozet: false }],
    // Unit "adet": the scale priced it per kg.
    ['2700777005007', { ad: 'Zeytin', fiyat: '75,00 ₺', birim: '0,500 kg × ₺150,00/kg = ₺75,00', rozet: false }],
    // The weighed product's own code: the product as it is stored (its price per kg).
    ['2712345000000', { ad: 'Dana kıyma', fiyat: '89,90 ₺', birim: '', rozet: false }],
    // A product stored with an in-store code is that product, not a label of weight 0.
    ['2900001000000', { ad: 'Ev yapımı erişte', fiyat: '45,00 ₺', birim: '', rozet: false }],
  ];
  for (const [kod, beklenen] of tablo) {
    await okut(sayfa, kod);
    assert.equal((await ekran(sayfa)).sahne, 'kart', kod);
    assert.deepEqual(await kart(sayfa), beklenen, kod);
  }
}));

test('wrong check digits and unknown items are refused; statistics count products and unknown items, not labels', kioskIle(t, { belgeler: { urunler: URUNLER } }, async (sayfa) => {
  for (const kod of ['2712345008450', '2800123048001', '2799999001003', '2799999002505']) {
    await okut(sayfa, kod);
    assert.equal((await ekran(sayfa)).sahne, 'yok', kod);
  }
  for (const kod of ['2712345008457', '2712345012003', '2712345000000', '2800123048006']) await okut(sayfa, kod);
  await sayfa.clock.runFor(400);
  const ist = await belge(sayfa, 'fiyat-istatistik');
  assert.deepEqual(ist.o, { 2712345000000: 3, 123: 1 });
  assert.deepEqual(ist.y, { 2712345008450: 1, 2800123048001: 1, 2799999000006: 2 });
}));

test('the layout is set in the management screen, stored once for both programs, and used at once', kioskIle(t, {
  belgeler: { urunler: URUNLER, 'tarti-barkod': { onekler: { 27: 'g', 28: 'kurus' }, kod: 5, deger: 5, kontrol: false } },
}, async (sayfa) => {
  await yonetimAc(sayfa, fabrikaPin());
  await sayfa.click('[data-sekme=ayar]');
  const sec = (n) => `#tartiForm select[data-onek="${n}"]`;
  assert.equal(await sayfa.inputValue(sec(27)), 'g');
  assert.equal(await sayfa.inputValue(sec(28)), 'kurus');
  assert.equal(await sayfa.inputValue(sec(29)), '', 'the stored layout, not the defaults');
  assert.match(await sayfa.textContent('#tartiForm [data-tarti=ornek]'), /^Örnek: 2700001008453: ürün kodu 00001, 845 g/);
  // An inconsistent length is explained and not stored.
  await sayfa.fill('#tartiForm [data-tarti=kod]', '6');
  assert.equal(await sayfa.textContent('#tartiForm [data-tarti=hata]'), 'Ürün kodu ve değer birlikte 10 hane olmalı (şu an 11).');
  await sayfa.clock.runFor(400);
  assert.equal((await belge(sayfa, 'tarti-barkod')).kod, 5);
  await sayfa.fill('#tartiForm [data-tarti=deger]', '4');
  await sayfa.selectOption(sec(27), '');
  await sayfa.clock.runFor(400);
  assert.deepEqual(await belge(sayfa, 'tarti-barkod'), { onekler: { 28: 'kurus' }, kod: 6, deger: 4, kontrol: false });
  await sayfa.keyboard.press('Escape');
  await okut(sayfa, '2712345008457');
  assert.equal((await ekran(sayfa)).sahne, 'yok', 'prefix 27 is no longer an in-store prefix');
}));
