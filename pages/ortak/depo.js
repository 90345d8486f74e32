// Documents read and written through the host or localStorage, the outcome of writes, downloads.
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
  // The host refuses a document over its size limit and then answers tkVeriDurum with "buyuk";
  // blaming the disk there would send the user after the wrong fault.
  const boyutHatasi = (ad) => (BELGE_ADLARI[ad] || 'Kayıtlı ayarlar') +
    ' kaydedilemedi: kayıt sınırından (500 MB) büyük; disk dolu değil. Değişiklikleriniz bu pencerede duruyor. ' +
    'Kullanılmayan ürünleri silin ya da listeyi bölün; sonraki değişiklik yeniden kaydeder.';
  const izleyiciler = [];
  const kaydedilemeyen = new Map(); // document name -> true when refused for its size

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
    let yazi = KAYIT_HATASI;
    for (const [ad, buyuk] of kaydedilemeyen) if (buyuk) yazi = boyutHatasi(ad);
    if (not) {
      if (not.textContent !== yazi) not.textContent = yazi;
      return;
    }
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
    not.textContent = yazi;
    kutu.appendChild(not);
  }

  function sonucBildir(ad, tamam, buyuk) {
    if (tamam) {
      kaydedilemeyen.delete(ad);
      okunamayan.delete(ad);
    } else {
      kaydedilemeyen.set(ad, buyuk === true);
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

  // What the host found on a refused write ("buyuk": the text was over its size limit), or "".
  async function yazmaDurumu(ad) {
    if (typeof kuresel.tkVeriDurum !== 'function') return '';
    try {
      const d = await kuresel.tkVeriDurum(ad);
      return typeof d === 'string' ? d : '';
    } catch (e) {
      return '';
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
    sonucBildir(metin(ad), tamam, !tamam && yerelMi && (await yazmaDurumu(metin(ad))) === 'buyuk');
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

