// Opens TABLO (spreadsheet files): the ZIP container and the XML tag scanner.
// TABLO: spreadsheet files (.xlsx and .ods) read straight into rows of cell texts, for the
// imports of both programs. A spreadsheet is a ZIP of XML parts: the ZIP is walked here, its
// parts inflated with the browser's own DecompressionStream('deflate-raw'), and only the first
// sheet is read, by a small tag scanner (a DOM of a 50,000-row sheet would cost more than the
// whole import may take). Cells come out as the spreadsheet stores them, not as it shows them:
// a barcode stored as a number is its full digits, a formula its last computed value.
// Joined into the page right after TK; it must never contain a closing script tag.
(function (kuresel) {
  'use strict';

  const HATA = {
    bozuk: 'Dosya okunamadı: bozuk ya da eksik bir Excel/LibreOffice dosyası. Dosyayı yeniden kaydedip tekrar deneyin.',
    parola: 'Dosya parolayla korunuyor. Parolayı Excel\'de ya da LibreOffice\'te kaldırıp yeniden kaydedin, sonra tekrar seçin.',
    xls: 'Eski Excel biçimi (.xls) okunamıyor. Dosyayı Excel\'de “Excel Çalışma Kitabı (.xlsx)” olarak kaydedip tekrar seçin.',
    sayfa: 'Dosyada okunacak bir sayfa bulunamadı.',
    tur: 'Bu dosya bir Excel (.xlsx) ya da LibreOffice (.ods) tablosu değil.',
    buyuk: 'Dosya çok büyük: okunabilecek boyutun üzerinde. Tablodan kullanılmayan satır, sütun ve sayfaları silip yeniden kaydedin ya da listeyi birkaç dosyaya bölüp ayrı ayrı aktarın.',
  };

  // What one file may cost, all its parts together. A few hundred bytes can declare billions of
  // repeated cells and a mebibyte inflate to a gigabyte, so the reader counts what it makes and
  // stops at the first figure past its bound. The bounds leave room for a million products in an
  // .xlsx: Calc writes about 370 bytes of sheet XML per row of six columns (a million rows is
  // some 370 MB, its shared strings some 50 MB), and twenty-odd columns a row fit the cells. One
  // part is read as one text, which the browser cannot make longer than about 512 Mi characters.
  const SINIR = { bayt: 768 * 1024 * 1024, parca: 500 * 1024 * 1024, hucre: 24000000, girdi: 10000, ortak: 4000000 };

  // The budget left for one file; every reading step takes from it.
  const butce = () => ({ bayt: SINIR.bayt, hucre: SINIR.hucre });
  function harca(bt, tur, n) {
    bt[tur] -= n;
    if (bt[tur] < 0) throw hata('buyuk');
  }

  class TabloHatasi extends Error {}
  const hata = (tur) => new TabloHatasi(HATA[tur]);

  // ---- ZIP ---------------------------------------------------------------------------------------

  const u16 = (b, i) => b[i] | (b[i + 1] << 8);
  const u32 = (b, i) => (b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24)) >>> 0;

  function zipMi(b) {
    return b.length >= 4 && b[0] === 0x50 && b[1] === 0x4b && b[2] === 3 && b[3] === 4;
  }

  // An OLE compound file: an old .xls, or an Office file saved with a password (Office then puts
  // the encrypted package into such a container).
  function oleMi(b) {
    const imza = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
    return b.length >= 8 && imza.every((v, i) => b[i] === v);
  }

  // Whether the bytes hold the UTF-16 name of an encrypted Office package.
  function sifreliOle(b) {
    const ad = 'EncryptedPackage';
    const ilk = ad.charCodeAt(0);
    for (let i = 0; i + ad.length * 2 <= b.length; i++) {
      if (b[i] !== ilk || b[i + 1] !== 0) continue;
      let k = 1;
      while (k < ad.length && b[i + 2 * k] === ad.charCodeAt(k) && b[i + 2 * k + 1] === 0) k++;
      if (k === ad.length) return true;
    }
    return false;
  }

  // The entries of the central directory by name: method, flags, sizes, CRC and where the local
  // header is. Everything is checked against the file's length, so a cut file is "damaged".
  function zipDizini(b) {
    let son = -1;
    for (let i = b.length - 22; i >= Math.max(0, b.length - 22 - 65535); i--) {
      if (u32(b, i) === 0x06054b50) {
        son = i;
        break;
      }
    }
    if (son < 0) throw hata('bozuk');
    const adet = u16(b, son + 10);
    if (adet > SINIR.girdi) throw hata('buyuk');
    let p = u32(b, son + 16);
    const girdiler = new Map();
    const cozucu = new TextDecoder('utf-8');
    for (let n = 0; n < adet; n++) {
      if (p + 46 > b.length || u32(b, p) !== 0x02014b50) throw hata('bozuk');
      const adBoy = u16(b, p + 28);
      const g = {
        bayrak: u16(b, p + 8),
        yontem: u16(b, p + 10),
        crc: u32(b, p + 16),
        sikisik: u32(b, p + 20),
        acik: u32(b, p + 24),
        yerel: u32(b, p + 42),
      };
      if (p + 46 + adBoy > b.length) throw hata('bozuk');
      girdiler.set(cozucu.decode(b.subarray(p + 46, p + 46 + adBoy)), g);
      p += 46 + adBoy + u16(b, p + 30) + u16(b, p + 32);
    }
    return girdiler;
  }

  // Eight tables, so the check reads eight bytes per step: a sheet part is tens of megabytes and
  // a byte at a time the check alone took a tenth of a second.
  const CRC_TABLO = (() => {
    const t = new Int32Array(256 * 8);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      t[n] = c;
    }
    for (let n = 0; n < 256; n++) {
      for (let k = 1; k < 8; k++) t[k * 256 + n] = t[(t[(k - 1) * 256 + n] & 0xff)] ^ (t[(k - 1) * 256 + n] >>> 8);
    }
    return t;
  })();

  // The running check of bytes that come in pieces: start with -1, end with (c ^ -1) >>> 0.
  function crc32(b, c) {
    const t = CRC_TABLO;
    let i = 0;
    for (const son = b.length - 7; i < son; i += 8) {
      const a = c ^ (b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (b[i + 3] << 24));
      c = t[1792 + (a & 0xff)] ^ t[1536 + ((a >>> 8) & 0xff)] ^ t[1280 + ((a >>> 16) & 0xff)] ^ t[1024 + (a >>> 24)] ^
        t[768 + b[i + 4]] ^ t[512 + b[i + 5]] ^ t[256 + b[i + 6]] ^ t[b[i + 7]];
    }
    for (; i < b.length; i++) c = t[(c ^ b[i]) & 0xff] ^ (c >>> 8);
    return c;
  }

  // One part of the ZIP as text; null when the ZIP has no such part. The part is inflated and
  // decoded piece by piece and never past the size its entry declares or the file's budget: a
  // part that would inflate further is stopped there, not after it has filled the memory.
  async function parca(b, dizin, ad, bt) {
    const g = dizin.get(ad);
    if (!g) return null;
    if (g.bayrak & 1) throw hata('parola');
    const y = g.yerel;
    if (y + 30 > b.length || u32(b, y) !== 0x04034b50) throw hata('bozuk');
    const bas = y + 30 + u16(b, y + 26) + u16(b, y + 28);
    if (bas + g.sikisik > b.length) throw hata('bozuk');
    if (g.yontem !== 0 && g.yontem !== 8) throw hata('bozuk');
    if (g.acik > SINIR.parca) throw hata('buyuk');
    harca(bt, 'bayt', g.acik);
    const ham = b.subarray(bas, bas + g.sikisik);
    const cozucu = new TextDecoder('utf-8', { fatal: true });
    const metin = [];
    let boy = 0;
    let crc = -1;
    const ekle = (p) => {
      boy += p.length;
      if (boy > g.acik) throw hata('bozuk');
      crc = crc32(p, crc);
      try {
        metin.push(cozucu.decode(p, { stream: true }));
      } catch (e) {
        throw hata('bozuk');
      }
    };
    if (g.yontem === 0) ekle(ham);
    else {
      const okuyucu = new Blob([ham]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      try {
        for (;;) {
          let r;
          try {
            r = await okuyucu.read();
          } catch (e) {
            throw hata('bozuk');
          }
          if (r.done) break;
          ekle(r.value);
        }
      } catch (e) {
        okuyucu.cancel().catch(() => {});
        throw e;
      }
    }
    if (boy !== g.acik || ((crc ^ -1) >>> 0) !== g.crc) throw hata('bozuk');
    try {
      metin.push(cozucu.decode());
    } catch (e) {
      throw hata('bozuk');
    }
    return metin.join('');
  }

  // ---- XML scanning ------------------------------------------------------------------------------

  const VARLIK = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

  function xmlMetni(t) {
    if (t.indexOf('&') < 0) return t;
    return t.replace(/&(#x[0-9a-fA-F]+|#\d+|amp|lt|gt|quot|apos);/g, (m, v) => {
      if (v[0] !== '#') return VARLIK[v];
      const n = v[1] === 'x' ? parseInt(v.slice(2), 16) : parseInt(v.slice(1), 10);
      // A surrogate is no character: alone it would make the saved list unreadable.
      if (n >= 0xd800 && n <= 0xdfff) return '\ufffd';
      return n <= 0x10ffff ? String.fromCodePoint(n) : '';
    });
  }

  // Surrogates without their other half, which a list holding them could not be read back with.
  const YALNIZ_VEKIL = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;

  // Office's own escape of characters XML cannot hold: _x000D_ is a carriage return. It escapes
  // UTF-16 units, so a pair comes as two escapes; a half on its own is U+FFFD.
  function ooxmlMetni(t) {
    const x = xmlMetni(t);
    if (x.indexOf('_x') < 0) return x;
    return x.replace(/_x([0-9a-fA-F]{4})_/g, (m, h) => String.fromCharCode(parseInt(h, 16)))
      .replace(YALNIZ_VEKIL, '\ufffd');
  }

  // End of the tag that starts at i ('<'): the next '>' outside attribute quotes, found in one
  // pass over the tag.
  function etiketSonu(x, i) {
    let tirnakta = false;
    for (let k = i + 1; k < x.length; k++) {
      const c = x.charCodeAt(k);
      if (c === 34) tirnakta = !tirnakta;
      else if (c === 62 && !tirnakta) return k;
    }
    return -1;
  }

  function nitelik(etiket, ad) {
    const k = etiket.indexOf(' ' + ad + '="');
    if (k < 0) return null;
    const bas = k + ad.length + 3;
    return xmlMetni(etiket.slice(bas, etiket.indexOf('"', bas)));
  }

  // Every tag of a part, as (name, tag text, start of the text after it, self-closing).
  function* etiketler(x) {
    let i = 0;
    while ((i = x.indexOf('<', i)) >= 0) {
      if (x.startsWith('<?', i) || x.startsWith('<!', i)) {
        const j = x.indexOf('>', i);
        if (j < 0) return;
        i = j + 1;
        continue;
      }
      const j = etiketSonu(x, i);
      if (j < 0) throw hata('bozuk');
      const ic = x.slice(i + 1, j);
      let sonBos = ic.length;
      while (sonBos > 0 && /\s/.test(ic[sonBos - 1])) sonBos--;
      const kapali = ic[sonBos - 1] === '/';
      let adSon = 0;
      while (adSon < ic.length && !/[\s/>]/.test(ic[adSon])) adSon++;
      const ad = ic[0] === '/' ? '/' + ic.slice(1).trim() : ic.slice(0, adSon || ic.length);
      yield [ad, ic, j + 1, kapali];
      i = j + 1;
    }
  }

  const yerelAd = (ad) => {
    const k = ad.indexOf(':');
    return k < 0 ? ad : ad[0] === '/' ? '/' + ad.slice(k + 1) : ad.slice(k + 1);
  };

  // A stored number as a person would write it: full digits (never "8.69E+12"), and the value the
  // spreadsheet meant rather than its binary neighbour (89.900000000000006 is 89.9).
  // Most stored numbers are already written this way: whole numbers and short decimals.
  const SADE_SAYI = /^-?(?:0|[1-9]\d{0,14})(?:\.\d{0,5}[1-9])?$/;

  function sayiMetni(t) {
    if (t.length <= 16 && SADE_SAYI.test(t)) return t;
    const n = Number(t);
    if (t === '' || !Number.isFinite(n)) return t;
    let s = String(n);
    if (s.indexOf('e') < 0) return s;
    if (Math.abs(n) >= 1) return BigInt(Math.round(n)).toString();
    s = n.toFixed(20).replace(/0+$/, '');
    return s.endsWith('.') ? s.slice(0, -1) : s;
  }

  function sutunNo(ref) {
    let n = 0;
    for (let i = 0; i < ref.length; i++) {
      const c = ref.charCodeAt(i);
      if (c < 65 || c > 90) break;
      n = n * 26 + (c - 64);
    }
    return n - 1;
  }

  function bosMu(satir) {
    for (let i = 0; i < satir.length; i++) if (satir[i] !== undefined && String(satir[i]).trim() !== '') return false;
    return true;
  }

  function doldur(satir) {
    for (let i = 0; i < satir.length; i++) if (satir[i] === undefined) satir[i] = '';
    return satir;
  }

