// Every screen of every page, in the states a person meets it, checked with axe-core: no
// violation of a WCAG 2.1 A or AA rule and none of serious or critical impact. A failure names the
// screen, the rule and the element. Each screen is also captured under build/artifacts
// (erisim-*.png, with what axe could not decide beside it in erisim-*.json).
import { test } from 'node:test';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { ortakTarayici, sayfaMetni, insaDizini } from './ortam.mjs';
import { axeTemiz } from './erisim.mjs';
import { lumbraAc, urun as lUrun, ean13 } from './lumbra-yardimci.mjs';
import { kioskAc, okut, urun as kUrun, yonetimAc } from './koravi-ortam.mjs';

const tarayici = ortakTarayici();

// ---- Launcher ------------------------------------------------------------------------------------

// The launcher's three bindings, answering as the launcher does; the install status is given.
function baslaticiBaglamalari(kurulu) {
  window.tkUygulamaAc = () => Promise.resolve(null);
  window.tkDurum = () => Promise.resolve({ kurulu, surum: '1.1.0', klasor: 'C:\\Users\\Ayşe\\AppData\\Local\\Programs\\TEVAKO' });
  window.tkKur = () => new Promise(() => {});
}

async function baslatici({ kurulu = false } = {}) {
  const baglam = await tarayici().newContext({ viewport: { width: 1080, height: 720 }, locale: 'tr-TR' });
  const sayfa = await baglam.newPage();
  await sayfa.evaluate(baslaticiBaglamalari, kurulu);
  await sayfa.setContent(sayfaMetni('baslatici'));
  await sayfa.waitForFunction((k) => document.getElementById('kurBtn').textContent === (k ? 'Kısayolları güncelle' : 'Bu bilgisayara kur'), kurulu);
  return { sayfa, baglam };
}

// ---- Shell page script ---------------------------------------------------------------------------

const alan = /^TK_SATICI_ALANI:[A-Z]+=(.*)$/m.exec(readFileSync(path.join(insaDizini, 'CMakeCache.txt'), 'utf8'))[1];

// A small page of a cloud application, as the shell shows it: links inside and outside, a form,
// a zoom stored by an earlier visit.
const ORNEK = `<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>Siparişler</title>
<style>body{font:15px/1.5 system-ui,sans-serif;margin:0;color:#1a2233;background:#fff}header,main,footer{padding:16px 24px}
a{color:#0b57d0}label{display:block;margin:8px 0 4px}</style></head><body>
<header><nav aria-label="Ana menü"><a href="/siparisler">Siparişler</a> · <a href="https://destek.${alan}/" target="_blank">Destek</a></nav></header>
<main><h1>Siparişler</h1><p>Bugün 12 sipariş geldi. <a href="https://kargo-ornek.com.tr/takip">Kargo takibi</a></p>
<form><label for="ara">Sipariş ara</label><input id="ara" type="search"><button type="submit">Ara</button></form></main>
<footer><a href="mailto:destek@${alan}">destek@${alan}</a></footer></body></html>`;

async function kabukOrnek() {
  const baglam = await tarayici().newContext({ viewport: { width: 1080, height: 720 }, locale: 'tr-TR' });
  const adres = `https://kuvra.${alan}/`;
  await baglam.route('**/*', (r) => r.fulfill({ status: 200, contentType: 'text/html; charset=utf-8', body: ORNEK }));
  await baglam.addInitScript(() => {
    window.tkDisAc = () => Promise.resolve(null);
    window.tkBaslik = () => Promise.resolve(null);
    window.tkTamEkran = () => Promise.resolve(true);
    window.tkKucult = () => Promise.resolve(null);
    try {
      localStorage.setItem('tk.zoom', '1.2');
    } catch (e) { /* the zoom is only decoration here */ }
  });
  await baglam.addInitScript({ content: sayfaMetni('kabuk') });
  const sayfa = await baglam.newPage();
  await sayfa.goto(adres);
  return { sayfa, baglam };
}

// ---- LUMBRA --------------------------------------------------------------------------------------

// Three hundred products of every kind the table shows: on discount, changed since printing,
// faulty or missing barcodes, unit prices, shelves and categories, long names.
function lumbraUrunleri() {
  const birimler = [['g', 500], ['kg', 1], ['ml', 750], ['lt', 1.5], ['adet', 0], ['m', 2]];
  const kategoriler = ['Süt ürünleri', 'Kahvaltılık', 'Temizlik', 'İçecek', 'Atıştırmalık'];
  const l = [];
  for (let i = 0; i < 300; i++) {
    const [birim, miktar] = birimler[i % birimler.length];
    const fiyat = 9.9 + (i % 37) * 3.35;
    l.push(lUrun({
      id: 'u' + i,
      barkod: i % 41 === 7 ? '' : i % 43 === 5 ? 'ÇAY-' + i : ean13(String(869000000000 + i)),
      ad: (i % 29 === 3 ? 'Filtre Kahve Arabica Çekirdek Öğütülmüş Yoğun Kavrum ' : 'Ürün ') + i,
      fiyat, eski: i % 5 === 0 ? fiyat + 4 : 0, birim, miktar,
      raf: i % 3 ? 'A' + (i % 9) : '', kategori: i % 4 ? kategoriler[i % 5] : '',
      adet: 1 + (i % 3), basildi: i % 7 === 0 ? undefined : Date.UTC(2025, 2, 1, 8, 0, 0),
    }));
  }
  return l;
}

async function lumbra(urunler, genislik) {
  return lumbraAc(tarayici(), { urunler, genislik });
}

async function lumbraDolu(genislik) {
  const r = await lumbra(lumbraUrunleri(), genislik);
  // A few products in the selection: their rows have the selected look.
  for (const s of [0, 2, 3]) await r.sayfa.check(`#satirlar tr[data-s="${s}"] .sc`);
  return r;
}

// ---- KORAVI --------------------------------------------------------------------------------------

const PIN = '2468';
const KURUNLER = [
  kUrun('8690000000005', 'Tam Yağlı Süt 1 L', 24.5, { eski: 30, birim: 'g', miktar: 500, mensei: 'Türkiye', raf: 'A3', kategori: 'Süt ürünleri' }),
  kUrun('8690000000036', 'Ekmek', 12.5),
];
const KAYAR = { ad: 'Kardelen Market', alt: 'Fiyat gör', pin: PIN, kayan: 'Kartlı alışverişlerde 3 taksit\nHer cuma taze balık günü' };
const KIST = { o: { '8690000000005': 14, '8690000000099': 3 }, y: { '8691111111111': 2 } };
const RENKLER = ['#e11d2e', '#16a34a', '#2563eb', '#ea580c', '#7c3aed'];

async function kiosk(ayar = {}) {
  return kioskAc(tarayici(), {
    boyut: { width: 1366, height: 768 },
    belgeler: { urunler: KURUNLER, 'fiyat-ayar': { ...KAYAR, ...ayar }, 'fiyat-istatistik': KIST },
  });
}

async function yonetimSekmesi(sayfa, ad) {
  await yonetimAc(sayfa, PIN);
  await sayfa.click(`.sekmeler button[data-sekme="${ad}"]`);
  await sayfa.clock.runFor(4000); // the PIN notice is gone
}

// ---- Offline page of a cloud window --------------------------------------------------------------

// The shell's page for an app window whose page could not be opened, filled as the shell fills it,
// with its one binding (retry).
async function cevrimdisi({ neden = 'ag' } = {}) {
  const baglam = await tarayici().newContext({ viewport: { width: 1366, height: 768 }, locale: 'tr-TR' });
  const sayfa = await baglam.newPage();
  await sayfa.clock.install({ time: Date.UTC(2025, 2, 1, 9, 0, 0) });
  await sayfa.addInitScript(() => {
    window.tkYenidenDene = () => Promise.resolve(null);
  });
  await sayfa.goto('about:blank');
  await sayfa.setContent(sayfaMetni('cevrimdisi', neden, '3', `https://kuvra.${alan}/faturalar?ay=3`));
  return { sayfa, baglam };
}

// ---- The screens ---------------------------------------------------------------------------------

// One row per page: how to open it, and its states, each with what brings the opened page there.
// A page added to the product (the offline page, for one) joins with a row of its own here.
// `disari` leaves parts of a page out of the check, with the reason beside it.
const EKRANLAR = [
  {
    sayfa: 'baslatici',
    ac: baslatici,
    durumlar: [
      ['normal'],
      ['arama', async (s) => {
        await s.fill('#ara', 'sipariş');
      }],
      ['seçim', async (s) => {
        await s.click('#secBtn');
        await s.click('.kart[data-k=kuvra]');
        await s.click('.kart[data-k=saltor]');
      }],
      ['uygulama açılıyor', async (s) => {
        await s.focus('.kart[data-k=kuvra]');
        await s.keyboard.press('Enter');
      }],
      ['kurulu', null, { kurulu: true }],
    ],
  },
  {
    sayfa: 'kabuk',
    ac: kabukOrnek,
    durumlar: [['örnek sayfa']],
  },
  {
    sayfa: 'cevrimdisi',
    ac: cevrimdisi,
    durumlar: [
      ['internet yok', null, { neden: 'ag' }],
      ['sunucu yanıtsız', null, { neden: 'sunucu' }],
      ['sertifika', null, { neden: 'sertifika' }],
      ['deneniyor', async (s) => {
        await s.click('#dene');
      }],
    ],
  },
  {
    sayfa: 'lumbra',
    ac: (s = {}) => (s.bos ? lumbra([]) : lumbraDolu(s.genislik)),
    // The label sheets of the print preview are pictures of the printed labels, drawn to scale in
    // the colours of the print (digits between barcode guard bars, white on the accent band).
    // The brand tile "TE" is a logotype, which has no contrast requirement; the program's name
    // stands beside it as text.
    disari: ['#onizleme .sayfa', '.marka .logo'],
    durumlar: [
      ['boş', null, { bos: true }],
      ['300 ürün'],
      ['ürün penceresi, yeni', async (s) => {
        await s.keyboard.press('Control+n');
        await s.clock.runFor(40);
        await s.fill('#fBarkod', '869000000001');
      }],
      ['ürün penceresi, düzenleme ve hata', async (s) => {
        await s.click('#satirlar tr[data-s="0"] .duzenle');
        await s.clock.runFor(40);
        await s.fill('#fAd', '');
        await s.click('#urunKaydet');
      }],
      ['içe aktar penceresi', async (s) => {
        await s.click('#btnIceAktar');
        await s.clock.runFor(40);
        await s.fill('#aktarMetin', 'Barkod;Ürün adı;Fiyat\n8690000000001;Ayçiçek yağı 1 lt;89,90');
      }],
      ['içe aktar penceresi, sütun eşleme', async (s) => {
        await s.click('#btnIceAktar');
        await s.clock.runFor(40);
        await s.fill('#aktarMetin', 'Barkod;Ürün adı;Tutar;Raf Yeri;\n8690000000001;Ayçiçek yağı 1 lt;89,90;A-3;x');
        await s.getByLabel('Tutar', { exact: true }).selectOption('fiyat');
      }],
      ['toplu fiyat penceresi', async (s) => {
        await s.click('#btnToplu');
      }],
      ['yazdır bölümü', async (s) => {
        await s.click('.gez[data-bolum=yazdir]');
      }],
      ['yazdır bölümü, boş', async (s) => {
        await s.click('.gez[data-bolum=yazdir]');
        await s.check('input[name=kaynak][value=indirim]');
        await s.uncheck('#gIndirim');
        await s.check('input[name=kaynak][value=secili]');
        await s.click('.gez[data-bolum=urunler]');
        await s.uncheck('#hepsiSec').catch(() => {});
        for (const i of [0, 2, 3]) await s.uncheck(`#satirlar tr[data-s="${i}"] .sc`);
        await s.click('.gez[data-bolum=yazdir]');
        await s.check('input[name=kaynak][value=secili]');
      }],
      ['ayarlar', async (s) => {
        await s.click('.gez[data-bolum=ayarlar]');
      }],
      // A wide screen lays the settings' cards out otherwise; the scale codes' card in view.
      ['ayarlar, 1920 px', async (s) => {
        await s.click('.gez[data-bolum=ayarlar]');
        await s.locator('.tarti-aciklama').scrollIntoViewIfNeeded();
      }, { genislik: 1920 }],
    ],
  },
  {
    sayfa: 'koravi',
    ac: (a) => kiosk(a),
    durumlar: [
      ['bekleme'],
      ['sonuç, indirimli', async (s) => {
        await okut(s, '8690000000005');
      }],
      ['sonuç, indirimsiz', async (s) => {
        await okut(s, '8690000000036');
      }],
      ['bulunamadı', async (s) => {
        await okut(s, '0000000');
      }],
      ['slayt', async (s) => {
        await s.clock.runFor(46000);
      }],
      ['slayt, ürün', async (s) => {
        await s.clock.runFor(46000);
        await s.clock.runFor(7000);
      }],
      ['PIN', async (s) => {
        await s.keyboard.press('F10');
        await s.keyboard.type('24');
      }],
      ['yönetim, ürünler', (s) => yonetimSekmesi(s, 'urun')],
      ['yönetim, sütun eşleme', async (s) => {
        await yonetimSekmesi(s, 'urun');
        await s.click('#aMetin');
        await s.keyboard.insertText('Barkod;Ürün adı;Tutar;Raf Yeri;\n8690000000001;Ayçiçek yağı 1 lt;89,90;A-3;x');
        await s.getByLabel('Tutar', { exact: true }).selectOption('fiyat');
      }],
      ['yönetim, kampanyalar', (s) => yonetimSekmesi(s, 'kampanya')],
      ['yönetim, istatistik', (s) => yonetimSekmesi(s, 'istatistik')],
      ['yönetim, ayarlar', (s) => yonetimSekmesi(s, 'ayar')],
      // Each theme colour where text sits on it: the discount badge and the management screen's
      // chosen tab and primary buttons.
      ...RENKLER.flatMap((renk) => [
        [`${renk}, sonuç`, async (s) => {
          await okut(s, '8690000000005');
        }, { renk }],
        [`${renk}, yönetim`, (s) => yonetimSekmesi(s, 'urun'), { renk }],
      ]),
    ],
  },
];

for (const { sayfa: ad, ac, durumlar, disari } of EKRANLAR) {
  for (const [durum, hazirla, secenek] of durumlar) {
    const ekran = `${ad} · ${durum}`;
    test(ekran, async () => {
      const { sayfa, baglam } = await ac(secenek);
      try {
        if (hazirla) await hazirla(sayfa);
        await axeTemiz(sayfa, ekran, { disari });
      } finally {
        await baglam.close();
      }
    });
  }
}
