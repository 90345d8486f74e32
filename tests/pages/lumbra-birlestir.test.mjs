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

test('merge rules on their own: whose version each product and each field takes', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [] });
  const t = (id, ek = {}) => ({ id, ad: id, fiyat: 1, basildi: 0, ...ek });
  const durumlar = [
    // name, base, mine, stored, expected id:price:printed
    ['nobody changed', [t('a')], [t('a')], [t('a')], ['a:1:0']],
    ['changed elsewhere only', [t('a')], [t('a')], [t('a', { fiyat: 2 })], ['a:2:0']],
    ['changed here only', [t('a')], [t('a', { fiyat: 3 })], [t('a')], ['a:3:0']],
    ['same field changed on both sides: here wins', [t('a')], [t('a', { fiyat: 3 })], [t('a', { fiyat: 2 })], ['a:3:0']],
    ['printed here, price fixed elsewhere: both kept', [t('a')], [t('a', { basildi: 9 })], [t('a', { fiyat: 55 })], ['a:55:9']],
    ['price here, printed mark elsewhere: both kept', [t('a')], [t('a', { fiyat: 4 })], [t('a', { basildi: 7 })], ['a:4:7']],
    ['a field added elsewhere comes in', [t('a')], [t('a', { basildi: 9 })], [t('a', { fiyat: 5, raf: 'R1' })], ['a:5:9:R1']],
    ['a field removed elsewhere goes', [t('a', { raf: 'R1' })], [t('a', { raf: 'R1', basildi: 3 })], [t('a')], ['a:1:3']],
    ['removed elsewhere, unchanged here', [t('a'), t('b')], [t('a'), t('b')], [t('a')], ['a:1:0']],
    ['removed elsewhere, changed here: kept', [t('a'), t('b')], [t('a'), t('b', { fiyat: 4 })], [t('a')], ['a:1:0', 'b:4:0']],
    ['removed here, unchanged elsewhere', [t('a'), t('b')], [t('a')], [t('a'), t('b')], ['a:1:0']],
    ['removed here, changed elsewhere: stays removed', [t('a'), t('b')], [t('a')], [t('a'), t('b', { fiyat: 5 })], ['a:1:0']],
    ['added on both sides', [t('a')], [t('n'), t('a')], [t('a'), t('k')], ['n:1:0', 'a:1:0', 'k:1:0']],
    ['removed on both sides', [t('a'), t('b')], [t('a')], [t('a')], ['a:1:0']],
  ];
  const sonuc = await sayfa.evaluate((d) => d.map(([, taban, benim, depo]) =>
    window.LUMBRA.birlestir(taban, benim, depo).map((u) => [u.id, u.fiyat, u.basildi].concat(u.raf ? [u.raf] : []).join(':'))), durumlar);
  durumlar.forEach(([ad, , , , bek], i) => assert.deepEqual(sonuc[i], bek, ad));
  await kapat(sayfa);
});

test('LUMBRA takes in a change stored elsewhere when it gets the focus and before it prints', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([
    urun({ id: 'p1', ad: 'Süt', fiyat: 12.9 }), urun({ id: 'p2', ad: 'Çay', fiyat: 50 }),
  ]) });
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  const fiyatlar = () => sayfa.$$eval('#satirlar td.sag b', (l) => l.map((b) => b.textContent));
  kiosk(depo, (l) => { l[0].fiyat = 55; l[0].fiyatTarih = SAAT + 1; });
  await sayfa.evaluate(() => window.dispatchEvent(new Event('focus')));
  await sayfa.waitForFunction(() => document.querySelector('#satirlar td.sag b').textContent === '₺55,00');
  assert.deepEqual(await fiyatlar(), ['₺55,00', '₺50,00']);
  assert.deepEqual(await sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => d.textContent)),
    ['Ürün listesi başka bir programda değişti; güncel hali yüklendi.']);
  // A change that is no price (a name) is taken in without a word.
  await sayfa.clock.runFor(4000);
  kiosk(depo, (l) => { l[1].ad = 'Siyah çay'; });
  await sayfa.evaluate(() => window.dispatchEvent(new Event('focus')));
  await sayfa.waitForFunction(() => document.querySelectorAll('#satirlar .c-ad b')[1].textContent === 'Siyah çay');
  assert.equal(await sayfa.$$eval('#bildirim .bld', (l) => l.length), 0);
  // Printing reads the list first: the label shows the price fixed a moment ago.
  kiosk(depo, (l) => { l[1].fiyat = 61; l[1].fiyatTarih = SAAT + 2; });
  await sayfa.click('.gez[data-bolum="yazdir"]');
  await sayfa.click('#btnYazdir');
  await sayfa.waitForFunction(() => document.querySelectorAll('#baski .et').length > 0);
  const etiketFiyatlari = await sayfa.$$eval('#baski .et .fiyat', (l) => l.map((f) => f.textContent));
  assert.ok(etiketFiyatlari.includes('61,00 ₺'), etiketFiyatlari.join(' | '));
  assert.ok(!etiketFiyatlari.includes('50,00 ₺'), etiketFiyatlari.join(' | '));
  await kapat(sayfa);
});

test('with the host\'s change mark, a focus reads the list only when it was written since', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([
    urun({ id: 'p1', ad: 'Süt', fiyat: 12.9 }), urun({ id: 'p2', ad: 'Çay', fiyat: 50 }),
  ]) });
  depo.imzali = true;
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  const okumalar = () => depo.okumalar.urunler || 0;
  // A focus is answered through round trips to this side (the page's clock stands still, the
  // bindings do not): a focus that reads would have read within this wait.
  const odak = async () => {
    await sayfa.evaluate(() => window.dispatchEvent(new Event('focus')));
    await new Promise((r) => setTimeout(r, 300));
  };
  const ilk = okumalar();
  assert.equal(ilk, 1);
  await odak();
  await odak();
  assert.equal(okumalar(), ilk, 'unchanged list: no read on focus');

  kiosk(depo, (l) => { l[0].fiyat = 55; l[0].fiyatTarih = SAAT + 1; });
  await sayfa.evaluate(() => window.dispatchEvent(new Event('focus')));
  await sayfa.waitForFunction(() => document.querySelector('#satirlar td.sag b').textContent === '₺55,00');
  assert.equal(okumalar(), ilk + 1);
  await odak();
  assert.equal(okumalar(), ilk + 1, 'taken in once, then known');

  // After its own write the page no longer knows the mark: the next focus reads once more.
  await adetYaz(sayfa, 'p2', 3);
  await kaydet(sayfa, depo);
  const sonra = okumalar();
  await sayfa.evaluate(() => window.dispatchEvent(new Event('focus')));
  for (const bas = Date.now(); okumalar() === sonra && Date.now() - bas < 10000;) await new Promise((r) => setTimeout(r, 20));
  assert.equal(okumalar(), sonra + 1);
  await odak();
  assert.equal(okumalar(), sonra + 1);
  assert.deepEqual(ozet(depo.urunler()), ['p1:Süt:55:1', 'p2:Çay:50:3']);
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

test('the print preview shows a change stored elsewhere while it is open, without a focus or "Yazdır"', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([
    urun({ id: 'p1', ad: 'Süt', fiyat: 12.9 }), urun({ id: 'p2', ad: 'Çay', fiyat: 50 }),
  ]) });
  depo.imzali = true;
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  await sayfa.click('.gez[data-bolum="yazdir"]');
  await sayfa.check('input[name=kaynak][value=hepsi]');
  const onizleme = () => sayfa.$$eval('#onizleme .et', (l) => l.map((e) => e.querySelector('.ad').textContent + ' ' + e.querySelector('.fiyat').textContent));
  assert.deepEqual(await onizleme(), ['Süt 12,90 ₺', 'Çay 50,00 ₺']);
  // A price fixed at the kiosk, then a name: each shows within a few seconds.
  const durumlar = [
    [(l) => { l[1].fiyat = 61; l[1].fiyatTarih = SAAT + 2; }, ['Süt 12,90 ₺', 'Çay 61,00 ₺']],
    [(l) => { l[0].ad = 'Tam yağlı süt'; }, ['Tam yağlı süt 12,90 ₺', 'Çay 61,00 ₺']],
  ];
  for (const [degisim, bek] of durumlar) {
    kiosk(depo, degisim);
    await sayfa.clock.runFor(3000);
    await sayfa.waitForFunction((b) => [...document.querySelectorAll('#onizleme .et')]
      .map((e) => e.querySelector('.ad').textContent + ' ' + e.querySelector('.fiyat').textContent).join('|') === b.join('|'), bek, { timeout: 3000 })
      .catch(() => {});
    assert.deepEqual(await onizleme(), bek);
  }
  // Away from the print section the list is not read for it.
  await sayfa.click('.gez[data-bolum="urunler"]');
  const okuma = depo.okumalar.urunler || 0;
  await sayfa.clock.runFor(10000);
  assert.equal(depo.okumalar.urunler || 0, okuma);
  await kapat(sayfa);
});
