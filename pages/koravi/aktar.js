// The management screen's import: paste, CSV or spreadsheet file into the product list.
// ---- Import ----

// The rows read (a paste, a CSV or a spreadsheet file) before their columns are taken apart; the
// column-mapping step when their header names no price column.
let aktarHam = [];
let aktarEksik = false;
const aktarEsleme = TK.eslemeAdimi($('aEsleme'), 'aEsle', () => aktarHesapla(''));

function aktarDurum() {
  aktarHam = TK.aktarimSatirlari($('aMetin').value);
  aktarHesapla('');
}

// `bosMetin`: the status when nothing can be read.
function aktarHesapla(bosMetin) {
  const e = aktarEsleme.guncelle(aktarHam);
  aktarEksik = aktarEsleme.fiyatYok();
  aktarSatirlar = TK.urunleriCoz(aktarHam, e || undefined);
  $('aDurum').classList.remove('hata');
  // Read without a price column, every row would be a zero or nothing at all.
  $('aAktar').disabled = aktarEksik;
  if (aktarEksik) {
    $('aDurum').textContent = (aktarHam.length - 1) + ' satır okundu · fiyat sütunu tanınmadı: aşağıda her sütunun ne olduğunu seçin.';
  } else {
    $('aDurum').textContent = aktarSatirlar.length ? aktarSatirlar.length + ' satır okundu' : bosMetin;
  }
  // Rows whose barcode a spreadsheet destroyed, and codes with a wrong check digit: counted, a
  // few shown, so that the person can mend the file before anything is stored.
  const ornek = (l) => l.slice(0, 3).join(', ') + (l.length > 3 ? ', …' : '');
  const bozuk = aktarSatirlar.filter((r) => r.barkodBozuk);
  const kontrol = aktarSatirlar.filter((r) => r.barkod && TK.barkodDenetle(r.barkod));
  const uyari = [];
  if (bozuk.length) {
    uyari.push(bozuk.length + ' satırın barkodu bilimsel gösterime dönmüş, geri getirilemez (' +
      ornek(bozuk.map((r) => r.barkodBozuk + (r.ad ? ' ' + r.ad : ''))) + ').');
  }
  if (kontrol.length) {
    uyari.push(kontrol.length + ' satırda EAN kontrol hanesi hatalı: ' + ornek(kontrol.map((r) => r.barkod + (r.ad ? ' ' + r.ad : ''))) + '.');
  }
  const sifirli = aktarSatirlar.filter((r) => r.barkodSifirli);
  const supheli = aktarSatirlar.filter((r) => r.barkodSupheli);
  if (sifirli.length) {
    uyari.push(sifirli.length + ' satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmişti; sıfırlar geri kondu: ' +
      ornek(sifirli.map((r) => r.barkodSifirli + ' → ' + r.barkod)) + '.');
  }
  if (supheli.length) {
    uyari.push(supheli.length + ' satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmiş olabilir, geçerli bir kod bulunamadı: ' +
      ornek(supheli.map((r) => r.barkod + (r.ad ? ' ' + r.ad : ''))) + '.');
  }
  $('aUyari').textContent = uyari.join(' ');
  gizle($('aUyari'), uyari.length === 0);
  gizle($('aBozukSecim'), bozuk.length === 0);
}

// A chosen or dropped file. Spreadsheet files become rows directly, without the text area.
async function dosyaAl(dosya) {
  let b;
  try {
    b = new Uint8Array(await dosya.arrayBuffer());
  } catch (e) {
    TK.bildir('Dosya okunamadı.', 'h');
    return;
  }
  $('aDosyaAd').textContent = dosya.name;
  if (!TABLO.tabloMu(b, dosya.name)) {
    // Any other binary file (an image, an old .xls) would fill the box with noise and "import" it.
    const neden = TK.ikiliDosya(b);
    if (neden) {
      TK.bildir(neden, 'h');
      return;
    }
    // Spreadsheets on Turkish Windows save CSV in the Windows code page.
    $('aMetin').value = TK.dosyaMetni(b);
    aktarDurum();
    return;
  }
  $('aMetin').value = '';
  try {
    aktarHam = await TABLO.oku(b);
    aktarHesapla('Dosyada okunacak ürün satırı yok.');
  } catch (e) {
    aktarHam = [];
    aktarHesapla('');
    $('aDurum').textContent = e.message;
    $('aDurum').classList.add('hata');
    TK.bildir(e.message, 'h');
  }
}

$('aMetin').addEventListener('input', aktarDurum);

$('aDosya').addEventListener('change', (e) => {
  const dosya = e.target.files && e.target.files[0];
  if (!dosya) return;
  dosyaAl(dosya);
  e.target.value = ''; // the same file may be chosen again after an edit
});
TABLO.birakma($('aMetin').closest('.kartY'), dosyaAl);

// The rows applied to the product list: a row finds its product by `id` first (an export or a
// backup read back, products without a barcode among them), then by barcode. Found, a new price
// sets the price and the old price, a name and a scale item code are taken; otherwise a row with a
// name and a price above 0 is a new product, keeping the row's id, scale item code, label count and
// times when it has them.
function aktarimUygula(satirlar, simdi) {
  const kimlikler = new Map();
  for (const u of urunler) {
    if (u && u.id != null && u.id !== '' && !kimlikler.has(String(u.id))) kimlikler.set(String(u.id), u);
  }
  const guncel = new Set();
  let eklenen = 0;
  for (const r of satirlar) {
    const rid = r.id == null ? '' : String(r.id);
    const u = (rid && kimlikler.get(rid)) || (r.barkod !== '' ? indeks.get(r.barkod) : undefined);
    if (u) {
      if (r.fiyat > 0 && r.fiyat !== TK.sayi(u.fiyat)) {
        u.fiyat = r.fiyat;
        u.eski = r.eski || 0;
        u.fiyatTarih = simdi;
        guncel.add(u);
      }
      if (r.ad) u.ad = r.ad;
      if (r.tartiKod) u.tartiKod = r.tartiKod;
    } else if (r.ad && r.fiyat > 0) {
      const y = {
        id: rid || TK.kimlik(), barkod: r.barkod, ad: r.ad, fiyat: r.fiyat, eski: r.eski, birim: r.birim,
        miktar: r.miktar, mensei: r.mensei, raf: r.raf, kategori: r.kategori,
        adet: r.adet === undefined ? 1 : Math.min(99, Math.max(1, r.adet)),
        eklendi: r.eklendi === undefined ? simdi : r.eklendi,
        fiyatTarih: r.fiyatTarih === undefined ? simdi : r.fiyatTarih,
      };
      if (r.basildi !== undefined) y.basildi = r.basildi;
      if (r.tartiKod) y.tartiKod = r.tartiKod;
      urunler.push(y);
      // A second row of the same file with this id is the same product, not another copy.
      if (rid) kimlikler.set(rid, y);
      eklenen++;
    }
  }
  return { eklenen, guncellenen: guncel.size };
}

let aktariliyor = false;
$('aAktar').addEventListener('click', async () => {
  if (aktarSatirlar.length === 0 || aktariliyor || aktarEksik) return;
  const satirlar = $('aBozuk').value === 'barkodsuz' ? aktarSatirlar : aktarSatirlar.filter((r) => !r.barkodBozuk);
  aktariliyor = true;
  $('aAktar').disabled = true;
  try {
    // Changes made meanwhile in LUMBRA are taken in before this write.
    await yukleUrun();
    const { eklenen, guncellenen } = aktarimUygula(satirlar, Date.now());
    const tamam = await urunleriKaydet();
    indeksle();
    // Refused: the rows stay in the box and the products in this window; the module's notice
    // says that nothing was stored.
    if (!tamam) return;
    $('aMetin').value = '';
    $('aDosyaAd').textContent = '';
    aktarHam = [];
    aktarHesapla('');
    // Success is green only when a product or a price came in.
    if (eklenen + guncellenen > 0) TK.bildir(eklenen + ' ürün eklendi, ' + guncellenen + ' fiyat güncellendi.', 'ok');
    else TK.bildir('Hiçbir ürün eklenmedi, hiçbir fiyat değişmedi.');
  } finally {
    aktariliyor = false;
    $('aAktar').disabled = aktarEksik;
  }
});


// The product list as the same CSV LUMBRA exports, so that a price fixed here reaches another PC
// by file too. Read again first: what LUMBRA stored meanwhile is part of the list.
$('aDisa').addEventListener('click', async () => {
  await yukleUrun();
  const ad = 'urunler-' + new Date().toISOString().slice(0, 10) + '.csv';
  const yol = await TK.disaKaydet(ad, TK.csvYaz(urunler));
  if (yol) TK.bildir('Kaydedildi: ' + yol, 'ok');
  else TK.bildir('Dosya kaydedilemedi.', 'h');
});
