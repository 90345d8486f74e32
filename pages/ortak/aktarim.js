// TK: what the label program and the kiosk share. The host joins this text into either page as
// an inline script, directly before the page's own script, so it must never contain the closing
// tag of a script element nor an HTML comment opener.
//
// The file has two halves. The first is pure: parsing, formatting, barcode encoding and the SVG
// geometry take values and return values, touch neither the document nor storage, and never
// throw (user text, spreadsheet pastes and scanned codes all end up here). The second half talks
// to the world: the host's bindings or, in an ordinary browser, localStorage and a download.
(function (kuresel) {
  'use strict';

  // ---------------------------------------------------------------------------------------------
  // Pure half
  // ---------------------------------------------------------------------------------------------

  // Text form of anything, for functions that must not throw: nothing is "", and values whose
  // conversion throws (an object without a prototype, a hostile toString) are "" as well.
  function metin(v) {
    if (v === undefined || v === null) return '';
    if (typeof v === 'string') return v;
    try {
      return String(v);
    } catch (e) {
      return '';
    }
  }

  const SAYI_BASI = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?/;
  const TR_GRUPLU = /,\d{1,3}$/;
  const EN_GRUPLU = /^\d{1,3}(?:,\d{3})+(?:\.\d+)?$/;

  // Prices and quantities as people type them or spreadsheets paste them: "1.234,50",
  // "1,234.50", "89,90 TL", "₺ 12". Whatever cannot be read is 0.
  // Plain digits, or digits with one or two decimals after a comma: nothing below can change how
  // they read, and most spreadsheet cells look like this.
  const SADE = /^\d{1,15}(?:,\d{1,2})?$/;

  function sayi(v) {
    if (typeof v === 'number') return Number.isFinite(v) ? v + 0 : 0;
    if (v === '') return 0;
    if (typeof v === 'string' && SADE.test(v)) return Number(v.replace(',', '.'));
    let t = metin(v).trim().replace(/[₺\s]/g, '').replace(/tl/gi, '');
    if (t === '') return 0;
    if (TR_GRUPLU.test(t) && t.indexOf('.') >= 0) {
      t = t.replace(/\./g, '').replace(',', '.');
    } else if (EN_GRUPLU.test(t)) {
      t = t.replace(/,/g, '');
    } else {
      t = t.replace(',', '.');
    }
    const m = SAYI_BASI.exec(t);
    if (!m) return 0;
    const n = Number(m[0]);
    return Number.isFinite(n) ? n + 0 : 0;
  }

  // Digits of a whole number without sign, in full even where the number's text uses an exponent
  // ("1e+21"): the shortest digits that read back as the number, then zeros, as a person wrote it.
  function tamRakamlar(n) {
    const t = String(Math.abs(n));
    const e = t.indexOf('e+');
    if (e < 0) return t;
    const m = t.slice(0, e);
    const nokta = m.indexOf('.');
    const kesir = nokta < 0 ? 0 : m.length - nokta - 1;
    return m.replace('.', '') + '0'.repeat(Number(t.slice(e + 2)) - kesir);
  }

  // Whole cents as decimal digits (no sign), half-way cases upwards. Going through the decimal
  // text ("1.005e2") rounds what the user sees, not the binary neighbour of it (1.005 * 100 is
  // 100.49999...). Whole numbers need no rounding.
  function kurusRakamlari(n) {
    if (Number.isInteger(n)) return tamRakamlar(n) + '00';
    let k = Math.round(Number(n + 'e2'));
    if (!Number.isFinite(k)) k = Math.round(n * 100);
    return tamRakamlar(k);
  }

  function binlik(rakamlar) {
    let r = '';
    let i = rakamlar.length;
    while (i > 3) {
      r = '.' + rakamlar.slice(i - 3, i) + r;
      i -= 3;
    }
    return rakamlar.slice(0, i) + r;
  }

  // Money in the Turkish form: "₺1.234,50", or "1.234,50" when birimsiz. Formatted by hand
  // rather than with Intl so that both engines of the shell (and any browser) print the same.
  function para(v, birimsiz) {
    const n = sayi(v);
    const s = kurusRakamlari(n).padStart(3, '0');
    const sifir = /^0+$/.test(s);
    const r = (n < 0 && !sifir ? '-' : '') + binlik(s.slice(0, -2)) + ',' + s.slice(-2);
    return birimsiz ? r : '₺' + r;
  }

  const ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  function esc(v) {
    return metin(v).replace(/[&<>"']/g, (c) => ESC[c]);
  }

  // Turkish lower case: I is ı and İ is i (and I with a combining dot above is i). Done by hand
  // before the general lower-casing so that no engine's locale data can change the outcome.
  function kucuk(v) {
    if (!v) return '';
    return metin(v)
      .replace(/I\u0307|[Iİ]/g, (c) => (c === 'I' ? 'ı' : 'i'))
      .toLowerCase();
  }

  // Lower case with the Turkish letters folded to their plain Latin neighbours (ı i, ş s, ğ g,
  // ü u, ö o, ç c, and the circumflexed â î û), for searches typed without a Turkish keyboard.
  const KATLA = { ı: 'i', ş: 's', ğ: 'g', ü: 'u', ö: 'o', ç: 'c', â: 'a', î: 'i', û: 'u' };
  const KATLANAN = /[ışğüöçâîû]/g;
  function katla(v) {
    return kucuk(v).replace(KATLANAN, (c) => KATLA[c]);
  }

  // Separator of a CSV text, from its first line: the most frequent of tab, semicolon and comma,
  // ties in that order; none of them means tab (a single-column paste).
  function ayiriciSec(t) {
    let son = t.indexOf('\n');
    if (son < 0) son = t.length;
    if (son > 0 && t.charCodeAt(son - 1) === 13) son--;
    let sekme = 0;
    let noktaliVirgul = 0;
    let virgul = 0;
    for (let i = 0; i < son; i++) {
      const c = t.charCodeAt(i);
      if (c === 9) sekme++;
      else if (c === 59) noktaliVirgul++;
      else if (c === 44) virgul++;
    }
    if (sekme >= noktaliVirgul && sekme >= virgul) return 9;
    if (noktaliVirgul >= virgul) return 59;
    return 44;
  }

  // CSV and spreadsheet pastes: rows of untrimmed fields. Quotes may open anywhere in a field and
  // may hold separators and line ends; LF, CR and CR LF all end a row; rows with nothing but
  // blanks and separators are dropped.
  function csv(v) {
    let t = metin(v);
    if (t.charCodeAt(0) === 0xfeff) t = t.slice(1);
    const ayirici = ayiriciSec(t);
    const satirlar = [];
    const n = t.length;
    let satir = [];
    let alan = '';
    let bas = 0; // start of the part of the current field not yet copied into alan
    let tirnakta = false;
    let dolu = false; // the row has a non-blank character somewhere
    const satirBitir = () => {
      if (dolu) satirlar.push(satir);
      satir = [];
      dolu = false;
    };
    const alanBitir = (i) => {
      const a = alan + t.slice(bas, i);
      if (!dolu && a.trim() !== '') dolu = true;
      satir.push(a);
      alan = '';
    };
    let i = 0;
    while (i < n) {
      const c = t.charCodeAt(i);
      if (tirnakta) {
        if (c === 34) {
          if (i + 1 < n && t.charCodeAt(i + 1) === 34) {
            alan += t.slice(bas, i + 1);
            i += 2;
          } else {
            alan += t.slice(bas, i);
            tirnakta = false;
            i++;
          }
          bas = i;
        } else {
          i++;
        }
      } else if (c === 34) {
        alan += t.slice(bas, i);
        tirnakta = true;
        bas = ++i;
      } else if (c === ayirici) {
        alanBitir(i);
        bas = ++i;
      } else if (c === 10 || c === 13) {
        alanBitir(i);
        satirBitir();
        i += c === 13 && i + 1 < n && t.charCodeAt(i + 1) === 10 ? 2 : 1;
        bas = i;
      } else {
        i++;
      }
    }
    if (bas < n || alan !== '' || satir.length > 0) {
      alanBitir(n);
      satirBitir();
    }
    return satirlar;
  }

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
  ];

  // The fields a column can be read as, with the names the import dialogs show for them.
  const ALAN_ADI = new Map([['barkod', 'Barkod'], ['ad', 'Ürün adı'], ['fiyat', 'Fiyat'], ['eski', 'Eski fiyat'],
    ['birim', 'Birim'], ['miktar', 'Miktar'], ['mensei', 'Menşe'], ['raf', 'Raf'], ['kategori', 'Kategori']]);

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

  // Product records from a CSV file or a paste, or from the rows a spreadsheet file gave (an
  // array of arrays of cell texts). A first row that names neither the name nor the price column
  // is data, in the order barcode, name, price, old price.
  //
  // With `esleme` (the field of each column, '' or anything unknown for a column not to read) the
  // first row is the header and the columns are read as it says; a field named twice keeps its
  // first column.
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
      return formulsuz(metin(satir[s]).trim()).trim();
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

  // Products as a semicolon CSV whose header the import recognises again.
  function csvYaz(urunler) {
    const satirlar = ['Barkod;Ürün adı;Fiyat;Eski fiyat;Birim;Miktar;Menşe;Raf;Kategori'];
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

  // EAN digit sets (GS1, ISO/IEC 15420): odd left-hand (L), even left-hand (G), right-hand (R),
  // and the first digit's choice of L and G for digits 2 to 7.
  const EL = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111',
    '0001011'];
  const EG = ['0100111', '0110011', '0011011', '0100001', '0011101', '0111001', '0000101', '0010001', '0001001',
    '0010111'];
  const ER = ['1110010', '1100110', '1101100', '1000010', '1011100', '1001110', '1010000', '1000100', '1001000',
    '1110100'];
  const EP = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

  // Code 128 symbol values 0..106 as bar/space widths, bar first (ISO/IEC 15417); 106 is the stop.
  const C128 = [
    '212222', '222122', '222221', '121223', '121322', '131222', '122213', '122312', '132212', '221213',
    '221312', '231212', '112232', '122132', '122231', '113222', '123122', '123221', '223211', '221132',
    '221231', '213212', '223112', '312131', '311222', '321122', '321221', '312212', '322112', '322211',
    '212123', '212321', '232121', '111323', '131123', '131321', '112313', '132113', '132311', '211313',
    '231113', '231311', '112133', '112331', '132131', '113123', '113321', '133121', '313121', '211331',
    '231131', '213113', '213311', '213131', '311123', '311321', '331121', '312113', '312311', '332111',
    '314111', '221411', '431111', '111224', '111422', '121124', '121421', '141122', '141221', '112214',
    '112412', '122114', '122411', '142112', '142211', '241211', '221114', '413111', '241112', '134111',
    '111242', '121142', '121241', '114212', '124112', '124211', '411212', '421112', '421211', '212141',
    '214121', '412121', '111143', '111341', '131141', '114113', '114311', '411113', '411311', '113141',
    '114131', '311141', '411131', '211412', '211214', '211232', '2331112',
  ];
  // The same as module strings, worked out once.
  const C128_BIT = C128.map((g) => {
    let b = '';
    for (let i = 0; i < g.length; i++) b += (i % 2 === 0 ? '1' : '0').repeat(g.charCodeAt(i) - 48);
    return b;
  });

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

  function ean13(t) {
    if (/^\d{12}$/.test(t)) t += eanKontrol(t);
    if (!/^\d{13}$/.test(t) || t.charCodeAt(12) - 48 !== eanKontrol(t.slice(0, 12))) return null;
    const p = EP[t.charCodeAt(0) - 48];
    let bit = '101';
    for (let i = 1; i <= 6; i++) bit += (p[i - 1] === 'L' ? EL : EG)[t.charCodeAt(i) - 48];
    bit += '01010';
    for (let i = 7; i <= 12; i++) bit += ER[t.charCodeAt(i) - 48];
    return { bit: bit + '101', yazi: t, tur: 'ean13' };
  }

  function ean8(t) {
    if (/^\d{7}$/.test(t)) t += eanKontrol(t);
    if (!/^\d{8}$/.test(t) || t.charCodeAt(7) - 48 !== eanKontrol(t.slice(0, 7))) return null;
    let bit = '101';
    for (let i = 0; i < 4; i++) bit += EL[t.charCodeAt(i) - 48];
    bit += '01010';
    for (let i = 4; i < 8; i++) bit += ER[t.charCodeAt(i) - 48];
    return { bit: bit + '101', yazi: t, tur: 'ean8' };
  }

  // Code 128 in one code set: C for even runs of at least four digits, B for everything else
  // printable; no switching inside a code.
  function code128(t) {
    if (t === '' || /[^\x20-\x7e]/.test(t)) return null;
    const degerler = [];
    if (t.length >= 4 && t.length % 2 === 0 && /^\d+$/.test(t)) {
      degerler.push(105);
      for (let i = 0; i < t.length; i += 2) degerler.push((t.charCodeAt(i) - 48) * 10 + t.charCodeAt(i + 1) - 48);
    } else {
      degerler.push(104);
      for (let i = 0; i < t.length; i++) degerler.push(t.charCodeAt(i) - 32);
    }
    let toplam = degerler[0];
    for (let i = 1; i < degerler.length; i++) toplam += degerler[i] * i;
    degerler.push(toplam % 103, 106);
    let bit = '';
    for (const d of degerler) bit += C128_BIT[d];
    return { bit, yazi: t, tur: 'code128' };
  }

  function yalnizRakam(t) {
    return /^\d+$/.test(t);
  }

  // UPC-A: twelve digits whose last is the check digit of the first eleven. Its bars are those of
  // the EAN-13 code with a leading zero, so it is drawn as that, but it stays the code it is.
  function upca(t) {
    if (!/^\d{12}$/.test(t) || t.charCodeAt(11) - 48 !== eanKontrol(t.slice(0, 11))) return null;
    const b = ean13('0' + t);
    return b && { bit: b.bit, yazi: t, tur: 'upca' };
  }

  // Which symbology a barcode text is drawn in; null when none can carry it.
  function barkodCoz(v) {
    const t = metin(v).trim();
    if (t.length === 12 && yalnizRakam(t)) return upca(t) || ean13(t) || code128(t);
    if (t.length === 13) return ean13(t) || code128(t);
    if ((t.length === 8 || t.length === 7) && yalnizRakam(t)) return ean8(t) || code128(t);
    return code128(t);
  }

  // A warning for a code that looks like an EAN-13 or EAN-8 but whose check digit is wrong (a
  // typo, or a digit lost on the way); "" for every other code. Such a code still prints, as
  // Code 128, but a scanner reading the product's own EAN will never find it.
  function barkodDenetle(v) {
    const t = metin(v).trim();
    if (/^\d{13}$/.test(t) && t.charCodeAt(12) - 48 !== eanKontrol(t.slice(0, 12))) {
      return 'EAN-13 kontrol hanesi hatalı (doğrusu ' + t.slice(0, 12) + eanKontrol(t.slice(0, 12)) + ' olurdu)';
    }
    if (/^\d{8}$/.test(t) && t.charCodeAt(7) - 48 !== eanKontrol(t.slice(0, 7))) {
      return 'EAN-8 kontrol hanesi hatalı (doğrusu ' + t.slice(0, 7) + eanKontrol(t.slice(0, 7)) + ' olurdu)';
    }
    return '';
  }

  const SESSIZ = 9; // quiet zone, in modules, on each side
  const BOY = 46; // bar height
  const KORUMA_BOY = BOY + 5; // EAN guard bars reach into the text line

  // Size of a barcode's drawing in modules: `modul` with the quiet zones, `cubuk` from the first
  // bar to the last; null when the text cannot be encoded.
  function barkodModul(v) {
    const b = barkodCoz(v);
    return b ? { modul: b.bit.length + 2 * SESSIZ, cubuk: b.bit.length } : null;
  }

  // The barcode as an SVG drawing in module units; "" when the text cannot be encoded. The
  // drawing fills whatever box the page gives it, unless `olcu` fixes the module width and the
  // drawing's height in mm: a printer then gets every module as the same whole number of dots.
  function barkodSvg(v, yaziIle, olcu) {
    const b = barkodCoz(v);
    if (!b) return '';
    const bit = b.bit;
    const n = bit.length;
    const W = n + 2 * SESSIZ;
    const ean = b.tur !== 'code128';
    const on3 = b.tur === 'ean13' || b.tur === 'upca';
    const ortaBas = on3 ? 45 : 31;
    let d = '';
    for (let i = 0; i < n;) {
      if (bit.charCodeAt(i) !== 49) {
        i++;
        continue;
      }
      let j = i + 1;
      while (j < n && bit.charCodeAt(j) === 49) j++;
      const koruma = ean && (i < 3 || i >= n - 3 || (i >= ortaBas && i <= ortaBas + 4));
      d += 'M' + (i + SESSIZ) + ' 0h' + (j - i) + 'v' + (koruma ? KORUMA_BOY : BOY) + 'h-' + (j - i) + 'z';
      i = j;
    }
    const yazili = yaziIle !== false;
    let yazi = '';
    if (yazili) {
      const y = b.tur === 'upca' ? '0' + b.yazi : b.yazi;
      if (on3) {
        const orta = ' y="56" text-anchor="middle" font-size="9.5" letter-spacing="1.6">';
        yazi = '<text x="4" y="56" font-size="9.5">' + y[0] + '</text>' +
          '<text x="33"' + orta + y.slice(1, 7) + '</text>' +
          '<text x="79"' + orta + y.slice(7) + '</text>';
      } else {
        yazi = '<text x="' + W / 2 + '" y="56" text-anchor="middle" font-size="9">' + esc(y) + '</text>';
      }
      yazi = '<g font-family="monospace" fill="#000">' + yazi + '</g>';
    }
    const boyut = olcu ? ' style="width:' + Math.round(W * olcu.modul * 10000) / 10000 + 'mm;height:' +
      Math.round(olcu.yukseklik * 1000) / 1000 + 'mm' + (olcu.stil || '') + '"' : '';
    return '<svg xmlns="http://www.w3.org/2000/svg" class="bk" viewBox="0 0 ' + W + ' ' + (yazili ? 58 : 51) +
      '" preserveAspectRatio="none"' + boyut + '><path fill="#000" d="' + d + '"/>' + yazi + '</svg>';
  }

  // Three-way merge of a product list, so that a page never undoes what another program (the
  // kiosk, a second LUMBRA window) stored meanwhile. `taban` is the list as this page last read or
  // wrote it, `benim` the list in memory, `depo` the list stored now; records are paired by id.
  //  - a product changed on neither side or elsewhere only takes the stored version;
  //  - a product changed here and elsewhere is merged field by field: a field changed on one side
  //    takes that side's value, a field changed on both sides takes this page's value (so a
  //    printed mark set here never carries this page's stale price back over a price fixed
  //    elsewhere);
  //  - a product removed elsewhere stays only when this page changed it; one removed here stays
  //    removed; products added elsewhere come at the end, in stored order.
  // Records without an id cannot be paired: this page's are kept, and stored ones unless this
  // page holds the same record.
  const KENDI = Object.prototype.hasOwnProperty;
  function kayitAnahtari(u) {
    if (!u || typeof u !== 'object') return null;
    const id = u.id;
    return id === undefined || id === null || id === '' ? null : metin(id);
  }
  function degerAyni(a, b) {
    if (a === b) return true;
    if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object') return false;
    try {
      return JSON.stringify(a) === JSON.stringify(b);
    } catch (e) {
      return false;
    }
  }
  function alanAyni(x, y, a) {
    const xVar = KENDI.call(x, a);
    return xVar === KENDI.call(y, a) && (!xVar || degerAyni(x[a], y[a]));
  }
  function kayitAyni(x, y) {
    const ax = Object.keys(x);
    if (ax.length !== Object.keys(y).length) return false;
    for (const a of ax) if (!alanAyni(x, y, a)) return false;
    return true;
  }
  // The merged record: `benim` itself when it already is the result, else a new object.
  function alanBirlestir(taban, benim, depo) {
    const r = {};
    let farkli = false;
    const adlar = new Set(Object.keys(benim));
    for (const a of Object.keys(depo)) adlar.add(a);
    for (const a of Object.keys(taban)) adlar.add(a);
    for (const a of adlar) {
      const kaynak = alanAyni(benim, taban, a) ? depo : benim;
      if (KENDI.call(kaynak, a)) {
        Object.defineProperty(r, a, { value: kaynak[a], writable: true, enumerable: true, configurable: true });
      }
      if (!alanAyni(r, benim, a)) farkli = true;
    }
    return farkli ? r : benim;
  }
  function birlestir(taban, benim, depo) {
    const liste = (v) => (Array.isArray(v) ? v.filter((u) => u && typeof u === 'object') : []);
    const t = new Map();
    for (const u of liste(taban)) {
      const k = kayitAnahtari(u);
      if (k !== null && !t.has(k)) t.set(k, u);
    }
    const d = new Map();
    for (const u of liste(depo)) {
      const k = kayitAnahtari(u);
      if (k !== null && !d.has(k)) d.set(k, u);
    }
    const bende = new Set();
    const anahtarsiz = new Map(); // text of this page's records without an id -> how many
    const sonuc = [];
    for (const u of liste(benim)) {
      const k = kayitAnahtari(u);
      if (k === null) {
        const m = JSON.stringify(u);
        anahtarsiz.set(m, (anahtarsiz.get(m) || 0) + 1);
        sonuc.push(u);
        continue;
      }
      bende.add(k);
      const eski = t.get(k);
      const o = d.get(k);
      if (eski === undefined) sonuc.push(u); // added here
      else if (o === undefined) {
        if (!kayitAyni(u, eski)) sonuc.push(u); // removed elsewhere, but changed here
      } else sonuc.push(alanBirlestir(eski, u, o));
    }
    for (const o of liste(depo)) {
      const k = kayitAnahtari(o);
      if (k === null) {
        // Stored without an id: kept unless this page holds the same record.
        const m = JSON.stringify(o);
        const n = anahtarsiz.get(m) || 0;
        if (n > 0) anahtarsiz.set(m, n - 1);
        else sonuc.push(o);
      } else if (!bende.has(k) && !t.has(k)) sonuc.push(o);
    }
    return sonuc;
  }

  // Why a picked file cannot be read as CSV text, or "" when it can. Spreadsheet files (.xlsx and
  // .ods are zip archives, old .xls a compound file), images and PDFs are known by their first
  // bytes; anything else with NUL or many control bytes near its start is not text either. Text in
  // UTF-16 (a byte-order mark) is text.
  const TABLO = 'Bu bir tablo dosyası (.xlsx, .ods ya da .xls); şimdilik okunamıyor. Tablo programında “Farklı kaydet → CSV” ile kaydedip o dosyayı seçin.';
  const IKILI = [
    [[0x50, 0x4b, 0x03, 0x04], TABLO],
    [[0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1], TABLO],
    [[0x25, 0x50, 0x44, 0x46], 'Bu bir PDF dosyası, ürün listesi değil. CSV ya da TXT dosyası seçin.'],
    [[0x89, 0x50, 0x4e, 0x47], 'Bu bir resim dosyası, ürün listesi değil. CSV ya da TXT dosyası seçin.'],
    [[0xff, 0xd8, 0xff], 'Bu bir resim dosyası, ürün listesi değil. CSV ya da TXT dosyası seçin.'],
    [[0x47, 0x49, 0x46, 0x38], 'Bu bir resim dosyası, ürün listesi değil. CSV ya da TXT dosyası seçin.'],
  ];
  function ikiliDosya(bayt) {
    const b = bayt instanceof Uint8Array ? bayt : new Uint8Array(0);
    for (const [imza, mesaj] of IKILI) {
      if (b.length >= imza.length && imza.every((x, i) => b[i] === x)) return mesaj;
    }
    if (b.length >= 2 && ((b[0] === 0xff && b[1] === 0xfe) || (b[0] === 0xfe && b[1] === 0xff))) return '';
    const n = Math.min(b.length, 8192);
    let kontrol = 0;
    for (let i = 0; i < n; i++) {
      const c = b[i];
      if (c === 0) return 'Bu dosya metin değil, okunamaz. CSV ya da TXT dosyası seçin.';
      if (c < 9 || (c > 13 && c < 32 && c !== 27)) kontrol++;
    }
    return kontrol > n / 100 ? 'Bu dosya metin değil, okunamaz. CSV ya da TXT dosyası seçin.' : '';
  }

  // The text of a picked file: UTF-16 by its byte-order mark, else UTF-8, else (bytes that are not
  // UTF-8) the spreadsheet's Turkish Windows code page.
  function dosyaMetni(bayt) {
    if (bayt.length >= 2 && bayt[0] === 0xff && bayt[1] === 0xfe) return new TextDecoder('utf-16le').decode(bayt);
    if (bayt.length >= 2 && bayt[0] === 0xfe && bayt[1] === 0xff) return new TextDecoder('utf-16be').decode(bayt);
    const t = new TextDecoder('utf-8').decode(bayt);
    return t.indexOf('\ufffd') >= 0 ? new TextDecoder('windows-1254').decode(bayt) : t;
  }

  // Record identifiers: creation time in base 36 and a few random base-36 characters.
  function kimlik() {
    return Date.now().toString(36) + Math.random().toString(36).slice(2, 7);
  }

  // ---------------------------------------------------------------------------------------------
  // World half: storage, files, notifications
  // ---------------------------------------------------------------------------------------------

  // Inside the host the bindings are there before any page script runs.
  const yerelMi = typeof kuresel.tkVeri === 'function';
  const GECIKME = 350; // ms; edits closer together than this become one write
  const bekleyen = new Map(); // document name -> { zaman, adim }

  function depoAdi(ad) {
    return 'tk.' + metin(ad);
  }

  // The host heals a damaged document from its backup while reading it, and tkVeriDurum (a host
  // from before that has none) answers once what the last read found: 'onarildi', 'okunamadi' or
  // ''. The module says each finding once as a notice. A document that could not be read (the
  // host has moved it and its backup aside, and answers "" from then on) is remembered until it
  // is read with content or written, so a page can tell "could not be read" from "nothing stored".
  const BELGE_ADLARI = { urunler: 'Ürün listesi', 'fiyat-istatistik': 'Kayıtlı istatistik' };
  const okunamayan = new Set();
  async function okumaDurumu(ad, t) {
    let d = '';
    if (typeof kuresel.tkVeriDurum === 'function') {
      try {
        d = await kuresel.tkVeriDurum(ad);
      } catch (e) {
        d = '';
      }
    }
    const adi = BELGE_ADLARI[ad] || 'Kayıtlı ayarlar';
    if (d === 'onarildi') bildir(adi + ' hasarlıydı; son sağlam kopyası geri yüklendi.', 'h');
    if (d === 'okunamadi') {
      if (!okunamayan.has(ad)) bildir(adi + ' okunamadı. Hasarlı dosya veri klasöründe saklandı.', 'h');
      okunamayan.add(ad);
    } else if (typeof t === 'string' && t !== '') {
      okunamayan.delete(ad);
    }
  }

  // True while the document could not be read (see above) and nothing has been stored since.
  function veriOkunamadi(ad) {
    return okunamayan.has(metin(ad));
  }

  async function oku(ad) {
    const t = await okuMetin(ad);
    try {
      return t === null ? null : JSON.parse(t);
    } catch (e) {
      return null;
    }
  }

  // The host's answer t to a read of the document ad: what the host found on reading it is told
  // (see okumaDurumu), and the text is given, or null when there is none.
  async function okunanMetin(ad, t) {
    await okumaDurumu(ad, t);
    return typeof t === 'string' && t !== '' ? t : null;
  }

  // The document's text as stored, or null when there is none or it cannot be read. For pages
  // that compare what is stored with what they last read before parsing it.
  async function okuMetin(ad) {
    try {
      if (yerelMi) return await okunanMetin(metin(ad), await kuresel.tkVeri(metin(ad)));
      return kuresel.localStorage.getItem(depoAdi(ad));
    } catch (e) {
      return null;
    }
  }

  // A page's first read of a document: its change mark, then its text (as imza and okuMetin give
  // them). The mark is asked first, so that a write in between shows as a changed mark later.
  // The host's windows ask for the product list at document start (its crossing then overlaps the
  // page's own start); the first read takes those answers, once: a failed early mark counts as
  // unknown (null), a failed early read is read again, so a refused early call never reads as
  // "no list".
  function onOkuma(ad) {
    const o = kuresel.__tkOnOkuma;
    kuresel.__tkOnOkuma = undefined;
    if (!yerelMi || !o || typeof o !== 'object' || o.ad !== metin(ad)) {
      const isaret = imza(ad);
      return { imza: isaret, metin: isaret.then(() => okuMetin(ad)) };
    }
    return {
      imza: Promise.resolve(o.imza).then((t) => (typeof t === 'string' ? t : null), () => null),
      metin: Promise.resolve(o.metin).then((t) => okunanMetin(o.ad, t), () => okuMetin(o.ad)),
    };
  }

  // The host's change mark of a document (size and write time, "" without a file): a text that
  // differs from the last one means the document was written. null where the host gives none (an
  // older host, an ordinary browser): the page then has to read the document to know.
  async function imza(ad) {
    if (!yerelMi || typeof kuresel.tkVeriImza !== 'function') return null;
    try {
      const t = await kuresel.tkVeriImza(metin(ad));
      return typeof t === 'string' ? t : null;
    } catch (e) {
      return null;
    }
  }

  // ---- Outcome of writes ------------------------------------------------------------------------
  // A delayed write answers before it has been tried, so its outcome reaches the page later, through
  // the functions given to kayitIzle ({ ad, tamam } for every write tried). Whatever the page does
  // with it, a failed write leaves a notice that stays until every document that failed has been
  // stored again: the user must never take unsaved work for saved.
  const KAYIT_HATASI = 'Kaydedilemedi: disk dolu ya da klasör salt okunur. Değişiklikleriniz bu pencerede duruyor.';
  const izleyiciler = [];
  const kaydedilemeyen = new Set();

  function kayitIzle(fn) {
    if (typeof fn !== 'function') return () => {};
    izleyiciler.push(fn);
    return () => {
      const i = izleyiciler.indexOf(fn);
      if (i >= 0) izleyiciler.splice(i, 1);
    };
  }

  function hataNotu() {
    const belge = kuresel.document;
    if (!belge) return;
    let not = belge.getElementById('kayitHatasi');
    if (kaydedilemeyen.size === 0) {
      if (not) not.remove();
      return;
    }
    if (not) return;
    let kutu = belge.getElementById('bildirim');
    if (!kutu) {
      kutu = belge.createElement('div');
      kutu.id = 'bildirim';
      (belge.body || belge.documentElement).appendChild(kutu);
    }
    not = belge.createElement('div');
    not.id = 'kayitHatasi';
    not.className = 'bld h';
    not.setAttribute('role', 'alert');
    not.textContent = KAYIT_HATASI;
    kutu.appendChild(not);
  }

  function sonucBildir(ad, tamam) {
    if (tamam) {
      kaydedilemeyen.delete(ad);
      okunamayan.delete(ad);
    } else {
      kaydedilemeyen.add(ad);
    }
    hataNotu();
    for (const fn of izleyiciler.slice()) {
      try {
        fn({ ad, tamam });
      } catch (e) {
        // One page's listener must not keep the others from hearing.
      }
    }
  }

  // Serialises when it runs, so a delayed write stores the object as it is by then.
  async function yazAdimi(ad, deger) {
    let t;
    let tamam = false;
    try {
      t = JSON.stringify(deger);
      if (t === undefined) t = 'null';
    } catch (e) {
      t = undefined; // a cycle or a BigInt: nothing that could be read back
    }
    if (t !== undefined) {
      try {
        if (yerelMi) tamam = (await kuresel.tkVeriYaz(metin(ad), t)) === true;
        else {
          kuresel.localStorage.setItem(depoAdi(ad), t);
          tamam = true;
        }
      } catch (e) {
        tamam = false;
      }
    }
    sonucBildir(metin(ad), tamam);
    return tamam;
  }

  function yaz(ad, deger, hemen) {
    const anahtar = metin(ad);
    const eski = bekleyen.get(anahtar);
    if (eski) {
      clearTimeout(eski.zaman);
      bekleyen.delete(anahtar);
    }
    if (hemen) return yazAdimi(anahtar, deger);
    const adim = () => {
      bekleyen.delete(anahtar);
      return yazAdimi(anahtar, deger);
    };
    bekleyen.set(anahtar, { zaman: setTimeout(adim, GECIKME), adim });
    return Promise.resolve(true);
  }

  // An edit made just before the page goes away would otherwise be lost with its timer.
  if (typeof kuresel.addEventListener === 'function') {
    kuresel.addEventListener('pagehide', () => {
      for (const b of Array.from(bekleyen.values())) {
        clearTimeout(b.zaman);
        b.adim();
      }
    });
  }

  function indir(ad, icerik) {
    const belge = kuresel.document;
    const dosya = new Blob(['\ufeff' + metin(icerik)], { type: 'text/csv' });
    const adres = URL.createObjectURL(dosya);
    const a = belge.createElement('a');
    a.href = adres;
    a.download = metin(ad);
    a.style.display = 'none';
    (belge.body || belge.documentElement).appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(adres), 60000);
  }

  async function disaKaydet(ad, icerik) {
    try {
      if (yerelMi) {
        const yol = await kuresel.tkDisaKaydet(metin(ad), metin(icerik));
        return typeof yol === 'string' ? yol : '';
      }
      indir(ad, icerik);
      return metin(ad);
    } catch (e) {
      return '';
    }
  }

  // Short notices stacked in #bildirim; the page's style fades out those marked "git".
  function bildir(mesaj, tur) {
    const belge = kuresel.document;
    if (!belge) return;
    let kutu = belge.getElementById('bildirim');
    if (!kutu) {
      kutu = belge.createElement('div');
      kutu.id = 'bildirim';
      (belge.body || belge.documentElement).appendChild(kutu);
    }
    const d = belge.createElement('div');
    const t = metin(tur);
    d.className = t ? 'bld ' + t : 'bld';
    d.textContent = metin(mesaj);
    kutu.appendChild(d);
    setTimeout(() => {
      d.classList.add('git');
      setTimeout(() => d.remove(), 400);
    }, 3200);
  }

  // Keeps the keyboard inside an open dialog `kutu`: the focus moves in (to `ilk`, else the first
  // control, else the box itself), Tab and Shift+Tab wrap around inside it, and focus that escapes
  // (a click behind, a script) is brought back. The function returned lets go and gives the focus
  // back to the element that had it before, or to what `yedek` names when that one is gone.
  // Dialogs opened over dialogs stack: only the one opened last holds the keyboard.
  const tutulanlar = [];
  function odakTut(kutu, ilk, yedek) {
    const belge = kuresel.document;
    const onceki = belge.activeElement;
    const gorunur = (e) => e.getClientRects().length > 0 && kuresel.getComputedStyle(e).visibility !== 'hidden';
    const odaklanir = () => Array.from(kutu.querySelectorAll(
      'a[href],button,input,select,textarea,[tabindex]')).filter((e) => e.tabIndex >= 0 && !e.disabled && gorunur(e));
    const gir = (e) => {
      if (!e || !gorunur(e)) {
        e = odaklanir()[0];
        if (!e) {
          if (!kutu.hasAttribute('tabindex')) kutu.tabIndex = -1;
          e = kutu;
        }
      }
      e.focus();
    };
    const ustte = () => tutulanlar[tutulanlar.length - 1] === kutu;
    const tus = (e) => {
      if (e.key !== 'Tab' || e.defaultPrevented || !ustte()) return;
      const l = odaklanir();
      const a = belge.activeElement;
      const i = l.indexOf(a);
      if (l.length === 0) {
        e.preventDefault();
        gir(null);
      } else if (e.shiftKey && i <= 0) {
        e.preventDefault();
        l[l.length - 1].focus();
      } else if (!e.shiftKey && (i < 0 || i === l.length - 1)) {
        e.preventDefault();
        l[0].focus();
      }
    };
    const kacti = (e) => {
      if (ustte() && !kutu.contains(e.target)) gir(null);
    };
    belge.addEventListener('keydown', tus);
    belge.addEventListener('focusin', kacti);
    tutulanlar.push(kutu);
    gir(ilk);
    return function birak() {
      belge.removeEventListener('keydown', tus);
      belge.removeEventListener('focusin', kacti);
      const i = tutulanlar.lastIndexOf(kutu);
      if (i >= 0) tutulanlar.splice(i, 1);
      if (!kutu.contains(belge.activeElement) && belge.activeElement !== belge.body) return;
      const geri = onceki && onceki.isConnected ? onceki : typeof yedek === 'function' ? yedek() : null;
      if (geri && typeof geri.focus === 'function') geri.focus();
      else if (kutu.contains(belge.activeElement)) belge.activeElement.blur();
    };
  }

  // The column-mapping step of an import, drawn into the element `kap` (hidden while the rows need
  // none): a line saying why, then per column its header as the label of a list of the fields and
  // "kullanma", and a sample value. A field can be chosen for one column at a time; on the other
  // lists it is disabled, so that the arrow keys pass over it. `onek` makes the lists' ids;
  // `degisince` runs after each choice.
  //
  // `guncelle(v)` takes the import's rows (as urunleriCoz does) whenever they change and answers
  // the mapping to read them with, or null when they need none. The user's choices stay while the
  // header row stays the same. `fiyatYok()` is true while the step is shown without a price column.
  function eslemeAdimi(kap, onek, degisince) {
    const belge = kuresel.document;
    let anahtar = null;
    let esleme = null;
    let listeler = [];
    let ornekler = [];
    kap.hidden = true;
    const kilitle = () => {
      listeler.forEach((l, i) => {
        for (const o of l.options) o.disabled = o.value !== '' && esleme.indexOf(o.value) >= 0 && esleme[i] !== o.value;
      });
    };
    const ciz = (d) => {
      kap.replaceChildren();
      const aciklama = belge.createElement('p');
      aciklama.id = onek + 'Aciklama';
      aciklama.className = 'esleme-aciklama';
      aciklama.textContent = 'İlk satır başlık, ama fiyat sütunu tanınmadı. Her sütunun ne olduğunu seçin; “kullanma” denen sütun okunmaz.';
      const izgara = belge.createElement('div');
      izgara.className = 'esleme-izgara';
      izgara.setAttribute('role', 'group');
      izgara.setAttribute('aria-labelledby', aciklama.id);
      listeler = [];
      ornekler = [];
      d.basliklar.forEach((b, i) => {
        const etiket = belge.createElement('label');
        etiket.htmlFor = onek + '-' + i;
        etiket.textContent = b !== '' ? b : 'Sütun ' + (i + 1);
        const liste = belge.createElement('select');
        liste.id = etiket.htmlFor;
        liste.dataset.sutun = String(i);
        const secenekler = [['', 'kullanma'], ...ALAN_ADI];
        for (const [deger, ad] of secenekler) {
          const o = belge.createElement('option');
          o.value = deger;
          o.textContent = ad;
          liste.appendChild(o);
        }
        liste.value = esleme[i];
        const ornek = belge.createElement('span');
        ornek.id = liste.id + '-ornek';
        ornek.className = 'esleme-ornek';
        liste.setAttribute('aria-describedby', ornek.id);
        liste.addEventListener('change', () => {
          esleme[i] = liste.value;
          kilitle();
          if (typeof degisince === 'function') degisince();
        });
        const satir = belge.createElement('div');
        satir.className = 'esleme-satir';
        satir.append(etiket, liste, ornek);
        izgara.appendChild(satir);
        listeler.push(liste);
        ornekler.push(ornek);
      });
      kap.append(aciklama, izgara);
      kilitle();
    };
    return {
      guncelle(v) {
        const d = sutunDuzeni(v);
        if (!d.esle) {
          anahtar = null;
          esleme = null;
          listeler = [];
          ornekler = [];
          kap.replaceChildren();
          kap.hidden = true;
          return null;
        }
        const a = JSON.stringify(d.basliklar);
        if (a !== anahtar) {
          anahtar = a;
          esleme = d.esleme.slice();
          ciz(d);
        }
        ornekler.forEach((o, i) => {
          o.textContent = d.ornekler[i] !== '' ? 'örnek: ' + d.ornekler[i] : 'boş';
        });
        kap.hidden = false;
        return esleme.slice();
      },
      fiyatYok() {
        return esleme !== null && esleme.indexOf('fiyat') < 0;
      },
    };
  }

  // The shell's page script leaves keys and Ctrl+wheel to pages that set this.
  kuresel.__msKabuk = true;

  kuresel.TK = {
    oku,
    okuMetin,
    imza,
    onOkuma,
    yaz,
    kayitIzle,
    disaKaydet,
    sayi,
    para,
    esc,
    kucuk,
    katla,
    urunleriCoz,
    aktarimSatirlari,
    eslemeAdimi,
    csvYaz,
    csvDegeri,
    birimFiyat,
    barkodCoz,
    barkodSvg,
    barkodModul,
    barkodDenetle,
    eanKontrol,
    bildir,
    odakTut,
    kimlik,
    birlestir,
    ikiliDosya,
    dosyaMetni,
    veriOkunamadi,
    yerelMi,
  };
})(typeof window !== 'undefined' ? window : globalThis);
