// LUMBRA's import: pastes and files (UTF-8, else Windows-1254), the preview, updates of known
// barcodes and additions of new ones. The two CSV files under veri/ were saved by LibreOffice Calc
// from veri/lumbra-fiyatlar.fods (tools/lumbra-csv-ornek.sh makes them again).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { kok } from './ortam.mjs';
import { ortakTarayici, kapat, lumbraAc, kayitBekle, depodakiUrunler, urun, SAAT } from './lumbra-yardimci.mjs';

const tarayici = ortakTarayici();

const veri = (ad) => path.join(kok, 'tests/pages/veri', ad);


async function sonBildirim(sayfa) {
  return sayfa.$$eval('#bildirim .bld', (l) => { const d = l.at(-1); return d ? [d.className.replace('bld', '').trim(), d.textContent] : null; });
}

async function yapistir(sayfa, metin) {
  await sayfa.keyboard.press('Escape');
  await sayfa.click('#btnIceAktar');
  await sayfa.clock.runFor(40);
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'aktarMetin');
  await sayfa.fill('#aktarMetin', metin);
  return sayfa.textContent('#aktarOnizleme');
}

test('import onto existing products: what each kind of row keeps and changes', async () => {
  const tabanlar = {
    bos: urun({ id: 'bos', barkod: '1001', ad: 'Süt 1 lt', fiyat: 30, eski: 35, birim: 'lt', miktar: 1, mensei: 'Türkiye', raf: 'A1', kategori: 'Süt' }),
    birim: urun({ id: 'birim', barkod: '1002', ad: 'Un', fiyat: 40, birim: 'kg', miktar: 5 }),
    fiyatsiz: urun({ id: 'fiyatsiz', barkod: '1003', ad: 'Şeker', fiyat: 50, eski: 60 }),
    indirimSonu: urun({ id: 'indirimSonu', barkod: '1004', ad: 'Tuz', fiyat: 8, eski: 10 }),
    ayni: urun({ id: 'ayni', barkod: '1005', ad: 'Pirinç', fiyat: 70, eski: 0 }),
    barkodsuz: urun({ id: 'barkodsuz', barkod: '', ad: 'Ekmek', fiyat: 10 }),
  };
  const sayfa = await lumbraAc(tarayici(), { urunler: Object.values(tabanlar), ayar: { mensei: 'Yerli' } }).then((r) => r.sayfa);
  const metin = [
    'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori',
    '1001;;32,50;;;;;;', // empty name, unit and old price cells: name and unit stay, discount ends
    '1002;Un tam buğday;40;;Adet;;;B2;', // "Adet" never replaces a unit; same price: no mark
    '1003;Toz şeker;;;gr;1000;Brezilya;;Şekerleme', // no price: price and old price stay
    '1004;;8;;;;;;', // price alone: the old price becomes 0
    '1005;;70;;;;;;', // unchanged price and old price: not counted
    ';Ekmek;12;;;;;;', // no barcode: a new product, never an update
    ';;5;;;;;;', // neither name nor barcode: dropped by the parser
    '2001;;15;;;;;;', // unknown barcode without a name: skipped
    '2002;Simit;0;;;;;;', // unknown barcode, price 0: skipped
    '2003;Çörek;7,5;;adet;;;;Fırın', // new
  ].join('\n');
  assert.equal(await yapistir(sayfa, metin),
    // The counts are what the import then does.
    '9 satır okundu · 2 yeni ürün · 2 güncelleme · 2 satır alınmayacak (adı ya da fiyatı yok). İlk satır:  · ₺32,50');
  assert.equal(await sayfa.isEnabled('#aktarUygula'), true);
  const an = await sayfa.evaluate(() => Date.now());
  await sayfa.click('#aktarUygula');
  assert.equal(await sayfa.isVisible('#dlgAktar'), false);
  // Said once the list is stored.
  assert.equal(await sonBildirim(sayfa), null);
  await kayitBekle(sayfa);
  assert.deepEqual(await sonBildirim(sayfa), ['ok', '2 ürün eklendi, 2 ürünün fiyatı güncellendi.']);
  const depo = await depodakiUrunler(sayfa);
  const bul = (id) => depo.find((u) => u.id === id);
  const eski = SAAT - 86400000;
  const beklenen = [
    ['bos', { ad: 'Süt 1 lt', fiyat: 32.5, eski: 0, birim: 'lt', miktar: 1, fiyatTarih: an }],
    ['birim', { ad: 'Un tam buğday', fiyat: 40, eski: 0, birim: 'kg', miktar: 5, raf: 'B2', fiyatTarih: eski }],
    ['fiyatsiz', { ad: 'Toz şeker', fiyat: 50, eski: 60, birim: 'g', miktar: 1000, mensei: 'Brezilya', kategori: 'Şekerleme', fiyatTarih: eski }],
    ['indirimSonu', { ad: 'Tuz', fiyat: 8, eski: 0, fiyatTarih: an }],
    ['ayni', { fiyat: 70, eski: 0, fiyatTarih: eski }],
    ['barkodsuz', { ad: 'Ekmek', fiyat: 10 }],
  ];
  for (const [id, alanlar] of beklenen) {
    for (const [a, v] of Object.entries(alanlar)) assert.deepEqual(bul(id)[a], v, `${id}.${a}`);
  }
  const yeniler = depo.slice(6);
  assert.deepEqual(yeniler.map((u) => [u.barkod, u.ad, u.fiyat, u.mensei, u.kategori, u.adet, u.eklendi, u.fiyatTarih]), [
    ['', 'Ekmek', 12, 'Yerli', '', 1, an, an],
    ['2003', 'Çörek', 7.5, 'Yerli', 'Fırın', 1, an, an],
  ], 'new products at the end, with the default origin');
  assert.ok(yeniler.every((u) => typeof u.id === 'string' && u.id));
  assert.equal(await sayfa.textContent('#ozSecili'), '0', 'imported products are not selected');
  await kapat(sayfa);
});

test('two rows with one new barcode add one product and update it; nothing parsed disables "Aktar"', async () => {
  const sayfa = await lumbraAc(tarayici(), { urunler: [] }).then((r) => r.sayfa);
  assert.equal(await yapistir(sayfa, ''), 'Henüz okunacak satır yok.');
  assert.equal(await sayfa.isEnabled('#aktarUygula'), false);
  assert.equal(await yapistir(sayfa, ';;;\n\n'), 'Henüz okunacak satır yok.');
  // No header: barcode, name, price, old price.
  const onizleme = await yapistir(sayfa, '8690000000111\tÇay 1 kg\t120,00\n8690000000111\tÇay 1 kg\t125,50\t140');
  assert.equal(onizleme, '2 satır okundu · 1 yeni ürün · 1 güncelleme. İlk satır: Çay 1 kg · ₺120,00');
  assert.equal(await sayfa.innerHTML('#aktarOnizleme'), '<b>2</b> satır okundu · <b>1</b> yeni ürün · <b>1</b> güncelleme. İlk satır: Çay 1 kg · ₺120,00');
  await sayfa.click('#aktarUygula');
  await kayitBekle(sayfa);
  assert.deepEqual(await sonBildirim(sayfa), ['ok', '1 ürün eklendi, 1 ürünün fiyatı güncellendi.']);
  const depo = await depodakiUrunler(sayfa);
  assert.deepEqual(depo.map((u) => [u.barkod, u.ad, u.fiyat, u.eski]), [['8690000000111', 'Çay 1 kg', 125.5, 140]]);
  // The same rows again are now both updates.
  assert.equal(await yapistir(sayfa, '8690000000111\tÇay 1 kg\t120,00\n8690000000111\tÇay 1 kg\t125,50\t140'),
    '2 satır okundu · 0 yeni ürün · 1 güncelleme. İlk satır: Çay 1 kg · ₺120,00');
  // Opening the dialog again starts empty.
  await sayfa.keyboard.press('Escape');
  assert.equal(await yapistir(sayfa, ''), 'Henüz okunacak satır yok.');
  await kapat(sayfa);
});

test('files saved by LibreOffice Calc as UTF-8 and as Windows-1254 read the same', async () => {
  const utf8 = readFileSync(veri('lumbra-fiyatlar-utf8.csv'));
  const ansi = readFileSync(veri('lumbra-fiyatlar-1254.csv'));
  // The fixtures are what they claim to be: the Turkish letters are one byte each in the ANSI file.
  assert.notDeepEqual(utf8, ansi);
  assert.equal(new TextDecoder('windows-1254').decode(ansi), utf8.toString('utf8'));
  assert.throws(() => new TextDecoder('utf-8', { fatal: true }).decode(ansi));
  const metin = utf8.toString('utf8');
  for (const [ad, dosya] of [['utf8', 'lumbra-fiyatlar-utf8.csv'], ['1254', 'lumbra-fiyatlar-1254.csv']]) {
    const sayfa = await lumbraAc(tarayici(), {
      urunler: [urun({ id: 'var', barkod: '8690000000012', ad: 'Şeftali suyu', fiyat: 30, birim: 'adet' })],
    }).then((r) => r.sayfa);
    await sayfa.click('#btnIceAktar');
    await sayfa.setInputFiles('#aktarDosya', veri(dosya));
    await sayfa.waitForFunction(() => document.getElementById('aktarMetin').value !== '');
    assert.equal(await sayfa.inputValue('#aktarMetin'), metin, ad + ': decoded text');
    assert.equal(await sayfa.textContent('#aktarOnizleme'),
      '3 satır okundu · 2 yeni ürün · 1 güncelleme. İlk satır: Şeftali suyu 1 lt · ₺34,90', ad);
    const an = await sayfa.evaluate(() => Date.now());
    await sayfa.click('#aktarUygula');
    await kayitBekle(sayfa);
    assert.deepEqual(await sonBildirim(sayfa), ['ok', '2 ürün eklendi, 1 ürünün fiyatı güncellendi.'], ad);
    const depo = await depodakiUrunler(sayfa);
    assert.deepEqual(depo.map((u) => [u.barkod, u.ad, u.fiyat, u.eski, u.birim, u.miktar, u.mensei, u.raf, u.kategori, u.fiyatTarih]), [
      ['8690000000012', 'Şeftali suyu 1 lt', 34.9, 39.9, 'lt', 1, 'Türkiye', 'İçecek-3', 'İçecek', an],
      ['8690000000029', 'Çiğ köfte "acılı"; 400 g', 1234.5, 0, 'g', 400, 'Şanlıurfa', 'Şarküteri-1', 'Şarküteri', an],
      ['8690000000000', 'IĞDIR KAYISISI İRİ', 249.99, 0, 'kg', 1, 'Iğdır', 'Kuru-2', 'Kuruyemiş', an],
    ], ad);
    // The imported names are searchable the Turkish way.
    await sayfa.fill('#ara', 'ığdır');
    await sayfa.clock.runFor(120);
    assert.deepEqual(await sayfa.$$eval('#satirlar .c-ad b', (l) => l.map((b) => b.textContent)), ['IĞDIR KAYISISI İRİ'], ad);
    await kapat(sayfa);
  }
});

test('a file dropped on the main window opens the import with it; not while another dialog is open', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'a', barkod: '8690000000111', ad: 'Çay 1 kg', fiyat: 125.5 })] });
  const birak = (secici) => sayfa.evaluate((secici) => {
    const dt = new DataTransfer();
    dt.items.add(new File(['Barkod;Ürün adı;Fiyat\n8690000000012;Şeftali suyu 1 lt;34,90\n'], 'liste.csv', { type: 'text/csv' }));
    const el = document.querySelector(secici);
    for (const tur of ['dragenter', 'dragover', 'drop']) el.dispatchEvent(new DragEvent(tur, { bubbles: true, cancelable: true, dataTransfer: dt }));
  }, secici);
  // Another dialog open: the drop on the window behind it is no import.
  await sayfa.keyboard.press('Control+n');
  await sayfa.clock.runFor(40);
  await birak('#satirlar');
  await sayfa.clock.runFor(100);
  assert.equal(await sayfa.evaluate(() => document.getElementById('dlgAktar').classList.contains('acik')), false, 'no import over another dialog');
  await sayfa.keyboard.press('Escape');
  await sayfa.clock.runFor(40);
  await birak('#satirlar');
  await sayfa.waitForFunction(() => document.getElementById('aktarMetin').value !== '');
  assert.equal(await sayfa.evaluate(() => document.getElementById('dlgAktar').classList.contains('acik')), true, 'the import dialog is open');
  assert.match(await sayfa.textContent('#aktarOnizleme'), /^1 satır okundu · 1 yeni ürün/);
  await kapat(sayfa);
});
