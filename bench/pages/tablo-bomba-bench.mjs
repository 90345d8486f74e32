// The spreadsheet reader (TABLO.oku) on files made to exhaust it, beside a normal 50,000-row
// .xlsx: wall time and the page's peak JavaScript heap for each. Prints figures, asserts nothing.
//   node bench/pages/tablo-bomba-bench.mjs
// Every file is generated here. The heap is sampled over the DevTools protocol every 10 ms while
// the read runs, so the peak is a floor (a spike between samples is missed); times are wall-clock
// on a possibly shared machine, whose load is printed with them.
import { deflateRawSync, constants } from 'node:zlib';
import { loadavg } from 'node:os';
import { sayfaMetni, tarayiciAc } from '../../tests/pages/ortam.mjs';
import { zip } from '../../tests/pages/zip-yaz.mjs';


const kitap = '<workbook xmlns:r="r"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>';
const iliski = '<Relationships><Relationship Id="rId1" Target="worksheets/ilk.xml"/></Relationships>';
const xlsx = (sayfa, ortak) => zip([['xl/workbook.xml', kitap], ['xl/_rels/workbook.xml.rels', iliski],
  ['xl/worksheets/ilk.xml', sayfa], ...(ortak ? [['xl/sharedStrings.xml', ortak]] : [])]);
const odsBas = '<office:document-content xmlns:office="o" xmlns:table="t" xmlns:text="x"><office:body><office:spreadsheet><table:table table:name="A">';
const ods = (icerik) => zip([['mimetype', 'application/vnd.oasis.opendocument.spreadsheet', { sakla: true }], ['content.xml', icerik]]);

function normal(satir) {
  const ortak = ['Barkod', 'Ürün Adı', 'Satış Fiyatı', 'Birim'];
  let s = '<worksheet><sheetData><row r="1">' + ortak.map((_, i) => `<c r="${'ABCD'[i]}1" t="s"><v>${i}</v></c>`).join('') + '</row>';
  for (let r = 2; r <= satir + 1; r++) {
    ortak.push(`Ürün ${r} çeşit ığüşöç`);
    s += `<row r="${r}"><c r="A${r}"><v>${8690000000000 + r}</v></c><c r="B${r}" t="s"><v>${ortak.length - 1}</v></c>` +
      `<c r="C${r}"><v>${(r % 500) + 0.5}</v></c><c r="D${r}" t="s"><v>3</v></c></row>`;
  }
  return xlsx(s + '</sheetData></worksheet>', '<sst>' + ortak.map((t) => `<si><t>${t}</t></si>`).join('') + '</sst>');
}

const blok = deflateRawSync(Buffer.alloc(1 << 20), { level: 9, finishFlush: constants.Z_SYNC_FLUSH });
const gigabayt = Buffer.concat([...Array(1024).fill(blok), Buffer.from([1, 0, 0, 255, 255])]);
const N = 100000;
const dosyalar = [
  ['normal .xlsx, 50,000 rows', normal(50000)],
  ['.ods 100,000 × 100,000 repeats', ods(odsBas + '<table:table-row table:number-rows-repeated="100000"><table:table-cell table:number-columns-repeated="100000" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body></office:document-content>')],
  ['1 MiB entry inflating to 1 GiB, true size', zip([['content.xml', '', { ham: gigabayt, acik: 2 ** 30 }]])],
  ['1 MiB entry inflating to 1 GiB, 1 KiB declared', zip([['content.xml', '', { ham: gigabayt, acik: 1024 }]])],
  ['<row> + <c × 100,000, never closed', xlsx('<worksheet><sheetData><row>' + '<c '.repeat(N))],
  ['<text:p × 100,000, never closed', ods(odsBas + '<table:table-row><table:table-cell>' + '<text:p '.repeat(N))],
  ['sheet tag with 50,000 quoted ">" attributes', zip([['xl/workbook.xml', '<workbook><sheets><sheet ' + 'a=">" '.repeat(50000) + 'r:id="rId1"/></sheets></workbook>'],
    ['xl/_rels/workbook.xml.rels', iliski], ['xl/worksheets/ilk.xml', '<worksheet><sheetData/></worksheet>']])],
];

const modul = ['ortak.js', 'tarti.js', 'tablo.js'].map((f) => sayfaMetni('varlik', f)).join('\n');
const tarayici = await tarayiciAc();
console.log(`yük (1/5/15 dk): ${loadavg().map((v) => v.toFixed(1)).join(' / ')}`);
console.log('dosya'.padEnd(48), 'bayt'.padStart(10), 'süre ms'.padStart(9), 'tepe yığın MB'.padStart(14), ' sonuç');
for (const [ad, bayt] of dosyalar) {
  const sayfa = await tarayici.newPage();
  await sayfa.setContent(`<!doctype html><meta charset="utf-8"><script>${modul}</script>`);
  await sayfa.evaluate((d) => { window.__bayt = new Uint8Array(d); }, [...bayt]);
  const cdp = await sayfa.context().newCDPSession(sayfa);
  let tepe = 0;
  let surer = true;
  const ornekle = (async () => {
    while (surer) {
      try {
        const { usedSize } = await cdp.send('Runtime.getHeapUsage');
        tepe = Math.max(tepe, usedSize);
      } catch (e) {
        break;
      }
      await new Promise((r) => setTimeout(r, 10));
    }
  })();
  const t = performance.now();
  const sonuc = await sayfa.evaluate(async () => {
    try {
      return (await window.TABLO.oku(window.__bayt)).length + ' satır';
    } catch (e) {
      return e.message.slice(0, 40);
    }
  });
  const sure = performance.now() - t;
  surer = false;
  await ornekle;
  console.log(ad.padEnd(48), String(bayt.length).padStart(10), sure.toFixed(0).padStart(9), (tepe / 1048576).toFixed(1).padStart(14), ' ' + sonuc);
  await sayfa.close();
}
await tarayici.close();
