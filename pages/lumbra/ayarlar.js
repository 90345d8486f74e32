// Settings section: the shop's settings and the controls that show them.
  // ---- Settings -------------------------------------------------------------------------------
  function ayarKaydet() {
    TK.yaz('etiket-ayar', ayar);
  }

  function magazaAyarOku() {
    ayar.magaza = $('ayMagaza').value.trim();
    ayar.mensei = $('ayMensei').value.trim();
    ayar.yuv = $('ayYuv').value;
    ayarKaydet();
  }

  function kontrollereYaz() {
    $('sablon').value = sablonBul(ayar.sablon).k;
    $('bosluk').value = String(ayar.bosluk);
    for (const g of GORUNUM) $(g).checked = !!ayar[g];
    const renk = $('renk');
    if (RENK.test(String(ayar.renk)) && !Array.from(renk.options).some((o) => o.value === ayar.renk)) {
      const o = document.createElement('option');
      o.value = ayar.renk;
      o.textContent = 'Özel (' + ayar.renk + ')';
      renk.appendChild(o);
    }
    renk.value = RENK.test(String(ayar.renk)) ? ayar.renk : VARSAYILAN.renk;
    $('ayMagaza').value = ayar.magaza || '';
    $('ayMensei').value = ayar.mensei || '';
    $('ayYuv').value = ['', '0.5', '1', '0.9', '0.99'].indexOf(ayar.yuv) >= 0 ? ayar.yuv : '';
  }

