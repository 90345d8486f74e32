// The page's state and the caches that keep a large product list quick to filter.
  // ===============================================================================================
  // Page part
  // ===============================================================================================

  const $ = (id) => document.getElementById(id);
  const esc = TK.esc;

  const VARSAYILAN = {
    sablon: 'a4-3x8', gBarkod: true, gBirim: true, gIndirim: true, gMagaza: true, gTarih: true,
    gMensei: false, gRaf: false, gCer: true, renk: '#e11d2e', bosluk: 2, magaza: '', mensei: '', yuv: '',
    kal: {}, dpi: {}, ozel: null,
  };
  const GORUNUM = ['gBarkod', 'gBirim', 'gIndirim', 'gMagaza', 'gTarih', 'gMensei', 'gRaf', 'gCer'];
  const SINIR = 600;

  let urunler = [];
  let ayar = Object.assign({}, VARSAYILAN);
  const secim = new Set();
  let acikUrun = null; // product open in the product dialog; null for a new one
  let gorunen = []; // products of the table's rows, in row order
  let gorunum = []; // the whole filtered view

  // ---- Caches that keep a 100,000-product list quick to filter ---------------------------------
  // Kept on the product under a symbol: quicker to reach than a map lookup, and never stored (the
  // JSON text and Object.keys leave symbol keys out).
  const ARAMA = Symbol('arama');
  function aramaMetni(u) {
    // Compared field by field, so that a keystroke over 100,000 products builds no new strings.
    return aramaOnbellek(u).kucuk;
  }
  function aramaOnbellek(u) {
    let c = u[ARAMA];
    if (!c || c.ad !== u.ad || c.barkod !== u.barkod || c.raf !== u.raf || c.kategori !== u.kategori) {
      const ham = (u.ad || '') + ' ' + (u.barkod || '') + ' ' + (u.raf || '') + ' ' + (u.kategori || '');
      // Without a dotted or dotless capital I the Turkish rule and the plain one agree.
      const kucuk = ham.indexOf('I') < 0 && ham.indexOf('\u0130') < 0 ? ham.toLowerCase() : TK.kucuk(ham);
      // Most texts hold a Turkish letter somewhere; those that do not share the one string.
      const katli = TURKCE.test(kucuk) ? TK.katla(kucuk) : kucuk;
      c = { ad: u.ad, barkod: u.barkod, raf: u.raf, kategori: u.kategori, kucuk, katli };
      u[ARAMA] = c;
    }
    return c;
  }
  const TURKCE = /[ışğüöçâîû]/;
  // A search reads the texts straight from the caches, after all of them were brought up to date
  // (see suzulmus). So the filter loop holds none of the code that builds them: with that code
  // reached from the loop, the engine compiled it into the loop twice over, and that compile took
  // a busy two-core machine 50-200 ms, in the middle of whichever keystroke made the loop hot.
  function hazirKucuk(u) {
    return u[ARAMA].kucuk;
  }
  function hazirKatli(u) {
    return u[ARAMA].katli;
  }
  // The lower-cased search texts are prepared in small steps after start-up, so that the first
  // keystroke in a long list does not pay for all of them at once. The steps are posted through a
  // message channel: chained timers would be held back 4 ms each after the fifth, and a keystroke
  // in the meantime would find more of the work still undone. Input still runs between steps.
  const hazirlaKanal = new MessageChannel();
  let hazirlaSira = 0;
  hazirlaKanal.port1.onmessage = () => aramaHazirla(hazirlaSira);
  function aramaHazirla(i, adim = 4000) {
    const son = Math.min(urunler.length, i + adim);
    for (; i < son; i++) if (urunler[i] && typeof urunler[i] === 'object') aramaMetni(urunler[i]);
    if (i < urunler.length) {
      hazirlaSira = i;
      hazirlaKanal.port2.postMessage(null);
    }
  }
  const barkodOnbellek = new Map();
  function hatali(u) {
    const b = u.barkod == null ? '' : String(u.barkod);
    let h = barkodOnbellek.get(b);
    if (h === undefined) {
      if (barkodOnbellek.size > 200000) barkodOnbellek.clear();
      h = barkodHatali(u, TK.barkodCoz);
      barkodOnbellek.set(b, h);
    }
    return h;
  }

