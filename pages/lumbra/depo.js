// The product list in storage: reading, saving and merging with other writers' changes.
  // ---- Saving the product list without undoing other writers' changes --------------------------
  // The last text this page read from or wrote to "urunler". Before each write the stored list is
  // read again; when it differs from this text, someone else (the kiosk, another window) wrote in
  // between, and the two are merged (see birlestir) instead of the stored list being overwritten.
  let sonMetin = null;
  // The host's change mark of the list taken just before the read that sonMetin came from; null
  // once this page has written the list (the mark then says nothing about what this page knows).
  // With the same mark the stored list is the one this page already has, and a 25 MB read on every
  // focus of the window is left out.
  let bilinenImza = null;
  // Records stored without an id get one in memory at start-up; these tell which stored record
  // (by its content) received which id, so that the merge can still pair them.
  const idsizEs = new Map();
  let kayitZaman = null;
  let kayitSuruyor = false;
  let kayitTekrar = false;

  // The stored text of a document exactly as the shared module reads it (the host's binding, or
  // the browser's storage outside the host): the merge compares texts, and re-serialising a
  // 100,000-product list only to compare it would cost more than reading it.
  async function depoMetni(ad) {
    return TK.okuMetin(ad);
  }
  function metindenListe(t) {
    try {
      const d = JSON.parse(t);
      return Array.isArray(d) ? d : null;
    } catch (e) {
      return null;
    }
  }

  // Those waiting for the outcome of the next write of the list (see kaydet).
  let kayitBekleyenler = [];

  // Saves the list a moment later (edits close together become one write). The promise tells
  // whether the write that carries this change stored it, so the page confirms only what was
  // stored; a failed write leaves the list in memory and the next change tries again.
  function kaydet() {
    sayac();
    clearTimeout(kayitZaman);
    kayitZaman = setTimeout(kayitCalis, 350);
    return new Promise((coz) => kayitBekleyenler.push(coz));
  }

  function depoKimlikleri(depo) {
    for (const u of depo) {
      if (u && typeof u === 'object' && !u.id) {
        const ids = idsizEs.get(JSON.stringify(u));
        u.id = ids && ids.length ? ids.shift() : TK.kimlik();
      }
    }
    return depo.filter((u) => u && typeof u === 'object');
  }

  async function kayitCalis() {
    kayitZaman = null;
    if (kayitSuruyor) {
      kayitTekrar = true;
      return;
    }
    kayitSuruyor = true;
    const bekleyenler = kayitBekleyenler;
    kayitBekleyenler = [];
    let tamam = false;
    try {
      const ham = await depoMetni('urunler');
      // A list that cannot be read is not taken as "everything was deleted": then this page's
      // list is written as it is.
      if (ham !== null && sonMetin !== null && ham !== sonMetin) {
        depoyuAl(ham);
      }
      const yeni = JSON.stringify(urunler);
      bilinenImza = null;
      tamam = await TK.yaz('urunler', urunler, true);
      if (tamam) sonMetin = yeni;
    } finally {
      for (const coz of bekleyenler) coz(tamam);
      kayitSuruyor = false;
      if (kayitTekrar) {
        kayitTekrar = false;
        kaydet();
      }
    }
  }

  // Merges a stored list text into the page's list; from then on it is what this page last read
  // (a later merge must not take what was stored here for a change of this page). False when the
  // text holds no list.
  function depoyuAl(ham) {
    const depo = metindenListe(ham);
    if (!depo) return false;
    const idsizVardi = depo.some((u) => u && typeof u === 'object' && !u.id);
    const liste = depoKimlikleri(depo);
    // Ids given to stored records without one are part of what was read, as at start-up.
    const taban = idsizVardi ? JSON.stringify(liste) : ham;
    birlestirUygula(liste);
    sonMetin = taban;
    return true;
  }

  // Another program (the kiosk, a second window) may have stored the list since this page last
  // read or wrote it: taken in when the window gets the focus and before labels are printed, so
  // that a label never shows a price that was fixed elsewhere. True when prices changed.
  async function disaridanYenile() {
    if (kayitSuruyor || sonMetin === null) return false;
    kayitSuruyor = true;
    let fiyatDegisti = false;
    try {
      const imza = await TK.imza('urunler');
      if (imza && imza === bilinenImza) return false;
      const ham = await depoMetni('urunler');
      if (ham === null) return false;
      if (ham === sonMetin) {
        bilinenImza = imza;
        return false;
      }
      const once = new Map();
      for (const u of urunler) once.set(u.id, u.fiyat + '/' + u.eski);
      if (!depoyuAl(ham)) return false;
      bilinenImza = imza;
      for (const u of urunler) {
        const o = once.get(u.id);
        if (o !== undefined && o !== u.fiyat + '/' + u.eski) fiyatDegisti = true;
      }
      if (fiyatDegisti) TK.bildir('Ürün listesi başka bir programda değişti; güncel hali yüklendi.');
      // Labels show more than prices (names, shelves): any change taken in redraws the preview.
      if (bolum === 'yazdir') onizle();
      return fiyatDegisti;
    } finally {
      kayitSuruyor = false;
      if (kayitTekrar) {
        kayitTekrar = false;
        kaydet();
      }
    }
  }

  function birlestirUygula(depo) {
    let taban = [];
    try {
      const t = JSON.parse(sonMetin);
      if (Array.isArray(t)) taban = t.filter((u) => u && typeof u === 'object');
    } catch (e) { /* nothing to compare with: everything in memory counts as this page's */ }
    const sonuc = birlestir(taban, urunler, depo);
    // Stored versions are copied into this page's records, so that an open dialog keeps editing
    // the record that is in the list.
    const bendeki = new Map(urunler.map((u) => [u.id, u]));
    for (let i = 0; i < sonuc.length; i++) {
      const o = sonuc[i];
      const b = bendeki.get(o.id);
      if (b && b !== o) {
        for (const a of Object.keys(b)) delete b[a];
        Object.assign(b, o);
        sonuc[i] = b;
      }
    }
    urunler.length = 0;
    for (const u of sonuc) urunler.push(u);
    const var_ = new Set(urunler.map((u) => u.id));
    for (const id of Array.from(secim)) if (!var_.has(id)) secim.delete(id);
    ciz();
  }

  // A change made just before the window goes away must not be lost with the timer.
  window.addEventListener('pagehide', () => {
    if (kayitZaman !== null) {
      clearTimeout(kayitZaman);
      kayitZaman = null;
      bilinenImza = null;
      TK.yaz('urunler', urunler, true);
    }
  });

