// Pure three-way merge of product lists, and record identifiers.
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

