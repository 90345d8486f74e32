// LUMBRA's product list: the product dialog (barcodes, duplicates, price-change marks), the
// table (count boxes, Turkish search, the 600-row limit, select-all, double click), the keyboard,
// deletions, export, settings and escaping of everything a user types.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, kapat, lumbraAc, kayitBekle, depodakiUrunler, urun, ean13, SAAT } from './lumbra-yardimci.mjs';

const tarayici = ortakTarayici();

async function ac(secenek) {
  const r = await lumbraAc(tarayici(), secenek);
  return r.sayfa;
}


async function bildirimler(sayfa) {
  return sayfa.$$eval('#bildirim .bld', (l) => l.map((d) => [d.className.replace('bld', '').trim(), d.textContent]));
}

async function satirSayisi(sayfa) {
  return sayfa.$$eval('#satirlar tr[data-s]', (l) => l.length);
}

async function yeniUrunDoldur(sayfa, alan) {
  await sayfa.keyboard.press('Control+n');
  await sayfa.clock.runFor(40);
  for (const [id, v] of Object.entries(alan)) {
    if (id === 'fBirim') await sayfa.selectOption('#fBirim', v);
    else await sayfa.fill('#' + id, v);
  }
}

test('barcodes: EAN codes get their check digit, the hint tells what was read, faulty codes are marked', async () => {
  const durumlar = [
    // typed, hint, stored, marked faulty in the table
    ['869000000001', 'EAN13 barkod geçerli (kontrol hanesiyle: ' + ean13('869000000001') + ')', ean13('869000000001'), false],
    [ean13('869123456789'), 'EAN13 barkod geçerli', ean13('869123456789'), false],
    ['1234567', 'EAN8 barkod geçerli (kontrol hanesiyle: 12345670)', '12345670', false],
    // A valid UPC-A stays the code it is.
    ['036000291452', 'UPC-A barkod geçerli', '036000291452', false],
    // A wrong check digit is said, and marked in the table; the code still prints, as Code 128.
    ['8690000000013', 'EAN-13 kontrol hanesi hatalı (doğrusu 8690000000012 olurdu); Code128 olarak basılır', '8690000000013',
      'EAN-13 kontrol hanesi hatalı (doğrusu 8690000000012 olurdu)'],
    ['2712345012345', 'EAN-13 kontrol hanesi hatalı (doğrusu 2712345012348 olurdu); Code128 olarak basılır', '2712345012345',
      'EAN-13 kontrol hanesi hatalı (doğrusu 2712345012348 olurdu)'],
    ['96385071', 'EAN-8 kontrol hanesi hatalı (doğrusu 96385074 olurdu); Code128 olarak basılır', '96385071',
      'EAN-8 kontrol hanesi hatalı (doğrusu 96385074 olurdu)'],
    ['ABC 123', 'Code128 barkod', 'ABC123', false],
    ['ÇAY-42', 'Barkod okunamadı', 'ÇAY-42', 'Barkod doğrulanamadı'],
  ];
  const sayfa = await ac({ urunler: [] });
  let kayitAni;
  for (const [yazilan, ipucu, saklanan, hatali] of durumlar) {
    await yeniUrunDoldur(sayfa, { fBarkod: yazilan, fAd: 'Ürün ' + yazilan, fFiyat: '24,50', fMiktar: '500', fBirim: 'g' });
    assert.equal(await sayfa.textContent('#urunIpucu'), ipucu + ' · Birim fiyat: ₺49,00 / kg', yazilan);
    kayitAni = await sayfa.evaluate(() => Date.now());
    await sayfa.click('#urunKaydet');
    assert.equal(await sayfa.isVisible('#dlgUrun'), false, 'saved and closed: ' + yazilan);
    const ilk = sayfa.locator('#satirlar tr[data-s="0"]');
    assert.equal(await ilk.locator('.c-bk').evaluate((e) => e.firstChild.textContent), saklanan);
    assert.equal(await ilk.locator('.unlem').count(), hatali ? 1 : 0, 'faulty mark: ' + yazilan);
    if (hatali) assert.equal(await ilk.locator('.unlem').getAttribute('title'), hatali);
  }
  await kayitBekle(sayfa);
  const depo = await depodakiUrunler(sayfa);
  assert.deepEqual(depo.map((u) => u.barkod), durumlar.map((d) => d[2]).reverse(), 'new products go to the front');
  const u = depo[0];
  assert.equal(typeof u.id, 'string');
  assert.deepEqual([u.adet, u.eklendi, u.fiyatTarih, u.fiyat, u.miktar, u.birim], [1, kayitAni, kayitAni, 24.5, 500, 'g']);
  assert.equal(await sayfa.textContent('#ozSecili'), String(durumlar.length), 'new products join the selection');
  const bld = await bildirimler(sayfa);
  assert.deepEqual(bld[0], ['ok', 'Ürün eklendi ve yazdırma için seçildi.']);
  // The filter "Barkodu hatalı / yok" lists the faulty code only.
  await sayfa.selectOption('#filtre', 'barkodsuz');
  await sayfa.clock.runFor(120);
  assert.deepEqual(await sayfa.$$eval('#satirlar .c-ad b', (l) => l.map((b) => b.textContent)), ['Ürün ÇAY-42']);
  await kapat(sayfa);
});

test('duplicate barcodes are refused, a product may keep its own, and the required fields are checked', async () => {
  const var_ = urun({ id: 'a', barkod: ean13('869111111111'), ad: 'Çay 500 g', fiyat: 80 });
  const sayfa = await ac({ urunler: [var_] });
  // Twelve digits that complete to the stored code are the same barcode.
  for (const b of [var_.barkod, var_.barkod.slice(0, 12), ' ' + var_.barkod + ' ']) {
    await yeniUrunDoldur(sayfa, { fBarkod: b, fAd: 'Başka çay', fFiyat: '10' });
    await sayfa.click('#urunKaydet');
    assert.equal(await sayfa.isVisible('#dlgUrun'), true, 'dialog stays open for ' + b);
    assert.deepEqual((await bildirimler(sayfa)).at(-1), ['h', 'Bu barkod zaten kayıtlı: Çay 500 g']);
    await sayfa.keyboard.press('Escape');
  }
  for (const [ad, fiyat] of [['', '10'], ['Süt', ''], ['Süt', '0'], ['   ', '5'], ['Süt', 'abc']]) {
    await yeniUrunDoldur(sayfa, { fAd: ad, fFiyat: fiyat });
    await sayfa.click('#urunKaydet');
    assert.equal(await sayfa.isVisible('#dlgUrun'), true);
    assert.deepEqual((await bildirimler(sayfa)).at(-1), ['h', 'Ürün adı ve fiyat zorunlu.']);
    await sayfa.keyboard.press('Escape');
  }
  assert.equal(await sayfa.isVisible('#dlgUrun'), false, 'Escape closes the dialog');
  // Editing the product and keeping its barcode is allowed.
  await sayfa.click('#satirlar tr[data-s="0"] .duzenle');
  await sayfa.clock.runFor(40);
  assert.equal(await sayfa.textContent('#urunBaslik'), 'Ürünü düzenle');
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'fFiyat', 'price field focused when editing');
  await sayfa.fill('#fAd', 'Çay 1000 g');
  await sayfa.press('#fAd', 'Enter');
  assert.equal(await sayfa.isVisible('#dlgUrun'), false);
  await kayitBekle(sayfa);
  assert.deepEqual((await bildirimler(sayfa)).at(-1), ['ok', 'Ürün güncellendi.']);
  const depo = await depodakiUrunler(sayfa);
  assert.equal(depo.length, 1);
  assert.equal(depo[0].ad, 'Çay 1000 g');
  await kapat(sayfa);
});

test('fiyatTarih: only a change of price or old price marks the product as changed', async () => {
  const durumlar = [
    // field, new value, price change expected
    ['fAd', 'Pirinç baldo', false],
    ['fRaf', 'B-4', false],
    ['fFiyat', '1.234,50', false], // the same price written differently
    ['fFiyat', '1.299,90', true],
    ['fEski', '1500', true],
  ];
  const urunler = durumlar.map((d, i) => urun({ id: 'p' + i, barkod: String(100 + i), ad: 'Pirinç ' + i, fiyat: 1234.5, eski: 0, fiyatTarih: SAAT - 5000, basildi: SAAT - 1000 }));
  const sayfa = await ac({ urunler });
  assert.equal(await sayfa.locator('.c-ad .rozet').count(), 0, 'printed after its last price change');
  assert.equal(await sayfa.isHidden('#hapDegisen'), true, 'no pill without changed products');
  for (let i = 0; i < durumlar.length; i++) {
    const [alan, deger] = durumlar[i];
    await sayfa.dblclick(`#satirlar tr[data-s="${i}"] .c-ad`);
    assert.equal(await sayfa.inputValue('#fFiyat'), '1.234,50', 'prices show in Turkish notation');
    assert.equal(await sayfa.inputValue('#fEski'), '', 'no old price shows empty');
    await sayfa.fill('#' + alan, deger);
    await sayfa.click('#urunKaydet');
  }
  const an = await sayfa.evaluate(() => Date.now());
  await kayitBekle(sayfa);
  const depo = await depodakiUrunler(sayfa);
  const rozet = await sayfa.$$eval('#satirlar tr', (l) => l.map((r) => Array.from(r.querySelectorAll('.c-ad .rozet'), (b) => b.textContent)));
  durumlar.forEach(([alan, deger, degisir], i) => {
    assert.equal(depo[i].fiyatTarih, degisir ? an : SAAT - 5000, `${alan} = ${deger}`);
    assert.deepEqual(rozet[i], degisir ? ['yeni fiyat', ...(alan === 'fEski' ? ['%18 indirim'] : [])] : [], `${alan} = ${deger}: badge`);
  });
  assert.equal(await sayfa.textContent('#ozDegisen'), '2');
  assert.equal(await sayfa.textContent('#hapDegisen'), '2');
  assert.equal(await sayfa.isHidden('#hapDegisen'), false);
  await kapat(sayfa);
});

test('count boxes keep 1..99 and are saved', async () => {
  const sayfa = await ac({ urunler: [urun({ id: 'a', ad: 'Un' })] });
  for (const [yazilan, bekle] of [['0', 1], ['150', 99], ['', 1], ['7', 7], ['-3', 1], ['99', 99], ['2.7', 2]]) {
    await sayfa.fill('#satirlar input.adet', yazilan);
    await sayfa.dispatchEvent('#satirlar input.adet', 'change');
    assert.equal(await sayfa.inputValue('#satirlar input.adet'), String(bekle), yazilan);
    await kayitBekle(sayfa);
    assert.equal((await depodakiUrunler(sayfa))[0].adet, bekle, yazilan);
  }
  await kapat(sayfa);
});

test('search: Turkish lower case, letters folded after the exact matches, name/barcode/shelf/category, after 120 ms of quiet', async () => {
  const urunler = [
    urun({ id: 'a', ad: 'ILIK SÜT', barkod: '111' }),
    urun({ id: 'b', ad: 'İNCİR KURUSU', barkod: '222', raf: 'R-9' }),
    urun({ id: 'c', ad: 'ilik kemiği', barkod: '333', kategori: 'Kasap' }),
    urun({ id: 'd', ad: 'Çikolata', barkod: '8690000000444', kategori: 'Şekerleme' }),
  ];
  const sayfa = await ac({ urunler });
  const adlar = () => sayfa.$$eval('#satirlar .c-ad b', (l) => l.map((b) => b.textContent));
  const durumlar = [
    // As typed first, then with ı/i, ş/s, ğ/g, ü/u, ö/o, ç/c folded: a keyboard without
    // Turkish letters finds everything.
    ['ılık', ['ILIK SÜT', 'ilik kemiği']],
    ['ILIK', ['ILIK SÜT', 'ilik kemiği']],
    ['ilik', ['ilik kemiği', 'ILIK SÜT']],
    ['sut', ['ILIK SÜT']],
    ['kemigi', ['ilik kemiği']],
    ['cikolata', ['Çikolata']],
    ['SEKER', ['Çikolata']],
    ['incir', ['İNCİR KURUSU']],
    ['r-9', ['İNCİR KURUSU']],
    ['kasap', ['ilik kemiği']],
    ['0444', ['Çikolata']],
    ['şeker', ['Çikolata']],
    ['  çikolata  ', ['Çikolata']],
    ['yok böyle', []],
    ['', ['ILIK SÜT', 'İNCİR KURUSU', 'ilik kemiği', 'Çikolata']],
  ];
  for (const [aranan, bekle] of durumlar) {
    const once = await adlar();
    await sayfa.fill('#ara', aranan);
    await sayfa.clock.runFor(119);
    assert.deepEqual(await adlar(), once, 'nothing re-rendered before the timer: ' + aranan);
    await sayfa.clock.runFor(1);
    assert.deepEqual(await adlar(), bekle, aranan);
  }
  await sayfa.fill('#ara', 'yok böyle');
  await sayfa.clock.runFor(120);
  assert.equal(await sayfa.textContent('#satirlar td.son'), 'Bu aramaya ya da süzgece uyan ürün yok.');
  // A product renamed after it was searched for is found by its new name only.
  await sayfa.fill('#ara', 'ılık');
  await sayfa.clock.runFor(120);
  await sayfa.dblclick('#satirlar td.c-ad');
  await sayfa.fill('#fAd', 'Kefir');
  await sayfa.fill('#fRaf', 'Soğuk-3');
  await sayfa.click('#urunKaydet');
  for (const [aranan, bekle] of [['ılık', ['ilik kemiği']], ['kefir', ['Kefir']], ['soğuk-3', ['Kefir']], ['soguk', ['Kefir']]]) {
    await sayfa.fill('#ara', aranan);
    await sayfa.clock.runFor(120);
    assert.deepEqual(await adlar(), bekle, 'after renaming: ' + aranan);
  }
  await kapat(sayfa);
});

test('601 matching products show 600 rows and the closing line; select-all takes the whole view', async () => {
  const urunler = [];
  for (let i = 0; i < 601; i++) urunler.push(urun({ id: 'p' + i, ad: 'Makarna ' + i, eski: i % 2 ? 20 : 0 }));
  urunler.push(urun({ id: 'x', ad: 'Pirinç' }));
  const sayfa = await ac({ urunler });
  const son = () => sayfa.$eval('#satirlar', (t) => t.querySelector('td.son')?.textContent ?? null);
  assert.equal(await satirSayisi(sayfa), 600);
  assert.equal(await son(), 'İlk 600 ürün gösteriliyor — aramayı daraltın (602 sonuç).');
  await sayfa.fill('#ara', 'makarna');
  await sayfa.clock.runFor(120);
  assert.equal(await satirSayisi(sayfa), 600);
  assert.equal(await son(), 'İlk 600 ürün gösteriliyor — aramayı daraltın (601 sonuç).');
  await sayfa.check('#hepsiSec');
  assert.equal(await sayfa.textContent('#ozSecili'), '601', 'all 601 of the view, not only the 600 rows');
  assert.equal(await sayfa.isChecked('#hepsiSec'), true);
  assert.equal(await sayfa.isEnabled('#btnToplu'), true);
  await sayfa.fill('#ara', 'makarna 1');
  await sayfa.clock.runFor(120);
  assert.equal(await son(), null, 'fewer than 600: no closing line');
  await sayfa.uncheck('#hepsiSec');
  assert.equal(await sayfa.textContent('#ozSecili'), String(601 - (1 + 10 + 100)), 'unticking removes the view only');
  // Filter on discount, then select all of that view.
  await sayfa.fill('#ara', '');
  await sayfa.uncheck('#satirlar tr[data-s="0"] input.sc').catch(() => {});
  await sayfa.selectOption('#filtre', 'indirim');
  await sayfa.clock.runFor(120);
  assert.equal(await satirSayisi(sayfa), 300);
  // A row's box changes the selection and the counters only.
  const once = await sayfa.textContent('#ozSecili');
  await sayfa.click('#satirlar tr[data-s="0"] input.sc');
  assert.notEqual(await sayfa.textContent('#ozSecili'), once);
  await kapat(sayfa);
});

// Each row is laid out on its own, so nothing but the shared column widths keeps it under the
// header: long names, discounts, badges, missing barcodes and big prices must not push a column.
test('columns line up with the header in every kind of row, at full and at the smallest window size', async () => {
  const urunler = [];
  for (let i = 0; i < 620; i++) {
    urunler.push(urun({
      id: 'k' + i, barkod: i % 5 === 3 ? '' : i % 7 === 0 ? '12345' : ean13(String(869100000000 + i)),
      ad: i % 4 === 1 ? 'Tam yağlı beyaz peynir Ezine usulü 500 g vakum ambalaj ' + i : 'Çay ' + i,
      fiyat: 12345.67 + i, eski: i % 3 === 0 ? 99999.99 : 0, birim: 'g', miktar: 500,
      raf: 'A-' + i, kategori: 'Kahvaltılık ürünler ve süt ürünleri', fiyatTarih: i % 2 ? SAAT : 0,
    }));
  }
  for (const [genislik, yukseklik] of [[1366, 860], [900, 600]]) {
    const sayfa = await ac({ urunler, genislik, yukseklik });
    const olc = () => sayfa.evaluate(() => {
      const basliklar = [...document.querySelectorAll('#tablo thead th')].map((h) => h.getBoundingClientRect());
      const satirlar = [...document.querySelectorAll('#satirlar tr[data-s]')];
      const gorunen = satirlar.filter((tr) => {
        const r = tr.getBoundingClientRect();
        const k = document.querySelector('.tablo-kart').getBoundingClientRect();
        return r.bottom > k.top && r.top < k.bottom;
      });
      const hatalar = [];
      for (const tr of gorunen) {
        [...tr.children].forEach((td, i) => {
          const r = td.getBoundingClientRect();
          if (Math.abs(r.left - basliklar[i].left) > 0.5 || Math.abs(r.width - basliklar[i].width) > 0.5) hatalar.push(`row ${tr.dataset.s} column ${i}: ${r.left}/${r.width} vs ${basliklar[i].left}/${basliklar[i].width}`);
          if (td.scrollWidth > td.clientWidth + 1) hatalar.push(`row ${tr.dataset.s} column ${i} overflows`);
        });
      }
      const son = document.querySelector('#satirlar td.son').getBoundingClientRect();
      return { gorunen: gorunen.map((tr) => +tr.dataset.s), hatalar, son: [son.left, son.right], tablo: [basliklar[0].left, basliklar.at(-1).right] };
    });
    const ust = await olc();
    assert.ok(ust.gorunen.length >= 3, `rows in view at ${genislik}: ${ust.gorunen}`);
    assert.deepEqual(ust.hatalar, [], `at ${genislik} × ${yukseklik}`);
    // Rows far down come into view laid out like the first ones; the closing line spans the table.
    await sayfa.$eval('.tablo-kart', (k) => { k.scrollTop = k.scrollHeight; });
    await new Promise((r) => setTimeout(r, 100));
    const alt = await olc();
    assert.ok(alt.gorunen.includes(599), `last row in view at ${genislik}: ${alt.gorunen}`);
    assert.deepEqual(alt.hatalar, [], `at ${genislik} × ${yukseklik}, scrolled down`);
    assert.deepEqual(alt.son, alt.tablo);
    await kapat(sayfa);
  }
});

test('double click opens the product, except on its boxes; the empty list shows the empty state', async () => {
  const sayfa = await ac({ urunler: [urun({ id: 'a', ad: 'Tuz', fiyat: 2345.5, eski: 2500, miktar: 750, birim: 'g', mensei: 'Türkiye', raf: 'C-1', kategori: 'Bakliyat' })] });
  await sayfa.dblclick('#satirlar input.adet');
  assert.equal(await sayfa.isVisible('#dlgUrun'), false);
  await sayfa.dblclick('#satirlar input.sc');
  assert.equal(await sayfa.isVisible('#dlgUrun'), false);
  await sayfa.dblclick('#satirlar td.c-bk');
  assert.equal(await sayfa.isVisible('#dlgUrun'), true);
  const degerler = await sayfa.$$eval('#dlgUrun input, #dlgUrun select', (l) => Object.fromEntries(l.map((e) => [e.id, e.value])));
  assert.deepEqual(degerler, { fBarkod: '', fKategori: 'Bakliyat', fAd: 'Tuz', fFiyat: '2.345,50', fEski: '2.500,00', fMiktar: '750', fBirim: 'g', fMensei: 'Türkiye', fRaf: 'C-1', fTarti: '' });
  assert.equal(await sayfa.isVisible('#urunSil'), true);
  // Deleting asks with the product's name; "no" keeps it.
  await sayfa.evaluate(() => { window.__onayCevap = false; });
  await sayfa.click('#urunSil');
  assert.equal(await satirSayisi(sayfa), 1);
  await sayfa.evaluate(() => { window.__onayCevap = true; });
  await sayfa.click('#urunSil');
  assert.deepEqual(await sayfa.evaluate(() => window.__onay), ['“Tuz” silinsin mi?', '“Tuz” silinsin mi?']);
  assert.equal(await sayfa.isVisible('#dlgUrun'), false);
  assert.equal(await sayfa.isVisible('#bosDurum'), true);
  assert.match(await sayfa.textContent('#bosDurum'), /Henüz ürün yok/);
  await kayitBekle(sayfa);
  assert.deepEqual(await depodakiUrunler(sayfa), []);
  // A new product starts with unit "adet" and the default origin, without "Sil".
  await sayfa.keyboard.press('Control+n');
  assert.equal(await sayfa.inputValue('#fBirim'), 'adet');
  assert.equal(await sayfa.isVisible('#urunSil'), false);
  await kapat(sayfa);
});

test('keyboard: Ctrl+P shows then prints, Delete only outside fields, / and Ctrl+F find, F11 full screen', async () => {
  const urunler = [urun({ id: 'a', ad: 'Bal' }), urun({ id: 'b', ad: 'Reçel' }), urun({ id: 'c', ad: 'Tahin' })];
  const sayfa = await ac({ urunler });
  await sayfa.click('#satirlar tr[data-s="0"] input.sc');
  await sayfa.click('#satirlar tr[data-s="2"] input.sc');
  // Delete with the search box focused deletes nothing.
  await sayfa.focus('#ara');
  await sayfa.keyboard.press('Delete');
  assert.equal(await satirSayisi(sayfa), 3);
  assert.deepEqual(await sayfa.evaluate(() => window.__onay), []);
  // Outside fields it asks, and "no" keeps them.
  await sayfa.evaluate(() => document.activeElement.blur());
  await sayfa.evaluate(() => { window.__onayCevap = false; });
  await sayfa.keyboard.press('Delete');
  assert.equal(await satirSayisi(sayfa), 3);
  await sayfa.evaluate(() => { window.__onayCevap = true; });
  await sayfa.keyboard.press('Delete');
  assert.deepEqual(await sayfa.evaluate(() => window.__onay), ['2 seçili ürün silinsin mi?', '2 seçili ürün silinsin mi?']);
  assert.deepEqual(await sayfa.$$eval('#satirlar .c-ad b', (l) => l.map((b) => b.textContent)), ['Reçel']);
  assert.equal(await sayfa.textContent('#ozSecili'), '0');
  // "/" outside fields and Ctrl+F anywhere focus the search box, from any section.
  await sayfa.click('.gez[data-bolum=ayarlar]');
  await sayfa.evaluate(() => document.activeElement.blur());
  await sayfa.keyboard.press('/');
  assert.equal(await sayfa.isVisible('#urunler'), true);
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'ara');
  assert.equal(await sayfa.inputValue('#ara'), '', 'the slash is not typed');
  await sayfa.click('.gez[data-bolum=ayarlar]');
  await sayfa.focus('#ayMagaza');
  await sayfa.keyboard.press('Control+f');
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'ara');
  // Ctrl+P: the first shows the print section, the second prints.
  await sayfa.click('#satirlar tr[data-s="0"] input.sc');
  await sayfa.keyboard.press('Control+p');
  assert.equal(await sayfa.isVisible('#yazdir'), true);
  assert.equal(await sayfa.evaluate(() => window.__baski), 0);
  await sayfa.clock.runFor(100);
  assert.equal(await sayfa.evaluate(() => window.__baski), 0, 'showing the section prints nothing');
  // Delete in the print section does nothing, even with a selection.
  await sayfa.evaluate(() => document.activeElement.blur());
  await sayfa.keyboard.press('Delete');
  assert.equal(await sayfa.evaluate(() => window.__onay.length), 2);
  await sayfa.keyboard.press('Control+p');
  await sayfa.clock.runFor(59);
  assert.equal(await sayfa.evaluate(() => window.__baski), 0, 'printing waits 60 ms');
  await sayfa.clock.runFor(1);
  assert.equal(await sayfa.evaluate(() => window.__baski), 1);
  await sayfa.keyboard.press('F11');
  assert.deepEqual(await sayfa.evaluate(() => window.__cagri.filter((c) => c[0] === 'tkTamEkran').length), 1);
  // Ctrl+N opens a new product from anywhere; Escape closes it.
  await sayfa.keyboard.press('Control+n');
  assert.equal(await sayfa.isVisible('#dlgUrun'), true);
  await sayfa.clock.runFor(40);
  assert.equal(await sayfa.evaluate(() => document.activeElement.id), 'fBarkod');
  await sayfa.keyboard.press('Escape');
  assert.equal(await sayfa.isVisible('#dlgUrun'), false);
  await kapat(sayfa);
});

test('entering the print section picks "Fiyatı değişenler" whenever prices changed, selection or not', async () => {
  const degisen = urun({ id: 'a', ad: 'Zeytin', fiyatTarih: SAAT - 10, basildi: SAAT - 100 });
  const basilmis = urun({ id: 'b', ad: 'Peynir' });
  const durumlar = [
    // products, select the first row first, expected source
    [[degisen, basilmis], false, 'degisen'],
    [[degisen, basilmis], true, 'degisen'],
    [[basilmis], true, 'secili'],
    [[basilmis], false, 'secili'],
  ];
  for (const [urunler, sec, bekle] of durumlar) {
    const sayfa = await ac({ urunler });
    if (sec) await sayfa.click('#satirlar tr[data-s="0"] input.sc');
    await sayfa.click('.gez[data-bolum=yazdir]');
    assert.equal(await sayfa.$eval('input[name=kaynak]:checked', (r) => r.value), bekle);
    assert.equal(await sayfa.$eval('.kaynak.secili input', (r) => r.value), bekle, 'the chosen box is highlighted');
    await kapat(sayfa);
  }
});

test('"Tüm ürünleri sil" asks with the count and does nothing for an empty list', async () => {
  const sayfa = await ac({ urunler: [urun({ id: 'a' }), urun({ id: 'b' }), urun({ id: 'c' })] });
  await sayfa.click('.gez[data-bolum=ayarlar]');
  await sayfa.click('#btnHepsiniSil');
  assert.deepEqual(await sayfa.evaluate(() => window.__onay), ['Tüm ürünler (3) silinsin mi? “Geri al” ile geri getirebilirsiniz.']);
  await kayitBekle(sayfa);
  assert.deepEqual(await depodakiUrunler(sayfa), []);
  assert.equal(await sayfa.textContent('#hapUrun'), '0');
  await sayfa.click('#btnHepsiniSil');
  assert.equal(await sayfa.evaluate(() => window.__onay.length), 1, 'no question for an empty list');
  await kapat(sayfa);
});

test('export writes the CSV under the dated name and tells where it went; a refusal says so', async () => {
  const urunler = [urun({ id: 'a', barkod: '8690000000012', ad: 'Süt; tam yağlı', fiyat: 1234.5, eski: 1300, birim: 'lt', miktar: 1 })];
  const sayfa = await ac({ urunler });
  await sayfa.click('#btnDisaAktar');
  await sayfa.clock.runFor(10);
  const [cagri] = await sayfa.evaluate(() => window.__cagri.filter((c) => c[0] === 'tkDisaKaydet'));
  assert.equal(cagri[1], 'urunler-2025-03-01.csv');
  // The rest of the record follows the nine columns every reader knows: id, scale item code, label
  // count and the three times.
  assert.equal(cagri[2], 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori;Kimlik;Tartı kodu;Etiket adedi;Eklendi;Fiyat tarihi;Basıldı' +
    `\r\n8690000000012;"Süt; tam yağlı";1.234,50;1.300,00;lt;1;;;;a;;1;${SAAT - 86400000};${SAAT - 86400000};${SAAT - 3600000}`);
  assert.deepEqual((await bildirimler(sayfa)).at(-1), ['ok', 'Kaydedildi: C:\\Users\\kasa\\Documents\\TEVAKO\\urunler-2025-03-01.csv']);
  // The backup button of the settings is the same export; a host that refuses answers "".
  await sayfa.evaluate(() => { window.tkDisaKaydet = async () => ''; });
  const once = (await bildirimler(sayfa)).length;
  await sayfa.click('.gez[data-bolum=ayarlar]');
  await sayfa.click('#btnYedek');
  await sayfa.clock.runFor(10);
  assert.equal((await bildirimler(sayfa)).length, once + 1);
  assert.deepEqual((await bildirimler(sayfa)).at(-1), ['h', 'Dosya kaydedilemedi.']);
  await kapat(sayfa);
});

test('settings: laid over the defaults, unknown members kept, saved 350 ms after typing', async () => {
  const sayfa = await ac({ urunler: [], ayar: { magaza: 'Eski Market', gelecek: { x: 1 }, sablon: 'yok-boyle', yuv: '0.9' } });
  assert.equal(await sayfa.inputValue('#ayMagaza'), 'Eski Market');
  assert.equal(await sayfa.inputValue('#ayYuv'), '0.9');
  assert.equal(await sayfa.inputValue('#sablon'), 'a4-3x8', 'an unknown template falls back');
  assert.equal(await sayfa.textContent('#surum'), '1.1.0');
  assert.match(await sayfa.textContent('#ayarlar'), /LUMBRA 1\.1\.0 · TEVAKO ekosistemi/);
  await sayfa.click('.gez[data-bolum=ayarlar]');
  await sayfa.fill('#ayMagaza', '  Yıldız Market  ');
  await sayfa.fill('#ayMensei', 'Türkiye');
  await sayfa.clock.runFor(349);
  assert.equal(await sayfa.evaluate(() => window.__depo['etiket-ayar']), JSON.stringify({ magaza: 'Eski Market', gelecek: { x: 1 }, sablon: 'yok-boyle', yuv: '0.9' }));
  await sayfa.clock.runFor(1);
  const ayar = JSON.parse(await sayfa.evaluate(() => window.__depo['etiket-ayar']));
  assert.equal(ayar.magaza, 'Yıldız Market');
  assert.equal(ayar.mensei, 'Türkiye');
  assert.deepEqual(ayar.gelecek, { x: 1 });
  assert.equal(ayar.gBarkod, true);
  // The default origin fills new products.
  await sayfa.keyboard.press('Control+n');
  assert.equal(await sayfa.inputValue('#fMensei'), 'Türkiye');
  await kapat(sayfa);
});

test('start-up: a stored list that is not a list is empty; records without id get one', async () => {
  let sayfa = await ac({ depo: { urunler: '{"bozuk":' } });
  assert.equal(await sayfa.isVisible('#bosDurum'), true);
  assert.equal(await sayfa.textContent('#hapUrun'), '0');
  await kapat(sayfa);
  const { id, ...idsiz } = urun({ ad: 'Kimliksiz' });
  sayfa = await ac({ urunler: [idsiz, { ...idsiz }] });
  await sayfa.fill('#satirlar tr[data-s="1"] input.adet', '4');
  await sayfa.dispatchEvent('#satirlar tr[data-s="1"] input.adet', 'change');
  await kayitBekle(sayfa);
  const depo = await depodakiUrunler(sayfa);
  assert.equal(depo.length, 2, 'no record doubled by the id given in memory');
  assert.ok(depo[0].id && depo[1].id && depo[0].id !== depo[1].id);
  assert.deepEqual(depo.map((u) => u.adet), [1, 4]);
  await kapat(sayfa);
});

test('every product and setting text is escaped: table, category lists, dialog preview and labels', async () => {
  const kotu = '<img src=x onerror="window.__xss=1">';
  const urunler = [urun({ id: 'a', ad: kotu, barkod: '<b>1</b>', raf: kotu, kategori: kotu + '"\'', mensei: kotu, fiyat: 5, eski: 10 })];
  const sayfa = await ac({ urunler, ayar: { magaza: kotu, gMensei: true, gRaf: true } });
  assert.equal(await sayfa.textContent('#satirlar .c-ad b'), kotu);
  assert.equal(await sayfa.$eval('#kategori', (s) => s.options[1].value), kotu + '"\'');
  assert.equal(await sayfa.$eval('#kategoriOneri', (s) => s.options[0].value), kotu + '"\'');
  await sayfa.click('#satirlar input.sc');
  await sayfa.click('#btnToplu');
  assert.match(await sayfa.textContent('#topluOnizleme'), /^<img src=x/);
  await sayfa.keyboard.press('Escape');
  await sayfa.click('#btnIceAktar');
  await sayfa.fill('#aktarMetin', 'Barkod;Ürün adı;Fiyat\n1;' + kotu.replace(/"/g, '') + ';5');
  assert.match(await sayfa.textContent('#aktarOnizleme'), /İlk satır: <img src=x/);
  await sayfa.keyboard.press('Escape');
  await sayfa.click('.gez[data-bolum=yazdir]');
  const et = await sayfa.$eval('#onizleme .et', (e) => e.textContent);
  assert.ok(et.includes(kotu), 'label text shows the name and store literally');
  assert.equal(await sayfa.evaluate(() => document.querySelectorAll('img').length), 0);
  assert.equal(await sayfa.evaluate(() => window.__xss), undefined);
  await kapat(sayfa);
});
