// Deleting products and bulk price changes.
  // Deleting
  function hepsiniSil() {
    if (!urunler.length) return;
    if (!confirm('Tüm ürünler (' + urunler.length + ') silinsin mi? “Geri al” ile geri getirebilirsiniz.')) return;
    geriAlHazirla('Tüm ürünleri silme');
    urunler.length = 0;
    secim.clear();
    kaydet();
    ciz();
  }

  function seciliSil() {
    if (!secim.size) return;
    const n = urunler.filter((u) => secim.has(u.id)).length;
    if (!confirm((n || secim.size) + ' seçili ürün silinsin mi?')) return;
    const kalan = urunler.filter((u) => !secim.has(u.id));
    urunler.length = 0;
    for (const u of kalan) urunler.push(u);
    secim.clear();
    kaydet();
    ciz();
  }

  // Bulk price dialog
  function seciliUrunler() {
    return urunler.filter((u) => secim.has(u.id));
  }

  function topluAc() {
    // The choice is made anew for each change: ending is the default, the price asked for.
    $('topluIndirimSonu').value = 'bitir';
    topluOn();
    dialogAc('dlgToplu', $('topluIslem'));
  }

  function topluOn() {
    const liste = seciliUrunler();
    $('topluSayi').innerHTML = '<b>' + liste.length + '</b> seçili ürünün fiyatı değişecek.';
    const islem = $('topluIslem').value;
    $('topluDeger').disabled = islem === 'indirimBitir';
    const d = TK.sayi($('topluDeger').value);
    const sonu = $('topluIndirimSonu').value;
    // Every selected product counts here, not only the four shown: a discount that ends further
    // down the list must be said too.
    let biten = 0;
    for (const u of liste) if (topluHesap(u, islem, d, ayar.yuv, 'bitir').biter) biten++;
    $('topluIndirimSecim').hidden = biten === 0;
    $('topluIndirimYazi').textContent = biten + ' üründe yeni fiyat eski fiyata ulaşıyor: indirim biter.';
    const satir = [];
    for (const u of liste.slice(0, 4)) {
      const y = topluHesap(u, islem, d, ayar.yuv, sonu);
      let s = esc(u.ad) + ': ' + esc(TK.para(u.fiyat)) + ' → ';
      if (!(y.fiyat > 0)) s += '<b>değişmez</b> (fiyat 0 ya da altı olamaz)';
      else {
        s += '<b>' + esc(TK.para(y.fiyat)) + '</b>';
        if (y.biter && !y.korundu) s += ' (indirim biter, eski ' + esc(TK.para(u.eski)) + ')';
        else if (y.korundu) s += ' (eski ' + esc(TK.para(y.eski)) + ', indirim korunur)';
        else if (y.eski > y.fiyat) s += ' (eski ' + esc(TK.para(y.eski)) + ')';
      }
      satir.push(s);
    }
    if (liste.length > 4) satir.push('…');
    $('topluOnizleme').innerHTML = satir.join('<br>');
  }

  function topluUygulaDugme() {
    geriAlHazirla('Toplu fiyat değişikliği');
    const n = topluUygula(seciliUrunler(), $('topluIslem').value, TK.sayi($('topluDeger').value), ayar.yuv, Date.now(),
      $('topluIndirimSonu').value);
    const kayit = kaydet();
    ciz();
    dialogKapat('dlgToplu');
    kayit.then((tamam) => {
      if (tamam) TK.bildir(n + ' ürünün fiyatı güncellendi. Etiketleri “Fiyatı değişenler” ile basabilirsiniz.', 'ok');
    });
  }

