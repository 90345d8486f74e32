// Pure rules (published as window.LUMBRA): changes, discounts, bulk prices, filtering, import, label templates and their layout.
  // ===============================================================================================
  // Pure part: rules of the program that take values and return values. No document, no storage;
  // the page below and the tests call the same functions (they are published as window.LUMBRA).
  // ===============================================================================================

  const TARIH_YOK = 0;

  function sayiDegeri(v) {
    return typeof v === 'number' && Number.isFinite(v) ? v : 0;
  }

  // Price changed since the labels were last printed (or never printed at all).
  function degisti(u) {
    if (!u.basildi) return true;
    return sayiDegeri(u.fiyatTarih || TARIH_YOK) > u.basildi;
  }

  function indirimde(u) {
    return sayiDegeri(u.eski) > sayiDegeri(u.fiyat) && sayiDegeri(u.fiyat) > 0;
  }

  function indirimYuzde(u) {
    return Math.round((1 - sayiDegeri(u.fiyat) / sayiDegeri(u.eski)) * 100);
  }

  // Only an empty code or one with characters no symbology carries counts as faulty; a 13-digit
  // code with a wrong check digit still prints, as Code 128.
  function barkodHatali(u, coz) {
    const b = u.barkod == null ? '' : String(u.barkod);
    return b === '' || coz(b) === null;
  }

  // Count box: the typed integer kept within 1..99; anything unreadable is 1.
  function adetSinirla(v) {
    const n = parseInt(String(v == null ? '' : v).trim(), 10);
    if (!Number.isFinite(n)) return 1;
    return Math.min(99, Math.max(1, n));
  }

  // Whole cents, half-way cases upwards, read from the decimal text so 1.005 rounds like it reads.
  function kurus(v) {
    const k = Math.round(Number(v + 'e2'));
    return (Number.isFinite(k) ? k : Math.round(v * 100)) / 100;
  }

  // The shop's rounding rule for computed prices. The x,90 and x,99 rules keep the whole-lira
  // part, so 12.95 becomes 12.90, never 13.90.
  function yuvarla(v, kural) {
    const c = kurus(v);
    switch (String(kural == null ? '' : kural)) {
      case '0.5': return Math.round(c * 2) / 2;
      case '1': return Math.round(c);
      case '0.9': return kurus(Math.floor(c) + 0.9);
      case '0.99': return kurus(Math.floor(c) + 0.99);
      default: return c;
    }
  }

  // The highest price below `eski` that the rounding rule can give (0 when there is none): where a
  // rise would reach the old price, this keeps the discount with the smallest step back.
  function indirimAltFiyat(eski, kural) {
    const e = kurus(sayiDegeri(eski));
    const k = Math.round(e * 100);
    let alt;
    switch (String(kural == null ? '' : kural)) {
      case '0.5': alt = (Math.ceil(k / 50) - 1) * 50; break;
      case '1': alt = (Math.ceil(k / 100) - 1) * 100; break;
      case '0.9': alt = Math.floor((k - 91) / 100) * 100 + 90; break;
      case '0.99': alt = Math.floor((k - 100) / 100) * 100 + 99; break;
      default: alt = k - 1;
    }
    return alt > 0 ? alt / 100 : 0;
  }

  // New price and old price of one product under a bulk operation. A computed price of zero or
  // less is passed through unrounded (and so refused by the caller): the x,90 and x,99 rules
  // would otherwise turn a 100 % reduction into a price of 0,90.
  // A change of the price alone that brings a discounted product to its old price or above would
  // end the discount without a word; `biter` marks it, and `indirimSonu` says what the user chose:
  // 'koru' keeps the discount at the highest price below the old one (or the present price, if that
  // is higher), anything else ends it (the
  // old price is cleared, so the product is plainly at its new price).
  function topluHesap(u, islem, d, kural, indirimSonu) {
    const fiyat = sayiDegeri(u.fiyat);
    const eski = sayiDegeri(u.eski);
    const kur = (v) => (kurus(v) > 0 ? yuvarla(v, kural) : kurus(v));
    const fiyatla = (yeni) => {
      if (!(eski > fiyat && fiyat > 0) || !(yeni > 0) || yeni < eski) return { fiyat: yeni, eski };
      if (indirimSonu === 'koru') {
        const alt = indirimAltFiyat(eski, kural);
        // Never below the price the product has now: a rise must not turn into a reduction.
        if (alt > 0) return { fiyat: Math.max(alt, fiyat), eski, biter: true, korundu: true };
      }
      return { fiyat: yeni, eski: 0, biter: true };
    };
    switch (islem) {
      case 'yuzde': return fiyatla(kur(fiyat * (1 + d / 100)));
      case 'yuzdeAz': return fiyatla(kur(fiyat * (1 - d / 100)));
      case 'tutar': return fiyatla(kur(fiyat + d));
      case 'indirim': {
        const e = eski > fiyat ? eski : fiyat;
        return { fiyat: kur(e * (1 - d / 100)), eski: e };
      }
      case 'indirimBitir': return { fiyat: eski > fiyat ? eski : fiyat, eski: 0 };
      default: return { fiyat, eski };
    }
  }

  // Applies a bulk operation to the products given (in list order). Returns how many changed.
  function topluUygula(urunlerSecili, islem, d, kural, simdi, indirimSonu) {
    let n = 0;
    for (const u of urunlerSecili) {
      const y = topluHesap(u, islem, d, kural, indirimSonu);
      if (!(y.fiyat > 0)) continue;
      if (y.fiyat === sayiDegeri(u.fiyat) && y.eski === sayiDegeri(u.eski)) continue;
      u.fiyat = y.fiyat;
      u.eski = y.eski;
      u.fiyatTarih = simdi;
      n++;
    }
    return n;
  }

  // Filtered view of the product table. `metinOf` gives a product's lower-cased search text,
  // `katliOf` the same with the Turkish letters folded, and `hataliOf` whether its barcode is
  // faulty (all cached by the caller). `k.katli` is the search folded: "sut" finds "Süt", and the
  // products that match the text as typed come first.
  function suz(liste, k, metinOf, hataliOf, katliOf) {
    const aranan = k.aranan || '';
    const katli = katliOf ? k.katli || '' : '';
    const kat = k.kategori || '';
    const f = k.filtre || '';
    const secim = k.secim;
    const sonuc = [];
    const benzer = [];
    for (const u of liste) {
      if (kat && u.kategori !== kat) continue;
      if (f === 'degisen' && !degisti(u)) continue;
      if (f === 'indirim' && !indirimde(u)) continue;
      if (f === 'secili' && !secim.has(u.id)) continue;
      if (f === 'barkodsuz' && !hataliOf(u)) continue;
      if (aranan) {
        // A text holding the search as typed also holds it folded, so the folded look comes first
        // and settles most products alone. Every search takes this one path, with Turkish letters
        // or without: a path first taken at a keystroke throws the engine's compiled loop away,
        // and compiling it again took a busy two-core machine some 100 ms, in that keystroke.
        if (katli) {
          if (katliOf(u).indexOf(katli) < 0) continue;
          if (metinOf(u).indexOf(aranan) < 0) {
            benzer.push(u);
            continue;
          }
        } else if (metinOf(u).indexOf(aranan) < 0) {
          continue;
        }
      }
      sonuc.push(u);
    }
    for (const u of benzer) sonuc.push(u);
    return sonuc;
  }

  // Import of parsed rows into the list (changed in place). A row finds its product by `id`
  // first (an export or a backup read back, products without a barcode among them), then by
  // barcode; found, it updates that product; rows with a name and a positive price become new
  // products at the end (keeping the row's id, scale item code, label count and times when it has
  // them); the rest are skipped. The indexes grow as rows are added, so a second row with the same
  // new barcode or id updates the product the first one made.
  //
  // With `s.deneme` nothing is changed: products are worked on in copies, so the preview counts
  // exactly what the import will then do. `atlanan` counts rows that neither found a product nor
  // made one.
  function iceAktarUygula(liste, satirlar, s) {
    const deneme = !!(s && s.deneme);
    const kimlikler = new Map();
    const dizin = new Map();
    const anahtar = (v) => (v === undefined || v === null || v === '' ? '' : String(v));
    for (const u of liste) {
      const k = anahtar(u.id);
      if (k && !kimlikler.has(k)) kimlikler.set(k, u);
      if (u.barkod && !dizin.has(u.barkod)) dizin.set(u.barkod, u);
    }
    const kopya = new Map(); // in a trial, each product's working copy
    const guncellenen = new Set();
    let eklenen = 0;
    let atlanan = 0;
    for (const r of satirlar) {
      const rid = anahtar(r.id);
      const asil = (rid && kimlikler.get(rid)) || (r.barkod ? dizin.get(r.barkod) : undefined);
      let u = asil;
      if (u && deneme) {
        if (!kopya.has(u)) kopya.set(u, Object.assign({}, u));
        u = kopya.get(u);
      }
      if (u) {
        const fiyatVar = r.fiyat > 0;
        if (fiyatVar && (r.fiyat !== sayiDegeri(u.fiyat) || (r.eski || 0) !== sayiDegeri(u.eski))) {
          u.fiyatTarih = s.simdi;
          guncellenen.add(u);
        }
        for (const a of ['ad', 'birim', 'mensei', 'raf', 'kategori', 'tartiKod']) {
          const v = r[a];
          if (v && !(a === 'birim' && v === 'adet')) u[a] = v;
        }
        // Found by id with a barcode changed elsewhere: taken, unless another product holds it.
        if (r.barkod && r.barkod !== u.barkod && !dizin.has(r.barkod)) {
          u.barkod = r.barkod;
          dizin.set(r.barkod, asil);
        }
        if (fiyatVar) {
          u.fiyat = r.fiyat;
          u.eski = r.eski || 0;
        }
        if (r.miktar > 0) u.miktar = r.miktar;
      } else if (r.ad && r.fiyat > 0) {
        const y = {
          id: rid || s.kimlik(), barkod: r.barkod || '', ad: r.ad, fiyat: r.fiyat, eski: r.eski || 0,
          birim: r.birim || 'adet', miktar: r.miktar || 0, mensei: r.mensei || s.mensei || '',
          raf: r.raf || '', kategori: r.kategori || '', adet: r.adet === undefined ? 1 : adetSinirla(r.adet),
          eklendi: r.eklendi === undefined ? s.simdi : r.eklendi,
          fiyatTarih: r.fiyatTarih === undefined ? s.simdi : r.fiyatTarih,
        };
        if (r.basildi !== undefined) y.basildi = r.basildi;
        if (r.tartiKod) y.tartiKod = r.tartiKod;
        if (!deneme) liste.push(y);
        else kopya.set(y, y);
        if (y.barkod && !dizin.has(y.barkod)) dizin.set(y.barkod, y);
        if (y.id && !kimlikler.has(y.id)) kimlikler.set(y.id, y);
        eklenen++;
      } else {
        atlanan++;
      }
    }
    return { eklenen, guncellenen: guncellenen.size, atlanan };
  }

  // The merge of the product list with what others stored meanwhile is the shared module's.
  const birlestir = TK.birlestir;

  // Label templates; sizes in millimetres. `raf` marks the shelf-strip layout. Labels follow each
  // other at their own size unless `px` / `py` (the distance from one label's left / top edge to
  // the next one's) say otherwise; the last entry is the user's own template (see ozelSablonKur).
  const SABLON = [
    { k: 'a4-3x8', ad: 'A4 · 3×8 (70×37 mm) — 24 etiket', w: 70, h: 37.125, s: 3, r: 8, pw: 210, ph: 297, mx: 0, my: 0 },
    { k: 'a4-3x7', ad: 'A4 · 3×7 (70×42,3 mm) — 21 etiket', w: 70, h: 42.3, s: 3, r: 7, pw: 210, ph: 297, mx: 0, my: 0.45 },
    { k: 'a4-4x10', ad: 'A4 · 4×10 (52,5×29,7 mm) — 40 etiket', w: 52.5, h: 29.7, s: 4, r: 10, pw: 210, ph: 297, mx: 0, my: 0 },
    { k: 'a4-2x5', ad: 'A4 · 2×5 büyük raf etiketi (105×59,4 mm)', w: 105, h: 59.4, s: 2, r: 5, pw: 210, ph: 297, mx: 0, my: 0 },
    { k: 'a4-raf', ad: 'A4 · Raf şeridi 3×10 (70×29,7 mm)', w: 70, h: 29.7, s: 3, r: 10, pw: 210, ph: 297, mx: 0, my: 0, raf: true },
    { k: 't-58x40', ad: 'Termal rulo · 58×40 mm', w: 58, h: 40, s: 1, r: 1, pw: 58, ph: 40, mx: 0, my: 0 },
    { k: 't-50x30', ad: 'Termal rulo · 50×30 mm', w: 50, h: 30, s: 1, r: 1, pw: 50, ph: 30, mx: 0, my: 0 },
    { k: 't-40x30', ad: 'Termal rulo · 40×30 mm', w: 40, h: 30, s: 1, r: 1, pw: 40, ph: 30, mx: 0, my: 0 },
    { k: 't-100x50', ad: 'Termal rulo · 100×50 mm (raf)', w: 100, h: 50, s: 1, r: 1, pw: 100, ph: 50, mx: 0, my: 0 },
  ];

  function sablonBul(k) {
    return SABLON.find((s) => s.k === k) || SABLON[0];
  }

  // Where each label goes: k empty cells first, then the labels left to right, top to bottom,
  // sheet after sheet. Positions are in millimetres from the page's top-left corner.
  function yerlesim(s, etiketSayisi, atlaMetni) {
    const n = s.s * s.r;
    let k = 0;
    if (n > 1) {
      const a = parseInt(String(atlaMetni == null ? '' : atlaMetni).trim(), 10);
      k = Number.isFinite(a) ? Math.min(n - 1, Math.max(0, a)) : 0;
    }
    const hucre = k + etiketSayisi;
    const sayfa = Math.max(1, Math.ceil(hucre / n));
    const mm = (v) => Math.round(v * 1000) / 1000;
    const konum = [];
    for (let i = 0; i < etiketSayisi; i++) {
      const j = k + i;
      const c = j % n;
      const sutun = c % s.s;
      const satir = Math.floor(c / s.s);
      konum.push({ sayfa: Math.floor(j / n), sol: mm(s.mx + sutun * (s.px || s.w)), ust: mm(s.my + satir * (s.py || s.h)), sutun, satir });
    }
    return { n, atla: k, hucre, sayfa: etiketSayisi ? sayfa : 0, konum };
  }

  // Label list: every product of the source `adet` times, consecutively.
  function etiketListesi(urunlerKaynak) {
    const e = [];
    for (const u of urunlerKaynak) {
      const a = adetSinirla(u.adet == null ? 1 : u.adet);
      for (let i = 0; i < a; i++) e.push(u);
    }
    return e;
  }

  const RENK = /^#[0-9a-fA-F]{3,8}$/;

  // Width of a price as the label prints it ("2.345" and the smaller ",50 ₺"), in em of the price
  // font. The figures are those of the widest bold faces the label may fall back to, so that the
  // estimate errs on the wide side.
  function fiyatGenisligi(lira, kurusKismi) {
    const en = (t) => {
      let e = 0;
      for (const c of t) e += c >= '0' && c <= '9' ? 0.7 : c === '.' || c === ',' ? 0.32 : c === ' ' ? 0.3 : 0.7;
      return e;
    };
    return en(lira) + 0.04 + 0.5 * en(',' + kurusKismi + ' ₺');
  }

  // Price size in mm: 0.30 of the label height, smaller only when the price would not fit its
  // place beside the right column (old price, barcode); a long price would otherwise run into
  // the barcode and make it unreadable.
  function fiyatBoyu(s, bosluk, lira, kurusKismi, sagSutun) {
    const ic = Math.max(0, s.w - 2 * bosluk);
    const yer = s.raf ? ic * 0.55 : sagSutun ? ic * 0.54 : ic;
    return Math.min(s.h * 0.3, yer / fiyatGenisligi(lira, kurusKismi));
  }

