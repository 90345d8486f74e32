// The in-store (scale) code dialog and its labels.
  // ---- In-store (scale) codes ------------------------------------------------------------------
  let tarti = TARTI.varsayilan();

  // What is wrong with an item code typed for product `u`; "" when it can be kept (empty too).
  function tartiKodHatasi(kod, u) {
    if (kod === '') return '';
    if (!/^\d+$/.test(kod) || kod.length > tarti.kod) return 'Tartı ürün kodu en çok ' + tarti.kod + ' rakam olmalı.';
    const anahtar = TARTI.kodAnahtari(kod, tarti);
    const diger = urunler.find((x) => x !== u && x.tartiKod != null && TARTI.kodAnahtari(x.tartiKod, tarti) === anahtar);
    return diger ? 'Bu tartı ürün kodu zaten kayıtlı: ' + (diger.ad || '') : '';
  }

  // The scale-style label of the product open in the product dialog, for a weight typed here.
  let tartiUrunu = null;
  function tartiAc() {
    const kod = $('fTarti').value.replace(/\s+/g, '');
    const h = kod === '' ? 'Önce tartı ürün kodunu girin.' : tartiKodHatasi(kod, acikUrun);
    const fiyat = TK.sayi($('fFiyat').value);
    if (h || !(fiyat > 0)) {
      TK.bildir(h || 'Ürün adı ve fiyat zorunlu.', 'h');
      return;
    }
    tartiUrunu = {
      ad: $('fAd').value.trim(), fiyat, miktar: TK.sayi($('fMiktar').value), birim: $('fBirim').value,
      mensei: $('fMensei').value.trim(), raf: $('fRaf').value.trim(), tartiKod: kod,
    };
    const kg = TARTI.kgFiyati(tartiUrunu) || fiyat;
    $('tartiUrun').innerHTML = '<b>' + esc(tartiUrunu.ad) + '</b> · ' + esc(TK.para(kg)) + ' / kg · ürün kodu ' +
      esc(TARTI.kodAnahtari(kod, tarti));
    const onekler = Object.keys(tarti.onekler).sort();
    $('tOnek').innerHTML = onekler.map((o) => '<option value="' + o + '">' + o + ' · ' +
      (tarti.onekler[o] === 'g' ? 'ağırlık (g)' : 'tutar (kuruş)') + '</option>').join('');
    $('tAgirlik').value = '';
    $('tAdet').value = '1';
    tartiOn();
    dialogAc('dlgTarti');
    setTimeout(() => $('tAgirlik').focus(), 30);
  }

  // The labels for the dialog's weight, or a message saying why there are none.
  function tartiEtiketleri() {
    const u = tartiUrunu;
    if (!u) return { hata: '' };
    const onek = $('tOnek').value;
    if (!onek) return { hata: 'Ayarlarda mağaza içi önek seçilmemiş.' };
    // A weight in kg has up to three decimals after a comma: "0,845" is not 845 here, as a
    // price text with a thousands comma would be.
    const yazilan = $('tAgirlik').value.replace(/\s+/g, '');
    const gram = Math.round((/^\d+,\d+$/.test(yazilan) ? Number(yazilan.replace(',', '.')) : TK.sayi(yazilan)) * 1000);
    if (!(gram > 0)) return { hata: 'Ağırlığı kilogram olarak yazın (ör. 0,845).' };
    const c = { anlam: 'g', deger: gram };
    const h = TARTI.hesap(c, Object.assign({}, u, u.birim === 'kg' || u.birim === 'g' ? {} : { birim: 'adet' }));
    const deger = tarti.onekler[onek] === 'g' ? gram : Math.round(h.fiyat * 100);
    const kod = TARTI.yap(onek, u.tartiKod, deger, tarti);
    if (!kod) return { hata: tarti.onekler[onek] === 'g' ? 'Bu ağırlık etikete sığmıyor.' : 'Bu tutar etikete sığmıyor.' };
    const et = {
      id: 'tarti', ad: u.ad, fiyat: h.fiyat, eski: 0, birim: 'adet', miktar: 0, mensei: u.mensei, raf: u.raf,
      barkod: kod, tartiSatir: h.satir,
    };
    const n = adetSinirla($('tAdet').value);
    return { kod, satir: h.satir, liste: { urunler: [et], etiketler: Array(n).fill(et) } };
  }

  function tartiOn() {
    const e = tartiEtiketleri();
    $('tartiOn').textContent = e.hata !== undefined ? e.hata : e.satir + ' · Barkod ' + e.kod;
    $('tartiYazdir').disabled = e.hata !== undefined;
  }

  function tartiYazdirDugme() {
    const e = tartiEtiketleri();
    if (e.hata !== undefined) return;
    dialogKapat('dlgTarti');
    yazdirListe(e.liste);
  }

