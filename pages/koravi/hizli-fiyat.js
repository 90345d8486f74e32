// The management screen's quick price fix.
// ---- Quick price fix ----

function hizliAra() {
  const t = $('hAra').value.trim();
  const q = TK.kucuk(t);
  // A name as typed first; then the same with the Turkish letters folded ("kasar" for "Kaşar").
  const k = TK.katla(q);
  secili = (t !== '' && indeks.get(t)) ||
    (q.length > 2 ? urunler.find((u) => u && TK.kucuk(u.ad).includes(q)) ||
      urunler.find((u) => u && TK.katla(u.ad).includes(k)) : null) || null;
  $('hIpucu').textContent = secili ? String(secili.ad) + ' · şu an ' + TK.para(secili.fiyat) : q ? 'Bulunamadı' : '';
}

$('hAra').addEventListener('input', hizliAra);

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

