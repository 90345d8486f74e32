// LUMBRA and another writer of "urunler" (the kiosk, a second LUMBRA window): before each save
// the page reads the stored list again and merges instead of overwriting what was stored meanwhile.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, kapat, lumbraAc, urun, DepoOrtak, SAAT } from './lumbra-yardimci.mjs';

const tarayici = ortakTarayici();


// The kiosk's side of the same data folder: read the list, change it, write it back whole.
function kiosk(depo, degistir) {
  const liste = depo.urunler();
  const yeni = degistir(liste) || liste;
  depo.yaz('urunler', JSON.stringify(yeni));
}

// Saves of the page: the 350 ms delay on the page's clock, then the read and write through the
// bindings, which this waits for.
async function kaydet(sayfa, depo) {
  const n = depo.yazimlar.length;
  await sayfa.clock.runFor(400);
  await depo.yazimBekle(n);
}

async function adetYaz(sayfa, id, deger) {
  const kutu = sayfa.locator(`#satirlar tr[data-id="${id}"] input.adet`);
  await kutu.fill(String(deger));
  await kutu.dispatchEvent('change');
}

async function duzenle(sayfa, id, alanlar) {
  await sayfa.click(`#satirlar tr[data-id="${id}"] .duzenle`);
  for (const [a, v] of Object.entries(alanlar)) await sayfa.fill('#' + a, v);
  await sayfa.click('#urunKaydet');
}

const ozet = (liste) => liste.map((u) => `${u.id}:${u.ad}:${u.fiyat}:${u.adet}`);

test('merge rules on their own: whose version each product takes', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [] });
  const t = (id, ek = {}) => ({ id, ad: id, fiyat: 1, ...ek });
  const durumlar = [
    // name, base, mine, stored, expected ids:versions
    ['nobody changed', [t('a')], [t('a')], [t('a')], ['a:1']],
    ['changed elsewhere only', [t('a')], [t('a')], [t('a', { fiyat: 2 })], ['a:2']],
    ['changed here only', [t('a')], [t('a', { fiyat: 3 })], [t('a')], ['a:3']],
    ['changed on both sides: here wins', [t('a')], [t('a', { fiyat: 3 })], [t('a', { fiyat: 2 })], ['a:3']],
    ['removed elsewhere, unchanged here', [t('a'), t('b')], [t('a'), t('b')], [t('a')], ['a:1']],
    ['removed elsewhere, changed here: kept', [t('a'), t('b')], [t('a'), t('b', { fiyat: 4 })], [t('a')], ['a:1', 'b:4']],
    ['removed here, unchanged elsewhere', [t('a'), t('b')], [t('a')], [t('a'), t('b')], ['a:1']],
    ['removed here, changed elsewhere: stays removed', [t('a'), t('b')], [t('a')], [t('a'), t('b', { fiyat: 5 })], ['a:1']],
    ['added on both sides', [t('a')], [t('n'), t('a')], [t('a'), t('k')], ['n:1', 'a:1', 'k:1']],
    ['removed on both sides', [t('a'), t('b')], [t('a')], [t('a')], ['a:1']],
  ];
  const sonuc = await sayfa.evaluate((d) => d.map(([, taban, benim, depo]) =>
    window.LUMBRA.birlestir(taban, benim, depo).map((u) => u.id + ':' + u.fiyat)), durumlar);
  durumlar.forEach(([ad, , , , bek], i) => assert.deepEqual(sonuc[i], bek, ad));
  await kapat(sayfa);
});

test('the kiosk fixes prices and imports while LUMBRA is open: nothing of either side is lost', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([
    urun({ id: 'p1', ad: 'Süt', fiyat: 20 }), urun({ id: 'p2', ad: 'Çay', fiyat: 50 }),
    urun({ id: 'p3', ad: 'Un', fiyat: 30 }), urun({ id: 'p4', ad: 'Tuz', fiyat: 5 }),
  ]) });
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  // The kiosk fixes a price, removes one product and imports another.
  kiosk(depo, (l) => {
    l[1].fiyat = 55;
    l[1].fiyatTarih = SAAT + 1;
    l.splice(2, 1);
    l.push(urun({ id: 'p5', ad: 'Kahve', fiyat: 90 }));
  });
  await adetYaz(sayfa, 'p1', 3);
  await kaydet(sayfa, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt:20:3', 'p2:Çay:55:1', 'p4:Tuz:5:1', 'p5:Kahve:90:1']);
  // The page shows the merged list at once.
  assert.deepEqual(await sayfa.$$eval('#satirlar .c-ad b', (l) => l.map((b) => b.textContent)), ['Süt', 'Çay', 'Tuz', 'Kahve']);
  assert.equal(await sayfa.textContent('#hapUrun'), '4');
  // A later price fix of the kiosk on a product LUMBRA changed before (and not since) is kept too.
  kiosk(depo, (l) => { l[0].fiyat = 22; });
  await duzenle(sayfa, 'p4', { fAd: 'Kaya tuzu' });
  await kaydet(sayfa, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt:22:3', 'p2:Çay:55:1', 'p4:Kaya tuzu:5:1', 'p5:Kahve:90:1']);
  // Without a write elsewhere the page writes its list as it is.
  await adetYaz(sayfa, 'p5', 2);
  await kaydet(sayfa, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt:22:3', 'p2:Çay:55:1', 'p4:Kaya tuzu:5:1', 'p5:Kahve:90:2']);
  await kapat(sayfa);
});

test('changes on both sides of one product: this page\'s change wins, its additions and removals stay', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([
    urun({ id: 'p1', ad: 'Süt', fiyat: 20 }), urun({ id: 'p2', ad: 'Çay', fiyat: 50 }), urun({ id: 'p3', ad: 'Un', fiyat: 30 }),
  ]) });
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  kiosk(depo, (l) => {
    l[0].fiyat = 30;
    l[1].fiyat = 60;
    return [l[0], l[1]]; // and p3 removed
  });
  await duzenle(sayfa, 'p1', { fFiyat: '25' });
  await sayfa.click('#satirlar tr[data-id="p2"] .duzenle');
  await sayfa.click('#urunSil');
  await adetYaz(sayfa, 'p3', 2);
  await sayfa.keyboard.press('Control+n');
  await sayfa.fill('#fAd', 'Bal');
  await sayfa.fill('#fFiyat', '150');
  await sayfa.click('#urunKaydet');
  await kaydet(sayfa, depo);
  const liste = depo.urunler();
  assert.deepEqual(liste.map((u) => `${u.ad}:${u.fiyat}:${u.adet}`), ['Bal:150:1', 'Süt:25:1', 'Un:30:2']);
  assert.equal(liste[1].fiyatTarih, SAAT, 'the price edit of this page, with its time');
  await kapat(sayfa);
});

test('two LUMBRA windows on one product list keep each other\'s work', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([
    urun({ id: 'p1', ad: 'Süt', fiyat: 20 }), urun({ id: 'p2', ad: 'Çay', fiyat: 50 }), urun({ id: 'p3', ad: 'Un', fiyat: 30 }),
  ]) });
  const a = (await lumbraAc(tarayici(), { ortakDepo: depo })).sayfa;
  const b = (await lumbraAc(tarayici(), { ortakDepo: depo })).sayfa;
  await duzenle(a, 'p1', { fAd: 'Süt 1 lt' });
  await kaydet(a, depo);
  await adetYaz(b, 'p2', 4);
  await kaydet(b, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt 1 lt:20:1', 'p2:Çay:50:4', 'p3:Un:30:1']);
  assert.equal(await b.textContent('#satirlar tr[data-id="p1"] .c-ad b'), 'Süt 1 lt', 'B shows what A wrote');
  // A deletes the third product with the Delete key; B, which still shows it, takes the removal
  // at its next save.
  await a.click('#satirlar tr[data-id="p3"] input.sc');
  await a.evaluate(() => document.activeElement.blur());
  await a.keyboard.press('Delete');
  await kaydet(a, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt 1 lt:20:1', 'p2:Çay:50:4']);
  await adetYaz(b, 'p1', 2);
  await kaydet(b, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt 1 lt:20:2', 'p2:Çay:50:4'], 'B took A\'s removal');
  await duzenle(a, 'p2', { fFiyat: '52,50' });
  await kaydet(a, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt 1 lt:20:2', 'p2:Çay:52.5:4'], 'A took B\'s count');
  await kapat(a);
  await kapat(b);
});

test('a stored list that cannot be read at save time is not taken as "all deleted"', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([urun({ id: 'p1', ad: 'Süt' }), urun({ id: 'p2', ad: 'Çay' })]) });
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  depo.belge.urunler = '[{"id":"p1", bozuk';
  await adetYaz(sayfa, 'p2', 5);
  await kaydet(sayfa, depo);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt:10:1', 'p2:Çay:10:5']);
  await kapat(sayfa);
});
