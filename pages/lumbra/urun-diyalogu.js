// The product dialog: filling it, checking its fields, saving and deleting the product.
  // Product dialog
  function paraAlani(v) {
    return sayiDegeri(v) ? TK.para(v, true) : '';
  }

  function ac(u) {
    acikUrun = u || null;
    $('urunBaslik').textContent = u ? 'Ürünü düzenle' : 'Yeni ürün';
    $('fBarkod').value = u ? (u.barkod || '') : '';
    $('fKategori').value = u ? (u.kategori || '') : '';
    $('fAd').value = u ? (u.ad || '') : '';
    $('fFiyat').value = u ? paraAlani(u.fiyat) : '';
    $('fEski').value = u ? paraAlani(u.eski) : '';
    $('fMiktar').value = u && sayiDegeri(u.miktar) ? String(u.miktar) : '';
    $('fBirim').value = u ? (u.birim || 'adet') : 'adet';
    if (!$('fBirim').value) $('fBirim').value = 'adet';
    $('fMensei').value = u ? (u.mensei || '') : (ayar.mensei || '');
    $('fRaf').value = u ? (u.raf || '') : '';
    $('fTarti').value = u && u.tartiKod != null ? String(u.tartiKod) : '';
    $('urunSil').hidden = !u;
    onUrun();
    // A row's edit button is drawn anew when the table changes; the focus then goes back to the
    // same product's button.
    const id = u ? u.id : null;
    dialogAc('dlgUrun', null, () => (id === null ? null : document.querySelector('tr[data-id="' + CSS.escape(id) + '"] .duzenle')));
    setTimeout(() => (u ? $('fFiyat') : $('fBarkod')).focus(), 30);
  }

  const TUR_ADI = { ean13: 'EAN13', ean8: 'EAN8', upca: 'UPC-A' };
  function onUrun() {
    const parca = [];
    const b = $('fBarkod').value.trim();
    if (b) {
      const c = TK.barkodCoz(b);
      const uyari = TK.barkodDenetle(b.replace(/\s+/g, ''));
      if (!c) parca.push('Barkod okunamadı');
      else if (uyari) parca.push(uyari + '; Code128 olarak basılır');
      else {
        let t = c.tur === 'code128' ? 'Code128 barkod' : TUR_ADI[c.tur] + ' barkod geçerli';
        if (c.yazi !== b) t += ' (kontrol hanesiyle: ' + c.yazi + ')';
        parca.push(t);
      }
    }
    const bf = TK.birimFiyat({ fiyat: TK.sayi($('fFiyat').value), miktar: TK.sayi($('fMiktar').value), birim: $('fBirim').value });
    if (bf) parca.push('Birim fiyat: ' + bf);
    $('urunIpucu').textContent = parca.join(' · ');
  }

  function urunKaydet() {
    const ad = $('fAd').value.trim();
    const fiyat = TK.sayi($('fFiyat').value);
    if (!ad || !(fiyat > 0)) {
      TK.bildir('Ürün adı ve fiyat zorunlu.', 'h');
      return;
    }
    let barkod = $('fBarkod').value.replace(/\s+/g, '');
    const c = barkod ? TK.barkodCoz(barkod) : null;
    if (c && c.tur !== 'code128') barkod = c.yazi;
    if (barkod) {
      const diger = urunler.find((x) => x !== acikUrun && x.barkod === barkod);
      if (diger) {
        TK.bildir('Bu barkod zaten kayıtlı: ' + (diger.ad || ''), 'h');
        return;
      }
    }
    const tartiKod = $('fTarti').value.replace(/\s+/g, '');
    const tartiHata = tartiKodHatasi(tartiKod, acikUrun);
    if (tartiHata) {
      TK.bildir(tartiHata, 'h');
      return;
    }
    const simdi = Date.now();
    const yeni = !acikUrun;
    const u = acikUrun || {
      id: TK.kimlik(), barkod: '', ad: '', fiyat: 0, eski: 0, birim: 'adet', miktar: 0, mensei: '', raf: '', kategori: '',
      adet: 1, eklendi: simdi,
    };
    const eski = TK.sayi($('fEski').value);
    if (yeni || sayiDegeri(u.fiyat) !== fiyat || sayiDegeri(u.eski) !== eski) u.fiyatTarih = simdi;
    u.barkod = barkod;
    u.ad = ad;
    u.fiyat = fiyat;
    u.eski = eski;
    u.miktar = TK.sayi($('fMiktar').value);
    u.birim = $('fBirim').value;
    u.mensei = $('fMensei').value.trim();
    u.raf = $('fRaf').value.trim();
    u.kategori = $('fKategori').value.trim();
    if (tartiKod) u.tartiKod = tartiKod;
    else delete u.tartiKod;
    if (yeni) {
      urunler.unshift(u);
      secim.add(u.id);
    } else if (urunler.indexOf(u) < 0) {
      // Removed in another window while it was open here: the edit made here keeps it.
      urunler.unshift(u);
    }
    const kayit = kaydet();
    ciz();
    dialogKapat('dlgUrun');
    // Said once it is stored; a refused write shows the module's lasting notice instead.
    kayit.then((tamam) => {
      if (tamam) TK.bildir(yeni ? 'Ürün eklendi ve yazdırma için seçildi.' : 'Ürün güncellendi.', 'ok');
    });
  }

  function urunSil() {
    const u = acikUrun;
    if (!u) return;
    if (!confirm('“' + (u.ad || '') + '” silinsin mi?')) return;
    const i = urunler.indexOf(u);
    if (i >= 0) urunler.splice(i, 1);
    secim.delete(u.id);
    kaydet();
    ciz();
    dialogKapat('dlgUrun');
  }
