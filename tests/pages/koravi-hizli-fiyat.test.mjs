// The management screen's quick price box: what a typed code or name finds, and that a list
// changed meanwhile (an import) is searched as it is now.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { urun } from './lumbra-yardimci.mjs';
import { kioskAc, yonetimAc } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();
const PIN = '2468';

async function ipucu(sayfa, yazi) {
  await sayfa.fill('#hAra', yazi);
  await sayfa.dispatchEvent('#hAra', 'input');
  return sayfa.textContent('#hIpucu');
}

test('the quick price box finds products by code and by name, and searches the list as changed', async () => {
  const k = await kioskAc(tarayici(), {
    belgeler: {
      'fiyat-ayar': { pin: PIN },
      urunler: [
        urun({ id: 'p1', barkod: '8690000000005', ad: 'Kaşar Peyniri', fiyat: 120 }),
        urun({ id: 'p2', barkod: '8690000000012', ad: 'Süt 1 L', fiyat: 30 }),
        urun({ id: 'p3', barkod: '', ad: 'Günlük Süt', fiyat: 35 }),
        urun({ id: 'p4', barkod: '4006381333931', ad: 'ÇAY', fiyat: 50 }),
      ],
    },
  });
  try {
    await yonetimAc(k.sayfa, PIN);
    await k.sayfa.click('.sekmeler button[data-sekme="urun"]');
    const tablo = [
      ['8690000000005', 'Kaşar Peyniri · şu an ₺120,00'],
      ['  8690000000012 ', 'Süt 1 L · şu an ₺30,00'],
      ['4006381333931', 'ÇAY · şu an ₺50,00'],
      ['süt', 'Süt 1 L · şu an ₺30,00'], // the first in list order
      ['SÜT', 'Süt 1 L · şu an ₺30,00'],
      ['günlük', 'Günlük Süt · şu an ₺35,00'],
      ['kasar', 'Kaşar Peyniri · şu an ₺120,00'], // Turkish letters folded
      ['cay', 'ÇAY · şu an ₺50,00'],
      ['peyniri', 'Kaşar Peyniri · şu an ₺120,00'],
      ['l günlük', 'Bulunamadı'], // never across two names
      ['sü', 'Bulunamadı'], // a name needs three letters
      ['869000000', 'Bulunamadı'],
      ['zeytin', 'Bulunamadı'],
      ['', ''],
    ];
    for (const [yazi, beklenen] of tablo) assert.equal(await ipucu(k.sayfa, yazi), beklenen, JSON.stringify(yazi));

    // An import adds one product and renames another: the box finds them as they are now.
    await k.sayfa.click('#aMetin');
    await k.sayfa.keyboard.insertText('8690000000029;Zeytin;90\n8690000000012;Yayık Ayranı;31');
    await k.sayfa.click('#aAktar');
    await k.sayfa.waitForFunction(() => !document.getElementById('aAktar').disabled);
    await k.sayfa.click('.sekmeler button[data-sekme="urun"]');
    assert.equal(await ipucu(k.sayfa, 'zeytin'), 'Zeytin · şu an ₺90,00');
    assert.equal(await ipucu(k.sayfa, 'ayran'), 'Yayık Ayranı · şu an ₺31,00');
    assert.equal(await ipucu(k.sayfa, 'süt'), 'Günlük Süt · şu an ₺35,00');
    assert.deepEqual(k.hatalar, []);
  } finally {
    await k.baglam.close();
  }
});
