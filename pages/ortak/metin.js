// Opens the shared module (TK); pure text rules: safe text, Turkish numbers and money, escaping, folding, CSV.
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

