import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { insaDizini, tarayiciAc, sayfaMetni } from './ortam.mjs';
import { bosSayfa, ortakMetni, sayfaAc } from './ortak-yardim.mjs';

let tarayici;
before(async () => { tarayici = await tarayiciAc(); });
after(async () => { await tarayici?.close(); });

const UYELER = ['oku', 'yaz', 'disaKaydet', 'sayi', 'para', 'esc', 'kucuk', 'urunleriCoz', 'csvYaz', 'birimFiyat',
  'barkodCoz', 'barkodSvg', 'eanKontrol', 'bildir', 'odakTut', 'kimlik',
  // Added later; the members above keep their meaning.
  'okuMetin', 'imza', 'onOkuma', 'kayitIzle', 'katla', 'csvDegeri', 'barkodDenetle', 'birlestir', 'ikiliDosya', 'dosyaMetni',
  'barkodModul', 'aktarimSatirlari', 'eslemeAdimi', 'veriOkunamadi'];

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
    for (const ic of ['csv', 'sutunlar', 'sutunDuzeni', 'birimCoz', 'ean13', 'ean8', 'code128', 'EL', 'EG', 'ER', 'EP', 'C128']) {
      assert.equal(await sayfa.evaluate((ad) => ad in window || ad in window.TK, ic), false, ic);
    }
    await sayfa.close();
  }
});

// The programs' pages as the host composes them: the module joined in once, ahead of the page's
// own script, working on the host's bindings.
const yerelSayfalar = sayfaMetni('liste').split('\n').filter((y) => y === 'lumbra.html' || y === 'koravi.html');
for (const anahtar of ['lumbra', 'koravi']) {
  test(`the composed ${anahtar} page carries the module once and runs it on the bindings`,
    { skip: !yerelSayfalar.includes(`${anahtar}.html`) && 'page not written yet' }, async () => {
      const metin = sayfaMetni('yerel', anahtar);
      assert.equal(metin.split(ortakMetni).length, 2);
      // The shared script is the module followed by the scale-code and spreadsheet readers, then
      // the shop-database client, the sync and its screen part.
      const ekler = ['tarti.js', 'tablo.js', 'esitleme/pouchdb.min.js', 'esitleme/esitleme.js', 'esitleme-arayuz.js'];
      const modul = [ortakMetni, ...ekler.map((d) => readFileSync(`${insaDizini}/sayfalar/${d}`, 'utf8'))].join('\n');
      assert.ok(metin.includes(`<script>${modul}</script>`));
      const sayfa = await sayfaAc(tarayici, metin, { baglanti: true, saat: true });
      const durum = await sayfa.evaluate(() => ({
        tk: typeof window.TK, yerel: window.TK && window.TK.yerelMi, kabuk: window.__msKabuk,
        okundu: window.__cagrilar.some((c) => c[0] === 'tkVeri'),
      }));
      assert.deepEqual(durum, { tk: 'object', yerel: true, kabuk: true, okundu: true });
      await sayfa.close();
    });
}
