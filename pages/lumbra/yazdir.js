// Print section: what is printed, the labels' drawing, pages and preview, the alignment print.
  // ---- Print section ----------------------------------------------------------------------------
  function kaynak() {
    const r = document.querySelector('input[name=kaynak]:checked');
    return r ? r.value : 'secili';
  }

  function kaynakSec(v) {
    for (const r of document.querySelectorAll('input[name=kaynak]')) r.checked = r.value === v;
    kaynakIsaretle();
  }

  function kaynakIsaretle() {
    for (const r of document.querySelectorAll('input[name=kaynak]')) r.closest('.kaynak').classList.toggle('secili', r.checked);
  }

  // The products of the last print the user confirmed or was asked about, for "Son basılanları
  // yeniden bas" (a jam, a sheet put in the wrong way round). Kept while the window is open.
  let sonBasilanlar = [];
  let yenidenBasim = null; // products of a reprint under way; null for the chosen source

  function basilacaklar() {
    if (yenidenBasim) {
      const var_ = new Set(urunler);
      const urun = yenidenBasim.filter((u) => var_.has(u));
      return { urunler: urun, etiketler: etiketListesi(urun) };
    }
    const k = kaynak();
    const urun = urunler.filter((u) =>
      k === 'hepsi' ? true : k === 'degisen' ? degisti(u) : k === 'indirim' ? indirimde(u) : secim.has(u.id));
    return { urunler: urun, etiketler: etiketListesi(urun) };
  }

  function bugun() {
    return new Date().toLocaleDateString('tr-TR');
  }

  function etiketHtml(u, s, tarih) {
    const h = s.h;
    const p = sayiDegeri(ayar.bosluk);
    const ind = !!ayar.gIndirim && indirimde(u);
    const raf = !!s.raf;
    const renk = RENK.test(String(ayar.renk)) ? ayar.renk : VARSAYILAN.renk;
    const fy = TK.para(u.fiyat, true);
    const v = fy.lastIndexOf(',');
    const lira = fy.slice(0, v);
    const kr = fy.slice(v + 1);
    // Goods sold by weight carry the unit beside the big price too: without it the shopper reads
    // the price per kg as the price of the item. A scale label's price is the item's own.
    const kgBirim = !u.tartiSatir && TARTI.tartili(u);
    const krYeri = kgBirim ? kr + '/kg' : kr; // the small part's width, for the price's size
    const by = barkodCiz(u, s, p, h, fiyatGenisligi(lira, krYeri));
    const bk = by.yer === 'satir' ? '' : by.svg;
    const eski = ind ? '<div class="eski">' + esc(TK.para(u.eski)) + '</div>' : '';
    let boy = fiyatBoyu(s, p, lira, krYeri, !!(bk || eski));
    if (by.yer === 'genis') boy = Math.min(boy, by.fiyatYeri / fiyatGenisligi(lira, krYeri));
    if (by.yer === 'satir') boy = Math.min(boy, h * 0.22);
    const fiyat = '<div class="fiyat"' + (boy < h * 0.3 ? ' style="font-size:' + (Math.floor(boy * 100) / 100) + 'mm"' : '') + '>' +
      esc(lira) + '<span class="kr">,' + esc(kr) + ' ₺' + (kgBirim ? '/kg' : '') + '</span></div>';
    // A scale label explains its price ("0,845 kg × ₺89,90/kg = ₺75,97"); goods sold by weight
    // show their price per kg, which the label regulation asks for whatever the view boxes say.
    const bf = u.tartiSatir ? String(u.tartiSatir) : TARTI.tartili(u) ? TK.para(u.fiyat) + ' / kg' : ayar.gBirim ? TK.birimFiyat(u) : '';
    const bfHtml = bf ? '<div class="bf">' + esc(bf) + '</div>' : '';
    const sinif = 'et' + (ind ? ' ind' : '') + (ayar.gCer ? ' cer' : '') + (raf ? ' raf' : '') + (by.yer === 'satir' ? ' bksatir' : '');
    let o = '<div class="' + sinif + '" style="--h:' + h + 'mm;--p:' + p + 'mm;--ek:' + renk + '">';
    if (ind) o += '<div class="rozet-et">İNDİRİM %' + indirimYuzde(u) + '</div>';
    const ad = '<div class="ad">' + esc(u.ad) + '</div>';
    if (raf) {
      o += '<div class="sol"' + (by.yer === 'genis' ? ' style="flex:0 0 ' + by.genislik + 'mm"' : '') + '>' + ad + bk + '</div>';
      o += '<div class="sag">' + (eski || '<div class="eski"></div>') + fiyat + bfHtml + '</div>';
    } else {
      const sg = by.yer === 'genis' ? ' style="width:' + by.genislik + 'mm"' : '';
      o += ad + '<div class="fy"><div class="sl">' + fiyat + bfHtml + '</div>' + (eski || bk ? '<div class="sg"' + sg + '>' + eski + bk + '</div>' : '') + '</div>';
      if (by.yer === 'satir') o += by.svg;
      const alt = [];
      if (ayar.gMagaza && ayar.magaza) alt.push(ayar.magaza);
      if (ayar.gRaf && u.raf) alt.push('Raf ' + u.raf);
      if (ayar.gMensei && u.mensei) alt.push('Menşe: ' + u.mensei);
      if (ayar.gTarih) alt.push(tarih || bugun());
      if (alt.length && h >= 28) o += '<div class="alt">' + alt.map((x) => '<span>' + esc(x) + '</span>').join('') + '</div>';
    }
    return o + '</div>';
  }

  function dpiSec(s) {
    const d = ayar.dpi && typeof ayar.dpi === 'object' ? Number(ayar.dpi[s.k]) : NaN;
    return DPI.indexOf(d) >= 0 ? d : varsayilanDpi(s);
  }

  function kalibrasyon(s) {
    return kalibrasyonSinirla(ayar.kal && typeof ayar.kal === 'object' ? ayar.kal[s.k] : null);
  }

  // A product's barcode for a label: the drawing at whole printer dots and where it goes, or a
  // mark in its place (seen in the preview only) when no legible barcode fits the label.
  function barkodCiz(u, s, p, h, fiyatEm) {
    if (!ayar.gBarkod || !u.barkod) return { yer: '', svg: '' };
    const m = TK.barkodModul(String(u.barkod));
    if (!m) return { yer: '', svg: '' };
    const y = barkodYeri(s, p, dpiSec(s), m.modul, m.cubuk, fiyatEm);
    if (!y) return { yer: 'yok', svg: '<div class="bk-yok">Barkod sığmıyor</div>', sigmadi: true };
    const boy = h * (s.raf ? 0.3 : y.yer === 'satir' ? 0.2 : 0.24);
    const svg = TK.barkodSvg(String(u.barkod), h >= 33, { modul: y.modul, yukseklik: boy, stil: y.yer === 'satir' ? ';align-self:center;flex:none' : '' });
    return Object.assign({ svg }, y);
  }

  function ozetYaz(urun, etiket, sayfa) {
    $('baskiOzet').textContent = urun + ' ürün · ' + etiket + ' etiket · ' + sayfa + ' sayfa';
  }

  // `ozel` (products and labels) prints a list of its own instead of the chosen source.
  function sayfalar(hedef, olcek, ozel) {
    const s = sablonBul(ayar.sablon);
    const b = ozel || basilacaklar();
    const d = yerlesim(s, b.etiketler.length, $('atla').value);
    ozetYaz(b.urunler.length, b.etiketler.length, d.sayfa);
    if (!b.etiketler.length) {
      hedef.innerHTML = '<div class="bos"><b>Basılacak etiket yok</b><p>Ürünler ekranında ürün seçin ya da soldan başka bir kaynak seçin.</p></div>';
      return b.etiketler;
    }
    const tarih = bugun();
    const html = new Map();
    const sayfaStil = 'width:' + s.pw + 'mm;height:' + s.ph + 'mm' + (olcek ? ';zoom:' + olcek : '');
    const kal = kalibrasyon(s);
    const ko = kal.olcek / 100;
    const mm = (v) => Math.round(v * 1000) / 1000;
    // The offset is a transform rather than a changed position: text lines snap to whole CSS
    // pixels (0.26 mm) when positioned, but move exactly when transformed.
    const donustur = kal.x === 0 && kal.y === 0 && ko === 1 ? ''
      : ';transform:translate(' + kal.x + 'mm,' + kal.y + 'mm)' + (ko === 1 ? '' : ' scale(' + ko + ')') + ';transform-origin:0 0';
    const parca = [];
    let acik = -1;
    for (let i = 0; i < b.etiketler.length; i++) {
      const u = b.etiketler[i];
      const k = d.konum[i];
      if (k.sayfa !== acik) {
        if (acik >= 0) parca.push('</div>');
        // Sheets the skipped cells fill completely cannot happen (skip < labels per sheet).
        acik = k.sayfa;
        parca.push('<div class="sayfa" style="' + sayfaStil + '">');
      }
      let e = html.get(u);
      if (e === undefined) {
        e = etiketHtml(u, s, tarih);
        html.set(u, e);
      }
      parca.push('<div class="hucre" style="left:' + mm(k.sol * ko) + 'mm;top:' + mm(k.ust * ko) + 'mm;width:' + s.w + 'mm;height:' + s.h + 'mm' + donustur + '">' + e + '</div>');
    }
    parca.push('</div>');
    if (olcek) {
      const sigmayan = [];
      for (const [u, e] of html) if (e.indexOf('class="bk-yok"') >= 0) sigmayan.push(u.ad);
      if (sigmayan.length) {
        parca.unshift('<div class="bk-uyari" id="bkUyari">' + sigmayan.length + ' ürünün barkodu bu etikete ' + dpiSec(s) +
          ' dpi’de okunur boyutta sığmıyor ve basılmayacak: ' + esc(sigmayan.slice(0, 3).join(', ')) + (sigmayan.length > 3 ? '…' : '') +
          '. Daha büyük bir şablon ya da daha yüksek yazıcı çözünürlüğü seçin.</div>');
      }
    }
    hedef.innerHTML = parca.join('');
    return b.etiketler;
  }

  function onizle() {
    const alan = $('onizleme');
    const s = sablonBul(ayar.sablon);
    const olcek = Math.min(1.6, Math.max(0.3, (alan.clientWidth - 44) / (s.pw * 3.78)));
    sayfalar(alan, Math.round(olcek * 1000) / 1000);
  }

  // The inner margin as typed, in either notation, within 0..6 mm; prefixes typed on the way are
  // followed, a finished entry that cannot be stored is refused with the reason and the field
  // shows again the margin stored before it.
  let boslukOnce = null;
  function boslukOku(e) {
    const bitti = e && e.type === 'change';
    if (boslukOnce === null) boslukOnce = ayar.bosluk;
    const t = $('bosluk').value.trim();
    const n = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)$/.test(t) ? TK.sayi(t) : NaN;
    const hata = !Number.isFinite(n) ? 'İç boşluk bir sayı olmalı.' : n < 0 || n > 6 ? 'İç boşluk 0 ile 6 mm arasında olmalı.' : '';
    if (!hata) ayar.bosluk = n;
    else if (bitti) {
      ayar.bosluk = boslukOnce;
      if (e.target === $('bosluk')) TK.bildir(hata, 'h');
    }
    if (bitti) {
      boslukOnce = null;
      if (e.target === $('bosluk')) $('bosluk').value = String(ayar.bosluk);
    }
  }

  function ayarlariOku(e) {
    ayar.sablon = $('sablon').value;
    boslukOku(e);
    for (const g of GORUNUM) ayar[g] = $(g).checked;
    ayar.renk = $('renk').value;
    kaynakIsaretle();
    ayarKaydet();
    onizle();
  }

  function sayfaKurali(s) {
    let stil = $('sayfaStil');
    if (!stil) {
      stil = document.createElement('style');
      stil.id = 'sayfaStil';
      document.head.appendChild(stil);
    }
    stil.textContent = '@page{size:' + s.pw + 'mm ' + s.ph + 'mm;margin:0}';
  }

  // The alignment sheet goes through the print container, the page rule and the print function
  // as labels do; it marks nothing as printed.
  let hizalaZaman = null;
  function hizalamaYazdir() {
    const s = sablonBul(ayar.sablon);
    $('baski').innerHTML = '<div class="sayfa" style="width:' + s.pw + 'mm;height:' + s.ph + 'mm">' + hizalamaSvg(s, kalibrasyon(s)) + '</div>';
    sayfaKurali(s);
    clearTimeout(hizalaZaman);
    hizalaZaman = setTimeout(() => {
      hizalaZaman = null;
      window.print();
    }, 60);
  }

