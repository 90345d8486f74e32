// The management screen's quick price fix.
// ---- Quick price fix ----

// The names of the list, lower-cased and folded once per list change (the barcode index is made
// anew with every change) and joined into one text each: a key typed into the box is then one
// text search instead of folding every name of a large catalogue again.
const AD_AYRACI = '\u0001';
let adDizini = null;
function adDiziniAl() {
  if (adDizini && adDizini.icin === indeks) return adDizini;
  const d = { icin: indeks, sira: [], kucuk: { parca: [], bas: [] }, katli: { parca: [], bas: [] } };
  const ekle = (h, a) => {
    h.bas.push(h.boy || 0);
    h.parca.push(a);
    h.boy = (h.boy || 0) + a.length + 1;
  };
  for (const u of urunler) {
    if (!u) continue;
    d.sira.push(u);
    ekle(d.kucuk, TK.kucuk(u.ad));
    ekle(d.katli, TK.katla(u.ad));
  }
  for (const h of [d.kucuk, d.katli]) {
    h.metin = h.parca.join(AD_AYRACI);
    h.parca = null;
  }
  adDizini = d;
  return d;
}

// The first product (in list order) whose name holds q; q never holds the separator, so a match
// lies inside one name, the one starting last at or before it.
function adlardaBul(d, h, q) {
  const i = h.metin.indexOf(q);
  if (i < 0) return null;
  let alt = 0;
  let ust = h.bas.length - 1;
  while (alt < ust) {
    const orta = (alt + ust + 1) >> 1;
    if (h.bas[orta] <= i) alt = orta;
    else ust = orta - 1;
  }
  return d.sira[alt];
}

function adIleBul(q, k) {
  if (q.includes(AD_AYRACI) || k.includes(AD_AYRACI)) {
    return urunler.find((u) => u && TK.kucuk(u.ad).includes(q)) || urunler.find((u) => u && TK.katla(u.ad).includes(k));
  }
  const d = adDiziniAl();
  return adlardaBul(d, d.kucuk, q) || adlardaBul(d, d.katli, k);
}

function hizliAra() {
  const t = $('hAra').value.trim();
  const q = TK.kucuk(t);
  // A name as typed first; then the same with the Turkish letters folded ("kasar" for "Kaşar").
  const k = TK.katla(q);
  secili = (t !== '' && indeks.get(t)) || (q.length > 2 ? adIleBul(q, k) : null) || null;
  $('hIpucu').textContent = secili ? String(secili.ad) + ' · şu an ' + TK.para(secili.fiyat) : q ? 'Bulunamadı' : '';
}

$('hAra').addEventListener('input', hizliAra);
// Made when the box takes the focus, before the first key: with a large catalogue the first key
// would otherwise wait for it.
$('hAra').addEventListener('focus', () => {
  if (urunler.length > 0) adDiziniAl();
});

let kaydediliyor = false;
$('hKaydet').addEventListener('click', async () => {
  const fiyat = TK.sayi($('hFiyat').value);
  if (!secili || !(fiyat > 0)) {
    TK.bildir('Ürün ve fiyat seçin.', 'h');
    return;
  }
  if (kaydediliyor) return;
  kaydediliyor = true;
  try {
    const barkod = secili.barkod == null ? '' : String(secili.barkod);
    const id = secili.id;
    await yukleUrun();
    const u = (barkod !== '' && indeks.get(barkod)) || (id ? urunler.find((x) => x && x.id === id) : null);
    if (!u) return; // deleted meanwhile in LUMBRA
    u.fiyat = fiyat;
    u.fiyatTarih = Date.now();
    if (!(await urunleriKaydet())) return;
    TK.bildir(String(u.ad) + ': ' + TK.para(fiyat) + " (LUMBRA'da “fiyatı değişen” olarak işaretlendi)", 'ok');
    $('hAra').value = '';
    $('hFiyat').value = '';
    $('hIpucu').textContent = '';
    secili = null;
  } finally {
    kaydediliyor = false;
  }
});

