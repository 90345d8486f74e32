// The loopback CouchDB-compatible server the sync tests stand on: a chain of a head office and
// two shops, users per device with the rights of their own database, and head office's changes
// carried into every shop by its `_replicator` documents.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { couchBaslat, couchIstek, zincir, cihazParolasi } from '../sunucu/sunucu.mjs';

let s;
before(async () => {
  s = await couchBaslat();
});
after(async () => {
  await s?.durdur();
});

const cihaz = (ad) => ({ kullanici: ad, parola: cihazParolasi(ad) });
const A = zincir.magazalar.a.veritabani;
const B = zincir.magazalar.b.veritabani;
const M = zincir.merkez.veritabani;

async function bekle(kosul, ms = 5000) {
  const son = Date.now() + ms;
  for (;;) {
    const d = await kosul();
    if (d) return d;
    if (Date.now() > son) return null;
    await new Promise((r) => setTimeout(r, 100));
  }
}

test('a head-office change reaches both shops through the replication documents', async () => {
  const y = await couchIstek(s, 'PUT', `/${M}/u-merkez-1`, { ...cihaz('merkez-fiyat'), govde: { ad: 'Süt', fiyat: 42.5 } });
  assert.equal(y.durum, 201);
  for (const [db, kim] of [[A, 'a-kiosk'], [B, 'b-kiosk']]) {
    const d = await bekle(async () => {
      const r = await couchIstek(s, 'GET', `/${db}/u-merkez-1`, cihaz(kim));
      return r.durum === 200 ? r.json : null;
    });
    assert.ok(d, `${db} did not get the change`);
    assert.equal(d.fiyat, 42.5);
  }
  const r = await couchIstek(s, 'GET', '/_replicator/merkez-a', { kullanici: zincir.yonetici.ad, parola: zincir.yonetici.parola });
  assert.equal(r.json.continuous, true);
  assert.equal(r.json.target, A);
});

test('a change in shop A stays in shop A', async () => {
  const y = await couchIstek(s, 'PUT', `/${A}/u-a-1`, { ...cihaz('a-etiket'), govde: { ad: 'Yalnız A' } });
  assert.equal(y.durum, 201);
  // Head office's replication to B runs continuously; give it the time it takes for a change.
  await new Promise((r) => setTimeout(r, 1500));
  const b = await couchIstek(s, 'GET', `/${B}/u-a-1`, cihaz('b-kiosk'));
  assert.equal(b.durum, 404);
  const m = await couchIstek(s, 'GET', `/${M}/u-a-1`, cihaz('merkez-fiyat'));
  assert.equal(m.durum, 404);
});

test('each device reaches only its own database', async () => {
  const durumlar = [
    [A, cihaz('b-kiosk'), 401],
    [M, cihaz('a-etiket'), 401],
    [A, { kullanici: 'a-kiosk', parola: 'yanlis' }, 401],
    [A, {}, 401],
    [A, cihaz('a-kiosk'), 200],
  ];
  for (const [db, kim, beklenen] of durumlar) {
    const r = await couchIstek(s, 'GET', `/${db}/_all_docs`, kim);
    assert.equal(r.durum, beklenen, `${kim.kullanici ?? 'nobody'} on ${db}`);
  }
  // A device neither makes nor removes databases, and the server goes on answering.
  assert.equal((await couchIstek(s, 'PUT', '/baska-db', cihaz('a-kiosk'))).durum, 403);
  assert.equal((await couchIstek(s, 'DELETE', `/${A}`, cihaz('a-kiosk'))).durum, 403);
  assert.equal((await couchIstek(s, 'GET', `/${A}`, cihaz('a-kiosk'))).durum, 200);
});
