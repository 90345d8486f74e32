// The shell page script as the native side registers it (vendor domain written in), run at the
// start of every document like the shell does, on pages served from addresses inside and outside
// the vendor domain. The shell bindings are faked to their contract and record their calls.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { tarayiciAc, sayfaMetni, insaDizini } from './ortam.mjs';

const betik = sayfaMetni('kabuk');
// The domain this build was configured with, so the tests follow a build with another one.
const alan = /^TK_SATICI_ALANI:[A-Z]+=(.*)$/m.exec(readFileSync(path.join(insaDizini, 'CMakeCache.txt'), 'utf8'))[1];
const ICERI = `https://kuvra.${alan}/`;
// The first sign-in host of this build that lies outside the vendor domain.
const GIRIS = /^TK_GIRIS_ALANLARI:[A-Z]+=(.*)$/m.exec(readFileSync(path.join(insaDizini, 'CMakeCache.txt'), 'utf8'))[1]
  .split(';').find((h) => h !== alan && !h.endsWith(`.${alan}`));
const DIS_SITE = 'https://magaza-ornek.com.tr/';

const DOKUZ = ['tkDisAc', 'tkBaslik', 'tkTamEkran', 'kuvraTamEkran', 'kuvraTamEkranMi', 'tkKucult', 'kuvraKucult',
  'kuvraTema', 'kuvraSurum'];

// Runs before the shell script, as the bindings do in a shell window. Arguments go through JSON
// like on the wire. window.open and window.print are replaced by recorders: the shell keeps the
// previous window.open, and a real print dialog has no place in a headless test.
function baglamalariKur({ adlar, gercekOpen }) {
  window.__cagri = [];
  const cevap = { tkTamEkran: true, kuvraTamEkran: true, kuvraTamEkranMi: false, kuvraSurum: 'TEVAKO Masaüstü 1.1.0' };
  for (const ad of adlar) {
    window[ad] = function (...a) {
      window.__cagri.push([ad, ...JSON.parse(JSON.stringify(a))]);
      return Promise.resolve(ad in cevap ? cevap[ad] : null);
    };
  }
  if (!gercekOpen) {
    window.open = function (...a) {
      window.__cagri.push(['oncekiOpen', ...a]);
      return 'onceki';
    };
  }
  window.print = function () {
    window.__cagri.push(['print']);
  };
}

const sade = (baslik, govde = '') => `<!doctype html><html><head><meta charset="utf-8"><title>${baslik}</title></head><body>${govde}</body></html>`;

let tarayici;
before(async () => {
  tarayici = await tarayiciAc();
});
after(async () => {
  await tarayici?.close();
});

// A context whose every request is answered from `sayfalar` (or a plain page naming its address),
// so the pages have real https addresses without any network.
async function ortam({ adlar = DOKUZ, sayfalar = {}, kabuk = true, once = null, gercekOpen = false } = {}) {
  const context = await tarayici.newContext();
  const belgeler = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (route.request().resourceType() === 'document') belgeler.push(url);
    route.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: sayfalar[url] ?? sade(url) });
  });
  await context.addInitScript(baglamalariKur, { adlar, gercekOpen });
  if (once) await context.addInitScript(once);
  if (kabuk) await context.addInitScript({ content: betik });
  const page = await context.newPage();
  const hatalar = [];
  page.on('pageerror', (e) => hatalar.push(e));
  return { context, page, belgeler, hatalar };
}

const cagrilar = (page, ad) => page.evaluate((ad) => window.__cagri.filter((c) => !ad || c[0] === ad), ad);

describe('genel', () => {
  it('sets TEVAKO_MASAUSTU before the page runs and defines no other global', async () => {
    const sayfa = sade('Ana', '<script>window.__gordu = window.TEVAKO_MASAUSTU;</script>');
    const adlar = async (kabuk) => {
      const { context, page } = await ortam({ kabuk, adlar: [], sayfalar: { [ICERI]: sayfa } });
      await page.goto(ICERI);
      const r = await page.evaluate(() => ({ gordu: window.__gordu, adlar: Object.getOwnPropertyNames(window) }));
      await context.close();
      return r;
    };
    const ile = await adlar(true);
    const siz = await adlar(false);
    assert.equal(ile.gordu, true);
    assert.equal(siz.gordu, undefined);
    assert.deepEqual(ile.adlar.filter((a) => !siz.adlar.includes(a)), ['TEVAKO_MASAUSTU']);
  });
});

describe('bağlantılar', () => {
  // The page's own bubble-phase listener records whether the shell cancelled the click and then
  // stops the browser, so each row shows the shell's decision alone.
  const satirlar = [
    // [href, extra attributes, expected: 'birak' | 'iptal' | address handed to tkDisAc]
    [`https://nalsu.${alan}/satis`, '', 'birak'],
    [`https://${alan}/admin`, '', 'birak'],
    [`HTTPS://NALSU.${alan.toUpperCase()}/`, '', 'birak'],
    [`http://kuvra.${alan}:8080/`, '', 'birak'],
    ['/fatura', '', 'birak'],
    ['rapor?ay=3', '', 'birak'],
    ['javascript:void(0)', '', 'birak'],
    ['ftp://dosya.example.com/a.txt', '', 'birak'],
    ['#bolum', 'target="_blank"', 'birak'],
    ['', 'target="_blank"', 'birak'],
    ['https://example.com/rapor.pdf', 'download', 'birak'],
    ['https://example.com/rapor.pdf', 'download target="_blank"', 'birak'],
    ['http://[', 'target="_blank"', 'iptal'],
    ['https://example.com/yardim?a=1#b', '', 'https://example.com/yardim?a=1#b'],
    ['https://example.com/', 'target="_blank"', 'https://example.com/'],
    ['//example.com/x', '', 'https://example.com/x'],
    [`https://kotu${alan}/`, '', `https://kotu${alan}/`],
    [`https://${alan}.example.com/`, '', `https://${alan}.example.com/`],
    ['mailto:destek@example.com', '', 'mailto:destek@example.com'],
    ['tel:+902121234567', 'target="_blank"', 'tel:+902121234567'],
    ['sms:+905551234567?body=Merhaba', '', 'sms:+905551234567?body=Merhaba'],
    ['whatsapp://send?text=Sipari%C5%9F', 'target="_blank"', 'whatsapp://send?text=Sipari%C5%9F'],
    [`https://${GIRIS}/giris?devam=1`, '', 'birak'],
    [`https://kimlik.${GIRIS}/`, '', 'birak'],
    [`https://x${GIRIS}/`, '', `https://x${GIRIS}/`],
  ];
  const tablo = (satirlar) => satirlar
    .map(([href, ek], i) => `<p><a id="b${i}" href="${href}" ${ek}><span>bağlantı ${i}</span></a></p>`)
    .join('');
  const durdurucu = `<script>window.__iptal = [];
    document.addEventListener('click', (e) => { window.__iptal.push(e.defaultPrevented); e.preventDefault(); });</script>`;

  async function tabloyuDene(adres, satirlar) {
    const { context, page, hatalar } = await ortam({ sayfalar: { [adres]: sade('Bağlantılar', tablo(satirlar) + durdurucu) } });
    await page.goto(adres);
    for (const [i, [href, ek, beklenen]] of satirlar.entries()) {
      await page.evaluate(() => { window.__cagri = []; window.__iptal = []; });
      await page.click(`#b${i} span`);
      const iptal = await page.evaluate(() => window.__iptal);
      const dis = (await cagrilar(page, 'tkDisAc')).map((c) => c[1]);
      const durum = `${href} ${ek}`;
      assert.deepEqual(iptal, [beklenen !== 'birak'], durum);
      assert.deepEqual(dis, beklenen === 'birak' || beklenen === 'iptal' ? [] : [beklenen], durum);
      assert.equal(page.url(), adres, durum);
    }
    assert.deepEqual(hatalar, []);
    await context.close();
  }

  it('routes links of a vendor page: inside left to the browser, outside to tkDisAc', async () => {
    await tabloyuDene(`${ICERI}liste`, satirlar);
  });

  it('on a page outside the vendor domain, its own host and the vendor domain stay inside', async () => {
    await tabloyuDene(`${DIS_SITE}urunler`, [
      ['https://magaza-ornek.com.tr/kampanya', '', 'birak'],
      ['https://www.magaza-ornek.com.tr/', '', 'https://www.magaza-ornek.com.tr/'],
      [`https://kuvra.${alan}/`, '', 'birak'],
      ['https://example.com/', '', 'https://example.com/'],
    ]);
  });

  it('opens an inside link meant for a new tab in the same window', async () => {
    const durumlar = [
      [`https://nalsu.${alan}/`, `https://nalsu.${alan}/`],
      [`https://${alan}/admin`, `https://${alan}/admin`],
      ['/fatura?x=1', `${ICERI}fatura?x=1`],
      [`https://${GIRIS}/giris`, `https://${GIRIS}/giris`],
    ];
    for (const [href, hedef] of durumlar) {
      const { context, page } = await ortam({
        sayfalar: { [ICERI]: sade('Ana', `<a id="a" href="${href}" target="_blank">yeni sekme</a>`) },
      });
      const yeniSayfalar = [];
      context.on('page', (p) => yeniSayfalar.push(p));
      await page.goto(ICERI);
      await Promise.all([page.waitForURL(hedef), page.click('#a')]);
      assert.equal(page.url(), hedef);
      assert.equal(yeniSayfalar.length, 0, href);
      await context.close();
    }
  });

  it('without any page handler, an inside link navigates and an outside one does not', async () => {
    const { context, page, belgeler } = await ortam({
      sayfalar: { [ICERI]: sade('Ana', '<a id="ic" href="/fatura">fatura</a> <a id="dis" href="https://example.com/">dış</a>') },
    });
    await page.goto(ICERI);
    await page.click('#dis');
    assert.deepEqual(await cagrilar(page, 'tkDisAc'), [['tkDisAc', 'https://example.com/']]);
    await Promise.all([page.waitForURL(`${ICERI}fatura`), page.click('#ic')]);
    assert.deepEqual(belgeler, [ICERI, `${ICERI}fatura`]);
    await context.close();
  });

  it('cancels an outside link even when tkDisAc is missing', async () => {
    const { context, page, belgeler, hatalar } = await ortam({
      adlar: [],
      sayfalar: { [ICERI]: sade('Ana', '<a id="dis" href="https://example.com/">dış</a>') },
    });
    await page.goto(ICERI);
    await page.click('#dis');
    assert.equal(page.url(), ICERI);
    assert.deepEqual(belgeler, [ICERI]);
    assert.deepEqual(hatalar, []);
    await context.close();
  });
});

describe('window.open', () => {
  it('sends outside addresses to tkDisAc, keeps inside ones here, and leaves an empty call to the browser', async () => {
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Ana') } });
    await page.goto(ICERI);
    const sonuc = await page.evaluate(() => {
      const r = [];
      const dene = (...a) => {
        window.__cagri = [];
        let donen;
        try {
          donen = window.open(...a);
        } catch (e) {
          donen = `hata:${e.name}`;
        }
        r.push([donen === window ? 'window' : donen, window.__cagri]);
      };
      dene('https://example.com/x', '_blank', 'noopener');
      dene('mailto:a@example.com');
      dene();
      dene(null);
      dene('', 'ad', 'width=200');
      dene('http://[');
      return r;
    });
    assert.deepEqual(sonuc, [
      [null, [['tkDisAc', 'https://example.com/x']]],
      [null, [['tkDisAc', 'mailto:a@example.com']]],
      ['onceki', [['oncekiOpen']]],
      ['onceki', [['oncekiOpen', null]]],
      ['onceki', [['oncekiOpen', '', 'ad', 'width=200']]],
      ['hata:TypeError', []],
    ]);
    assert.equal(page.url(), ICERI);

    const [, ayni] = await Promise.all([
      page.waitForURL(`${ICERI}rapor`),
      page.evaluate(() => window.open('/rapor', '_blank') === window),
    ]);
    assert.equal(ayni, true);
    await context.close();
  });
});

describe('window.open: açılır pencereler', () => {
  // Each call's result and what reached the bindings or the engine's own window.open.
  async function dene(adres, cagrilarListesi) {
    const { context, page, hatalar } = await ortam({ sayfalar: { [adres]: sade('Ana') } });
    await page.goto(adres);
    const sonuc = await page.evaluate((liste) => liste.map((a) => {
      window.__cagri = [];
      const donen = window.open(...a);
      return [donen === window ? 'window' : donen, window.__cagri];
    }), cagrilarListesi);
    assert.equal(page.url(), adres);
    assert.deepEqual(hatalar, []);
    await context.close();
    return sonuc;
  }

  it('gives empty pages to the engine instead of navigating this window away', async () => {
    assert.deepEqual(await dene(ICERI, [['about:blank'], ['ABOUT:BLANK#yazdir', 'yazdir'], ['about:blank?x', '', 'width=300']]), [
      ['onceki', [['oncekiOpen', 'about:blank']]],
      ['onceki', [['oncekiOpen', 'ABOUT:BLANK#yazdir', 'yazdir']]],
      ['onceki', [['oncekiOpen', 'about:blank?x', '', 'width=300']]],
    ]);
  });

  it('opens pages asked for with window features, and sign-in pages, as popups', async () => {
    assert.deepEqual(await dene(ICERI, [
      [`https://${GIRIS}/o/auth?istemci=1`, 'giris', 'width=500,height=600'],
      [`https://${GIRIS}/o/auth`],
      ['/yazdir/5', 'yazdir', 'popup'],
      ['https://banka-ornek.com.tr/3d', '3d', 'left=10 top=10'],
    ]), [
      ['onceki', [['oncekiOpen', `https://${GIRIS}/o/auth?istemci=1`, 'giris', 'width=500,height=600']]],
      ['onceki', [['oncekiOpen', `https://${GIRIS}/o/auth`]]],
      ['onceki', [['oncekiOpen', `${ICERI}yazdir/5`, 'yazdir', 'popup']]],
      ['onceki', [['oncekiOpen', 'https://banka-ornek.com.tr/3d', '3d', 'left=10 top=10']]],
    ]);
  });

  it('keeps outside addresses without features, and outside schemes, on the outside road', async () => {
    assert.deepEqual(await dene(ICERI, [
      ['https://example.com/x', '_blank', 'noopener,noreferrer'],
      ['mailto:a@example.com', '', 'width=200'],
      ['whatsapp://send?text=a'],
      [`https://x${GIRIS}/`],
    ]), [
      [null, [['tkDisAc', 'https://example.com/x']]],
      [null, [['tkDisAc', 'mailto:a@example.com']]],
      [null, [['tkDisAc', 'whatsapp://send?text=a']]],
      [null, [['tkDisAc', `https://x${GIRIS}/`]]],
    ]);
  });

  it('on a page outside the vendor domain the same rules hold', async () => {
    assert.deepEqual(await dene(`${DIS_SITE}odeme`, [[`https://${GIRIS}/o`], ['https://example.com/', 'x', 'width=1']]), [
      ['onceki', [['oncekiOpen', `https://${GIRIS}/o`]]],
      ['onceki', [['oncekiOpen', 'https://example.com/', 'x', 'width=1']]],
    ]);
  });
});

describe('açılır pencerenin içi', () => {
  it('in a popup of the app the script stands aside and leaves the engine its window.open', async () => {
    const { context, page } = await ortam({ gercekOpen: true, sayfalar: { [`${ICERI}acilir`]: sade('Açılır') } });
    await page.goto(ICERI);
    const [acilir] = await Promise.all([
      context.waitForEvent('page'),
      page.evaluate((a) => { window.open(a, 'x', 'width=400'); }, `${ICERI}acilir`),
    ]);
    await acilir.waitForLoadState();
    const r = await acilir.evaluate(() => ({
      bayrak: window.TEVAKO_MASAUSTU,
      yerli: String(window.open).includes('[native code]'),
      cagri: window.__cagri,
    }));
    assert.deepEqual(r, { bayrak: true, yerli: true, cagri: [] });
    // The app's own window keeps the shell's window.open.
    assert.equal(await page.evaluate(() => String(window.open).includes('[native code]')), false);
    await context.close();
  });
});

describe('yakınlaştırma', () => {
  const durum = (page) => page.evaluate(() => [document.documentElement.style.zoom, localStorage.getItem('tk.zoom')]);

  it('steps by 0.1 up to 1.75 and down to 0.67, Ctrl+0 resets and stores "1"', async () => {
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Ana') } });
    await page.goto(ICERI);
    assert.deepEqual(await durum(page), ['', null]);
    const adimlar = async (tus, n) => {
      const r = [];
      for (let i = 0; i < n; i++) {
        await page.keyboard.press(tus);
        const [stil, kayit] = await durum(page);
        assert.equal(kayit, stil, tus);
        r.push(stil);
      }
      return r;
    };
    assert.deepEqual(await adimlar('Control+=', 9), ['1.1', '1.2', '1.3', '1.4', '1.5', '1.6', '1.7', '1.75', '1.75']);
    assert.deepEqual(await adimlar('Control+-', 2), ['1.65', '1.55']);
    await page.keyboard.press('Control+0');
    assert.deepEqual(await durum(page), ['', '1']);
    assert.deepEqual(await adimlar('Control+-', 5), ['0.9', '0.8', '0.7', '0.67', '0.67']);
    assert.deepEqual(await adimlar('Control++', 1), ['0.77']);
    assert.deepEqual(await adimlar('Meta+=', 1), ['0.87']);
    assert.deepEqual(await durum(page), ['0.87', '0.87']);
    await context.close();
  });

  it('restores the stored zoom per site when a document loads', async () => {
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Ana') } });
    await page.goto(ICERI);
    // [stored value, zoom after load, zoom after one Ctrl+=]
    const durumlar = [
      ['1.3', '1.3', '1.4'],
      ['3', '3', '1.75'], // applied as stored, clamped at the next change
      ['abc', '', '1.1'],
      ['0', '', '1.1'],
      [null, '', '1.1'],
    ];
    for (const [kayit, yuklenince, sonra] of durumlar) {
      await page.evaluate((k) => (k === null ? localStorage.removeItem('tk.zoom') : localStorage.setItem('tk.zoom', k)), kayit);
      await page.reload();
      assert.equal((await durum(page))[0], yuklenince, `kayıt ${kayit}`);
      await page.keyboard.press('Control+=');
      assert.equal((await durum(page))[0], sonra, `kayıt ${kayit}`);
    }
    // Another app host is another origin and keeps its own zoom.
    await page.goto(`https://nalsu.${alan}/`);
    assert.deepEqual(await durum(page), ['', null]);
    await context.close();
  });

  it('still zooms when local storage refuses access', async () => {
    const engel = () => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('erişim yok', 'SecurityError');
        },
      });
    };
    const { context, page, hatalar } = await ortam({ sayfalar: { [ICERI]: sade('Ana') }, once: engel });
    await page.goto(ICERI);
    await page.keyboard.press('Control+=');
    await page.keyboard.press('Control+=');
    assert.equal(await page.evaluate(() => document.documentElement.style.zoom), '1.2');
    assert.deepEqual(hatalar, []);
    await context.close();
  });

  it('Ctrl+wheel zooms and cancels the scroll; delta 0 zooms out; Meta or no key does nothing', async () => {
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Ana', '<div style="height:3000px">uzun</div>') } });
    await page.goto(ICERI);
    await page.mouse.move(100, 100);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, -120);
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.documentElement.style.zoom === '1.1');
    assert.equal(await page.evaluate(() => scrollY), 0);

    // dispatchEvent answers false only when a listener could cancel: a passive one cannot.
    const teker = (secenek) => page.evaluate((s) => {
      const gecti = document.body.dispatchEvent(new WheelEvent('wheel', { bubbles: true, cancelable: true, ...s }));
      return [gecti, document.documentElement.style.zoom];
    }, secenek);
    assert.deepEqual(await teker({ ctrlKey: true, deltaY: 0 }), [false, '']);
    assert.deepEqual(await teker({ ctrlKey: true, deltaY: 5 }), [false, '0.9']);
    assert.deepEqual(await teker({ ctrlKey: true, deltaY: -5 }), [false, '']);
    assert.deepEqual(await teker({ metaKey: true, deltaY: -5 }), [true, '']);
    assert.deepEqual(await teker({ deltaY: -5 }), [true, '']);
    await context.close();
  });
});

describe('tuşlar', () => {
  // A bubble-phase listener of the page records each key and whether the shell cancelled it.
  const kaydedici = `<script>window.__tus = [];
    window.addEventListener('keydown', (e) => window.__tus.push([e.key, e.defaultPrevented]));</script>`;

  async function tuslariDene(page, satirlar) {
    for (const [tus, iptal, beklenen] of satirlar) {
      await page.evaluate(() => { window.__cagri = []; window.__tus = []; });
      await page.keyboard.press(tus);
      const tuslar = await page.evaluate(() => window.__tus);
      // The modifiers arrive as keys of their own and are never the shell's.
      const degistirici = ['Control', 'Shift', 'Alt', 'Meta'];
      assert.deepEqual(tuslar.filter(([k]) => degistirici.includes(k)).map(([, i]) => i).filter(Boolean), [], tus);
      const asil = tuslar.filter(([k]) => !degistirici.includes(k));
      assert.equal(asil.length, 1, tus);
      assert.equal(asil[0][1], iptal, tus);
      assert.deepEqual(await cagrilar(page), beklenen, tus);
    }
  }

  it('handles the desktop keys and passes every other key to the page', async () => {
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Ana', kaydedici) } });
    await page.goto(ICERI);
    await tuslariDene(page, [
      ['F11', true, [['tkTamEkran']]],
      ['Control+p', true, [['print']]],
      ['Control+Shift+P', true, [['print']]],
      ['Meta+p', true, [['print']]],
      ['Control+m', true, [['tkKucult']]],
      ['Control+Shift+M', true, [['tkKucult']]],
      ['m', false, []],
      ['r', false, []],
      ['p', false, []],
      ['Alt+p', false, []],
      ['Alt+ArrowUp', false, []],
      ['ArrowLeft', false, []],
      ['Control+s', false, []],
      ['Control+ArrowLeft', false, []],
    ]);
    await context.close();
  });

  it('F11 is consumed and Ctrl+M is left to the page when their bindings are missing', async () => {
    const { context, page, hatalar } = await ortam({ adlar: [], sayfalar: { [ICERI]: sade('Ana', kaydedici) } });
    await page.goto(ICERI);
    await tuslariDene(page, [
      ['F11', true, []],
      ['Control+m', false, []],
    ]);
    assert.deepEqual(hatalar, []);
    await context.close();
  });

  it('reloads with F5, Ctrl+R and Ctrl+Shift+R', async () => {
    const { context, page, belgeler } = await ortam({ sayfalar: { [ICERI]: sade('Ana', kaydedici) } });
    await page.goto(ICERI);
    for (const tus of ['F5', 'Control+r', 'Control+Shift+R', 'Meta+r']) {
      await page.evaluate(() => { window.__eski = true; });
      await Promise.all([page.waitForEvent('load'), page.keyboard.press(tus)]);
      assert.equal(await page.evaluate(() => window.__eski), undefined, tus);
    }
    assert.equal(belgeler.length, 5);
    await context.close();
  });

  it('goes back and forward with Alt+arrows', async () => {
    const { context, page } = await ortam();
    await page.goto(`${ICERI}a`);
    await page.goto(`${ICERI}b`);
    await Promise.all([page.waitForURL(`${ICERI}a`), page.keyboard.press('Alt+ArrowLeft')]);
    await Promise.all([page.waitForURL(`${ICERI}b`), page.keyboard.press('Alt+ArrowRight')]);
    assert.equal(page.url(), `${ICERI}b`);
    await context.close();
  });

  it('stands aside while the page sets __msKabuk, read at each event', async () => {
    const { context, page, belgeler } = await ortam({
      sayfalar: { [ICERI]: sade('Ana', `<a id="dis" href="https://example.com/">dış</a>${kaydedici}`) },
    });
    await page.goto(ICERI);
    await page.evaluate(() => { window.__msKabuk = 1; });
    await tuslariDene(page, ['F5', 'Control+r', 'F11', 'Alt+ArrowLeft', 'Control+p', 'Control+=', 'Control+0', 'Control+m']
      .map((t) => [t, false, []]));
    await page.mouse.move(100, 100);
    const gecti = await page.evaluate(() =>
      document.body.dispatchEvent(new WheelEvent('wheel', { bubbles: true, cancelable: true, ctrlKey: true, deltaY: -5 })));
    assert.equal(gecti, true);
    assert.equal(await page.evaluate(() => document.documentElement.style.zoom), '');
    assert.deepEqual(belgeler, [ICERI]);

    // Links and the title are still the shell's.
    await page.click('#dis');
    await page.evaluate(() => { document.title = 'Yeni başlık'; });
    assert.deepEqual(await cagrilar(page), [['tkDisAc', 'https://example.com/'], ['tkBaslik', 'Yeni başlık']]);

    await page.evaluate(() => { window.__msKabuk = false; });
    await tuslariDene(page, [['F11', true, [['tkTamEkran']]]]);
    await context.close();
  });

  it('leaves a key the page has already cancelled', async () => {
    const onceIptal = `<script>window.addEventListener('keydown', (e) => { if (e.key.length === 1 || e.key === 'F11') e.preventDefault(); }, true);</script>`;
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Ana', onceIptal + kaydedici) } });
    await page.goto(ICERI);
    await tuslariDene(page, [['F11', true, []], ['Control+p', true, []], ['Control+m', true, []]]);
    await page.keyboard.press('Control+=');
    assert.equal(await page.evaluate(() => document.documentElement.style.zoom), '');
    await context.close();
  });
});

describe('başlık', () => {
  it('reports the title at load and every change of the title element', async () => {
    const { context, page } = await ortam({ sayfalar: { [ICERI]: sade('Fatura listesi') } });
    await page.goto(ICERI);
    assert.deepEqual(await cagrilar(page), [['tkBaslik', 'Fatura listesi']]);
    await page.evaluate(() => { document.title = 'Kasa'; });
    await page.evaluate(() => document.querySelector('title').append(' · 2'));
    assert.deepEqual(await cagrilar(page), [['tkBaslik', 'Fatura listesi'], ['tkBaslik', 'Kasa'], ['tkBaslik', 'Kasa · 2']]);
    await context.close();
  });

  it('reports an empty title once and does not observe a title element added later', async () => {
    const bos = '<!doctype html><html><head><meta charset="utf-8"></head><body>içerik</body></html>';
    const { context, page } = await ortam({ sayfalar: { [ICERI]: bos } });
    await page.goto(ICERI);
    await page.evaluate(() => { document.title = 'Sonradan'; });
    await page.evaluate(() => { document.title = 'Yine sonradan'; });
    assert.deepEqual(await cagrilar(page), [['tkBaslik', '']]);
    await context.close();
  });

  it('works without tkBaslik', async () => {
    const { context, page, hatalar } = await ortam({ adlar: [], sayfalar: { [ICERI]: sade('Başlık') } });
    await page.goto(ICERI);
    await page.evaluate(() => { document.title = 'Kasa'; });
    assert.deepEqual(hatalar, []);
    await context.close();
  });
});
