// KORAVI management screen: settings and their limits, import, quick price fix, slide editor,
// statistics and the top-row buttons.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { kioskIle, ekran, okut, urun, belge, kayit, bildirimler, BASLANGIC, yonetimAc } from './koravi-ortam.mjs';

const t = ortakTarayici();

const PIN = '2468';
const sekme = (sayfa, ad) => sayfa.click(`.sekmeler button[data-sekme="${ad}"]`);
const metin = (sayfa, secici) => sayfa.$eval(secici, (e) => e.textContent);
const sonBildirim = async (sayfa) => (await bildirimler(sayfa)).at(-1) ?? null;
const yazimSayisi = async (sayfa, ad) => (await kayit(sayfa)).yazilar.filter((y) => y.ad === ad).length;

async function yonetimde(sayfa, sekmeAdi) {
  await yonetimAc(sayfa, PIN);
  assert.equal((await ekran(sayfa)).yonetim, true);
  if (sekmeAdi) await sekme(sayfa, sekmeAdi);
}

async function alanaYaz(sayfa, secici, deger) {
  await sayfa.click(secici);
  await sayfa.keyboard.press('Control+A');
  await sayfa.keyboard.press('Backspace');
  if (deger) await sayfa.keyboard.type(deger);
}

test('durations: read in either notation; out of range or not whole is refused with the reason, the stored value stays', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: [urun('7000001', 'Elma', 9)] },
}, async (sayfa) => {
  await yonetimde(sayfa, 'ayar');
  const SURE = 'Sonuç ekranda kalma (sn) 3 ile 60 arasında bir tam sayı olmalı.';
  const BOS = 'Boşta slayt başlangıcı (sn) 10 ile 600 arasında bir tam sayı olmalı.';
  const SL = 'Slayt süresi (sn) 3 ile 60 arasında bir tam sayı olmalı.';
  const durumlar = [
    // [field, member, typed, stored, message or null]
    ['#oSure', 'sure', '2', 'ONCE', SURE],
    ['#oSure', 'sure', '', 'ONCE', SURE],
    ['#oSure', 'sure', '7,9', 'ONCE', SURE],
    ['#oSure', 'sure', '61', 'ONCE', SURE],
    ['#oSure', 'sure', '15,0', 15, null],
    ['#oSure', 'sure', '12', 12, null],
    ['#oSure', 'sure', '1.2.3', 'ONCE', SURE],
    ['#oBos', 'bos', '700', 'ONCE', BOS],
    ['#oBos', 'bos', '0', 'ONCE', BOS],
    ['#oBos', 'bos', '-5', 'ONCE', BOS],
    ['#oBos', 'bos', '90', 90, null],
    ['#oSl', 'sl', '100', 'ONCE', SL],
    ['#oSl', 'sl', '5', 5, null],
  ];
  for (const [secici, uye, girdi, beklenen0, mesaj] of durumlar) {
    // A refused entry leaves both the stored value and the field as they were.
    const onceki = (await belge(sayfa, 'fiyat-ayar'))[uye];
    const oncekiAlan = await sayfa.inputValue(secici);
    const beklenen = beklenen0 === 'ONCE' ? onceki : beklenen0;
    const n = (await bildirimler(sayfa)).length;
    await alanaYaz(sayfa, secici, girdi);
    await sayfa.keyboard.press('Tab');
    const ne = `${uye} ← "${girdi}"`;
    assert.equal(await sayfa.inputValue(secici), beklenen0 === 'ONCE' ? oncekiAlan : String(beklenen), ne);
    await sayfa.clock.runFor(350);
    assert.equal((await belge(sayfa, 'fiyat-ayar'))[uye], beklenen, ne);
    const yeni = (await bildirimler(sayfa)).slice(n).filter((b) => b.tur === 'h').map((b) => b.metin);
    assert.deepEqual(yeni, mesaj === null ? [] : [mesaj], ne);
    await sayfa.clock.runFor(4000); // let the notice go
  }
  // The result time takes effect on the customer screen.
  await sayfa.keyboard.press('Escape');
  await okut(sayfa, '7000001');
  await sayfa.clock.runFor(11999);
  assert.equal((await ekran(sayfa)).sahne, 'kart');
  await sayfa.clock.runFor(1);
  assert.equal((await ekran(sayfa)).sahne, 'bekleme');
}));

test('settings are stored as typed and reach the customer screen when the management screen closes', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN } },
}, async (sayfa) => {
  await yonetimde(sayfa, 'ayar');
  assert.equal(await sayfa.inputValue('#oPin'), '', 'the PIN field opens empty');
  await alanaYaz(sayfa, '#oAd', '  Kardelen <b>Market</b> ');
  await alanaYaz(sayfa, '#oAlt', '');
  await sayfa.selectOption('#oRenk', '#16a34a');
  await sayfa.selectOption('#oSes', '0');
  await sekme(sayfa, 'kampanya');
  await sayfa.click('#oOto');
  await sayfa.click('#oKayan');
  await sayfa.keyboard.type('Birinci duyuru\nİkinci duyuru');
  await sayfa.clock.runFor(350);
  const a = await belge(sayfa, 'fiyat-ayar');
  assert.deepEqual([a.ad, a.alt, a.renk, a.ses, a.oto, a.kayan],
    ['  Kardelen <b>Market</b> ', '', '#16a34a', '0', false, 'Birinci duyuru\nİkinci duyuru']);
  assert.ok(a.pin.startsWith('sha256$'));

  const musteri = () => sayfa.evaluate(() => [
    document.getElementById('magazaAd').textContent, document.getElementById('magazaAlt').textContent,
    document.documentElement.style.getPropertyValue('--renk'), document.getElementById('kayanIc').children.length,
  ]);
  assert.deepEqual(await musteri(), ['Mağazamız', 'Fiyat gör', '#e11d2e', 0], 'nothing changes while the screen is open');
  await sayfa.click('#yDon');
  assert.deepEqual(await musteri(), ['  Kardelen <b>Market</b> ', '', '#16a34a', 4]);
  assert.equal(await sayfa.$$eval('#ust b', (l) => l.length), 0);
  // Sound is off now.
  await okut(sayfa, '000000');
  assert.deepEqual((await kayit(sayfa)).sesler, []);
  // Reopened: the fields show what is stored, the tab shown last is shown again.
  await yonetimde(sayfa);
  assert.equal(await sayfa.$eval('.sekmeler button.secili', (b) => b.textContent), 'Kampanyalar');
  await sekme(sayfa, 'ayar');
  assert.deepEqual(await sayfa.evaluate(() => ['oAd', 'oAlt', 'oRenk', 'oSes'].map((id) => document.getElementById(id).value)),
    ['  Kardelen <b>Market</b> ', '', '#16a34a', '0']);
}));

test('tabs: "Ürünler" first; Escape and "Kiosk ekranına dön" return to the waiting screen', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: [urun('7100001', 'Armut', 12)] },
}, async (sayfa) => {
  await okut(sayfa, '7100001');
  await yonetimde(sayfa);
  const gorunen = () => sayfa.evaluate(() => [...document.querySelectorAll('[data-panel]')]
    .filter((p) => p.getClientRects().length > 0).map((p) => p.dataset.panel));
  assert.deepEqual(await gorunen(), ['urun']);
  for (const ad of ['kampanya', 'istatistik', 'ayar', 'urun']) {
    await sekme(sayfa, ad);
    assert.deepEqual(await gorunen(), [ad]);
    assert.equal(await sayfa.$eval('.sekmeler button.secili', (b) => b.dataset.sekme), ad);
  }
  // Keys belong to the management screen: a scan into nowhere, F10, are not handled as customer keys.
  await okut(sayfa, '7100001');
  await sayfa.keyboard.press('F10');
  assert.deepEqual([(await ekran(sayfa)).pin, (await ekran(sayfa)).yonetim], [false, true]);
  await sayfa.keyboard.press('Escape');
  assert.deepEqual(await ekran(sayfa), { sahne: 'bekleme', slayt: false, pin: false, yonetim: false });
  await yonetimde(sayfa);
  await sayfa.click('#yDon');
  assert.deepEqual(await ekran(sayfa), { sahne: 'bekleme', slayt: false, pin: false, yonetim: false });
  await sayfa.clock.runFor(350);
  assert.deepEqual(await belge(sayfa, 'fiyat-istatistik'), { o: { '7100001': 1 }, y: {} });
  assert.equal(await metin(sayfa, '#surum'), 'KORAVI Kiosk 1.1.0 · TEVAKO ekosistemi');
}));

test('"Programı kapat": no leaves everything as it was; yes closes through the binding', async (k) => {
  for (const [cevap, kapat] of [[false, 0], [true, 1]]) {
    await k.test(cevap ? 'yes' : 'no', kioskIle(t, { belgeler: { 'fiyat-ayar': { pin: PIN } } }, async (sayfa) => {
      await yonetimde(sayfa, 'istatistik');
      const sorular = [];
      sayfa.on('dialog', (d) => {
        sorular.push([d.type(), d.message()]);
        return cevap ? d.accept() : d.dismiss();
      });
      await sayfa.click('#yKapat');
      await sayfa.clock.runFor(1000);
      assert.deepEqual(sorular, [['confirm', 'KORAVI kapatılsın mı?']]);
      const r = await kayit(sayfa);
      assert.equal(r.kapat, kapat);
      assert.deepEqual(r.yazilar, []);
      assert.equal((await ekran(sayfa)).yonetim, true);
      assert.equal(await sayfa.$eval('.sekmeler button.secili', (b) => b.dataset.sekme), 'istatistik');
    }));
  }
});

test('"Tam ekran aç / kapat" toggles full screen through the binding', kioskIle(t, { belgeler: { 'fiyat-ayar': { pin: PIN } } }, async (sayfa) => {
  await yonetimde(sayfa);
  await sayfa.click('#yTam');
  await sayfa.click('#yTam');
  assert.equal((await kayit(sayfa)).tamEkran, 2);
}));

const LISTE = [
  urun('8690000000005', 'Çay Bardağı 6 lı', 40, { eski: 50 }),
  urun('8690000000012', 'Kaşar Peyniri 500 g', 210),
  urun('8690000000029', 'İnce Belli Çay', 95),
  urun('', 'Islak Mendil', 30, { id: 'mendil' }),
];

test('quick fix: two letters find nothing, three find the first name in Turkish lower case, then with letters folded, a scan chooses', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: LISTE },
}, async (sayfa) => {
  await yonetimde(sayfa, 'urun');
  const durumlar = [
    ['ça', 'Bulunamadı'],
    ['çay', 'Çay Bardağı 6 lı · şu an ₺40,00'],
    ['ÇAY', 'Çay Bardağı 6 lı · şu an ₺40,00'],
    ['  belli ', 'İnce Belli Çay · şu an ₺95,00'],
    // I is ı in Turkish; with the letters folded it still finds İnce (a keyboard without İ).
    ['INCE', 'İnce Belli Çay · şu an ₺95,00'],
    ['İNCE', 'İnce Belli Çay · şu an ₺95,00'],
    ['ısl', 'Islak Mendil · şu an ₺30,00'],
    ['isl', 'Islak Mendil · şu an ₺30,00'],
    ['kasar', 'Kaşar Peyniri 500 g · şu an ₺210,00'],
    ['cay', 'Çay Bardağı 6 lı · şu an ₺40,00'],
    ['bardagi', 'Çay Bardağı 6 lı · şu an ₺40,00'],
    ['8690000000012', 'Kaşar Peyniri 500 g · şu an ₺210,00'],
    ['869000000001', 'Bulunamadı'],
    ['', ''],
  ];
  for (const [girdi, ipucu] of durumlar) {
    await alanaYaz(sayfa, '#hAra', girdi);
    assert.equal(await metin(sayfa, '#hIpucu'), ipucu, girdi);
  }
  // A scanner typing into the field, Enter included, chooses the product and looks nothing up.
  await sayfa.click('#hAra');
  await okut(sayfa, '8690000000029');
  assert.equal(await metin(sayfa, '#hIpucu'), 'İnce Belli Çay · şu an ₺95,00');
  await sayfa.clock.runFor(1000);
  assert.equal(await yazimSayisi(sayfa, 'fiyat-istatistik'), 0);
}));

test('quick fix saves the new price at once over a freshly read list', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: LISTE },
}, async (sayfa) => {
  await yonetimde(sayfa, 'urun');
  await alanaYaz(sayfa, '#hAra', 'kaşar');
  await alanaYaz(sayfa, '#hFiyat', '199,90');
  // LUMBRA changes another product and adds one after the choice was made.
  await sayfa.evaluate(() => {
    const l = JSON.parse(window.__depo.urunler);
    l[0].fiyat = 45;
    l.push({ id: 'yeni', barkod: '8690000000036', ad: 'Simit', fiyat: 15 });
    window.__depo.urunler = JSON.stringify(l);
  });
  await sayfa.click('#hKaydet');
  const l = await belge(sayfa, 'urunler');
  assert.equal(await yazimSayisi(sayfa, 'urunler'), 1, 'written immediately');
  assert.deepEqual(l.map((u) => [u.ad, u.fiyat]), [
    ['Çay Bardağı 6 lı', 45], ['Kaşar Peyniri 500 g', 199.9], ['İnce Belli Çay', 95], ['Islak Mendil', 30], ['Simit', 15]]);
  assert.equal(l[1].fiyatTarih, BASLANGIC);
  assert.equal(l[1].eski, 0, 'the old price stays as it was');
  assert.equal(l[0].eski, 50);
  assert.deepEqual(await sonBildirim(sayfa), { metin: "Kaşar Peyniri 500 g: ₺199,90 (LUMBRA'da “fiyatı değişen” olarak işaretlendi)", tur: 'ok' });
  assert.deepEqual(await sayfa.evaluate(() => ['hAra', 'hFiyat'].map((id) => document.getElementById(id).value)
    .concat(document.getElementById('hIpucu').textContent)), ['', '', '']);

  // A product without a barcode is found again by its id.
  await alanaYaz(sayfa, '#hAra', 'mendil');
  await alanaYaz(sayfa, '#hFiyat', '27.5');
  await sayfa.click('#hKaydet');
  assert.equal((await belge(sayfa, 'urunler'))[3].fiyat, 27.5);
  assert.equal(await metin(sayfa, '#urunSayisi'), '5');
}));

test('quick fix refuses without a product or a price above 0, and does nothing when the product is gone', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: LISTE },
}, async (sayfa) => {
  await yonetimde(sayfa, 'urun');
  const durumlar = [['', '10'], ['kaşar', ''], ['kaşar', '0'], ['kaşar', 'abc'], ['kaşar', '-5'], ['ka', '10']];
  for (const [ara, fiyat] of durumlar) {
    await alanaYaz(sayfa, '#hAra', ara);
    await alanaYaz(sayfa, '#hFiyat', fiyat);
    await sayfa.click('#hKaydet');
    assert.deepEqual(await sonBildirim(sayfa), { metin: 'Ürün ve fiyat seçin.', tur: 'h' }, `${ara} / ${fiyat}`);
    await sayfa.clock.runFor(4000);
  }
  // Deleted meanwhile in LUMBRA: nothing written, nothing said.
  await alanaYaz(sayfa, '#hAra', 'kaşar');
  await alanaYaz(sayfa, '#hFiyat', '150');
  await sayfa.evaluate(() => {
    window.__depo.urunler = JSON.stringify(JSON.parse(window.__depo.urunler).filter((u) => u.ad !== 'Kaşar Peyniri 500 g'));
  });
  await sayfa.click('#hKaydet');
  await sayfa.clock.runFor(1000);
  assert.equal(await yazimSayisi(sayfa, 'urunler'), 0);
  assert.deepEqual(await bildirimler(sayfa), []);
}));

test('import: prices update, old price alone changes nothing, new products are added', kioskIle(t, {
  belgeler: {
    'fiyat-ayar': { pin: PIN },
    urunler: [
      urun('8690000000005', 'Süt', 24.5, { eski: 30 }),
      urun('869123456789', 'Zeytinyağı', 320),
      urun('8690000000012', 'Peynir', 50, { eski: 60 }),
      urun('8690000000029', 'Yoğurt', 20, { eski: 25, miktar: 500, birim: 'g' }),
    ],
  },
}, async (sayfa) => {
  await yonetimde(sayfa, 'urun');
  const satirlar = [
    '8690000000005;;;35', // only a different old price: nothing
    '8690000000005;;24,5;', // the same price: nothing
    '8690000000012;;45;', // new price without old price: the discount ends
    '8690000000029;;18;25', // new price with the old price
    '8691234567890;Sızma Zeytinyağı;299,90', // found through its EAN-13 form; name set
    '8690000000005;Tam Yağlı Süt;', // a name alone: renamed, not counted
    '8699999999994;Yeni Ürün;15,75;', // unknown: added
    '8699999999994;Yeni Ürün 2;16', // the same new barcode again: added again
    '8698888888883;Fiyatsız;', // no price: skipped
    ';Barkodsuz;12', // no barcode, name and price: added
  ];
  await sayfa.click('#aMetin');
  await sayfa.keyboard.insertText(satirlar.join('\n'));
  assert.equal(await metin(sayfa, '#aDurum'), '10 satır okundu');
  // LUMBRA adds a product before the import runs.
  await sayfa.evaluate(() => {
    const l = JSON.parse(window.__depo.urunler);
    l.push({ id: 'lumbra', barkod: '5000000000001', ad: 'LUMBRA ürünü', fiyat: 1 });
    window.__depo.urunler = JSON.stringify(l);
  });
  await sayfa.click('#aAktar');
  assert.deepEqual(await sonBildirim(sayfa), { metin: '3 ürün eklendi, 3 fiyat güncellendi.', tur: 'ok' });
  assert.equal(await yazimSayisi(sayfa, 'urunler'), 1, 'written immediately');
  const l = await belge(sayfa, 'urunler');
  const onceki = BASLANGIC - 86400000;
  assert.deepEqual(l.slice(0, 5).map((u) => [u.barkod, u.ad, u.fiyat, u.eski, u.fiyatTarih]), [
    ['8690000000005', 'Tam Yağlı Süt', 24.5, 30, onceki],
    ['869123456789', 'Sızma Zeytinyağı', 299.9, 0, BASLANGIC],
    ['8690000000012', 'Peynir', 45, 0, BASLANGIC],
    ['8690000000029', 'Yoğurt', 18, 25, BASLANGIC],
    ['5000000000001', 'LUMBRA ürünü', 1, undefined, undefined],
  ]);
  assert.equal(l[3].miktar, 500, 'nothing else of the product changes');
  const yeni = l.slice(5);
  assert.deepEqual(yeni.map((u) => [u.barkod, u.ad, u.fiyat, u.eski, u.birim, u.adet, u.eklendi, u.fiyatTarih]), [
    ['8699999999994', 'Yeni Ürün', 15.75, 0, 'adet', 1, BASLANGIC, BASLANGIC],
    ['8699999999994', 'Yeni Ürün 2', 16, 0, 'adet', 1, BASLANGIC, BASLANGIC],
    ['', 'Barkodsuz', 12, 0, 'adet', 1, BASLANGIC, BASLANGIC],
  ]);
  assert.equal(new Set(yeni.map((u) => u.id)).size, 3);
  assert.ok(yeni.every((u) => typeof u.id === 'string' && u.id !== ''));
  assert.deepEqual([await sayfa.inputValue('#aMetin'), await metin(sayfa, '#aDurum'), await metin(sayfa, '#urunSayisi')], ['', '', '8']);
  // The index was rebuilt: the customer screen finds the new product.
  await sayfa.keyboard.press('Escape');
  await okut(sayfa, '8699999999994');
  assert.equal(await metin(sayfa, '#kAd'), 'Yeni Ürün 2');
}));

test('import with nothing parsed does nothing', kioskIle(t, { belgeler: { 'fiyat-ayar': { pin: PIN } } }, async (sayfa) => {
  await yonetimde(sayfa, 'urun');
  await sayfa.click('#aAktar');
  await sayfa.click('#aMetin');
  await sayfa.keyboard.insertText(' ; ;\n\n');
  assert.equal(await metin(sayfa, '#aDurum'), '');
  await sayfa.click('#aAktar');
  await sayfa.clock.runFor(1000);
  assert.deepEqual((await kayit(sayfa)).yazilar, []);
  assert.deepEqual(await bildirimler(sayfa), []);
}));

test('import from a file: UTF-8 as it is, otherwise read as Windows-1254', kioskIle(t, { belgeler: { 'fiyat-ayar': { pin: PIN } } }, async (sayfa) => {
  await yonetimde(sayfa, 'urun');
  const metinCsv = 'Barkod;Ürün adı;Fiyat\r\n8690000000005;Şekerli Çörek ığüşöçİ;30,5\r\n';
  const cp1254 = { Ş: 0xde, ş: 0xfe, Ç: 0xc7, ç: 0xe7, ı: 0xfd, ğ: 0xf0, ü: 0xfc, ö: 0xf6, Ü: 0xdc, İ: 0xdd };
  const eski = Buffer.from([...metinCsv].map((c) => cp1254[c] ?? c.charCodeAt(0)));
  const durumlar = [
    ['utf8.csv', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(metinCsv, 'utf8')])],
    ['excel.csv', eski],
  ];
  for (const [ad, icerik] of durumlar) {
    await sayfa.setInputFiles('#aDosya', { name: ad, mimeType: 'text/csv', buffer: icerik });
    await sayfa.waitForFunction(() => document.getElementById('aDurum').textContent !== '');
    const deger = await sayfa.inputValue('#aMetin');
    assert.ok(deger.includes('Şekerli Çörek ığüşöçİ;30,5'), ad);
    assert.equal(await metin(sayfa, '#aDurum'), '1 satır okundu', ad);
    assert.equal(await metin(sayfa, '#aDosyaAd'), ad);
    await alanaYaz(sayfa, '#aMetin', '');
  }
}));

test('slide editor: add, edit, delete; untitled entries stay stored but are not shown', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN, bos: 10, sl: 3, oto: false, slaytlar: [{ e: 'Etiket', b: '"Büyük" <indirim>', a: 'alt' }] } },
}, async (sayfa) => {
  await yonetimde(sayfa, 'kampanya');
  const satirlar = () => sayfa.$$eval('#slListe .slSatir', (l) => l.map((s) => [...s.querySelectorAll('input')].map((i) => i.value)));
  assert.deepEqual(await satirlar(), [['"Büyük" <indirim>', 'alt', 'Etiket']]);
  await sayfa.click('#slEkle');
  await sayfa.click('#slEkle');
  assert.deepEqual(await satirlar(), [['"Büyük" <indirim>', 'alt', 'Etiket'], ['', '', 'Kampanya'], ['', '', 'Kampanya']]);
  await sayfa.click('#slListe .slSatir:nth-child(3) input[data-uye="b"]');
  await sayfa.keyboard.type('Okula dönüş');
  await sayfa.click('#slListe .slSatir:nth-child(3) input[data-uye="a"]');
  await sayfa.keyboard.type('Kırtasiye %30');
  await sayfa.click('#slListe .slSatir:nth-child(1) button');
  await sayfa.clock.runFor(350);
  assert.deepEqual((await belge(sayfa, 'fiyat-ayar')).slaytlar, [
    { e: 'Kampanya', b: '', a: '' },
    { e: 'Kampanya', b: 'Okula dönüş', a: 'Kırtasiye %30' },
  ]);
  assert.deepEqual(await satirlar(), [['', '', 'Kampanya'], ['Okula dönüş', 'Kırtasiye %30', 'Kampanya']]);
  await sayfa.click('#yDon');
  const basliklar = [];
  await sayfa.clock.runFor(11000);
  for (let i = 0; i < 3; i++) {
    basliklar.push(await metin(sayfa, '#slBas'));
    await sayfa.clock.runFor(3000);
  }
  assert.deepEqual(basliklar, ['Okula dönüş', 'Okula dönüş', 'Okula dönüş']);
}));

function istatistikBelgesi() {
  const o = {};
  for (let i = 1; i <= 35; i++) o[`P${String(i).padStart(2, '0')}`] = i === 35 ? 34 : i; // P34 and P35 tie at 34
  const y = {};
  for (let i = 1; i <= 45; i++) y[`Y${i}`] = i;
  y['a;b"c'] = 2;
  y["=cmd|'/Ccalc'!A0"] = 1; // a Code 128 label a prankster scanned
  return { o, y };
}

test('statistics: 30 products, 40 failed codes, the export holds every failed code', kioskIle(t, {
  belgeler: {
    'fiyat-ayar': { pin: PIN },
    'fiyat-istatistik': istatistikBelgesi(),
    urunler: [urun('P34', 'Otuz dördüncü', 1), urun('P33', 'Otuz üçüncü', 1)],
  },
}, async (sayfa) => {
  await yonetimde(sayfa, 'istatistik');
  const satirlar = await sayfa.$$eval('#iListe tr', (l) => l.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.equal(satirlar.length, 30);
  assert.deepEqual(satirlar.slice(0, 4), [
    ['Otuz dördüncü', 'P34', '34'], ['—', 'P35', '34'], ['Otuz üçüncü', 'P33', '33'], ['—', 'P32', '32']]);
  assert.deepEqual(satirlar.at(-1), ['—', 'P06', '6']);
  const yok = await metin(sayfa, '#iYok');
  assert.deepEqual(yok.split(', '), Array.from({ length: 40 }, (_, i) => `Y${i + 1}`));

  await sayfa.click('#iDisa');
  const d = (await kayit(sayfa)).disa;
  assert.equal(d.length, 1);
  assert.equal(d[0].ad, 'bulunamayan-barkodlar.csv');
  const beklenen = ['Barkod;Okutma', ...Array.from({ length: 45 }, (_, i) => `Y${i + 1};${i + 1}`), '"a;b""c";2', "'=cmd|'/Ccalc'!A0;1"];
  assert.equal(d[0].icerik, beklenen.join('\r\n'));
  assert.deepEqual(await sonBildirim(sayfa), { metin: 'Kaydedildi: /home/magaza/Belgeler/bulunamayan-barkodlar.csv', tur: 'ok' });

  // An export the host refuses says so.
  await sayfa.clock.runFor(4000);
  await sayfa.evaluate(() => {
    window.__disaYaniti = '';
  });
  await sayfa.click('#iDisa');
  assert.equal((await kayit(sayfa)).disa.length, 2);
  assert.deepEqual(await bildirimler(sayfa), [{ metin: 'Dosya kaydedilemedi.', tur: 'h' }]);
}));

test('statistics reset: asks first, then saves both tables empty at once', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, 'fiyat-istatistik': { o: { A: 3 }, y: { B: 1 } } },
}, async (sayfa) => {
  await yonetimde(sayfa, 'istatistik');
  let cevap = false;
  const sorular = [];
  sayfa.on('dialog', (d) => {
    sorular.push(d.message());
    return cevap ? d.accept() : d.dismiss();
  });
  await sayfa.click('#iSifirla');
  assert.equal(await yazimSayisi(sayfa, 'fiyat-istatistik'), 0);
  assert.equal(await metin(sayfa, '#iYok'), 'B');
  cevap = true;
  await sayfa.click('#iSifirla');
  assert.deepEqual(sorular, ['İstatistik sıfırlansın mı?', 'İstatistik sıfırlansın mı?']);
  assert.equal(await yazimSayisi(sayfa, 'fiyat-istatistik'), 1, 'saved without waiting');
  assert.deepEqual(await belge(sayfa, 'fiyat-istatistik'), { o: {}, y: {} });
  assert.deepEqual(await sayfa.$$eval('#iListe tr', (l) => l.map((tr) => tr.textContent)), ['Henüz okutma yok.']);
  assert.equal(await metin(sayfa, '#iYok'), 'yok');
}));

test('a product list that cannot be read is not taken as empty: not by the reload, the import or the quick fix', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: [urun('8690000000005', 'Süt', 20), urun('8690000000012', 'Çay', 50)] },
}, async (sayfa) => {
  // The host answers "" when it cannot read the file.
  const okunamaz = () => sayfa.evaluate(() => {
    window.__depo.urunler = '';
  });
  await okunamaz();
  await sayfa.clock.runFor(60000);
  await okut(sayfa, '8690000000005');
  assert.equal(await metin(sayfa, '#kAd'), 'Süt');

  await yonetimde(sayfa, 'urun');
  await sayfa.click('#aMetin');
  await sayfa.keyboard.insertText('8699999999994;Simit;15');
  await sayfa.click('#aAktar');
  assert.deepEqual((await belge(sayfa, 'urunler')).map((u) => u.ad), ['Süt', 'Çay', 'Simit']);

  await okunamaz();
  await alanaYaz(sayfa, '#hAra', 'çay');
  await alanaYaz(sayfa, '#hFiyat', '55');
  await sayfa.click('#hKaydet');
  assert.deepEqual((await belge(sayfa, 'urunler')).map((u) => [u.ad, u.fiyat]), [['Süt', 20], ['Çay', 55], ['Simit', 15]]);
}));
