// The screen: its state, the product list read and saved, the card, the slides.
// =================================================================================================
// The screen
// =================================================================================================

const $ = (id) => document.getElementById(id);

let urunler = [];
let indeks = new Map();
// In-store codes of the scales (TARTI): the layout shared with LUMBRA, and products by item code.
let tarti = TARTI.varsayilan();
let tartiIndeks = new Map();
let ayar = ayarBirlestir(null);
let ist = istatistikOku(null);
let tampon = '';
let tamponZamani = null;
let yonAcik = false;
let pinAcik = false;
let sonEtkinlik = Date.now();
let slaytSayaci = 0;
let slaytAcik = false;
let donusZamani = null;
let slaytZamani = null;
let sesBaglami = null;

function gizle(el, gizli) {
  el.classList.toggle('gizli', gizli);
}

function animasyonYenile(el) {
  el.classList.remove('giris');
  void el.offsetWidth; // a style flush, so the animation starts over
  el.classList.add('giris');
}

function indeksle() {
  indeks = indeksKur(urunler);
  tartiIndeks = tartiIndeksKur(urunler, tarti);
  $('urunSayisi').textContent = String(urunler.length);
  // No products because the stored list could not be read is not a shop without products.
  gizle($('urunOkunamadi'), urunler.length > 0 || !TK.veriOkunamadi('urunler'));
}

// The host answers "" both for a missing document and for one it could not read (a file being
// replaced by LUMBRA at that moment, a disk error). Taking a failed read as an empty list would
// blank the screen until the next reload, and an import would then write only its own rows over
// the shared list; so a read without a list keeps the list already in memory (empty at start).
//
// A change of this page that could not be stored stays in memory (urunKaydedilmedi) and is merged
// with what is read later, field by field against the list as last read (urunTaban), so that the
// next write still carries it.
let urunTaban = null;
let urunKaydedilmedi = false;
// okuma: the text of a read already under way (the first one); true when a list was read.
function yukleUrun(okuma) {
  return Promise.all([okuma || TK.okuMetin('urunler'), TK.oku(TARTI.BELGE)]).then(([ham, t]) => {
    tarti = TARTI.ayar(t);
    let v = null;
    try {
      v = ham === null ? null : JSON.parse(ham);
    } catch (e) {
      v = null;
    }
    if (Array.isArray(v)) {
      if (urunKaydedilmedi) {
        let taban = [];
        try {
          taban = JSON.parse(urunTaban);
        } catch (e) { /* nothing read before: everything in memory is this page's */ }
        urunler = TK.birlestir(taban, urunler, v);
      } else {
        urunler = v;
      }
      urunTaban = ham;
    }
    indeksle();
    return Array.isArray(v);
  });
}

// Writes the list at once; true when it was stored.
async function urunleriKaydet() {
  urunKaydedilmedi = true;
  const yeni = JSON.stringify(urunler);
  const tamam = await TK.yaz('urunler', urunler, true);
  if (tamam) {
    urunTaban = yeni;
    urunKaydedilmedi = false;
  }
  return tamam;
}

function ayarUygula() {
  const kok = document.documentElement.style;
  kok.setProperty('--renk', String(ayar.renk));
  kok.setProperty('--acik', 'color-mix(in srgb,' + String(ayar.renk) + ' 70%, #fff)');
  kok.setProperty('--dolgu', yaziZemini(ayar.renk));
  $('magazaAd').innerHTML = TK.esc(ayar.ad);
  $('magazaAlt').innerHTML = ayar.alt ? TK.esc(ayar.alt) : '';
  const satirlar = kayanSatirlar(ayar.kayan);
  const kayan = $('kayan');
  const ic = $('kayanIc');
  if (satirlar.length === 0) {
    gizle(kayan, true);
    ic.innerHTML = '';
    return;
  }
  ic.innerHTML = satirlar.concat(satirlar).map((s) => '<span>' + TK.esc(s) + '</span>').join('');
  ic.style.animationDuration = kayanSure(satirlar) + 's';
  gizle(kayan, false);
}

function saat() {
  const d = new Date();
  $('saatS').textContent = d.toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit' });
  $('saatT').textContent = d.toLocaleDateString('tr-TR', { weekday: 'long', day: 'numeric', month: 'long' });
}

function bip(basarili) {
  if (ayar.ses !== '1') return;
  try {
    if (!sesBaglami) sesBaglami = new (window.AudioContext || window.webkitAudioContext)();
    const b = sesBaglami;
    if (b.state === 'suspended' && typeof b.resume === 'function') b.resume().catch(() => {});
    const o = b.createOscillator();
    const g = b.createGain();
    o.frequency.value = basarili ? 1320 : 330;
    g.gain.value = 0.08;
    o.connect(g);
    g.connect(b.destination);
    o.start();
    o.stop(b.currentTime + (basarili ? 0.09 : 0.25));
  } catch (e) {
    // A kiosk without a sound device still shows prices.
  }
}

function bekle() {
  gizle($('kart'), true);
  gizle($('yok'), true);
  gizle($('bekleme'), false);
}

// What a screen reader says after a scan; the scanner's input keeps the focus.
function duyur(metin) {
  const d = $('duyuru');
  d.textContent = '';
  d.textContent = metin;
}

function goster(metin) {
  const kod = String(metin).replace(/\s+/g, '');
  if (kod === '') return;
  slaytKapat();
  sonEtkinlik = Date.now();
  clearTimeout(donusZamani);
  $('gir').value = '';
  const bulunan = tartiBul(indeks, tartiIndeks, tarti, kod);
  const u = bulunan.u;
  const etiket = bulunan.c ? TARTI.hesap(bulunan.c, u) : null;
  gizle($('bekleme'), true);
  if (!u) {
    // With the stored list unreadable nothing can be found: the customer is told that prices
    // cannot be shown now, not that the shop does not sell the product, and the miss is not
    // counted as a code missing from the list.
    const listeYok = urunler.length === 0 && TK.veriOkunamadi('urunler');
    const baslik = listeYok ? 'Fiyat bilgisi şu anda gösterilemiyor' : 'Ürün bulunamadı';
    $('yokBaslik').textContent = baslik;
    gizle($('kart'), true);
    gizle($('yok'), false);
    animasyonYenile($('yok'));
    bip(false);
    duyur(baslik + '. Lütfen mağaza personelimize danışın.');
    if (!listeYok) {
      artir(ist.y, bulunan.anahtar);
      TK.yaz('fiyat-istatistik', ist);
    }
    donusZamani = setTimeout(bekle, 4500);
    return;
  }
  bip(true);
  artir(ist.o, istAnahtari(u));
  TK.yaz('fiyat-istatistik', ist);
  gosterilenKod = kod;
  kartDoldur(u, etiket);
  const kart = $('kart');
  gizle($('yok'), true);
  gizle(kart, false);
  fiyatSigdir();
  animasyonYenile(kart);

  const sure = sureSn(ayar.sure, 8);
  const cubuk = $('kCubuk');
  cubuk.style.transition = 'none';
  cubuk.style.width = '100%';
  void cubuk.offsetWidth;
  cubuk.style.transition = 'width ' + sure + 's linear';
  cubuk.style.width = '0%';
  donusZamani = setTimeout(bekle, sure * 1000);
}

// The card's content for a product (and, for a scale's label, what the label says); a card already
// on screen is refreshed with it when the list changes, so a price fixed meanwhile is never shown
// stale.
let gosterilenKod = '';
function kartDoldur(u, etiket) {
  $('kAd').textContent = u.ad == null ? '' : String(u.ad);
  $('kHap').innerHTML = haplar(u).map((h) => '<span class="hap">' + TK.esc(h) + '</span>').join('');
  const p = fiyatParcala(etiket ? etiket.fiyat : u.fiyat);
  $('kFiyat').innerHTML = TK.esc(p.lira) + '<small>' + TK.esc(p.kurus) + '</small>';
  // A scale's label shows what this package costs; the discount belongs to the price per kg.
  const indirim = !etiket && indirimde(u);
  const rozet = $('kRozet');
  const eski = $('kEski');
  rozet.textContent = indirim ? '%' + indirimYuzde(u) + ' İNDİRİM' : '';
  eski.textContent = indirim ? TK.para(u.eski) : '';
  gizle(rozet, !indirim);
  gizle(eski, !indirim);
  const birim = etiket ? etiket.satir : TK.birimFiyat(u);
  $('kBirim').textContent = birim;
  gizle($('kBirim'), birim === '');
  duyur([$('kAd').textContent, TK.para(u.fiyat), rozet.textContent, indirim ? 'eski fiyat ' + eski.textContent : '', birim]
    .filter((x) => x !== '').join(', '));
  $('kart').classList.toggle('indirim', indirim);
}

function kartYenile() {
  if ($('kart').classList.contains('gizli') || gosterilenKod === '') return;
  const b = tartiBul(indeks, tartiIndeks, tarti, gosterilenKod);
  if (!b.u) return;
  kartDoldur(b.u, b.c ? TARTI.hesap(b.c, b.u) : null);
  fiyatSigdir();
}

// A long price (four-digit lira amounts in a wide font) would push the right column off the
// card: the price then gets exactly the room left beside the column.
function fiyatSigdir() {
  const f = $('kFiyat');
  f.style.fontSize = '';
  const satir = f.parentElement;
  const sag = satir.querySelector('.sag');
  const bosluk = parseFloat(getComputedStyle(satir).columnGap) || 0;
  const yer = satir.clientWidth - (sag.offsetWidth > 0 ? sag.offsetWidth + bosluk : 0);
  const genislik = f.offsetWidth;
  if (yer > 0 && genislik > yer) {
    const boy = parseFloat(getComputedStyle(f).fontSize);
    f.style.fontSize = Math.max(48, Math.floor(boy * yer / genislik) - 1) + 'px';
  }
}

window.addEventListener('resize', () => {
  if (!$('kart').classList.contains('gizli')) fiyatSigdir();
});

function slaytGoster() {
  const l = slaytListesi(ayar, urunler);
  if (l.length === 0 || yonAcik || pinAcik) return;
  const s = l[slaytSayaci % l.length];
  slaytSayaci++;
  $('slEt').textContent = s.e ? String(s.e) : 'Kampanya';
  $('slBas').textContent = String(s.b);
  const alt = String(s.a == null ? '' : s.a);
  if (s.u) {
    const [once, sonra] = alt.split(OK);
    $('slAlt').innerHTML = '<s>' + TK.esc(once) + '</s>\u00a0<b>' + TK.esc(sonra) + '</b>';
  } else {
    $('slAlt').innerHTML = TK.esc(alt);
  }
  animasyonYenile($('slIc'));
  bekle();
  gizle($('slayt'), false);
  slaytAcik = true;
  clearTimeout(slaytZamani);
  slaytZamani = setTimeout(slaytGoster, sureSn(ayar.sl, 7) * 1000);
}

function slaytKapat() {
  gizle($('slayt'), true);
  slaytAcik = false;
  clearTimeout(slaytZamani);
  slaytZamani = null;
}

function bostaMi() {
  return !yonAcik && !pinAcik && !slaytAcik && !$('bekleme').classList.contains('gizli') &&
    Date.now() - sonEtkinlik > sureSn(ayar.bos, 45) * 1000;
}

