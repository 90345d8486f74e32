// Undo of the last change of the whole list (bulk price, import, deleting everything), kept in the store.
  // The list as it was before the last such change, stored as a document of its own so that it
  // outlives a reload. It is written once per change (a copy of a 100,000-product list is large),
  // never while the user types; an empty document means there is nothing to undo.
  const GERI_BELGE = 'etiket-geri-al';
  let geriAl = null; // { islem, urunler } or null

  function geriAlDugmesi() {
    const b = $('btnGeriAl');
    b.disabled = !geriAl;
    b.title = geriAl ? 'Geri al: ' + geriAl.islem : 'Geri alınacak işlem yok';
  }

  // Called just before `islem` changes the list: the copy is taken from the products as they are.
  function geriAlHazirla(islem) {
    geriAl = { islem, urunler: JSON.parse(JSON.stringify(urunler)) };
    TK.yaz(GERI_BELGE, geriAl, true);
    geriAlDugmesi();
  }

  function geriAlOku(d) {
    geriAl = d && typeof d === 'object' && typeof d.islem === 'string' && Array.isArray(d.urunler) ? d : null;
    geriAlDugmesi();
  }

  function geriAlUygula() {
    if (!geriAl) return;
    const g = geriAl;
    geriAl = null;
    urunler.length = 0;
    for (const u of g.urunler) if (u && typeof u === 'object') urunler.push(u);
    secim.clear();
    TK.yaz(GERI_BELGE, null, true);
    geriAlDugmesi();
    const kayit = kaydet();
    ciz();
    kayit.then((tamam) => {
      if (tamam) TK.bildir(g.islem + ' geri alındı.', 'ok');
    });
  }
