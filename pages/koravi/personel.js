// Staff side: its state, the PIN record in force and storing the settings.
// =================================================================================================
// Staff side: corner taps, PIN pad, management screen
// =================================================================================================

let koseSayisi = 0;
let koseZamani = null;
let pinRakam = '';
let pinSilZamani = null;
let pinOdak = null; // lets the PIN pad's keyboard trap go
let yonOdak = null; // the same for the management screen
// Until the stored record has been read the pad takes no digits: a restart must not open a
// window for guesses.
let pinKilidi = null;
let pinSonYanlis = '';
let pinSayac = null;
let yonSonGirdi = 0;
let sekme = 'urun';
let aktarSatirlar = [];
let secili = null;

function pinKaydi() {
  const p = ayar.pin;
  if (typeof p === 'string' && (DORT_RAKAM.test(p) || PIN_OZETI.test(p))) return p;
  // Missing or unreadable: the factory PIN is in force, as on a fresh installation.
  return FABRIKA_PIN;
}

function fabrikaPiniMi() {
  return FABRIKA_PIN !== '' && pinEslesir(pinKaydi(), FABRIKA_PIN);
}

function ayarKaydet() {
  if (typeof ayar.pin === 'string' && DORT_RAKAM.test(ayar.pin)) ayar.pin = pinOzeti(ayar.pin);
  TK.yaz('fiyat-ayar', ayar);
}

