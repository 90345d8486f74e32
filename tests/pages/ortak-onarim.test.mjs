// What the page says when the host had to heal a document from its backup, or could not read it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, sayfaMetni, artifaktDizini } from './ortam.mjs';
import { bosSayfa, sahteBaglantilar } from './ortak-yardim.mjs';

const tarayici = ortakTarayici();
const URUNLER = JSON.stringify([{ id: 'a1', ad: 'Çay 1 kg', fiyat: '42,50', barkod: '8690000000012' }]);
const ONARILDI = 'Ürün listesi hasarlıydı; son sağlam kopyası geri yüklendi.';

// A page on the faked bindings, with the store and what the host's reads found set beforehand.
// `eskiHost`: a host from before healing, without tkVeriDurum.
async function ac(metin, { depo = {}, durum = {}, eskiHost = false } = {}) {
  const sayfa = await tarayici().newPage({ viewport: { width: 1366, height: 768 } });
  sayfa.hatalar = [];
  sayfa.on('pageerror', (e) => sayfa.hatalar.push(e));
  await sayfa.addInitScript(sahteBaglantilar);
  await sayfa.addInitScript(({ depo, durum, eskiHost }) => {
    Object.assign(window.__depo, depo);
    Object.assign(window.__durum, durum);
    if (eskiHost) delete window.tkVeriDurum;
  }, { depo, durum, eskiHost });
  await sayfa.goto('about:blank');
  await sayfa.setContent(metin);
  return sayfa;
}

const bildirimler = (sayfa) => sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => d.textContent));

test('the shared module says once what the host found while reading', async () => {
  const durumlar = [
    { durum: 'onarildi', ad: 'urunler', beklenen: [ONARILDI] },
    { durum: 'okunamadi', ad: 'urunler', beklenen: ['Ürün listesi okunamadı. Hasarlı dosya veri klasöründe saklandı.'] },
    { durum: 'onarildi', ad: 'etiket-ayar', beklenen: ['Kayıtlı ayarlar hasarlıydı; son sağlam kopyası geri yüklendi.'] },
    { durum: '', ad: 'urunler', beklenen: [] },
  ];
  for (const d of durumlar) {
    const sayfa = await ac(bosSayfa(), { depo: { [d.ad]: '[1]' }, durum: d.durum ? { [d.ad]: d.durum } : {} });
    const sonuc = await sayfa.evaluate(async (ad) => [await TK.oku(ad), await TK.oku(ad)], d.ad);
    assert.deepEqual(sonuc, [[1], [1]], d.durum);
    assert.deepEqual(await bildirimler(sayfa), d.beklenen, d.durum);
    assert.deepEqual(sayfa.hatalar, []);
    await sayfa.close();
  }
  // A host without the question: reads as before, nothing said.
  const sayfa = await ac(bosSayfa(), { depo: { urunler: '[2]' }, eskiHost: true });
  assert.deepEqual(await sayfa.evaluate(async () => [await TK.oku('urunler'), await TK.veriDurumu('urunler')]),
    [[2], '']);
  assert.deepEqual(await bildirimler(sayfa), []);
  assert.deepEqual(sayfa.hatalar, []);
  await sayfa.close();
});

test('LUMBRA: a healed list is shown with the notice; an unreadable one is not shown as a shop without products',
  async () => {
    const metin = sayfaMetni('yerel', 'lumbra');
    const onarilan = await ac(metin, { depo: { urunler: URUNLER }, durum: { urunler: 'onarildi' } });
    await onarilan.waitForFunction(() => document.querySelectorAll('#satirlar tr').length === 1);
    assert.deepEqual(await bildirimler(onarilan), [ONARILDI]);
    assert.equal(await onarilan.isVisible('#bosDurum'), false);
    await onarilan.screenshot({ path: `${artifaktDizini}/lumbra-onarildi.png` });
    assert.deepEqual(onarilan.hatalar, []);
    await onarilan.close();

    for (const durum of ['okunamadi', '']) {
      const sayfa = await ac(metin, { durum: durum ? { urunler: durum } : {} });
      await sayfa.waitForSelector('#bosDurum', { state: 'visible' });
      const baslik = await sayfa.textContent('#bosDurum b');
      if (durum) {
        assert.equal(baslik, 'Ürün listesi okunamadı');
        assert.match(await sayfa.textContent('#bosDurum'), /hasarlı dosya veri klasöründe saklandı/);
        await sayfa.screenshot({ path: `${artifaktDizini}/lumbra-okunamadi.png` });
      } else {
        assert.equal(baslik, 'Henüz ürün yok');
      }
      assert.deepEqual(sayfa.hatalar, []);
      await sayfa.close();
    }
  });
