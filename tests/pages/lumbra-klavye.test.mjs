// LUMBRA with the keyboard alone: each dialog is reached with Tab and opened with Enter, takes the
// focus, keeps Tab and Shift+Tab inside, closes with Escape and gives the focus back to the
// button that opened it. Saving from the keyboard and the controls' names are checked too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ortakTarayici, kapat, lumbraAc, urun, ean13 } from './lumbra-yardimci.mjs';
import { odak, odakIcinde, tabYuru } from './erisim.mjs';

const tarayici = ortakTarayici();

const URUNLER = [
  urun({ id: 'a', ad: 'Ayçiçek yağı 1 lt', barkod: ean13('869000000001'), fiyat: 89.9 }),
  urun({ id: 'b', ad: 'Beyaz peynir', barkod: ean13('869000000002'), fiyat: 180, eski: 200 }),
  urun({ id: 'c', ad: 'Çay 1 kg', barkod: ean13('869000000003'), fiyat: 240 }),
];

// Presses Tab from wherever the focus is until the element `secici` names has it.
async function tablaVar(sayfa, secici, sinir = 60) {
  for (let i = 0; i < sinir; i++) {
    if (await sayfa.evaluate((s) => document.activeElement === document.querySelector(s), secici)) return;
    await sayfa.keyboard.press('Tab');
  }
  assert.fail(`${secici} not reached with Tab`);
}

// The controls of a dialog that Tab should reach, in document order.
const kontroller = (sayfa, kutu) => sayfa.$$eval(`${kutu} button, ${kutu} input, ${kutu} select, ${kutu} textarea`, (l) => l
  .filter((e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0)
  .map((e) => (e.id ? '#' + e.id : e.tagName.toLowerCase() + ':' + (e.getAttribute('aria-label') || e.textContent || e.placeholder || '').trim().slice(0, 40))));

const acikMi = (sayfa, id) => sayfa.$eval(id, (d) => d.classList.contains('acik'));

const DIALOGLAR = [
  // name, the button that opens it (reached with Tab), the dialog, the field that gets the focus
  ['product dialog, new', '#btnYeni', '#dlgUrun', '#fBarkod'],
  ['product dialog, editing', '#satirlar tr[data-id="b"] .duzenle', '#dlgUrun', '#fFiyat'],
  ['import dialog', '#btnIceAktar', '#dlgAktar', '#aktarMetin'],
  ['bulk price dialog', '#btnToplu', '#dlgToplu', '#topluIslem'],
];

for (const [ad, acan, kutu, ilk] of DIALOGLAR) {
  test(`${ad}: focus in, Tab and Shift+Tab held, Escape closes, focus back on the opener`, async () => {
    const { sayfa } = await lumbraAc(tarayici(), { urunler: URUNLER });
    if (acan === '#btnToplu') {
      // The bulk price button waits for a selection: a product is ticked with the space bar.
      await tablaVar(sayfa, '#satirlar tr[data-id="a"] .sc');
      await sayfa.keyboard.press('Space');
      assert.equal(await sayfa.isEnabled('#btnToplu'), true);
    }
    await tablaVar(sayfa, acan);
    await sayfa.keyboard.press('Enter');
    assert.equal(await acikMi(sayfa, kutu), true);
    assert.ok(await odakIcinde(sayfa, kutu), 'the focus is in the dialog at once');
    await sayfa.clock.runFor(40);
    assert.equal(await odak(sayfa), ilk);

    const hepsi = await kontroller(sayfa, kutu);
    const ileri = await tabYuru(sayfa, kutu, hepsi.length + 2);
    assert.deepEqual([...ileri].sort(), [...hepsi].sort(), 'Tab reaches every control of the dialog and nothing else');
    const geri = await tabYuru(sayfa, kutu, hepsi.length + 2, { geri: true });
    assert.deepEqual([...geri].sort(), [...hepsi].sort(), 'so does Shift+Tab');
    // Tab from the last control comes round to the first, Shift+Tab from the first to the last.
    await sayfa.evaluate((s) => {
      const l = [...document.querySelectorAll(`${s} button, ${s} input, ${s} select, ${s} textarea`)]
        .filter((e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0);
      l.at(-1).focus();
    }, kutu);
    await sayfa.keyboard.press('Tab');
    assert.equal(await odak(sayfa), hepsi[0]);
    await sayfa.keyboard.press('Shift+Tab');
    assert.equal(await odak(sayfa), hepsi.at(-1));

    // A click on the page behind (the backdrop lets nothing through, but a script might focus
    // something there) does not take the keyboard out of the dialog.
    await sayfa.evaluate(() => document.getElementById('ara').focus());
    assert.ok(await odakIcinde(sayfa, kutu), 'focus brought back into the dialog');

    await sayfa.keyboard.press('Escape');
    assert.equal(await acikMi(sayfa, kutu), false);
    assert.ok(await sayfa.evaluate((s) => document.activeElement === document.querySelector(s), acan), 'focus back on the opener');
    // Closed: Tab goes through the page again.
    await sayfa.keyboard.press('Tab');
    assert.equal(await odakIcinde(sayfa, kutu), false);
    await kapat(sayfa);
  });
}

test('a product is added and edited from the keyboard; the focus comes back to the button that opened the dialog', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: URUNLER });
  await tablaVar(sayfa, '#btnYeni');
  await sayfa.keyboard.press('Enter');
  await sayfa.clock.runFor(40);
  await sayfa.keyboard.type('8690000000104');
  // Barcode → Kategori → Ürün adı
  await sayfa.keyboard.press('Tab');
  await sayfa.keyboard.press('Tab');
  assert.equal(await odak(sayfa), '#fAd');
  await sayfa.keyboard.type('Un 5 kg');
  await sayfa.keyboard.press('Tab');
  await sayfa.keyboard.type('119,90');
  await sayfa.keyboard.press('Enter');
  assert.equal(await acikMi(sayfa, '#dlgUrun'), false, 'Enter in the price field saves');
  assert.equal(await odak(sayfa), '#btnYeni');
  assert.equal(await sayfa.$eval('#satirlar tr[data-s="0"] .c-ad b', (b) => b.textContent), 'Un 5 kg');

  // Editing redraws the table, so the row's button is a new one: that one gets the focus.
  await tablaVar(sayfa, '#satirlar tr[data-id="c"] .duzenle');
  await sayfa.keyboard.press('Enter');
  await sayfa.clock.runFor(40);
  await sayfa.keyboard.press('Control+a');
  await sayfa.keyboard.type('250');
  await sayfa.keyboard.press('Enter');
  assert.equal(await acikMi(sayfa, '#dlgUrun'), false);
  assert.ok(await sayfa.evaluate(() => document.activeElement === document.querySelector('#satirlar tr[data-id="c"] .duzenle')),
    'focus on the edited product\'s button');
  await kapat(sayfa);
});

test('every control of the product table carries the product\'s name', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: URUNLER });
  const adlar = await sayfa.$$eval('#satirlar tr[data-s]', (l) => l.map((tr) => [
    tr.querySelector('.sc').getAttribute('aria-label'),
    tr.querySelector('.adet').getAttribute('aria-label'),
    tr.querySelector('.duzenle').getAttribute('aria-label'),
  ]));
  assert.deepEqual(adlar, URUNLER.map((u) => [`Seç: ${u.ad}`, `Etiket adedi: ${u.ad}`, `Düzenle: ${u.ad}`]));
  // A name with quotes and markup stays text.
  await sayfa.keyboard.press('Control+n');
  await sayfa.clock.runFor(40);
  await sayfa.fill('#fAd', '"Kola" <b>2 lt</b>');
  await sayfa.fill('#fFiyat', '45');
  await sayfa.click('#urunKaydet');
  assert.equal(await sayfa.$eval('#satirlar tr[data-s="0"] .sc', (e) => e.getAttribute('aria-label')), 'Seç: "Kola" <b>2 lt</b>');
  await kapat(sayfa);
});

test('a dialog opened over another holds the keyboard alone; Escape closes both and the focus goes back to the first opener', async () => {
  const { sayfa } = await lumbraAc(tarayici(), { urunler: URUNLER });
  await tablaVar(sayfa, '#btnIceAktar');
  await sayfa.keyboard.press('Enter');
  await sayfa.clock.runFor(40);
  assert.equal(await odak(sayfa), '#aktarMetin');
  await sayfa.keyboard.press('Control+n');
  await sayfa.clock.runFor(40);
  assert.deepEqual([await acikMi(sayfa, '#dlgAktar'), await acikMi(sayfa, '#dlgUrun')], [true, true]);
  assert.equal(await odak(sayfa), '#fBarkod');
  const hepsi = await kontroller(sayfa, '#dlgUrun');
  const ileri = await tabYuru(sayfa, '#dlgUrun', hepsi.length + 2);
  assert.deepEqual([...ileri].sort(), [...hepsi].sort(), 'Tab stays in the dialog on top');
  await sayfa.keyboard.press('Escape');
  assert.deepEqual([await acikMi(sayfa, '#dlgAktar'), await acikMi(sayfa, '#dlgUrun')], [false, false]);
  assert.equal(await odak(sayfa), '#btnIceAktar');
  await kapat(sayfa);
});
