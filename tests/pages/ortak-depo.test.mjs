// Storage, export, notices and identifiers of the shared module: through the host's bindings
// (faked to their contract) and, in an ordinary browser, through localStorage and a download.
// Timers run on the test's clock (page.clock), never on real time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { tarayiciAc } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici?.close(); });

const ADRES = 'http://tevako.test/';
const yazmalar = (s) => s.evaluate(() => window.__cagrilar.filter((c) => c[0] === 'tkVeriYaz').map((c) => c.slice(1)));

test('oku inside the host: parsed document, or null for nothing, bad JSON, bad names and failures', async () => {
  const s = await sayfaAc(tarayici, bosSayfa(), { baglanti: true });
  const sonuc = await s.evaluate(async () => {
    window.__depo.urunler = '[{"ad":"Süt","fiyat":24.5}]';
    window.__depo['etiket-ayar'] = '{"ad":';
    window.__depo['fiyat-ayar'] = '';
    const r = [];
    for (const ad of ['urunler', 'etiket-ayar', 'fiyat-ayar', 'yok', 'Büyük', '']) r.push(await window.TK.oku(ad));
    // A binding that rejects (the mechanism's own failures) still reads as null.
    const asil = window.tkVeri;
    window.tkVeri = () => Promise.reject('function arguments mismatch');
    r.push(await window.TK.oku('urunler'));
    window.tkVeri = asil;
    return r;
  });
  assert.deepEqual(sonuc, [[{ ad: 'Süt', fiyat: 24.5 }], null, null, null, null, null, null]);
  assert.deepEqual(s.hatalar, []);
  await s.close();
});

test('yaz coalesces writes per name for 350 ms and stores the object as it is by then', async () => {
  const s = await sayfaAc(tarayici, bosSayfa(), { baglanti: true, saat: true });
  const cevaplar = await s.evaluate(async () => {
    window.__liste = [{ ad: 'Süt', fiyat: 24.5 }];
    return [await window.TK.yaz('urunler', window.__liste)];
  });
  await s.clock.runFor(200);
  cevaplar.push(await s.evaluate(() => window.TK.yaz('urunler', window.__liste)));
  await s.clock.runFor(349);
  cevaplar.push(await s.evaluate(() => {
    const p = window.TK.yaz('urunler', window.__liste);
    // Changes made after the last call are still part of the write.
    window.__liste.push({ ad: 'Ekmek', fiyat: 10 });
    window.__liste[0].fiyat = 25;
    return p;
  }));
  assert.deepEqual(cevaplar, [true, true, true]);
  await s.clock.runFor(349);
  assert.deepEqual(await yazmalar(s), []);
  await s.clock.runFor(1);
  assert.deepEqual(await yazmalar(s), [['urunler', '[{"ad":"Süt","fiyat":25},{"ad":"Ekmek","fiyat":10}]']]);
  await s.clock.runFor(5000);
  assert.equal((await yazmalar(s)).length, 1);

  // Different names keep their own timers.
  await s.evaluate(() => { window.__cagrilar.length = 0; window.TK.yaz('etiket-ayar', { a: 1 }); });
  await s.clock.runFor(200);
  await s.evaluate(() => window.TK.yaz('fiyat-ayar', { b: 2 }));
  await s.clock.runFor(150);
  assert.deepEqual(await yazmalar(s), [['etiket-ayar', '{"a":1}']]);
  await s.clock.runFor(200);
  assert.deepEqual(await yazmalar(s), [['etiket-ayar', '{"a":1}'], ['fiyat-ayar', '{"b":2}']]);
  assert.deepEqual(s.hatalar, []);
  await s.close();
});

test('an immediate write gives the host\'s answer and cancels the pending delayed one', async () => {
  const s = await sayfaAc(tarayici, bosSayfa(), { baglanti: true, saat: true });
  const cevap = await s.evaluate(async () => {
    window.TK.yaz('urunler', ['gecikmeli']);
    const r = [await window.TK.yaz('urunler', ['hemen'], true)];
    r.push(await window.TK.yaz('Geçersiz Ad', 1, true)); // the host refuses the name
    r.push(await window.TK.yaz('Geçersiz Ad', 1)); // a delayed write cannot know yet
    const dongu = {};
    dongu.kendi = dongu;
    r.push(await window.TK.yaz('dongu', dongu, true)); // cannot be serialised: nothing is sent
    r.push(await window.TK.yaz('bos', undefined, true));
    return r;
  });
  assert.deepEqual(cevap, [true, false, true, false, true]);
  await s.clock.runFor(1000);
  assert.deepEqual(await yazmalar(s), [['urunler', '["hemen"]'], ['Geçersiz Ad', '1'], ['bos', 'null'],
    ['Geçersiz Ad', '1']]);
  assert.deepEqual(await s.evaluate(() => window.TK.oku('bos')), null);
  assert.deepEqual(s.hatalar, []);
  await s.close();
});

test('a write still pending when the page goes away is made before it goes', async () => {
  for (const baglanti of [true, false]) {
    const p = await sayfaAc(tarayici, bosSayfa(), { baglanti, adres: ADRES, saat: true });
    await p.evaluate(() => {
      window.__o = { n: 1 };
      window.TK.yaz('etiket-ayar', window.__o);
      window.__o.n = 2;
    });
    await p.clock.runFor(100);
    await p.goto(ADRES);
    // The fake host notes each stored text in sessionStorage, which survives the navigation.
    const anahtar = baglanti ? 'host.etiket-ayar' : 'tk.etiket-ayar';
    const yer = baglanti ? 'sessionStorage' : 'localStorage';
    assert.equal(await p.evaluate(([y, a]) => window[y].getItem(a), [yer, anahtar]), '{"n":2}', yer);
    await p.close();
  }
});

test('disaKaydet inside the host passes the file to the binding and returns its answer', async () => {
  const s = await sayfaAc(tarayici, bosSayfa(), { baglanti: true });
  const r = await s.evaluate(async () => [
    await window.TK.disaKaydet('urunler-2025-03-01.csv', 'Barkod;Ürün adı\r\n1;Süt'),
    await window.TK.disaKaydet('a/b:c?.csv', 'x'),
    window.__disari['urunler-2025-03-01.csv'],
  ]);
  assert.deepEqual(r, ['/home/kullanici/Documents/TEVAKO/urunler-2025-03-01.csv', '',
    '\ufeffBarkod;Ürün adı\r\n1;Süt']);
  // The host adds the byte-order mark; the module sends the content as it is.
  assert.deepEqual(await s.evaluate(() => window.__cagrilar.filter((c) => c[0] === 'tkDisaKaydet')[0]),
    ['tkDisaKaydet', 'urunler-2025-03-01.csv', 'Barkod;Ürün adı\r\n1;Süt']);
  await s.close();
});

test('in an ordinary browser: localStorage under "tk." and a download with a byte-order mark', async () => {
  const s = await sayfaAc(tarayici, bosSayfa(), { adres: ADRES, saat: true });
  assert.equal(await s.evaluate(() => window.TK.yerelMi), false);
  const r = await s.evaluate(async () => {
    const c = [await window.TK.oku('urunler')];
    c.push(await window.TK.yaz('urunler', [{ ad: 'Süt' }], true));
    c.push(localStorage.getItem('tk.urunler'));
    c.push(await window.TK.oku('urunler'));
    localStorage.setItem('tk.fiyat-ayar', 'bozuk{');
    c.push(await window.TK.oku('fiyat-ayar'));
    c.push(await window.TK.yaz('etiket-ayar', { x: 1 }));
    c.push(localStorage.getItem('tk.etiket-ayar'));
    return c;
  });
  assert.deepEqual(r, [null, true, '[{"ad":"Süt"}]', [{ ad: 'Süt' }], null, true, null]);
  await s.clock.runFor(350);
  assert.equal(await s.evaluate(() => localStorage.getItem('tk.etiket-ayar')), '{"x":1}');

  const [indirme, ad] = await Promise.all([
    s.waitForEvent('download'),
    s.evaluate(() => window.TK.disaKaydet('bulunamayan-barkodlar.csv', 'Barkod;Okutma\r\nÇ1;2')),
  ]);
  assert.equal(ad, 'bulunamayan-barkodlar.csv');
  assert.equal(indirme.suggestedFilename(), 'bulunamayan-barkodlar.csv');
  const bayt = await readFile(await indirme.path());
  assert.deepEqual(bayt, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('Barkod;Okutma\r\nÇ1;2')]));
  assert.deepEqual(s.hatalar, []);
  await s.close();
});

test('a browser that refuses storage: reads are null, writes fail quietly', async () => {
  // A document without an origin of its own may not use localStorage at all.
  const s = await sayfaAc(tarayici, bosSayfa(), { saat: true });
  const r = await s.evaluate(async () => [
    await window.TK.oku('urunler'),
    await window.TK.yaz('urunler', [], true),
    await window.TK.yaz('urunler', []),
  ]);
  await s.clock.runFor(1000);
  assert.deepEqual(r, [null, false, true]);
  assert.deepEqual(s.hatalar, []);
  await s.close();
});

test('bildir stacks notices, marks them after 3200 ms and removes them 400 ms later', async () => {
  const s = await sayfaAc(tarayici, bosSayfa('<main id="icerik"></main>'), { saat: true });
  const durum = () => s.evaluate(() => {
    const k = document.getElementById('bildirim');
    return k && {
      sonda: document.body.lastElementChild === k,
      cocuklar: [...k.children].map((d) => [d.className, d.textContent, d.children.length]),
    };
  });
  assert.equal(await durum(), null);
  await s.evaluate(() => window.TK.bildir('Kaydedildi: <b>C:\\yol</b>', 'ok'));
  await s.clock.runFor(1000);
  await s.evaluate(() => { window.TK.bildir('Ürün adı ve fiyat zorunlu.', 'h'); window.TK.bildir('Bilgi'); });
  assert.deepEqual(await durum(), { sonda: true, cocuklar: [
    ['bld ok', 'Kaydedildi: <b>C:\\yol</b>', 0], ['bld h', 'Ürün adı ve fiyat zorunlu.', 0], ['bld', 'Bilgi', 0]] });
  await s.clock.runFor(2199);
  assert.deepEqual((await durum()).cocuklar.map((c) => c[0]), ['bld ok', 'bld h', 'bld']);
  await s.clock.runFor(1);
  assert.deepEqual((await durum()).cocuklar.map((c) => c[0]), ['bld ok git', 'bld h', 'bld']);
  await s.clock.runFor(399);
  assert.equal((await durum()).cocuklar.length, 3);
  await s.clock.runFor(1);
  assert.deepEqual((await durum()).cocuklar.map((c) => c[0]), ['bld h', 'bld']);
  await s.clock.runFor(1000);
  assert.deepEqual((await durum()).cocuklar, []);
  // A page that brings its own container keeps it where it is.
  await s.evaluate(() => {
    document.getElementById('bildirim').remove();
    document.getElementById('icerik').innerHTML = '<div id="bildirim"></div>';
    window.TK.bildir('x');
  });
  assert.equal(await s.evaluate(() => document.querySelectorAll('#bildirim').length), 1);
  assert.equal(await s.evaluate(() => document.querySelector('#icerik > #bildirim').children.length), 1);
  await s.close();
});

test('kimlik: time in base 36 and up to five random characters, different every time', async () => {
  const s = await sayfaAc(tarayici, bosSayfa(), { saat: true });
  const { simdi, kimlikler } = await s.evaluate(() => ({
    simdi: Date.now().toString(36),
    kimlikler: Array.from({ length: 2000 }, () => window.TK.kimlik()),
  }));
  assert.equal(simdi, new Date('2025-03-01T09:00:00Z').getTime().toString(36));
  for (const k of kimlikler) {
    assert.match(k, /^[0-9a-z]+$/);
    assert.ok(k.startsWith(simdi) && k.length <= simdi.length + 5, k);
  }
  assert.ok(new Set(kimlikler).size > 1990);
  await s.close();
});
