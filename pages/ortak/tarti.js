// Pure rules of the scales' in-store codes (TARTI), and the settings block both programs show.
// TARTI: in-store codes that a scale prints on its labels (EAN-13 with a prefix 20 to 29): the
// shop's item code, then a weight in grams or a price in kuruş. Both offline programs read the
// layout from one document, "tarti-barkod", so a scale set up once reads the same everywhere.
// Pure functions, and at the end the settings block both programs show; joined into the page
// right after TK.
(function (kuresel) {
  'use strict';

  const TK = kuresel.TK;

  // What most Turkish scales print: 27 and 29 weight, 28 price, each as
  // prefix (2) + item code (5) + value (5) + check digit (1).
  function varsayilan() {
    return { onekler: { 27: 'g', 28: 'kurus', 29: 'g' }, kod: 5, deger: 5, kontrol: false };
  }

  const ANLAM = ['g', 'kurus'];

  function tamsayi(v) {
    const n = typeof v === 'number' ? v : parseInt(String(v == null ? '' : v).trim(), 10);
    return Number.isInteger(n) ? n : NaN;
  }

  // What is wrong with a layout, as the user should read it; "" when it is usable.
  function hata(a) {
    if (!a || typeof a !== 'object') return 'Tartı barkodu ayarı okunamadı.';
    const o = a.onekler && typeof a.onekler === 'object' ? a.onekler : {};
    for (const k of Object.keys(o)) {
      if (!/^2\d$/.test(k)) return 'Mağaza içi önekler 20 ile 29 arasında olmalı.';
      if (ANLAM.indexOf(o[k]) < 0) return 'Önek ' + k + ' için değer türü seçin.';
    }
    const kod = tamsayi(a.kod);
    const deger = tamsayi(a.deger);
    if (!(kod >= 1 && kod <= 8)) return 'Ürün kodu 1 ile 8 hane arasında olmalı.';
    if (a.kontrol && deger !== 4 && deger !== 5) return 'Değer kontrol hanesi yalnızca 4 ya da 5 haneli değerde kullanılır.';
    if (!(deger >= 1)) return 'Değer en az 1 hane olmalı.';
    const toplam = kod + deger + (a.kontrol ? 1 : 0);
    if (toplam !== 10) {
      return 'Ürün kodu ve değer birlikte ' + (a.kontrol ? '9' : '10') + ' hane olmalı (şu an ' + (kod + deger) + ').';
    }
    return '';
  }

  // The stored document as a usable layout: a damaged or inconsistent one falls back to the
  // defaults rather than reading every label wrong.
  function ayar(v) {
    if (!v || typeof v !== 'object' || Array.isArray(v)) return varsayilan();
    const a = {
      onekler: {},
      kod: tamsayi(v.kod),
      deger: tamsayi(v.deger),
      kontrol: v.kontrol === true,
    };
    if (v.onekler && typeof v.onekler === 'object' && !Array.isArray(v.onekler)) {
      for (const k of Object.keys(v.onekler)) a.onekler[k] = v.onekler[k];
    }
    return hata(a) === '' ? a : varsayilan();
  }

  // GS1 weighting of a digit in a price or weight field: 2-, 3, 5+ and 5- (the two-digit product
  // folded into one digit as the standard's tables give it).
  const AGIRLIK = {
    '2-': [0, 2, 4, 6, 8, 9, 1, 3, 5, 7],
    3: [0, 3, 6, 9, 2, 5, 8, 1, 4, 7],
    '5+': [0, 5, 1, 6, 2, 7, 3, 8, 4, 9],
    '5-': [0, 5, 9, 4, 8, 3, 7, 2, 6, 1],
  };

  // Check digit of a 4- or 5-digit price/weight field; -1 for other lengths.
  function degerKontrol(rakamlar) {
    const t = String(rakamlar);
    const r = (i) => t.charCodeAt(i) - 48;
    if (t.length === 4 && /^\d{4}$/.test(t)) {
      const top = AGIRLIK['2-'][r(0)] + AGIRLIK['2-'][r(1)] + AGIRLIK[3][r(2)] + AGIRLIK['5-'][r(3)];
      return (top * 3) % 10;
    }
    if (t.length === 5 && /^\d{5}$/.test(t)) {
      const top = AGIRLIK['5+'][r(0)] + AGIRLIK['2-'][r(1)] + AGIRLIK['5-'][r(2)] + AGIRLIK['5+'][r(3)] + AGIRLIK['2-'][r(4)];
      const hedef = (10 - (top % 10)) % 10;
      return AGIRLIK['5-'].indexOf(hedef);
    }
    return -1;
  }

  // A scanned code read by the layout. null: not an in-store code (another length, another
  // prefix), so the ordinary lookup goes on. { gecersiz: true }: an in-store code whose check
  // digit (or value check digit) is wrong, which must be refused like an unknown code.
  // Otherwise: prefix, item code (with its leading zeros), the value (grams or kuruş), its
  // meaning, and `arama`, the product's own code: the scanned code with the value zeroed.
  function coz(kod, a0) {
    const t = String(kod == null ? '' : kod).replace(/\s+/g, '');
    if (!/^2\d{12}$/.test(t)) return null;
    const a = a0 || varsayilan();
    const onek = t.slice(0, 2);
    if (!Object.prototype.hasOwnProperty.call(a.onekler, onek)) return null;
    if (TK.eanKontrol(t.slice(0, 12)) !== t.charCodeAt(12) - 48) return { gecersiz: true };
    const urunKodu = t.slice(2, 2 + a.kod);
    let i = 2 + a.kod;
    if (a.kontrol) {
      const c = t.charCodeAt(i) - 48;
      i++;
      if (degerKontrol(t.slice(i, i + a.deger)) !== c) return { gecersiz: true };
    }
    const rakam = t.slice(i, i + a.deger);
    const sifirli = t.slice(0, 2 + a.kod) + '0'.repeat(10 - a.kod);
    return {
      onek,
      urunKodu,
      deger: Number(rakam),
      anlam: a.onekler[onek],
      arama: sifirli + TK.eanKontrol(sifirli),
    };
  }

  // The code a scale would print: prefix, item code padded with zeros, value (and its check
  // digit) and the EAN check digit. "" when the item code or the value does not fit the layout.
  function yap(onek, urunKodu, deger, a0) {
    const a = a0 || varsayilan();
    const o = String(onek);
    const k = String(urunKodu == null ? '' : urunKodu).trim();
    if (!/^2\d$/.test(o) || !/^\d+$/.test(k) || k.length > a.kod) return '';
    const n = Math.round(Number(deger));
    if (!Number.isFinite(n) || n < 0 || String(n).length > a.deger) return '';
    const d = String(n).padStart(a.deger, '0');
    const govde = o + k.padStart(a.kod, '0') + (a.kontrol ? String(degerKontrol(d)) : '') + d;
    return govde + TK.eanKontrol(govde);
  }

  // An item code as the layout compares it: digits only, padded to the layout's length, so a
  // product that holds "123" is found by the label's "00123".
  function kodAnahtari(v, a0) {
    const a = a0 || varsayilan();
    const t = String(v == null ? '' : v).trim();
    if (!/^\d+$/.test(t) || t.length > a.kod) return '';
    return t.padStart(a.kod, '0');
  }

  // Price of one kilogram of a product: a product sold by weight holds its price per kg (unit
  // "kg" with no net quantity); a packed one gives it through its quantity. 0 when unknown.
  function kgFiyati(u) {
    const f = TK.sayi(u && u.fiyat);
    const q = TK.sayi(u && u.miktar);
    if (!(f > 0)) return 0;
    switch (u.birim) {
      case 'kg': return q > 0 ? f / q : f;
      case 'g': return q > 0 ? (f / q) * 1000 : 0;
      default: return 0;
    }
  }

  // Sold by weight: priced per kilogram, without a packed quantity.
  function tartili(u) {
    return !!u && u.birim === 'kg' && !(TK.sayi(u.miktar) > 0);
  }

  // Whole kuruş, half-way cases upwards, read from the decimal text.
  function kurus(v) {
    const k = Math.round(Number(v + 'e2'));
    return (Number.isFinite(k) ? k : Math.round(v * 100)) / 100;
  }

  function kg(gram) {
    return (gram / 1000).toFixed(3).replace('.', ',');
  }

  // What the kiosk shows for a scale label of product u: the price to pay and the line that
  // explains it. Weight: "0,845 kg × ₺89,90/kg = ₺75,97". Price: the embedded price, with the
  // weight it stands for when the product has a price per kg.
  function hesap(c, u) {
    // A product that a scale label names but whose unit says nothing of weight ("adet", the
    // import's default) is taken to be priced per kg: that is what the scale priced it by.
    const birim = kgFiyati(u) || (u.birim === 'kg' || u.birim === 'g' || u.birim === 'lt' || u.birim === 'ml' || u.birim === 'm' ? 0 : TK.sayi(u.fiyat));
    if (c.anlam === 'g') {
      if (!(birim > 0)) return { fiyat: 0, satir: kg(c.deger) + ' kg' };
      const fiyat = kurus((c.deger * birim) / 1000);
      return { fiyat, satir: kg(c.deger) + ' kg × ' + TK.para(birim) + '/kg = ' + TK.para(fiyat) };
    }
    const fiyat = c.deger / 100;
    if (!(birim > 0)) return { fiyat, satir: '' };
    return { fiyat, satir: TK.para(birim) + '/kg · ' + kg(Math.round((fiyat / birim) * 1000)) + ' kg' };
  }

  // Markup of the settings block (one per page, so its ids are fixed); each page styles the
  // classes it uses for fields.
  function formHtml(alanSinifi) {
    let o = '<div class="tarti-onekler">';
    for (let n = 20; n <= 29; n++) {
      o += '<label class="' + alanSinifi + '"><span>Önek ' + n + '</span><select id="tarti-onek-' + n + '" data-onek="' + n + '">' +
        '<option value="">—</option><option value="g">Ağırlık</option>' +
        '<option value="kurus">Tutar</option></select></label>';
    }
    o += '</div><p class="tarti-aciklama">Ağırlık: değer gram olarak · Tutar: değer kuruş olarak · —: önek mağaza içi kod değil</p>' +
      '<div class="tarti-haneler">' +
      '<label class="' + alanSinifi + '"><span>Ürün kodu (hane)</span><input type="number" min="1" max="8" id="tarti-kod" data-tarti="kod"></label>' +
      '<label class="' + alanSinifi + '"><span>Değer (hane)</span><input type="number" min="1" max="9" id="tarti-deger" data-tarti="deger"></label>' +
      '<label class="tarti-kutu"><input type="checkbox" id="tarti-kontrol" data-tarti="kontrol"> Değerin kendi kontrol hanesi var</label></div>' +
      '<p class="tarti-ornek" data-tarti="ornek"></p><p class="tarti-hata" data-tarti="hata" role="alert"></p>';
    return o;
  }

  function ornek(a) {
    const gram = Object.keys(a.onekler).find((k) => a.onekler[k] === 'g');
    const kurus = Object.keys(a.onekler).find((k) => a.onekler[k] === 'kurus');
    const parca = [];
    if (gram) parca.push(yap(gram, '1', 845, a) + ': ürün kodu ' + '1'.padStart(a.kod, '0') + ', 845 g');
    if (kurus) parca.push(yap(kurus, '1', 7597, a) + ': ürün kodu ' + '1'.padStart(a.kod, '0') + ', ₺75,97');
    return parca.length ? 'Örnek: ' + parca.join(' · ') : 'Hiçbir önek mağaza içi kod olarak okunmuyor.';
  }

  // Fills the settings block in `kok` from the layout and keeps it: every valid change is handed
  // to `kaydet` (an invalid one is shown and not kept).
  function formBagla(kok, a0, kaydet) {
    const a = ayar(a0);
    const sec = (s) => kok.querySelector(s);
    for (const el of kok.querySelectorAll('[data-onek]')) el.value = a.onekler[el.dataset.onek] || '';
    sec('[data-tarti=kod]').value = String(a.kod);
    sec('[data-tarti=deger]').value = String(a.deger);
    sec('[data-tarti=kontrol]').checked = a.kontrol;
    sec('[data-tarti=ornek]').textContent = ornek(a);
    sec('[data-tarti=hata]').textContent = '';
    if (kok.dataset.bagli) return;
    kok.dataset.bagli = '1';
    const oku = () => {
      const y = { onekler: {}, kod: tamsayi(sec('[data-tarti=kod]').value), deger: tamsayi(sec('[data-tarti=deger]').value), kontrol: sec('[data-tarti=kontrol]').checked };
      for (const el of kok.querySelectorAll('[data-onek]')) if (el.value) y.onekler[el.dataset.onek] = el.value;
      const h = hata(y);
      sec('[data-tarti=hata]').textContent = h;
      if (h) return;
      sec('[data-tarti=ornek]').textContent = ornek(y);
      kaydet(y);
    };
    kok.addEventListener('change', oku);
    kok.addEventListener('input', (e) => {
      if (e.target.type === 'number') oku();
    });
  }

  kuresel.TARTI = {
    formHtml,
    formBagla, varsayilan, hata, ayar, degerKontrol, coz, yap, kodAnahtari, kgFiyati, tartili, hesap, BELGE: 'tarti-barkod' };
})(typeof window !== 'undefined' ? window : globalThis);
