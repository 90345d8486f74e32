// Accessibility checks shared by the page tests: axe-core run inside the page under test, and the
// keyboard facts the dialog tests look at (where the focus is, what Tab can reach).
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { artifakt } from './ortam.mjs';

const require = createRequire(import.meta.url);
const axeKaynak = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The success criteria the pages are held to; any other rule counts when its impact is serious
// or critical.
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const AGIR = ['serious', 'critical'];

// Animations are played to their end and endless ones stopped, so that the check and the
// screenshot see the screen at rest (a card half faded in has a contrast of its own).
export async function dur(sayfa) {
  await sayfa.evaluate(() => {
    for (const a of document.getAnimations()) {
      const z = a.effect.getComputedTiming();
      if (z.iterations === Infinity) {
        a.pause();
        a.currentTime = z.duration * 0.4;
      } else {
        a.finish();
      }
    }
  });
}

// axe-core over the whole document as it stands. Returns the violations the pages must not have
// and, for a person to read, what axe could not decide (colours over gradients and images).
export async function axeCalistir(sayfa, disari = []) {
  if (!(await sayfa.evaluate(() => typeof window.axe === 'object'))) await sayfa.addScriptTag({ content: axeKaynak });
  const r = await sayfa.evaluate(async (disari) => {
    const ozet = (l) => l.map((v) => ({
      id: v.id, impact: v.impact, tags: v.tags, help: v.help,
      nodes: v.nodes.map((n) => ({ target: n.target.join(' '), ozet: n.failureSummary || '', html: n.html.slice(0, 160) })),
    }));
    // axe hands each rule's result on through setTimeout(…, 0); the pages' clocks stand still
    // under the tests' control, so for the run those zero-delay steps go through a message
    // channel instead (longer timers, axe's cache expiry among them, stay with the page's clock).
    const asil = window.setTimeout;
    const kanal = new MessageChannel();
    const sira = [];
    kanal.port1.onmessage = () => sira.shift()();
    window.setTimeout = function (f, ms, ...a) {
      if (typeof f !== 'function' || ms > 1) return asil.call(window, f, ms, ...a);
      sira.push(() => f(...a));
      kanal.port2.postMessage(null);
      return 0;
    };
    let sonuc;
    try {
      const baglam = disari.length ? { include: [document], exclude: disari.map((d) => [d]) } : document;
      sonuc = await window.axe.run(baglam, { resultTypes: ['violations', 'incomplete'] });
    } finally {
      window.setTimeout = asil;
      kanal.port1.close();
    }
    return { ihlal: ozet(sonuc.violations), belirsiz: ozet(sonuc.incomplete) };
  }, disari);
  const say = (v) => AGIR.includes(v.impact) || v.tags.some((t) => WCAG.includes(t));
  return { ihlaller: r.ihlal.filter(say), digerleri: r.ihlal.filter((v) => !say(v)), belirsiz: r.belirsiz };
}

// Contrast of the texts axe could not judge (over gradients, images, translucent layers): the
// screen is captured with those texts made invisible, and each text's colour is compared with the
// pixels actually behind its glyphs. The 1st percentile of those ratios counts, so that a stray
// pixel (the edge of a neighbouring icon) does not decide. Texts covered by something else (a
// dialog's backdrop) are not judged: they are not what the person reads at that moment.
async function pikselKontrasti(sayfa, belirsiz) {
  const hedefler = belirsiz.filter((v) => v.id === 'color-contrast').flatMap((v) => v.nodes.map((n) => n.target));
  if (hedefler.length === 0) return [];
  const bilgi = await sayfa.evaluate((hedefler) => {
    const stil = document.createElement('style');
    stil.id = '__kontrastStil';
    stil.textContent = '*{pointer-events:auto!important}';
    document.head.appendChild(stil);
    const sonuc = [];
    for (const hedef of hedefler) {
      const el = document.querySelector(hedef);
      if (!el) continue;
      const kutular = [];
      for (const d of el.childNodes) {
        if (d.nodeType !== 3 || d.textContent.trim() === '') continue;
        const r = document.createRange();
        r.selectNodeContents(d);
        for (const k of r.getClientRects()) {
          const x = Math.max(0, Math.floor(k.left)), y = Math.max(0, Math.floor(k.top));
          const w = Math.min(innerWidth, Math.ceil(k.right)) - x, h = Math.min(innerHeight, Math.ceil(k.bottom)) - y;
          if (w < 2 || h < 2) continue;
          const ust = document.elementFromPoint(x + w / 2, y + h / 2);
          if (ust && (ust === el || el.contains(ust))) kutular.push([x, y, w, h]);
        }
      }
      if (kutular.length === 0) continue;
      const s = getComputedStyle(el);
      let opaklik = 1;
      for (let e = el; e; e = e.parentElement) opaklik *= Number(getComputedStyle(e).opacity);
      // "rgb(r, g, b)" or, for colours mixed by the style sheet, "color(srgb r g b / a)" in 0..1.
      const c = s.color.match(/[\d.]+/g).map(Number);
      if (s.color.startsWith('color(')) for (let i = 0; i < 3; i++) c[i] *= 255;
      const boy = parseFloat(s.fontSize);
      const kalin = Number(s.fontWeight) >= 700;
      sonuc.push({ hedef, kutular, renk: [c[0], c[1], c[2], (c[3] ?? 1) * opaklik], buyuk: boy >= 24 || (kalin && boy >= 18.66) });
      el.classList.add('__kontrastGizle');
    }
    stil.textContent += '.__kontrastGizle,.__kontrastGizle *{color:transparent!important;-webkit-text-fill-color:transparent!important;' +
      'text-shadow:none!important;text-decoration-color:transparent!important;caret-color:transparent!important}';
    return sonuc;
  }, hedefler);
  const resim = (await sayfa.screenshot()).toString('base64');
  return sayfa.evaluate(async ({ bilgi, resim }) => {
    for (const e of document.querySelectorAll('.__kontrastGizle')) e.classList.remove('__kontrastGizle');
    document.getElementById('__kontrastStil').remove();
    const img = new Image();
    img.src = 'data:image/png;base64,' + resim;
    await img.decode();
    const tuval = document.createElement('canvas');
    tuval.width = img.width;
    tuval.height = img.height;
    const c2 = tuval.getContext('2d');
    c2.drawImage(img, 0, 0);
    const L = (r, g, b) => [r, g, b].map((v) => {
      const x = v / 255;
      return x <= 0.04045 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4);
    }).reduce((t, v, i) => t + v * [0.2126, 0.7152, 0.0722][i], 0);
    const dusuk = [];
    for (const { hedef, kutular, renk, buyuk } of bilgi) {
      const oranlar = [];
      for (const [x, y, w, h] of kutular) {
        const p = c2.getImageData(x, y, w, h).data;
        for (let i = 0; i < p.length; i += 4) {
          const a = renk[3];
          const yazi = [0, 1, 2].map((j) => renk[j] * a + p[i + j] * (1 - a));
          const l1 = L(...yazi), l2 = L(p[i], p[i + 1], p[i + 2]);
          oranlar.push((Math.max(l1, l2) + 0.05) / (Math.min(l1, l2) + 0.05));
        }
      }
      oranlar.sort((a, b) => a - b);
      const oran = oranlar[Math.floor(oranlar.length * 0.01)];
      const esik = buyuk ? 3 : 4.5;
      if (oran < esik) dusuk.push({ target: hedef, ozet: `contrast ${oran.toFixed(2)} against the pixels behind it, ${esik}:1 needed` });
    }
    return dusuk;
  }, { bilgi, resim });
}

// The check of one screen: no counted violation, reported by screen, rule and element. What axe
// left undecided is written next to the screenshots for a person to look at. `disari` names parts
// of the screen left out of the check, each for a reason the caller gives.
export async function axeTemiz(sayfa, ekran, { disari = [] } = {}) {
  await dur(sayfa);
  const dosya = ekran.replace(/[^a-z0-9]+/gi, '-').toLowerCase();
  await sayfa.screenshot({ path: artifakt(`erisim-${dosya}.png`) });
  const { ihlaller, digerleri, belirsiz } = await axeCalistir(sayfa, disari);
  const dusuk = await pikselKontrasti(sayfa, belirsiz);
  if (dusuk.length) {
    ihlaller.push({ id: 'color-contrast', impact: 'serious', help: 'Text over a gradient or image must have sufficient contrast', nodes: dusuk });
  }
  writeFileSync(artifakt(`erisim-${dosya}.json`), JSON.stringify({ ekran, ihlaller, digerleri, belirsiz }, null, 1));
  const metin = ihlaller.map((v) => `${ekran}: ${v.id} (${v.impact}) ${v.help}\n` +
    v.nodes.slice(0, 8).map((n) => `    ${n.target}: ${n.ozet.replace(/\s+/g, ' ')}`).join('\n') +
    (v.nodes.length > 8 ? `\n    … and ${v.nodes.length - 8} more` : '')).join('\n');
  assert.equal(metin, '', `${ekran}: accessibility violations`);
}

// The element that has the focus, described by id, or by tag and text when it has no id.
export function odak(sayfa) {
  return sayfa.evaluate(() => {
    const a = document.activeElement;
    if (!a || a === document.body) return 'body';
    return a.id ? '#' + a.id : a.tagName.toLowerCase() + ':' + (a.getAttribute('aria-label') || a.textContent || a.placeholder || '').trim().slice(0, 40);
  });
}

// Whether the focused element lies inside the element `secici` names.
export function odakIcinde(sayfa, secici) {
  return sayfa.evaluate((s) => {
    const k = document.querySelector(s);
    return !!k && k.contains(document.activeElement);
  }, secici);
}

// Presses Tab (or Shift+Tab) `n` times and records every element that got the focus, checking
// each time that it stayed inside `secici`. Returns the distinct elements in order of arrival.
export async function tabYuru(sayfa, secici, n, { geri = false } = {}) {
  const gorulen = [];
  for (let i = 0; i < n; i++) {
    await sayfa.keyboard.press(geri ? 'Shift+Tab' : 'Tab');
    const o = await odak(sayfa);
    assert.ok(await odakIcinde(sayfa, secici), `Tab ${i + 1}${geri ? ' backwards' : ''} left ${secici} for ${o}`);
    if (!gorulen.includes(o)) gorulen.push(o);
  }
  return gorulen;
}
