// KORAVI's quick price box with a large catalogue: the time from a key typed (a 13-digit code,
// one digit at a time, then a name) to the hint set, per size. Prints figures, asserts nothing.
//   node bench/pages/koravi-hizli-fiyat-bench.mjs [sizes, e.g. 100000,300000]
// (a million products do not pass through the test harness's seeding call: the page is lost).
// Each key is measured from the test's side around one call that types it and returns the hint,
// so the call's own crossing (about a millisecond) is in every figure.
import { performance } from 'node:perf_hooks';
import { tarayiciAc } from '../../tests/pages/ortam.mjs';
import { kioskAc, yonetimAc } from '../../tests/pages/koravi-ortam.mjs';

const BOYLAR = (process.argv[2] || '100000,300000').split(',').map(Number);
const PIN = '2468';

function ean13(oniki) {
  let t = 0;
  for (let i = 0; i < 12; i++) t += (oniki.charCodeAt(i) - 48) * (i % 2 ? 3 : 1);
  return oniki + ((10 - (t % 10)) % 10);
}

function liste(n) {
  const ad = ['Ayçiçek yağı', 'Süt', 'Beyaz peynir', 'Çay', 'Makarna', 'İrmik', 'Salça', 'Zeytin', 'Şeker', 'Un'];
  const l = [];
  for (let i = 0; i < n; i++) {
    l.push({ id: 'u' + i.toString(36), barkod: ean13(String(869000000000 + i * 37)), ad: `${ad[i % ad.length]} ${i}`, fiyat: 10 + (i % 997) / 4, adet: 1 });
  }
  return l;
}

const tarayici = await tarayiciAc();
for (const n of BOYLAR) {
  const l = liste(n);
  const kod = l[n - 1].barkod;
  const k = await kioskAc(tarayici, { belgeler: { 'fiyat-ayar': { pin: PIN }, urunler: JSON.stringify(l) } });
  await yonetimAc(k.sayfa, PIN);
  await k.sayfa.click('.sekmeler button[data-sekme="urun"]');
  const tus = async (yazi) => {
    const bas = performance.now();
    const ipucu = await k.sayfa.evaluate((y) => {
      const g = document.getElementById('hAra');
      g.value = y;
      g.dispatchEvent(new Event('input'));
      return document.getElementById('hIpucu').textContent;
    }, yazi);
    return { ms: performance.now() - bas, ipucu };
  };
  const odakBas = performance.now();
  await k.sayfa.evaluate(() => document.getElementById('hAra').focus());
  const odak = performance.now() - odakBas;
  const kodSure = [];
  let son = null;
  for (let i = 1; i <= kod.length; i++) {
    son = await tus(kod.slice(0, i));
    kodSure.push(son.ms);
  }
  const adSure = [];
  for (const y of ['z', 'ze', 'zey', 'zeyt', 'zeyti', 'zeytin 9']) adSure.push((await tus(y)).ms);
  const f = (x) => x.toFixed(1);
  console.log(`${n} products: focus ${(odak).toFixed(1)} ms, code key max ${f(Math.max(...kodSure))} ms, last key ${f(kodSure.at(-1))} ms (${son.ipucu}); ` +
    `name key max ${f(Math.max(...adSure))} ms, first name key after the list ${f(adSure[2])} ms`);
  await k.baglam.close();
}
process.exit(0);
