// The Windows host's find bar (webview/win32/bulma_cubugu.inc) as the host runs it on Ctrl+F: the
// texts written in from the host interface, run in the top document of a page. The shadow root is
// opened for the test only, to read the bar's own state.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { tarayiciAc, kok } from './ortam.mjs';

const kalip = readFileSync(path.join(kok, 'webview/win32/bulma_cubugu.inc'), 'utf8');
const govde = /^R"js\(([\s\S]*)\)js"\s*$/.exec(kalip)[1];
const arayuz = readFileSync(path.join(kok, 'webview/webview.h'), 'utf8');
const metin = (ad) => new RegExp(`${ad} = "([^"]*)"`).exec(arayuz)[1];
const METINLER = {
  BUL_YER_TUTUCU: metin('bulYerTutucu'),
  BUL_ONCEKI: metin('bulOnceki'),
  BUL_SONRAKI: metin('bulSonraki'),
  BUL_KAPAT: metin('bulKapat'),
  BULUNAMADI: metin('bulunamadi'),
};
const betik = govde.replace(/\{\{([A-Z_]+)\}\}/g, (_, ad) => JSON.stringify(METINLER[ad]));

const SAYFA = `<!doctype html><html><head><meta charset="utf-8"><title>Faturalar</title></head><body>
<p id="a">Fatura 1 ödendi</p><p id="b">İkinci fatura bekliyor</p><p id="c">FATURA üç</p>
<script>window.__tuslar = []; document.addEventListener('keydown', (e) => window.__tuslar.push(e.key));</script>
</body></html>`;

let tarayici;
before(async () => {
  tarayici = await tarayiciAc();
});
after(async () => {
  await tarayici?.close();
});

async function sayfaAc() {
  const context = await tarayici.newContext();
  await context.route('**/*', (route) =>
    route.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: SAYFA }));
  // Test only: the bar's shadow root stays readable.
  await context.addInitScript(() => {
    const ek = Element.prototype.attachShadow;
    Element.prototype.attachShadow = function (o) {
      const kok = ek.call(this, { ...o, mode: 'open' });
      window.__bulKok = kok;
      return kok;
    };
  });
  const page = await context.newPage();
  const hatalar = [];
  page.on('pageerror', (e) => hatalar.push(e));
  await page.goto('https://kuvra.ornek.com.tr/faturalar');
  return { context, page, hatalar };
}

// The match marked as the current one, and how many are marked.
const secim = (page) =>
  page.evaluate(() => {
    const hepsi = CSS.highlights.get('tk-bul');
    const simdi = CSS.highlights.get('tk-bul-simdi');
    const r = simdi ? [...simdi][0] : null;
    return {
      metin: r ? r.toString() : '',
      ogesi: r ? r.startContainer.parentElement.id : null,
      sayi: hepsi ? hepsi.size : 0,
    };
  });
const bar = (page) =>
  page.evaluate(() => {
    const k = document.getElementById('__tkBulmaCubugu');
    if (!k) return null;
    const g = window.__bulKok;
    return {
      yerTutucu: g.querySelector('input').placeholder,
      dugmeler: [...g.querySelectorAll('button')].map((b) => b.textContent),
      durum: g.querySelector('span').textContent,
      odak: g.activeElement === g.querySelector('input'),
    };
  });

describe('bulma çubuğu', () => {
  it('shows the Turkish texts, finds as one types, Enter goes on, Shift+Enter back, Escape closes', async () => {
    const { context, page, hatalar } = await sayfaAc();
    await page.evaluate(betik);
    const ilk = await bar(page);
    assert.deepEqual(ilk, {
      yerTutucu: 'Sayfada bul',
      dugmeler: ['Önceki', 'Sonraki', 'Kapat'],
      durum: '',
      odak: true,
    });

    await page.keyboard.type('fatura');
    assert.deepEqual(await secim(page), { metin: 'Fatura', ogesi: 'a', sayi: 3 });
    assert.equal((await bar(page)).durum, '1/3');
    await page.keyboard.press('Enter');
    assert.deepEqual(await secim(page), { metin: 'fatura', ogesi: 'b', sayi: 3 });
    await page.keyboard.press('Enter');
    assert.deepEqual(await secim(page), { metin: 'FATURA', ogesi: 'c', sayi: 3 });
    assert.equal((await bar(page)).durum, '3/3');
    await page.keyboard.press('Enter');
    assert.deepEqual(await secim(page), { metin: 'Fatura', ogesi: 'a', sayi: 3 }, 'wraps to the first');
    await page.keyboard.press('Shift+Enter');
    assert.deepEqual(await secim(page), { metin: 'FATURA', ogesi: 'c', sayi: 3 }, 'wraps back to the last');
    assert.equal((await bar(page)).odak, true);
    // What is typed into the bar is not the page's.
    assert.deepEqual(await page.evaluate(() => window.__tuslar), []);

    await page.keyboard.type('xyz');
    assert.equal((await bar(page)).durum, 'Bulunamadı');
    assert.deepEqual(await secim(page), { metin: '', ogesi: null, sayi: 0 });

    await page.keyboard.press('Escape');
    assert.equal(await bar(page), null);
    assert.equal(await page.evaluate(() => CSS.highlights.size), 0);
    assert.equal(await page.evaluate(() => document.querySelectorAll('style').length), 0);
    assert.deepEqual(hatalar, []);
    await context.close();
  });

  it('a second Ctrl+F focuses the bar that is there and makes no other', async () => {
    const { context, page, hatalar } = await sayfaAc();
    await page.evaluate(betik);
    // Turkish capitals: "ikinci" finds "İkinci".
    await page.keyboard.type('ikinci');
    assert.deepEqual(await secim(page), { metin: 'İkinci', ogesi: 'b', sayi: 1 });
    await page.mouse.click(5, 300);
    assert.equal((await bar(page)).odak, false);
    await page.evaluate(betik);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#__tkBulmaCubugu').length), 1);
    assert.equal((await bar(page)).odak, true);
    // The text is selected: typing replaces it.
    await page.keyboard.type('üç');
    assert.deepEqual(await secim(page), { metin: 'üç', ogesi: 'c', sayi: 1 });
    assert.deepEqual(hatalar, []);
    await context.close();
  });
});
