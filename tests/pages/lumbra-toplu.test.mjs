// LUMBRA's bulk price change: the shop's rounding rule, percentages, amounts, starting and ending
// a discount, and results that would not be a price.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, kapat, lumbraAc, kayitBekle, depodakiUrunler, urun, SAAT } from './lumbra-yardimci.mjs';

const tarayici = ortakTarayici();


async function sonBildirim(sayfa) {
  return sayfa.$eval('#bildirim', (k) => k.lastElementChild?.textContent ?? null);
}

// Selects exactly the products with these ids (through their boxes in the table).
async function sec(sayfa, ids) {
  await sayfa.evaluate((ids) => {
    for (const tr of document.querySelectorAll('#satirlar tr[data-s]')) {
      const kutu = tr.querySelector('input.sc');
      const id = tr.dataset.id;
      if (kutu.checked !== ids.includes(id)) kutu.click();
    }
  }, ids);
}

async function toplu(sayfa, islem, deger) {
  await sayfa.click('#btnToplu');
  await sayfa.selectOption('#topluIslem', islem);
  if (deger !== undefined) await sayfa.fill('#topluDeger', deger);
  const onizleme = await sayfa.innerHTML('#topluOnizleme');
  await sayfa.click('#topluUygula');
  // The notice comes once the list is stored.
  await kayitBekle(sayfa);
  return onizleme;
}

test('rounding rule (pure): whole cents first, then the rule; x,90 and x,99 keep the lira part', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [] });
  const durumlar = [
    [13.574, '', 13.57], [13.574, '0.5', 13.5], [13.574, '1', 14], [13.574, '0.9', 13.9], [13.574, '0.99', 13.99],
    [12.95, '0.9', 12.9], [12.95, '0.99', 12.99], [13.25, '0.5', 13.5], [13.24, '0.5', 13], [13.5, '1', 14],
    [1.005, '', 1.01], [2.675, '', 2.68], [13.995, '0.9', 14.9], [0.994, '1', 1],
  ];
  const sonuc = await sayfa.evaluate((d) => d.map(([v, k]) => window.LUMBRA.yuvarla(v, k)), durumlar);
  durumlar.forEach(([v, k, bek], i) => assert.equal(sonuc[i], bek, `yuvarla(${v}, "${k}")`));
  await kapat(sayfa);
});

test('10 % up on 12.34 under each rounding rule', async () => {
  const kurallar = [['', 13.57, '₺13,57'], ['0.5', 13.5, '₺13,50'], ['1', 14, '₺14,00'], ['0.9', 13.9, '₺13,90'], ['0.99', 13.99, '₺13,99']];
  const urunler = kurallar.map((k, i) => urun({ id: 'p' + i, ad: 'Süt ' + i, fiyat: 12.34, eski: 0 }));
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  assert.equal(await sayfa.isDisabled('#btnToplu'), true, 'disabled with an empty selection');
  const anlar = [];
  for (let i = 0; i < kurallar.length; i++) {
    const [kural, , yazi] = kurallar[i];
    await sayfa.click('.gez[data-bolum=ayarlar]');
    await sayfa.selectOption('#ayYuv', kural);
    await sayfa.click('.gez[data-bolum=urunler]');
    await sec(sayfa, ['p' + i]);
    await sayfa.click('#btnToplu');
    assert.equal(await sayfa.innerHTML('#topluSayi'), '<b>1</b> seçili ürünün fiyatı değişecek.');
    assert.equal(await sayfa.inputValue('#topluDeger'), '10', 'the value starts at 10');
    assert.equal(await sayfa.innerHTML('#topluOnizleme'), `Süt ${i}: ₺12,34 → <b>${yazi}</b>`, 'rule "' + kural + '"');
    anlar.push(await sayfa.evaluate(() => Date.now()));
    await sayfa.click('#topluUygula');
    assert.equal(await sonBildirim(sayfa), null, 'nothing said before the list is stored');
    await kayitBekle(sayfa);
    assert.equal(await sonBildirim(sayfa), '1 ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.');
    assert.equal(await sayfa.textContent('#ozSecili'), '1', 'the selection stays');
    await sayfa.clock.runFor(4000);
  }
  await kayitBekle(sayfa);
  const depo = await depodakiUrunler(sayfa);
  kurallar.forEach(([kural, fiyat], i) => {
    assert.equal(depo[i].fiyat, fiyat, 'rule "' + kural + '"');
    assert.equal(depo[i].eski, 0);
    assert.equal(depo[i].fiyatTarih, anlar[i]);
  });
  assert.equal(JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar'])).yuv, '0.99');
  await kapat(sayfa);
});

test('discounts on and off, amounts, and results of 0 or less', async () => {
  const urunler = [
    urun({ id: 'a', ad: 'Kahve', fiyat: 100, eski: 0, fiyatTarih: SAAT - 9 }),
    urun({ id: 'b', ad: 'Çay', fiyat: 80, eski: 100, fiyatTarih: SAAT - 9 }),
  ];
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  const fiyatlar = async () => {
    await kayitBekle(sayfa);
    return (await depodakiUrunler(sayfa)).map((u) => [u.fiyat, u.eski]);
  };
  await sec(sayfa, ['a']);
  // Starting a discount keeps the old price; the same again is computed from the old price.
  assert.equal(await toplu(sayfa, 'indirim', '20'), 'Kahve: ₺100,00 → <b>₺80,00</b> (eski ₺100,00)');
  assert.equal(await sonBildirim(sayfa), '1 ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.');
  assert.deepEqual(await fiyatlar(), [[80, 100], [80, 100]]);
  await toplu(sayfa, 'indirim', '20');
  assert.match(await sonBildirim(sayfa), /^0 ürünün fiyatı güncellendi\./, 'the second discount changes nothing');
  await sec(sayfa, ['a', 'b']);
  assert.equal(await toplu(sayfa, 'indirim', '50'),
    'Kahve: ₺80,00 → <b>₺50,00</b> (eski ₺100,00)<br>Çay: ₺80,00 → <b>₺50,00</b> (eski ₺100,00)');
  assert.deepEqual(await fiyatlar(), [[50, 100], [50, 100]]);
  // Ending the discount returns to the old price; the value field has no use then.
  await sayfa.click('#btnToplu');
  await sayfa.selectOption('#topluIslem', 'indirimBitir');
  assert.equal(await sayfa.isDisabled('#topluDeger'), true);
  await sayfa.click('#topluUygula');
  assert.deepEqual(await fiyatlar(), [[100, 0], [100, 0]]);
  // Amounts and percentages keep the old price while the discount lasts; a rise that reaches the old
  // price ends the discount (the default choice) and clears it.
  await toplu(sayfa, 'indirim', '10');
  await toplu(sayfa, 'tutar', '2,50');
  assert.deepEqual(await fiyatlar(), [[92.5, 100], [92.5, 100]]);
  await toplu(sayfa, 'yuzde', '10');
  assert.deepEqual(await fiyatlar(), [[101.75, 0], [101.75, 0]]);
  // A 100 % reduction, or an amount that goes below zero, leaves the products as they were, under
  // every rounding rule (x,90 would otherwise make 0,90 of nothing).
  for (const kural of ['', '0.5', '1', '0.9', '0.99']) {
    await sayfa.click('.gez[data-bolum=ayarlar]');
    await sayfa.selectOption('#ayYuv', kural);
    await sayfa.click('.gez[data-bolum=urunler]');
    const on = await toplu(sayfa, 'yuzdeAz', '100');
    assert.equal(on, 'Kahve: ₺101,75 → <b>değişmez</b> (fiyat 0 ya da altı olamaz)<br>Çay: ₺101,75 → <b>değişmez</b> (fiyat 0 ya da altı olamaz)');
    assert.match(await sonBildirim(sayfa), /^0 ürünün fiyatı güncellendi\./, 'rule "' + kural + '"');
    await toplu(sayfa, 'tutar', '-200');
    assert.match(await sonBildirim(sayfa), /^0 ürünün fiyatı güncellendi\./);
  }
  assert.deepEqual(await fiyatlar(), [[101.75, 0], [101.75, 0]]);
  await kapat(sayfa);
});

test('the preview lists the first four selected products in list order, then "…"', async () => {
  const urunler = [];
  for (let i = 0; i < 6; i++) urunler.push(urun({ id: 'p' + i, ad: 'Ürün ' + i, fiyat: 10 + i }));
  const { sayfa } = await lumbraAc(tarayici(), { urunler });
  await sayfa.check('#hepsiSec');
  await sayfa.uncheck('#satirlar tr[data-s="1"] input.sc');
  await sayfa.click('#btnToplu');
  assert.equal(await sayfa.innerHTML('#topluSayi'), '<b>5</b> seçili ürünün fiyatı değişecek.');
  assert.equal(await sayfa.innerHTML('#topluOnizleme'), [
    'Ürün 0: ₺10,00 → <b>₺11,00</b>', 'Ürün 2: ₺12,00 → <b>₺13,20</b>', 'Ürün 3: ₺13,00 → <b>₺14,30</b>',
    'Ürün 4: ₺14,00 → <b>₺15,40</b>', '…'].join('<br>'));
  await sayfa.fill('#topluDeger', '1');
  await sayfa.selectOption('#topluIslem', 'tutar');
  assert.match(await sayfa.innerHTML('#topluOnizleme'), /^Ürün 0: ₺10,00 → <b>₺11,00<\/b><br>Ürün 2: ₺12,00 → <b>₺13,00<\/b>/);
  await sayfa.click('#dlgToplu [data-kapat]');
  assert.equal(await sayfa.isVisible('#dlgToplu'), false);
  await kayitBekle(sayfa);
  assert.equal((await depodakiUrunler(sayfa))[0].fiyat, 10, 'closing the dialog changes nothing');
  await kapat(sayfa);
});

test('a rise that reaches the old price: the preview says the discount ends, the user keeps or ends it', async () => {
  // The highest price below the old one under each rounding rule (kept discount).
  const { sayfa: saf } = await lumbraAc(tarayici(), { urunler: [] });
  const altlar = [['', 44.9, 44.89], ['0.5', 44.9, 44.5], ['1', 44.9, 44], ['0.9', 44.9, 43.9], ['0.99', 44.9, 43.99],
    ['0.9', 44, 43.9], ['0.9', 0.9, 0], ['1', 1, 0], ['0.99', 45, 44.99], ['', 0.01, 0]];
  const sonuc = await saf.evaluate((d) => d.map(([k, e]) => window.LUMBRA.indirimAltFiyat(e, k)), altlar);
  altlar.forEach(([k, e, bek], i) => assert.equal(sonuc[i], bek, `indirimAltFiyat(${e}, "${k}")`));
  // Keeping never lowers the price a rise was asked for: already above the step below, it stays.
  const kalan = await saf.evaluate(() => ['koru', 'bitir'].map((c) => window.LUMBRA.topluHesap({ fiyat: 44.5, eski: 44.9 }, 'yuzde', 10, '0.9', c)));
  assert.deepEqual(kalan.map((y) => [y.fiyat, y.eski]), [[44.5, 44.9], [48.9, 0]]);
  await kapat(saf);

  const urunler = [
    urun({ id: 'a', ad: 'Peynir', fiyat: 40.41, eski: 44.9 }),
    urun({ id: 'b', ad: 'Ekmek', fiyat: 20, eski: 0 }),
    urun({ id: 'c', ad: 'Zeytin', fiyat: 30, eski: 50 }),
  ];
  const { sayfa } = await lumbraAc(tarayici(), { urunler, ayar: { yuv: '0.9' } });
  const fiyatlar = async () => {
    await kayitBekle(sayfa);
    return (await depodakiUrunler(sayfa)).map((u) => [u.fiyat, u.eski]);
  };
  await sec(sayfa, ['a', 'b', 'c']);
  await sayfa.click('#btnToplu');
  await sayfa.fill('#topluDeger', '10');
  // Ending is the default: the price asked for, said out loud.
  assert.equal(await sayfa.isVisible('#topluIndirimSecim'), true, 'the choice shows');
  assert.equal(await sayfa.textContent('#topluIndirimYazi'), '1 üründe yeni fiyat eski fiyata ulaşıyor: indirim biter.');
  assert.equal(await sayfa.inputValue('#topluIndirimSonu'), 'bitir');
  assert.equal(await sayfa.innerHTML('#topluOnizleme'),
    'Peynir: ₺40,41 → <b>₺44,90</b> (indirim biter, eski ₺44,90)<br>Ekmek: ₺20,00 → <b>₺22,90</b><br>Zeytin: ₺30,00 → <b>₺33,90</b> (eski ₺50,00)');
  await sayfa.selectOption('#topluIndirimSonu', 'koru');
  assert.equal(await sayfa.innerHTML('#topluOnizleme'),
    'Peynir: ₺40,41 → <b>₺43,90</b> (eski ₺44,90, indirim korunur)<br>Ekmek: ₺20,00 → <b>₺22,90</b><br>Zeytin: ₺30,00 → <b>₺33,90</b> (eski ₺50,00)');
  await sayfa.click('#topluUygula');
  assert.deepEqual(await fiyatlar(), [[43.9, 44.9], [22.9, 0], [33.9, 50]]);

  // The choice starts at "end" again; ending clears the old price.
  await sec(sayfa, ['a']);
  await sayfa.click('#btnToplu');
  await sayfa.selectOption('#topluIslem', 'tutar');
  await sayfa.fill('#topluDeger', '5');
  assert.equal(await sayfa.inputValue('#topluIndirimSonu'), 'bitir');
  await sayfa.click('#topluUygula');
  assert.deepEqual(await fiyatlar(), [[48.9, 0], [22.9, 0], [33.9, 50]]);

  // A reduction never ends a discount: no choice shown.
  await sec(sayfa, ['c']);
  await sayfa.click('#btnToplu');
  await sayfa.selectOption('#topluIslem', 'yuzdeAz');
  await sayfa.fill('#topluDeger', '10');
  assert.equal(await sayfa.isVisible('#topluIndirimSecim'), false, 'no choice without a discount that ends');
  await kapat(sayfa);
});
