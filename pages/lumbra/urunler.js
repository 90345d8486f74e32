// Sections and the product table: filters, rows, counts and redraws.
  // ---- Sections -----------------------------------------------------------------------------------
  let bolum = 'urunler';
  function bolumGoster(ad) {
    bolum = ad;
    for (const b of ['urunler', 'yazdir', 'ayarlar']) $(b).hidden = b !== ad;
    for (const g of document.querySelectorAll('.gez')) g.classList.toggle('secili', g.dataset.bolum === ad);
    $('icerik').scrollTop = 0;
    if (ad === 'yazdir') {
      // Labels whose price changed are what is most often due; a selection made for another reason
      // must not turn a 51-label run into a 299-label one.
      if (urunler.some(degisti)) kaynakSec('degisen');
      onizle();
    }
  }

  // ---- Product table ----------------------------------------------------------------------------
  function kosullar() {
    const aranan = TK.kucuk($('ara').value.trim());
    const katli = TK.katla(aranan);
    return {
      aranan,
      katli,
      filtre: $('filtre').value,
      kategori: $('kategori').value,
      secim,
    };
  }

  function suzulmus() {
    const k = kosullar();
    // The whole list in one step of the start-up preparation; prepared texts are only compared.
    // Without a search text nothing is read, and the start-up table does not wait for them.
    if (k.aranan) aramaHazirla(0, urunler.length);
    return suz(urunler, k, hazirKucuk, hatali, hazirKatli);
  }

  function satirHtml(u, i) {
    const b = u.barkod == null ? '' : String(u.barkod);
    const ind = indirimde(u);
    let h = '<tr data-s="' + i + '" data-id="' + esc(u.id) + '"' + (secim.has(u.id) ? ' class="sec"' : '') + '>';
    h += '<td class="c-sec"><input type="checkbox" class="sc" aria-label="Seç: ' + esc(u.ad) + '"' + (secim.has(u.id) ? ' checked' : '') + '></td>';
    h += '<td class="c-bk">' + (b ? esc(b) : '<span class="soluk">—</span>');
    if (b && hatali(u)) h += '<span class="rozet kirmizi unlem" title="Barkod doğrulanamadı">!</span>';
    else if (b && TK.barkodDenetle(b)) h += '<span class="rozet kirmizi unlem" title="' + esc(TK.barkodDenetle(b)) + '">!</span>';
    h += '</td><td class="c-ad"><b>' + esc(u.ad) + '</b>';
    if (degisti(u)) h += '<span class="rozet kirmizi">yeni fiyat</span>';
    if (ind) h += '<span class="rozet mor">%' + indirimYuzde(u) + ' indirim</span>';
    h += '</td><td class="sag">' + (ind ? '<s>' + esc(TK.para(u.eski)) + '</s>' : '') + '<b>' + esc(TK.para(u.fiyat)) + '</b></td>';
    // "/ kg" stays together when a long unit price has to wrap.
    h += '<td class="sag soluk">' + esc(TK.birimFiyat(u)).replace(' / ', ' /\u00a0') + '</td>';
    h += '<td class="soluk">' + esc([u.raf, u.kategori].filter((x) => x).join(' · ')) + '</td>';
    h += '<td class="orta"><input type="number" class="adet" aria-label="Etiket adedi: ' + esc(u.ad) + '" min="1" max="99" value="' + (u.adet == null ? 1 : adetSinirla(u.adet)) + '"></td>';
    h += '<td><button class="btn kucuk duzenle" type="button" aria-label="Düzenle: ' + esc(u.ad) + '">Düzenle</button></td></tr>';
    return h;
  }

  function ciz() {
    tabloCiz();
    sayac();
  }

  // The table alone: searching and filtering change what is shown, never the counters.
  function tabloCiz() {
    gorunum = suzulmus();
    gorunen = gorunum.slice(0, SINIR);
    let h = '';
    for (let i = 0; i < gorunen.length; i++) h += satirHtml(gorunen[i], i);
    if (gorunum.length > SINIR) {
      h += '<tr><td class="son" colspan="8">İlk 600 ürün gösteriliyor — aramayı daraltın (' + gorunum.length + ' sonuç).</td></tr>';
    } else if (gorunum.length === 0 && urunler.length > 0) {
      h += '<tr><td class="son" colspan="8">Bu aramaya ya da süzgece uyan ürün yok.</td></tr>';
    }
    $('satirlar').innerHTML = h;
    const bos = urunler.length === 0;
    // An empty list because the stored one could not be read must not look like a shop without
    // products.
    const okunamadi = bos && TK.veriOkunamadi('urunler');
    $('bosDurum').hidden = !bos || okunamadi;
    $('okunamadiDurum').hidden = !okunamadi;
    $('tablo').hidden = bos;
    hepsiKutusu();
  }

  function hepsiKutusu() {
    $('hepsiSec').checked = gorunum.length > 0 && gorunum.every((u) => secim.has(u.id));
  }

  let kategoriMetni = null;
  function sayac() {
    let degisen = 0;
    let indirimli = 0;
    const kat = new Set();
    for (const u of urunler) {
      if (degisti(u)) degisen++;
      if (indirimde(u)) indirimli++;
      if (u.kategori) kat.add(String(u.kategori));
    }
    $('hapUrun').textContent = urunler.length;
    $('hapDegisen').textContent = degisen;
    $('hapDegisen').hidden = degisen === 0;
    $('ozUrun').textContent = urunler.length;
    $('ozDegisen').textContent = degisen;
    $('ozIndirim').textContent = indirimli;
    $('ozSecili').textContent = secim.size;
    $('btnToplu').disabled = secim.size === 0;
    $('kySecili').textContent = urunler.filter((u) => secim.has(u.id)).length + ' ürün';
    $('kyDegisen').textContent = degisen + ' ürün';
    $('kyIndirim').textContent = indirimli + ' ürün';
    $('kyHepsi').textContent = urunler.length + ' ürün';
    const liste = Array.from(kat).sort(new Intl.Collator('tr').compare);
    const yeni = liste.join('\n');
    if (yeni !== kategoriMetni) {
      kategoriMetni = yeni;
      const sec = $('kategori');
      const onceki = sec.value;
      sec.innerHTML = '<option value="">Tüm kategoriler</option>' +
        liste.map((k) => '<option value="' + esc(k) + '">' + esc(k) + '</option>').join('');
      sec.value = liste.indexOf(onceki) >= 0 ? onceki : '';
      $('kategoriOneri').innerHTML = liste.map((k) => '<option value="' + esc(k) + '"></option>').join('');
    }
  }

  let cizZaman = null;
  function cizGecikmeli() {
    clearTimeout(cizZaman);
    cizZaman = setTimeout(() => {
      cizZaman = null;
      tabloCiz();
    }, 120);
  }

