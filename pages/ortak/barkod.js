// Pure barcode rules: EAN-13, EAN-8, UPC-A and Code 128, check digits, the SVG drawing.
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
      const y = b.yazi;
      if (b.tur === 'upca') {
        // The twelve digits of the code: the number system and check digits beside the guards,
        // five under each half.
        const orta = ' y="56" text-anchor="middle" font-size="9.5" letter-spacing="1.6">';
        yazi = '<text x="4" y="56" font-size="9.5">' + y[0] + '</text>' +
          '<text x="36.5"' + orta + y.slice(1, 6) + '</text>' +
          '<text x="76.5"' + orta + y.slice(6, 11) + '</text>' +
          '<text x="105" y="56" font-size="9.5">' + y[11] + '</text>';
      } else if (on3) {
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

