// Pure import rules: header words, column mapping, products from rows, CSV export, unit prices.
  // Header words per product field, in the order the fields are tried.
  const ALAN = [
    ['barkod', ['barkod', 'barcode', 'ean', 'barkodu', 'barkod no', 'gtin']],
    ['ad', ['ad', 'adı', 'urun', 'ürün', 'ürün adı', 'urun adi', 'stok adı', 'stok adi', 'malzeme', 'açıklama',
      'name', 'ürünadı']],
    ['fiyat', ['fiyat', 'satış fiyatı', 'satis fiyati', 'satış', 'price', 'perakende', 'perakende fiyat',
      'kdv dahil fiyat', 'yeni fiyat']],
    ['eski', ['eski fiyat', 'eski', 'liste fiyatı', 'liste fiyati', 'önceki fiyat', 'old price']],
    ['birim', ['birim', 'unit', 'ölçü', 'olcu']],
    ['miktar', ['miktar', 'net miktar', 'gramaj', 'hacim', 'içerik']],
    ['mensei', ['menşe', 'mensei', 'menşei', 'üretim yeri', 'origin']],
    ['raf', ['raf', 'raf kodu', 'reyon', 'konum']],
    ['kategori', ['kategori', 'grup', 'stok grubu', 'category']],
    // The rest of the record, as the export writes it after the nine columns above, so that an
    // export or a backup read back finds its own products again (by `id` before the barcode) and
    // weighed goods keep their scale item code. "Kimlik" only: a foreign program's "ID" column
    // numbers its own rows and would pair unrelated products.
    ['id', ['kimlik', 'ürün kimliği']],
    ['tartiKod', ['tartı kodu', 'tarti kodu', 'tartı ürün kodu']],
    ['adet', ['etiket adedi']],
    ['eklendi', ['eklendi', 'eklenme']],
    ['fiyatTarih', ['fiyat tarihi']],
    ['basildi', ['basıldı', 'basildi', 'basılma']],
  ];

  // The fields a column can be read as, with the names the import dialogs show for them.
  const ALAN_ADI = new Map([['barkod', 'Barkod'], ['ad', 'Ürün adı'], ['fiyat', 'Fiyat'], ['eski', 'Eski fiyat'],
    ['birim', 'Birim'], ['miktar', 'Miktar'], ['mensei', 'Menşe'], ['raf', 'Raf'], ['kategori', 'Kategori'],
    ['id', 'Kimlik'], ['tartiKod', 'Tartı kodu'], ['adet', 'Etiket adedi'], ['eklendi', 'Eklendi'],
    ['fiyatTarih', 'Fiyat tarihi'], ['basildi', 'Basıldı']]);

  // Column of each recognised field in a header row ({ ad: 1, fiyat: 3, ... }); unrecognised
  // fields are absent, and a field keeps the first column that names it.
  //
  // Headers spreadsheets write around the words ("Satış Fiyatı (TL)", "Fiyat (₺)", "KDV Dahil
  // Satış Fiyatı", "Fiyat TL") are recognised by the words inside them, once no column matched
  // exactly: currency marks and brackets are ignored, an old-price word wins over a price word,
  // and a purchase price or cost is never taken for the selling price.
  const ICINDE = [
    ['eski', ['eski', 'önceki', 'onceki', 'liste', 'old']],
    ['fiyat', ['fiyat', 'fiyatı', 'fiyati', 'price', 'satış', 'satis', 'perakende']],
    ['barkod', ['barkod', 'barkodu', 'barcode', 'ean', 'gtin']],
    ['ad', ['adı', 'adi', 'ad', 'isim', 'name']],
  ];
  const FIYAT_DEGIL = ['alış', 'alis', 'maliyet', 'cost', 'alım', 'alim'];
  // The header's words, without currency marks, brackets and the currency's name.
  function baslikSozleri(v) {
    return kucuk(v).replace(/[_.()[\]{}₺$€:/\\*#-]+/g, ' ').split(/\s+/).filter((w) => w !== '' && w !== 'tl' && w !== 'try');
  }
  // A cell that holds a number (a price, a barcode, a quantity) rather than a word.
  const SAYI_HUCRESI = /^\s*₺?\s*\d[\d.,\s]*(tl)?\s*$/i;
  function sayiVar(satir) {
    return satir.some((h) => SAYI_HUCRESI.test(metin(h)));
  }
  function sutunlar(satir) {
    const k = {};
    const hucreler = Array.isArray(satir) ? satir : [];
    for (let i = 0; i < hucreler.length; i++) {
      const ad = kucuk(hucreler[i]).replace(/[_.]+/g, ' ').trim();
      for (const [alan, sozler] of ALAN) {
        if (k[alan] === undefined && sozler.indexOf(ad) >= 0) k[alan] = i;
      }
    }
    // A row with a number in it is data ("…;Satış poşeti;1,50"): its words name no column.
    if (sayiVar(hucreler)) return k;
    const alinan = new Set(Object.values(k));
    for (let i = 0; i < hucreler.length; i++) {
      if (alinan.has(i)) continue;
      const sozler = baslikSozleri(hucreler[i]);
      for (const [alan, aranan] of ICINDE) {
        if (!sozler.some((w) => aranan.indexOf(w) >= 0)) continue;
        if ((alan === 'fiyat' || alan === 'eski') && sozler.some((w) => FIYAT_DEGIL.indexOf(w) >= 0)) break;
        if (k[alan] === undefined) {
          k[alan] = i;
          alinan.add(i);
        }
        break;
      }
    }
    return k;
  }

  function birimCoz(v) {
    const b = kucuk(v);
    if (b.startsWith('kg') || b.startsWith('kilo')) return 'kg';
    if (b === 'gr' || b === 'g' || b === 'gram') return 'g';
    if (b.startsWith('l')) return 'lt';
    if (b.startsWith('ml') || b.startsWith('mililitre')) return 'ml';
    if (b === 'm' || b === 'metre') return 'm';
    return 'adet';
  }

  // A barcode that a spreadsheet turned into a number and shows as "8,69E+12".
  const BILIMSEL = /^(\d+)(?:[.,](\d+))?e\+(\d+)$/i;

  // The digits of a barcode in that notation, when the text still holds all of them ("8,690123456789E+12");
  // null when the spreadsheet rounded them away ("8,69642E+12": 6 of 13 digits), which no one can
  // restore. Worked on the text, never through a float, so no digit is invented.
  function bilimselRakamlar(t) {
    const m = BILIMSEL.exec(t);
    if (!m) return null;
    const tam = m[1];
    const kesir = m[2] || '';
    // Every digit after the first is written out exactly when there are as many as the exponent
    // says; fewer were rounded away, more would not be a whole number.
    return kesir.length === Number(m[3]) ? tam + kesir : null;
  }

  // The apostrophe csvDegeri puts before a formula-like text, taken off again.
  function formulsuz(t) {
    return t.length > 1 && t.charCodeAt(0) === 39 && FORMUL.test(t.slice(1)) ? t.slice(1) : t;
  }

  // A pasted text may hold surrogates without their other half (a clipboard carries any UTF-16);
  // each becomes U+FFFD, so that a product saved from it can always be read back.
  const YALNIZ_VEKIL = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
  function vekilsiz(t) {
    return t.replace(YALNIZ_VEKIL, '\ufffd');
  }

  // The rows an import reads: a paste or a CSV text as csv splits it, or the rows a spreadsheet
  // file gave (an array of arrays of cell texts) as they are.
  function aktarimSatirlari(v) {
    return Array.isArray(v) ? v.filter(Array.isArray) : csv(v);
  }

  // How an import would read its rows, for the column-mapping step: the first row's cells
  // (`basliklar`, as many as the widest of the first rows), the field each column was recognised
  // as (`esleme`, '' for none), a sample value of each column (`ornekler`), and `esle`: the user
  // has to say what the columns hold. That is so when the first row is a header (it names a field,
  // or it has no number in it while rows under it do) without a price column, and some column's
  // header names nothing: that column may well be the price, under a name nobody can guess
  // ("Tutar"), and reading the file without it would store nothing but zeros.
  const ORNEK_SATIR = 50;
  function sutunDuzeni(v) {
    const satirlar = aktarimSatirlari(v);
    const bas = satirlar.length ? satirlar[0] : [];
    const k = sutunlar(bas);
    const ust = satirlar.slice(1, ORNEK_SATIR + 1);
    const n = Math.max(bas.length, ...ust.map((s) => s.length));
    const esleme = [];
    const basliklar = [];
    const ornekler = [];
    for (let i = 0; i < n; i++) {
      basliklar.push(i < bas.length ? metin(bas[i]).trim() : '');
      esleme.push('');
      const dolu = ust.find((s) => i < s.length && metin(s[i]).trim() !== '');
      ornekler.push(dolu ? metin(dolu[i]).trim() : '');
    }
    for (const [alan, i] of Object.entries(k)) esleme[i] = alan;
    const baslikGibi = !sayiVar(bas) && (Object.keys(k).length > 0 || ust.some(sayiVar));
    const adsiz = basliklar.some((b, i) => esleme[i] === '' && (b !== '' || ornekler[i] !== ''));
    return { basliklar, esleme, ornekler, esle: satirlar.length > 1 && baslikGibi && k.fiyat === undefined && adsiz };
  }

  // GS1 modulo-10 check digit; the rightmost digit weighs 3.
  function eanKontrol(v) {
    const t = metin(v);
    let toplam = 0;
    let agirlik = 3;
    for (let i = t.length - 1; i >= 0; i--) {
      const r = t.charCodeAt(i) - 48;
      if (r >= 0 && r <= 9) toplam += r * agirlik;
      agirlik = 4 - agirlik;
    }
    return (10 - (toplam % 10)) % 10;
  }

  // A code read from a number cell of a spreadsheet has lost its leading zeros: 036000291452
  // arrives as 36000291452 and would be printed as Code 128 that no scanner's reading matches.
  // Zeros in front weigh nothing in the check digit, so the digits are right for every padding or
  // for none. Right: they are padded to the shortest code that holds them ({ kod }), an EAN-8 or
  // else a UPC-A, which is also the EAN-13 with one more zero in front (same bars; the kiosk finds
  // either form). Wrong: { supheli: true }, for the import to warn about, except at eight digits,
  // where the EAN-8 check-digit warning already speaks. A code right at its own length stays
  // (null), and so do numbers too short to be a code that lost zeros (internal codes).
  function sifirlariGeriGetir(t) {
    if (!/^\d{7,12}$/.test(t)) return null;
    if (t.charCodeAt(t.length - 1) - 48 !== eanKontrol(t.slice(0, -1))) return t.length === 8 ? null : { supheli: true };
    const n = t.length <= 8 ? 8 : 12;
    return n === t.length ? null : { kod: '0'.repeat(n - t.length) + t };
  }

  // Product records from a CSV file or a paste, or from the rows a spreadsheet file gave (an
  // array of arrays of cell texts). A first row that names neither the name nor the price column
  // is data, in the order barcode, name, price, old price.
  //
  // With `esleme` (the field of each column, '' or anything unknown for a column not to read) the
  // first row is the header and the columns are read as it says; a field named twice keeps its
  // first column.
  // Counts and times are written as plain whole numbers; anything else in such a cell is ignored.
  const TAM_SAYI = /^\d{1,15}$/;
  function urunleriCoz(v, esleme) {
    const satirlar = aktarimSatirlari(v);
    if (satirlar.length === 0) return [];
    let k = {};
    let ilk = 1;
    if (Array.isArray(esleme)) {
      esleme.forEach((alan, i) => {
        if (ALAN_ADI.has(alan) && k[alan] === undefined) k[alan] = i;
      });
    } else {
      k = sutunlar(satirlar[0]);
      if (k.ad === undefined && k.fiyat === undefined) {
        k = { barkod: 0, ad: 1, fiyat: 2, eski: 3 };
        ilk = 0;
      }
    }
    const hucre = (satir, alan) => {
      const s = k[alan];
      if (s === undefined || s >= satir.length) return '';
      return formulsuz(vekilsiz(metin(satir[s])).trim()).trim();
    };
    const urunler = [];
    for (let i = ilk; i < satirlar.length; i++) {
      const s = satirlar[i];
      let barkod = hucre(s, 'barkod').replace(/\s+/g, '');
      let bozuk = '';
      if (BILIMSEL.test(barkod)) {
        const r = bilimselRakamlar(barkod);
        // Rounded away: the row keeps no barcode and says what it had, so that the page can show
        // it, and two products never meet under the same made-up code.
        if (r === null) bozuk = barkod;
        barkod = r === null ? '' : r;
      }
      // Only a number cell can have lost zeros; a text cell is taken as it was typed.
      let onarildi = '';
      let supheli = '';
      if (!bozuk && Array.isArray(s.sayisal) && s.sayisal.includes(k.barkod)) {
        const r = sifirlariGeriGetir(barkod);
        if (r && r.kod) {
          onarildi = barkod;
          barkod = r.kod;
        } else if (r) {
          supheli = barkod;
        }
      }
      const u = {
        barkod,
        ad: hucre(s, 'ad'),
        fiyat: sayi(hucre(s, 'fiyat')),
        eski: sayi(hucre(s, 'eski')),
        birim: birimCoz(hucre(s, 'birim')),
        miktar: sayi(hucre(s, 'miktar')),
        mensei: hucre(s, 'mensei'),
        raf: hucre(s, 'raf'),
        kategori: hucre(s, 'kategori'),
      };
      if (bozuk) u.barkodBozuk = bozuk;
      if (onarildi) u.barkodSifirli = onarildi;
      if (supheli) u.barkodSupheli = supheli;
      // Taken only when the cell holds one, so that a file without these columns reads as before.
      const id = hucre(s, 'id');
      if (id !== '') u.id = id;
      const tartiKod = hucre(s, 'tartiKod').replace(/\s+/g, '');
      if (tartiKod !== '') u.tartiKod = tartiKod;
      for (const a of ['adet', 'eklendi', 'fiyatTarih', 'basildi']) {
        const t = hucre(s, a);
        if (TAM_SAYI.test(t)) u[a] = Number(t);
      }
      if (u.ad !== '' || u.barkod !== '' || bozuk) urunler.push(u);
    }
    return urunler;
  }

  // A text cell a spreadsheet would run as a formula (=, +, -, @, and tab or carriage return at
  // the start, which some programs skip before looking) gets a leading apostrophe, which the
  // spreadsheet shows as text; numbers are written as they are. urunleriCoz drops the apostrophe
  // again, so an export imported back gives the same products.
  const FORMUL = /^[=+\-@\t\r]/;
  function csvDegeri(v) {
    if (typeof v === 'number') return String(v);
    let t = metin(v);
    if (FORMUL.test(t)) t = "'" + t;
    // A carriage return alone also ends a row when the file is read back, so it is quoted too.
    return /[;"\n\r]/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
  }

  // Products as a semicolon CSV whose header the import recognises again. Every field of the
  // record is written; the columns after "Kategori" came later and stay at the end, so a reader
  // that knows only the first nine still finds them where they always were.
  const ZAMAN = (v) => (typeof v === 'number' && Number.isFinite(v) && v >= 0 ? String(Math.round(v)) : '');
  function csvYaz(urunler) {
    const satirlar = ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori;Kimlik;Tartı kodu;Etiket adedi;Eklendi;Fiyat tarihi;Basıldı'];
    const liste = Array.isArray(urunler) ? urunler : [];
    for (const u0 of liste) {
      const u = u0 && typeof u0 === 'object' ? u0 : {};
      const fiyat = u.fiyat === undefined || u.fiyat === null ? '' : para(u.fiyat, true);
      const eski = sayi(u.eski) === 0 ? '' : para(u.eski, true);
      const miktar = sayi(u.miktar);
      satirlar.push([
        csvDegeri(u.barkod),
        csvDegeri(u.ad),
        fiyat,
        eski,
        csvDegeri(u.birim),
        miktar === 0 ? '' : String(miktar),
        csvDegeri(u.mensei),
        csvDegeri(u.raf),
        csvDegeri(u.kategori),
        u.id === undefined || u.id === null ? '' : csvDegeri(u.id),
        u.tartiKod === undefined || u.tartiKod === null ? '' : csvDegeri(u.tartiKod),
        ZAMAN(u.adet),
        ZAMAN(u.eklendi),
        ZAMAN(u.fiyatTarih),
        ZAMAN(u.basildi),
      ].join(';'));
    }
    return satirlar.join('\r\n');
  }

  // The unit price the price-label regulation asks for: per kilogram, litre or metre.
  function birimFiyat(u) {
    const p = u && typeof u === 'object' ? u : {};
    const q = sayi(p.miktar);
    const f = sayi(p.fiyat);
    if (q === 0 || f === 0) return '';
    switch (p.birim) {
      case 'g': return para((f / q) * 1000) + ' / kg';
      case 'ml': return para((f / q) * 1000) + ' / lt';
      case 'kg': return para(f / q) + ' / kg';
      case 'lt': return para(f / q) + ' / lt';
      case 'm': return para(f / q) + ' / m';
      default: return '';
    }
  }

