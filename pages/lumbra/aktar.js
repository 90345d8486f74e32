// Import dialog and export: rows from a paste, CSV or spreadsheet file into the product list.
  // Import dialog
  let aktarSatirlar = [];
  let aktarHam = []; // the rows read, before their columns are taken apart
  let aktarDosyaAdi = ''; // the spreadsheet file they came from
  let aktarEksik = false; // the mapping step is shown without a price column
  const aktarEsleme = TK.eslemeAdimi($('aktarEsleme'), 'aktarEsle', () => aktarHesapla());
  function aktarAc() {
    $('aktarMetin').value = '';
    $('aktarDosya').value = '';
    aktarOn();
    dialogAc('dlgAktar');
    setTimeout(() => $('aktarMetin').focus(), 30);
  }

  // The rows the import takes, after the user's choice for rows whose barcode a spreadsheet
  // destroyed (left out, or taken without a barcode).
  function aktarilacaklar(satirlar, bozukSecimi) {
    if (bozukSecimi === 'barkodsuz') return satirlar;
    return satirlar.filter((r) => !r.barkodBozuk);
  }

  // "a, b, c" and "…" after the first few.
  function ornekler(liste, n) {
    return liste.slice(0, n).join(', ') + (liste.length > n ? ', …' : '');
  }

  function aktarOn() {
    aktarHam = TK.aktarimSatirlari($('aktarMetin').value);
    aktarDosyaAdi = '';
    aktarHesapla();
  }

  // The rows taken apart into products: by their header, or as the user mapped the columns.
  function aktarHesapla() {
    const e = aktarEsleme.guncelle(aktarHam);
    aktarEksik = aktarEsleme.fiyatYok();
    aktarSatirlar = TK.urunleriCoz(aktarHam, e || undefined);
    aktarOnGoster(aktarDosyaAdi);
  }

  // The preview of the parsed rows; `dosya` names the spreadsheet file they came from.
  function aktarOnGoster(dosya) {
    const r = aktarSatirlar;
    $('aktarOnizleme').classList.remove('hata');
    const bozuk = r.filter((s) => s.barkodBozuk);
    const kontrol = r.filter((s) => s.barkod && TK.barkodDenetle(s.barkod));
    $('aktarBozukSecim').hidden = bozuk.length === 0;
    const uyari = [];
    if (bozuk.length) {
      uyari.push('<b>' + bozuk.length + '</b> satırın barkodu tablo programında bilimsel gösterime dönmüş ve rakamları yitmiş; geri getirilemez (' +
        esc(ornekler(bozuk.map((s) => s.barkodBozuk + (s.ad ? ' ' + s.ad : '')), 3)) + '). Tablo programında barkod sütununu “Metin” yapıp yeniden kaydedin.');
    }
    if (kontrol.length) {
      uyari.push('<b>' + kontrol.length + '</b> satırda EAN kontrol hanesi hatalı, Code 128 olarak basılır: ' +
        esc(ornekler(kontrol.map((s) => s.barkod + (s.ad ? ' ' + s.ad : '')), 3)) + '.');
    }
    const sifirli = r.filter((s) => s.barkodSifirli);
    const supheli = r.filter((s) => s.barkodSupheli);
    if (sifirli.length) {
      uyari.push('<b>' + sifirli.length + '</b> satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmişti; sıfırlar geri kondu: ' +
        esc(ornekler(sifirli.map((s) => s.barkodSifirli + ' → ' + s.barkod), 3)) + '.');
    }
    if (supheli.length) {
      uyari.push('<b>' + supheli.length + '</b> satırın barkodu sayı hücresinde baştaki sıfırlarını yitirmiş olabilir, geçerli bir kod bulunamadı: ' +
        esc(ornekler(supheli.map((s) => s.barkod + (s.ad ? ' ' + s.ad : '')), 3)) + '. Tablo programında barkod sütununu “Metin” yapıp yeniden kaydedin.');
    }
    $('aktarUyari').innerHTML = uyari.join('<br>');
    $('aktarUyari').hidden = uyari.length === 0;
    // Read without a price column, every row would be a zero or nothing at all.
    if (aktarEksik) {
      $('aktarOnizleme').innerHTML = (dosya ? esc(dosya) + ' · ' : '') + '<b>' + (aktarHam.length - 1) +
        '</b> satır okundu · fiyat sütunu tanınmadı: aşağıda her sütunun ne olduğunu seçin.';
      $('aktarUygula').disabled = true;
      return;
    }
    if (!r.length) {
      $('aktarOnizleme').textContent = dosya ? dosya + ': okunacak ürün satırı yok.' : 'Henüz okunacak satır yok.';
      $('aktarUygula').disabled = true;
      return;
    }
    const on = iceAktarUygula(urunler, aktarilacaklar(r, $('aktarBozuk').value), { deneme: true, simdi: 0, kimlik: () => '' });
    $('aktarOnizleme').innerHTML = (dosya ? esc(dosya) + ' · ' : '') + '<b>' + r.length + '</b> satır okundu · <b>' + on.eklenen + '</b> yeni ürün · <b>' +
      on.guncellenen + '</b> güncelleme' + (on.atlanan ? ' · <b>' + on.atlanan + '</b> satır alınmayacak (adı ya da fiyatı yok)' : '') +
      '. İlk satır: ' + esc(r[0].ad) + ' · ' + esc(TK.para(r[0].fiyat));
    $('aktarUygula').disabled = false;
  }

  // UTF-8 first; a file with bytes that are not UTF-8 is the spreadsheet's Turkish ANSI code page.
  function dosyaCoz(bayt) {
    return TK.dosyaMetni(bayt);
  }

  function dosyaOku() {
    const f = $('aktarDosya').files && $('aktarDosya').files[0];
    if (f) dosyaAl(f);
  }

  // A chosen or dropped file. Spreadsheet files become rows directly and never pass through the
  // text box (its layout of a long list would cost seconds); a file that cannot be read says so.
  async function dosyaAl(f) {
    let bayt;
    try {
      bayt = new Uint8Array(await f.arrayBuffer());
    } catch (e) {
      TK.bildir('Dosya okunamadı.', 'h');
      return;
    }
    if (!TABLO.tabloMu(bayt, f.name)) {
      metinDosyasi(f);
      return;
    }
    $('aktarMetin').value = '';
    try {
      aktarHam = await TABLO.oku(bayt);
      aktarDosyaAdi = f.name;
      aktarHesapla();
    } catch (e) {
      aktarHam = [];
      aktarDosyaAdi = '';
      aktarHesapla();
      $('aktarOnizleme').textContent = e.message;
      $('aktarOnizleme').classList.add('hata');
      TK.bildir(e.message, 'h');
    }
  }

  function metinDosyasi(f) {
    const r = new FileReader();
    r.onload = () => {
      const bayt = new Uint8Array(r.result);
      // A spreadsheet file or an image would fill the box with noise and "import" it.
      const neden = TK.ikiliDosya(bayt);
      if (neden) {
        $('aktarDosya').value = '';
        TK.bildir(neden, 'h');
        return;
      }
      $('aktarMetin').value = dosyaCoz(bayt);
      aktarOn();
    };
    r.onerror = () => TK.bildir('Dosya okunamadı.', 'h');
    r.readAsArrayBuffer(f);
  }

  function aktarUygula() {
    if (!aktarSatirlar.length || aktarEksik) return;
    geriAlHazirla('İçe aktarma');
    const sonuc = iceAktarUygula(urunler, aktarilacaklar(aktarSatirlar, $('aktarBozuk').value),
      { simdi: Date.now(), mensei: ayar.mensei, kimlik: TK.kimlik });
    aktarSatirlar = [];
    aktarHam = [];
    const kayit = kaydet();
    ciz();
    dialogKapat('dlgAktar');
    kayit.then((tamam) => {
      if (!tamam) return;
      // Success is green only when a product or a price came in.
      if (sonuc.eklenen + sonuc.guncellenen > 0) {
        TK.bildir(sonuc.eklenen + ' ürün eklendi, ' + sonuc.guncellenen + ' ürünün fiyatı güncellendi.', 'ok');
      } else {
        TK.bildir('Hiçbir ürün eklenmedi, hiçbir fiyat değişmedi.');
      }
    });
  }

  // Export
  async function disaAktar() {
    const ad = 'urunler-' + new Date().toISOString().slice(0, 10) + '.csv';
    const yol = await TK.disaKaydet(ad, TK.csvYaz(urunler));
    if (yol) TK.bildir('Kaydedildi: ' + yol, 'ok');
    else TK.bildir('Dosya kaydedilemedi.', 'h');
  }

