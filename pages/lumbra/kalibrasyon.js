// Pure rules: printer calibration, the user's own template, barcodes on the printer's dots, the alignment sheet.
  // ---- Printer calibration, free templates, barcodes for the printer's dots ----------------------

  const DPI = [203, 300, 600];
  // A single label per page is a roll for a thermal printer (203 dpi), a sheet goes to a laser
  // printer (600 dpi).
  function varsayilanDpi(s) {
    return s.s * s.r === 1 ? 203 : 600;
  }

  // Offset within ±10 mm in 0.1 mm steps, scale within 95..105 %; anything unreadable is neutral.
  function kalibrasyonSinirla(k) {
    const o = k && typeof k === 'object' ? k : {};
    const sinir = (v, a, b, yok) => {
      const bos = v == null || String(v).trim() === '';
      const n = typeof v === 'number' ? v : Number(String(bos ? '' : v).trim().replace(',', '.'));
      // Tenths rounded half away from zero, so that -0.25 and 0.25 stay mirror images.
      return !bos && Number.isFinite(n) ? Math.min(b, Math.max(a, Math.sign(n) * Math.round(Math.abs(n) * 10) / 10)) : yok;
    };
    return { x: sinir(o.x, -10, 10, 0), y: sinir(o.y, -10, 10, 0), olcek: sinir(o.olcek, 95, 105, 100) };
  }

  // Where a label's barcode goes and how wide its modules are. `modul` is the drawing's width in
  // modules (quiet zones included), `cubuk` the bars' width; `fiyatEm` the price's width in em.
  // Every module is a whole number of printer dots and at least 0.165 mm and 2 dots wide (0.25 mm
  // at 203 dpi), below which printed bars run into each other. Tried in turn:
  //  - "sutun": the label's own column (right column; the shelf strip's left one), widest fit;
  //  - "genis": that column grown to the barcode's width, while the price keeps 0.2 of the height;
  //  - "satir": a row of its own under the price (not on the shelf strip), quiet zones reaching
  //    into the label's margin;
  //  - null: no legible barcode fits the label.
  function barkodYeri(s, bosluk, dpi, modul, cubuk, fiyatEm) {
    const nokta = 25.4 / dpi;
    const enAz = Math.max(2, Math.ceil(0.165 / nokta - 1e-9));
    const ic = Math.max(0, s.w - 2 * bosluk);
    const kat = (gen, m) => Math.floor(gen / (m * nokta) + 1e-9);
    const sonuc = (yer, k, ek) => Object.assign({ yer, nokta: k, modul: k * nokta, genislik: modul * k * nokta }, ek);
    const k = kat(ic * 0.42, modul);
    if (k >= enAz) return sonuc('sutun', k);
    const gen = modul * enAz * nokta;
    const fiyatYeri = ic - gen - ic * (s.raf ? 0.03 : 0.04);
    if (fiyatYeri > 0 && fiyatYeri / fiyatEm >= s.h * 0.2) return sonuc('genis', enAz, { fiyatYeri });
    if (!s.raf) {
      const k2 = Math.min(kat(s.w, modul), kat(ic, cubuk));
      if (k2 >= enAz) return sonuc('satir', k2);
    }
    return null;
  }

  // Numbers shown in Turkish: a decimal comma, no needless zeros.
  function mmYazi(v) {
    return String(Math.round(v * 1000) / 1000).replace('.', ',');
  }

  function ozelSablon(o) {
    return {
      k: 'ozel', ad: 'Özel · ' + o.s + '×' + o.r + ' (' + mmYazi(o.w) + '×' + mmYazi(o.h) + ' mm) — ' + o.s * o.r + ' etiket',
      w: o.w, h: o.h, s: o.s, r: o.r, pw: o.pw, ph: o.ph, mx: o.mx, my: o.my, px: o.px, py: o.py, ozel: true,
    };
  }

  // A common A4 sheet of 14 labels, the starting point of the user's own template.
  const OZEL_ILK = { pw: 210, ph: 297, w: 99.1, h: 38.1, s: 2, r: 7, px: 101.6, py: 38.1, mx: 4.65, my: 15.15 };
  SABLON.push(ozelSablon(OZEL_ILK));

  const OZEL_ALAN = [
    ['pw', 'Sayfa genişliği'], ['ph', 'Sayfa yüksekliği'], ['w', 'Etiket genişliği'], ['h', 'Etiket yüksekliği'],
    ['s', 'Sütun sayısı'], ['r', 'Satır sayısı'], ['px', 'Yatay adım'], ['py', 'Dikey adım'],
    ['mx', 'Sol kenar boşluğu'], ['my', 'Üst kenar boşluğu'],
  ];

  // The user's own template, checked: { sablon } when it can be printed, { hata } with the reason
  // otherwise. A single column or row needs no pitch; it is then the label's own size.
  function ozelSablonDenetle(g) {
    const o = {};
    for (const [a, ad] of OZEL_ALAN) {
      const v = g ? g[a] : undefined;
      const n = typeof v === 'number' ? v : Number(String(v == null ? '' : v).trim().replace(',', '.'));
      if (String(v == null ? '' : v).trim() === '' || !Number.isFinite(n)) return { hata: ad + ' bir sayı olmalı.' };
      o[a] = n;
    }
    if (o.pw < 10 || o.pw > 1000 || o.ph < 10 || o.ph > 1000) return { hata: 'Sayfa kenarları 10 ile 1000 mm arasında olmalı.' };
    if (o.w < 10 || o.h < 10) return { hata: 'Etiket en az 10×10 mm olmalı.' };
    for (const [a, ad] of [['s', 'Sütun sayısı'], ['r', 'Satır sayısı']]) {
      if (!Number.isInteger(o[a]) || o[a] < 1 || o[a] > 40) return { hata: ad + ' 1 ile 40 arasında bir tam sayı olmalı.' };
    }
    if (o.s === 1) o.px = o.w;
    if (o.r === 1) o.py = o.h;
    if (o.px < o.w) return { hata: 'Yatay adım etiket genişliğinden küçük olamaz; etiketler üst üste biner.' };
    if (o.py < o.h) return { hata: 'Dikey adım etiket yüksekliğinden küçük olamaz; etiketler üst üste biner.' };
    if (o.mx < 0 || o.my < 0) return { hata: 'Kenar boşlukları eksi olamaz.' };
    const sag = o.mx + (o.s - 1) * o.px + o.w;
    const alt = o.my + (o.r - 1) * o.py + o.h;
    if (sag > o.pw + 1e-6) {
      return { hata: 'Etiketler sayfaya sığmıyor: ' + o.s + ' sütun soldan ' + mmYazi(sag) + ' mm’ye uzanıyor, sayfa ' + mmYazi(o.pw) + ' mm genişliğinde.' };
    }
    if (alt > o.ph + 1e-6) {
      return { hata: 'Etiketler sayfaya sığmıyor: ' + o.r + ' satır üstten ' + mmYazi(alt) + ' mm’ye uzanıyor, sayfa ' + mmYazi(o.ph) + ' mm yüksekliğinde.' };
    }
    return { sablon: ozelSablon(o) };
  }

  const HIZALAMA_IPUCU = 'Çizgiler etiket kenarından sağa ya da aşağı kaymışsa kaydırmaya o kadar eksi, sola ya da yukarı kaymışsa artı mm girin.';

  // The alignment sheet of a template: each label's outline with a cross at every corner, and a
  // millimetre ruler along the top and the left edge, all moved and scaled by the calibration as
  // labels are, so that after a correct setting the lines fall on the label sheet's cut edges.
  function hizalamaSvg(s, kal) {
    const k = kalibrasyonSinirla(kal);
    const o = k.olcek / 100;
    const r = (v) => Math.round(v * 1000) / 1000;
    let cizgi = '';
    let cerceve = '';
    const d = yerlesim(s, s.s * s.r, 0);
    for (const c of d.konum) {
      cerceve += '<rect x="' + c.sol + '" y="' + c.ust + '" width="' + s.w + '" height="' + s.h + '"/>';
      for (const [x, y] of [[c.sol, c.ust], [c.sol + s.w, c.ust], [c.sol, c.ust + s.h], [c.sol + s.w, c.ust + s.h]]) {
        cizgi += 'M' + r(x - 2.5) + ' ' + r(y) + 'h5M' + r(x) + ' ' + r(y - 2.5) + 'v5';
      }
    }
    let cetvel = '';
    let sayi = '';
    const yazi = Math.min(2.2, Math.max(1.2, Math.min(s.pw, s.ph) / 18));
    for (let i = 1; i <= Math.floor(s.pw); i++) {
      cetvel += 'M' + i + ' 0v' + (i % 10 === 0 ? 4 : i % 5 === 0 ? 2.8 : 1.6);
      if (i % 10 === 0 && i + 3 < s.pw) sayi += '<text x="' + (i + 0.5) + '" y="' + r(3.6) + '">' + i + '</text>';
    }
    for (let i = 1; i <= Math.floor(s.ph); i++) {
      cetvel += 'M0 ' + i + 'h' + (i % 10 === 0 ? 4 : i % 5 === 0 ? 2.8 : 1.6);
      if (i % 10 === 0 && i + 3 < s.ph) sayi += '<text x="4.6" y="' + r(i + yazi * 0.35) + '">' + i + '</text>';
    }
    // Title and hint inside the label nearest the page's middle, wrapped to that label's width
    // (clear of the rulers where the label touches the page's edge) and made smaller until they
    // fit its height: a line of text across a cut line would hide the very edge being checked.
    let hedef = d.konum[0];
    let enYakin = Infinity;
    for (const c of d.konum) {
      const u = Math.hypot(c.sol + s.w / 2 - s.pw / 2, c.ust + s.h / 2 - s.ph / 2);
      if (u < enYakin) {
        enYakin = u;
        hedef = c;
      }
    }
    const sol = hedef.sol + (hedef.sol < 9 ? 9 - hedef.sol : 2);
    const sag = hedef.sol + s.w - 2;
    const ust = hedef.ust + (hedef.ust < 6 ? 6 - hedef.ust : 2);
    const alt = hedef.ust + s.h - 2;
    const baslikMetni = 'Hizalama · ' + s.ad + ' · kaydırma ' + mmYazi(k.x) + ' / ' + mmYazi(k.y) + ' mm · ölçek %' + mmYazi(k.olcek);
    // Wide letters (capitals, bold) taken at 0.62 of the size, so a line never comes out wider.
    const sar = (metin, boy) => {
      const enFazla = Math.max(8, Math.floor(Math.max(0, sag - sol) / (boy * 0.62)));
      const satirlar = [];
      for (const kelime of metin.split(' ')) {
        const son = satirlar.length - 1;
        if (son >= 0 && (satirlar[son] + ' ' + kelime).length <= enFazla) satirlar[son] += ' ' + kelime;
        else satirlar.push(kelime);
      }
      return satirlar;
    };
    let notBoy = yazi;
    let baslik = sar(baslikMetni, notBoy);
    let tum = baslik.concat(sar(HIZALAMA_IPUCU, notBoy));
    while (tum.length * notBoy * 1.3 > alt - ust && notBoy > 0.8) {
      notBoy = r(notBoy * 0.9);
      baslik = sar(baslikMetni, notBoy);
      tum = baslik.concat(sar(HIZALAMA_IPUCU, notBoy));
    }
    let not = '';
    const bas = (ust + alt) / 2 - (tum.length * notBoy * 1.3) / 2 + notBoy;
    tum.forEach((t, i) => {
      not += '<text x="' + r((sol + sag) / 2) + '" y="' + r(bas + i * notBoy * 1.3) + '"' + (i < baslik.length ? ' font-weight="700"' : '') + '>' + TK.esc(t) + '</text>';
    });
    return '<svg xmlns="http://www.w3.org/2000/svg" class="hizala" viewBox="0 0 ' + s.pw + ' ' + s.ph + '" style="display:block;width:' +
      s.pw + 'mm;height:' + s.ph + 'mm"><g transform="translate(' + k.x + ' ' + k.y + ') scale(' + o + ')">' +
      '<g fill="none" stroke="#000" stroke-width="0.2">' + cerceve + '</g>' +
      '<path fill="none" stroke="#000" stroke-width="0.15" d="' + cizgi + cetvel + '"/>' +
      '<g font-family="Arial,sans-serif" font-size="' + r(yazi * 0.8) + '" fill="#000">' + sayi + '</g>' +
      '<g font-family="Arial,sans-serif" font-size="' + r(notBoy) + '" fill="#000" text-anchor="middle">' + not + '</g>' +
      '</g></svg>';
  }

