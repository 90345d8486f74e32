// A data folder that refuses writes (a full disk, a read-only folder): no page may say "saved",
// every page keeps the edits in its window, says so until a later save succeeds, and tries again
// on the next change.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';
import { lumbraAc, kapat, urun, DepoOrtak } from './lumbra-yardimci.mjs';
import { kioskAc, yonetimAc, bildirimler } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();
const HATA = 'Kaydedilemedi: disk dolu ya da klasör salt okunur. Değişiklikleriniz bu pencerede duruyor.';
const PIN = '2468';
const notlar = (sayfa) => sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => d.textContent));

test('module: a delayed write that fails later reaches the page, and the notice stays until a save succeeds', async () => {
  const s = await sayfaAc(tarayici(), bosSayfa(), { baglanti: true, saat: true });
  await s.evaluate(() => {
    window.__sonuc = [];
    window.TK.kayitIzle((r) => window.__sonuc.push(r));
    const asil = window.tkVeriYaz;
    window.__reddet = true;
    window.tkVeriYaz = (ad, metin) => (window.__reddet ? Promise.resolve(false) : asil(ad, metin));
  });
  // The delayed write still answers true at once, as it always has.
  assert.equal(await s.evaluate(() => window.TK.yaz('etiket-ayar', { a: 1 })), true);
  await s.clock.runFor(400);
  assert.deepEqual(await s.evaluate(() => window.__sonuc), [{ ad: 'etiket-ayar', tamam: false }]);
  assert.deepEqual(await notlar(s), [HATA]);
  await s.clock.runFor(60000);
  assert.deepEqual(await notlar(s), [HATA], 'the notice does not fade');
  // Another document stored does not clear it; the failed one stored later does.
  await s.evaluate(() => { window.__reddet = false; });
  assert.equal(await s.evaluate(() => window.TK.yaz('fiyat-ayar', { b: 2 }, true)), true);
  await s.evaluate(() => { window.__reddet = true; });
  assert.equal(await s.evaluate(() => window.TK.yaz('urunler', [], true)), false);
  await s.evaluate(() => { window.__reddet = false; });
  await s.evaluate(() => window.TK.yaz('etiket-ayar', { a: 2 }));
  await s.clock.runFor(400);
  assert.deepEqual(await notlar(s), [HATA], 'urunler still failed');
  assert.equal(await s.evaluate(() => window.TK.yaz('urunler', [1], true)), true);
  assert.deepEqual(await notlar(s), []);
  assert.deepEqual((await s.evaluate(() => window.__sonuc)).map((r) => r.ad + ':' + r.tamam),
    ['etiket-ayar:false', 'fiyat-ayar:true', 'urunler:false', 'etiket-ayar:true', 'urunler:true']);
  assert.deepEqual(s.hatalar, []);
  await s.close();
});

test('LUMBRA: a refused save is never called saved; the product stays and the next change stores it', async () => {
  const depo = new DepoOrtak({ urunler: JSON.stringify([urun({ id: 'p1', ad: 'Süt', fiyat: 20 })]) });
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  const onceki = depo.belge.urunler;
  depo.reddet = true;
  await sayfa.keyboard.press('Control+n');
  await sayfa.fill('#fAd', 'Bal');
  await sayfa.fill('#fFiyat', '150');
  await sayfa.click('#urunKaydet');
  await sayfa.clock.runFor(400);
  await sayfa.waitForFunction(() => document.getElementById('kayitHatasi'));
  assert.deepEqual(await notlar(sayfa), [HATA]);
  assert.equal(depo.belge.urunler, onceki, 'the stored list is unchanged');
  assert.ok(depo.reddedilen >= 1);
  assert.deepEqual(await sayfa.$$eval('#satirlar .c-ad b', (l) => l.map((b) => b.textContent)), ['Bal', 'Süt']);
  // Room again on the disk: the next change stores both and the notice goes.
  depo.reddet = false;
  const n = depo.yazimlar.length;
  const kutu = sayfa.locator('#satirlar tr[data-id="p1"] input.adet');
  await kutu.fill('3');
  await kutu.dispatchEvent('change');
  await sayfa.clock.runFor(400);
  await depo.yazimBekle(n);
  await sayfa.waitForFunction(() => !document.getElementById('kayitHatasi'));
  assert.deepEqual(depo.urunler().map((u) => u.ad + ':' + u.adet), ['Bal:1', 'Süt:3']);
  await kapat(sayfa);
});

test('LUMBRA and KORAVI say so when an export cannot be written', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'p1' })] });
  await sayfa.evaluate(() => { window.tkDisaKaydet = async () => ''; });
  await sayfa.click('#btnDisaAktar');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld'));
  assert.deepEqual(await sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => [d.className, d.textContent])),
    [['bld h', 'Dosya kaydedilemedi.']]);
  await kapat(sayfa);

  const k = await kioskAc(tarayici(), { belgeler: { 'fiyat-ayar': { pin: PIN }, 'fiyat-istatistik': { o: {}, y: { 123456: 2 } } } });
  await k.sayfa.evaluate(() => { window.__disaYaniti = ''; });
  await yonetimAc(k.sayfa, PIN);
  await k.sayfa.click('.sekmeler button[data-sekme="istatistik"]');
  await k.sayfa.click('#iDisa');
  await k.sayfa.waitForFunction(() => document.querySelectorAll('#bildirim .bld').length > 0);
  assert.deepEqual((await bildirimler(k.sayfa)).at(-1), { metin: 'Dosya kaydedilemedi.', tur: 'h' });
  await k.baglam.close();
});

test('KORAVI: a refused quick fix or import is never toasted; the edits stay and are stored with the next change', async () => {
  const depo = new DepoOrtak({
    urunler: JSON.stringify([urun({ id: 'p1', barkod: '8690000000005', ad: 'Süt', fiyat: 24.5 })]),
    'fiyat-ayar': JSON.stringify({ pin: PIN }),
  });
  const k = await kioskAc(tarayici(), { ortakDepo: depo });
  const sayfa = k.sayfa;
  try {
    const onceki = depo.belge.urunler;
    depo.reddet = true;
    await yonetimAc(sayfa, PIN);
    await sayfa.click('.sekmeler button[data-sekme="urun"]');
    await sayfa.fill('#hAra', 'süt');
    await sayfa.dispatchEvent('#hAra', 'input');
    await sayfa.fill('#hFiyat', '30');
    await sayfa.click('#hKaydet');
    await sayfa.waitForFunction(() => document.getElementById('kayitHatasi'));
    assert.equal(depo.belge.urunler, onceki, 'the stored price stays 24,5');
    assert.deepEqual((await bildirimler(sayfa)).map((b) => b.metin), [HATA], 'no "Süt: ₺30,00"');
    assert.deepEqual(await sayfa.evaluate(() => [document.getElementById('hAra').value, document.getElementById('hFiyat').value]),
      ['süt', '30'], 'what was typed stays');

    // An import refused in the same way: no "1 ürün eklendi", the rows stay in the box.
    await sayfa.click('#aMetin');
    await sayfa.keyboard.insertText('8690000000012;Çay;50');
    await sayfa.click('#aAktar');
    await sayfa.waitForFunction(() => !document.getElementById('aAktar').disabled);
    assert.ok(!(await bildirimler(sayfa)).some((b) => /eklendi/.test(b.metin)));
    assert.equal(await sayfa.inputValue('#aMetin'), '8690000000012;Çay;50');
    assert.equal(depo.belge.urunler, onceki);

    // Writable again: the next change carries both earlier edits along.
    depo.reddet = false;
    await sayfa.click('#hKaydet');
    await sayfa.waitForFunction(() => !document.getElementById('kayitHatasi'));
    assert.deepEqual(depo.urunler().map((u) => u.ad + ':' + u.fiyat), ['Süt:30', 'Çay:50']);
    assert.match((await bildirimler(sayfa)).at(-1).metin, /^Süt: ₺30,00/);
  } finally {
    await k.baglam.close();
  }
});

// The store refuses a list over its size limit and says so through tkVeriDurum ("buyuk"): the
// notice must name the size and the way out, not a full disk; room again clears it as before.
const BUYUK = 'Ürün listesi kaydedilemedi: kayıt sınırından (500 MB) büyük; disk dolu değil. Değişiklikleriniz bu pencerede duruyor. Kullanılmayan ürünleri silin ya da listeyi bölün; sonraki değişiklik yeniden kaydeder.';

test('LUMBRA and KORAVI: a save refused for its size says it is the size, and the next save that fits clears it', async () => {
  const ilk = JSON.stringify([urun({ id: 'p1', barkod: '8690000000005', ad: 'Süt', fiyat: 24.5 })]);
  // LUMBRA: a new product makes the list too large for the (lowered) limit.
  const depo = new DepoOrtak({ urunler: ilk });
  depo.sinir = ilk.length + 20;
  const { sayfa } = await lumbraAc(tarayici(), { ortakDepo: depo });
  await sayfa.keyboard.press('Control+n');
  await sayfa.fill('#fAd', 'Bal');
  await sayfa.fill('#fFiyat', '150');
  await sayfa.click('#urunKaydet');
  await sayfa.clock.runFor(400);
  await sayfa.waitForFunction(() => document.getElementById('kayitHatasi'));
  assert.deepEqual(await notlar(sayfa), [BUYUK]);
  assert.equal(depo.belge.urunler, ilk);
  // A full disk after that is the disk again.
  depo.reddet = true;
  const kutu = sayfa.locator('#satirlar tr[data-id="p1"] input.adet');
  await kutu.fill('3');
  await kutu.dispatchEvent('change');
  await sayfa.clock.runFor(400);
  await sayfa.waitForFunction((h) => document.getElementById('kayitHatasi').textContent === h, HATA);
  depo.reddet = false;
  depo.sinir = 524288000;
  const n = depo.yazimlar.length;
  await kutu.fill('4');
  await kutu.dispatchEvent('change');
  await sayfa.clock.runFor(400);
  await depo.yazimBekle(n);
  await sayfa.waitForFunction(() => !document.getElementById('kayitHatasi'));
  await kapat(sayfa);

  // KORAVI: the quick fix refused for size.
  const depo2 = new DepoOrtak({ urunler: ilk, 'fiyat-ayar': JSON.stringify({ pin: PIN }) });
  depo2.sinir = 100;
  const k = await kioskAc(tarayici(), { ortakDepo: depo2 });
  try {
    await yonetimAc(k.sayfa, PIN);
    await k.sayfa.click('.sekmeler button[data-sekme="urun"]');
    await k.sayfa.fill('#hAra', 'süt');
    await k.sayfa.dispatchEvent('#hAra', 'input');
    await k.sayfa.fill('#hFiyat', '30');
    await k.sayfa.click('#hKaydet');
    await k.sayfa.waitForFunction(() => document.getElementById('kayitHatasi'));
    assert.deepEqual((await bildirimler(k.sayfa)).map((b) => b.metin), [BUYUK]);
    assert.equal(depo2.belge.urunler, ilk);
  } finally {
    await k.baglam.close();
  }
});

test('KORAVI: a new PIN is confirmed only once stored; LUMBRA: an own template likewise', async () => {
  const depo = new DepoOrtak({ urunler: '[]', 'fiyat-ayar': JSON.stringify({ pin: PIN }) });
  const k = await kioskAc(tarayici(), { ortakDepo: depo });
  const sayfa = k.sayfa;
  try {
    await yonetimAc(sayfa, PIN);
    await sayfa.click('.sekmeler button[data-sekme="ayar"]');
    const onceki = depo.belge['fiyat-ayar'];
    depo.reddet = true;
    const n = depo.reddedilen;
    await sayfa.fill('#oPin', '9876');
    await sayfa.dispatchEvent('#oPin', 'change');
    await sayfa.waitForFunction(() => document.getElementById('kayitHatasi'));
    assert.ok(depo.reddedilen > n);
    assert.equal(depo.belge['fiyat-ayar'], onceki, 'the stored PIN is the old one');
    assert.ok(!(await bildirimler(sayfa)).some((b) => b.tur === 'ok'), 'no green notice');
    assert.ok((await bildirimler(sayfa)).some((b) => b.metin === 'PIN kaydedilemedi.' && b.tur === 'h'));
    depo.reddet = false;
    await sayfa.fill('#oPin', '1357');
    await sayfa.dispatchEvent('#oPin', 'change');
    await sayfa.waitForFunction(() => !document.getElementById('kayitHatasi'));
    await sayfa.waitForFunction(() => [...document.querySelectorAll('#bildirim .bld')].some((b) => b.textContent === 'PIN güncellendi.'));
    assert.notEqual(depo.belge['fiyat-ayar'], onceki);
    assert.ok(!depo.belge['fiyat-ayar'].includes('1357'), 'kept as a digest');
  } finally {
    await k.baglam.close();
  }

  const ld = new DepoOrtak({ urunler: '[]' });
  const { sayfa: l } = await lumbraAc(tarayici(), { ortakDepo: ld });
  await l.click('.gez[data-bolum=ayarlar]');
  await l.fill('#oz-s', '2');
  await l.fill('#oz-w', '60');
  await l.fill('#oz-h', '30');
  await l.fill('#oz-py', '35');
  ld.reddet = true;
  const once = ld.belge['etiket-ayar'];
  await l.click('#ozelKaydet');
  await l.waitForFunction(() => document.getElementById('kayitHatasi'));
  assert.deepEqual(await l.$eval('#ozelMesaj', (m) => [m.textContent, m.className]),
    ['Şablon kaydedilemedi: disk dolu ya da klasör salt okunur.', 'ozel-mesaj h']);
  assert.equal(ld.belge['etiket-ayar'], once, 'nothing stored');
  ld.reddet = false;
  await l.click('#ozelKaydet');
  await l.waitForFunction(() => /^Kaydedildi\./.test(document.getElementById('ozelMesaj').textContent));
  assert.equal(await l.$eval('#ozelMesaj', (m) => m.className), 'ozel-mesaj ok');
  assert.deepEqual(JSON.parse(ld.belge['etiket-ayar']).ozel.w, 60);
  await kapat(l);
});
