// The launcher page exactly as the launcher fills it (catalogue, icon map, version), with its
// three bindings faked to their contract and recording their calls.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { tarayiciAc, sayfaMetni, artifakt } from './ortam.mjs';

const sayfa = sayfaMetni('baslatici');
const SAAT = Date.UTC(2025, 2, 14, 7, 0, 0);
const KLASOR = 'C:\\Users\\Ayşe\\AppData\\Local\\Programs\\TEVAKO';

// Runs in the page before it is written. tkKur stays pending until the test settles it with
// window.__kurBitir, so the page can be seen while the install runs. A successful install makes
// the next tkDurum answer "installed", as the launcher does.
function sahteBaglamalar({ kurulu, klasor }) {
  window.__cagri = [];
  window.__durum = { klasor, kurulu, surum: '1.1.0' };
  const denetle = (ad, args, turler) => {
    window.__cagri.push([ad, ...JSON.parse(JSON.stringify(args))]);
    if (args.length !== turler.length || turler.some((t, i) => !t(args[i]))) {
      return Promise.reject('function arguments mismatch');
    }
    return null;
  };
  const metin = (v) => typeof v === 'string';
  window.tkUygulamaAc = function (...a) {
    return denetle('tkUygulamaAc', a, [metin]) || Promise.resolve(null);
  };
  window.tkDurum = function (...a) {
    return denetle('tkDurum', a, []) || Promise.resolve({ ...window.__durum });
  };
  window.tkKur = function (...a) {
    const red = denetle('tkKur', a, [(v) => Array.isArray(v) && v.every(metin)]);
    if (red) return red;
    return new Promise((coz, reddet) => {
      window.__kurBitir = (sonuc, hata) => {
        if (hata !== undefined) return reddet(hata);
        if (sonuc.ok) window.__durum.kurulu = true;
        return coz(sonuc);
      };
    });
  };
}

let tarayici;
before(async () => {
  tarayici = await tarayiciAc();
});
after(async () => {
  await tarayici?.close();
});

async function baslaticiAc({ boyut = { width: 1080, height: 720 }, kurulu = false, saat = false, metin = sayfa } = {}) {
  const context = await tarayici.newContext({ viewport: boyut, locale: 'tr-TR' });
  const page = await context.newPage();
  const hatalar = [];
  page.on('pageerror', (e) => hatalar.push(String(e)));
  if (saat) {
    // Paused: only the test moves the page's timers, however long each step takes for real.
    await page.clock.install({ time: SAAT });
    await page.clock.pauseAt(SAAT + 1000);
  }
  // setContent writes into the current document (its window stays), so the fakes go in first.
  await page.evaluate(sahteBaglamalar, { kurulu, klasor: KLASOR });
  await page.setContent(metin);
  return { context, page, hatalar };
}

const cagrilar = (page, ad) => page.evaluate((ad) => window.__cagri.filter((c) => c[0] === ad), ad);

// What the list shows: groups with the keys of their cards, in order.
const gorunen = (page) => page.evaluate(() => [...document.querySelectorAll('#liste .grup')].map((g) => [
  g.textContent,
  [...g.nextElementSibling.querySelectorAll('.kart')].map((k) => k.dataset.k),
]));

const alt = (page) => page.evaluate(() => ({
  rozet: document.getElementById('durum').textContent,
  sinif: document.getElementById('durum').className,
  metin: document.getElementById('durumMetin').textContent,
  kur: document.getElementById('kurBtn').textContent,
  kurKapali: document.getElementById('kurBtn').disabled,
}));

const bilgiDurumu = (page) => page.evaluate(() => {
  const b = document.getElementById('bilgi');
  return getComputedStyle(b).visibility === 'visible' ? b.textContent : null;
});

const isaretliler = (page) => page.evaluate(() => [...document.querySelectorAll('.sec:checked')].map((c) => c.closest('.kart').dataset.k));

// The status line as the Linux build fills it (the Windows texts are checked by the native tests).
const KURULMADI = {
  rozet: 'Kurulmadı',
  sinif: 'durum yok',
  metin: 'Programı kurarak uygulama menüsüne ve masaüstüne kısayolları ekleyin.',
  kur: 'Bu bilgisayara kur',
  kurKapali: false,
};
const KURULU = {
  rozet: 'Kurulu · 1.1.0',
  sinif: 'durum',
  metin: 'Uygulama menüsünde her uygulamanın kendi kısayolu var.',
  kur: 'Kısayolları güncelle',
  kurKapali: false,
};

describe('görünüm', () => {
  it('lists the filled catalogue in groups of first appearance, with icons and the start state', async () => {
    const { context, page, hatalar } = await baslaticiAc();
    const { U, S } = await page.evaluate(() => ({ U, S }));
    assert.equal(U.length, 11);
    assert.deepEqual(Object.keys(S), U.map((u) => u.anahtar));
    for (const adres of Object.values(S)) assert.match(adres, /^data:image\/png;base64,[A-Za-z0-9+/]+=*$/);

    const gruplar = await gorunen(page);
    assert.deepEqual(gruplar.map(([g]) => g), ['İşletme', 'Hizmet', 'Yönetim']);
    assert.deepEqual(gruplar, [...new Set(U.map((u) => u.grup))].map((g) => [g, U.filter((u) => u.grup === g).map((u) => u.anahtar)]));

    const kartlar = await page.evaluate(() => [...document.querySelectorAll('.kart')].map((k) => ({
      k: k.dataset.k,
      ad: k.querySelector('b').textContent,
      aciklama: k.querySelector('.metin span').textContent,
      resim: k.querySelector('img').getAttribute('src'),
      tab: k.tabIndex,
      secIpucu: k.querySelector('input.sec[type=checkbox]').title,
      secGorunur: k.querySelector('.sec').getClientRects().length > 0,
    })));
    assert.deepEqual(kartlar, U.map((u) => ({
      k: u.anahtar, ad: u.ad, aciklama: u.aciklama, resim: S[u.anahtar], tab: 0, secIpucu: 'Masaüstüne kısayol', secGorunur: false,
    })));

    assert.equal(await page.getAttribute('#logo', 'src'), S.tevako);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ara');
    assert.equal(await page.getAttribute('#ara', 'placeholder'), 'Uygulama ara…');
    assert.deepEqual(await alt(page), KURULMADI);
    assert.deepEqual(await cagrilar(page, 'tkDurum'), [['tkDurum']]);
    assert.deepEqual(await cagrilar(page, 'tkUygulamaAc'), []);
    assert.equal(await bilgiDurumu(page), null);
    assert.deepEqual(hatalar, []);
    await context.close();
  });

  it('shows the installed status at start when the suite is already installed', async () => {
    const { context, page } = await baslaticiAc({ kurulu: true });
    assert.deepEqual(await alt(page), KURULU);
    await context.close();
  });

  it('lifts a card and brightens its border on hover and on focus', async () => {
    const { context, page } = await baslaticiAc();
    const stil = (sec) => page.evaluate((sec) => {
      const s = getComputedStyle(document.querySelector(sec));
      return [s.transform, s.borderTopColor];
    }, sec);
    const kalkik = ['matrix(1, 0, 0, 1, 0, -2)', 'rgb(58, 74, 116)'];
    assert.deepEqual(await stil('.kart[data-k=nalsu]'), ['none', 'rgb(31, 42, 70)']);
    await page.hover('.kart[data-k=nalsu]');
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.kart[data-k=nalsu]')).transform === 'matrix(1, 0, 0, 1, 0, -2)');
    assert.deepEqual(await stil('.kart[data-k=nalsu]'), kalkik);
    await page.focus('.kart[data-k=vko]');
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.kart[data-k=vko]')).transform === 'matrix(1, 0, 0, 1, 0, -2)');
    assert.deepEqual(await stil('.kart[data-k=vko]'), kalkik);
    await context.close();
  });

  it('falls back to lettered tiles when icons are empty or unreadable', async () => {
    let n = 0;
    // The launcher's own page with its icon map emptied (as when an image cannot be read) and one
    // icon made unreadable.
    const metin = sayfa.replace(/data:image\/png;base64,[A-Za-z0-9+/]+=*/g, () => (n++ === 1 ? 'data:image/png;base64,AAAA' : 'data:image/png;base64,'));
    assert.ok(n >= 11);
    const { context, page, hatalar } = await baslaticiAc({ metin });
    await page.waitForFunction(() => document.querySelectorAll('img').length === 0);
    const karolar = await page.evaluate(() => [...document.querySelectorAll('.harf')].map((h) => [h.textContent, h.getClientRects().length > 0]));
    assert.equal(karolar.length, 12);
    assert.ok(karolar.every(([harf, gorunur]) => harf.length > 0 && gorunur), JSON.stringify(karolar));
    await page.screenshot({ path: artifakt('baslatici-1080-simgesiz.png') });
    assert.deepEqual(hatalar, []);
    await context.close();
  });
});

describe('arama', () => {
  it('filters by name and description with Turkish rules, groups kept in order', async () => {
    const { context, page } = await baslaticiAc();
    const durumlar = [
      // [query, shown groups with keys]
      ['SİPARİŞ', [['İşletme', ['gemtar']]]],
      ['SIPARIŞ', []], // the undotted capital I becomes ı
      ['sipariş', [['İşletme', ['gemtar']]]],
      ['TAKİBİ', [['İşletme', ['ravlo', 'saltor']]]],
      ['kuvra ön', [['İşletme', ['kuvra']]]], // name, a space, description
      ['vko', []], // the key is not searched
      ['EĞİTİM', [['Hizmet', ['vko']]]],
      ['ekosistem', [['Yönetim', ['tevako']]]],
      ['a', [['İşletme', ['kuvra', 'nalsu', 'ravlo', 'dirkano', 'ubra', 'saltor', 'gemtar', 'palvi']], ['Hizmet', ['hesvan', 'vko']], ['Yönetim', ['tevako']]]],
      ['  ', []],
    ];
    for (const [sorgu, beklenen] of durumlar) {
      await page.fill('#ara', sorgu);
      assert.deepEqual(await gorunen(page), beklenen, sorgu);
    }
    // An empty result is an empty list, with no message of its own.
    await page.fill('#ara', 'SIPARIŞ');
    assert.equal(await page.evaluate(() => document.getElementById('liste').innerHTML), '');
    await page.fill('#ara', '');
    assert.equal((await gorunen(page)).flatMap(([, k]) => k).length, 11);
    await context.close();
  });
});

describe('açma', () => {
  it('opens on click, on Enter on a card and on Enter in the search box', async () => {
    const { context, page } = await baslaticiAc();
    await page.click('.kart[data-k=kuvra]');
    assert.equal(await bilgiDurumu(page), 'KUVRA açılıyor…');
    await page.focus('.kart[data-k=gemtar]');
    await page.keyboard.press('Enter');
    assert.equal(await bilgiDurumu(page), 'GEMTAR-B2B açılıyor…');

    await page.fill('#ara', 'online');
    await page.press('#ara', 'Enter');
    assert.equal(await bilgiDurumu(page), 'VEKORA açılıyor…');
    await page.fill('#ara', 'SIPARIŞ');
    await page.press('#ara', 'Enter');
    // A key that names no app still gets its toast (the launcher ignores it).
    await page.evaluate(() => ac('yok'));
    assert.equal(await bilgiDurumu(page), 'yok açılıyor…');
    assert.deepEqual(await cagrilar(page, 'tkUygulamaAc'),
      [['tkUygulamaAc', 'kuvra'], ['tkUygulamaAc', 'gemtar'], ['tkUygulamaAc', 'vko'], ['tkUygulamaAc', 'yok']]);
    await context.close();
  });

  it('marks cards in selection mode, still opens on Enter, and forgets marks when the search changes', async () => {
    const { context, page } = await baslaticiAc();
    await page.click('#secBtn');
    assert.equal(await page.textContent('#secBtn'), 'Seçimi bitir');
    assert.equal(await page.evaluate(() => document.body.className), 'kurulum');
    assert.equal(await page.isVisible('.kart[data-k=nalsu] .sec'), true);

    await page.click('.kart[data-k=saltor]');
    await page.click('.kart[data-k=kuvra] .metin');
    await page.click('.kart[data-k=nalsu]');
    await page.click('.kart[data-k=nalsu]'); // flips back
    await page.click('.kart[data-k=hesvan] .sec'); // the box itself is ticked once, not flipped twice
    assert.deepEqual(await isaretliler(page), ['kuvra', 'saltor', 'hesvan']);
    assert.deepEqual(await cagrilar(page, 'tkUygulamaAc'), []);
    assert.equal(await page.textContent('#sayac'), '3 uygulama seçildi');

    await page.focus('.kart[data-k=ubra]');
    await page.keyboard.press('Enter');
    assert.deepEqual(await cagrilar(page, 'tkUygulamaAc'), [['tkUygulamaAc', 'ubra']]);
    assert.deepEqual(await isaretliler(page), ['kuvra', 'saltor', 'hesvan']);

    // Leaving the mode hides the boxes but keeps the marks.
    await page.click('#secBtn');
    assert.equal(await page.textContent('#secBtn'), 'Masaüstü kısayolu seç');
    assert.equal(await page.isVisible('.kart[data-k=kuvra] .sec'), false);
    assert.deepEqual(await isaretliler(page), ['kuvra', 'saltor', 'hesvan']);
    await page.click('.kart[data-k=kuvra]');
    assert.deepEqual((await cagrilar(page, 'tkUygulamaAc')).at(-1), ['tkUygulamaAc', 'kuvra']);

    await page.type('#ara', 'a');
    assert.deepEqual(await isaretliler(page), []);
    await context.close();
  });
});

describe('kurulum', () => {
  it('installs with the marked apps, shows the answer and the new status', async () => {
    const { context, page } = await baslaticiAc();
    await page.click('#secBtn');
    await page.click('.kart[data-k=palvi]');
    await page.click('.kart[data-k=kuvra]');
    await page.click('#secBtn'); // marks count with the mode off too
    await page.click('#kurBtn');
    assert.deepEqual(await alt(page), { ...KURULMADI, kur: 'Kuruluyor…', kurKapali: true });
    assert.deepEqual(await cagrilar(page, 'tkKur'), [['tkKur', ['kuvra', 'palvi']]]);

    const mesaj = `Kuruldu: ${KLASOR}\\TEVAKO.exe`;
    await page.evaluate((mesaj) => window.__kurBitir({ ok: true, mesaj }), mesaj);
    await page.waitForFunction(() => document.getElementById('durum').textContent !== 'Kurulmadı');
    assert.deepEqual(await alt(page), KURULU);
    assert.equal(await bilgiDurumu(page), mesaj);
    assert.equal((await cagrilar(page, 'tkDurum')).length, 2);
    await context.close();
  });

  it('shows an install failure and keeps the status', async () => {
    const { context, page } = await baslaticiAc();
    await page.click('#kurBtn');
    assert.deepEqual(await cagrilar(page, 'tkKur'), [['tkKur', []]]);
    const mesaj = 'Başlat menüsü kısayolları oluşturulamadı (çıkış kodu 1).';
    await page.evaluate((mesaj) => window.__kurBitir({ ok: false, mesaj }), mesaj);
    await page.waitForFunction(() => !document.getElementById('kurBtn').disabled);
    await page.waitForFunction(() => window.__cagri.filter((c) => c[0] === 'tkDurum').length === 2);
    assert.deepEqual(await alt(page), KURULMADI);
    assert.equal(await bilgiDurumu(page), mesaj);
    await context.close();
  });

  it('a failed update of an installed suite leaves it shown as installed', async () => {
    const { context, page } = await baslaticiAc({ kurulu: true });
    await page.click('#kurBtn');
    await page.evaluate(() => window.__kurBitir({ ok: false, mesaj: 'Kurulum klasörüne yazılamadı.' }));
    await page.waitForFunction(() => document.getElementById('kurBtn').textContent === 'Kısayolları güncelle');
    assert.deepEqual(await alt(page), KURULU);
    await context.close();
  });

  it('a call that fails on the way is reported and does not leave the button saying it is installing', async () => {
    const { context, page } = await baslaticiAc();
    await page.click('#kurBtn');
    await page.evaluate(() => window.__kurBitir(null, 'function arguments mismatch'));
    await page.waitForFunction(() => document.getElementById('kurBtn').textContent === 'Bu bilgisayara kur');
    assert.deepEqual(await alt(page), KURULMADI);
    assert.equal(await bilgiDurumu(page), 'Kurulum yapılamadı: function arguments mismatch');
    await context.close();
  });
});

describe('bildirim', () => {
  it('a second opening replaces the toast, which stays 3500 ms from the second', async () => {
    const { context, page } = await baslaticiAc({ saat: true });
    await page.click('.kart[data-k=kuvra]');
    assert.equal(await bilgiDurumu(page), 'KUVRA açılıyor…');
    await page.clock.runFor(2000);
    await page.click('.kart[data-k=nalsu]');
    assert.equal(await bilgiDurumu(page), 'NALSU açılıyor…');
    await page.clock.runFor(1500); // the first toast's time is up, the second's is not
    assert.equal(await bilgiDurumu(page), 'NALSU açılıyor…');
    await page.clock.runFor(1999);
    assert.equal(await bilgiDurumu(page), 'NALSU açılıyor…');
    await page.clock.runFor(1);
    assert.equal(await bilgiDurumu(page), null);
    await context.close();
  });
});

describe('ekran görüntüleri', () => {
  for (const boyut of [{ width: 1080, height: 720 }, { width: 1920, height: 1080 }]) {
    it(`looks whole at ${boyut.width} × ${boyut.height}`, async () => {
      const { context, page, hatalar } = await baslaticiAc({ boyut, saat: true });
      const ad = (durum) => artifakt(`baslatici-${boyut.width}-${durum}.png`);
      // Nothing may stick out of the window or be pushed off it.
      const yerlesim = () => page.evaluate(() => {
        const kutu = (s) => document.querySelector(s).getBoundingClientRect();
        const icinde = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
        return {
          tasma: document.documentElement.scrollWidth - innerWidth,
          icinde: ['#logo', '#ara', '#durum', '#secBtn', '#kurBtn'].every((s) => icinde(kutu(s))),
          altBitisik: kutu('footer').bottom === innerHeight,
          durumTekSatir: kutu('#durumMetin').height < 24,
          enDarKart: Math.min(...[...document.querySelectorAll('.kart')].map((k) => k.getBoundingClientRect().width)),
          ara: [kutu('.ara').width, kutu('.ara').height],
          logo: [kutu('#logo').width, kutu('#logo').height],
        };
      });
      const denetle = async (durum) => {
        const y = await yerlesim();
        assert.equal(y.tasma, 0, durum);
        assert.ok(y.icinde && y.altBitisik && y.durumTekSatir, `${durum} ${JSON.stringify(y)}`);
        if (Number.isFinite(y.enDarKart)) assert.ok(y.enDarKart >= 230, `${durum} ${y.enDarKart}`);
        assert.deepEqual([y.ara, y.logo], [[280, 38], [44, 44]], durum);
      };

      await page.screenshot({ path: ad('normal') });
      await denetle('normal');

      await page.fill('#ara', 'takibi');
      await page.hover('.kart[data-k=saltor]');
      await page.screenshot({ path: ad('arama') });
      await denetle('arama');
      await page.fill('#ara', '');

      await page.click('#secBtn');
      for (const k of ['kuvra', 'nalsu', 'hesvan']) await page.click(`.kart[data-k=${k}]`);
      await page.mouse.move(0, 0);
      await page.screenshot({ path: ad('secim') });
      await denetle('secim');

      await page.click('#secBtn');
      await page.click('#kurBtn');
      await page.evaluate((k) => window.__kurBitir({ ok: true, mesaj: `Kuruldu: ${k}\\TEVAKO.exe` }), KLASOR);
      await page.waitForFunction(() => document.getElementById('kurBtn').textContent === 'Kısayolları güncelle');
      await page.mouse.move(0, 0);
      await page.screenshot({ path: ad('kurulu') });
      await denetle('kurulu');
      assert.deepEqual(hatalar, []);
      await context.close();
    });
  }
});
