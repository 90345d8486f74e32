// In-store codes of scales (TARTI): reading labels by the shop's layout, building them, the
// layout settings and what the kiosk shows for a label. Codes below are written out in full;
// their EAN check digits were worked out apart from the code under test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sayfaMetni, ortakTarayici } from './ortam.mjs';
import { sayfaAc } from './ortak-yardim.mjs';

const tarayici = ortakTarayici();
const modul = sayfaMetni('varlik', 'ortak.js') + '\n' + sayfaMetni('varlik', 'tarti.js');
const sayfaMetin = `<!doctype html><html><head><meta charset="utf-8"></head><body><script>${modul}</script></body></html>`;

async function ile(govde) {
  const sayfa = await sayfaAc(tarayici(), sayfaMetin);
  try {
    await govde(sayfa);
    assert.deepEqual(sayfa.hatalar.map(String), []);
  } finally {
    await sayfa.close();
  }
}

test('scale labels read by the default layout: item code, value, meaning, the product\'s own code', () => ile(async (sayfa) => {
  const tablo = [
    // code, expected (null = not an in-store code, 'x' = refused)
    ['2712345008457', { onek: '27', urunKodu: '12345', deger: 845, anlam: 'g', arama: '2712345000000' }],
    ['2812345075975', { onek: '28', urunKodu: '12345', deger: 7597, anlam: 'kurus', arama: '2812345000007' }],
    ['2900123015005', { onek: '29', urunKodu: '00123', deger: 1500, anlam: 'g', arama: '2900123000001' }],
    ['2700001000013', { onek: '27', urunKodu: '00001', deger: 1, anlam: 'g', arama: '2700001000006' }],
    ['2712345008450', 'x'], // wrong check digit
    ['2812345075970', 'x'],
    ['2712345008456', 'x'],
    ['2100123025008', null], // prefix 21 is not an in-store prefix by default
    ['8690000000019', null], // an ordinary EAN
    ['271234500845', null], // twelve digits: not a scale label
    ['27123450084577', null],
    ['27A2345008457', null],
    [' 2712345008457 ', { onek: '27', urunKodu: '12345', deger: 845, anlam: 'g', arama: '2712345000000' }],
  ];
  const sonuc = await sayfa.evaluate((t) => t.map(([k]) => window.TARTI.coz(k, window.TARTI.varsayilan())), tablo);
  tablo.forEach(([kod, beklenen], i) => {
    if (beklenen === 'x') assert.deepEqual(sonuc[i], { gecersiz: true }, kod);
    else assert.deepEqual(sonuc[i], beklenen, kod);
  });
  // The product's own code carries a valid check digit of its own.
  assert.equal(await sayfa.evaluate(() => window.TK.barkodCoz(window.TARTI.coz('2812345075975').arama).tur), 'ean13');
}));

test('labels are built with correct check digits, leading zeros and both meanings; values that do not fit are refused', () => ile(async (sayfa) => {
  const r = await sayfa.evaluate(() => {
    const T = window.TARTI;
    const a = T.varsayilan();
    return {
      agirlik: T.yap('27', '12345', 845, a),
      fiyat: T.yap('28', '12345', 7597, a),
      sifirli: T.yap('29', '123', 1500, a),
      buyuk: T.yap('27', '12345', 100000, a),
      uzunKod: T.yap('27', '123456', 1, a),
      harf: T.yap('27', '12a', 1, a),
      onek: T.yap('30', '1', 1, a),
      anahtar: [T.kodAnahtari('123', a), T.kodAnahtari('00123', a), T.kodAnahtari('123456', a), T.kodAnahtari('', a), T.kodAnahtari(42, a)],
    };
  });
  assert.equal(r.agirlik, '2712345008457');
  assert.equal(r.fiyat, '2812345075975');
  assert.equal(r.sifirli, '2900123015005');
  assert.equal(r.buyuk, '');
  assert.equal(r.uzunKod, '');
  assert.equal(r.harf, '');
  assert.equal(r.onek, '');
  assert.deepEqual(r.anahtar, ['00123', '00123', '', '', '00042']);
}));

test('a layout with a value check digit: every single wrong digit of the value is refused', () => ile(async (sayfa) => {
  const r = await sayfa.evaluate(() => {
    const T = window.TARTI;
    const a = T.ayar({ onekler: { 20: 'kurus', 22: 'g' }, kod: 4, deger: 5, kontrol: true });
    const a4 = T.ayar({ onekler: { 20: 'kurus' }, kod: 5, deger: 4, kontrol: true });
    const sonuc = { ayar: a, ayar4: a4, kacan: [] };
    for (const [lay, deger] of [[a, 7597], [a, 1], [a, 99999], [a4, 1234], [a4, 9]]) {
      const kod = T.yap('20', '42', deger, lay);
      const c = T.coz(kod, lay);
      if (!c || c.deger !== deger) sonuc.kacan.push(['okunamadı', kod]);
      // Change each digit of the value to every other digit and fix the EAN check digit, so
      // only the value's own check digit can catch it.
      const bas = 2 + lay.kod + 1;
      for (let i = bas; i < bas + lay.deger; i++) {
        for (let d = 0; d <= 9; d++) {
          if (String(d) === kod[i]) continue;
          const govde = kod.slice(0, i) + d + kod.slice(i + 1, 12);
          const yeni = govde + window.TK.eanKontrol(govde);
          const y = T.coz(yeni, lay);
          if (!y || !y.gecersiz) sonuc.kacan.push([kod, yeni]);
        }
      }
    }
    return sonuc;
  });
  assert.deepEqual(r.ayar, { onekler: { 20: 'kurus', 22: 'g' }, kod: 4, deger: 5, kontrol: true });
  assert.equal(r.ayar4.deger, 4);
  assert.deepEqual(r.kacan, []);
}));

test('layout settings: consistent ones are kept, others explained and replaced by the defaults', () => ile(async (sayfa) => {
  const r = await sayfa.evaluate(() => {
    const T = window.TARTI;
    const durumlar = [
      { onekler: { 27: 'g' }, kod: 5, deger: 5, kontrol: false },
      { onekler: { 27: 'g' }, kod: 6, deger: 4, kontrol: false },
      { onekler: { 27: 'g' }, kod: 5, deger: 4, kontrol: false },
      { onekler: { 27: 'g' }, kod: 4, deger: 5, kontrol: true },
      { onekler: { 27: 'g' }, kod: 6, deger: 3, kontrol: true },
      { onekler: { 19: 'g' }, kod: 5, deger: 5, kontrol: false },
      { onekler: { 27: 'adet' }, kod: 5, deger: 5, kontrol: false },
      { onekler: { 27: 'g' }, kod: 0, deger: 10, kontrol: false },
    ];
    return {
      hatalar: durumlar.map((d) => T.hata(d)),
      bozukDefault: [T.ayar(null), T.ayar('x'), T.ayar({ kod: 9 }), T.ayar(durumlar[2])],
      iyi: T.ayar(durumlar[1]),
    };
  });
  assert.deepEqual(r.hatalar, [
    '',
    '',
    'Ürün kodu ve değer birlikte 10 hane olmalı (şu an 9).',
    '',
    'Değer kontrol hanesi yalnızca 4 ya da 5 haneli değerde kullanılır.',
    'Mağaza içi önekler 20 ile 29 arasında olmalı.',
    'Önek 27 için değer türü seçin.',
    'Ürün kodu 1 ile 8 hane arasında olmalı.',
  ]);
  const v = { onekler: { 27: 'g', 28: 'kurus', 29: 'g' }, kod: 5, deger: 5, kontrol: false };
  for (const a of r.bozukDefault) assert.deepEqual(a, v);
  assert.deepEqual(r.iyi, { onekler: { 27: 'g' }, kod: 6, deger: 4, kontrol: false });
}));

test('what a label costs: weight times price per kg, or the embedded price and the weight it stands for', () => ile(async (sayfa) => {
  const r = await sayfa.evaluate(() => {
    const T = window.TARTI;
    const kg = { fiyat: 89.9, birim: 'kg', miktar: 0 };
    const paket = { fiyat: 45, birim: 'g', miktar: 500 }; // 90 a kg
    const adet = { fiyat: 120, birim: 'adet', miktar: 0 }; // a scale's item priced per kg
    const litre = { fiyat: 30, birim: 'lt', miktar: 1 };
    return [
      T.hesap({ anlam: 'g', deger: 845 }, kg),
      T.hesap({ anlam: 'g', deger: 1000 }, paket),
      T.hesap({ anlam: 'g', deger: 250 }, adet),
      T.hesap({ anlam: 'kurus', deger: 7597 }, kg),
      T.hesap({ anlam: 'kurus', deger: 1234 }, litre),
      T.hesap({ anlam: 'g', deger: 10 }, { fiyat: 0.5, birim: 'kg' }), // 0.005: half a kuruş rounds up
      [T.tartili(kg), T.tartili(paket), T.tartili({ birim: 'kg', miktar: 2 }), T.tartili(adet)],
    ];
  });
  assert.deepEqual(r, [
    { fiyat: 75.97, satir: '0,845 kg × ₺89,90/kg = ₺75,97' },
    { fiyat: 90, satir: '1,000 kg × ₺90,00/kg = ₺90,00' },
    { fiyat: 30, satir: '0,250 kg × ₺120,00/kg = ₺30,00' },
    { fiyat: 75.97, satir: '₺89,90/kg · 0,845 kg' },
    { fiyat: 12.34, satir: '' },
    { fiyat: 0.01, satir: '0,010 kg × ₺0,50/kg = ₺0,01' },
    [true, false, false, false],
  ]);
}));
