// Events: the controls' handlers and the keyboard.
  // ---- Events -----------------------------------------------------------------------------------
  for (const g of document.querySelectorAll('.gez')) g.addEventListener('click', () => bolumGoster(g.dataset.bolum));
  $('btnYeni').addEventListener('click', () => ac(null));
  $('btnIceAktar').addEventListener('click', aktarAc);
  $('btnDisaAktar').addEventListener('click', disaAktar);
  $('btnYedek').addEventListener('click', disaAktar);
  $('btnToplu').addEventListener('click', topluAc);
  $('btnGeriAl').addEventListener('click', geriAlUygula);
  $('btnHepsiniSil').addEventListener('click', hepsiniSil);
  $('btnYazdir').addEventListener('click', () => yazdir());
  $('btnYenidenBas').addEventListener('click', () => yazdir(true));
  $('baskiOnayEvet').addEventListener('click', () => baskiOnay(true));
  $('baskiOnayHayir').addEventListener('click', () => baskiOnay(false));
  $('ara').addEventListener('input', cizGecikmeli);
  $('filtre').addEventListener('change', cizGecikmeli);
  $('kategori').addEventListener('change', cizGecikmeli);

  const tbody = $('satirlar');
  tbody.addEventListener('change', (e) => {
    const t = e.target;
    const tr = t.closest('tr[data-s]');
    if (!tr) return;
    const u = gorunen[+tr.dataset.s];
    if (!u) return;
    if (t.classList.contains('sc')) {
      if (t.checked) secim.add(u.id);
      else secim.delete(u.id);
      tr.classList.toggle('sec', t.checked);
      hepsiKutusu();
      sayac();
    } else if (t.classList.contains('adet')) {
      u.adet = adetSinirla(t.value);
      t.value = String(u.adet);
      kaydet();
    }
  });
  tbody.addEventListener('click', (e) => {
    const b = e.target.closest('button.duzenle');
    if (!b) return;
    const u = gorunen[+b.closest('tr').dataset.s];
    if (u) ac(u);
  });
  tbody.addEventListener('dblclick', (e) => {
    if (e.target.closest('input,button')) return;
    const tr = e.target.closest('tr[data-s]');
    const u = tr && gorunen[+tr.dataset.s];
    if (u) ac(u);
  });
  $('hepsiSec').addEventListener('change', (e) => {
    const v = suzulmus();
    for (const u of v) {
      if (e.target.checked) secim.add(u.id);
      else secim.delete(u.id);
    }
    ciz();
  });

  for (const b of document.querySelectorAll('[data-kapat]')) {
    b.addEventListener('click', () => dialogKapat(b.closest('.dlg-arka').id));
  }
  for (const id of ['fBarkod', 'fFiyat', 'fMiktar', 'fBirim']) $(id).addEventListener('input', onUrun);
  $('fBirim').addEventListener('change', onUrun);
  for (const id of ['fAd', 'fFiyat']) {
    $(id).addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        urunKaydet();
      }
    });
  }
  $('urunKaydet').addEventListener('click', urunKaydet);
  $('urunSil').addEventListener('click', urunSil);
  $('aktarMetin').addEventListener('input', aktarOn);
  $('aktarBozuk').addEventListener('change', aktarOn);
  $('aktarDosya').addEventListener('change', dosyaOku);
  $('btnTartiEtiket').addEventListener('click', tartiAc);
  for (const id of ['tAgirlik', 'tAdet', 'tOnek']) $(id).addEventListener('input', tartiOn);
  $('tOnek').addEventListener('change', tartiOn);
  $('tartiYazdir').addEventListener('click', tartiYazdirDugme);
  TABLO.birakma(document.querySelector('#dlgAktar .dlg'), (f) => {
    $('aktarDosya').value = '';
    dosyaAl(f);
  });
  // A file let go on the main window is an import too, as long as no dialog is open over it (a
  // file meant for an open dialog must not replace what the user is doing there).
  TABLO.birakma(document.querySelector('.uyg'), (f) => {
    if (document.querySelector('.dlg-arka.acik')) return;
    aktarAc();
    dosyaAl(f);
  });
  $('aktarUygula').addEventListener('click', aktarUygula);
  $('topluIslem').addEventListener('input', topluOn);
  $('topluIslem').addEventListener('change', topluOn);
  $('topluDeger').addEventListener('input', topluOn);
  $('topluIndirimSonu').addEventListener('change', topluOn);
  $('topluUygula').addEventListener('click', topluUygulaDugme);
  for (const id of ['ayMagaza', 'ayMensei', 'ayYuv']) $(id).addEventListener('input', magazaAyarOku);
  $('ayYuv').addEventListener('change', magazaAyarOku);
  $('yaziciAyar').addEventListener('input', yaziciAyarOku);
  $('yaziciAyar').addEventListener('change', yaziciAyarOku);
  $('sablon').addEventListener('change', yaziciAlanlariYaz);
  $('btnHizala').addEventListener('click', hizalamaYazdir);
  for (const [a] of OZEL_ALAN) $('oz-' + a).addEventListener('input', ozelDenetle);
  $('ozelKaydet').addEventListener('click', ozelKaydet);
  $('secenekler').addEventListener('input', ayarlariOku);
  $('secenekler').addEventListener('change', ayarlariOku);

  window.addEventListener('focus', () => {
    disaridanYenile();
  });

  // The print section is often left open beside the kiosk, focus never leaving it: while it is
  // shown, the store's change mark is asked every two seconds, and the list read only when it
  // moved. Without a change mark the list would have to be read whole each time, so then the
  // focus and "Yazdır" alone take changes in.
  setInterval(async () => {
    if (bolum !== 'yazdir' || document.visibilityState === 'hidden') return;
    if (!(await TK.imza('urunler'))) return;
    disaridanYenile();
  }, 2000);

  let boyutZaman = null;
  window.addEventListener('resize', () => {
    if (bolum !== 'yazdir') return;
    clearTimeout(boyutZaman);
    boyutZaman = setTimeout(() => {
      boyutZaman = null;
      if (bolum === 'yazdir') onizle();
    }, 150);
  });

  function yaziyor() {
    const a = document.activeElement;
    return !!a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA' || a.tagName === 'SELECT');
  }

  // A field that has an undo of its own (a box or a choice has none).
  function metinAlaninda() {
    const a = document.activeElement;
    if (!a) return false;
    if (a.tagName === 'TEXTAREA' || a.isContentEditable) return true;
    return a.tagName === 'INPUT' && !['checkbox', 'radio', 'button', 'submit', 'reset', 'file', 'range', 'color'].includes(a.type);
  }

  function aramaya() {
    bolumGoster('urunler');
    $('ara').focus();
    $('ara').select();
  }

  document.addEventListener('keydown', (e) => {
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key;
    const harf = k.length === 1 ? k.toLocaleLowerCase('tr-TR') : k;
    if (k === 'Escape') {
      if (baskiSorusu) baskiOnay(false);
      hepsiniKapat();
    } else if (ctrl && !e.shiftKey && (harf === 'z' || e.code === 'KeyZ') && !metinAlaninda() && !document.querySelector('.dlg-arka.acik')) {
      // In a text field Ctrl+Z is the field's own; over a dialog the list is not what is edited.
      e.preventDefault();
      geriAlUygula();
    } else if (ctrl && (harf === 'n' || e.code === 'KeyN')) {
      e.preventDefault();
      ac(null);
    } else if (ctrl && (harf === 'p' || e.code === 'KeyP')) {
      e.preventDefault();
      if (bolum !== 'yazdir') bolumGoster('yazdir');
      else yazdir();
    } else if (ctrl && (harf === 'f' || e.code === 'KeyF')) {
      e.preventDefault();
      aramaya();
    } else if (k === '/' && !ctrl && !yaziyor()) {
      e.preventDefault();
      aramaya();
    } else if (k === 'Delete' && !yaziyor() && secim.size > 0 && bolum === 'urunler') {
      seciliSil();
    } else if (k === 'F11' && typeof window.tkTamEkran === 'function') {
      e.preventDefault();
      window.tkTamEkran();
    }
  });

