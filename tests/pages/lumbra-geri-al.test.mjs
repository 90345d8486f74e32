// LUMBRA's undo of the last bulk change of the list (bulk price, import, deleting everything):
// the products come back exactly as they were, also after the page was loaded again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, kapat, lumbraAc, kayitBekle, depodakiUrunler, urun, SAAT } from './lumbra-yardimci.mjs';

const tarayici = ortakTarayici();

const URUNLER = [
  urun({ id: 'a', barkod: '8690000000111', ad: 'Çay 1 kg', fiyat: 125.5, eski: 140, fiyatTarih: SAAT - 5, basildi: SAAT - 1, raf: 'A-1' }),
  urun({ id: 'b', barkod: '8690000000128', ad: 'Süt', fiyat: 12.9, fiyatTarih: SAAT - 9 }),
];

async function secHepsi(sayfa) {
  await sayfa.check('#hepsiSec');
}

const ISLEMLER = [
  ['toplu fiyat', 'Toplu fiyat değişikliği', async (s) => {
    await secHepsi(s);
    await s.click('#btnToplu');
    await s.fill('#topluDeger', '10');
    await s.click('#topluUygula');
  }],
  ['içe aktarma', 'İçe aktarma', async (s) => {
    await s.click('#btnIceAktar');
    await s.clock.runFor(40);
    await s.fill('#aktarMetin', 'Barkod;Ürün adı;Fiyat\n8690000000111;Çay 1 kg;130\n8690000000012;Şeftali suyu;34,90');
    await s.click('#aktarUygula');
  }],
  ['hepsini sil', 'Tüm ürünleri silme', async (s) => {
    await s.click('.gez[data-bolum=ayarlar]');
    await s.click('#btnHepsiniSil');
    await s.click('.gez[data-bolum=urunler]');
  }],
];

for (const [ad, yazi, yap] of ISLEMLER) {
  test(`undo after ${ad}: the button, Ctrl+Z outside text fields, and across a reload`, async () => {
    const { sayfa, baglam } = await lumbraAc(tarayici(), { urunler: URUNLER });
    const once = await depodakiUrunler(sayfa);
    assert.equal(await sayfa.isDisabled('#btnGeriAl'), true, 'nothing to undo at first');
    await yap(sayfa);
    await kayitBekle(sayfa);
    assert.notDeepEqual(await depodakiUrunler(sayfa), once, 'the operation changed the list');
    assert.equal(await sayfa.isDisabled('#btnGeriAl'), false);
    assert.equal(await sayfa.getAttribute('#btnGeriAl', 'title'), 'Geri al: ' + yazi);
    // Ctrl+Z in a text field is the field's own.
    await sayfa.click('#ara');
    await sayfa.keyboard.press('Control+z');
    await sayfa.clock.runFor(1000);
    await kayitBekle(sayfa);
    assert.notDeepEqual(await depodakiUrunler(sayfa), once, 'Ctrl+Z in the search box undoes no list change');
    // The snapshot outlives a reload of the page.
    const depo = await sayfa.evaluate(() => Object.assign({}, window.__depo));
    await baglam.close();
    const ikinci = await lumbraAc(tarayici(), { depo });
    const s2 = ikinci.sayfa;
    assert.equal(await s2.isDisabled('#btnGeriAl'), false, 'still there after a reload');
    await s2.evaluate(() => document.activeElement.blur());
    await s2.keyboard.press('Control+z');
    await kayitBekle(s2);
    assert.deepEqual(await depodakiUrunler(s2), once, 'exactly the products as they were');
    assert.equal(await s2.isDisabled('#btnGeriAl'), true, 'one step only');
    assert.match(await s2.$eval('#bildirim', (k) => k.lastElementChild?.textContent ?? ''), /geri alındı/);
    await kapat(s2);
  });
}
