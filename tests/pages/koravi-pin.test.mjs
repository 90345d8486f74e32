// KORAVI staff access: corner taps, the PIN pad, the stored PIN digest and the PIN field.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { ortakTarayici } from './ortam.mjs';
import { kioskIle, ekran, okut, urun, belge, kayit, bildirimler, fabrikaPin, yonetimAc } from './koravi-ortam.mjs';

const t = ortakTarayici();

const noktalar = (sayfa) => sayfa.$$eval('#noktalar i', (l) => l.filter((i) => getComputedStyle(i).backgroundColor !== 'rgba(0, 0, 0, 0)').length);
const tus = (sayfa, t) => sayfa.click(`.tuslar button[data-t="${t}"]`);
const basarisizBip = async (sayfa) => (await kayit(sayfa)).sesler.filter((s) => s.frekans === 330).length;

// The stored form: "sha256$<salt hex>$<hex of SHA-256(salt bytes, then the digits)>".
function ozetDogrula(kayit, pin) {
  const m = /^sha256\$([0-9a-f]{32})\$([0-9a-f]{64})$/.exec(kayit);
  assert.ok(m, `stored PIN form: ${kayit}`);
  const h = createHash('sha256').update(Buffer.from(m[1], 'hex')).update(pin, 'ascii').digest('hex');
  return h === m[2];
}

test('SHA-256 of the page matches the published vectors and Node at every padding boundary', kioskIle(t, { subtleYok: true }, async (sayfa) => {
  const vektorler = [
    ['', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
    ['abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
    ['abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq', '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1'],
  ];
  for (const [girdi, ozet] of vektorler) assert.equal(await sayfa.evaluate((g) => sha256Metin(g), girdi), ozet, girdi);
  assert.equal(await sayfa.evaluate(() => sha256Metin('a'.repeat(1000000))),
    'cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0');
  const boylar = [1, 54, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000];
  const metinler = boylar.map((n) => Array.from({ length: n }, (_, i) => 'çaİ€𝄞x'[i % 6]).join(''));
  const sayfadan = await sayfa.evaluate((l) => l.map((m) => sha256Metin(m)), metinler);
  assert.deepEqual(sayfadan, metinler.map((m) => createHash('sha256').update(m, 'utf8').digest('hex')));
}));

test('corner: five taps less than 1.8 s apart open the PIN pad; a 2 s pause starts the count again', async (k) => {
  const durumlar = [
    // pauses before each tap after the first, in ms; whether the pad is open after the last
    ['five quick taps', [0, 0, 0, 0], true],
    ['1.7 s apart', [1700, 1700, 1700, 1700], true],
    ['2 s pause before the fifth', [1700, 1700, 1700, 2000], false],
    ['… and four more after it', [1700, 1700, 1700, 2000, 100, 100, 100, 100], true],
    ['four taps only', [100, 100, 100], false],
  ];
  for (const [ad, aralar, acik] of durumlar) {
    await k.test(ad, kioskIle(t, {}, async (sayfa) => {
      await sayfa.mouse.click(1240, 40);
      for (const a of aralar) {
        await sayfa.clock.runFor(a);
        await sayfa.mouse.click(1275, 5);
      }
      assert.equal((await ekran(sayfa)).pin, acik);
    }));
  }
});

test('taps just outside the corner do not count', kioskIle(t, {}, async (sayfa) => {
  for (let i = 0; i < 5; i++) await sayfa.mouse.click(1280 - 81, 40);
  for (let i = 0; i < 5; i++) await sayfa.mouse.click(1240, 81);
  assert.equal((await ekran(sayfa)).pin, false);
}));

test('PIN pad: digits, C, ←, Backspace, Vazgeç and Escape; scans do not reach the screen', kioskIle(t, {
  belgeler: { urunler: [urun('8690000000005', 'Peynir', 100)], 'fiyat-ayar': { pin: '2468' } },
}, async (sayfa) => {
  await sayfa.keyboard.press('F10');
  assert.equal((await ekran(sayfa)).pin, true);
  const adimlar = [
    [() => tus(sayfa, '1'), 1],
    [() => tus(sayfa, '2'), 2],
    [() => tus(sayfa, '←'), 1],
    [() => sayfa.keyboard.press('7'), 2],
    [() => sayfa.keyboard.press('x'), 2],
    [() => sayfa.keyboard.press('Backspace'), 1],
    [() => tus(sayfa, 'C'), 0],
    [() => tus(sayfa, '←'), 0],
    [() => sayfa.keyboard.press('Enter'), 0],
  ];
  for (const [adim, beklenen] of adimlar) {
    await adim();
    assert.equal(await noktalar(sayfa), beklenen);
  }
  await sayfa.click('#pinVaz');
  assert.equal((await ekran(sayfa)).pin, false);

  await sayfa.keyboard.press('F10');
  assert.equal(await noktalar(sayfa), 0, 'the pad opens empty');
  await okut(sayfa, '8690000000005');
  assert.equal((await ekran(sayfa)).sahne, 'bekleme');
  await sayfa.keyboard.press('Escape');
  assert.equal((await ekran(sayfa)).pin, false);
  await sayfa.clock.runFor(1000);
  // The scan's first four digits were one wrong PIN (kept in its own record); no lookup counted.
  assert.deepEqual((await kayit(sayfa)).yazilar.map((y) => y.ad), ['fiyat-pin'], 'nothing was counted');
  assert.deepEqual(await belge(sayfa, 'fiyat-pin'), { yanlis: 1, bitis: 0 }, 'one scan, one wrong PIN');
}));

test('factory PIN on a fresh installation opens the management screen with a notice', kioskIle(t, {}, async (sayfa) => {
  await yonetimAc(sayfa, fabrikaPin());
  assert.deepEqual(await ekran(sayfa), { sahne: 'bekleme', slayt: false, pin: false, yonetim: true });
  assert.deepEqual(await bildirimler(sayfa), [{ metin: 'Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.', tur: '' }]);
}));

test('a changed PIN: no notice, and the factory PIN no longer opens anything', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: '2468' } },
}, async (sayfa) => {
  const fabrika = fabrikaPin();
  assert.notEqual(fabrika, '2468');
  await yonetimAc(sayfa, fabrika);
  assert.deepEqual([(await ekran(sayfa)).pin, (await ekran(sayfa)).yonetim], [true, false]);
  await sayfa.keyboard.press('Escape');
  await yonetimAc(sayfa, '2468');
  assert.equal((await ekran(sayfa)).yonetim, true);
  assert.deepEqual(await bildirimler(sayfa), []);
}));

test('four plain digits are accepted and replaced by the digest at the next settings save', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: '1357', ad: 'Eski Dükkan', gelecek: { x: 1 } } },
}, async (sayfa) => {
  await yonetimAc(sayfa, '1357');
  assert.equal((await ekran(sayfa)).yonetim, true);
  await sayfa.click('.sekmeler button[data-sekme="ayar"]');
  await sayfa.click('#oAlt');
  await sayfa.keyboard.type('!');
  await sayfa.clock.runFor(350);
  const a = await belge(sayfa, 'fiyat-ayar');
  assert.notEqual(a.pin, '1357');
  assert.ok(ozetDogrula(a.pin, '1357'));
  assert.deepEqual({ ...a, pin: undefined }, {
    ad: 'Eski Dükkan', alt: 'Fiyat gör!', sure: 8, bos: 45, sl: 7, renk: '#e11d2e', pin: undefined, ses: '1',
    slaytlar: [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" }],
    oto: true, kayan: '', yonSure: 5, gelecek: { x: 1 },
  });
  // The digest opens the pad as the digits did.
  await sayfa.keyboard.press('Escape');
  await yonetimAc(sayfa, '1357');
  assert.equal((await ekran(sayfa)).yonetim, true);
}));

test('a fresh installation stores the factory PIN only as a digest', kioskIle(t, {}, async (sayfa) => {
  await yonetimAc(sayfa, fabrikaPin());
  await sayfa.click('.sekmeler button[data-sekme="ayar"]');
  await sayfa.selectOption('#oSes', '0');
  await sayfa.clock.runFor(350);
  const a = await belge(sayfa, 'fiyat-ayar');
  assert.equal(a.ses, '0');
  assert.ok(ozetDogrula(a.pin, fabrikaPin()));
}));

test('wrong PIN: failure beep, digits cleared 300 ms later; a digit in between is compared again', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: '2468' } },
}, async (sayfa) => {
  await sayfa.keyboard.press('F10');
  for (const d of '1234') await tus(sayfa, d);
  assert.deepEqual([await noktalar(sayfa), await basarisizBip(sayfa)], [4, 1]);
  await sayfa.clock.runFor(100);
  await tus(sayfa, '5');
  assert.deepEqual([await noktalar(sayfa), await basarisizBip(sayfa)], [4, 2], 'not added, compared again');
  // The clear waits 300 ms from the latest failure, so it can never eat digits typed after it.
  await sayfa.clock.runFor(299);
  assert.equal(await noktalar(sayfa), 4);
  await sayfa.clock.runFor(1);
  assert.equal(await noktalar(sayfa), 0);
  assert.equal((await ekran(sayfa)).pin, true, 'the pad stays open');

  // "←" right after a wrong PIN corrects the last digit instead of being wiped by the clear.
  for (const d of '2469') await tus(sayfa, d);
  await sayfa.clock.runFor(100);
  await tus(sayfa, '←');
  await sayfa.clock.runFor(1000);
  assert.equal(await noktalar(sayfa), 3);
  await tus(sayfa, '8');
  assert.deepEqual([(await ekran(sayfa)).pin, (await ekran(sayfa)).yonetim], [false, true]);
}));

test('PIN field: exactly four digits are stored as a digest; anything else is refused', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: '2468' } }, subtleYok: true,
}, async (sayfa) => {
  await yonetimAc(sayfa, '2468');
  await sayfa.click('.sekmeler button[data-sekme="ayar"]');
  const durumlar = [
    ['12a4', 'PIN 4 rakam olmalı.', 'h'],
    ['123', 'PIN 4 rakam olmalı.', 'h'],
    ['١٢٣٤', 'PIN 4 rakam olmalı.', 'h'], // Arabic-Indic digits are not the keypad's digits
    ['', null, null],
    ['9876', 'PIN güncellendi.', 'ok'],
  ];
  for (const [girdi, mesaj, tur] of durumlar) {
    const once = await sayfa.evaluate(() => window.__depo['fiyat-ayar']);
    await sayfa.click('#oPin');
    await sayfa.keyboard.type(girdi);
    await sayfa.keyboard.press('Tab');
    assert.equal(await sayfa.inputValue('#oPin'), '', girdi);
    const b = await bildirimler(sayfa);
    assert.deepEqual(b.at(-1) ?? null, mesaj === null ? null : { metin: mesaj, tur }, girdi);
    await sayfa.clock.runFor(4000); // let the notice go
    if (tur !== 'ok') assert.equal(await sayfa.evaluate(() => window.__depo['fiyat-ayar']), once, `${girdi}: PIN unchanged`);
  }
  const a = await belge(sayfa, 'fiyat-ayar');
  assert.ok(ozetDogrula(a.pin, '9876'));
  assert.ok(!ozetDogrula(a.pin, '2468'));
  await sayfa.keyboard.press('Escape');
  await yonetimAc(sayfa, '2468');
  assert.equal((await ekran(sayfa)).yonetim, false);
  await sayfa.keyboard.press('Escape');
  await yonetimAc(sayfa, '9876');
  assert.equal((await ekran(sayfa)).yonetim, true);
}));

// ---- Guessing the PIN costs time ----------------------------------------------------------------

const padYazisi = (sayfa) => sayfa.textContent('.pinKart > span');
const yanlisGir = async (sayfa, pin = '1111') => {
  await sayfa.keyboard.type(pin);
  await sayfa.clock.runFor(300);
};

test('wait after wrong PINs: four free, then 30 s doubling each time up to 15 min', kioskIle(t, {}, async (sayfa) => {
  const beklemeler = await sayfa.evaluate(() => Array.from({ length: 16 }, (_, i) => pinBeklemesi(i)));
  assert.deepEqual(beklemeler, [0, 0, 0, 0, 0, 30000, 60000, 120000, 240000, 480000, 900000, 900000, 900000, 900000,
    900000, 900000]);
  assert.equal(await sayfa.evaluate(() => pinBeklemesi(1e9)), 900000);
}));

test('the fifth wrong PIN locks the pad for 30 s, the sixth for 60 s; the right PIN clears the count', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: '2468' } },
}, async (sayfa) => {
  await sayfa.keyboard.press('F10');
  assert.equal(await padYazisi(sayfa), 'PIN kodunu girin');
  for (let i = 0; i < 4; i++) await yanlisGir(sayfa);
  assert.deepEqual(await belge(sayfa, 'fiyat-pin'), { yanlis: 4, bitis: 0 });
  await yanlisGir(sayfa);
  const ilk = await sayfa.evaluate(() => Date.now());
  assert.deepEqual(await belge(sayfa, 'fiyat-pin'), { yanlis: 5, bitis: ilk - 300 + 30000 });
  assert.equal(await padYazisi(sayfa), 'Çok fazla yanlış deneme. 30 sn sonra yeniden deneyin.');
  // The right PIN is not even compared while the pad waits.
  await sayfa.keyboard.type('2468');
  assert.deepEqual([(await ekran(sayfa)).yonetim, await noktalar(sayfa)], [false, 0]);
  await sayfa.clock.runFor(10000);
  assert.equal(await padYazisi(sayfa), 'Çok fazla yanlış deneme. 20 sn sonra yeniden deneyin.');
  await sayfa.clock.runFor(19700);
  assert.equal(await padYazisi(sayfa), 'PIN kodunu girin');
  await yanlisGir(sayfa);
  assert.equal((await belge(sayfa, 'fiyat-pin')).yanlis, 6);
  assert.equal(await padYazisi(sayfa), 'Çok fazla yanlış deneme. 60 sn sonra yeniden deneyin.');
  await sayfa.clock.runFor(59000);
  await sayfa.keyboard.type('2468');
  assert.equal((await ekran(sayfa)).yonetim, false, 'still waiting');
  await sayfa.clock.runFor(1000);
  await sayfa.keyboard.type('2468');
  assert.equal((await ekran(sayfa)).yonetim, true);
  assert.deepEqual(await belge(sayfa, 'fiyat-pin'), { yanlis: 0, bitis: 0 });
}));

test('the wait is kept across restarts; a clock set back cannot make it longer than 15 min', async (k) => {
  const { BASLANGIC } = await import('./koravi-ortam.mjs');
  const durumlar = [
    // stored record, ms after which the right PIN opens the screen
    ['a wait of 100 s still running', { yanlis: 7, bitis: BASLANGIC + 100000 }, 100000],
    ['a wait that ended', { yanlis: 7, bitis: BASLANGIC - 1 }, 0],
    ['an end ten days ahead', { yanlis: 12, bitis: BASLANGIC + 864000000 }, 900000],
    ['a damaged record', { yanlis: 'çok', bitis: 'yarın' }, 0],
  ];
  for (const [ad, kilit, sure] of durumlar) {
    await k.test(ad, kioskIle(t, { belgeler: { 'fiyat-ayar': { pin: '2468' }, 'fiyat-pin': kilit } }, async (sayfa) => {
      await sayfa.keyboard.press('F10');
      if (sure > 0) {
        await sayfa.clock.runFor(sure - 1000);
        await sayfa.keyboard.type('2468');
        assert.equal((await ekran(sayfa)).yonetim, false);
        await sayfa.clock.runFor(1000);
      }
      await sayfa.keyboard.type('2468');
      assert.equal((await ekran(sayfa)).yonetim, true);
    }));
  }
  // A record with wrong PINs but no wait yet: the next wrong one goes on counting from there.
  await k.test('the count goes on after a restart', kioskIle(t, {
    belgeler: { 'fiyat-ayar': { pin: '2468' }, 'fiyat-pin': { yanlis: 4, bitis: 0 } },
  }, async (sayfa) => {
    await sayfa.keyboard.press('F10');
    await yanlisGir(sayfa);
    assert.equal((await belge(sayfa, 'fiyat-pin')).yanlis, 5);
    await sayfa.keyboard.type('2468');
    assert.equal((await ekran(sayfa)).yonetim, false);
  }));
});

test('the management screen closes after the set minutes without input', kioskIle(t, {
  belgeler: { 'fiyat-ayar': { pin: '2468' } },
}, async (sayfa) => {
  await yonetimAc(sayfa, '2468');
  assert.equal((await ekran(sayfa)).yonetim, true);
  await sayfa.clock.runFor(4 * 60000);
  await sayfa.mouse.click(640, 400);
  await sayfa.clock.runFor(4 * 60000);
  assert.equal((await ekran(sayfa)).yonetim, true, 'a click four minutes in starts the time again');
  await sayfa.clock.runFor(60000 + 1000);
  assert.equal((await ekran(sayfa)).yonetim, false);

  // The time is a setting.
  await yonetimAc(sayfa, '2468');
  await sayfa.click('.sekmeler button[data-sekme="ayar"]');
  assert.equal(await sayfa.inputValue('#oYonSure'), '5');
  await sayfa.fill('#oYonSure', '1');
  await sayfa.keyboard.press('Tab');
  await sayfa.clock.runFor(350);
  assert.equal((await belge(sayfa, 'fiyat-ayar')).yonSure, 1);
  await sayfa.clock.runFor(61000);
  assert.equal((await ekran(sayfa)).yonetim, false);
}));
