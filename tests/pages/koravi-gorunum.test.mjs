// KORAVI on a 1920 × 1080 kiosk screen and on a 1366 × 768 one: every state is captured under
// build/artifacts for a person to look at, and its layout is checked (nothing leaves the screen or
// its card, nothing covers anything else).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, artifakt } from './ortam.mjs';
import { kioskIle, ekran, okut, urun, yonetimAc } from './koravi-ortam.mjs';

const t = ortakTarayici();

const URUNLER = [
  urun('8690000000005', 'Tam Yağlı Süt 1 L', 24.5, { eski: 30, birim: 'g', miktar: 500, mensei: 'Türkiye', raf: 'A3', kategori: 'Süt ürünleri' }),
  urun('8690000000012', 'Filtre Kahve Arabica Çekirdek Öğütülmüş Yoğun Kavrum 1000 g', 1249.9, { birim: 'g', miktar: 1000, kategori: 'Kahve' }),
  urun('8690000000029', 'Robot Süpürge', 123456.78, { eski: 149999.99, kategori: 'Elektronik', raf: 'E1' }),
  urun('8690000000036', 'Ekmek', 12.5),
];
const AYAR = {
  ad: 'Kardelen Market', alt: 'Fiyat gör', pin: '2468',
  kayan: 'Kartlı alışverişlerde 3 taksit\nHer cuma taze balık günü\nÖğrenciye %10 indirim',
};

// Finite animations are run to their end; the endless ones (scan line, ticker) are stopped at a
// fixed point, so every capture shows the same frame.
async function cek(sayfa, ad) {
  await sayfa.evaluate(() => {
    for (const a of document.getAnimations()) {
      const z = a.effect.getComputedTiming();
      if (z.iterations === Infinity) {
        a.pause();
        a.currentTime = z.duration * (a.animationName === 'kay' ? 0.38 : 0.4);
      } else {
        a.finish();
      }
    }
  });
  await sayfa.screenshot({ path: artifakt(ad + '.png') });
}

function kutu(sayfa, secici) {
  return sayfa.$eval(secici, (e) => {
    const r = e.getBoundingClientRect();
    return { sol: r.left, ust: r.top, sag: r.right, alt: r.bottom, gen: r.width, yuk: r.height };
  });
}

const icinde = (ic, dis, ad) => {
  const p = 0.5;
  assert.ok(ic.sol >= dis.sol - p && ic.sag <= dis.sag + p && ic.ust >= dis.ust - p && ic.alt <= dis.alt + p,
    `${ad}: ${JSON.stringify(ic)} inside ${JSON.stringify(dis)}`);
};
const ayri = (a, b, ad) => {
  assert.ok(a.sag <= b.sol || b.sag <= a.sol || a.alt <= b.ust || b.alt <= a.ust, `${ad}: ${JSON.stringify(a)} / ${JSON.stringify(b)}`);
};

async function ustVeAlt(sayfa) {
  const magaza = await kutu(sayfa, '.magaza');
  const saat = await kutu(sayfa, '#saat');
  const kayan = await kutu(sayfa, '#kayan');
  return { ustAlt: Math.max(magaza.alt, saat.alt), kayanUst: kayan.ust };
}

async function kartDuzeni(sayfa, w, h, ad) {
  const ekranK = { sol: 0, ust: 0, sag: w, alt: h };
  const kart = await kutu(sayfa, '#kart');
  icinde(kart, ekranK, `${ad} card`);
  const { ustAlt, kayanUst } = await ustVeAlt(sayfa);
  assert.ok(kart.ust >= ustAlt, `${ad}: card below the header`);
  assert.ok(kart.alt <= kayanUst, `${ad}: card above the ticker`);
  const fiyat = await kutu(sayfa, '#kFiyat');
  const sag = await kutu(sayfa, '.sag');
  icinde(fiyat, kart, `${ad} price`);
  icinde(sag, kart, `${ad} right column`);
  ayri(fiyat, sag, `${ad} price / right column`);
  for (const s of ['#kAd', '#kHap']) {
    const k = await kutu(sayfa, s);
    if (k.gen > 0) icinde(k, kart, `${ad} ${s}`); // a product without pills has no pill row
  }
  // Each line of the right column fits on one line (nothing squeezed into a wrap).
  const tasan = await sayfa.$$eval('.sag > *', (l) => l.filter((e) => e.getClientRects().length && e.scrollWidth > e.clientWidth + 1).length);
  assert.equal(tasan, 0, `${ad}: right column lines`);
  return { fiyatBoyu: await sayfa.$eval('#kFiyat', (f) => parseFloat(getComputedStyle(f).fontSize)) };
}

for (const [w, h] of [[1920, 1080], [1366, 768]]) {
  test(`${w} × ${h}: customer screen states`, kioskIle(t, { boyut: { width: w, height: h }, belgeler: { urunler: URUNLER, 'fiyat-ayar': AYAR } }, async (sayfa) => {
    const ekranK = { sol: 0, ust: 0, sag: w, alt: h };
    await cek(sayfa, `koravi-${w}-bekleme`);
    const { ustAlt, kayanUst } = await ustVeAlt(sayfa);
    const bekleme = await kutu(sayfa, '#bekleme');
    icinde(bekleme, { ...ekranK, ust: ustAlt, alt: kayanUst }, 'waiting screen between header and ticker');

    await okut(sayfa, '8690000000005');
    await cek(sayfa, `koravi-${w}-sonuc-indirimli`);
    const indirimli = await kartDuzeni(sayfa, w, h, 'discount');

    await okut(sayfa, '8690000000036');
    await cek(sayfa, `koravi-${w}-sonuc-indirimsiz`);
    const kisa = await kartDuzeni(sayfa, w, h, 'plain');
    assert.equal(kisa.fiyatBoyu, indirimli.fiyatBoyu, 'short prices keep the full size');
    assert.ok(kisa.fiyatBoyu >= 90, 'the price is at least 90 px');

    await okut(sayfa, '8690000000012');
    await cek(sayfa, `koravi-${w}-sonuc-uzun`);
    await kartDuzeni(sayfa, w, h, 'long name and price');

    await okut(sayfa, '8690000000029');
    await cek(sayfa, `koravi-${w}-sonuc-cok-uzun`);
    const uzun = await kartDuzeni(sayfa, w, h, 'six-digit price with discount');
    assert.ok(uzun.fiyatBoyu >= 48, 'even a long price stays large');

    await okut(sayfa, '0000000');
    await cek(sayfa, `koravi-${w}-bulunamadi`);
    icinde(await kutu(sayfa, '#yok'), { ...ekranK, ust: ustAlt, alt: kayanUst }, 'not found');

    await sayfa.clock.runFor(60000);
    assert.equal((await ekran(sayfa)).slayt, true);
    await cek(sayfa, `koravi-${w}-slayt`);
    icinde(await kutu(sayfa, '#slIc'), ekranK, 'slide');
    for (let i = 0; i < 5 && (await sayfa.$eval('#slEt', (e) => e.textContent)) !== '%18 indirim'; i++) await sayfa.clock.runFor(7000);
    assert.equal(await sayfa.$eval('#slEt', (e) => e.textContent), '%18 indirim');
    await cek(sayfa, `koravi-${w}-slayt-urun`);
    icinde(await kutu(sayfa, '#slIc'), ekranK, 'product slide');

    await sayfa.mouse.click(w / 2, h / 2);
    await sayfa.keyboard.press('F10');
    await sayfa.keyboard.type('24');
    await cek(sayfa, `koravi-${w}-pin`);
    icinde(await kutu(sayfa, '.pinKart'), ekranK, 'PIN pad');
  }));

  test(`${w} × ${h}: management tabs`, kioskIle(t, {
    boyut: { width: w, height: h },
    belgeler: {
      urunler: URUNLER, 'fiyat-ayar': AYAR,
      'fiyat-istatistik': { o: { '8690000000005': 14, '8690000000012': 9, '8690000000099': 3 }, y: { '8691111111111': 2, '123456': 1 } },
    },
  }, async (sayfa) => {
    await yonetimAc(sayfa, '2468');
    for (const ad of ['urun', 'kampanya', 'istatistik', 'ayar']) {
      await sayfa.click(`.sekmeler button[data-sekme="${ad}"]`);
      await sayfa.clock.runFor(4000); // notices gone
      await cek(sayfa, `koravi-${w}-yonetim-${ad}`);
      const r = await sayfa.$eval('#yonetim', (y) => [y.scrollWidth, y.clientWidth, y.querySelector('.yIc').getBoundingClientRect().width]);
      assert.ok(r[0] <= r[1], `${ad}: no sideways scrolling`);
      assert.ok(r[2] <= 1100, `${ad}: content at most 1100 px wide`);
    }
  }));
}
