// The export and import road between two PCs: what LUMBRA exports, another store imports to the
// same list; a re-import updates instead of adding; a price changed on one PC reaches the other;
// the kiosk finds weighed goods by the item code of a scale label after the import.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';
import { lumbraAc, kayitBekle, depodakiUrunler, urun, ean13, SAAT } from './lumbra-yardimci.mjs';
import { kioskAc, okut, ekran, belge, kayit, bildirimler, yonetimAc, BASLANGIC } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();

// 300 products as a shop has them: packaged goods with EAN-13 codes, weighed goods without a
// barcode but with the item code their scale prints, bakery items with neither. Some were never
// printed, some have more than one label.
function dukkan() {
  const l = [];
  for (let i = 0; i < 240; i++) {
    const u = urun({ id: 'p' + i, barkod: ean13('869' + String(100000000 + i)), ad: 'Paketli ürün ' + i, fiyat: 10 + i * 0.25,
      eski: i % 7 === 0 ? 20 + i : 0, birim: i % 3 === 0 ? 'g' : 'adet', miktar: i % 3 === 0 ? 500 : 0, mensei: 'Türkiye',
      raf: 'R' + (i % 9), kategori: 'Kuru gıda', adet: 1 + (i % 4) });
    if (i % 5 === 0) delete u.basildi;
    l.push(u);
  }
  for (let i = 0; i < 21; i++) {
    l.push(urun({ id: 't' + i, barkod: '', ad: 'Tartılı ürün ' + i, fiyat: 100 + i, birim: 'kg', mensei: 'Türkiye',
      kategori: 'Şarküteri', tartiKod: i === 0 ? '12345' : String(200 + i).padStart(5, '0') }));
  }
  for (let i = 0; i < 39; i++) {
    l.push(urun({ id: 'f' + i, barkod: '', ad: 'Fırın ürünü ' + i, fiyat: 5 + i * 0.5, mensei: 'Türkiye', kategori: 'Fırın',
      eklendi: SAAT - 86400000 * (i + 2) }));
  }
  return l;
}

async function disaAktar(urunler) {
  const { sayfa, baglam } = await lumbraAc(tarayici(), { urunler });
  await sayfa.click('#btnDisaAktar');
  await sayfa.clock.runFor(10);
  const [cagri] = await sayfa.evaluate(() => window.__cagri.filter((c) => c[0] === 'tkDisaKaydet'));
  await baglam.close();
  return cagri[2];
}

// Pastes the text into LUMBRA's import dialog; returns the preview line, then imports.
async function iceAktar(sayfa, metin) {
  await sayfa.keyboard.press('Escape');
  await sayfa.click('#btnIceAktar');
  await sayfa.clock.runFor(40);
  await sayfa.fill('#aktarMetin', metin);
  const on = await sayfa.textContent('#aktarOnizleme');
  await sayfa.click('#aktarUygula');
  await kayitBekle(sayfa);
  return on;
}

test('an export imported into another store gives the same list; again, nothing is added; a later price change updates', async () => {
  const a = dukkan();
  const dosya = await disaAktar(a);
  // The nine columns older readers know keep their place; the rest of the record follows them.
  assert.equal(dosya.split('\r\n')[0],
    'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori;Kimlik;Tartı kodu;Etiket adedi;Eklendi;Fiyat tarihi;Basıldı');

  const { sayfa: b, baglam } = await lumbraAc(tarayici(), { urunler: [] });
  try {
    assert.match(await iceAktar(b, dosya), /^300 satır okundu · 300 yeni ürün · 0 güncelleme\./);
    assert.deepEqual(await depodakiUrunler(b), a);

    // The same file, or a backup, read again: every row finds its product, barcode or not.
    assert.match(await iceAktar(b, dosya), /^300 satır okundu · 0 yeni ürün · 0 güncelleme\./);
    assert.deepEqual(await depodakiUrunler(b), a);

    // PC A changes the price of a bakery item and of a weighed product, and exports again.
    const a2 = a.map((u) => ({ ...u }));
    const simit = a2.find((u) => u.id === 'f3');
    const peynir = a2.find((u) => u.id === 't0');
    simit.fiyat = 7.25;
    simit.fiyatTarih = SAAT - 1000;
    peynir.fiyat = 260;
    peynir.fiyatTarih = SAAT - 1000;
    assert.match(await iceAktar(b, await disaAktar(a2)), /^300 satır okundu · 0 yeni ürün · 2 güncelleme\./);
    const l = await depodakiUrunler(b);
    assert.equal(l.length, 300);
    // A price that came in is marked for new labels on this PC (its time of import).
    const zaman = l.find((u) => u.id === 'f3').fiyatTarih;
    assert.ok(zaman >= SAAT, 'price time is the import\'s');
    const bekle = a2.map((u) => (u.id === 'f3' || u.id === 't0' ? { ...u, fiyatTarih: zaman } : u));
    assert.deepEqual(l, bekle);
    assert.deepEqual(b.hatalar, []);
  } finally {
    await baglam.close();
  }
});

test('the import dialog\'s preview counts rows found by id as updates, and a new barcode of a product found by id is taken', async () => {
  const mevcut = [
    urun({ id: 'x1', barkod: '', ad: 'Açma', fiyat: 8 }),
    urun({ id: 'x2', barkod: '8690000000005', ad: 'Süt', fiyat: 30 }),
    urun({ id: 'x3', barkod: '8690000000012', ad: 'Peynir', fiyat: 90 }),
  ];
  const { sayfa, baglam } = await lumbraAc(tarayici(), { urunler: mevcut });
  try {
    const metin = [
      'Barkod;Ürün adı;Fiyat;Kimlik;Tartı kodu',
      ';Açma;9;x1;', // no barcode, found by id: updated
      '8690000000005;Süt;30;yok;', // unknown id, known barcode: found by barcode, same price
      '8690000000029;Peynir;95;x3;00042', // found by id: new barcode and scale code taken
      ';Poğaça;6;x1;', // the same id again: the same product, not another
      ';Simit;5;yeni;', // unknown id: added under that id
    ].join('\n');
    assert.match(await iceAktar(sayfa, metin), /^5 satır okundu · 1 yeni ürün · 2 güncelleme\./);
    const l = await depodakiUrunler(sayfa);
    assert.deepEqual(l.map((u) => [u.id, u.barkod, u.ad, u.fiyat, u.tartiKod]), [
      ['x1', '', 'Poğaça', 6, undefined],
      ['x2', '8690000000005', 'Süt', 30, undefined],
      ['x3', '8690000000029', 'Peynir', 95, '00042'],
      ['yeni', '', 'Simit', 5, undefined],
    ]);
  } finally {
    await baglam.close();
  }
});

test('KORAVI\'s import matches by id, adds nothing twice, and the kiosk then finds a scale label of an imported product', async () => {
  const a = dukkan();
  const dosya = await disaAktar(a);
  const PIN = '2468';
  const k = await kioskAc(tarayici(), { belgeler: { 'fiyat-ayar': { pin: PIN } } });
  try {
    const s = k.sayfa;
    for (let tur = 0; tur < 2; tur++) {
      await yonetimAc(s, PIN);
      await s.click('.sekmeler button[data-sekme="urun"]');
      await s.click('#aMetin');
      await s.keyboard.insertText(dosya);
      await s.click('#aAktar');
      await s.clock.runFor(50);
      assert.equal((await belge(s, 'urunler')).length, 300, 'round ' + tur);
      assert.deepEqual((await bildirimler(s)).at(-1).metin,
        tur === 0 ? '300 ürün eklendi, 0 fiyat güncellendi.' : 'Hiçbir ürün eklenmedi, hiçbir fiyat değişmedi.');
      await s.keyboard.press('Escape');
      await s.clock.runFor(50);
    }
    assert.deepEqual(await belge(s, 'urunler'), a);
    // A weighed product without a barcode: its scale label, 1,234 kg.
    await s.clock.runFor(100);
    await okut(s, '2712345012348');
    assert.equal((await ekran(s)).sahne, 'kart');
    assert.equal(await s.textContent('#kAd'), 'Tartılı ürün 0');
    assert.deepEqual(k.hatalar, []);
  } finally {
    await k.baglam.close();
  }
});

test('the rest of the record read from CSV text and from spreadsheet rows alike; cells that are no whole number are left out', async () => {
  const sayfa = await sayfaAc(tarayici(), bosSayfa());
  try {
    const baslik = ['Barkod', 'Ürün adı', 'Fiyat', 'Kimlik', 'Tartı kodu', 'Etiket adedi', 'Eklendi', 'Fiyat tarihi', 'Basıldı'];
    const DURUMLAR = [
      [['', 'Beyaz peynir', '240', 'k1', ' 001 23 ', '3', '1740733200000', '1740733200001', '1740816000000'],
        { id: 'k1', tartiKod: '00123', adet: 3, eklendi: 1740733200000, fiyatTarih: 1740733200001, basildi: 1740816000000 }],
      // Empty cells: nothing taken, so the programs give their own values.
      [['8690000000005', 'Süt', '30', '', '', '', '', '', ''], {}],
      [['', 'Açma', '8', 'k2', '', '1,5', 'dün', '-5', '1e12'], { id: 'k2' }],
    ];
    const beklenen = DURUMLAR.map(([s, ek]) => ({
      barkod: s[0], ad: s[1], fiyat: Number(s[2]), eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '', ...ek,
    }));
    const [metinden, satirlardan] = await sayfa.evaluate(([b, d]) => [
      window.TK.urunleriCoz([b, ...d].map((s) => s.join(';')).join('\r\n')),
      window.TK.urunleriCoz([b, ...d]),
    ], [baslik, DURUMLAR.map((d) => d[0])]);
    assert.deepEqual(metinden, beklenen);
    assert.deepEqual(satirlardan, beklenen);
  } finally {
    await sayfa.context().close();
  }
});

test('the column-mapping step starts the id and scale code columns on their fields, and the import keeps them', async () => {
  const { sayfa, baglam } = await lumbraAc(tarayici(), { urunler: [] });
  try {
    await sayfa.click('#btnIceAktar');
    await sayfa.clock.runFor(40);
    await sayfa.fill('#aktarMetin', 'Kimlik;Ürün adı;Tartı kodu;Tutar\nk9;Kaşar;00777;310,00');
    assert.equal(await sayfa.isVisible('#aktarEsleme'), true);
    assert.deepEqual(await sayfa.$$eval('#aktarEsleme select', (l) => l.map((s) => s.value)), ['id', 'ad', 'tartiKod', '']);
    await sayfa.selectOption('#aktarEsleme select[data-sutun="3"]', 'fiyat');
    assert.match(await sayfa.textContent('#aktarOnizleme'), /^1 satır okundu · 1 yeni ürün · 0 güncelleme\./);
    await sayfa.click('#aktarUygula');
    await kayitBekle(sayfa);
    const [u] = await depodakiUrunler(sayfa);
    assert.deepEqual([u.id, u.ad, u.tartiKod, u.fiyat], ['k9', 'Kaşar', '00777', 310]);
  } finally {
    await baglam.close();
  }
});

test('a price fixed at the kiosk goes to LUMBRA through KORAVI\'s export; the export takes in what LUMBRA stored meanwhile', async () => {
  const a = dukkan();
  const PIN = '2468';
  const k = await kioskAc(tarayici(), { belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: a } });
  const { sayfa: lumbra, baglam } = await lumbraAc(tarayici(), { urunler: a });
  try {
    const s = k.sayfa;
    // The kiosk PC's list: a bakery item's price fixed, and a product LUMBRA added on this PC.
    await s.evaluate(() => {
      const l = JSON.parse(window.__depo.urunler);
      const u = l.find((x) => x.id === 'f5');
      u.fiyat = 9.75;
      u.fiyatTarih = Date.now();
      l.push({ ...l[0], id: 'yeni', barkod: '', ad: 'Yeni börek', fiyat: 30 });
      window.__depo.urunler = JSON.stringify(l);
    });
    await yonetimAc(s, PIN);
    await s.click('.sekmeler button[data-sekme="urun"]');
    await s.click('#aDisa');
    await s.clock.runFor(50);
    const [disa] = (await kayit(s)).disa;
    assert.equal(disa.ad, 'urunler-' + new Date(BASLANGIC).toISOString().slice(0, 10) + '.csv');
    assert.deepEqual((await bildirimler(s)).at(-1), { metin: 'Kaydedildi: /home/magaza/Belgeler/' + disa.ad, tur: 'ok' });
    assert.match(await iceAktar(lumbra, disa.icerik), /^301 satır okundu · 1 yeni ürün · 1 güncelleme\./);
    const l = await depodakiUrunler(lumbra);
    assert.equal(l.length, 301);
    assert.deepEqual([l.find((u) => u.id === 'f5').fiyat, l.at(-1).id, l.at(-1).ad], [9.75, 'yeni', 'Yeni börek']);
    // A refused save says so.
    await s.evaluate(() => { window.__disaYaniti = ''; });
    await s.click('#aDisa');
    await s.clock.runFor(50);
    assert.deepEqual((await bildirimler(s)).at(-1), { metin: 'Dosya kaydedilemedi.', tur: 'h' });
    assert.deepEqual(k.hatalar, []);
  } finally {
    await baglam.close();
    await k.baglam.close();
  }
});
