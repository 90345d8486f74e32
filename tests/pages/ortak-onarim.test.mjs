// What the pages say when the host had to heal a damaged document from its backup, or could read
// neither: once as a notice, and for the product list in place of "no products yet".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, sayfaMetni, artifaktDizini } from './ortam.mjs';
import { bosSayfa } from './ortak-yardim.mjs';

const tarayici = ortakTarayici();
const CAY = { id: 'a1', barkod: '8690000000012', ad: 'Çay 1 kg', fiyat: 42.5, eski: 0, birim: 'adet', miktar: 0, adet: 1 };
const URUNLER = JSON.stringify([CAY]);
const ONARILDI = 'Ürün listesi hasarlıydı; son sağlam kopyası geri yüklendi.';
const OKUNAMADI = 'Ürün listesi okunamadı. Hasarlı dosya veri klasöründe saklandı.';
const KESIK = URUNLER.slice(0, 20);

// The host's data folder as a map of file names to texts, with the host's reading rule: a document
// that is not whole JSON is answered from a whole ".bak", which is put back, the damaged file kept
// beside it; when neither is whole both move aside and the answer is "". tkVeriDurum answers once
// what the last read of a document found. `eskiHost`: a host from before healing (no tkVeriDurum,
// damaged text answered as it is).
function onaranHost({ dosyalar, eskiHost }) {
  const disk = { ...dosyalar };
  const bulunan = {};
  window.__disk = disk;
  window.__yazilan = [];
  const tam = (t) => {
    if (t.startsWith('\ufeff') || t.includes('\0')) return false;
    try {
      JSON.parse(t);
      return true;
    } catch (e) {
      return false;
    }
  };
  window.tkVeri = async (ad) => {
    const yol = ad + '.json';
    delete bulunan[ad];
    if (!(yol in disk)) return '';
    const t = disk[yol];
    if (eskiHost || tam(t)) return t;
    disk[yol + '.hasarli'] = t;
    const bak = disk[yol + '.bak'];
    if (bak !== undefined && tam(bak)) {
      disk[yol] = bak;
      bulunan[ad] = 'onarildi';
      return bak;
    }
    delete disk[yol];
    if (bak !== undefined) {
      disk[yol + '.bak.hasarli'] = bak;
      delete disk[yol + '.bak'];
    }
    bulunan[ad] = 'okunamadi';
    return '';
  };
  if (!eskiHost) {
    window.tkVeriDurum = async (ad) => {
      const d = bulunan[ad] || '';
      delete bulunan[ad];
      return d;
    };
  }
  window.tkVeriYaz = async (ad, metin) => {
    const yol = ad + '.json';
    window.__yazilan.push(ad);
    if (yol in disk) disk[yol + '.bak'] = disk[yol];
    disk[yol] = metin;
    return true;
  };
  window.tkDisaKaydet = async () => '';
  window.tkSurum = async () => '1.1.0';
  window.tkKapat = async () => null;
}

async function ac(metin, { dosyalar = {}, eskiHost = false, hazir = null, genislik = 1366, yukseklik = 768 } = {}) {
  const baglam = await tarayici().newContext({ viewport: { width: genislik, height: yukseklik }, locale: 'tr-TR' });
  const sayfa = await baglam.newPage();
  sayfa.hatalar = [];
  sayfa.on('pageerror', (e) => sayfa.hatalar.push(e));
  await sayfa.addInitScript(onaranHost, { dosyalar, eskiHost });
  await sayfa.goto('about:blank');
  await sayfa.setContent(metin);
  if (hazir) await sayfa.waitForFunction(hazir);
  return sayfa;
}

async function kapat(sayfa) {
  assert.deepEqual(sayfa.hatalar.map(String), []);
  await sayfa.context().close();
}

const bildirimler = (sayfa) => sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => d.textContent));

test('the shared module says once what the host found, and remembers a list it could not read', async () => {
  const durumlar = [
    { ad: 'damaged with a whole backup', dosyalar: { 'urunler.json': KESIK, 'urunler.json.bak': URUNLER },
      okunan: [[CAY], [CAY]], bildirim: [ONARILDI], okunamadi: false },
    { ad: 'both damaged', dosyalar: { 'urunler.json': '\0\0\0\0', 'urunler.json.bak': '<html>' },
      okunan: [null, null], bildirim: [OKUNAMADI], okunamadi: true },
    { ad: 'damaged without a backup', dosyalar: { 'urunler.json': '' + KESIK },
      okunan: [null, null], bildirim: [OKUNAMADI], okunamadi: true },
    { ad: 'whole', dosyalar: { 'urunler.json': URUNLER }, okunan: [[CAY], [CAY]], bildirim: [], okunamadi: false },
    { ad: 'never written', dosyalar: {}, okunan: [null, null], bildirim: [], okunamadi: false },
  ];
  for (const d of durumlar) {
    for (const yol of ['oku', 'okuMetin']) {
      const sayfa = await ac(bosSayfa(), { dosyalar: d.dosyalar });
      const sonuc = await sayfa.evaluate(async (yol) => {
        const a = await TK[yol]('urunler');
        const b = await TK[yol]('urunler');
        return { okunan: [a, b], okunamadi: TK.veriOkunamadi('urunler') };
      }, yol);
      const beklenen = yol === 'oku' ? d.okunan : d.okunan.map((u) => (u === null ? null : JSON.stringify(u)));
      assert.deepEqual(sonuc, { okunan: beklenen, okunamadi: d.okunamadi }, d.ad + ' / ' + yol);
      assert.deepEqual(await bildirimler(sayfa), d.bildirim, d.ad + ' / ' + yol);
      await kapat(sayfa);
    }
  }

  // Other documents name themselves as settings or statistics.
  let sayfa = await ac(bosSayfa(), { dosyalar: { 'etiket-ayar.json': '{"a":', 'etiket-ayar.json.bak': '{"a":1}' } });
  assert.deepEqual(await sayfa.evaluate(() => TK.oku('etiket-ayar')), { a: 1 });
  assert.deepEqual(await bildirimler(sayfa), ['Kayıtlı ayarlar hasarlıydı; son sağlam kopyası geri yüklendi.']);
  await kapat(sayfa);
  sayfa = await ac(bosSayfa(), { dosyalar: { 'fiyat-istatistik.json': '' } });
  assert.equal(await sayfa.evaluate(() => TK.oku('fiyat-istatistik')), null);
  assert.deepEqual(await bildirimler(sayfa), ['Kayıtlı istatistik okunamadı. Hasarlı dosya veri klasöründe saklandı.']);
  await kapat(sayfa);

  // An unreadable list stays so until something is stored under its name.
  sayfa = await ac(bosSayfa(), { dosyalar: { 'urunler.json': KESIK } });
  assert.deepEqual(await sayfa.evaluate(async () => {
    await TK.oku('urunler');
    const once = TK.veriOkunamadi('urunler');
    const ayar = TK.veriOkunamadi('etiket-ayar');
    await TK.yaz('urunler', [], true);
    return [once, ayar, TK.veriOkunamadi('urunler')];
  }), [true, false, false]);
  await kapat(sayfa);

  // A host without the question: reads as before, nothing said.
  sayfa = await ac(bosSayfa(), { dosyalar: { 'urunler.json': URUNLER }, eskiHost: true });
  assert.deepEqual(await sayfa.evaluate(async () => [await TK.oku('urunler'), TK.veriOkunamadi('urunler')]), [[CAY], false]);
  assert.deepEqual(await bildirimler(sayfa), []);
  await kapat(sayfa);
});

const lumbraHazir = () => document.documentElement.dataset.hazir === '1';

test('LUMBRA: a healed list shows with the notice; an unreadable one is not shown as a shop without products', async () => {
  const metin = sayfaMetni('yerel', 'lumbra');
  let sayfa = await ac(metin, { dosyalar: { 'urunler.json': KESIK, 'urunler.json.bak': URUNLER }, hazir: lumbraHazir });
  await sayfa.waitForFunction(() => document.querySelectorAll('#satirlar tr').length === 1);
  assert.match(await sayfa.textContent('#satirlar'), /Çay 1 kg/);
  assert.deepEqual(await bildirimler(sayfa), [ONARILDI]);
  assert.equal(await sayfa.isVisible('#bosDurum'), false);
  assert.equal(await sayfa.isVisible('#okunamadiDurum'), false);
  await sayfa.screenshot({ path: `${artifaktDizini}/lumbra-onarildi.png` });
  await kapat(sayfa);

  sayfa = await ac(metin, { dosyalar: { 'urunler.json': KESIK, 'urunler.json.bak': '' }, hazir: lumbraHazir });
  await sayfa.waitForSelector('#okunamadiDurum', { state: 'visible' });
  assert.equal(await sayfa.textContent('#okunamadiDurum b'), 'Ürün listesi okunamadı');
  assert.equal(await sayfa.isVisible('#bosDurum'), false);
  assert.deepEqual(await bildirimler(sayfa), [OKUNAMADI]);
  await sayfa.screenshot({ path: `${artifaktDizini}/lumbra-okunamadi.png` });
  // Nothing was written on its own; the kept files are where the host put them.
  await sayfa.waitForTimeout(600);
  assert.deepEqual(await sayfa.evaluate(() => [window.__yazilan, Object.keys(window.__disk).sort()]),
    [[], ['urunler.json.bak.hasarli', 'urunler.json.hasarli']]);
  await kapat(sayfa);

  sayfa = await ac(metin, { hazir: lumbraHazir });
  await sayfa.waitForSelector('#bosDurum', { state: 'visible' });
  assert.equal(await sayfa.textContent('#bosDurum b'), 'Henüz ürün yok');
  assert.equal(await sayfa.isVisible('#okunamadiDurum'), false);
  assert.deepEqual(await bildirimler(sayfa), []);
  await kapat(sayfa);
});

test('KORAVI: the management screen says the list could not be read, and a healed list is found', async () => {
  const metin = sayfaMetni('yerel', 'koravi');
  const hazir = () => document.getElementById('magazaAd').textContent !== '';
  const okunamadiGorunur = (s) => s.evaluate(() => !document.getElementById('urunOkunamadi').classList.contains('gizli'));

  let sayfa = await ac(metin, { dosyalar: { 'urunler.json': '\0'.repeat(64), 'urunler.json.bak': KESIK }, hazir });
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld') !== null);
  assert.deepEqual(await bildirimler(sayfa), [OKUNAMADI]);
  assert.equal(await okunamadiGorunur(sayfa), true);
  assert.equal(await sayfa.textContent('#urunSayisi'), '0');
  // A customer scanning meanwhile is not told the shop does not sell the product, and the miss
  // is not counted as a code missing from the list.
  await sayfa.keyboard.press('Escape');
  await sayfa.focus('#gir');
  await sayfa.keyboard.type('8690000000012');
  await sayfa.keyboard.press('Enter');
  await sayfa.waitForSelector('#yok', { state: 'visible' });
  assert.equal(await sayfa.textContent('#yokBaslik'), 'Fiyat bilgisi şu anda gösterilemiyor');
  assert.equal(await sayfa.textContent('#duyuru'), 'Fiyat bilgisi şu anda gösterilemiyor. Lütfen mağaza personelimize danışın.');
  await sayfa.waitForTimeout(600);
  assert.deepEqual(await sayfa.evaluate(() => window.__yazilan), []);
  await kapat(sayfa);

  sayfa = await ac(metin, { dosyalar: { 'urunler.json': KESIK, 'urunler.json.bak': URUNLER }, hazir });
  await sayfa.waitForFunction(() => document.getElementById('urunSayisi').textContent === '1');
  assert.deepEqual(await bildirimler(sayfa), [ONARILDI]);
  assert.equal(await okunamadiGorunur(sayfa), false);
  await kapat(sayfa);

  sayfa = await ac(metin, { hazir });
  await sayfa.waitForTimeout(300);
  assert.equal(await okunamadiGorunur(sayfa), false);
  assert.deepEqual(await bildirimler(sayfa), []);
  // An empty list that was read fine: the product is simply not found.
  await sayfa.focus('#gir');
  await sayfa.keyboard.type('8690000000012');
  await sayfa.keyboard.press('Enter');
  await sayfa.waitForSelector('#yok', { state: 'visible' });
  assert.equal(await sayfa.textContent('#yokBaslik'), 'Ürün bulunamadı');
  await kapat(sayfa);
});
