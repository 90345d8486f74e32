// KORAVI with the keyboard alone and with a screen reader: the PIN pad and the management screen
// hold the focus while open and give it back to the scanner's input when they close; every
// control of every management tab is reached with Tab; a scan's result is read out through a
// polite live region while the scanner's input keeps the focus.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici } from './ortam.mjs';
import { kioskIle, ekran, okut, urun } from './koravi-ortam.mjs';
import { odak, odakIcinde, tabYuru } from './erisim.mjs';

const t = ortakTarayici();
const PIN = '2468';
const BELGELER = {
  'fiyat-ayar': { pin: PIN },
  urunler: [
    urun('8690000000005', 'Tam Yağlı Süt 1 L', 24.5, { eski: 30, birim: 'g', miktar: 500 }),
    urun('8690000000036', 'Ekmek', 12.5),
  ],
};

// The controls Tab should reach inside `kutu` as it is shown now.
const kontroller = (sayfa, kutu) => sayfa.$$eval(`${kutu} button, ${kutu} input, ${kutu} select, ${kutu} textarea`, (l) => l
  .filter((e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
  .map((e) => (e.id ? '#' + e.id : e.tagName.toLowerCase() + ':' + (e.getAttribute('aria-label') || e.textContent || e.placeholder || '').trim().slice(0, 40))));

const duyuru = (sayfa) => sayfa.$eval('#duyuru', (d) => [d.textContent, d.getAttribute('role'), d.getAttribute('aria-live')]);

test('PIN pad: the focus goes in, Tab stays in, the focus keeping waits, Escape gives the focus back', kioskIle(t, { belgeler: BELGELER }, async (sayfa) => {
  assert.equal(await odak(sayfa), '#gir');
  await sayfa.keyboard.press('F10');
  assert.equal((await ekran(sayfa)).pin, true);
  assert.ok(await odakIcinde(sayfa, '#pin'));
  assert.equal(await sayfa.evaluate(() => document.activeElement.tagName), 'DIV', 'the card, not a key, so that Enter presses nothing');
  await sayfa.keyboard.press('Enter');
  assert.equal(await sayfa.$$eval('#noktalar i.dolu', (l) => l.length), 0);

  const tuslar = await kontroller(sayfa, '#pin');
  assert.equal(tuslar.length, 13, 'twelve keys and "Vazgeç"');
  const ileri = await tabYuru(sayfa, '#pin', 15);
  assert.deepEqual([...ileri].sort(), [...tuslar].sort());
  const geri = await tabYuru(sayfa, '#pin', 15, { geri: true });
  assert.deepEqual([...geri].sort(), [...tuslar].sort());
  // The scanner input's focus keeping does not pull the focus out of the open pad.
  await sayfa.clock.runFor(3100);
  assert.ok(await odakIcinde(sayfa, '#pin'), 'still in the pad after the 1.5 s focus keeping');

  // The keys say what they do; the dots say how many digits are in.
  assert.deepEqual(await sayfa.$$eval('.tuslar button[aria-label]', (l) => l.map((b) => [b.dataset.t, b.getAttribute('aria-label')])),
    [['C', 'Temizle'], ['←', 'Son rakamı sil']]);
  await sayfa.keyboard.type('24');
  assert.equal(await sayfa.getAttribute('#noktalar', 'aria-label'), '4 rakamdan 2 girildi');

  await sayfa.keyboard.press('Escape');
  assert.equal((await ekran(sayfa)).pin, false);
  assert.equal(await odak(sayfa), '#gir', 'focus back on the scanner input');
  await okut(sayfa, '8690000000036');
  assert.equal((await ekran(sayfa)).sahne, 'kart');
}));

test('management screen: every tab walked with the keyboard alone, Escape gives the focus back to the scanner', kioskIle(t, { belgeler: BELGELER }, async (sayfa) => {
  await sayfa.keyboard.press('F10');
  await sayfa.keyboard.type(PIN);
  assert.equal((await ekran(sayfa)).yonetim, true);
  assert.equal(await odak(sayfa), '#sekme-urun', 'the shown tab has the focus');
  assert.equal(await sayfa.getAttribute('#sekme-urun', 'aria-selected'), 'true');

  const sekmeler = ['urun', 'kampanya', 'istatistik', 'ayar'];
  for (let i = 0; i < sekmeler.length; i++) {
    const ad = sekmeler[i];
    assert.equal(await odak(sayfa), '#sekme-' + ad);
    assert.deepEqual(await sayfa.$$eval('.sekmeler button', (l) => l.map((b) => b.getAttribute('aria-selected'))),
      sekmeler.map((s) => String(s === ad)), ad);
    assert.equal(await sayfa.isVisible('#panel-' + ad), true);
    const hepsi = await kontroller(sayfa, '#yonetim');
    const ileri = await tabYuru(sayfa, '#yonetim', hepsi.length + 2);
    assert.deepEqual([...ileri].sort(), [...hepsi].sort(), `${ad}: Tab reaches every control and stays inside`);
    const geri = await tabYuru(sayfa, '#yonetim', hepsi.length + 2, { geri: true });
    assert.deepEqual([...geri].sort(), [...hepsi].sort(), `${ad}: so does Shift+Tab`);
    await sayfa.clock.runFor(1600);
    assert.ok(await odakIcinde(sayfa, '#yonetim'), `${ad}: the focus keeping leaves the screen alone`);
    // Back to the tab with Shift+Tab, then to the next tab with the arrow key.
    for (let n = 0; n < 40 && (await odak(sayfa)) !== '#sekme-' + ad; n++) await sayfa.keyboard.press('Shift+Tab');
    assert.equal(await odak(sayfa), '#sekme-' + ad);
    if (i + 1 < sekmeler.length) await sayfa.keyboard.press('ArrowRight');
  }
  // The file picker of the import is a control of its own, reachable and named by its label.
  assert.equal(await sayfa.evaluate(() => document.getElementById('aDosya').labels[0].textContent), 'Dosya seç (CSV, Excel, ODS)…');

  // A price fixed with the keyboard alone.
  await sayfa.keyboard.press('ArrowRight'); // from the last tab round to the first
  assert.equal(await odak(sayfa), '#sekme-urun');
  const yol = ['#aDosya', '#aMetin', '#aAktar', '#aDisa', '#hAra'];
  for (const hedef of yol) {
    await sayfa.keyboard.press('Tab');
    assert.equal(await odak(sayfa), hedef);
  }
  await sayfa.keyboard.type('Ekmek');
  await sayfa.keyboard.press('Tab');
  await sayfa.keyboard.type('13,75');
  await sayfa.keyboard.press('Tab');
  assert.equal(await odak(sayfa), '#hKaydet');
  await sayfa.keyboard.press('Enter');
  await sayfa.clock.runFor(10);
  assert.equal(await sayfa.evaluate(() => JSON.parse(window.__depo.urunler)[1].fiyat), 13.75);

  await sayfa.keyboard.press('Escape');
  assert.equal((await ekran(sayfa)).yonetim, false);
  assert.equal(await odak(sayfa), '#gir');
  await okut(sayfa, '8690000000036');
  assert.equal(await sayfa.$eval('#kFiyat', (f) => f.textContent), '13,75 ₺');
}));

test('a scan is read out in a polite live region, and the scanner input keeps the focus', kioskIle(t, { belgeler: BELGELER }, async (sayfa) => {
  assert.deepEqual(await duyuru(sayfa), ['', 'status', 'polite']);
  await okut(sayfa, '8690000000005');
  assert.deepEqual(await duyuru(sayfa), ['Tam Yağlı Süt 1 L, ₺24,50, %18 İNDİRİM, eski fiyat ₺30,00, ₺49,00 / kg', 'status', 'polite']);
  assert.equal(await odak(sayfa), '#gir');
  await okut(sayfa, '8690000000036');
  assert.equal((await duyuru(sayfa))[0], 'Ekmek, ₺12,50');
  await okut(sayfa, '0000000');
  assert.equal((await duyuru(sayfa))[0], 'Ürün bulunamadı. Lütfen mağaza personelimize danışın.');
  assert.equal(await odak(sayfa), '#gir');
  // The region itself is not seen: it takes no room on the customer screen.
  const kutu = await sayfa.$eval('#duyuru', (d) => [d.getBoundingClientRect().width, d.getBoundingClientRect().height]);
  assert.ok(kutu[0] <= 1 && kutu[1] <= 1);
}));

test('the fill behind white text is the theme colour, darkened only where white text would not read', kioskIle(t, { belgeler: BELGELER }, async (sayfa) => {
  const dolgu = (renk) => sayfa.evaluate((r) => yaziZemini(r), renk);
  // Red, blue and violet carry white text as they are; green and orange are darkened to 4.5:1.
  for (const r of ['#e11d2e', '#2563eb', '#7c3aed']) assert.equal(await dolgu(r), r);
  const oran = (hex) => sayfa.evaluate((h) => {
    const L = [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16) / 255)
      .map((x) => (x <= 0.04045 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4)));
    return 1.05 / (0.2126 * L[0] + 0.7152 * L[1] + 0.0722 * L[2] + 0.05);
  }, hex);
  for (const r of ['#16a34a', '#ea580c', '#fff', '#ffcc00']) {
    const d = await dolgu(r);
    assert.match(d, /^#[0-9a-f]{6}$/);
    assert.ok(await oran(d) >= 4.5, `${r} → ${d}`);
    assert.ok(await oran(d) < 5.2, `${r} → ${d}: no darker than needed`);
  }
  assert.equal(await dolgu('rebeccapurple'), 'rebeccapurple', 'not a hex colour: left as it is');
}));
