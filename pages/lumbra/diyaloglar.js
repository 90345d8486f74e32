// Dialogs: opening and closing with the keyboard trap, and the product dialog.
  // ---- Dialogs ---------------------------------------------------------------------------------
  const odaklar = new Map(); // open dialog id -> lets its keyboard trap go
  function dialogAc(id, ilk, yedek) {
    $(id).classList.add('acik');
    if (!odaklar.has(id)) odaklar.set(id, TK.odakTut($(id), ilk, yedek));
  }
  function dialogKapat(id) {
    const birak = odaklar.get(id);
    odaklar.delete(id);
    if (birak) birak();
    $(id).classList.remove('acik');
  }
  function hepsiniKapat() {
    for (const id of Array.from(odaklar.keys()).reverse()) dialogKapat(id);
    for (const d of document.querySelectorAll('.dlg-arka.acik')) d.classList.remove('acik');
  }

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

  const TUR_ADI = { ean13: 'EAN-13', ean8: 'EAN-8', upca: 'UPC-A' };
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

