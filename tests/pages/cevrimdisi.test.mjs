// The shell's offline page of a cloud app window: texts, countdown, back-off, retry triggers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { ortakTarayici, sayfaMetni, artifaktDizini } from './ortam.mjs';

const tarayici = ortakTarayici();
const ADRES = 'https://kuvra.tevako.com.tr/faturalar?ay=3';

// The page as the shell fills it, in its own browser context (so it can go offline), with the
// retry binding faked: calls are counted in window.__denemeler. The clock is the test's.
async function ac(neden, deneme, { adres = ADRES, boyut = { width: 1366, height: 768 } } = {}) {
  const baglam = await tarayici().newContext({ viewport: boyut });
  const sayfa = await baglam.newPage();
  sayfa.hatalar = [];
  sayfa.on('pageerror', (e) => sayfa.hatalar.push(e));
  await sayfa.clock.install({ time: new Date('2025-03-01T08:59:00Z') });
  await sayfa.clock.pauseAt(new Date('2025-03-01T09:00:00Z'));
  await sayfa.addInitScript(() => {
    window.__denemeler = 0;
    window.tkYenidenDene = () => {
      window.__denemeler++;
      return Promise.resolve(null);
    };
  });
  await sayfa.goto('about:blank');
  await sayfa.setContent(sayfaMetni('cevrimdisi', neden, String(deneme), adres));
  sayfa.baglam = baglam;
  return sayfa;
}
const denemeler = (sayfa) => sayfa.evaluate(() => window.__denemeler);
const sayac = (sayfa) => sayfa.textContent('#sayac');
async function kapat(sayfa) {
  assert.deepEqual(sayfa.hatalar, []);
  await sayfa.baglam.close();
}

test('each reason in plain Turkish, with the app, the address and nothing to get past the error', async () => {
  const nedenler = { ag: 'İnternet bağlantısı yok', sunucu: 'Sunucu yanıt vermiyor', sertifika: 'Güvenli bağlantı kurulamadı' };
  mkdirSync(artifaktDizini, { recursive: true });
  for (const [neden, metin] of Object.entries(nedenler)) {
    const sayfa = await ac(neden, 1);
    assert.equal(await sayfa.textContent('h1'), 'KUVRA şu anda açılamıyor');
    assert.equal(await sayfa.textContent('#neden'), metin);
    assert.equal(await sayfa.textContent('#adres'), ADRES);
    assert.ok(await sayfa.evaluate(() => document.getElementById('simge').naturalWidth > 0), 'uygulamanın simgesi');
    // One way on: trying again. No link, no "continue anyway".
    const denetimler = await sayfa.$$eval('a, button, input, [onclick]', (l) => l.map((e) => e.textContent.trim()));
    assert.deepEqual(denetimler, ['Şimdi dene']);
    for (const boyut of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
      await sayfa.setViewportSize(boyut);
      await sayfa.screenshot({ path: `${artifaktDizini}/cevrimdisi-${neden}-${boyut.width}.png` });
    }
    await kapat(sayfa);
  }
});

test('the address is shown as text, never as part of the page', async () => {
  const kotu = 'https://kuvra.tevako.com.tr/</script><script>window.__ele=1</script><img src=x onerror="window.__ele=2">';
  const sayfa = await ac('sunucu', 1, { adres: kotu });
  assert.equal(await sayfa.textContent('#adres'), kotu);
  assert.equal(await sayfa.evaluate(() => window.__ele), undefined);
  assert.equal(await sayfa.textContent('h1'), 'KUVRA şu anda açılamıyor');
  await kapat(sayfa);
});

test('countdown and back-off: 2, 4, 8 … seconds after each failed try, never more than 60', async () => {
  const beklemeler = [[1, 2], [2, 4], [3, 8], [4, 16], [5, 32], [6, 60], [7, 60], [12, 60]];
  for (const [deneme, saniye] of beklemeler) {
    const sayfa = await ac('ag', deneme);
    assert.equal(await sayac(sayfa), `${saniye} saniye sonra yeniden denenecek`, `deneme ${deneme}`);
    await sayfa.clock.runFor(saniye * 1000 - 500);
    assert.equal(await sayac(sayfa), '1 saniye sonra yeniden denenecek', `deneme ${deneme}`);
    assert.equal(await denemeler(sayfa), 0, `deneme ${deneme}: erken`);
    await sayfa.clock.runFor(600);
    assert.equal(await denemeler(sayfa), 1, `deneme ${deneme}`);
    assert.equal(await sayac(sayfa), 'Deneniyor…');
    assert.equal(await sayfa.isDisabled('#dene'), true);
    // One try at a time: the page waits for the shell's answer (a new page or the app).
    await sayfa.clock.runFor(120000);
    await sayfa.keyboard.press('Enter');
    assert.equal(await denemeler(sayfa), 1, `deneme ${deneme}: ikinci kez`);
    await kapat(sayfa);
  }
});

test('tries at once on the button, Enter, F5 and when the network comes back', async () => {
  const tetikler = {
    dugme: (s) => s.click('#dene'),
    Enter: (s) => s.keyboard.press('Enter'),
    F5: (s) => s.keyboard.press('F5'),
    ag: async (s) => {
      await s.baglam.setOffline(true);
      await s.baglam.setOffline(false);
    },
  };
  for (const [ad, tetik] of Object.entries(tetikler)) {
    const sayfa = await ac('ag', 3);
    await sayfa.clock.runFor(3000);
    assert.equal(await denemeler(sayfa), 0, ad);
    await tetik(sayfa);
    await sayfa.waitForFunction(() => window.__denemeler === 1);
    // Still this page (F5 must not reload it, which would start the countdown over).
    assert.equal(await sayac(sayfa), 'Deneniyor…', ad);
    await kapat(sayfa);
  }
});
