// LUMBRA and KORAVI as composed by the host, each on a PC of its own (a host store, settings and
// password of its own) against the loopback CouchDB-compatible server: the settings screens, the
// status line and the lasting notice, and what reaches each program's screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, sayfaMetni, artifakt } from './ortam.mjs';
import { fabrikaPin } from './koravi-ortam.mjs';
import { couchBaslat, couchIstek, zincir, cihazParolasi } from '../sunucu/sunucu.mjs';

const tarayici = ortakTarayici();
const sayfalar = { lumbra: sayfaMetni('yerel', 'lumbra'), koravi: sayfaMetni('yerel', 'koravi') };

let s;
before(async () => {
  s = await couchBaslat();
});
after(async () => {
  await s?.durdur();
});

const merkez = { kullanici: 'merkez-fiyat', parola: cihazParolasi('merkez-fiyat') };
const dbAdi = (magaza) => 'tk-magaza-' + magaza;

function imzasi(t) {
  let h = 2166136261;
  for (let i = 0; i < t.length; i++) h = Math.imul(h ^ t.charCodeAt(i), 16777619);
  return t.length + ':' + (h >>> 0);
}

// One PC: the program's page with the host's bindings faked to their contract. The host keeps the
// settings document and the password apart (the page sees only whether one is stored), and its
// network binding reaches the configured shop database only, with the stored credentials.
async function pc(program, { cihaz, magaza, urunler = [], ayarli = true, belgeler = {} } = {}) {
  const baglam = await tarayici().newContext({ viewport: { width: 1280, height: 800 }, locale: 'tr-TR', timezoneId: 'Europe/Istanbul' });
  const sayfa = await baglam.newPage();
  const hatalar = [];
  sayfa.on('pageerror', (e) => hatalar.push(String(e)));
  const host = {
    depo: { urunler: JSON.stringify(urunler), 'fiyat-ayar': JSON.stringify({ sure: 60, bos: 600 }) },
    ayar: ayarli ? { sunucu: s.kok, magazaKodu: magaza, kullanici: cihaz } : { sunucu: '', magazaKodu: '', kullanici: '' },
    parola: ayarli ? cihazParolasi(cihaz) : '',
    cevrimici: true,
    istekler: [],
  };
  for (const [ad, d] of Object.entries(belgeler)) host.depo[ad] = JSON.stringify(d);
  await baglam.exposeFunction('tkVeri', (ad) => (typeof host.depo[ad] === 'string' ? host.depo[ad] : ''));
  await baglam.exposeFunction('tkVeriYaz', (ad, metin) => ((host.depo[ad] = metin), true));
  await baglam.exposeFunction('tkVeriImza', (ad) => (typeof host.depo[ad] === 'string' ? imzasi(host.depo[ad]) : ''));
  await baglam.exposeFunction('tkEsitlemeAyari', () => JSON.stringify({ ...host.ayar, parolaVar: host.parola !== '' }));
  await baglam.exposeFunction('tkEsitlemeAyarla', (metin, parola) => {
    const a = JSON.parse(metin);
    const u = a.sunucu ? new URL(a.sunucu) : null;
    if (u && u.protocol !== 'https:' && !(u.protocol === 'http:' && u.hostname === '127.0.0.1')) return false;
    if (a.kullanici !== host.ayar.kullanici) host.parola = '';
    if (parola) host.parola = parola;
    if (!a.sunucu) host.parola = '';
    host.ayar = { sunucu: a.sunucu || '', magazaKodu: a.magazaKodu || '', kullanici: a.kullanici || '' };
    return true;
  });
  await baglam.exposeFunction('tkEsitlemeKilidi', () => true);
  let no = 0;
  await baglam.exposeFunction('tkAg', (istek) => {
    const n = ++no;
    host.istekler.push(istek.adres);
    (async () => {
      let y;
      const u = new URL(istek.adres);
      const db = '/' + dbAdi(host.ayar.magazaKodu);
      if (!host.ayar.sunucu || u.origin !== new URL(host.ayar.sunucu).origin || !(u.pathname === db || u.pathname.startsWith(db + '/')))
        y = { durum: 0, basliklar: {}, govde: '', hata: 'bu adrese izin yok' };
      else if (!host.cevrimici) y = { durum: 0, basliklar: {}, govde: '', hata: 'bağlantı yok' };
      else {
        try {
          const b = { Authorization: 'Basic ' + Buffer.from(`${host.ayar.kullanici}:${host.parola}`).toString('base64') };
          const tur = istek.basliklar['content-type'] || istek.basliklar['Content-Type'];
          if (tur) b['Content-Type'] = tur;
          const r = await fetch(istek.adres, {
            method: istek.yontem, headers: b,
            body: ['GET', 'HEAD'].includes(istek.yontem.toUpperCase()) ? undefined : istek.govde,
          });
          const bas = {};
          r.headers.forEach((v, k) => (bas[k] = v));
          y = { durum: r.status, basliklar: bas, govde: await r.text() };
        } catch (e) {
          y = { durum: 0, basliklar: {}, govde: '', hata: 'sunucuya bağlanılamadı' };
        }
      }
      await sayfa.evaluate(([n, y]) => window.__tkAgYanit(n, y), [n, y]).catch(() => {});
    })();
    return n;
  });
  await sayfa.addInitScript(() => {
    window.tkSurum = async () => '1.1.0';
    window.tkDisaKaydet = async () => '';
    window.tkKapat = async () => null;
    window.tkTamEkran = async () => true;
    window.print = () => {};
  });
  await sayfa.goto('about:blank');
  await sayfa.setContent(sayfalar[program]);
  if (program === 'lumbra') await sayfa.waitForFunction(() => document.documentElement.dataset.hazir === '1');
  else await sayfa.waitForFunction(() => document.getElementById('magazaAd').textContent !== '');
  return {
    program, sayfa, host, hatalar,
    urun: (id) => JSON.parse(host.depo.urunler || '[]').find((u) => u.id === id),
    // Another program of this PC writes its list (the whole list, as the programs store it).
    degistir(id, alanlar) {
      const l = JSON.parse(host.depo.urunler || '[]');
      const u = l.find((x) => x.id === id);
      if (u) Object.assign(u, alanlar);
      else l.push({ id, ...alanlar });
      host.depo.urunler = JSON.stringify(l);
    },
    durumSatiri: () => sayfa.evaluate(() => [...document.querySelectorAll('[data-esitleme-durum]')].map((e) => (e.hidden ? null : e.textContent))),
    uyari: () => sayfa.evaluate(() => {
      const e = document.getElementById('esUyari');
      return e.getClientRects().length ? e.textContent : null;
    }),
    async kapat() {
      await baglam.close();
      assert.deepEqual(hatalar, [], 'no script errors in the page');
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
  id, barkod: '', ad: 'Ürün ' + id, fiyat: 10, eski: 0, birim: 'adet', miktar: 0, mensei: 'Türkiye', raf: 'R1',
  kategori: 'Gıda', adet: 1, eklendi: 1, fiyatTarih: 1, tartiKod: '', ...ek,
});
const ean = (on) => {
  const d = String(on).padStart(12, '0');
  let t = 0;
  for (let i = 0; i < 12; i++) t += Number(d[i]) * (i % 2 ? 3 : 1);
  return d + ((10 - (t % 10)) % 10);
};

async function merkezYaz(id, alanlar) {
  const m = zincir.merkez.veritabani;
  const eski = await couchIstek(s, 'GET', `/${m}/${id}`, merkez);
  const govde = { ...(eski.durum === 200 ? eski.json : {}), ...alanlar };
  const y = await couchIstek(s, 'PUT', `/${m}/${id}`, { ...merkez, govde });
  assert.equal(y.durum, 201, JSON.stringify(y.json));
}

// What each program shows of a product: the kiosk's card after a scan, LUMBRA's table row.
async function kioskOkut(k, barkod) {
  await k.sayfa.keyboard.type(barkod);
  await k.sayfa.keyboard.press('Enter');
}
const kioskFiyati = (k) => k.sayfa.evaluate(() => (document.getElementById('kart').classList.contains('gizli') ? null : document.getElementById('kFiyat').textContent));
const tablodakiSatir = (l, ad) => l.sayfa.evaluate((ad) => [...document.querySelectorAll('#satirlar tr')].map((t) => t.textContent).find((t) => t.includes(ad)) || null, ad);

test('without sync settings nothing runs: no request, no status line, no notice; the settings block is there', async () => {
  for (const program of ['lumbra', 'koravi']) {
    const p = await pc(program, { cihaz: 'a-kiosk', magaza: 'a', ayarli: false, urunler: [urunAc('n1')] });
    try {
      // Two rounds' time: a started sync would have asked the server by now.
      await new Promise((r) => setTimeout(r, 2500));
      assert.deepEqual(p.host.istekler, [], program);
      assert.ok((await p.durumSatiri()).every((t) => t === null), program);
      assert.equal(await p.uyari(), null, program);
      assert.equal(await p.sayfa.evaluate(() => document.getElementById('esBolum').hidden), false, program);
      assert.deepEqual(JSON.parse(p.host.depo.urunler), [urunAc('n1')], program);
    } finally {
      await p.kapat();
    }
  }
});

// The settings block of either program: reach it, fill it, press a button, read the answer.
async function ayarEkrani(p) {
  if (p.program === 'lumbra') await p.sayfa.click('button[data-bolum="ayarlar"]');
  else {
    await p.sayfa.keyboard.press('F10');
    await p.sayfa.keyboard.type(fabrikaPin());
    await p.sayfa.click('#sekme-ayar');
  }
  await p.sayfa.waitForSelector('#esSunucu', { state: 'visible' });
}
async function doldur(p, { sunucu, magaza, kullanici, parola }) {
  await p.sayfa.fill('#esSunucu', sunucu);
  await p.sayfa.fill('#esMagaza', magaza);
  await p.sayfa.fill('#esKullanici', kullanici);
  await p.sayfa.fill('#esParola', parola);
}
async function yanit(p, dugme) {
  await p.sayfa.evaluate(() => (document.getElementById('esMesaj').textContent = ''));
  await p.sayfa.click(dugme);
  return bekle(async () => {
    const t = await p.sayfa.textContent('#esMesaj');
    return t && !t.endsWith('…') ? t : null;
  });
}

test('the settings screens store the settings, keep the password unseen and test the connection', async () => {
  for (const program of ['lumbra', 'koravi']) {
    const p = await pc(program, { cihaz: 'a-kiosk', magaza: 'a', ayarli: false });
    try {
      await ayarEkrani(p);
      // Not https and not this PC: refused on the screen, nothing stored.
      await doldur(p, { sunucu: 'http://sunucu.ornek.com.tr', magaza: 'a', kullanici: 'a-kiosk', parola: 'x' });
      assert.match(await yanit(p, '#esKaydet'), /https:\/\/ ile başlamalı/, program);
      assert.equal(p.host.ayar.sunucu, '', program);
      await doldur(p, { sunucu: s.kok, magaza: 'A 1', kullanici: 'a-kiosk', parola: 'x' });
      assert.match(await yanit(p, '#esKaydet'), /Mağaza kodu gerekli/, program);

      // A wrong password: stored, tried for real, refused in plain words.
      await doldur(p, { sunucu: s.kok + '/', magaza: 'a', kullanici: 'a-kiosk', parola: 'yanlis' });
      assert.match(await yanit(p, '#esDene'), /reddetti: kullanıcı adı ya da parola yanlış/, program);
      assert.deepEqual(p.host.ayar, { sunucu: s.kok, magazaKodu: 'a', kullanici: 'a-kiosk' }, program);
      assert.equal(p.host.parola, 'yanlis', program);
      assert.equal(await p.sayfa.inputValue('#esParola'), '', program);
      // The sync started with them shows the lasting notice.
      assert.match(await bekle(() => p.uyari()), /reddetti/, program);

      // The right password; then a test with the field left empty keeps the stored one.
      await p.sayfa.fill('#esParola', cihazParolasi('a-kiosk'));
      assert.match(await yanit(p, '#esKaydet'), /kaydedildi/, program);
      assert.match(await yanit(p, '#esDene'), /^Bağlantı kuruldu: tk-magaza-a veritabanında \d+ ürün var\.$/, program);
      assert.equal(p.host.parola, cihazParolasi('a-kiosk'), program);
      assert.equal(await p.sayfa.getAttribute('#esParola', 'placeholder'), 'Kayıtlı (değiştirmek için yazın)', program);
      assert.ok(!(await p.sayfa.content()).includes(cihazParolasi('a-kiosk')), program);
      assert.ok(await bekle(async () => (await p.uyari()) === null), program);
      assert.ok(await bekle(async () => (await p.durumSatiri()).some((t) => /^Son eşitleme \d\d:\d\d · [\d.]+ ürün$/.test(t || ''))), program);
      await p.sayfa.screenshot({ path: artifakt(`esitleme-${program}-ayar.png`) });

      // A shop code the server has no database for, and a server nobody answers at.
      await p.sayfa.fill('#esMagaza', 'yok-boyle');
      assert.match(await yanit(p, '#esDene'), /veritabanı \(tk-magaza-yok-boyle\) yok/, program);
      await p.sayfa.fill('#esMagaza', 'a');
      await p.sayfa.fill('#esSunucu', 'http://127.0.0.1:9');
      assert.match(await yanit(p, '#esDene'), /^Sunucuya ulaşılamadı/, program);

      // An empty address turns the sync off and forgets the password.
      await p.sayfa.fill('#esSunucu', '');
      assert.match(await yanit(p, '#esKaydet'), /kapatıldı/, program);
      assert.equal(p.host.parola, '', program);
      assert.ok(await bekle(async () => (await p.durumSatiri()).every((t) => t === null) && (await p.uyari()) === null), program);
    } finally {
      await p.kapat();
    }
  }
});

test('a chain of two shops: head office prices reach the screens of both shops in 5 s, a kiosk fix stays in its shop', async () => {
  const b1 = ean(869000000101);
  const ilk = [urunAc('m1', { barkod: b1, ad: 'Ayran 1 L', fiyat: 20, fiyatTarih: 1000 })];
  await merkezYaz('m1', ilk[0]);
  const aLumbra = await pc('lumbra', { cihaz: 'a-etiket', magaza: 'a' });
  const aKiosk = await pc('koravi', { cihaz: 'a-kiosk', magaza: 'a' });
  const bLumbra = await pc('lumbra', { cihaz: 'b-etiket', magaza: 'b' });
  const bKiosk = await pc('koravi', { cihaz: 'b-kiosk', magaza: 'b' });
  const hepsi = [aLumbra, aKiosk, bLumbra, bKiosk];
  try {
    for (const p of hepsi) assert.ok(await bekle(async () => p.urun('m1')?.fiyat === 20, 8000), p.host.ayar.kullanici);
    for (const k of [aKiosk, bKiosk]) {
      await kioskOkut(k, b1);
      assert.ok(await bekle(async () => /20,00/.test((await kioskFiyati(k)) || '')), 'first price on the kiosk');
    }
    assert.ok(await bekle(async () => /20,00/.test((await tablodakiSatir(bLumbra, 'Ayran 1 L')) || '')), 'first price in the table');

    const basla = Date.now();
    await merkezYaz('m1', { fiyat: 27.75, eski: 20, fiyatTarih: 2000 });
    for (const k of [aKiosk, bKiosk]) assert.ok(await bekle(async () => /27,75/.test((await kioskFiyati(k)) || '')), 'the kiosk did not show the new price');
    assert.ok(await bekle(async () => /27,75/.test((await tablodakiSatir(bLumbra, 'Ayran 1 L')) || '')), 'the table did not show it');
    const gecen = Date.now() - basla;
    assert.ok(gecen < 5000, `took ${gecen} ms`);

    // The kiosk of shop A fixes the price (its program writes the list of that PC).
    aKiosk.degistir('m1', { fiyat: 26, fiyatTarih: 3000 });
    assert.ok(await bekle(async () => /26,00/.test((await kioskFiyati(aKiosk)) || '')), 'shop A kiosk');
    assert.ok(await bekle(async () => /26,00/.test((await tablodakiSatir(aLumbra, 'Ayran 1 L')) || '')), 'shop A label PC');
    // Two more rounds everywhere: shop B and head office keep the head-office price.
    await new Promise((r) => setTimeout(r, 4500));
    assert.equal(bKiosk.urun('m1').fiyat, 27.75);
    assert.match(await kioskFiyati(bKiosk), /27,75/);
    assert.equal((await couchIstek(s, 'GET', `/${zincir.merkez.veritabani}/m1`, merkez)).json.fiyat, 27.75);
    for (const p of hepsi) assert.match((await p.durumSatiri()).find((t) => t) || '', /^Son eşitleme \d\d:\d\d · 1 ürün$/);
    await aKiosk.sayfa.screenshot({ path: artifakt('esitleme-koravi-kart.png') });
  } finally {
    for (const p of hepsi) await p.kapat();
  }
});

test('changes made while the server was down survive on both PCs; a refusing server shows the notice and loses nothing', async () => {
  const ilk = [urunAc('o1', { ad: 'Beyaz peynir', fiyat: 80, fiyatTarih: 1000 })];
  const lumbra = await pc('lumbra', { cihaz: 'a-etiket', magaza: 'a', urunler: ilk });
  const kiosk = await pc('koravi', { cihaz: 'a-kiosk', magaza: 'a' });
  try {
    assert.ok(await bekle(async () => kiosk.urun('o1')?.fiyat === 80, 8000));
    lumbra.host.cevrimici = false;
    kiosk.host.cevrimici = false;
    lumbra.degistir('o1', { ad: 'Beyaz peynir 500 g' });
    kiosk.degistir('o1', { fiyat: 89.9, fiyatTarih: 5000 });
    for (const p of [lumbra, kiosk]) {
      assert.match(await bekle(() => p.uyari()), /Sunucuya ulaşılamıyor/);
      assert.ok(await bekle(async () => (await p.durumSatiri()).some((t) => /1 değişiklik gönderilmeyi bekliyor · Sunucuya ulaşılamıyor/.test(t || ''))));
    }
    // The notice stays round after round; the lists stay as they were changed.
    await new Promise((r) => setTimeout(r, 2500));
    assert.match(await kiosk.uyari(), /ulaşılamıyor/);
    assert.equal(kiosk.urun('o1').fiyat, 89.9);
    assert.equal(lumbra.urun('o1').ad, 'Beyaz peynir 500 g');
    await lumbra.sayfa.screenshot({ path: artifakt('esitleme-lumbra-uyari.png') });
    await kiosk.sayfa.screenshot({ path: artifakt('esitleme-koravi-uyari.png') });

    // Back, but the kiosk's password was changed on the server side: refused, still nothing lost.
    lumbra.host.cevrimici = true;
    kiosk.host.cevrimici = true;
    kiosk.host.parola = 'eski-parola';
    assert.match(await bekle(async () => ((await kiosk.uyari()) || '').includes('reddetti') && kiosk.uyari()), /kullanıcı adı ya da parola yanlış/);
    assert.equal(kiosk.urun('o1').fiyat, 89.9);

    kiosk.host.parola = cihazParolasi('a-kiosk');
    for (const p of [lumbra, kiosk]) {
      assert.ok(await bekle(async () => p.urun('o1')?.ad === 'Beyaz peynir 500 g' && p.urun('o1')?.fiyat === 89.9, 8000), p.program);
      assert.ok(await bekle(async () => (await p.uyari()) === null), p.program);
    }
    assert.ok(await bekle(async () => /Beyaz peynir 500 g.*89,90/.test((await tablodakiSatir(lumbra, 'Beyaz peynir 500 g')) || '')));
    const d = (await couchIstek(s, 'GET', `/${dbAdi('a')}/o1`, { kullanici: 'a-etiket', parola: cihazParolasi('a-etiket') })).json;
    assert.equal(d.ad, 'Beyaz peynir 500 g');
    assert.equal(d.fiyat, 89.9);
  } finally {
    await lumbra.kapat();
    await kiosk.kapat();
  }
});
