import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { tarayiciAc } from './ortam.mjs';
import { bosSayfa, ortakMetni, sayfaAc } from './ortak-yardim.mjs';

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici?.close(); });

const UYELER = ['oku', 'yaz', 'disaKaydet', 'sayi', 'para', 'esc', 'kucuk', 'urunleriCoz', 'csvYaz', 'birimFiyat',
  'barkodCoz', 'barkodSvg', 'eanKontrol', 'bildir', 'kimlik'];

test('the module text can be inlined in a script element', () => {
  // The host wraps the text in <script>…</script>: a closing tag or a comment opener inside
  // would end the script early or swallow the rest of the page.
  assert.doesNotMatch(ortakMetni, /<\/script/i);
  assert.doesNotMatch(ortakMetni, /<!--/);
});

test('TK exposes exactly its members, inside the host and in a browser', async () => {
  for (const host of [true, false]) {
    const sayfa = await sayfaAc(tarayici, bosSayfa(), { baglanti: host });
    const durum = await sayfa.evaluate(() => ({
      anahtarlar: Object.keys(window.TK).sort(),
      turler: Object.fromEntries(Object.entries(window.TK).map(([k, v]) => [k, typeof v])),
      kabuk: window.__msKabuk,
    }));
    assert.deepEqual(sayfa.hatalar, []);
    assert.deepEqual(durum.anahtarlar, [...UYELER, 'yerelMi'].sort());
    for (const u of UYELER) assert.equal(durum.turler[u], 'function', u);
    assert.equal(durum.turler.yerelMi, 'boolean');
    assert.equal(await sayfa.evaluate(() => window.TK.yerelMi), host);
    assert.equal(durum.kabuk, true);
    // Internal helpers stay internal.
    for (const ic of ['csv', 'sutunlar', 'birimCoz', 'ean13', 'ean8', 'code128', 'EL', 'EG', 'ER', 'EP', 'C128']) {
      assert.equal(await sayfa.evaluate((ad) => ad in window || ad in window.TK, ic), false, ic);
    }
    await sayfa.close();
  }
});
