// Spreadsheet files for the import tests and the import benchmark, made by LibreOffice Calc from a
// sheet written here: Turkish headers and letters, barcodes stored as numbers (shown by Calc in
// scientific notation), a formula column, an empty row, a second sheet that must not be read.
//
//   node tools/tablo-ornek.mjs DIR            the small sheet: DIR/tablo.xlsx, DIR/tablo.ods
//   node tools/tablo-ornek.mjs DIR 50000      a sheet of that many product rows: DIR/tablo-50000.*
//
// Needs Debian's libreoffice-calc. The small files are committed under tests/pages/veri/.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, copyFileSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const xml = (t) => String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const metin = (t) => `<table:table-cell office:value-type="string"><text:p>${xml(t)}</text:p></table:table-cell>`;
const sayi = (n, stil = '') => `<table:table-cell${stil ? ` table:style-name="${stil}"` : ''} office:value-type="float" office:value="${n}"><text:p>${n}</text:p></table:table-cell>`;
const formul = (f) => `<table:table-cell table:formula="${xml(f)}"><text:p/></table:table-cell>`;
const bos = '<table:table-cell/>';
const satir = (...h) => `<table:table-row>${h.join('')}</table:table-row>`;

// Digits of a valid EAN-13 made from twelve.
export function ean13(oniki) {
  let t = 0;
  for (let i = 0; i < 12; i++) t += (oniki.charCodeAt(i) - 48) * (i % 2 ? 3 : 1);
  return oniki + ((10 - (t % 10)) % 10);
}

const BASLIK = satir(metin('Barkod'), metin('Ürün Adı'), metin('Satış Fiyatı'), metin('Eski Fiyat'), metin('Birim'), metin('Tutar'));

function kucukSatirlar() {
  return [
    BASLIK,
    // A barcode stored as a number, shown by Calc as 8,69E+12 in the scientific style.
    satir(sayi(8690000000019, 'bilimsel'), metin('Şekerli Çörek ığüşöçİ'), sayi(24.5), sayi(27.9), metin('kg'), formul('of:=[.C2]*2')),
    satir(bos, bos, bos, bos, bos, bos),
    // Leading zeros survive only as text; a price with binary noise reads as written.
    satir(metin('0012345'), metin('IŞIK AYRAN'), sayi(12.1), bos, metin('adet'), formul('of:=[.C4]*2')),
    // A name made by a formula (cached text), and text with repeated spaces.
    satir(sayi(2700123000003), formul('of:="Çiğ  " & "Köfte"'), sayi(89.9), bos, metin('kg'), formul('of:=[.C5]*2')),
    satir(bos, metin('Barkodsuz   ürün'), sayi(1234.5), sayi(1500), metin('adet'), formul('of:=[.C6]*2')),
  ];
}

function buyukSatirlar(n) {
  const l = [BASLIK];
  const adlar = ['Ayçiçek yağı', 'Şeker', 'İncir', 'Çilek reçeli', 'Gözleme', 'Ilık süt'];
  for (let i = 0; i < n; i++) {
    const r = i + 2;
    const fiyat = Math.round((5 + (i % 997) * 0.37) * 100) / 100;
    l.push(satir(
      sayi(ean13('869' + String(i).padStart(9, '0')), 'bilimsel'),
      metin(adlar[i % adlar.length] + ' ' + (i + 1)),
      sayi(fiyat),
      i % 5 === 0 ? sayi(Math.round(fiyat * 1.2 * 100) / 100) : bos,
      metin(i % 3 === 0 ? 'kg' : 'adet'),
      formul(`of:=[.C${r}]*2`),
    ));
  }
  return l;
}

function fods(satirlar) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:number-style style:name="NB"><number:scientific-number number:decimal-places="2" number:min-integer-digits="1" number:min-exponent-digits="2"/></number:number-style>
  <style:style style:name="bilimsel" style:family="table-cell" style:data-style-name="NB"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Fiyatlar">${satirlar.join('\n')}</table:table>
  <table:table table:name="Diğer">${satir(metin('Barkod'), metin('Ürün adı'), metin('Fiyat'))}${satir(metin('1'), metin('Okunmamalı'), sayi(1))}</table:table>
 </office:spreadsheet></office:body>
</office:document>
`;
}

export function uret(hedef, n = 0) {
  mkdirSync(hedef, { recursive: true });
  const is = mkdtempSync(path.join(tmpdir(), 'tablo-'));
  try {
    const ad = n ? `tablo-${n}` : 'tablo';
    const kaynak = path.join(is, ad + '.fods');
    writeFileSync(kaynak, fods(n ? buyukSatirlar(n) : kucukSatirlar()));
    for (const tur of ['xlsx', 'ods']) {
      execFileSync('soffice', ['--headless', `-env:UserInstallation=file://${is}/profil`, '--convert-to', tur, '--outdir', is, kaynak],
        { stdio: 'ignore', timeout: 600000 });
      copyFileSync(path.join(is, `${ad}.${tur}`), path.join(hedef, `${ad}.${tur}`));
    }
    return { xlsx: path.join(hedef, `${ad}.xlsx`), ods: path.join(hedef, `${ad}.ods`) };
  } finally {
    rmSync(is, { recursive: true, force: true });
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const r = uret(path.resolve(process.argv[2] || '.'), Number(process.argv[3] || 0));
  console.log('yazıldı:', r.xlsx, r.ods);
}
