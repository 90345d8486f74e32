// Printer settings of the chosen template, the user's own template, printing and the printed question.
  // ---- Printer settings of the chosen template ------------------------------------------------
  function yaziciAlanlariYaz() {
    const s = sablonBul($('sablon').value);
    const k = kalibrasyon(s);
    $('kalX').value = String(k.x);
    $('kalY').value = String(k.y);
    $('kalOlcek').value = String(k.olcek);
    $('dpi').value = String(dpiSec(s));
    $('yaziciSablon').textContent = s.ad;
  }

  // The printer fields, their names in messages, limits and units.
  const YAZICI_ALAN = [['x', 'kalX', 'Yatay kaydırma', -10, 10, 'mm'], ['y', 'kalY', 'Dikey kaydırma', -10, 10, 'mm'],
    ['olcek', 'kalOlcek', 'Ölçek', 95, 105, '%']];
  // A number as typed in either notation ("1,5", "-0.7"); an empty field is the neutral value.
  const YAZILAN_SAYI = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)$/;

  // Stored as typed when it is a number within limits; the fields are rewritten only when a
  // change is complete, so that typing "-" or "1," is not undone under the user's fingers. A
  // finished entry that cannot be stored is refused with the reason, never clamped: the field
  // then shows again what stays stored.
  // What was stored before the entry in progress began (template and member): the prefixes typed
  // on the way ("1" of "14") are stored as the preview follows them, but a refused entry goes
  // back to what it was before.
  let yaziciOnce = null;
  function yaziciAyarOku(e) {
    const s = sablonBul($('sablon').value);
    const bitti = e && e.type === 'change';
    const eski = kalibrasyon(s);
    if (!yaziciOnce || yaziciOnce.k !== s.k) yaziciOnce = { k: s.k, deger: eski };
    const g = { x: eski.x, y: eski.y, olcek: eski.olcek };
    for (const [uye, id, ad, alt, ust, birim] of YAZICI_ALAN) {
      const t = $(id).value.trim();
      if (t === '') {
        g[uye] = uye === 'olcek' ? 100 : 0;
        continue;
      }
      const n = YAZILAN_SAYI.test(t) ? TK.sayi(t) : NaN;
      const hata = !Number.isFinite(n) ? ad + ' bir sayı olmalı.' :
        n < alt || n > ust ? ad + ' ' + alt + ' ile ' + ust + ' ' + birim + ' arasında olmalı.' : '';
      if (!hata) g[uye] = n;
      else if (bitti) {
        g[uye] = yaziciOnce.deger[uye];
        if (e.target === $(id)) TK.bildir(hata, 'h');
      }
    }
    if (bitti) yaziciOnce = null;
    const k = kalibrasyonSinirla(g);
    ayar.kal = Object.assign({}, ayar.kal && typeof ayar.kal === 'object' ? ayar.kal : {}, { [s.k]: k });
    ayar.dpi = Object.assign({}, ayar.dpi && typeof ayar.dpi === 'object' ? ayar.dpi : {}, { [s.k]: Number($('dpi').value) });
    if (e && e.type === 'change') yaziciAlanlariYaz();
  }

  // ---- The user's own template ----------------------------------------------------------------
  function ozelSablonKur() {
    const d = ozelSablonDenetle(ayar.ozel);
    SABLON[SABLON.length - 1] = d.sablon || ozelSablon(OZEL_ILK);
    const secili = $('sablon').value || ayar.sablon;
    $('sablon').innerHTML = SABLON.map((x) => '<option value="' + esc(x.k) + '">' + esc(x.ad) + '</option>').join('');
    $('sablon').value = sablonBul(secili).k;
  }

  function ozelAlanlariYaz() {
    const d = ozelSablonDenetle(ayar.ozel);
    const o = d.sablon || ozelSablon(OZEL_ILK);
    for (const [a] of OZEL_ALAN) $('oz-' + a).value = a === 's' || a === 'r' ? String(o[a]) : mmYazi(o[a]);
    ozelMesaj('', '');
  }

  function ozelOku() {
    const g = {};
    for (const [a] of OZEL_ALAN) g[a] = $('oz-' + a).value;
    return g;
  }

  function ozelMesaj(metin, tur) {
    const m = $('ozelMesaj');
    m.textContent = metin;
    m.className = 'ozel-mesaj' + (tur ? ' ' + tur : '');
  }

  function ozelDenetle() {
    const d = ozelSablonDenetle(ozelOku());
    ozelMesaj(d.hata || 'Etiketler sayfaya sığıyor: ' + d.sablon.ad.replace(/^Özel · /, '') + '.', d.hata ? 'h' : '');
    $('ozelKaydet').disabled = !!d.hata;
    return d;
  }

  function ozelKaydet() {
    const d = ozelDenetle();
    if (d.hata) return;
    const s = d.sablon;
    ayar.ozel = { pw: s.pw, ph: s.ph, w: s.w, h: s.h, s: s.s, r: s.r, px: s.px, py: s.py, mx: s.mx, my: s.my };
    ozelSablonKur();
    // Said to be saved only once it is stored.
    TK.yaz('etiket-ayar', ayar, true).then((tamam) => {
      if (tamam) ozelMesaj('Kaydedildi. “' + s.ad + '” şablon listesinde.', 'ok');
      else ozelMesaj('Şablon kaydedilemedi: disk dolu ya da klasör salt okunur.', 'h');
    });
  }

  let baskiZaman = null;
  function yazdir(yeniden) {
    return yazdirListe(null, yeniden === true);
  }

  // `ozel`: labels that are not the list's products as they stand (scale labels); they mark
  // nothing and ask nothing.
  async function yazdirListe(ozel, yeniden) {
    if ($('dlgBaskiOnay').classList.contains('acik')) return;
    if (!ozel) await disaridanYenile();
    yenidenBasim = yeniden ? sonBasilanlar : null;
    const cer = ayar.gCer;
    ayar.gCer = false;
    let etiketler;
    let basilan;
    try {
      etiketler = sayfalar($('baski'), 0, ozel);
      basilan = ozel ? [] : basilacaklar().urunler;
    } finally {
      ayar.gCer = cer;
      yenidenBasim = null;
    }
    if (!etiketler.length) {
      TK.bildir('Basılacak etiket yok.', 'h');
      return;
    }
    sayfaKurali(sablonBul(ayar.sablon));
    // The price each label carries, so that only labels still showing the current price are
    // marked as printed.
    const fiyatlar = basilan.map((u) => u.fiyat + '/' + u.eski);
    clearTimeout(baskiZaman);
    baskiZaman = setTimeout(() => {
      baskiZaman = null;
      window.print();
      if (!basilan.length) {
        TK.bildir(etiketler.length + ' etiket yazdırmaya gönderildi.', 'ok');
        return;
      }
      // The print dialog says nothing of what happened (cancelled, jammed, out of labels): the
      // user does, and only a confirmed print marks the labels.
      sonBasilanlar = basilan;
      $('btnYenidenBas').disabled = false;
      baskiSorusu = { basilan, fiyatlar, sayi: etiketler.length };
      $('baskiOnayMetin').textContent = etiketler.length + ' etiket yazdırmaya gönderildi. Düzgün basıldıysa bu ürünler “basıldı” olarak işaretlenir; basılmadıysa “Fiyatı değişenler” arasında kalırlar.';
      dialogAc('dlgBaskiOnay');
      setTimeout(() => $('baskiOnayEvet').focus(), 30);
    }, 60);
  }

  let baskiSorusu = null;
  async function baskiOnay(basildi) {
    const soru = baskiSorusu;
    baskiSorusu = null;
    dialogKapat('dlgBaskiOnay');
    if (!soru || !basildi) return;
    // A price stored elsewhere while the dialog was open makes that label stale: not marked.
    await disaridanYenile();
    const simdi = Date.now();
    let isaretli = 0;
    soru.basilan.forEach((u, i) => {
      if (u.fiyat + '/' + u.eski !== soru.fiyatlar[i]) return;
      u.basildi = simdi;
      isaretli++;
    });
    const kayit = kaydet();
    ciz();
    onizle();
    kayit.then((tamam) => {
      if (tamam) TK.bildir(isaretli + ' ürünün etiketi basıldı olarak işaretlendi.', 'ok');
    });
  }

