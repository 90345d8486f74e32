// Start-up and the page's timers, with the watch for a changed product list.
// =================================================================================================
// Start-up and the page's timers
// =================================================================================================

(function cizgiCiz() {
  // Widths of bars and gaps, alternating; any plausible barcode rhythm will do.
  const desen = '3112213111231132121131221321121131231';
  let x = 0;
  let r = '';
  for (let i = 0; i < desen.length; i++) {
    const w = Number(desen[i]);
    if (i % 2 === 0) r += '<rect x="' + x + '" y="0" width="' + w + '" height="40"/>';
    x += w;
  }
  const svg = $('cizgiler');
  svg.setAttribute('viewBox', '0 0 ' + x + ' 40');
  svg.innerHTML = r;
})();

$('tartiForm').innerHTML = TARTI.formHtml('tarti-alan');

saat();
setInterval(saat, 15000);

// The product list is edited in LUMBRA (or by hand) while the kiosk runs; a change must show
// within two seconds. Reading a list of many megabytes that often would keep the kiosk busy, so
// the host is asked every second for the document's change mark and the list is read only when it
// differs (urunIzle, below). A host without that answer (and an ordinary browser) gets a full read
// every minute.
let imzaSoruluyor = false;
let sonImza = null;
let tamOkumaZamani = Date.now();

// The first read takes the change mark before it, as every later one does, so that the watch does
// not read the whole list a second time as soon as it starts. A read that found no list leaves the
// mark unknown: the watch then tries again within a second.
async function ilkYukleme() {
  imzaSoruluyor = true;
  try {
    const ilk = TK.onOkuma('urunler');
    const imza = await ilk.imza;
    if (await yukleUrun(ilk.metin)) sonImza = imza;
  } finally {
    imzaSoruluyor = false;
  }
}

Promise.all([ilkYukleme(), TK.oku('fiyat-ayar'), TK.oku('fiyat-istatistik')]).then(([, a, s]) => {
  ayar = ayarBirlestir(a);
  ist = istatistikOku(s);
  ayarUygula();
  $('gir').focus();
});

TK.oku('fiyat-pin').then((k) => {
  pinKilidi = pinKilidiOku(k);
  if (pinAcik) pinDurumCiz();
});

if (typeof window.tkSurum === 'function') {
  window.tkSurum().then((v) => {
    $('surum').textContent = 'KORAVI Kiosk ' + v + ' · TEVAKO ekosistemi';
  }).catch(() => {});
}

setInterval(() => {
  if (bostaMi()) slaytGoster();
}, 1000);

setInterval(() => {
  if (!yonAcik && !pinAcik) $('gir').focus();
}, 1500);

async function urunIzle() {
  if (imzaSoruluyor) return;
  imzaSoruluyor = true;
  try {
    const imza = await TK.imza('urunler');
    if (imza === null) {
      if (Date.now() - tamOkumaZamani < 60000 || yonAcik) return;
      tamOkumaZamani = Date.now();
    } else if (imza === sonImza) {
      return;
    } else {
      sonImza = imza;
    }
    await yukleUrun();
    kartYenile();
  } finally {
    imzaSoruluyor = false;
  }
}
setInterval(urunIzle, 1000);
