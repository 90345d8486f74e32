// Sync figures (prints, asserts nothing): the first sync of 100,000 products to a new device, and
// the time a head-office price change takes to reach 60 devices syncing live. The devices are
// the carried sync module with the carried PouchDB, run in Node against the loopback server; the
// host's network binding is stood in for by a fetch that adds each device's credentials.
//   node bench/pages/esitleme-bench.mjs [products, default 100000] [devices, default 60]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';
import { couchBaslat, couchIstek, zincir, cihazParolasi } from '../../tests/sunucu/sunucu.mjs';

const kok = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const URUN = Number(process.argv[2] || 100000);
const CIHAZ = Number(process.argv[3] || 60);

globalThis.window = globalThis;
globalThis.self = globalThis; // the browser build looks for both
vm.runInThisContext(readFileSync(path.join(kok, 'pages/esitleme/pouchdb.min.js'), 'utf8'));
vm.runInThisContext(readFileSync(path.join(kok, 'pages/esitleme/esitleme.js'), 'utf8'));
const { TKEsitleme, PouchDB } = globalThis;

const yonetici = { kullanici: zincir.yonetici.ad, parola: zincir.yonetici.parola };

function cihaz(s, ad, magaza) {
  const depo = { belgeler: {} };
  const yetki = 'Basic ' + Buffer.from(`${ad}:${cihazParolasi(ad)}`).toString('base64');
  const fetchCihaz = (adres, secenek = {}) => {
    const h = new Headers(secenek.headers || {});
    h.set('Authorization', yetki);
    return fetch(adres, { ...secenek, headers: h });
  };
  const es = TKEsitleme.olustur({
    PouchDB,
    sunucu: s.kok,
    magazaKodu: magaza,
    fetch: fetchCihaz,
    kilit: { al: async () => true },
    depo: {
      oku: async (n) => (n in depo.belgeler ? JSON.parse(depo.belgeler[n]) : null),
      yaz: async (n, v) => ((depo.belgeler[n] = JSON.stringify(v)), true),
    },
  });
  return { es, depo, urun: (id) => (JSON.parse(depo.belgeler.urunler || '[]')).find((u) => u.id === id) };
}

const ms = (t) => `${(performance.now() - t).toFixed(0)} ms`;
const s = await couchBaslat();
try {
  const merkez = { kullanici: 'merkez-fiyat', parola: cihazParolasi('merkez-fiyat') };
  const m = zincir.merkez.veritabani;
  // A head-office price change reaching 60 devices in two shops, each syncing live every 500 ms
  // (before the big list is there: every device holds only a small list here).
  await couchIstek(s, 'PUT', `/${m}/b60`, { ...merkez, govde: { ad: 'Ölçüt', fiyat: 1, fiyatTarih: 1 } });
  const cihazlar = [];
  for (let i = 0; i < CIHAZ; i++) cihazlar.push(cihaz(s, i % 2 ? 'b-kiosk' : 'a-kiosk', i % 2 ? 'b' : 'a'));
  let t = performance.now();
  await Promise.all(cihazlar.map((c) => c.es.esitle()));
  console.log(`${CIHAZ} cihazın ilk turu: ${ms(t)}`);
  for (const c of cihazlar) c.es.baslat(500);
  const eski = await couchIstek(s, 'GET', `/${m}/b60`, merkez);
  t = performance.now();
  await couchIstek(s, 'PUT', `/${m}/b60`, { ...merkez, govde: { ...eski.json, fiyat: 2, fiyatTarih: 2 } });
  const ulasan = new Map();
  const son = performance.now() + 60000;
  while (ulasan.size < CIHAZ && performance.now() < son) {
    cihazlar.forEach((c, i) => {
      if (!ulasan.has(i) && c.urun('b60')?.fiyat === 2) ulasan.set(i, performance.now() - t);
    });
    await new Promise((r) => setTimeout(r, 20));
  }
  for (const c of cihazlar) c.es.durdur();
  const sureler = [...ulasan.values()].sort((a, b) => a - b);
  const yuzde = (p) => (sureler.length ? sureler[Math.min(sureler.length - 1, Math.floor((p / 100) * sureler.length))].toFixed(0) : '-');
  console.log(`merkezde fiyat değişikliği -> ${ulasan.size}/${CIHAZ} cihaz: ortanca ${yuzde(50)} ms, %95 ${yuzde(95)} ms, en geç ${yuzde(100)} ms`);

  const db = zincir.magazalar.a.veritabani;
  t = performance.now();
  for (let bas = 0; bas < URUN; bas += 5000) {
    const docs = [];
    for (let i = bas; i < Math.min(URUN, bas + 5000); i++)
      docs.push({ _id: 'u' + i, barkod: String(8690000000000 + i), ad: 'Ürün ' + i, fiyat: 10 + (i % 90), eski: 0, birim: 'adet',
        miktar: 0, mensei: 'Türkiye', raf: 'R' + (i % 40), kategori: 'Gıda', adet: 1, eklendi: 1, fiyatTarih: 1, tartiKod: '' });
    await couchIstek(s, 'POST', `/${db}/_bulk_docs`, { ...yonetici, govde: { docs } });
  }
  console.log(`sunucuya ${URUN} ürün yazıldı: ${ms(t)}`);
  const yeni = cihaz(s, 'a-kiosk', 'a');
  t = performance.now();
  await yeni.es.esitle();
  console.log(`ilk eşitleme, ${URUN} ürün, yeni cihaz: ${ms(t)} (${JSON.parse(yeni.depo.belgeler.urunler).length} ürün depoda; hata: ${yeni.es.durum().hata})`);
} finally {
  await s.durdur();
}
