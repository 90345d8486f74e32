// Starts the loopback CouchDB-compatible server of the tests (couch-sunucu.mjs) as a child
// process and ends it again by its process id.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const burasi = path.dirname(fileURLToPath(import.meta.url));
export const zincir = JSON.parse(readFileSync(path.join(burasi, 'zincir.json'), 'utf8'));

// The password of a device user of the chain (head office or a shop); an unknown name throws.
export function cihazParolasi(ad) {
  for (const alan of [zincir.merkez, ...Object.values(zincir.magazalar)]) if (alan.cihazlar[ad]) return alan.cihazlar[ad];
  throw new Error(ad);
}

export async function couchBaslat({ port = 0 } = {}) {
  const cocuk = spawn(process.execPath, [path.join(burasi, 'couch-sunucu.mjs'), '--port', String(port)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let hata = '';
  cocuk.stderr.on('data', (d) => (hata += d));
  const gelen = await new Promise((coz, reddet) => {
    let cikti = '';
    const sure = setTimeout(() => reddet(new Error('sunucu 20 s içinde hazır olmadı: ' + hata)), 20000);
    cocuk.stdout.on('data', (d) => {
      cikti += d;
      const m = /hazir (\d+)/.exec(cikti);
      if (m) {
        clearTimeout(sure);
        coz(Number(m[1]));
      }
    });
    cocuk.on('exit', (k) => {
      clearTimeout(sure);
      reddet(new Error(`sunucu çıktı (${k}): ${hata}`));
    });
  });
  const bitti = new Promise((coz) => cocuk.once('exit', coz));
  return {
    port: gelen,
    kok: `http://127.0.0.1:${gelen}`,
    pid: cocuk.pid,
    async durdur() {
      if (cocuk.exitCode === null && cocuk.signalCode === null) process.kill(cocuk.pid, 'SIGTERM');
      await bitti;
    },
  };
}

// A request as one device: name and password of zincir.json, or none.
export async function couchIstek(sunucu, yontem, yol, { kullanici, parola, govde } = {}) {
  const basliklar = { 'Content-Type': 'application/json' };
  if (kullanici) basliklar.Authorization = 'Basic ' + Buffer.from(`${kullanici}:${parola}`).toString('base64');
  const y = await fetch(sunucu.kok + yol, {
    method: yontem,
    headers: basliklar,
    body: govde === undefined ? undefined : JSON.stringify(govde),
  });
  const metin = await y.text();
  let json = null;
  try {
    json = JSON.parse(metin);
  } catch {}
  return { durum: y.status, json };
}
