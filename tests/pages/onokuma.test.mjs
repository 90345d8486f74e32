// The offline programs' window asks for the product list at document start (pages/onokuma.js);
// the page's first read takes that answer instead of asking again, and a refused early call
// never reads as "no list".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { kok } from './ortam.mjs';
import { ortakTarayici, kapat, lumbraAc, urun } from './lumbra-yardimci.mjs';
import { kioskIle, okut, kayit, urun as kioskUrunu } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();
const ONOKUMA = fs.readFileSync(path.join(kok, 'pages/onokuma.js'), 'utf8');
// The first read of the list fails once, as a call the host refused.
const ILK_OKUMA_REDDEDILIR = `(() => {
  const asil = window.tkVeri;
  let ilk = true;
  window.tkVeri = (ad) => {
    if (ad === 'urunler' && ilk) { ilk = false; window.__cagri && window.__cagri.push(['tkVeri', ad, 'red']); return Promise.reject(new Error('reddedildi')); }
    return asil(ad);
  };
})();`;

const urunler = [urun({ id: 'a', ad: 'Çay 500 g', fiyat: 42.5 }), urun({ id: 'b', ad: 'Süt 1 lt', fiyat: 31 })];
const listeOkumalari = (sayfa) => sayfa.evaluate(() => window.__cagri.filter((c) => c[0] === 'tkVeri' && c[1] === 'urunler').length);

test('LUMBRA takes the list asked for at document start and does not read it again', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler, ekBetikler: [ONOKUMA] });
  assert.equal(await sayfa.textContent('#ozUrun'), '2');
  assert.equal(await listeOkumalari(sayfa), 1);
  assert.equal(await sayfa.evaluate(() => window.__tkOnOkuma), undefined, 'the answers are taken once');
  await kapat(sayfa);
});

test('LUMBRA reads the list itself when the early call was refused', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler, ekBetikler: [ILK_OKUMA_REDDEDILIR, ONOKUMA] });
  assert.equal(await sayfa.textContent('#ozUrun'), '2');
  assert.equal(await sayfa.isHidden('#bosDurum'), true, 'not shown as a shop without products');
  assert.deepEqual(await sayfa.evaluate(() => window.__cagri.filter((c) => c[0] === 'tkVeri' && c[1] === 'urunler').map((c) => c[2] || 'okundu')),
    ['red', 'okundu']);
  await kapat(sayfa);
});

for (const [ad, ekBetikler] of [['early answers', [ONOKUMA]], ['a refused early read', [ILK_OKUMA_REDDEDILIR, ONOKUMA]]]) {
  test(`KORAVI with ${ad}: the list is there and is read once at start`, kioskIle(tarayici, {
    belgeler: { urunler: [kioskUrunu('8690000000005', 'Beyaz Peynir', 180)] }, imza: true, ekBetikler,
  }, async (sayfa) => {
    await sayfa.clock.runFor(3000);
    const okumalar = (await kayit(sayfa)).okumalar.filter((a) => a === 'urunler').length;
    assert.equal(okumalar, 1, 'reads of the list that reached the store at start');
    await okut(sayfa, '8690000000005');
    assert.equal(await sayfa.textContent('#kFiyat'), '180,00 ₺');
  }));
}
