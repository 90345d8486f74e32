// Numbers, money, escaping, lower case, CSV import and export, units and unit prices: the pure
// part of the shared module, run in Chromium as the host joins it into a page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { tarayiciAc } from './ortam.mjs';
import { bosSayfa, sayfaAc } from './ortak-yardim.mjs';

let tarayici;
let sayfa;
before(async () => {
  tarayici = await tarayiciAc();
  sayfa = await sayfaAc(tarayici, bosSayfa());
});
after(async () => { await tarayici?.close(); });

// Runs TK[uye] on each argument list in the page; values that JSON cannot carry are named.
async function uygula(uye, argListeleri) {
  return sayfa.evaluate(([u, listeler]) => listeler.map((a) => {
    const cevir = (x) => (x === 'INF' ? Infinity : x === '-INF' ? -Infinity : x === 'NAN' ? NaN : x === 'UNDEF' ? undefined : x);
    return window.TK[u](...a.map(cevir));
  }), [uye, argListeleri]);
}

async function tablo(uye, satirlar) {
  const sonuc = await uygula(uye, satirlar.map((s) => s[0]));
  satirlar.forEach(([arg, bek], i) => assert.deepEqual(sonuc[i], bek, `${uye}(${JSON.stringify(arg)})`));
}

test('sayi reads Turkish and English notation and never fails', async () => {
  await tablo('sayi', [
    [['2.345,50'], 2345.5],
    [['2,345.50'], 2345.5],
    [['2,345'], 2345],
    [['2.345'], 2.345],
    [['1.234.567,8'], 1234567.8],
    [['1,234,567.25'], 1234567.25],
    [['89,90 TL'], 89.9],
    [['89,90tl'], 89.9],
    [['₺ 12'], 12],
    [['\u00a012\u00a0'], 12],
    [['1\u202f234,5'], 1234.5],
    [['12,5'], 12.5],
    [['12abc'], 12],
    [['-5'], -5],
    [['-2.345,50'], -2345.5],
    [['.5'], 0.5],
    [['1e3'], 1000],
    [['8,69E+12'], 8.69e12],
    [['1,23'], 1.23],
    [['1,2345'], 1.2345],
    [[''], 0],
    [['   '], 0],
    [['abc'], 0],
    [['TL'], 0],
    [['1e999'], 0],
    [['INF'], 0],
    [['-INF'], 0],
    [['NAN'], 0],
    [['UNDEF'], 0],
    [[null], 0],
    [[42.75], 42.75],
    [[-3], -3],
  ]);
});

test('para rounds to cents and writes the Turkish money form', async () => {
  await tablo('para', [
    [[2345.5], '₺2.345,50'],
    [['2.345,50', true], '2.345,50'],
    [['12,5'], '₺12,50'],
    [[0], '₺0,00'],
    [['abc'], '₺0,00'],
    [[1.005], '₺1,01'],
    [[0.125], '₺0,13'],
    [[2.675, true], '2,68'],
    [[999.999], '₺1.000,00'],
    [[1234567.891], '₺1.234.567,89'],
    [[100], '₺100,00'],
    [[1000], '₺1.000,00'],
    [[-1234.5], '₺-1.234,50'],
    [[-0.001], '₺0,00'],
    [[1e21, true], '1.000.000.000.000.000.000.000,00'],
    [[12345678901.23], '₺12.345.678.901,23'],
    [[-1e300, true], '-1' + '.000'.repeat(100) + ',00'],
    [['UNDEF'], '₺0,00'],
  ]);
});

test('esc and kucuk', async () => {
  await tablo('esc', [
    [[`<a href="x">Tom & Jerry's</a>`], '&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;'],
    [['UNDEF'], ''],
    [[null], ''],
    [[0], '0'],
    [['düz metin'], 'düz metin'],
  ]);
  await tablo('kucuk', [
    [['URUN ADI'], 'urun adı'],
    [['İSTANBUL ŞİŞLİ'], 'istanbul şişli'],
    [['IĞDIR ÇÖĞÜŞ'], 'ığdır çöğüş'],
    [['Ürün_Adı'], 'ürün_adı'],
    [['KG'], 'kg'],
    [[0], ''],
    [[false], ''],
    [[null], ''],
    [[''], ''],
    [[15], '15'],
  ]);
});

const BOS = { barkod: '', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' };
const urun = (o) => ({ ...BOS, ...o });

test('CSV reading: separators, quotes, line ends, byte-order mark, dropped rows', async () => {
  await tablo('urunleriCoz', [
    // a;b,c;d has two semicolons and one comma: semicolon wins, the comma stays in the field.
    [['ad;x,y;fiyat\nSüt;a,b;24,50'], [urun({ ad: 'Süt', fiyat: 24.5 })]],
    // One tab and one semicolon: the tie goes to tab.
    [['ad\tx;y\nSüt;1\t24,50'], [urun({ ad: 'Süt;1' })]],
    // Only commas: comma.
    [['ad,fiyat\n"Süt, 1 lt","24,50"'], [urun({ ad: 'Süt, 1 lt', fiyat: 24.5 })]],
    // None of them: tab, so a single column of names.
    [['ad\nSüt, 1 lt;5\nEkmek'], [urun({ ad: 'Süt, 1 lt;5' }), urun({ ad: 'Ekmek' })]],
    // A quoted field holds separators, line ends and doubled quotes.
    [['ad;fiyat\n"Peynir; ""Ezine""\r\ntam yağlı";"1.234,50"'],
      [urun({ ad: 'Peynir; "Ezine"\r\ntam yağlı', fiyat: 1234.5 })]],
    // A quote in the middle of a field opens quoted mode and is not kept.
    [['ad;fiyat\nAB"C;D"E;5'], [urun({ ad: 'ABC;DE', fiyat: 5 })]],
    // Separator-only rows and blank lines go; the last row needs no line end.
    [['ad;fiyat\n;;;\n\n  \nSüt;5\r\n\r\nEkmek;7,5'], [urun({ ad: 'Süt', fiyat: 5 }), urun({ ad: 'Ekmek', fiyat: 7.5 })]],
    // CR LF counts once, a bare CR ends a row as well.
    [['ad;fiyat\r\nSüt;5\rEkmek;6\nÇay;7'],
      [urun({ ad: 'Süt', fiyat: 5 }), urun({ ad: 'Ekmek', fiyat: 6 }), urun({ ad: 'Çay', fiyat: 7 })]],
    // The byte-order mark does not become part of the first header word.
    [['\ufeffbarkod;ad;fiyat\n869;Süt;5'], [urun({ barkod: '869', ad: 'Süt', fiyat: 5 })]],
    // With CR-only line ends the whole text is the "first line" for the separator choice: three
    // commas beat one semicolon, so the header is one unrecognised cell and is read as data.
    [['ad;fiyat\rSüt,1,5,2\r'], [urun({ barkod: 'ad;fiyat' }), urun({ barkod: 'Süt', ad: '1', fiyat: 5, eski: 2 })]],
    // An unterminated quote runs to the end of the text.
    [['ad;fiyat\nSüt;"5\nEkmek;6'], [urun({ ad: 'Süt', fiyat: 5 })]],
    [[''], []],
    [['UNDEF'], []],
    [['\ufeff'], []],
  ]);
});

test('header recognition with Turkish lower case, and data without a header', async () => {
  await tablo('urunleriCoz', [
    [['Ürün_Adı;Satış.Fiyatı\nSüt;24,50'], [urun({ ad: 'Süt', fiyat: 24.5 })]],
    // URUN ADI lower-cases to "urun adı", no header as a whole, but its word "adı" names the column.
    [['URUN ADI;FİYATI\nSüt;24,50'], [urun({ ad: 'Süt', fiyat: 24.5 })]],
    // No header: barcode, name, price, old price.
    [['8690000000001\tSüt\t24,50\t27,90'], [urun({ barkod: '8690000000001', ad: 'Süt', fiyat: 24.5, eski: 27.9 })]],
    // Every field by its words, in a shuffled order, with surplus and missing cells.
    [['KATEGORİ;Raf Kodu;Üretim yeri;Gramaj;Ölçü;Liste Fiyatı;Perakende;Stok Adı;Barkod_No;not\n' +
      'Süt ürünleri;A-3;Türkiye;500;gr;30;24,50;Yoğurt;869 1234 5678;x;y\nİçecek;;;;;;5'],
    [urun({ barkod: '86912345678', ad: 'Yoğurt', fiyat: 24.5, eski: 30, birim: 'g', miktar: 500, mensei: 'Türkiye',
      raf: 'A-3', kategori: 'Süt ürünleri' })]],
    // The first column that names a field wins; cells are trimmed.
    [['ad;ürün;fiyat;price\n  Süt  ;Ekmek; 5 ;6'], [urun({ ad: 'Süt', fiyat: 5 })]],
    // Only a price column is enough to be a header.
    [['barkod;fiyat\n123;5'], [urun({ barkod: '123', fiyat: 5 })]],
    // A Code 128 text that merely contains "e+" is a barcode, not a number, and is kept as it is.
    [['barkod;ad;fiyat\nPRICE+1;Etiket;5'], [urun({ barkod: 'PRICE+1', ad: 'Etiket', fiyat: 5 })]],
    // Rows with neither name nor barcode are dropped; a barcode alone keeps a row.
    [['barkod;ad;fiyat\n;;5\n123;;\n;Süt;'], [urun({ barkod: '123' }), urun({ ad: 'Süt' })]],
  ]);
});

test('units', async () => {
  const birimler = [
    ['KG', 'kg'], ['Kilo', 'kg'], ['kilogram', 'kg'], ['kgr', 'kg'],
    ['GR', 'g'], ['g', 'g'], ['Gram', 'g'], ['gr.', 'adet'], ['grm', 'adet'],
    ['Lt.', 'lt'], ['L', 'lt'], ['litre', 'lt'], ['LİTRE', 'lt'], ['liter', 'lt'], ['lavaş', 'lt'],
    ['mL', 'ml'], ['ML', 'ml'], ['mililitre', 'ml'],
    ['Metre', 'm'], ['m', 'm'], ['mt', 'adet'],
    ['', 'adet'], ['adet', 'adet'], ['paket', 'adet'], ['IKG', 'adet'],
  ];
  const metin = 'ad;birim\n' + birimler.map(([b], i) => `u${i};${b}`).join('\n');
  const sonuc = await uygula('urunleriCoz', [[metin]]);
  assert.deepEqual(sonuc[0].map((u) => u.birim), birimler.map((b) => b[1]));
});

test('csvYaz writes the file the import reads back', async () => {
  const urunler = [
    urun({ barkod: '8690000000005', ad: 'Süt', fiyat: 24.5, eski: 27.9, birim: 'lt', miktar: 1, mensei: 'Türkiye',
      raf: 'A1', kategori: 'Süt' }),
    urun({ barkod: '', ad: 'Kaşar; "Eski" tam yağlı', fiyat: 1234.5, birim: 'g', miktar: 1.5, kategori: 'Şarküteri' }),
    urun({ barkod: 'ABC-12', ad: 'İp, 10 m', fiyat: 1234567.89, eski: 0, birim: 'm', miktar: 10 }),
    urun({ barkod: '12345670', ad: 'İki\nsatır\rad', fiyat: 0.5, birim: 'ml', miktar: 250, raf: 'R;2' }),
  ];
  const [yazi] = await uygula('csvYaz', [[urunler]]);
  const satirlar = yazi.split('\r\n');
  assert.equal(satirlar[0], 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori;Kimlik;Tartı kodu;Etiket adedi;Eklendi;Fiyat tarihi;Basıldı');
  assert.equal(satirlar[1], '8690000000005;Süt;24,50;27,90;lt;1;Türkiye;A1;Süt;;;;;;');
  assert.equal(satirlar[2], ';"Kaşar; ""Eski"" tam yağlı";1.234,50;;g;1.5;;;Şarküteri;;;;;;');
  assert.equal(satirlar[3], 'ABC-12;İp, 10 m;1.234.567,89;;m;10;;;;;;;;;');
  assert.equal(yazi.endsWith('\n'), false);
  const [geri] = await uygula('urunleriCoz', [[yazi]]);
  assert.deepEqual(geri, urunler);
  // Missing fields are empty cells, not "undefined".
  const [eksik] = await uygula('csvYaz', [[[{ ad: 'Yalnız ad' }]]]);
  assert.equal(eksik.split('\r\n')[1], ';Yalnız ad;;;;;;;;;;;;;');
  const [bos] = await uygula('csvYaz', [[[]]]);
  assert.equal(bos, 'Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori;Kimlik;Tartı kodu;Etiket adedi;Eklendi;Fiyat tarihi;Basıldı');
});

test('unit prices', async () => {
  await tablo('birimFiyat', [
    [[{ fiyat: 89.9, miktar: 500, birim: 'g' }], '₺179,80 / kg'],
    [[{ fiyat: 10, miktar: 250, birim: 'ml' }], '₺40,00 / lt'],
    [[{ fiyat: 30, miktar: 1.5, birim: 'kg' }], '₺20,00 / kg'],
    [[{ fiyat: 45, miktar: '1,5', birim: 'lt' }], '₺30,00 / lt'],
    [[{ fiyat: 12, miktar: 3, birim: 'm' }], '₺4,00 / m'],
    [[{ fiyat: 1234.5, miktar: 1000, birim: 'g' }], '₺1.234,50 / kg'],
    [[{ fiyat: 10, miktar: 3, birim: 'kg' }], '₺3,33 / kg'],
    [[{ fiyat: 10, miktar: 0, birim: 'g' }], ''],
    [[{ fiyat: 0, miktar: 500, birim: 'g' }], ''],
    [[{ fiyat: 10, miktar: 5, birim: 'adet' }], ''],
    [[{ fiyat: 10, miktar: 5, birim: 'kutu' }], ''],
    [[{ fiyat: 10, miktar: 'abc', birim: 'g' }], ''],
    [[{}], ''],
    [[null], ''],
  ]);
});

test('CSV cells a spreadsheet would run as formulas are written as text, and read back as they were', async () => {
  await tablo('csvDegeri', [
    [["=cmd|'/Ccalc'!A0"], "'=cmd|'/Ccalc'!A0"],
    [['+90 532 000 00 00'], "'+90 532 000 00 00"],
    [['-indirim'], "'-indirim"],
    [['@SUM(A1)'], "'@SUM(A1)"],
    [['\t=1+1'], "'\t=1+1"],
    [['\r=1+1'], "\"'\r=1+1\""],
    [['=A1;B1'], "\"'=A1;B1\""],
    [['="x"'], "\"'=\"\"x\"\"\""],
    [["'=zaten"], "'=zaten"],
    [['Süt = 1 lt'], 'Süt = 1 lt'],
    [['8690000000005'], '8690000000005'],
    [[-5], '-5'],
    [[12.5], '12.5'],
    [[''], ''],
  ]);
  const urunler = [
    { barkod: "=cmd|'/Ccalc'!A0", ad: '=HYPERLINK("http://x";"y")', fiyat: 10, eski: 0, birim: 'adet', miktar: 0, mensei: '+90', raf: '-3', kategori: '@grup' },
    { barkod: '8690000000005', ad: "'Apostroflu ad", fiyat: -2.5, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '' },
  ];
  const { metin, geri } = await sayfa.evaluate((l) => {
    const m = window.TK.csvYaz(l);
    return { metin: m, geri: window.TK.urunleriCoz(m) };
  }, urunler);
  assert.deepEqual(metin.split('\r\n').slice(1), [
    "'=cmd|'/Ccalc'!A0;\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";10,00;;adet;;'+90;'-3;'@grup;;;;;;",
    "8690000000005;'Apostroflu ad;-2,50;;adet;;;;;;;;;;",
  ]);
  assert.deepEqual(geri.map((u) => [u.barkod, u.ad, u.fiyat, u.mensei, u.raf, u.kategori]), [
    ["=cmd|'/Ccalc'!A0", '=HYPERLINK("http://x";"y")', 10, '+90', '-3', '@grup'],
    ['8690000000005', "'Apostroflu ad", -2.5, '', '', ''],
  ]);
});

// A paste or a CSV text may carry lone surrogates (a clipboard holds any UTF-16): each becomes
// U+FFFD in every field, so that what is saved is well-formed; pairs are kept. Built and compared
// in the page, where no transport can repair them.
test('lone surrogates in a paste or CSV become U+FFFD in every text field, pairs stay', async () => {
  const r = await sayfa.evaluate(() => {
    const y = String.fromCharCode(0xd800);
    const a = String.fromCharCode(0xdc00);
    const cift = '\u{1F600}';
    const metin = 'Barkod;Ürün adı;Fiyat;Menşe;Raf;Kategori\n' +
      `86${y}9;Yeni ${y} Ürün;5;${a}Türkiye;R${y}${y}1;Gıda ${cift}\n` +
      `;${a}${y};6;;;${y}${cift}${a}\n`;
    const u = window.TK.urunleriCoz(metin);
    const alanlar = (x) => [x.barkod, x.ad, x.mensei, x.raf, x.kategori];
    return {
      sag: u.every((x) => alanlar(x).every((t) => t.isWellFormed())),
      esit: JSON.stringify(u.map(alanlar)) === JSON.stringify([
        ['86\ufffd9', 'Yeni \ufffd Ürün', '\ufffdTürkiye', 'R\ufffd\ufffd1', 'Gıda ' + cift],
        ['', '\ufffd\ufffd', '', '', '\ufffd' + cift + '\ufffd'],
      ]),
      fiyat: u.map((x) => x.fiyat),
    };
  });
  assert.ok(r.sag, 'every field is well-formed');
  assert.ok(r.esit);
  assert.deepEqual(r.fiyat, [5, 6]);
});

test('barcodes in spreadsheet scientific notation: restored only when every digit is there, else flagged', async () => {
  const bozuk = (ham, ek) => ({ ...urun(ek), barkod: '', barkodBozuk: ham });
  await tablo('urunleriCoz', [
    // Every digit written out: the code as it was.
    [['barkod;ad;fiyat\n8,690123456789E+12;Süt;5'], [urun({ barkod: '8690123456789', ad: 'Süt', fiyat: 5 })]],
    [['barkod;ad;fiyat\n9.6385074E+7;Ayran;3'], [urun({ barkod: '96385074', ad: 'Ayran', fiyat: 3 })]],
    // Digits rounded away: no barcode, and the row says what it had.
    [['barkod;ad;fiyat\n8,69642E+12;Süt;5'], [bozuk('8,69642E+12', { ad: 'Süt', fiyat: 5 })]],
    [['barkod;ad;fiyat\n8.6912E+12;Ayran;3\n 1e+3 ;Su;1'],
      [bozuk('8.6912E+12', { ad: 'Ayran', fiyat: 3 }), bozuk('1e+3', { ad: 'Su', fiyat: 1 })]],
    // Even a row without a name stays, so that it is counted and shown.
    [['barkod;ad;fiyat\n8,69E+12;;5'], [bozuk('8,69E+12', { fiyat: 5 })]],
    // More digits than the exponent allows is no whole number: flagged too.
    [['barkod;ad;fiyat\n1,2345E+2;X;1'], [bozuk('1,2345E+2', { ad: 'X', fiyat: 1 })]],
  ]);
  // Two products whose codes the spreadsheet rounded to the same number never become one.
  const metin = 'barkod;ad;fiyat\n8,69642E+12;Süt;5\n8,69642E+12;Ayran;3';
  const kodlar = await sayfa.evaluate((m) => window.TK.urunleriCoz(m).map((u) => u.barkod), metin);
  assert.deepEqual(kodlar, ['', '']);
});

test('price headers as spreadsheets write them: words inside, currency marks and brackets ignored', async () => {
  const tek = (baslik, satir) => [['Barkod;Ürün;' + baslik + '\n' + satir], [urun({ barkod: '8690000000005', ad: 'Süt', fiyat: 24.5 })]];
  await tablo('urunleriCoz', [
    tek('Satış Fiyatı (TL)', '8690000000005;Süt;24,50'),
    tek('Fiyat (₺)', '8690000000005;Süt;24,50'),
    tek('KDV Dahil Satış Fiyatı', '8690000000005;Süt;24,50'),
    tek('Fiyat TL', '8690000000005;Süt;24,50'),
    tek('FİYAT [TRY]', '8690000000005;Süt;24,50'),
    // The old price is told apart from the price; a purchase price is never the selling price.
    [['Barkod;Ürün Adı;Eski Fiyat (TL);Satış Fiyatı (TL);Alış Fiyatı (TL)\n8690000000005;Süt;30;24,50;18'],
      [urun({ barkod: '8690000000005', ad: 'Süt', fiyat: 24.5, eski: 30 })]],
    // A first row with a number in it is data, whatever words it holds.
    [['8690000000005;Satış poşeti;1,50'], [urun({ barkod: '8690000000005', ad: 'Satış poşeti', fiyat: 1.5 })]],
  ]);
});
