// LUMBRA and KORAVI on one data folder, as in a shop where both run: the documents live on the
// test's side (the emulated host's store) and both pages read and write them through their
// bindings.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { lumbraAc, kapat, urun, DepoOrtak, SAAT } from './lumbra-yardimci.mjs';
import { kioskAc, yonetimAc, bildirimler } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();
const PIN = '2468';

async function alanaYaz(sayfa, secici, deger) {
  await sayfa.click(secici);
  await sayfa.keyboard.press('Control+A');
  await sayfa.keyboard.press('Backspace');
  if (deger) await sayfa.keyboard.type(deger);
}

async function hizliDuzelt(kiosk, depo, ara, fiyat) {
  await yonetimAc(kiosk, PIN);
  await kiosk.click('.sekmeler button[data-sekme="urun"]');
  await alanaYaz(kiosk, '#hAra', ara);
  await alanaYaz(kiosk, '#hFiyat', fiyat);
  const n = depo.yazimlar.length;
  await kiosk.click('#hKaydet');
  await depo.yazimBekle(n);
}

test('a price fixed in the kiosk survives LUMBRA printing that product\'s label', async () => {
  const depo = new DepoOrtak({
    urunler: JSON.stringify([
      urun({ id: 'p1', barkod: '8690000000005', ad: 'Süt', fiyat: 12.9 }),
      urun({ id: 'p2', barkod: '8690000000012', ad: 'Çay', fiyat: 50 }),
    ]),
    'fiyat-ayar': JSON.stringify({ pin: PIN }),
  });
  const { sayfa: lumbra } = await lumbraAc(tarayici(), { ortakDepo: depo });
  const k = await kioskAc(tarayici(), { ortakDepo: depo });
  try {
    await hizliDuzelt(k.sayfa, depo, 'süt', '55');
    assert.equal(depo.urunler()[0].fiyat, 55);
    assert.deepEqual((await bildirimler(k.sayfa)).at(-1).tur, 'ok');

    // LUMBRA never got the focus: it prints Süt's label from the selection.
    await lumbra.click('#satirlar tr[data-id="p1"] input.sc');
    await lumbra.click('.gez[data-bolum="yazdir"]');
    await lumbra.click('input[name=kaynak][value=secili]');
    const n = depo.yazimlar.length;
    await lumbra.click('#btnYazdir');
    await lumbra.waitForFunction(() => document.querySelectorAll('#baski .et').length === 1);
    assert.equal(await lumbra.$eval('#baski .et .fiyat', (f) => f.textContent), '55,00 ₺', 'the label shows the fixed price');
    // The print's mark is saved (after the question, where the page asks one).
    await lumbra.clock.runFor(100);
    if (await lumbra.$('#dlgBaskiOnay.acik')) await lumbra.click('#baskiOnayEvet');
    await lumbra.clock.runFor(400);
    await depo.yazimBekle(n);
    const l = depo.urunler();
    assert.deepEqual(l.map((u) => [u.id, u.fiyat]), [['p1', 55], ['p2', 50]], 'the stored price stays the fix');
    assert.ok(l[0].basildi >= SAAT, 'and the label is marked printed');
  } finally {
    await kapat(lumbra);
    await k.baglam.close();
  }
});
