// The management screen's slide editor and scan statistics.
// ---- Slide editor ----

function slCiz() {
  const alanlar = [['b', 'Başlık'], ['a', 'Alt yazı'], ['e', 'Etiket']];
  $('slListe').innerHTML = ayar.slaytlar.map((s, i) => {
    const d = s && typeof s === 'object' ? s : {};
    return '<div class="slSatir">' + alanlar.map(([uye, ipucu]) =>
      '<input class="alan" data-i="' + i + '" data-uye="' + uye + '" placeholder="' + ipucu + '" aria-label="Slayt ' + (i + 1) + ': ' + ipucu + '" value="' +
      TK.esc(d[uye] == null ? '' : d[uye]) + '" autocomplete="off">').join('') +
      '<button type="button" data-sil="' + i + '" title="Slaydı sil" aria-label="Slayt ' + (i + 1) + ': sil">×</button></div>';
  }).join('');
}

$('slListe').addEventListener('input', (e) => {
  const i = Number(e.target.dataset.i);
  if (!Number.isInteger(i) || !ayar.slaytlar[i]) return;
  if (typeof ayar.slaytlar[i] !== 'object') ayar.slaytlar[i] = {};
  ayar.slaytlar[i][e.target.dataset.uye] = e.target.value;
  ayarKaydet();
});

$('slListe').addEventListener('click', (e) => {
  const b = e.target.closest('button[data-sil]');
  if (!b) return;
  ayar.slaytlar.splice(Number(b.dataset.sil), 1);
  ayarKaydet();
  slCiz();
});

$('slEkle').addEventListener('click', () => {
  ayar.slaytlar.push({ e: 'Kampanya', b: '', a: '' });
  ayarKaydet();
  slCiz();
});

// ---- Statistics ----

function istCiz() {
  const o = Object.keys(ist.o).map((k) => [k, TK.sayi(ist.o[k])]);
  o.sort((a, b) => b[1] - a[1]);
  const satirlar = o.slice(0, 30).map(([kod, n]) => {
    const u = indeks.get(kod) || tartiIndeks.get(TARTI.kodAnahtari(kod, tarti));
    const ad = u && u.ad != null && String(u.ad) !== '' ? String(u.ad) : '—';
    return '<tr><td>' + TK.esc(ad) + '</td><td class="bk">' + TK.esc(kod) + '</td><td class="sayi">' + TK.esc(n) + '</td></tr>';
  });
  $('iListe').innerHTML = satirlar.length ? satirlar.join('') : '<tr class="bos"><td colspan="3">Henüz okutma yok.</td></tr>';
  const y = Object.keys(ist.y).slice(0, 40);
  $('iYok').textContent = y.length ? y.join(', ') : 'yok';
}

$('iSifirla').addEventListener('click', () => {
  if (!window.confirm('İstatistik sıfırlansın mı?')) return;
  ist.o = {};
  ist.y = {};
  TK.yaz('fiyat-istatistik', ist, true);
  istCiz();
});

$('iDisa').addEventListener('click', () => {
  TK.disaKaydet('bulunamayan-barkodlar.csv', bulunamayanCsv(ist.y)).then((yol) => {
    if (yol) TK.bildir('Kaydedildi: ' + yol, 'ok');
    else TK.bildir('Dosya kaydedilemedi.', 'h');
  });
});

