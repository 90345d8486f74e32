// The sync module of the offline programs against the loopback CouchDB-compatible server: three
// PCs (shop A's label PC and kiosk, shop B's kiosk), each a page with a host store of its own and
// a faked host whose network binding adds that PC's credentials, as the real host does.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { ortakTarayici, sayfaMetni, kok } from './ortam.mjs';
import { couchBaslat, couchIstek, zincir, cihazParolasi } from '../sunucu/sunucu.mjs';

const tarayici = ortakTarayici();
const pouchMetni = sayfaMetni('varlik', 'esitleme/pouchdb.min.js');
const esitlemeMetni = sayfaMetni('varlik', 'esitleme/esitleme.js');

let s;
before(async () => {
  s = await couchBaslat();
});
after(async () => {
  await s?.durdur();
});

const merkez = { kullanici: 'merkez-fiyat', parola: cihazParolasi('merkez-fiyat') };
const yonetici = { kullanici: zincir.yonetici.ad, parola: zincir.yonetici.parola };

// One PC: a page with its own host store and the host's bindings faked to their contract. The
// network binding answers with a number at once and the answer later through __tkAgYanit.
// With `ortak` two pages are two programs of one PC: one host store and one sync lock, kept here.
async function pc(cihaz, magaza, urunler = [], ortak = null) {
  const sayfa = await tarayici().newPage();
  sayfa.hatalar = [];
  sayfa.on('pageerror', (e) => sayfa.hatalar.push(e));
  const durum = { cevrimici: true, parola: cihazParolasi(cihaz), istekler: 0 };
  const db = zincir.magazalar[magaza].veritabani;
  await sayfa.exposeFunction('__agNode', async (istek) => {
    durum.istekler++;
    if (!durum.cevrimici) return { durum: 0, basliklar: {}, govde: '', hata: 'bağlantı yok' };
    const u = new URL(istek.adres);
    if (u.origin !== s.kok || !(u.pathname === '/' + db || u.pathname.startsWith('/' + db + '/')))
      return { durum: 0, basliklar: {}, govde: '', hata: 'bu adrese izin yok' };
    const basliklar = { Authorization: 'Basic ' + Buffer.from(`${cihaz}:${durum.parola}`).toString('base64') };
    if (istek.basliklar['content-type'] || istek.basliklar['Content-Type'])
      basliklar['Content-Type'] = istek.basliklar['content-type'] || istek.basliklar['Content-Type'];
    const y = await fetch(istek.adres, {
      method: istek.yontem,
      headers: basliklar,
      body: ['GET', 'HEAD'].includes(istek.yontem.toUpperCase()) ? undefined : istek.govde,
    });
    const b = {};
    y.headers.forEach((v, k) => (b[k] = v));
    return { durum: y.status, basliklar: b, govde: await y.text() };
  });
  if (ortak) {
    await sayfa.exposeFunction('__ortakOku', (ad) => (typeof ortak.depo[ad] === 'string' ? ortak.depo[ad] : ''));
    await sayfa.exposeFunction('__ortakYaz', (ad, metin) => ((ortak.depo[ad] = metin), true));
    // The first program that asks holds it for good (neither ends in this test).
    const ben = {};
    await sayfa.exposeFunction('__ortakKilit', () => {
      if (ortak.kilit === null) ortak.kilit = ben;
      return ortak.kilit === ben;
    });
  }
  await sayfa.addInitScript(([ilk, ortakMi]) => {
    window.__depo = { urunler: JSON.stringify(ilk) };
    window.tkVeri = (ad) => Promise.resolve(typeof window.__depo[ad] === 'string' ? window.__depo[ad] : '');
    window.tkVeriYaz = (ad, metin) => {
      window.__depo[ad] = metin;
      return Promise.resolve(true);
    };
    if (ortakMi) {
      window.tkVeri = (ad) => window.__ortakOku(ad);
      window.tkVeriYaz = (ad, metin) => window.__ortakYaz(ad, metin);
      window.tkEsitlemeKilidi = () => window.__ortakKilit();
    }
    let no = 0;
    window.tkAg = (istek) => {
      const n = ++no;
      // The real host answers a request it refuses before the number reaches the page.
      if (window.__cevrimdisi) window.__tkAgYanit(n, { durum: 0, basliklar: {}, govde: '', hata: 'bağlantı yok' });
      else window.__agNode(istek).then((y) => window.__tkAgYanit(n, y));
      return Promise.resolve(n);
    };
  }, [urunler, !!ortak]);
  await sayfa.goto('about:blank');
  await sayfa.addScriptTag({ content: pouchMetni });
  await sayfa.addScriptTag({ content: esitlemeMetni });
  await sayfa.evaluate(
    ([sunucu, kod]) => {
      window.__durumlar = [];
      window.__es = window.TKEsitleme.olustur({ sunucu, magazaKodu: kod, durum: (d) => window.__durumlar.push(d) });
    },
    [s.kok, magaza],
  );
  return {
    sayfa,
    durum,
    esitle: () => sayfa.evaluate(() => window.__es.esitle()),
    son: () => sayfa.evaluate(() => window.__es.durum()),
    metin: () => sayfa.evaluate(() => window.TKEsitleme.durumMetni(window.__es.durum())),
    urunler: async () => JSON.parse((await sayfa.evaluate(() => window.tkVeri('urunler'))) || '[]'),
    urun: async (id) => JSON.parse((await sayfa.evaluate(() => window.tkVeri('urunler'))) || '[]').find((u) => u.id === id),
    // A program of this PC changes its list, as LUMBRA or KORAVI write it: the whole list.
    degistir: (id, alanlar) =>
      sayfa.evaluate(
        async ([id, alanlar]) => {
          const l = JSON.parse((await window.tkVeri('urunler')) || '[]');
          const u = l.find((x) => x.id === id);
          if (u) Object.assign(u, alanlar);
          else l.push({ id, ...alanlar });
          await window.tkVeriYaz('urunler', JSON.stringify(l));
        },
        [id, alanlar],
      ),
    kapat: () => sayfa.close(),
    // Out of reach (true) or back: the host refuses at once, as it does for an unusable request.
    kopar: async (evet) => {
      durum.cevrimici = !evet;
      await sayfa.evaluate((e) => (window.__cevrimdisi = e), evet);
    },
  };
}

async function bekle(kosul, ms = 5000) {
  const son = Date.now() + ms;
  for (;;) {
    const d = await kosul();
    if (d) return d;
    if (Date.now() > son) return null;
    await new Promise((r) => setTimeout(r, 100));
  }
}

const urunAc = (id, ek = {}) => ({
  id, barkod: '869' + id.replace(/\D/g, '').padStart(10, '0'), ad: 'Ürün ' + id, fiyat: 10, eski: 0, birim: 'adet',
  miktar: 0, mensei: 'Türkiye', raf: 'R1', kategori: 'Gıda', adet: 1, eklendi: 1, fiyatTarih: 1, tartiKod: '', ...ek,
});

async function merkezYaz(id, alanlar) {
  const m = zincir.merkez.veritabani;
  const eski = await couchIstek(s, 'GET', `/${m}/${id}`, merkez);
  const govde = { ...(eski.durum === 200 ? eski.json : {}), ...alanlar };
  const y = await couchIstek(s, 'PUT', `/${m}/${id}`, { ...merkez, govde });
  assert.equal(y.durum, 201, JSON.stringify(y.json));
}

test('the carried PouchDB is the pinned package', () => {
  assert.equal(pouchMetni, readFileSync(path.join(kok, 'node_modules/pouchdb/dist/pouchdb.min.js'), 'utf8'));
});

test('per-field merge: one side takes that side, a price changed on both takes the later change', async () => {
  const a = await pc('a-etiket', 'a');
  const t = { id: 'x', ad: 'Süt', fiyat: 10, eski: 0, fiyatTarih: 100, raf: 'R1' };
  const durumlar = [
    ['nobody changed', t, t, t, t],
    ['name here, price there', t, { ...t, ad: 'Süt 1 L' }, { ...t, fiyat: 12, fiyatTarih: 200 }, { ...t, ad: 'Süt 1 L', fiyat: 12, fiyatTarih: 200 }],
    ['price on both, there later', t, { ...t, fiyat: 11, fiyatTarih: 150 }, { ...t, fiyat: 12, eski: 10, fiyatTarih: 200 }, { ...t, fiyat: 12, eski: 10, fiyatTarih: 200 }],
    ['price on both, here later', t, { ...t, fiyat: 11, fiyatTarih: 300 }, { ...t, fiyat: 12, eski: 10, fiyatTarih: 200 }, { ...t, fiyat: 11, fiyatTarih: 300 }],
    ['shelf on both: the merging side', t, { ...t, raf: 'R2' }, { ...t, raf: 'R3' }, { ...t, raf: 'R2' }],
    ['a field added there', t, t, { ...t, tartiKod: '27123' }, { ...t, tartiKod: '27123' }],
    ['a field removed there', { ...t, mensei: 'TR' }, { ...t, mensei: 'TR' }, t, t],
  ];
  for (const [ad, taban, benim, oteki, beklenen] of durumlar) {
    const r = await a.sayfa.evaluate(([x, y, z]) => window.TKEsitleme.kayitBirlestir(x, y, z), [taban, benim, oteki]);
    assert.deepEqual(r, beklenen, ad);
  }
  await a.kapat();
});

test('three PCs of two shops: head office prices, a shop fix stays in the shop, every field travels', async () => {
  const aEtiket = await pc('a-etiket', 'a', [urunAc('a1', { tartiKod: '2712345' })]);
  const aKiosk = await pc('a-kiosk', 'a');
  const bKiosk = await pc('b-kiosk', 'b');
  try {
    // The label PC's own product reaches the kiosk of its shop with every field, tartiKod too.
    assert.equal(await aEtiket.esitle(), true);
    assert.equal(await aKiosk.esitle(), true);
    assert.deepEqual(await aKiosk.urun('a1'), urunAc('a1', { tartiKod: '2712345' }));
    const dbde = await couchIstek(s, 'GET', `/${zincir.magazalar.a.veritabani}/a1`, { kullanici: 'a-kiosk', parola: cihazParolasi('a-kiosk') });
    assert.equal(dbde.json._id, 'a1');
    assert.equal(dbde.json.tartiKod, '2712345');
    assert.equal(await bKiosk.esitle(), true);
    assert.equal(await bKiosk.urun('a1'), undefined);

    // A head-office price shows at the kiosks of both shops while they sync live.
    await merkezYaz('m1', urunAc('m1', { fiyat: 25.5, fiyatTarih: 1000 }));
    await aKiosk.sayfa.evaluate(() => window.__es.baslat(500));
    await bKiosk.sayfa.evaluate(() => window.__es.baslat(500));
    const basla = Date.now();
    await merkezYaz('m1', { fiyat: 27.75, fiyatTarih: 2000 });
    for (const k of [aKiosk, bKiosk]) {
      const u = await bekle(async () => ((await k.urun('m1'))?.fiyat === 27.75 ? k.urun('m1') : null), 5000);
      assert.ok(u, 'the new price did not arrive');
    }
    const gecen = Date.now() - basla;
    assert.ok(gecen < 5000, `took ${gecen} ms`);
    for (const k of [aKiosk, bKiosk]) await k.sayfa.evaluate(() => window.__es.durdur());

    // A kiosk fix in shop A: the label PC of A gets it, shop B and head office do not.
    await aKiosk.esitle();
    await aKiosk.degistir('m1', { fiyat: 26, fiyatTarih: 3000 });
    assert.equal(await aKiosk.esitle(), true);
    await aEtiket.esitle();
    assert.equal((await aEtiket.urun('m1')).fiyat, 26);
    await bKiosk.esitle();
    assert.equal((await bKiosk.urun('m1')).fiyat, 27.75);
    const m = await couchIstek(s, 'GET', `/${zincir.merkez.veritabani}/m1`, merkez);
    assert.equal(m.json.fiyat, 27.75);

    const metin = await aKiosk.metin();
    assert.match(metin, /^Son eşitleme \d\d:\d\d · 2 ürün$/);
    for (const k of [aEtiket, aKiosk, bKiosk]) assert.deepEqual(k.sayfa.hatalar, []);
  } finally {
    for (const k of [aEtiket, aKiosk, bKiosk]) await k.kapat();
  }
});

test('changes made while the server was out of reach survive on both PCs of a shop', async () => {
  const e = await pc('a-etiket', 'a', [urunAc('o1')]);
  const k = await pc('a-kiosk', 'a');
  try {
    assert.equal(await e.esitle(), true);
    assert.equal(await k.esitle(), true);
    e.durum.cevrimici = false;
    await k.kopar(true);
    await e.degistir('o1', { ad: 'Beyaz peynir 500 g' });
    await k.degistir('o1', { fiyat: 89.9, fiyatTarih: 5000 });
    assert.equal(await e.esitle(), false);
    assert.equal(await k.esitle(), false);
    // A lasting notice, and the change counted as waiting; nothing in the store is lost.
    const d = await k.son();
    assert.match(d.hata, /ulaşılamıyor/);
    assert.equal(d.bekleyen, 1);
    assert.match(await k.metin(), /1 değişiklik gönderilmeyi bekliyor · Sunucuya ulaşılamıyor/);
    assert.equal((await k.urun('o1')).fiyat, 89.9);
    assert.equal(await k.esitle(), false);
    assert.match((await k.son()).hata, /ulaşılamıyor/);

    e.durum.cevrimici = true;
    await k.kopar(false);
    assert.equal(await e.esitle(), true);
    assert.equal(await k.esitle(), true);
    assert.equal(await e.esitle(), true);
    for (const p of [e, k]) {
      const u = await p.urun('o1');
      assert.equal(u.ad, 'Beyaz peynir 500 g');
      assert.equal(u.fiyat, 89.9);
    }
    assert.equal((await k.son()).hata, null);
    assert.equal((await k.son()).bekleyen, 0);
  } finally {
    await e.kapat();
    await k.kapat();
  }
});

test('a conflict left by replication is merged per field and its losing revision removed', async () => {
  const db = zincir.magazalar.a.veritabani;
  const kim = { kullanici: 'a-etiket', parola: cihazParolasi('a-etiket') };
  const ilk = await couchIstek(s, 'PUT', `/${db}/c1`, { ...kim, govde: { ad: 'Çay', fiyat: 50, fiyatTarih: 1, raf: 'R1' } });
  assert.equal(ilk.durum, 201);
  const [n, h] = ilk.json.rev.split('-');
  // Two children of the same revision, as two writers that did not see each other leave them.
  const dal = (hash, govde) => ({ _id: 'c1', _rev: `2-${hash}`, _revisions: { start: 2, ids: [hash, h] }, ...govde });
  void n;
  const y = await couchIstek(s, 'POST', `/${db}/_bulk_docs`, {
    ...yonetici,
    govde: {
      new_edits: false,
      docs: [
        dal('a'.repeat(32), { ad: 'Çay 1 kg', fiyat: 50, fiyatTarih: 1, raf: 'R1' }),
        dal('b'.repeat(32), { ad: 'Çay', fiyat: 50, fiyatTarih: 1, raf: 'R7' }),
      ],
    },
  });
  assert.equal(y.durum, 201, JSON.stringify(y.json));
  const once = await couchIstek(s, 'GET', `/${db}/c1?conflicts=true`, kim);
  assert.equal(once.json._conflicts?.length, 1);

  const e = await pc('a-etiket', 'a');
  try {
    assert.equal(await e.esitle(), true);
    const sonra = await couchIstek(s, 'GET', `/${db}/c1?conflicts=true`, kim);
    assert.equal(sonra.json._conflicts, undefined);
    assert.equal(sonra.json.ad, 'Çay 1 kg');
    assert.equal(sonra.json.raf, 'R7');
    const u = await e.urun('c1');
    assert.equal(u.ad, 'Çay 1 kg');
    assert.equal(u.raf, 'R7');
  } finally {
    await e.kapat();
  }
});

test('a refusing server shows the lasting notice and loses nothing', async () => {
  const k = await pc('a-kiosk', 'a', [urunAc('r1', { fiyat: 5 })]);
  try {
    k.durum.parola = 'yanlis';
    assert.equal(await k.esitle(), false);
    const d = await k.son();
    assert.match(d.hata, /reddetti/);
    assert.equal((await k.urun('r1')).fiyat, 5);
    assert.equal(d.bekleyen, 1);
    k.durum.parola = cihazParolasi('a-kiosk');
    assert.equal(await k.esitle(), true);
    assert.equal((await k.son()).hata, null);
    const r = await couchIstek(s, 'GET', `/${zincir.magazalar.a.veritabani}/r1`, { kullanici: 'a-kiosk', parola: cihazParolasi('a-kiosk') });
    assert.equal(r.json.fiyat, 5);
  } finally {
    await k.kapat();
  }
});

test('two programs of one data folder: exactly one of them syncs, the other sees its writes', async () => {
  const ortak = { depo: { urunler: JSON.stringify([urunAc('k1')]) }, kilit: null };
  const lumbra = await pc('a-etiket', 'a', [], ortak);
  const koravi = await pc('a-etiket', 'a', [], ortak);
  try {
    assert.equal(await lumbra.esitle(), true);
    assert.equal(await koravi.esitle(), false); // the lock is the label program's
    assert.equal(koravi.durum.istekler, 0);
    await merkezYaz('k2', urunAc('k2', { fiyat: 3 }));
    await lumbra.sayfa.evaluate(() => window.__es.baslat(300));
    await koravi.sayfa.evaluate(() => window.__es.baslat(300));
    // The kiosk program reads the head-office product from the store the label program fills.
    assert.ok(await bekle(async () => (await koravi.urun('k2'))?.fiyat === 3), 'k2 did not arrive');
    assert.equal(koravi.durum.istekler, 0);
    assert.ok(lumbra.durum.istekler > 0);
  } finally {
    await lumbra.sayfa.evaluate(() => window.__es.durdur());
    await koravi.sayfa.evaluate(() => window.__es.durdur());
    await lumbra.kapat();
    await koravi.kapat();
  }
});
