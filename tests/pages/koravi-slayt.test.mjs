// KORAVI idle slides: which slides, in which order, when they start and what ends them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { kioskIle, ekran, okut, urun, fabrikaPin } from './koravi-ortam.mjs';

const t = ortakTarayici();

async function slayt(sayfa) {
  return sayfa.evaluate(() => {
    const s = document.getElementById('slayt');
    if (s.getClientRects().length === 0) return null;
    const alt = document.getElementById('slAlt');
    return {
      etiket: document.getElementById('slEt').textContent,
      baslik: document.getElementById('slBas').textContent,
      alt: alt.textContent,
      eski: alt.querySelector('s')?.textContent ?? null,
      yeni: alt.querySelector('b')?.textContent ?? null,
      imlec: getComputedStyle(s).cursor,
    };
  });
}

const baslik = async (sayfa) => (await slayt(sayfa))?.baslik ?? null;

// Ten products on discount (two with the same ratio) and three that are not.
const INDIRIMLI = [
  urun('3000001', 'P1', 90, { eski: 100 }), // 10 %
  urun('3000002', 'P2', 50, { eski: 100 }), // 50 %
  urun('3000003', 'P3', 70, { eski: 100 }), // 30 %
  urun('3000004', 'P4', 20, { eski: 100 }), // 80 %
  urun('3000005', 'N1', 100),
  urun('3000006', 'P5', 60, { eski: 100 }), // 40 %
  urun('3000007', 'P6', 30, { eski: 100 }), // 70 %
  urun('3000008', 'P7', 95, { eski: 100 }), // 5 %
  urun('3000009', 'N2', 0, { eski: 50 }),
  urun('3000010', 'P8', 40, { eski: 100 }), // 60 %
  urun('3000011', 'P9', 15, { eski: 50 }), // 70 %, after P6 in the list
  urun('3000012', 'N3', 80, { eski: 70 }),
  urun('3000013', 'P10', 99, { eski: 100 }), // 1 %
];
const AYARLI = [
  { e: 'Yeni', b: 'Kampanya A', a: 'Alt <b>A</b>' },
  { e: 'Boş', b: '', a: 'başlıksız' },
  { e: 'X', b: '   ', a: 'yalnız boşluk' },
  { b: 'Kampanya B' },
];

test('slide list: titled slides, then at most 8 discounts by ratio; nothing when nothing qualifies', async (k) => {
  const durumlar = [
    ['oto on', { slaytlar: AYARLI, oto: true }, INDIRIMLI,
      ['Kampanya A', 'Kampanya B', 'P4', 'P6', 'P9', 'P8', 'P2', 'P5', 'P3', 'P1', 'Kampanya A']],
    ['oto off', { slaytlar: AYARLI, oto: false }, INDIRIMLI, ['Kampanya A', 'Kampanya B', 'Kampanya A']],
    ['only discounts', { slaytlar: [], oto: true }, INDIRIMLI.slice(0, 2), ['P2', 'P1', 'P2']],
    ['no titled slide, oto off', { slaytlar: AYARLI.slice(1, 3), oto: false }, INDIRIMLI, []],
    ['no titled slide, no discount', { slaytlar: AYARLI.slice(1, 3), oto: true }, [urun('1', 'N', 5, { eski: 4 })], []],
  ];
  for (const [ad, ayar, urunler, basliklar] of durumlar) {
    await k.test(ad, kioskIle(t, { belgeler: { urunler, 'fiyat-ayar': { bos: 10, sl: 3, ...ayar } } }, async (sayfa) => {
      await sayfa.clock.runFor(10000);
      assert.equal(await slayt(sayfa), null, 'not before the idle time has passed');
      const goru = [];
      if (basliklar.length === 0) {
        await sayfa.clock.runFor(60000);
        assert.equal(await slayt(sayfa), null);
        return;
      }
      await sayfa.clock.runFor(1000);
      for (let i = 0; i < basliklar.length; i++) {
        if (i > 0) await sayfa.clock.runFor(3000);
        goru.push(await baslik(sayfa));
      }
      assert.deepEqual(goru, basliklar);
    }));
  }
});

test('slide contents: label, escaped subtitle, product slides with the old price struck through', kioskIle(t, {
  belgeler: { urunler: INDIRIMLI, 'fiyat-ayar': { bos: 10, sl: 3, slaytlar: AYARLI, oto: true } },
}, async (sayfa) => {
  await sayfa.clock.runFor(11000);
  assert.deepEqual(await slayt(sayfa), { etiket: 'Yeni', baslik: 'Kampanya A', alt: 'Alt <b>A</b>', eski: null, yeni: null, imlec: 'none' });
  await sayfa.clock.runFor(3000);
  assert.deepEqual(await slayt(sayfa), { etiket: 'Kampanya', baslik: 'Kampanya B', alt: '', eski: null, yeni: null, imlec: 'none' });
  await sayfa.clock.runFor(3000);
  assert.deepEqual(await slayt(sayfa), {
    etiket: '%80 indirim', baslik: 'P4', alt: '₺100,00\u00a0₺20,00', eski: '₺100,00', yeni: '₺20,00', imlec: 'none',
  });
  const bicim = await sayfa.evaluate(() => {
    const s = document.querySelector('#slAlt s');
    const b = document.querySelector('#slAlt b');
    return [getComputedStyle(s).opacity, parseFloat(getComputedStyle(b).fontSize) / parseFloat(getComputedStyle(b.parentElement).fontSize)];
  });
  assert.deepEqual(bicim, ['0.6', 1.5]);
}));

test('idle time: slides start after "bos" seconds; a pointer press restarts it, a key does not', kioskIle(t, {
  belgeler: { urunler: [urun('3100001', 'İndirimli Çay', 60, { eski: 80 })] },
}, async (sayfa) => {
  // Defaults: 45 s idle, 7 s per slide, the default campaign slide and the discounted product.
  await sayfa.clock.runFor(45000);
  assert.equal(await slayt(sayfa), null);
  await sayfa.clock.runFor(1000);
  assert.equal(await baslik(sayfa), 'Hafta sonu fırsatları');
  await sayfa.clock.runFor(6999);
  assert.equal(await baslik(sayfa), 'Hafta sonu fırsatları');
  await sayfa.clock.runFor(1);
  assert.equal(await baslik(sayfa), 'İndirimli Çay');

  await sayfa.mouse.click(640, 400);
  assert.equal(await slayt(sayfa), null);
  await sayfa.clock.runFor(45000);
  assert.equal(await slayt(sayfa), null);
  await sayfa.clock.runFor(1000);
  assert.equal(await baslik(sayfa), 'Hafta sonu fırsatları', 'the slide counter is never reset');

  await sayfa.keyboard.press('a');
  assert.equal(await slayt(sayfa), null);
  await sayfa.clock.runFor(1000);
  assert.equal(await baslik(sayfa), 'İndirimli Çay', 'a key is no activity: the next slide follows within a second');

  // A lookup closes the slide and counts as activity.
  await okut(sayfa, '000000');
  assert.deepEqual([await slayt(sayfa), (await ekran(sayfa)).sahne], [null, 'yok']);
  await sayfa.clock.runFor(45000);
  assert.equal(await slayt(sayfa), null);
  await sayfa.clock.runFor(1000);
  assert.notEqual(await slayt(sayfa), null);
}));

test('no slide over a result, nor while the PIN pad or the management screen is open', kioskIle(t, {
  belgeler: { urunler: [urun('3200001', 'Süt', 20)], 'fiyat-ayar': { bos: 10, sure: 60 } },
}, async (sayfa) => {
  await okut(sayfa, '3200001');
  await sayfa.clock.runFor(59999);
  assert.deepEqual([await slayt(sayfa), (await ekran(sayfa)).sahne], [null, 'kart']);
  await sayfa.clock.runFor(1001);
  assert.deepEqual([(await ekran(sayfa)).sahne, (await slayt(sayfa))?.baslik], ['bekleme', 'Hafta sonu fırsatları']);

  await sayfa.keyboard.press('F10');
  assert.equal(await slayt(sayfa), null, 'opening the PIN pad closes the slide');
  await sayfa.clock.runFor(20000);
  assert.equal(await slayt(sayfa), null);
  await sayfa.keyboard.press('Escape');
  await sayfa.clock.runFor(1000);
  assert.notEqual(await slayt(sayfa), null);

  await sayfa.keyboard.press('F10');
  await sayfa.keyboard.type(fabrikaPin());
  assert.equal((await ekran(sayfa)).yonetim, true);
  await sayfa.clock.runFor(30000);
  assert.equal(await slayt(sayfa), null);
  await sayfa.keyboard.press('Escape');
  assert.equal((await ekran(sayfa)).yonetim, false);
  // Closing the management screen is activity: the idle time starts again.
  await sayfa.clock.runFor(10000);
  assert.equal(await slayt(sayfa), null);
  await sayfa.clock.runFor(1000);
  assert.notEqual(await slayt(sayfa), null);
}));
