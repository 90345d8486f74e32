// KORAVI customer screen: lookups, the scanner's key buffer, the result card, beeps, statistics,
// ticker, clock and the page's own timers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { kioskIle, ekran, okut, urun, belge, kayit, fabrikaPin } from './koravi-ortam.mjs';

const t = ortakTarayici();

async function kartMetni(sayfa) {
  return sayfa.evaluate(() => {
    const g = (id) => {
      const el = document.getElementById(id);
      return el.getClientRects().length > 0 ? el.textContent : null;
    };
    return {
      ad: g('kAd'), fiyat: g('kFiyat'), kurus: document.querySelector('#kFiyat small')?.textContent ?? null,
      rozet: g('kRozet'), eski: g('kEski'), birim: g('kBirim'),
      haplar: [...document.querySelectorAll('#kHap .hap')].map((h) => h.textContent),
    };
  });
}

// Products whose barcodes exercise the UPC-A / EAN-13 rule and the check-digit index.
const KODLU = [
  urun('0036000291452', 'Kola 330 ml', 25), // EAN-13 form of the UPC-A code 036000291452
  urun('012345678905', 'Mısır Gevreği', 89.9), // stored as UPC-A (12 digits)
  urun('869123456789', 'Zeytinyağı 1 L', 320), // 12 digits; EAN-13 with check digit 8691234567890
  urun('1234567', 'Sakız', 5), // 7 digits; EAN-8 with check digit 12345670
  urun('8690000000005', 'Beyaz Peynir', 180),
];

test('lookups: UPC-A and EAN-13 find each other, check-digit forms through the index', kioskIle(t, { belgeler: { urunler: KODLU } }, async (sayfa) => {
  const durumlar = [
    ['036000291452', 'Kola 330 ml'], // 12 digits finds "0" + code
    ['0036000291452', 'Kola 330 ml'],
    ['0012345678905', 'Mısır Gevreği'], // 13 digits with a leading zero finds the 12
    ['012345678905', 'Mısır Gevreği'],
    ['8691234567890', 'Zeytinyağı 1 L'], // stored 12 digits, scanned as EAN-13
    ['0869123456789', 'Zeytinyağı 1 L'],
    ['869123456789', 'Zeytinyağı 1 L'],
    ['12345670', 'Sakız'], // stored 7 digits, scanned as EAN-8
    [' 8690000000005 ', 'Beyaz Peynir'], // whitespace is not part of the code
    ['8690000000005', 'Beyaz Peynir'],
    ['36000291452', null], // 11 digits: no rule applies
    ['1036000291452', null], // 13 digits not starting with 0
    ['00036000291452', null],
    ['8691234567891', null], // wrong check digit
  ];
  for (const [kod, ad] of durumlar) {
    await okut(sayfa, kod);
    const e = await ekran(sayfa);
    if (ad === null) {
      assert.equal(e.sahne, 'yok', kod);
    } else {
      assert.equal(e.sahne, 'kart', kod);
      assert.equal((await kartMetni(sayfa)).ad, ad, kod);
    }
  }
  await sayfa.clock.runFor(350);
  // Successful scans count under the product's stored barcode, failed ones under the code.
  assert.deepEqual(await belge(sayfa, 'fiyat-istatistik'), {
    o: { '0036000291452': 2, '012345678905': 2, '869123456789': 3, '1234567': 1, '8690000000005': 2 },
    y: { '36000291452': 1, '1036000291452': 1, '00036000291452': 1, '8691234567891': 1 },
  });
}));

test('scanner without Enter: looked up 250 ms after the last key; fewer than 6 characters are dropped', kioskIle(t, { belgeler: { urunler: KODLU } }, async (sayfa) => {
  const durumlar = [
    // keys, Enter, then [wait (ms), stage after the wait]...
    ['8690000000005', false, [[249, 'bekleme'], [1, 'kart'], [8000, 'bekleme']]],
    ['12345', false, [[250, 'bekleme'], [5000, 'bekleme']]],
    ['123456', false, [[249, 'bekleme'], [1, 'yok'], [4500, 'bekleme']]], // six characters are a code
    ['8690000000005', true, [[0, 'kart']]],
  ];
  for (const [tuslar, enter, adimlar] of durumlar) {
    await okut(sayfa, tuslar, { enter });
    let gecen = 0;
    for (const [bekle, sahne] of adimlar) {
      await sayfa.clock.runFor(bekle);
      gecen += bekle;
      assert.equal((await ekran(sayfa)).sahne, sahne, `${tuslar} after ${gecen} ms`);
    }
  }
  // The scan sent with Enter is not looked up a second time when the key timer would have run.
  await sayfa.clock.runFor(1000);
  await sayfa.clock.runFor(350);
  assert.deepEqual(await belge(sayfa, 'fiyat-istatistik'), { o: { '8690000000005': 2 }, y: { '123456': 1 } });
  // Keys typed slowly, more than 250 ms apart, never make a code.
  for (const c of '8690000000005') {
    await sayfa.keyboard.type(c);
    await sayfa.clock.runFor(300);
  }
  await sayfa.clock.runFor(350);
  assert.deepEqual((await belge(sayfa, 'fiyat-istatistik')).o, { '8690000000005': 2 });
}));

test('a second scan replaces the first and restarts the result time; not found lasts 4.5 s', kioskIle(t, {
  belgeler: { urunler: KODLU, 'fiyat-ayar': { sure: 8 } },
}, async (sayfa) => {
  await okut(sayfa, '8690000000005');
  await sayfa.clock.runFor(5000);
  await okut(sayfa, '036000291452');
  assert.equal((await kartMetni(sayfa)).ad, 'Kola 330 ml');
  const cubuk = await sayfa.$eval('#kCubuk', (c) => [c.style.width, c.style.transition]);
  assert.deepEqual(cubuk, ['0%', 'width 8s linear']);
  await sayfa.clock.runFor(7999);
  assert.equal((await ekran(sayfa)).sahne, 'kart');
  await sayfa.clock.runFor(1);
  assert.equal((await ekran(sayfa)).sahne, 'bekleme');

  await okut(sayfa, '999999');
  await sayfa.clock.runFor(4499);
  assert.equal((await ekran(sayfa)).sahne, 'yok');
  await sayfa.clock.runFor(1);
  assert.equal((await ekran(sayfa)).sahne, 'bekleme');

  // Not found, then a product: the card replaces the block and its own time applies.
  await okut(sayfa, '999999');
  await sayfa.clock.runFor(4000);
  await okut(sayfa, '8690000000005');
  await sayfa.clock.runFor(1000);
  assert.equal((await ekran(sayfa)).sahne, 'kart');
  await sayfa.clock.runFor(6999);
  assert.equal((await ekran(sayfa)).sahne, 'kart');
  await sayfa.clock.runFor(1);
  assert.equal((await ekran(sayfa)).sahne, 'bekleme');
}));

test('price split, discount badge, old price and the discount colour', kioskIle(t, {
  belgeler: {
    urunler: [
      urun('1000001', 'Süt', 24.5, { eski: 30 }),
      urun('1000002', 'Kahve', 1249.9),
      urun('1000003', 'Eski fiyatı düşük', 30, { eski: 24.5 }),
      urun('1000004', 'Fiyatsız', 0, { eski: 10 }),
      urun('1000005', 'Yarı fiyat', 9.99, { eski: 19.99 }),
      urun('1000006', 'Metin fiyat', '12,5', { eski: '15' }),
    ],
  },
}, async (sayfa) => {
  const durumlar = [
    ['1000001', { fiyat: '24,50 ₺', kurus: ',50 ₺', rozet: '%18 İNDİRİM', eski: '₺30,00' }, true],
    ['1000002', { fiyat: '1.249,90 ₺', kurus: ',90 ₺', rozet: null, eski: null }, false],
    ['1000003', { fiyat: '30,00 ₺', kurus: ',00 ₺', rozet: null, eski: null }, false],
    ['1000004', { fiyat: '0,00 ₺', kurus: ',00 ₺', rozet: null, eski: null }, false],
    ['1000005', { fiyat: '9,99 ₺', kurus: ',99 ₺', rozet: '%50 İNDİRİM', eski: '₺19,99' }, true],
    ['1000006', { fiyat: '12,50 ₺', kurus: ',50 ₺', rozet: '%17 İNDİRİM', eski: '₺15,00' }, true],
  ];
  for (const [kod, beklenen, indirimli] of durumlar) {
    await okut(sayfa, kod);
    const k = await kartMetni(sayfa);
    assert.deepEqual({ fiyat: k.fiyat, kurus: k.kurus, rozet: k.rozet, eski: k.eski }, beklenen, kod);
    // On discount the price takes the theme's light tint (the colour of the waiting screen's
    // highlighted line); otherwise the page's text colour.
    const renk = await sayfa.evaluate(() => [
      getComputedStyle(document.getElementById('kFiyat')).color,
      getComputedStyle(document.querySelector('#bekleme h1 span')).color,
      getComputedStyle(document.body).color,
    ]);
    assert.equal(renk[0], indirimli ? renk[1] : renk[2], kod);
  }
}));

test('pills and unit price', kioskIle(t, {
  belgeler: {
    urunler: [
      urun('2000001', 'Yoğurt', 24.5, { miktar: 500, birim: 'g' }),
      urun('2000002', 'Ayran', 45, { miktar: 1.5, birim: 'lt', mensei: 'Türkiye', raf: 'B12', kategori: 'İçecek' }),
      urun('2000003', 'Un', 60, { miktar: 1000, birim: 'g', raf: '  ', kategori: '' }),
      urun('2000004', 'Kalem', 10, { miktar: 6, birim: 'adet' }),
      urun('2000005', 'Garip birim', 10, { miktar: 2, birim: 'paket' }),
      urun('2000006', 'Miktarsız', 10, { miktar: 0, birim: 'kg', mensei: '<b>İtalya</b>' }),
      urun('2000007', '<img src=x onerror="document.title=1">', 10),
    ],
  },
}, async (sayfa) => {
  const durumlar = [
    ['2000001', ['500 g'], '₺49,00 / kg'],
    ['2000002', ['1,5 lt', 'Menşe: Türkiye', 'Reyon B12', 'İçecek'], '₺30,00 / lt'],
    ['2000003', ['1.000 g'], '₺60,00 / kg'],
    ['2000004', ['6 adet'], null],
    ['2000005', ['2'], null],
    ['2000006', ['Menşe: <b>İtalya</b>'], null],
    ['2000007', [], null],
  ];
  for (const [kod, haplar, birim] of durumlar) {
    await okut(sayfa, kod);
    const k = await kartMetni(sayfa);
    assert.deepEqual(k.haplar, haplar, kod);
    assert.equal(k.birim, birim, kod);
  }
  // Product texts are shown as text, never as markup.
  assert.equal((await kartMetni(sayfa)).ad, '<img src=x onerror="document.title=1">');
  assert.equal(await sayfa.$$eval('#kart img, #kart b', (l) => l.length), 0);
  assert.equal(await sayfa.title(), 'KORAVI Kiosk');
}));

test('beeps: high and short when found, low and long when not, one audio context; none with sound off', async (k) => {
  const durumlar = [['1', true], ['0', false], [undefined, true]];
  for (const [ses, calar] of durumlar) {
    const ayar = ses === undefined ? {} : { ses };
    await k.test(`ses = ${ses}`, kioskIle(t, { belgeler: { urunler: KODLU, 'fiyat-ayar': ayar } }, async (sayfa) => {
      await okut(sayfa, '8690000000005');
      await okut(sayfa, '000000');
      await okut(sayfa, '8690000000005');
      const r = await kayit(sayfa);
      if (!calar) {
        assert.deepEqual(r.sesler, []);
        assert.equal(r.baglamlar, 0);
        return;
      }
      const basarili = { frekans: 1320, dalga: 'sine', kazanc: 0.08, cikisa: true, sure: 0.09 };
      const basarisiz = { frekans: 330, dalga: 'sine', kazanc: 0.08, cikisa: true, sure: 0.25 };
      assert.deepEqual(r.sesler, [basarili, basarisiz, basarili]);
      assert.equal(r.baglamlar, 1);
    }));
  }
});

test('a kiosk without a working sound device still shows prices', kioskIle(t, { belgeler: { urunler: KODLU } }, async (sayfa) => {
  await sayfa.evaluate(() => {
    window.AudioContext = class {
      constructor() {
        throw new Error('ses aygıtı yok');
      }
    };
  });
  await okut(sayfa, '8690000000005');
  assert.equal((await kartMetni(sayfa)).ad, 'Beyaz Peynir');
  await okut(sayfa, '000000');
  assert.equal((await ekran(sayfa)).sahne, 'yok');
}));

test('statistics: stored counts go on, odd codes count like any other, one delayed write', kioskIle(t, {
  belgeler: { urunler: KODLU, 'fiyat-istatistik': { o: { '8690000000005': 5 }, y: {}, baska: 1 } },
}, async (sayfa) => {
  await okut(sayfa, '8690000000005');
  await okut(sayfa, '8690000000005');
  await okut(sayfa, '__proto__');
  await okut(sayfa, 'constructor');
  await okut(sayfa, '12 34 56');
  await sayfa.clock.runFor(349);
  assert.equal((await kayit(sayfa)).yazilar.filter((y) => y.ad === 'fiyat-istatistik').length, 0);
  await sayfa.clock.runFor(1);
  assert.equal((await kayit(sayfa)).yazilar.filter((y) => y.ad === 'fiyat-istatistik').length, 1);
  const ham = await sayfa.evaluate(() => window.__depo['fiyat-istatistik']);
  // (Integer-like keys come first in a script object's key order.)
  assert.equal(ham, '{"o":{"8690000000005":7},"y":{"123456":1,"__proto__":1,"constructor":1},"baska":1}');
}));

test('statistics: a stored document without "o" starts both tables empty', kioskIle(t, {
  belgeler: { urunler: KODLU, 'fiyat-istatistik': { y: { '555555': 4 } } },
}, async (sayfa) => {
  await okut(sayfa, '8690000000005');
  await sayfa.clock.runFor(350);
  assert.deepEqual(await belge(sayfa, 'fiyat-istatistik'), { o: { '8690000000005': 1 }, y: {} });
}));

test('ticker: lines shown twice, trimmed, escaped; 18 s or one second per six characters', async (k) => {
  const uzun = ['a'.repeat(50), 'b'.repeat(50), 'c'.repeat(50)]; // 150 characters: 25 s
  const durumlar = [
    ['  \n \n', null, null],
    ['Bir\nİki\nÜç', ['Bir', 'İki', 'Üç'], '18s'],
    ['  Kartlı alışveriş  \n\n\t\nHer cuma <b>balık</b>', ['Kartlı alışveriş', 'Her cuma <b>balık</b>'], '18s'],
    [uzun.join('\n'), uzun, '25s'],
    ['x'.repeat(114), ['x'.repeat(114)], '19s'],
  ];
  for (const [kayan, satirlar, sure] of durumlar) {
    await k.test(JSON.stringify(kayan).slice(0, 40), kioskIle(t, { belgeler: { 'fiyat-ayar': { kayan } } }, async (sayfa) => {
      const r = await sayfa.evaluate(() => {
        const kutu = document.getElementById('kayan');
        const ic = document.getElementById('kayanIc');
        return {
          gorunur: kutu.getClientRects().length > 0,
          ogeler: [...ic.children].map((c) => c.textContent),
          isaretli: ic.querySelectorAll('b').length,
          sure: getComputedStyle(ic).animationDuration,
          sonsuz: getComputedStyle(ic).animationIterationCount,
        };
      });
      if (satirlar === null) {
        assert.equal(r.gorunur, false);
        return;
      }
      assert.equal(r.gorunur, true);
      assert.deepEqual(r.ogeler, [...satirlar, ...satirlar]);
      assert.equal(r.isaretli, 0);
      assert.equal(r.sure, sure);
      assert.equal(r.sonsuz, 'infinite');
    }));
  }
});

test('header: store name and its line, escaped; clock every 15 s in Turkish', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { ad: 'Kardelen <i>Market</i>', alt: '' } },
}, async (sayfa) => {
  const ust = () => sayfa.evaluate(() => ['magazaAd', 'magazaAlt', 'saatS', 'saatT'].map((id) => document.getElementById(id).textContent));
  assert.deepEqual(await ust(), ['Kardelen <i>Market</i>', '', '10:00', '14 Mart Cuma']);
  assert.equal(await sayfa.$$eval('#ust i', (l) => l.length), 0);
  await sayfa.clock.runFor(59999);
  assert.equal((await ust())[2], '10:00');
  await sayfa.clock.runFor(1);
  assert.equal((await ust())[2], '10:01');
}));

test('defaults when nothing is stored', kioskIle(t, {}, async (sayfa) => {
  const r = await sayfa.evaluate(() => [
    document.getElementById('magazaAd').textContent,
    document.getElementById('magazaAlt').textContent,
    document.documentElement.style.getPropertyValue('--renk'),
    document.getElementById('kayan').getClientRects().length,
  ]);
  assert.deepEqual(r, ['Mağazamız', 'Fiyat gör', '#e11d2e', 0]);
  await okut(sayfa, '8690000000005');
  assert.equal((await ekran(sayfa)).sahne, 'yok');
}));

test('F11 toggles full screen through the binding and is no part of a scan', kioskIle(t, { belgeler: { urunler: KODLU } }, async (sayfa) => {
  await sayfa.keyboard.type('869000');
  await sayfa.keyboard.press('F11');
  await sayfa.keyboard.type('0000005');
  await sayfa.keyboard.press('Enter');
  assert.equal((await kayit(sayfa)).tamEkran, 1);
  assert.equal((await kartMetni(sayfa)).ad, 'Beyaz Peynir');
}));

test('the hidden input gets the focus back within 1.5 s', kioskIle(t, {}, async (sayfa) => {
  const odak = () => sayfa.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
  assert.equal(await odak(), 'gir');
  await sayfa.evaluate(() => document.getElementById('gir').blur());
  assert.notEqual(await odak(), 'gir');
  await sayfa.clock.runFor(1500);
  assert.equal(await odak(), 'gir');
  // The input is off-screen, transparent and never raises an on-screen keyboard.
  const r = await sayfa.$eval('#gir', (g) => [g.getAttribute('inputmode'), g.getAttribute('autocomplete'),
    getComputedStyle(g).opacity, getComputedStyle(g).pointerEvents, g.getBoundingClientRect().right <= 0]);
  assert.deepEqual(r, ['none', 'off', '0', 'none', true]);
}));

test('products are read again every minute, but not while the management screen is open', kioskIle(t, {
  belgeler: { urunler: [urun('8690000000005', 'Beyaz Peynir', 180)] },
}, async (sayfa) => {
  const okumalar = async () => (await kayit(sayfa)).okumalar.filter((a) => a === 'urunler').length;
  assert.equal(await okumalar(), 1);
  // LUMBRA changes the price meanwhile.
  await sayfa.evaluate(() => {
    const l = JSON.parse(window.__depo.urunler);
    l[0].fiyat = 175.5;
    window.__depo.urunler = JSON.stringify(l);
  });
  await okut(sayfa, '8690000000005');
  assert.equal((await kartMetni(sayfa)).fiyat, '180,00 ₺');
  await sayfa.clock.runFor(60000);
  assert.equal(await okumalar(), 2);
  await okut(sayfa, '8690000000005');
  assert.equal((await kartMetni(sayfa)).fiyat, '175,50 ₺');

  await sayfa.keyboard.press('F10');
  await sayfa.keyboard.type(fabrikaPin());
  assert.equal((await ekran(sayfa)).yonetim, true);
  await sayfa.clock.runFor(120000);
  assert.equal(await okumalar(), 2);
}));

test('in an ordinary browser without bindings the screen still works', kioskIle(t, { baglama: false }, async (sayfa) => {
  assert.equal(await sayfa.evaluate(() => TK.yerelMi), false);
  await okut(sayfa, '8690000000005');
  assert.equal((await ekran(sayfa)).sahne, 'yok');
  await sayfa.clock.runFor(4500);
  assert.equal((await ekran(sayfa)).sahne, 'bekleme');
}));

test('with the host\'s change mark a stored price shows within two seconds, and an unchanged list is not read again', kioskIle(t, {
  belgeler: { urunler: [urun('8690000000005', 'Beyaz Peynir', 180)] }, imza: true,
}, async (sayfa) => {
  const okumalar = async () => (await kayit(sayfa)).okumalar.filter((a) => a === 'urunler').length;
  await sayfa.clock.runFor(1000);
  const bas = await okumalar();
  // The start read took the mark first: the watch's first look does not read the list again.
  assert.equal(bas, 1, 'the list is read once at start');
  // Nothing changes for half a minute: the mark is asked for, the 20 MB list is not read.
  await sayfa.clock.runFor(30000);
  assert.equal(await okumalar(), bas);
  assert.ok((await kayit(sayfa)).imzalar >= 30);
  await okut(sayfa, '8690000000005');
  assert.equal((await kartMetni(sayfa)).fiyat, '180,00 ₺');
  // LUMBRA stores a new price while the card is on screen: the card shows it.
  await sayfa.evaluate(() => {
    const l = JSON.parse(window.__depo.urunler);
    l[0].fiyat = 175.5;
    window.__depo.urunler = JSON.stringify(l);
  });
  await sayfa.clock.runFor(1000);
  await sayfa.waitForFunction(() => document.getElementById('kFiyat').textContent === '175,50 ₺', null, { timeout: 5000 });
  assert.equal(await okumalar(), bas + 1);
  // And a product added meanwhile is found at the next scan.
  await sayfa.evaluate(() => {
    const l = JSON.parse(window.__depo.urunler);
    l.push({ id: 'y', barkod: '8690000000012', ad: 'Simit', fiyat: 15 });
    window.__depo.urunler = JSON.stringify(l);
  });
  await sayfa.clock.runFor(1000);
  await sayfa.waitForFunction((n) => window.__kayit.okumalar.filter((a) => a === 'urunler').length === n, bas + 2, { timeout: 5000 });
  await okut(sayfa, '8690000000012');
  assert.equal((await kartMetni(sayfa)).fiyat, '15,00 ₺');
}));

test('a stall right after the first key of a scan does not lose that digit', kioskIle(t, {
  belgeler: { urunler: [urun('2712345012348', 'Dana kıyma', 549.9)] },
}, async (sayfa) => {
  for (const enter of [true, false]) {
    await sayfa.keyboard.type('2');
    // The page is held up for 400 ms: its key timer runs late, before the keys that came in
    // meanwhile (fastForward runs due timers once, at the later time, as a busy page does).
    await sayfa.clock.fastForward(400);
    await okut(sayfa, '712345012348', { enter });
    if (!enter) await sayfa.clock.runFor(600);
    assert.equal((await ekran(sayfa)).sahne, 'kart', enter ? 'with Enter' : 'without Enter');
    assert.equal((await kartMetni(sayfa)).fiyat, '549,90 ₺');
    await sayfa.clock.runFor(9000);
  }
  assert.deepEqual(await belge(sayfa, 'fiyat-istatistik'), { o: { 2712345012348: 2 }, y: {} });
}));
