// Opening a 50,000-row spreadsheet file in LUMBRA's import: from choosing the file to the preview
// line shown. Prints figures, asserts nothing.
//   node bench/pages/tablo-bench.mjs
// The .xlsx and .ods are made by LibreOffice Calc from a generated sheet (tools/tablo-ornek.mjs;
// kept under build/tablo/ once made, which takes Calc a few minutes). Measured in Debian's
// Chromium (headless) on the page as the host composes it, five runs each, inside the page from the
// file input's change event to the frame after the preview line, with the reader (TABLO.oku) and
// the row parsing apart. The machine's load is
// printed with the figures: on a shared machine they are wall-clock times.
import { existsSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import path from 'node:path';
import { kok, sayfaMetni, tarayiciAc } from '../../tests/pages/ortam.mjs';
import { uret } from '../../tools/tablo-ornek.mjs';

const SATIR = 50000;
const dizin = path.join(kok, 'build/tablo');
const dosya = (tur) => path.join(dizin, `tablo-${SATIR}.${tur}`);
if (!existsSync(dosya('xlsx')) || !existsSync(dosya('ods'))) {
  console.log(`${SATIR} satırlık tablo LibreOffice ile hazırlanıyor (${dizin})…`);
  uret(dizin, SATIR);
}

const tarayici = await tarayiciAc();
const baglam = await tarayici.newContext({ viewport: { width: 1366, height: 860 } });
const sayfa = await baglam.newPage();
await sayfa.addInitScript(() => {
  const depo = {};
  window.tkVeri = async (ad) => (typeof depo[ad] === 'string' ? depo[ad] : '');
  window.tkVeriYaz = async (ad, t) => { depo[ad] = t; return true; };
  window.tkDisaKaydet = async () => '';
  window.tkSurum = async () => '1.1.0';
});
await sayfa.goto('about:blank');
await sayfa.setContent(sayfaMetni('yerel', 'lumbra'));
await sayfa.waitForFunction(() => document.documentElement.dataset.hazir === '1');
await sayfa.click('#btnIceAktar');

// The page's reader, timed inside the page: it wraps TABLO.oku and TK.urunleriCoz.
await sayfa.evaluate(() => {
  const oku = window.TABLO.oku;
  const coz = window.TK.urunleriCoz;
  window.__olcum = {};
  window.TABLO.oku = async (b) => {
    const t = performance.now();
    const r = await oku(b);
    window.__olcum.oku = performance.now() - t;
    return r;
  };
  window.TK.urunleriCoz = (v) => {
    const t = performance.now();
    const r = coz(v);
    if (Array.isArray(v)) window.__olcum.coz = performance.now() - t;
    return r;
  };
});

const sonuc = [];
for (const tur of ['xlsx', 'ods']) {
  const bayt = readFileSync(dosya(tur));
  for (let i = 0; i < 5; i++) {
    await sayfa.evaluate(() => {
      document.getElementById('aktarOnizleme').textContent = '';
      window.__olcum = {};
    });
    // Timed in the page from the file input's change event (handing the file to the page through
    // the test driver is no part of the product) to the frame after the preview line is shown.
    await sayfa.evaluate(() => {
      const girdi = document.getElementById('aktarDosya');
      const satir = document.getElementById('aktarOnizleme');
      window.__bitti = new Promise((bitir) => {
        girdi.addEventListener('change', () => {
          const t0 = performance.now();
          const g = new MutationObserver(() => {
            if (!/satır okundu/.test(satir.textContent)) return;
            g.disconnect();
            requestAnimationFrame(() => setTimeout(() => bitir(performance.now() - t0), 0));
          });
          g.observe(satir, { childList: true, characterData: true, subtree: true });
        }, { once: true, capture: true });
      });
    });
    await sayfa.setInputFiles('#aktarDosya', { name: `tablo.${tur}`, mimeType: 'application/octet-stream', buffer: bayt }, { timeout: 300000 });
    const toplam = Math.round(await sayfa.evaluate(() => window.__bitti));
    const o = await sayfa.evaluate(() => window.__olcum);
    sonuc.push([tur, i + 1, toplam, Math.round(o.oku), Math.round(o.coz), await sayfa.textContent('#aktarOnizleme')]);
    await sayfa.evaluate(() => { document.getElementById('aktarDosya').value = ''; });
  }
}
await tarayici.close();

console.log(`\nTablo dosyası açma (${SATIR} satır), yük ortalaması ${loadavg().map((v) => v.toFixed(1)).join(' / ')}, ${(readFileSync(dosya('xlsx')).length / 1048576).toFixed(1)} MB xlsx`);
console.log('tür   tur  seçimden önizlemeye  okuyucu  satır çözümü');
for (const [tur, i, toplam, oku, coz] of sonuc) {
  console.log(`${tur.padEnd(5)} ${String(i).padStart(3)}  ${String(toplam).padStart(12)} ms  ${String(oku).padStart(5)} ms  ${String(coz).padStart(7)} ms`);
}
for (const tur of ['xlsx', 'ods']) {
  const l = sonuc.filter((s) => s[0] === tur).map((s) => s[2]).sort((a, b) => a - b);
  console.log(`${tur}: en iyi ${l[0]} ms, ortanca ${l[Math.floor(l.length / 2)]} ms`);
}
console.log('önizleme:', sonuc[0][5]);
