// LUMBRA with 100,000 products: how long the shop owner waits. Prints figures, asserts nothing.
//   node bench/pages/lumbra-bench.mjs
// Measured in Debian's Chromium (headless) on the page exactly as the host composes it:
//   start-up      from loading the page to the rendered product table;
//   search        from a keystroke in the search box to the re-rendered table laid out, and to
//                 the frame that shows it painted (the page waits 120 ms for more typing first;
//                 the figures without that wait are printed too), once right after start-up and
//                 then with the page idle;
//   import        preview of a 50,000-row paste (parse, count updates and additions, show), with
//                 the browser's layout of the pasted text and the page's own part apart;
//   labels        preview of 1,000 labels on "a4-3x8" (markup and layout of 42 sheets).
import { sayfaMetni, tarayiciAc } from '../../tests/pages/ortam.mjs';

const URUN = 100000;

function ean13(oniki) {
  let t = 0;
  for (let i = 0; i < 12; i++) t += (oniki.charCodeAt(i) - 48) * (i % 2 ? 3 : 1);
  return oniki + ((10 - (t % 10)) % 10);
}

function urunler() {
  const ad = ['Ayçiçek yağı', 'Süt', 'Beyaz peynir', 'Çay', 'Makarna', 'İrmik', 'Salça', 'Zeytin', 'Şeker', 'Un', 'Pirinç', 'Mercimek'];
  const boy = ['250 g', '500 g', '1 kg', '1 lt', '2 lt', '5 kg'];
  const kat = Array.from({ length: 40 }, (_, i) => 'Reyon ' + String.fromCharCode(65 + (i % 26)) + (i >= 26 ? '2' : ''));
  const l = [];
  for (let i = 0; i < URUN; i++) {
    l.push({
      id: 'u' + i.toString(36), barkod: ean13(String(869000000000 + i * 37)), ad: `${ad[i % ad.length]} ${boy[i % boy.length]} ${i}`,
      fiyat: 10 + (i % 997) / 4, eski: i % 9 === 0 ? 300 : 0, birim: i % 3 ? 'g' : 'adet', miktar: i % 3 ? 500 : 0,
      mensei: 'Türkiye', raf: 'R' + (i % 120), kategori: i % 100 === 7 ? 'Kampanya' : kat[i % kat.length], adet: 1,
      eklendi: 1735689600000, fiyatTarih: 1735689600000 + (i % 5 ? 0 : 86400000), basildi: 1735776000000,
    });
  }
  return l;
}

const liste = urunler();
const depo = { urunler: JSON.stringify(liste) };
const tarayici = await tarayiciAc();
const sayfa = await (await tarayici.newContext({ viewport: { width: 1366, height: 860 } })).newPage();
// The store lives in the page, as fast as a native one: the product list reaches the page the way
// the host's binding delivers it (one string), without the cost of the test driver's own channel,
// which is no part of the product (the native bridge has its own benchmark in the bench target).
await sayfa.addInitScript((metin) => {
  const depo = { urunler: metin };
  window.tkVeri = async (ad) => (typeof depo[ad] === 'string' ? depo[ad] : '');
  window.tkVeriYaz = async (ad, t) => { depo[ad] = t; return true; };
  window.tkDisaKaydet = async () => '';
  window.tkSurum = async () => '1.1.0';
}, depo.urunler);
await sayfa.goto('about:blank');
const metin = sayfaMetni('yerel', 'lumbra');

const sonuc = [];
const yaz = (ad, ms, not = '') => sonuc.push([ad, ms, not]);

// Start-up: composed page in, table out.
let t0 = Date.now();
await sayfa.setContent(metin);
await sayfa.waitForFunction(() => document.documentElement.dataset.hazir === '1' && document.querySelectorAll('#satirlar tr').length > 0, null, { polling: 5, timeout: 120000 });
yaz('start-up to rendered table', Date.now() - t0, `${URUN} products, ${(depo.urunler.length / 1048576).toFixed(1)} MiB`);

// Search: one keystroke, measured in the page until the table body changed.
async function arama(aranan) {
  return sayfa.evaluate((a) => new Promise((bitti) => {
    const govde = document.getElementById('satirlar');
    const kutu = document.getElementById('ara');
    const gozlem = new MutationObserver(() => {
      gozlem.disconnect();
      void govde.offsetHeight;
      const dizildi = performance.now() - bas;
      // The frame that shows it: a task posted from the next animation frame runs after its paint.
      requestAnimationFrame(() => setTimeout(() => bitti([dizildi, performance.now() - bas]), 0));
    });
    gozlem.observe(govde, { childList: true });
    const bas = performance.now();
    kutu.value = a;
    kutu.dispatchEvent(new Event('input', { bubbles: true }));
  }), aranan);
}
const aramaNotu = (ms, boya) => `${(ms - 120).toFixed(1)} ms after the 120 ms wait; painted ${(boya - 120).toFixed(1)} ms after it`;
// The first keystroke comes right after the table appeared, while the page still prepares the
// lower-cased search texts in small steps; the others once the page is idle.
{
  const [ms, boya] = await arama('s');
  yaz('first search "s" right after start-up', ms, aramaNotu(ms, boya));
}
await arama('');
await sayfa.waitForTimeout(1500);
for (const a of ['s', 'sü', 'şeker 1 kg', 'ırmık', '']) {
  const [ms, boya] = await arama(a);
  yaz(`search "${a}" keystroke to table`, ms, aramaNotu(ms, boya));
}

// Import preview of a 50,000-row paste: half known barcodes, half new.
const satirlar = ['Barkod;Ürün adı;Fiyat;Eski fiyat'];
for (let i = 0; i < 50000; i++) {
  const b = i % 2 ? liste[i].barkod : ean13(String(770000000000 + i));
  satirlar.push(`${b};Yeni ürün ${i};${(12 + i / 100).toFixed(2).replace('.', ',')};`);
}
await sayfa.click('#btnIceAktar');
// Split in two: the browser laying out 2 MB of text in the text area (what any paste of that size
// costs, whatever the page does) and the page's own part, from the input event to the shown preview.
const aktar = await sayfa.evaluate((t) => {
  const alan = document.getElementById('aktarMetin');
  const onizleme = document.getElementById('aktarOnizleme');
  const bas = performance.now();
  alan.value = t;
  void onizleme.offsetHeight;
  const dizildi = performance.now();
  alan.dispatchEvent(new Event('input', { bubbles: true }));
  void onizleme.offsetHeight;
  const bitti = performance.now();
  return [bitti - bas, dizildi - bas, bitti - dizildi, onizleme.textContent];
}, satirlar.join('\n'));
yaz('import preview of 50,000 pasted rows', aktar[0], aktar[3].slice(0, 60) + '…');
yaz('  of which the text area takes the text', aktar[1], 'the browser\'s own layout of the pasted text');
yaz('  of which the page parses and shows', aktar[2], 'input event to the laid-out preview');
await sayfa.keyboard.press('Escape');

// 1,000 labels: select the 1,000 products of one category, preview them on "a4-3x8".
await arama('');
await sayfa.selectOption('#kategori', 'Kampanya');
await sayfa.waitForFunction(() => document.querySelectorAll('#satirlar tr').length === 601, null, { polling: 20 });
const secilen = await sayfa.evaluate(() => {
  document.getElementById('hepsiSec').click();
  return document.getElementById('ozSecili').textContent;
});
await sayfa.click('.gez[data-bolum=yazdir]');
const onizleme = await sayfa.evaluate(() => {
  const sablon = document.getElementById('sablon');
  const bas = performance.now();
  sablon.value = 'a4-3x8';
  sablon.dispatchEvent(new Event('input', { bubbles: true }));
  void document.getElementById('onizleme').offsetHeight;
  return [performance.now() - bas, document.getElementById('baskiOzet').textContent];
});
yaz('preview of labels on a4-3x8', onizleme[0], `${secilen} selected: ${onizleme[1]}`);

await tarayici.close();
console.log('LUMBRA benchmark (Chromium headless, this machine)');
for (const [ad, ms, not] of sonuc) console.log(`  ${ad.padEnd(40)} ${ms.toFixed(1).padStart(9)} ms  ${not}`);
