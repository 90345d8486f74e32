// The spreadsheet reader (TABLO) and the imports of both programs opening .xlsx and .ods files.
// tests/pages/veri/tablo.xlsx and tablo.ods were saved by LibreOffice Calc from one sheet written
// by tools/tablo-ornek.mjs (Turkish letters, barcodes stored as numbers and shown in scientific
// notation, a formula column, an empty row, a second sheet); run it again to remake them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { deflateRawSync, constants as zlibSabit } from 'node:zlib';
import path from 'node:path';
import { kok, sayfaMetni, ortakTarayici } from './ortam.mjs';
import { zip } from './zip-yaz.mjs';
import { sayfaAc } from './ortak-yardim.mjs';
import { lumbraAc, kapat, urun } from './lumbra-yardimci.mjs';
import { kioskAc } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();
const veri = (ad) => readFileSync(path.join(kok, 'tests/pages/veri', ad));
const modul = ['ortak.js', 'tarti.js', 'tablo.js'].map((f) => sayfaMetni('varlik', f)).join('\n');
const bosSayfa = `<!doctype html><html><head><meta charset="utf-8"></head><body><script>${modul}</script></body></html>`;

const SATIRLAR = [
  ['Barkod', 'Ürün Adı', 'Satış Fiyatı', 'Eski Fiyat', 'Birim', 'Tutar'],
  ['8690000000019', 'Şekerli Çörek ığüşöçİ', '24.5', '27.9', 'kg', '49'],
  ['0012345', 'IŞIK AYRAN', '12.1', '', 'adet', '24.2'],
  ['2700123000003', 'Çiğ  Köfte', '89.9', '', 'kg', '179.8'],
  ['', 'Barkodsuz   ürün', '1234.5', '1500', 'adet', '2469'],
];


// A minimal workbook whose first sheet is `sayfa` (sheet XML) with shared strings `ortak`.
function xlsx(sayfaXml, ortakXml, ek = []) {
  const kitap = '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId7"/></sheets></workbook>';
  const iliski = '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/ilk.xml"/></Relationships>';
  const g = [['xl/workbook.xml', kitap], ['xl/_rels/workbook.xml.rels', iliski], ['xl/worksheets/ilk.xml', sayfaXml]];
  if (ortakXml !== null) g.push(['xl/sharedStrings.xml', ortakXml]);
  return zip([...g, ...ek]);
}

async function oku(sayfa, bayt) {
  return sayfa.evaluate(async (d) => {
    try {
      return { satirlar: await window.TABLO.oku(new Uint8Array(d)) };
    } catch (e) {
      return { hata: e.message };
    }
  }, [...bayt]);
}

async function ile(govde) {
  const sayfa = await sayfaAc(tarayici(), bosSayfa);
  try {
    await govde(sayfa);
    assert.deepEqual(sayfa.hatalar.map(String), []);
  } finally {
    await sayfa.close();
  }
}

test('LibreOffice\'s .xlsx and .ods give the first sheet\'s rows: full-digit barcodes, cached formula values, no empty row', () => ile(async (sayfa) => {
  for (const ad of ['tablo.xlsx', 'tablo.ods']) {
    const r = await oku(sayfa, veri(ad));
    assert.deepEqual(r, { satirlar: SATIRLAR }, ad);
    const urunler = await sayfa.evaluate((s) => window.TK.urunleriCoz(s), r.satirlar);
    assert.deepEqual(urunler.map((u) => [u.barkod, u.ad, u.fiyat, u.eski, u.birim]), [
      ['8690000000019', 'Şekerli Çörek ığüşöçİ', 24.5, 27.9, 'kg'],
      ['0012345', 'IŞIK AYRAN', 12.1, 0, 'adet'],
      ['2700123000003', 'Çiğ  Köfte', 89.9, 0, 'kg'],
      ['', 'Barkodsuz   ürün', 1234.5, 1500, 'adet'],
    ], ad + ': the import\'s header rules apply');
  }
}));

test('xlsx details: shared strings with rich text and escapes, inline strings, gaps between cells, numbers as written', () => ile(async (sayfa) => {
  const ortak = '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' +
    '<si><t>Barkod</t></si><si><r><t>Ürün</t></r><r><rPr><b/></rPr><t xml:space="preserve"> adı</t></r><rPh sb="0" eb="1"><t>YOMI</t></rPh></si>' +
    '<si><t>Fiyat</t></si><si><t>A&amp;B &lt;Özel&gt; satır_x000D_sonu</t></si><si/></sst>';
  const sayfaXml = '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' +
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>' +
    '<row r="2"><c r="A2"><v>8.6900000000010001E+12</v></c><c r="B2" t="s"><v>3</v></c><c r="D2"><v>89.900000000000006</v></c></row>' +
    '<row r="3"/><row r="4"><c r="A4" t="s"><v>4</v></c><c r="B4" t="inlineStr"><is><t>Satır içi</t></is></c><c r="C4"><f>1+1</f><v>2</v></c></row>' +
    '<row r="5"><c r="AA5" t="b"><v>1</v></c></row>' +
    '</sheetData></worksheet>';
  const r = await oku(sayfa, xlsx(sayfaXml, ortak));
  const bos = (n) => Array(n).fill('');
  assert.deepEqual(r.satirlar, [
    ['Barkod', 'Ürün adı', 'Fiyat'],
    ['8690000000001', 'A&B <Özel> satır\rsonu', '', '89.9'],
    ['', 'Satır içi', '2'],
    [...bos(26), 'DOĞRU'],
  ]);
}));

// Lone surrogates, written as character references or Office escapes, reach the rows and the
// products as U+FFFD: a text that is not well-formed would be saved as a document the store
// cannot read back. The texts are compared inside the page, where no transport can repair them.
test('lone surrogates in .xlsx and .ods texts are read as U+FFFD, pairs stay', () => ile(async (sayfa) => {
  const ortak = '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' +
    '<si><t>Ad</t></si><si><t>Fiyat</t></si><si><t>Yeni &#xD800; Ürün</t></si><si><t>Son&#56320;</t></si>' +
    '<si><t>_xD800_ kaçış</t></si><si><t>Çift _xD83D__xDE00_</t></si></sst>';
  const hucre = (r, i) => `<c r="${r}" t="s"><v>${i}</v></c>`;
  const sayfaXml = '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' +
    `<row r="1">${hucre('A1', 0)}${hucre('B1', 1)}</row>` +
    `<row r="2">${hucre('A2', 2)}<c r="B2"><v>5</v></c></row>` +
    `<row r="3">${hucre('A3', 3)}<c r="B3"><v>6</v></c></row>` +
    `<row r="4">${hucre('A4', 4)}<c r="B4"><v>7</v></c></row>` +
    `<row r="5">${hucre('A5', 5)}<c r="B5"><v>8</v></c></row>` +
    '<row r="6"><c r="A6" t="inlineStr"><is><t>Satır &#xDBFF;içi</t></is></c><c r="B6"><v>9</v></c></row>' +
    '</sheetData></worksheet>';
  const icerik = '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">' +
    '<office:body><office:spreadsheet><table:table table:name="A">' +
    '<table:table-row><table:table-cell><text:p>Ad</text:p></table:table-cell><table:table-cell><text:p>Fiyat</text:p></table:table-cell></table:table-row>' +
    '<table:table-row><table:table-cell><text:p>Yeni &#xD800; Ürün</text:p></table:table-cell><table:table-cell><text:p>5</text:p></table:table-cell></table:table-row>' +
    '<table:table-row><table:table-cell><text:p>Gül &#x1F339;</text:p></table:table-cell><table:table-cell><text:p>6</text:p></table:table-cell></table:table-row>' +
    '</table:table></office:spreadsheet></office:body></office:document-content>';
  const ods = zip([['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }], ['content.xml', icerik]]);
  const beklenen = {
    xlsx: ['Yeni \ufffd Ürün', 'Son\ufffd', '\ufffd kaçış', 'Çift \u{1F600}', 'Satır \ufffdiçi'],
    ods: ['Yeni \ufffd Ürün', 'Gül \u{1F339}'],
  };
  for (const [ad, bayt] of [['xlsx', xlsx(sayfaXml, ortak)], ['ods', ods]]) {
    const r = await sayfa.evaluate(async ([d, bek]) => {
      const satirlar = await window.TABLO.oku(new Uint8Array(d));
      const adlar = window.TK.urunleriCoz(satirlar).map((u) => u.ad);
      return {
        sagSatirlar: satirlar.every((s) => s.every((h) => h.isWellFormed())),
        adlar: adlar.map((a) => [...a].map((c) => c.codePointAt(0).toString(16)).join(' ')),
        esit: adlar.length === bek.length && adlar.every((a, i) => a === bek[i]),
      };
    }, [[...bayt], beklenen[ad]]);
    assert.ok(r.sagSatirlar, ad + ': every cell text is well-formed');
    assert.ok(r.esit, ad + ': ' + JSON.stringify(r.adlar));
  }
}));

test('a damaged, cut, foreign or password-protected file gets one clear Turkish message', () => ile(async (sayfa) => {
  const H = await sayfa.evaluate(() => window.TABLO.HATA);
  const iyi = veri('tablo.xlsx');
  const kesik = iyi.subarray(0, Math.floor(iyi.length / 2));
  // One byte changed inside the sheet's compressed data: inflating may still work, the CRC does not.
  const bozuk = Buffer.from(xlsx('<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>'.repeat(20), null));
  const yer = bozuk.indexOf('xl/worksheets/ilk.xml') + 'xl/worksheets/ilk.xml'.length + 10;
  bozuk[yer] ^= 0x55;
  const sifreli = xlsx('<worksheet/>', null, []);
  sifreli.writeUInt16LE(1, 6); // general-purpose flag: encrypted
  sifreli.writeUInt16LE(1, sifreli.indexOf(Buffer.from([0x50, 0x4b, 1, 2])) + 8);
  const ole = (ek) => Buffer.concat([Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]), Buffer.alloc(500), ek]);
  const adUtf16 = Buffer.from('EncryptedPackage', 'utf16le');
  const odsSifreli = zip([
    ['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }],
    ['META-INF/manifest.xml', '<manifest:manifest><manifest:file-entry manifest:full-path="content.xml"><manifest:encryption-data manifest:checksum-type="SHA1"/></manifest:file-entry></manifest:manifest>'],
    ['content.xml', Buffer.from([0x12, 0x99, 0x03, 0xfe])],
  ]);
  const tablo = [
    ['cut in half', kesik, H.bozuk],
    ['a changed byte', bozuk, H.bozuk],
    ['not a ZIP', Buffer.from('Barkod;Ürün adı\n1;a'), H.bozuk],
    ['empty', Buffer.alloc(0), H.bozuk],
    ['encrypted ZIP entry', sifreli, H.parola],
    ['Office file with a password', ole(adUtf16), H.parola],
    ['old .xls', ole(Buffer.from('Workbook', 'utf16le')), H.xls],
    ['ODS with a password', odsSifreli, H.parola],
    ['a ZIP that is no spreadsheet', zip([['a.txt', 'merhaba']]), H.tur],
    ['workbook without sheets', zip([['xl/workbook.xml', '<workbook><sheets/></workbook>']]), H.sayfa],
    ['shared string index out of range', xlsx('<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>5</v></c></row></sheetData></worksheet>', '<sst><si><t>a</t></si></sst>'), H.bozuk],
  ];
  for (const [ad, bayt, beklenen] of tablo) assert.deepEqual(await oku(sayfa, bayt), { hata: beklenen }, ad);
  assert.match(H.parola, /parola/);
  assert.match(H.bozuk, /bozuk/);
}));

async function dosyaBirak(sayfa, secici, ad, bayt) {
  await sayfa.evaluate(async ([s, a, d]) => {
    const dt = new DataTransfer();
    dt.items.add(new File([new Uint8Array(d)], a));
    const hedef = document.querySelector(s);
    for (const tur of ['dragenter', 'dragover', 'drop']) {
      hedef.dispatchEvent(new DragEvent(tur, { bubbles: true, cancelable: true, dataTransfer: dt }));
    }
  }, [secici, ad, [...bayt]]);
}

test('LUMBRA: a spreadsheet from the file picker or dropped on the dialog is previewed and imported without the text box', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'var', barkod: '8690000000019', ad: 'Eski ad', fiyat: 20 })] });
  try {
    await sayfa.click('#btnIceAktar');
    await sayfa.setInputFiles('#aktarDosya', { name: 'fiyat listesi.xlsx', mimeType: 'application/octet-stream', buffer: veri('tablo.xlsx') });
    await sayfa.waitForFunction(() => /satır okundu/.test(document.getElementById('aktarOnizleme').textContent));
    assert.equal(await sayfa.textContent('#aktarOnizleme'),
      'fiyat listesi.xlsx · 4 satır okundu · 3 yeni ürün · 1 güncelleme. İlk satır: Şekerli Çörek ığüşöçİ · ₺24,50');
    assert.equal(await sayfa.inputValue('#aktarMetin'), '', 'the file never went through the text box');
    // A damaged file: a message, no rows, nothing in the text box.
    await dosyaBirak(sayfa, '#aktarMetin', 'bozuk.ods', veri('tablo.ods').subarray(0, 900));
    await sayfa.waitForFunction(() => document.getElementById('aktarOnizleme').classList.contains('hata'));
    assert.match(await sayfa.textContent('#aktarOnizleme'), /^Dosya okunamadı: bozuk/);
    assert.equal(await sayfa.isEnabled('#aktarUygula'), false);
    assert.equal(await sayfa.inputValue('#aktarMetin'), '');
    assert.match(await sayfa.$$eval('#bildirim .bld.h', (l) => l.at(-1).textContent), /^Dosya okunamadı: bozuk/);
    // Dropped .ods, then imported.
    await dosyaBirak(sayfa, '#dlgAktar .icer', 'tablo.ods', veri('tablo.ods'));
    await sayfa.waitForFunction(() => /^tablo\.ods · /.test(document.getElementById('aktarOnizleme').textContent));
    await sayfa.click('#aktarUygula');
    await sayfa.clock.runFor(400);
    const depo = JSON.parse(await sayfa.evaluate(() => window.__depo.urunler));
    assert.deepEqual(depo.map((u) => [u.barkod, u.ad, u.fiyat]), [
      ['8690000000019', 'Şekerli Çörek ığüşöçİ', 24.5],
      ['0012345', 'IŞIK AYRAN', 12.1],
      ['2700123000003', 'Çiğ  Köfte', 89.9],
      ['', 'Barkodsuz   ürün', 1234.5],
    ]);
    // A CSV dropped goes the text road, as from the picker.
    await sayfa.click('#btnIceAktar');
    await dosyaBirak(sayfa, '#dlgAktar .icer', 'a.csv', Buffer.from('Barkod;Ürün adı;Fiyat\n123;Çay;5'));
    await sayfa.waitForFunction(() => document.getElementById('aktarMetin').value !== '');
    assert.equal(await sayfa.inputValue('#aktarMetin'), 'Barkod;Ürün adı;Fiyat\n123;Çay;5');
  } finally {
    await kapat(sayfa);
  }
});

test('KORAVI: the management import reads a spreadsheet from the picker or a drop, and says when it cannot', async () => {
  const k = await kioskAc(tarayici(), { belgeler: { urunler: [] } });
  const { sayfa } = k;
  try {
    await sayfa.evaluate(() => {
      document.getElementById('yonetim').classList.remove('gizli');
    });
    await sayfa.setInputFiles('#aDosya', { name: 'liste.xlsx', mimeType: 'application/octet-stream', buffer: veri('tablo.xlsx') });
    await sayfa.waitForFunction(() => document.getElementById('aDurum').textContent !== '');
    assert.equal(await sayfa.textContent('#aDurum'), '4 satır okundu');
    assert.equal(await sayfa.inputValue('#aMetin'), '');
    await dosyaBirak(sayfa, '#aMetin', 'parolali.xlsx', Buffer.concat([Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]), Buffer.from('EncryptedPackage', 'utf16le')]));
    await sayfa.waitForFunction(() => document.getElementById('aDurum').classList.contains('hata'));
    assert.match(await sayfa.textContent('#aDurum'), /parolayla korunuyor/);
    await dosyaBirak(sayfa, '#aMetin', 'liste.ods', veri('tablo.ods'));
    await sayfa.waitForFunction(() => document.getElementById('aDurum').textContent === '4 satır okundu');
    await sayfa.click('#aAktar');
    await sayfa.waitForFunction(() => window.__depo.urunler && JSON.parse(window.__depo.urunler).length === 4);
    const depo = JSON.parse(await sayfa.evaluate(() => window.__depo.urunler));
    assert.deepEqual(depo.map((u) => u.barkod), ['8690000000019', '0012345', '2700123000003', '']);
    assert.deepEqual(k.hatalar, []);
  } finally {
    await k.baglam.close();
  }
});

// A workbook whose header names no price column: the rows go through the mapping step as a paste does.
function tutarKitabi() {
  const h = (r, c, t) => `<c r="${c}${r}" t="inlineStr"><is><t>${t}</t></is></c>`;
  const s = (r, c, v) => `<c r="${c}${r}"><v>${v}</v></c>`;
  return xlsx('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' +
    `<row r="1">${h(1, 'A', 'Barkod')}${h(1, 'B', 'Ürün Adı')}${h(1, 'C', 'Adet')}${h(1, 'D', 'Tutar')}</row>` +
    `<row r="2">${s(2, 'A', '8690000000019')}${h(2, 'B', 'Çay 1 kg')}${s(2, 'C', '3')}${s(2, 'D', '129.9')}</row>` +
    `<row r="3">${s(3, 'A', '8690000000026')}${h(3, 'B', 'Şeker 5 kg')}${s(3, 'C', '1')}${s(3, 'D', '215')}</row>` +
    '</sheetData></worksheet>', null);
}

test('a spreadsheet whose header names no price column is mapped before it is imported, in both programs', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'var', barkod: '8690000000019', ad: 'Çay', fiyat: 100 })] });
  try {
    await sayfa.click('#btnIceAktar');
    await sayfa.setInputFiles('#aktarDosya', { name: 'liste.xlsx', mimeType: 'application/octet-stream', buffer: tutarKitabi() });
    await sayfa.waitForFunction(() => /satır okundu/.test(document.getElementById('aktarOnizleme').textContent));
    assert.equal(await sayfa.textContent('#aktarOnizleme'), 'liste.xlsx · 2 satır okundu · fiyat sütunu tanınmadı: aşağıda her sütunun ne olduğunu seçin.');
    assert.equal(await sayfa.isEnabled('#aktarUygula'), false);
    assert.deepEqual(await sayfa.$$eval('#aktarEsleme .esleme-ornek', (l) => l.map((e) => e.textContent)),
      ['örnek: 8690000000019', 'örnek: Çay 1 kg', 'örnek: 3', 'örnek: 129.9']);
    await sayfa.getByLabel('Tutar', { exact: true }).selectOption('fiyat');
    assert.equal(await sayfa.textContent('#aktarOnizleme'), 'liste.xlsx · 2 satır okundu · 1 yeni ürün · 1 güncelleme. İlk satır: Çay 1 kg · ₺129,90');
    await sayfa.click('#aktarUygula');
    await sayfa.clock.runFor(400);
    assert.deepEqual(JSON.parse(await sayfa.evaluate(() => window.__depo.urunler)).map((u) => [u.barkod, u.ad, u.fiyat]),
      [['8690000000019', 'Çay 1 kg', 129.9], ['8690000000026', 'Şeker 5 kg', 215]]);
  } finally {
    await kapat(sayfa);
  }
  const k = await kioskAc(tarayici(), { belgeler: { urunler: [] } });
  try {
    await k.sayfa.evaluate(() => document.getElementById('yonetim').classList.remove('gizli'));
    await k.sayfa.setInputFiles('#aDosya', { name: 'liste.xlsx', mimeType: 'application/octet-stream', buffer: tutarKitabi() });
    await k.sayfa.waitForFunction(() => document.getElementById('aDurum').textContent !== '');
    assert.equal(await k.sayfa.textContent('#aDurum'), '2 satır okundu · fiyat sütunu tanınmadı: aşağıda her sütunun ne olduğunu seçin.');
    assert.equal(await k.sayfa.isEnabled('#aAktar'), false);
    await k.sayfa.getByLabel('Tutar', { exact: true }).selectOption('fiyat');
    assert.equal(await k.sayfa.textContent('#aDurum'), '2 satır okundu');
    await k.sayfa.click('#aAktar');
    await k.sayfa.waitForFunction(() => window.__depo.urunler && JSON.parse(window.__depo.urunler).length === 2);
    assert.deepEqual(JSON.parse(await k.sayfa.evaluate(() => window.__depo.urunler)).map((u) => [u.barkod, u.ad, u.fiyat]),
      [['8690000000019', 'Çay 1 kg', 129.9], ['8690000000026', 'Şeker 5 kg', 215]]);
    assert.deepEqual(k.hatalar, []);
  } finally {
    await k.baglam.close();
  }
});

// ---- Codes typed into number cells ----------------------------------------------------------------

// [cell, product name, stored barcode, the digits it was read as when zeros were put back, the
// digits warned about]. A cell is ['n', digits] for a number cell or ['t', text] for a text cell.
const SIFIR_DURUMLARI = [
  [['n', '36000291452'], 'UPC-A, 11 digits, right', '036000291452', '36000291452', undefined],
  [['n', '7000000009'], 'UPC-A, 10 digits, right', '007000000009', '7000000009', undefined],
  [['n', '1234565'], 'EAN-8, 7 digits, right', '01234565', '1234565', undefined],
  [['n', '36000291453'], 'UPC-A, 11 digits, wrong', '36000291453', undefined, '36000291453'],
  [['n', '1234567'], 'EAN-8, 7 digits, wrong', '1234567', undefined, '1234567'],
  [['n', '614141000037'], '12 digits, wrong', '614141000037', undefined, '614141000037'],
  [['n', '614141000036'], 'UPC-A, 12 digits, right', '614141000036', undefined, undefined],
  [['n', '8690000000012'], 'EAN-13, 13 digits', '8690000000012', undefined, undefined],
  [['n', '12345678'], 'EAN-8 length, wrong', '12345678', undefined, undefined],
  [['n', '12345'], 'internal code', '12345', undefined, undefined],
  [['t', '36000291452'], 'text cell, 11 digits', '36000291452', undefined, undefined],
  [['t', '1234565'], 'text cell, 7 digits', '1234565', undefined, undefined],
];

function xmlKac(t) {
  return t.replace(/&/g, '&amp;').replace(/</g, '&lt;');
}

// The table above as an .xlsx (number cells as <v>, texts inline) and as an .ods (float cells, and
// the last number row repeated twice by the row's repeat count).
function sifirKitaplari(durumlar) {
  const xh = (r, [tur, v]) => (tur === 'n' ? `<c r="${r}"><v>${v}</v></c>` : `<c r="${r}" t="inlineStr"><is><t>${xmlKac(v)}</t></is></c>`);
  const metinX = (r, v) => xh(r, ['t', v]);
  let sayfaXml = '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' +
    `<row r="1">${metinX('A1', 'Barkod')}${metinX('B1', 'Ürün adı')}${metinX('C1', 'Fiyat')}</row>`;
  durumlar.forEach(([h, ad], i) => {
    const n = i + 2;
    sayfaXml += `<row r="${n}">${xh('A' + n, h)}${metinX('B' + n, ad)}<c r="C${n}"><v>5</v></c></row>`;
  });
  sayfaXml += '</sheetData></worksheet>';
  const oh = ([tur, v]) => (tur === 'n' ? `<table:table-cell office:value-type="float" office:value="${v}"><text:p>${v}</text:p></table:table-cell>` :
    `<table:table-cell office:value-type="string"><text:p>${xmlKac(v)}</text:p></table:table-cell>`);
  const satir = (h, ad, tekrar) => `<table:table-row${tekrar ? ` table:number-rows-repeated="${tekrar}"` : ''}>${oh(h)}${oh(['t', ad])}` +
    '<table:table-cell office:value-type="float" office:value="5"><text:p>5</text:p></table:table-cell></table:table-row>';
  const icerik = '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">' +
    '<office:body><office:spreadsheet><table:table table:name="A">' + satir(['t', 'Barkod'], 'Ürün adı') +
    durumlar.map(([h, ad]) => satir(h, ad)).join('') + satir(['n', '36000291452'], 'Tekrarlı satır', 2) +
    '</table:table></office:spreadsheet></office:body></office:document-content>';
  const ods = zip([['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }], ['content.xml', icerik]]);
  return { xlsx: xlsx(sayfaXml, null), ods };
}

test('a code from a number cell gets its lost zeros back when the check digit says so, is warned about when not; text cells stay', () => ile(async (sayfa) => {
  const kitap = sifirKitaplari(SIFIR_DURUMLARI);
  const beklenen = SIFIR_DURUMLARI.map(([, ad, barkod, sifirli, supheli]) => [ad, barkod, sifirli, supheli]);
  for (const [tur, bayt] of Object.entries(kitap)) {
    // Read and parsed inside the page: which cells were numbers does not survive the transport.
    const sonuc = await sayfa.evaluate(async (d) => {
      const satirlar = await window.TABLO.oku(new Uint8Array(d));
      const yaz = (l) => l.map((u) => [u.ad, u.barkod, u.barkodSifirli, u.barkodSupheli]);
      return { duz: yaz(window.TK.urunleriCoz(satirlar)), esleme: yaz(window.TK.urunleriCoz(satirlar, ['barkod', 'ad', 'fiyat'])) };
    }, [...bayt]);
    const ek = tur === 'ods' ? [['Tekrarlı satır', '036000291452', '36000291452', undefined], ['Tekrarlı satır', '036000291452', '36000291452', undefined]] : [];
    assert.deepEqual(sonuc.duz, [...beklenen, ...ek], tur);
    assert.deepEqual(sonuc.esleme, [...beklenen, ...ek], tur + ', with a column mapping');
  }
  // A paste or a CSV has no number cells: the same digits are taken as they are.
  const csv = await sayfa.evaluate(() => window.TK.urunleriCoz('Barkod;Ürün adı;Fiyat\n36000291452;A;5\n36000291453;B;5')
    .map((u) => [u.barkod, u.barkodSifirli, u.barkodSupheli]));
  assert.deepEqual(csv, [['36000291452', undefined, undefined], ['36000291453', undefined, undefined]]);
}));

const SIFIR_ONIZLEME = [[['n', '36000291452'], 'Kola'], [['n', '1234565'], 'Sakız'], [['n', '36000291453'], 'Cips'], [['t', '1234565'], 'Çay']];

test('LUMBRA and KORAVI: the import preview says which codes got their zeros back and which may have lost them, and stores the mended code', async () => {
  const { xlsx: bayt } = sifirKitaplari(SIFIR_ONIZLEME);
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [] });
  try {
    await sayfa.click('#btnIceAktar');
    await sayfa.setInputFiles('#aktarDosya', { name: 'liste.xlsx', mimeType: 'application/octet-stream', buffer: bayt });
    await sayfa.waitForFunction(() => /satır okundu/.test(document.getElementById('aktarOnizleme').textContent));
    assert.equal(await sayfa.textContent('#aktarUyari'),
      '2 satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmişti; sıfırlar geri kondu: 36000291452 → 036000291452, 1234565 → 01234565.' +
      '1 satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmiş olabilir, geçerli bir kod bulunamadı: 36000291453 Cips. ' +
      'Tablo programında barkod sütununu “Metin” yapıp yeniden kaydedin.');
    await sayfa.click('#aktarUygula');
    await sayfa.clock.runFor(400);
    const depo = JSON.parse(await sayfa.evaluate(() => window.__depo.urunler));
    assert.deepEqual(depo.map((u) => [u.barkod, u.ad]), [['036000291452', 'Kola'], ['01234565', 'Sakız'], ['36000291453', 'Cips'], ['1234565', 'Çay']]);
    assert.deepEqual(Object.keys(depo[0]).filter((a) => /^barkod./.test(a)), [], 'the marks are not stored');
  } finally {
    await kapat(sayfa);
  }
  const k = await kioskAc(tarayici(), { belgeler: { urunler: [] } });
  try {
    await k.sayfa.evaluate(() => document.getElementById('yonetim').classList.remove('gizli'));
    await k.sayfa.setInputFiles('#aDosya', { name: 'liste.xlsx', mimeType: 'application/octet-stream', buffer: bayt });
    await k.sayfa.waitForFunction(() => document.getElementById('aDurum').textContent !== '');
    assert.equal(await k.sayfa.textContent('#aUyari'),
      '2 satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmişti; sıfırlar geri kondu: 36000291452 → 036000291452, 1234565 → 01234565. ' +
      '1 satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmiş olabilir, geçerli bir kod bulunamadı: 36000291453 Cips.');
    await k.sayfa.click('#aAktar');
    await k.sayfa.waitForFunction(() => window.__depo.urunler && JSON.parse(window.__depo.urunler).length === 4);
    const depo = JSON.parse(await k.sayfa.evaluate(() => window.__depo.urunler));
    assert.deepEqual(depo.map((u) => u.barkod), ['036000291452', '01234565', '36000291453', '1234565']);
    assert.deepEqual(k.hatalar, []);
  } finally {
    await k.baglam.close();
  }
});

// ---- Files made to exhaust the reader ------------------------------------------------------------
// Each is generated here, small on disk: the reader keeps one budget for the whole file (cells made
// real, inflated bytes, entries, shared strings), so each is refused by a count, never by a clock.

const odsIcerik = (govde) => '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
  'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">' +
  `<office:body><office:spreadsheet><table:table table:name="A">${govde}</table:table></office:spreadsheet></office:body></office:document-content>`;
const ods = (icerik) => zip([['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }], ['content.xml', icerik]]);

// Deflate data of `mib` MiB of zero bytes, made from one compressed MiB repeated: each copy ends
// on a byte boundary (a sync flush) and refers only to itself, and an empty final block closes it.
function sifirlar(mib) {
  const blok = deflateRawSync(Buffer.alloc(1 << 20), { level: 9, finishFlush: zlibSabit.Z_SYNC_FLUSH });
  return Buffer.concat([...Array(mib).fill(blok), Buffer.from([0x01, 0x00, 0x00, 0xff, 0xff])]);
}

test('spreadsheet bombs are refused as too large, by a budget, before memory or time run out', () => ile(async (sayfa) => {
  const H = await sayfa.evaluate(() => window.TABLO.HATA);
  assert.match(H.buyuk, /çok büyük/);
  // 100,000 rows × 100,000 cells from a few hundred bytes.
  const tekrar = ods(odsIcerik('<table:table-row table:number-rows-repeated="100000"><table:table-cell ' +
    'table:number-columns-repeated="100000" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>'));
  assert.ok(tekrar.length < 700, 'small on disk: ' + tekrar.length);
  // Empty cells in front of a filled one are made real too.
  const bosTekrar = ods(odsIcerik('<table:table-row table:number-rows-repeated="100000"><table:table-cell table:number-columns-repeated="99999"/>' +
    '<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>'));
  // A cell reference far to the right makes every cell before it.
  const uzakSutun = xlsx('<worksheet><sheetData><row r="1"><c r="ZZZZZZ1"><v>1</v></c></row></sheetData></worksheet>', null);
  // About a mebibyte of deflate that inflates to a gigabyte, with its true size and claiming less.
  const bomba = sifirlar(1024);
  const buyukGirdi = (beyan) => zip([['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }],
    ['content.xml', '', { ham: bomba, acik: beyan, crc: 0x12345678 }]]);
  const cokGirdi = zip([['content.xml', odsIcerik('')], ...Array.from({ length: 20001 }, (_, i) => ['a' + i, '', { sakla: true }])]);
  const cokOrtak = xlsx('<worksheet><sheetData/></worksheet>', '<sst>' + '<si/>'.repeat(5000001) + '</sst>');
  const tablo = [
    ['repeated rows × repeated cells', tekrar, H.buyuk],
    ['repeated empty cells before a filled one', bosTekrar, H.buyuk],
    ['a cell millions of columns to the right', uzakSutun, H.buyuk],
    ['an entry declaring a gigabyte', buyukGirdi(2 ** 30), H.buyuk],
    ['an entry declaring a kilobyte but inflating to a gigabyte', buyukGirdi(1024), H.bozuk],
    ['twenty thousand entries', cokGirdi, H.buyuk],
    ['five million shared strings', cokOrtak, H.buyuk],
  ];
  for (const [ad, bayt, beklenen] of tablo) assert.deepEqual(await oku(sayfa, bayt), { hata: beklenen }, ad);
}));

// Inputs on which searching again from an earlier start, or counting quotes from the tag's start
// for every '>', costs the square of the length: each is refused as damaged (or read) in one pass.
test('malformed spreadsheet XML is refused in one pass over it, however it is repeated', () => ile(async (sayfa) => {
  const H = await sayfa.evaluate(() => window.TABLO.HATA);
  const sayfaXml = (govde) => `<worksheet><sheetData>${govde}</sheetData></worksheet>`;
  const N = 100000;
  const ilkHucre = sayfaXml('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1</v></c></row>');
  const tablo = [
    // The part ends inside them: nothing after them closes a tag.
    ['rows and cell tags never closed', xlsx('<worksheet><sheetData><row>' + '<c '.repeat(N), null), H.bozuk],
    ['row tags never closed', xlsx('<worksheet><sheetData>' + '<row<c '.repeat(N), null), H.bozuk],
    ['a quote never closed', xlsx(sayfaXml('<row><c r="A1' + '<c '.repeat(N)), null), H.bozuk],
    ['shared strings with text tags never closed', xlsx(ilkHucre, '<sst><si><t>Ad</t>' + '<t '.repeat(N) + '</si></sst>'), H.bozuk],
    // Phonetic guides opened and never closed only hide what follows them in the item.
    ['shared strings with phonetic runs never closed', xlsx(ilkHucre, '<sst><si><t>Ad</t>' + '<rPh>'.repeat(N) + '<t>x</t></si></sst>'), [['Ad', '1']]],
    ['ods paragraphs never closed', ods(odsIcerik('|').split('|')[0] + '<table:table-row><table:table-cell>' + '<text:p '.repeat(N)), H.bozuk],
    ['ods spans never closed inside a paragraph', ods(odsIcerik('<table:table-row><table:table-cell><text:p>' + '<text:span '.repeat(N) +
      '</text:p></table:table-cell><table:table-cell><text:p>1</text:p></table:table-cell></table:table-row>')), [['', '1']]],
  ];
  for (const [ad, bayt, beklenen] of tablo) {
    const r = await oku(sayfa, bayt);
    assert.deepEqual(r, typeof beklenen === 'string' ? { hata: beklenen } : { satirlar: beklenen }, ad);
  }
  // A workbook's sheet tag with many quoted '>' in its attributes is still read.
  const kitap = '<workbook xmlns:r="r"><sheets><sheet ' + 'a=">" '.repeat(50000) + 'r:id="rId7"/></sheets></workbook>';
  const iliski = '<Relationships><Relationship Id="rId7" Target="worksheets/ilk.xml"/></Relationships>';
  const dosya = zip([['xl/workbook.xml', kitap], ['xl/_rels/workbook.xml.rels', iliski],
    ['xl/worksheets/ilk.xml', sayfaXml('<row r="1"><c r="A1"><v>7</v></c></row>')]]);
  assert.deepEqual(await oku(sayfa, dosya), { satirlar: [['7']] });
}));

test('LUMBRA: a spreadsheet bomb is refused with the too-large message and nothing is stored', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: [urun({ id: 'var', barkod: '8690000000019', ad: 'Eski ad', fiyat: 20 })] });
  try {
    const once = await sayfa.evaluate(() => window.__depo.urunler);
    await sayfa.click('#btnIceAktar');
    await sayfa.setInputFiles('#aktarDosya', { name: 'bomba.ods', mimeType: 'application/octet-stream',
      buffer: ods(odsIcerik('<table:table-row table:number-rows-repeated="100000"><table:table-cell ' +
        'table:number-columns-repeated="100000" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>')) });
    await sayfa.waitForFunction(() => document.getElementById('aktarOnizleme').classList.contains('hata'));
    assert.match(await sayfa.textContent('#aktarOnizleme'), /çok büyük/);
    assert.equal(await sayfa.isEnabled('#aktarUygula'), false);
    await sayfa.clock.runFor(400);
    assert.equal(await sayfa.evaluate(() => window.__depo.urunler), once, 'nothing was stored');
  } finally {
    await kapat(sayfa);
  }
});
