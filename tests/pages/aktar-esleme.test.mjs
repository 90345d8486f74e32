// Price headers in both programs' imports: headers that spreadsheets write are recognised as they
// stand; a first row that is a header but names no price column brings up the column-mapping
// step (each column → a field or "kullanma"), and the preview and the import then follow the
// mapping. Nothing is imported before a price column is chosen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';
import { lumbraAc, kapat, kayitBekle, depodakiUrunler, urun as lUrun, ean13 } from './lumbra-yardimci.mjs';
import { kioskIle, belge, kayit, bildirimler, yonetimAc } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();
const PIN = '2468';

// [header row, data row, mapping the user chooses (column header → field) or null when the
// header is recognised as it stands]. Each data row holds the product's name and the price 24,50
// ("{b}" is where its barcode goes, "{ad}" its name); other numbers are decoys.
const DURUMLAR = [
  ['Barkod;Ürün adı;Satış Fiyatı (TL)', '{b};{ad};24,50', null],
  ['Barkod;Ürün adı;Fiyat (₺)', '{b};{ad};24,50', null],
  ['Barkod;Ürün adı;KDV Dahil Satış Fiyatı', '{b};{ad};24,50', null],
  ['Barkod;Ürün adı;Fiyat TL', '{b};{ad};24,50', null],
  ['Barkod;Ürün Adı;Alış Fiyatı (TL);Satış Fiyatı (TL)', '{b};{ad};18,00;24,50', null],
  // A header with a name but no price column.
  ['Barkod;Ürün adı;Tutar', '{b};{ad};24,50', { Tutar: 'fiyat' }],
  // Nothing recognised at all, and no barcode: the header is still a header (no number in it,
  // numbers under it), not a product called "Tutar".
  ['Etiket;Tutar', '{ad};24,50', { Etiket: 'ad', Tutar: 'fiyat' }],
  // A column left at "kullanma" is not read, whatever numbers it holds.
  ['Kod;Ürün adı;Tutar;Etiket', '{b};{ad};49,00;24,50', { Kod: 'barkod', Etiket: 'fiyat' }],
];

const satirYap = (kalip, i) => kalip.replace('{b}', ean13(String(869100000000 + i))).replace('{ad}', 'Ürün ' + i);
const barkodlu = (d) => d[1].includes('{b}');

async function sonBildirim(sayfa) {
  return sayfa.$$eval('#bildirim .bld', (l) => { const d = l.at(-1); return d ? [d.className.replace('bld', '').trim(), d.textContent] : null; });
}

// The mapping step's lists by their column header, in column order: [label, chosen field].
async function eslemeler(sayfa, kap) {
  return sayfa.$$eval(`#${kap} select`, (l) => l.map((s) => [s.labels[0] ? s.labels[0].textContent : '', s.value]));
}

test('LUMBRA: price headers recognised as written; otherwise the mapping step, and the import follows it', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [] });
  try {
    for (const [i, d] of DURUMLAR.entries()) {
      const [baslik, kalip, esleme] = d;
      const ad = 'Ürün ' + i;
      await sayfa.click('#btnIceAktar');
      await sayfa.clock.runFor(40);
      await sayfa.fill('#aktarMetin', baslik + '\n' + satirYap(kalip, i));
      assert.equal(await sayfa.isVisible('#aktarEsleme'), esleme !== null, baslik + ': mapping step shown');
      if (esleme) {
        assert.equal(await sayfa.isEnabled('#aktarUygula'), false, baslik + ': nothing to import before a price column is chosen');
        assert.equal(await sayfa.textContent('#aktarOnizleme'),
          '1 satır okundu · fiyat sütunu tanınmadı: aşağıda her sütunun ne olduğunu seçin.', baslik);
        // Recognised columns start on their field, the others on "kullanma".
        const basliklar = baslik.split(';');
        const ilk = await eslemeler(sayfa, 'aktarEsleme');
        assert.deepEqual(ilk.map((e) => e[0]), basliklar, baslik);
        assert.ok(ilk.every(([b, v]) => (['Barkod', 'Ürün adı'].includes(b) ? v !== '' : v === '')), baslik + ': ' + JSON.stringify(ilk));
        for (const [sutun, alan] of Object.entries(esleme)) await sayfa.getByLabel(sutun, { exact: true }).selectOption(alan);
      }
      assert.equal(await sayfa.textContent('#aktarOnizleme'), `1 satır okundu · 1 yeni ürün · 0 güncelleme. İlk satır: ${ad} · ₺24,50`, baslik);
      assert.equal(await sayfa.isEnabled('#aktarUygula'), true, baslik);
      await sayfa.click('#aktarUygula');
      await kayitBekle(sayfa);
      assert.deepEqual(await sonBildirim(sayfa), ['ok', '1 ürün eklendi, 0 ürünün fiyatı güncellendi.'], baslik);
      const son = (await depodakiUrunler(sayfa)).at(-1);
      assert.deepEqual([son.barkod, son.ad, son.fiyat, son.eski], [barkodlu(d) ? ean13(String(869100000000 + i)) : '', ad, 24.5, 0], baslik);
    }
    assert.equal((await depodakiUrunler(sayfa)).length, DURUMLAR.length);
  } finally {
    await kapat(sayfa);
  }
});

test('KORAVI: price headers recognised as written; otherwise the mapping step, and the import follows it', kioskIle(tarayici, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: [] },
}, async (sayfa) => {
  await yonetimAc(sayfa, PIN);
  for (const [i, d] of DURUMLAR.entries()) {
    const [baslik, kalip, esleme] = d;
    await sayfa.click('#aMetin');
    await sayfa.keyboard.insertText(baslik + '\n' + satirYap(kalip, i));
    assert.equal(await sayfa.isVisible('#aEsleme'), esleme !== null, baslik + ': mapping step shown');
    if (esleme) {
      assert.equal(await sayfa.textContent('#aDurum'), '1 satır okundu · fiyat sütunu tanınmadı: aşağıda her sütunun ne olduğunu seçin.', baslik);
      assert.equal(await sayfa.isEnabled('#aAktar'), false, baslik);
      assert.deepEqual((await eslemeler(sayfa, 'aEsleme')).map((e) => e[0]), baslik.split(';'), baslik);
      for (const [sutun, alan] of Object.entries(esleme)) await sayfa.getByLabel(sutun, { exact: true }).selectOption(alan);
    }
    assert.equal(await sayfa.textContent('#aDurum'), '1 satır okundu', baslik);
    await sayfa.click('#aAktar');
    await sayfa.waitForFunction((n) => JSON.parse(window.__depo.urunler).length === n, i + 1);
    assert.deepEqual((await bildirimler(sayfa)).at(-1), { metin: '1 ürün eklendi, 0 fiyat güncellendi.', tur: 'ok' }, baslik);
    const son = (await belge(sayfa, 'urunler')).at(-1);
    assert.deepEqual([son.barkod, son.ad, son.fiyat], [barkodlu(d) ? ean13(String(869100000000 + i)) : '', 'Ürün ' + i, 24.5], baslik);
    // The step goes with the imported rows.
    assert.equal(await sayfa.isVisible('#aEsleme'), false, baslik);
  }
}));

test('the mapping step by keyboard: reached with Tab, changed with the arrow keys; one column per field; kept while the header stays', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [lUrun({ id: 'var', barkod: '8690000000005', ad: 'Süt', fiyat: 20 })] });
  try {
    await sayfa.click('#btnIceAktar');
    await sayfa.clock.runFor(40);
    await sayfa.fill('#aktarMetin', 'Barkod;Açıklama;Tutar;Etiket\n8690000000005;Süt 1 lt;49,00;24,50\n8690000000012;Ayran;30;15');
    assert.deepEqual(await eslemeler(sayfa, 'aktarEsleme'), [['Barkod', 'barkod'], ['Açıklama', 'ad'], ['Tutar', ''], ['Etiket', '']]);
    // Every list is reached with Tab from the text box, in column order, each named by its column.
    const adlar = [];
    for (let n = 0; n < 12 && adlar.length < 4; n++) {
      await sayfa.keyboard.press('Tab');
      const a = await sayfa.evaluate(() => {
        const e = document.activeElement;
        return e.tagName === 'SELECT' && e.closest('#aktarEsleme') ? e.labels[0].textContent : null;
      });
      if (a && !adlar.includes(a)) adlar.push(a);
    }
    assert.deepEqual(adlar, ['Barkod', 'Açıklama', 'Tutar', 'Etiket']);
    // A field belongs to one column: on the other lists it cannot be chosen.
    const secenekler = await sayfa.$$eval('#aktarEsleme select', (l) => [...l.at(-1).options].map((o) => [o.value, o.textContent, o.disabled]));
    assert.deepEqual(secenekler, [['', 'kullanma', false], ['barkod', 'Barkod', true], ['ad', 'Ürün adı', true], ['fiyat', 'Fiyat', false],
      ['eski', 'Eski fiyat', false], ['birim', 'Birim', false], ['miktar', 'Miktar', false], ['mensei', 'Menşe', false], ['raf', 'Raf', false],
      ['kategori', 'Kategori', false], ['id', 'Kimlik', false], ['tartiKod', 'Tartı kodu', false], ['adet', 'Etiket adedi', false],
      ['eklendi', 'Eklendi', false], ['fiyatTarih', 'Fiyat tarihi', false], ['basildi', 'Basıldı', false]]);
    // On "Etiket" (focused last) the arrow key passes the taken fields and lands on "Fiyat".
    await sayfa.keyboard.press('ArrowDown');
    assert.deepEqual(await eslemeler(sayfa, 'aktarEsleme'), [['Barkod', 'barkod'], ['Açıklama', 'ad'], ['Tutar', ''], ['Etiket', 'fiyat']]);
    assert.equal(await sayfa.textContent('#aktarOnizleme'), '2 satır okundu · 1 yeni ürün · 1 güncelleme. İlk satır: Süt 1 lt · ₺24,50');
    assert.equal(await sayfa.$eval('#aktarEsleme select[data-sutun="2"] option[value=fiyat]', (o) => o.disabled), true);
    // Moved to "Tutar": first freed on "Etiket".
    await sayfa.getByLabel('Etiket', { exact: true }).selectOption('');
    await sayfa.getByLabel('Tutar', { exact: true }).selectOption('fiyat');
    assert.deepEqual(await eslemeler(sayfa, 'aktarEsleme'), [['Barkod', 'barkod'], ['Açıklama', 'ad'], ['Tutar', 'fiyat'], ['Etiket', '']]);
    assert.equal(await sayfa.textContent('#aktarOnizleme'), '2 satır okundu · 1 yeni ürün · 1 güncelleme. İlk satır: Süt 1 lt · ₺49,00');
    // A recognised column set to "kullanma" is not read either: without names the new row is left out.
    await sayfa.getByLabel('Açıklama', { exact: true }).selectOption('');
    assert.equal(await sayfa.textContent('#aktarOnizleme'),
      '2 satır okundu · 0 yeni ürün · 1 güncelleme · 1 satır alınmayacak (adı ya da fiyatı yok). İlk satır:  · ₺49,00');
    await sayfa.getByLabel('Açıklama', { exact: true }).selectOption('ad');
    // Editing the rows keeps the choices; a different header starts again.
    await sayfa.fill('#aktarMetin', 'Barkod;Açıklama;Tutar;Etiket\n8690000000005;Süt 1 lt;51,00;24,50\n8690000000012;Ayran;30;15');
    assert.deepEqual(await eslemeler(sayfa, 'aktarEsleme'), [['Barkod', 'barkod'], ['Açıklama', 'ad'], ['Tutar', 'fiyat'], ['Etiket', '']]);
    assert.equal(await sayfa.textContent('#aktarOnizleme'), '2 satır okundu · 1 yeni ürün · 1 güncelleme. İlk satır: Süt 1 lt · ₺51,00');
    await sayfa.fill('#aktarMetin', 'Barkod;Ad;Tutar\n8690000000005;Süt 1 lt;51,00');
    assert.deepEqual(await eslemeler(sayfa, 'aktarEsleme'), [['Barkod', 'barkod'], ['Ad', 'ad'], ['Tutar', '']]);
    assert.equal(await sayfa.isEnabled('#aktarUygula'), false);
    // A header that names its price: the step goes away.
    await sayfa.fill('#aktarMetin', 'Barkod;Ad;Fiyat\n8690000000005;Süt 1 lt;51,00');
    assert.equal(await sayfa.isVisible('#aktarEsleme'), false);
    assert.equal(await sayfa.isEnabled('#aktarUygula'), true);
  } finally {
    await kapat(sayfa);
  }
});

test('an import that would store no price is never a green notice; before the mapping nothing is written', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [lUrun({ id: 'var', barkod: '8690000000005', ad: 'Süt', fiyat: 20 })] });
  try {
    await sayfa.click('#btnIceAktar');
    await sayfa.clock.runFor(40);
    await sayfa.fill('#aktarMetin', 'Barkod;Ürün adı;Tutar\n8690000000005;Süt 1 lt;24,50\n8690000000012;Ayran;15');
    // "Aktar" is disabled; Enter on it or a click does nothing.
    await sayfa.click('#aktarUygula', { force: true });
    await kayitBekle(sayfa);
    assert.equal(await sayfa.isVisible('#dlgAktar'), true);
    assert.deepEqual(await sayfa.evaluate(() => window.__cagri.filter((c) => c[0] === 'tkVeriYaz').length), 0);
    // A column of names taken for the price: nothing to add, no price to change.
    await sayfa.getByLabel('Ürün adı', { exact: true }).selectOption('fiyat');
    assert.equal(await sayfa.textContent('#aktarOnizleme'),
      '2 satır okundu · 0 yeni ürün · 0 güncelleme · 1 satır alınmayacak (adı ya da fiyatı yok). İlk satır:  · ₺0,00');
    await sayfa.click('#aktarUygula');
    await kayitBekle(sayfa);
    assert.deepEqual(await sonBildirim(sayfa), ['', 'Hiçbir ürün eklenmedi, hiçbir fiyat değişmedi.']);
    assert.deepEqual((await depodakiUrunler(sayfa)).map((u) => [u.barkod, u.fiyat]), [['8690000000005', 20]]);
  } finally {
    await kapat(sayfa);
  }
});

test('KORAVI: before the mapping "Aktar" writes nothing; an import without prices is no green notice', kioskIle(tarayici, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: [] },
}, async (sayfa) => {
  await yonetimAc(sayfa, PIN);
  await sayfa.click('#aMetin');
  await sayfa.keyboard.insertText('Barkod;Ürün adı;Tutar\n8690000000005;Süt;24,50');
  await sayfa.click('#aAktar', { force: true });
  await sayfa.clock.runFor(1000);
  assert.deepEqual((await kayit(sayfa)).yazilar, []);
  assert.deepEqual(await bildirimler(sayfa), []);
  // Names taken for prices: a row without a price is not added.
  await sayfa.getByLabel('Ürün adı', { exact: true }).selectOption('fiyat');
  await sayfa.click('#aAktar');
  await sayfa.waitForFunction(() => document.querySelector('#bildirim .bld') !== null);
  assert.deepEqual(await bildirimler(sayfa), [{ metin: 'Hiçbir ürün eklenmedi, hiçbir fiyat değişmedi.', tur: '' }]);
  assert.deepEqual(await belge(sayfa, 'urunler'), []);
}));

test('urunleriCoz with a mapping: the first row is the header, each column as mapped, unknown fields and later duplicates ignored', async () => {
  const sayfa = await sayfaAc(tarayici(), bosSayfa());
  try {
    const u = (a) => ({ barkod: '', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '', ...a });
    const durumlar = [
      [['Kod;Ürün adı;Tutar;Etiket\n8690000000005;Süt;49,00;24,50', ['barkod', 'ad', '', 'fiyat']],
        [u({ barkod: '8690000000005', ad: 'Süt', fiyat: 24.5 })]],
      // A mapping shorter than the rows; a field named twice keeps its first column; no such field.
      [['A;B;C;D\nSüt;24,50;30;x', ['ad', 'fiyat', 'fiyat', 'renk']], [u({ ad: 'Süt', fiyat: 24.5 })]],
      // The header row is never data, even when it would read as a product.
      [['8690000000005;Süt;5\n8690000000012;Ayran;3', ['barkod', 'ad', 'fiyat']], [u({ barkod: '8690000000012', ad: 'Ayran', fiyat: 3 })]],
      // Spreadsheet rows as given.
      [[[['Etiket', 'Tutar', 'Grup'], ['Süt', '24.5', 'Süt ürünleri'], ['', '', '']], ['ad', 'fiyat', 'kategori']],
        [u({ ad: 'Süt', fiyat: 24.5, kategori: 'Süt ürünleri' })]],
      // Everything "kullanma": nothing is read.
      [['Etiket;Tutar\nSüt;24,50', ['', '']], []],
    ];
    const sonuc = await sayfa.evaluate((l) => l.map(([a]) => window.TK.urunleriCoz(...a)), durumlar);
    durumlar.forEach(([a, b], i) => assert.deepEqual(sonuc[i], b, JSON.stringify(a)));
    assert.deepEqual(sayfa.hatalar, []);
  } finally {
    await sayfa.close();
  }
});
