// Start-up: publishing window.LUMBRA, the first read and the first drawing.
  // ---- Start-up ---------------------------------------------------------------------------------
  $('sablon').innerHTML = SABLON.map((s) => '<option value="' + esc(s.k) + '">' + esc(s.ad) + '</option>').join('');

  window.LUMBRA = {
    SABLON, sablonBul, yerlesim, etiketListesi, fiyatBoyu, barkodYeri, kalibrasyonSinirla, ozelSablonDenetle, hizalamaSvg, varsayilanDpi, yuvarla, indirimAltFiyat, topluHesap, topluUygula, degisti, indirimde,
    indirimYuzde, barkodHatali, adetSinirla, suz, iceAktarUygula, birlestir, dosyaCoz,
    etiketHtml: (u, k, tarih) => etiketHtml(u, sablonBul(k), tarih),
  };

  async function basla() {
    // The mark is taken before the read, so that a write in between shows as a changed mark later.
    const ilk = TK.onOkuma('urunler');
    const imza = await ilk.imza;
    const [ham, ayarDepo, tartiDepo, geriDepo] = await Promise.all([ilk.metin,
      TK.oku('etiket-ayar'), TK.oku(TARTI.BELGE), TK.oku(GERI_BELGE)]);
    geriAlOku(geriDepo);
    tarti = TARTI.ayar(tartiDepo);
    $('tartiForm').innerHTML = TARTI.formHtml('tarti-alan');
    TARTI.formBagla($('tartiForm'), tarti, (y) => {
      tarti = TARTI.ayar(y);
      TK.yaz(TARTI.BELGE, y);
    });
    const depo = ham === null ? null : metindenListe(ham);
    urunler = depo ? depo.filter((u) => u && typeof u === 'object') : [];
    const okunan = depo ? ham : null;
    let idVerildi = false;
    for (const u of urunler) {
      if (!u.id) {
        const anahtar = JSON.stringify(u);
        u.id = TK.kimlik();
        if (!idsizEs.has(anahtar)) idsizEs.set(anahtar, []);
        idsizEs.get(anahtar).push(u.id);
        idVerildi = true;
      }
    }
    // Ids given here are part of what this page read, not changes of its own.
    sonMetin = idVerildi ? JSON.stringify(urunler) : (okunan === null ? '[]' : okunan);
    bilinenImza = okunan === null ? null : imza;
    if (ayarDepo && typeof ayarDepo === 'object' && !Array.isArray(ayarDepo)) Object.assign(ayar, ayarDepo);
    ozelSablonKur();
    kontrollereYaz();
    yaziciAlanlariYaz();
    ozelAlanlariYaz();
    if (typeof window.tkSurum === 'function') {
      Promise.resolve(window.tkSurum()).then((v) => {
        $('surum').textContent = v == null ? '' : String(v);
      }, () => {});
    }
    ciz();
    document.documentElement.dataset.hazir = '1';
    setTimeout(aramaHazirla, 0, 0);
  }
  basla();
