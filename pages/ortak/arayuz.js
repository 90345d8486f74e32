// The dialog keyboard trap and the column-mapping step; publishes TK and closes the module.
  // Keeps the keyboard inside an open dialog `kutu`: the focus moves in (to `ilk`, else the first
  // control, else the box itself), Tab and Shift+Tab wrap around inside it, and focus that escapes
  // (a click behind, a script) is brought back. The function returned lets go and gives the focus
  // back to the element that had it before, or to what `yedek` names when that one is gone.
  // Dialogs opened over dialogs stack: only the one opened last holds the keyboard.
  const tutulanlar = [];
  function odakTut(kutu, ilk, yedek) {
    const belge = kuresel.document;
    const onceki = belge.activeElement;
    const gorunur = (e) => e.getClientRects().length > 0 && kuresel.getComputedStyle(e).visibility !== 'hidden';
    const odaklanir = () => Array.from(kutu.querySelectorAll(
      'a[href],button,input,select,textarea,[tabindex]')).filter((e) => e.tabIndex >= 0 && !e.disabled && gorunur(e));
    const gir = (e) => {
      if (!e || !gorunur(e)) {
        e = odaklanir()[0];
        if (!e) {
          if (!kutu.hasAttribute('tabindex')) kutu.tabIndex = -1;
          e = kutu;
        }
      }
      e.focus();
    };
    const ustte = () => tutulanlar[tutulanlar.length - 1] === kutu;
    const tus = (e) => {
      if (e.key !== 'Tab' || e.defaultPrevented || !ustte()) return;
      const l = odaklanir();
      const a = belge.activeElement;
      const i = l.indexOf(a);
      if (l.length === 0) {
        e.preventDefault();
        gir(null);
      } else if (e.shiftKey && i <= 0) {
        e.preventDefault();
        l[l.length - 1].focus();
      } else if (!e.shiftKey && (i < 0 || i === l.length - 1)) {
        e.preventDefault();
        l[0].focus();
      }
    };
    const kacti = (e) => {
      if (ustte() && !kutu.contains(e.target)) gir(null);
    };
    belge.addEventListener('keydown', tus);
    belge.addEventListener('focusin', kacti);
    tutulanlar.push(kutu);
    gir(ilk);
    return function birak() {
      belge.removeEventListener('keydown', tus);
      belge.removeEventListener('focusin', kacti);
      const i = tutulanlar.lastIndexOf(kutu);
      if (i >= 0) tutulanlar.splice(i, 1);
      if (!kutu.contains(belge.activeElement) && belge.activeElement !== belge.body) return;
      const geri = onceki && onceki.isConnected ? onceki : typeof yedek === 'function' ? yedek() : null;
      if (geri && typeof geri.focus === 'function') geri.focus();
      else if (kutu.contains(belge.activeElement)) belge.activeElement.blur();
    };
  }

  // The column-mapping step of an import, drawn into the element `kap` (hidden while the rows need
  // none): a line saying why, then per column its header as the label of a list of the fields and
  // "kullanma", and a sample value. A field can be chosen for one column at a time; on the other
  // lists it is disabled, so that the arrow keys pass over it. `onek` makes the lists' ids;
  // `degisince` runs after each choice.
  //
  // `guncelle(v)` takes the import's rows (as urunleriCoz does) whenever they change and answers
  // the mapping to read them with, or null when they need none. The user's choices stay while the
  // header row stays the same. `fiyatYok()` is true while the step is shown without a price column.
  function eslemeAdimi(kap, onek, degisince) {
    const belge = kuresel.document;
    let anahtar = null;
    let esleme = null;
    let listeler = [];
    let ornekler = [];
    kap.hidden = true;
    const kilitle = () => {
      listeler.forEach((l, i) => {
        for (const o of l.options) o.disabled = o.value !== '' && esleme.indexOf(o.value) >= 0 && esleme[i] !== o.value;
      });
    };
    const ciz = (d) => {
      kap.replaceChildren();
      const aciklama = belge.createElement('p');
      aciklama.id = onek + 'Aciklama';
      aciklama.className = 'esleme-aciklama';
      aciklama.textContent = 'İlk satır başlık, ama fiyat sütunu tanınmadı. Her sütunun ne olduğunu seçin; “kullanma” denen sütun okunmaz.';
      const izgara = belge.createElement('div');
      izgara.className = 'esleme-izgara';
      izgara.setAttribute('role', 'group');
      izgara.setAttribute('aria-labelledby', aciklama.id);
      listeler = [];
      ornekler = [];
      d.basliklar.forEach((b, i) => {
        const etiket = belge.createElement('label');
        etiket.htmlFor = onek + '-' + i;
        etiket.textContent = b !== '' ? b : 'Sütun ' + (i + 1);
        const liste = belge.createElement('select');
        liste.id = etiket.htmlFor;
        liste.dataset.sutun = String(i);
        const secenekler = [['', 'kullanma'], ...ALAN_ADI];
        for (const [deger, ad] of secenekler) {
          const o = belge.createElement('option');
          o.value = deger;
          o.textContent = ad;
          liste.appendChild(o);
        }
        liste.value = esleme[i];
        const ornek = belge.createElement('span');
        ornek.id = liste.id + '-ornek';
        ornek.className = 'esleme-ornek';
        liste.setAttribute('aria-describedby', ornek.id);
        liste.addEventListener('change', () => {
          esleme[i] = liste.value;
          kilitle();
          if (typeof degisince === 'function') degisince();
        });
        const satir = belge.createElement('div');
        satir.className = 'esleme-satir';
        satir.append(etiket, liste, ornek);
        izgara.appendChild(satir);
        listeler.push(liste);
        ornekler.push(ornek);
      });
      kap.append(aciklama, izgara);
      kilitle();
    };
    return {
      guncelle(v) {
        const d = sutunDuzeni(v);
        if (!d.esle) {
          anahtar = null;
          esleme = null;
          listeler = [];
          ornekler = [];
          kap.replaceChildren();
          kap.hidden = true;
          return null;
        }
        const a = JSON.stringify(d.basliklar);
        if (a !== anahtar) {
          anahtar = a;
          esleme = d.esleme.slice();
          ciz(d);
        }
        ornekler.forEach((o, i) => {
          o.textContent = d.ornekler[i] !== '' ? 'örnek: ' + d.ornekler[i] : 'boş';
        });
        kap.hidden = false;
        return esleme.slice();
      },
      fiyatYok() {
        return esleme !== null && esleme.indexOf('fiyat') < 0;
      },
    };
  }

  // The shell's page script leaves keys and Ctrl+wheel to pages that set this.
  kuresel.__msKabuk = true;

  kuresel.TK = {
    oku,
    okuMetin,
    imza,
    onOkuma,
    yaz,
    kayitIzle,
    disaKaydet,
    sayi,
    para,
    esc,
    kucuk,
    katla,
    urunleriCoz,
    aktarimSatirlari,
    eslemeAdimi,
    csvYaz,
    csvDegeri,
    birimFiyat,
    barkodCoz,
    barkodSvg,
    barkodModul,
    barkodDenetle,
    eanKontrol,
    bildir,
    odakTut,
    kimlik,
    birlestir,
    ikiliDosya,
    dosyaMetni,
    veriOkunamadi,
    yerelMi,
  };
})(typeof window !== 'undefined' ? window : globalThis);
