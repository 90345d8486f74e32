// TABLO's XLSX and ODS sheet readers and what the pages call; closes the module.
  // ---- XLSX --------------------------------------------------------------------------------------

  // Shared strings in one pass: the text runs of each item, without its phonetic guides (rPh).
  const SI_ETIKET = /<(\/?)(?:[A-Za-z_][\w.-]*:)?(si|t|rPh)(?=[\s/>])((?:[^>"]|"[^"]*")*)(>|"|$)/g;

  function paylasilanlar(x) {
    const l = [];
    if (x === null) return l;
    let t = null; // text of the item open now
    let fonetik = 0;
    const re = SI_ETIKET;
    re.lastIndex = 0;
    let m;
    while ((m = re.exec(x)) !== null) {
      if (m[4] !== '>') throw hata('bozuk');
      const kapanis = m[1] === '/';
      const kapali = m[3].length > 0 && m[3].charCodeAt(m[3].length - 1) === 47;
      if (m[2] === 'si') {
        if (kapanis) {
          if (t === null) throw hata('bozuk');
          l.push(ooxmlMetni(t));
          t = null;
        } else if (kapali) l.push('');
        else {
          t = '';
          fonetik = 0;
        }
        if (l.length > SINIR.ortak) throw hata('buyuk');
      } else if (t === null) {
        continue;
      } else if (m[2] === 'rPh') {
        if (kapanis) fonetik--;
        else if (!kapali) fonetik++;
      } else if (!kapanis && !kapali && fonetik === 0) {
        const son = x.indexOf('<', re.lastIndex);
        if (son < 0) throw hata('bozuk');
        t += x.slice(re.lastIndex, son);
      }
    }
    if (t !== null) throw hata('bozuk');
    return l;
  }

  // The first sheet's part name, through the workbook and its relationships.
  function ilkSayfa(kitap, iliski) {
    let rid = null;
    for (const [ad, etiket] of etiketler(kitap)) {
      if (yerelAd(ad) === 'sheet') {
        rid = nitelik(etiket, 'r:id');
        if (rid === null) {
          const m = /\s[\w]+:id="([^"]*)"/.exec(etiket);
          rid = m ? m[1] : null;
        }
        break;
      }
    }
    if (rid === null || iliski === null) return null;
    for (const [ad, etiket] of etiketler(iliski)) {
      if (yerelAd(ad) === 'Relationship' && nitelik(etiket, 'Id') === rid) {
        const hedef = nitelik(etiket, 'Target') || '';
        return hedef[0] === '/' ? hedef.slice(1) : 'xl/' + hedef.replace(/^\.\//, '');
      }
    }
    return null;
  }

  // Only the tags that matter are matched (the regular expression engine skips the rest far
  // quicker than a loop over every tag could); quoted attribute values may hold a '>'. A tag that
  // runs into the end of the part or into a quote never closed also matches, so the part is
  // refused there rather than searched again from every later '<'.
  const XLSX_ETIKET = /<(\/?)(?:[A-Za-z_][\w.-]*:)?(row|c|v|t|is)(?=[\s/>])((?:[^>"]|"[^"]*")*)(>|"|$)/g;

  // A row remembers which of its cells held a number rather than a text (`sayisal`, column
  // indexes): a code typed into a number cell has lost its leading zeros, and only the import can
  // tell whether they are to be put back. Text cells are never touched.
  function sayisalIsaretle(satir, i) {
    (satir.sayisal || (satir.sayisal = [])).push(i);
  }

  function xlsxSatirlari(x, ortak, bt) {
    const satirlar = [];
    let satir = null;
    let sutun = -1;
    let tur = 'n';
    let deger = null;
    const re = XLSX_ETIKET;
    re.lastIndex = 0;
    let m;
    while ((m = re.exec(x)) !== null) {
      if (m[4] !== '>') throw hata('bozuk');
      const kapanis = m[1] === '/';
      const ad = m[2];
      const etiket = m[3];
      const kapali = etiket.length > 0 && etiket.charCodeAt(etiket.length - 1) === 47;
      if (ad === 'row') {
        if (kapanis) {
          if (satir && !bosMu(satir)) satirlar.push(doldur(satir));
          satir = null;
        } else {
          satir = kapali ? null : [];
          sutun = -1;
        }
      } else if (satir === null) {
        continue;
      } else if (ad === 'c') {
        if (kapanis) {
          if (deger !== null && sutun >= 0) {
            // Every cell up to this one is made, the gaps too: a reference far to the right costs
            // all of them, before any is.
            if (sutun >= satir.length) harca(bt, 'hucre', sutun + 1 - satir.length);
            satir[sutun] = xlsxHucre(tur, deger, ortak);
            if (tur === 'n') sayisalIsaretle(satir, sutun);
          }
          deger = null;
        } else {
          const r = nitelik(etiket, 'r');
          sutun = r ? sutunNo(r) : sutun + 1;
          tur = nitelik(etiket, 't') || 'n';
          deger = null;
        }
      } else if (!kapanis && !kapali && (ad === 'v' || (ad === 't' && tur === 'inlineStr'))) {
        const son = x.indexOf('<', re.lastIndex);
        if (son < 0) throw hata('bozuk');
        const t = x.slice(re.lastIndex, son);
        deger = ad === 't' && deger !== null ? deger + t : t;
      }
    }
    return satirlar;
  }

  function xlsxHucre(tur, v, ortak) {
    switch (tur) {
      case 's': {
        const n = Number(v);
        if (!Number.isInteger(n) || n < 0 || n >= ortak.length) throw hata('bozuk');
        return ortak[n];
      }
      case 'str':
      case 'inlineStr':
        return ooxmlMetni(v);
      case 'b':
        return v.trim() === '1' ? 'DOĞRU' : 'YANLIŞ';
      case 'e':
        return xmlMetni(v);
      default:
        return sayiMetni(v.trim());
    }
  }

  async function xlsxOku(b, dizin, bt) {
    const kitap = await parca(b, dizin, 'xl/workbook.xml', bt);
    if (kitap === null) throw hata('tur');
    const ad = ilkSayfa(kitap, await parca(b, dizin, 'xl/_rels/workbook.xml.rels', bt));
    if (ad === null) throw hata('sayfa');
    const sayfa = await parca(b, dizin, ad, bt);
    if (sayfa === null) throw hata('bozuk');
    const ortak = paylasilanlar(await parca(b, dizin, 'xl/sharedStrings.xml', bt));
    return xlsxSatirlari(sayfa, ortak, bt);
  }

  // ---- ODS ---------------------------------------------------------------------------------------

  // Repeated empty rows and cells (a sheet's untouched remainder is one row repeated a million
  // times) are only made real when something follows them; repeated filled ones up to a bound.
  const TEKRAR_SINIRI = 100000;

  const ODS_ETIKET = new RegExp('<(/?)(table:table-row|table:table-cell|table:covered-table-cell|table:table|' +
    'text:p|text:h|text:s|text:tab|text:line-break|office:annotation)(?=[\\s/>])((?:[^>"]|"[^"]*")*)(>|"|$)', 'g');

  function odsSatirlari(x, bt) {
    const satirlar = [];
    let tabloDerinligi = 0;
    let satir = null;
    let satirTekrar = 1;
    let bekleyenBos = 0; // empty cells waiting for a filled one after them
    let hucre = null; // { tekrar, deger, metin }
    let metinDerinligi = 0;
    let paragrafSayisi = 0;
    let notIcinde = 0;
    let onceki = 0; // end of the previous matched tag
    const hucreBitir = () => {
      const h = hucre;
      hucre = null;
      const v = h.deger !== null ? h.deger : h.metin;
      if (v === '') {
        bekleyenBos += h.tekrar;
        return;
      }
      const n = Math.min(h.tekrar, TEKRAR_SINIRI);
      harca(bt, 'hucre', bekleyenBos + n);
      for (; bekleyenBos > 0; bekleyenBos--) satir.push('');
      for (let k = 0; k < n; k++) {
        if (h.sayisal) sayisalIsaretle(satir, satir.length);
        satir.push(v);
      }
    };
    const re = ODS_ETIKET;
    re.lastIndex = 0;
    let m;
    while ((m = re.exec(x)) !== null) {
      if (m[4] !== '>') throw hata('bozuk');
      if (hucre && metinDerinligi > 0 && notIcinde === 0 && m.index > onceki) {
        // Text of the paragraph up to this tag; spans and links inside it only lose their tags.
        const t = x.slice(onceki, m.index);
        // A '<' with no '>' before the next '<' is dropped alone, so no tag is searched for twice.
        hucre.metin += xmlMetni(t.indexOf('<') < 0 ? t : t.replace(/<[^<>]*>?/g, ''));
      }
      onceki = re.lastIndex;
      const ad = m[1] + m[2];
      const etiket = m[3];
      const kapali = etiket.length > 0 && etiket.charCodeAt(etiket.length - 1) === 47;
      if (ad === 'table:table') {
        if (!kapali) tabloDerinligi++;
        continue;
      }
      if (ad === '/table:table') {
        if (--tabloDerinligi === 0) break;
        continue;
      }
      if (tabloDerinligi !== 1) continue;
      if (ad === 'table:table-row') {
        satir = kapali ? null : [];
        bekleyenBos = 0;
        satirTekrar = Number(nitelik(etiket, 'table:number-rows-repeated') || 1) || 1;
      } else if (ad === '/table:table-row') {
        if (satir && !bosMu(satir)) {
          const n = Math.min(satirTekrar, TEKRAR_SINIRI);
          // The first copy's cells are already paid for.
          harca(bt, 'hucre', (n - 1) * satir.length);
          for (let k = 0; k < n; k++) satirlar.push(k === 0 ? satir : Object.assign(satir.slice(), { sayisal: satir.sayisal }));
        }
        satir = null;
      } else if (ad === 'table:table-cell' || ad === 'table:covered-table-cell') {
        if (!satir) continue;
        const tur = nitelik(etiket, 'office:value-type');
        let deger = null;
        if (tur === 'float' || tur === 'currency' || tur === 'percentage') deger = sayiMetni(nitelik(etiket, 'office:value') || '');
        else if (tur === 'date') deger = nitelik(etiket, 'office:date-value');
        else if (tur === 'time') deger = nitelik(etiket, 'office:time-value');
        else if (tur === 'boolean') deger = nitelik(etiket, 'office:boolean-value') === 'true' ? 'DOĞRU' : 'YANLIŞ';
        hucre = { tekrar: Number(nitelik(etiket, 'table:number-columns-repeated') || 1) || 1, deger, metin: '', sayisal: tur === 'float' };
        paragrafSayisi = 0;
        metinDerinligi = 0;
        notIcinde = 0;
        if (kapali) hucreBitir();
      } else if (ad === '/table:table-cell' || ad === '/table:covered-table-cell') {
        if (hucre) hucreBitir();
      } else if (!hucre) {
        continue;
      } else if (ad === 'office:annotation') {
        if (!kapali) notIcinde++;
      } else if (ad === '/office:annotation') {
        notIcinde--;
      } else if (notIcinde > 0) {
        continue;
      } else if (ad === 'text:p' || ad === 'text:h') {
        if (paragrafSayisi++ > 0) hucre.metin += '\n';
        if (!kapali) metinDerinligi++;
      } else if (ad === '/text:p' || ad === '/text:h') {
        metinDerinligi--;
      } else if (ad === 'text:s') {
        hucre.metin += ' '.repeat(Math.min(1000, Number(nitelik(etiket, 'text:c') || 1) || 1));
      } else if (ad === 'text:tab') {
        hucre.metin += '\t';
      } else if (ad === 'text:line-break') {
        hucre.metin += '\n';
      }
    }
    return satirlar.map(doldur);
  }

  async function odsOku(b, dizin, bt) {
    const bildirim = await parca(b, dizin, 'META-INF/manifest.xml', bt);
    if (bildirim !== null && /encryption-data/.test(bildirim)) throw hata('parola');
    const icerik = await parca(b, dizin, 'content.xml', bt);
    if (icerik === null) throw hata('tur');
    return odsSatirlari(icerik, bt);
  }

  // ---- What the pages call -----------------------------------------------------------------------

  // Whether a file is to be read here rather than as text: by its first bytes, or by its name
  // when the bytes say nothing (an empty file named .xlsx is a damaged spreadsheet, not a CSV).
  function tabloMu(bayt, ad) {
    const b = bayt instanceof Uint8Array ? bayt : new Uint8Array(bayt);
    return zipMi(b) || oleMi(b) || /\.(xlsx|xlsm|ods|xls)$/i.test(String(ad || ''));
  }

  // Rows (arrays of cell texts) of the first sheet; empty rows are left out. Rejects with an
  // Error whose message is the Turkish text to show.
  async function oku(bayt) {
    const b = bayt instanceof Uint8Array ? bayt : new Uint8Array(bayt);
    if (oleMi(b)) throw hata(sifreliOle(b) ? 'parola' : 'xls');
    if (!zipMi(b)) throw hata('bozuk');
    let dizin;
    try {
      dizin = zipDizini(b);
    } catch (e) {
      throw e instanceof TabloHatasi ? e : hata('bozuk');
    }
    try {
      const bt = butce();
      if (dizin.has('xl/workbook.xml')) return await xlsxOku(b, dizin, bt);
      if (dizin.has('content.xml')) return await odsOku(b, dizin, bt);
    } catch (e) {
      throw e instanceof TabloHatasi ? e : hata('bozuk');
    }
    throw hata('tur');
  }

  // Lets files be dropped onto an element: `al` gets the first file; the element carries the
  // class "surukle" while a file is held over it.
  let sayfaKorunuyor = false;
  function birakma(el, al) {
    // A file let go anywhere else would make the browser open it in place of the program.
    if (!sayfaKorunuyor) {
      sayfaKorunuyor = true;
      for (const olay of ['dragover', 'drop']) {
        kuresel.addEventListener(olay, (e) => {
          if (!e.defaultPrevented && e.dataTransfer && Array.from(e.dataTransfer.types || []).indexOf('Files') >= 0) {
            e.preventDefault();
            if (olay === 'dragover') e.dataTransfer.dropEffect = 'none';
          }
        });
      }
    }
    let derinlik = 0;
    const dosyaMi = (e) => !!e.dataTransfer && Array.from(e.dataTransfer.types || []).indexOf('Files') >= 0;
    el.addEventListener('dragenter', (e) => {
      if (!dosyaMi(e)) return;
      e.preventDefault();
      derinlik++;
      el.classList.add('surukle');
    });
    el.addEventListener('dragover', (e) => {
      if (!dosyaMi(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    });
    el.addEventListener('dragleave', () => {
      derinlik = Math.max(0, derinlik - 1);
      if (derinlik === 0) el.classList.remove('surukle');
    });
    el.addEventListener('drop', (e) => {
      if (!dosyaMi(e)) return;
      e.preventDefault();
      derinlik = 0;
      el.classList.remove('surukle');
      const f = e.dataTransfer.files && e.dataTransfer.files[0];
      if (f) al(f);
    });
  }

  kuresel.TABLO = { oku, tabloMu, birakma, sayiMetni, HATA };
})(typeof window !== 'undefined' ? window : globalThis);
