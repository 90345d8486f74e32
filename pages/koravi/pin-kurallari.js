// Pure rules: SHA-256, PIN records and waits, the settings and statistics records.
// =================================================================================================
// Pure part: digests, PIN records, lookups, slides, ticker. Nothing here touches the document.
// =================================================================================================

// SHA-256 of a byte array. The page is loaded from a string, where crypto.subtle is not offered
// (it needs a secure origin), and the PIN check must be synchronous anyway, so the page carries
// its own.
const SHA_K = new Uint32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
]);

function sha256(veri) {
  const boy = veri.length;
  const blokBoy = Math.ceil((boy + 9) / 64) * 64;
  const m = new Uint8Array(blokBoy);
  m.set(veri);
  m[boy] = 0x80;
  const dv = new DataView(m.buffer);
  dv.setUint32(blokBoy - 8, Math.floor(boy / 0x20000000)); // bit length, high word
  dv.setUint32(blokBoy - 4, (boy << 3) >>> 0); // bit length, low word
  const h = new Uint32Array([
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
  ]);
  const w = new Uint32Array(64);
  const sag = (x, n) => (x >>> n) | (x << (32 - n));
  for (let ofs = 0; ofs < blokBoy; ofs += 64) {
    for (let t = 0; t < 16; t++) w[t] = dv.getUint32(ofs + t * 4);
    for (let t = 16; t < 64; t++) {
      const a = w[t - 15];
      const b = w[t - 2];
      const s0 = sag(a, 7) ^ sag(a, 18) ^ (a >>> 3);
      const s1 = sag(b, 17) ^ sag(b, 19) ^ (b >>> 10);
      w[t] = (w[t - 16] + s0 + w[t - 7] + s1) | 0;
    }
    let [a, b, c, d, e, f, g, k] = h;
    for (let t = 0; t < 64; t++) {
      const S1 = sag(e, 6) ^ sag(e, 11) ^ sag(e, 25);
      const ch = (e & f) ^ (~e & g);
      const t1 = (k + S1 + ch + SHA_K[t] + w[t]) | 0;
      const S0 = sag(a, 2) ^ sag(a, 13) ^ sag(a, 22);
      const maj = (a & b) ^ (a & c) ^ (b & c);
      const t2 = (S0 + maj) | 0;
      k = g; g = f; f = e; e = (d + t1) | 0;
      d = c; c = b; b = a; a = (t1 + t2) | 0;
    }
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
  }
  const sonuc = new Uint8Array(32);
  const sv = new DataView(sonuc.buffer);
  for (let i = 0; i < 8; i++) sv.setUint32(i * 4, h[i]);
  return sonuc;
}

function onaltilik(bayt) {
  let s = '';
  for (const b of bayt) s += (b < 16 ? '0' : '') + b.toString(16);
  return s;
}

function baytlar(onalti) {
  const b = new Uint8Array(onalti.length >> 1);
  for (let i = 0; i < b.length; i++) b[i] = parseInt(onalti.substr(i * 2, 2), 16);
  return b;
}

// SHA-256 of a text's UTF-8 bytes, as lower-case hex.
function sha256Metin(metin) {
  return onaltilik(sha256(new TextEncoder().encode(String(metin))));
}

// The administrator PIN is never stored as its digits. It is kept as "sha256$<salt>$<digest>":
// 16 random salt bytes and the SHA-256 of the salt bytes followed by the four digits' ASCII
// codes, both in lower-case hex. Older documents hold four plain digits; they are accepted as
// they are and replaced by this form at the next save of the settings.
const DORT_RAKAM = /^\d{4}$/;
const PIN_OZETI = /^sha256\$((?:[0-9a-f]{2}){1,64})\$([0-9a-f]{64})$/;

function rastgeleBayt(n) {
  const b = new Uint8Array(n);
  if (window.crypto && typeof window.crypto.getRandomValues === 'function') window.crypto.getRandomValues(b);
  else for (let i = 0; i < n; i++) b[i] = Math.floor(Math.random() * 256);
  return b;
}

function pinOzeti(pin, tuz) {
  const t = tuz || rastgeleBayt(16);
  const girdi = new Uint8Array(t.length + pin.length);
  girdi.set(t);
  for (let i = 0; i < pin.length; i++) girdi[t.length + i] = pin.charCodeAt(i);
  return 'sha256$' + onaltilik(t) + '$' + onaltilik(sha256(girdi));
}

// Does the typed PIN match a stored PIN record (plain digits or digest)?
function pinEslesir(kayit, pin) {
  if (!DORT_RAKAM.test(pin) || typeof kayit !== 'string') return false;
  if (DORT_RAKAM.test(kayit)) return kayit === pin;
  const m = PIN_OZETI.exec(kayit);
  return m !== null && pinOzeti(pin, baytlar(m[1])) === kayit;
}

// Wrong PINs in a row are paid for in time: the first four are free, then the pad waits 30 s
// after each one, twice as long each time, up to 15 min. The count and the end of the wait are
// kept in a document of their own, so a restart does not start the count again.
const PIN_SERBEST = 5;
const PIN_ILK_BEKLEME = 30000;
const PIN_EN_UZUN_BEKLEME = 900000;

function pinBeklemesi(yanlis) {
  if (!(yanlis >= PIN_SERBEST)) return 0;
  return Math.min(PIN_ILK_BEKLEME * 2 ** Math.min(yanlis - PIN_SERBEST, 10), PIN_EN_UZUN_BEKLEME);
}

// The stored record, whatever state it is in: a damaged one counts as no wrong PINs, but a wait
// still running stays.
function pinKilidiOku(k) {
  const nesne = k !== null && typeof k === 'object';
  const yanlis = nesne && Number.isSafeInteger(k.yanlis) && k.yanlis > 0 ? k.yanlis : 0;
  const bitis = nesne && Number.isFinite(k.bitis) ? k.bitis : 0;
  return { yanlis, bitis };
}

// Milliseconds still to wait at `simdi`. An end further away than the longest wait (the clock
// was set back, or the record was written by hand) is brought to the longest wait from now.
function pinKalan(kilit, simdi) {
  if (kilit.bitis - simdi > PIN_EN_UZUN_BEKLEME) kilit.bitis = simdi + PIN_EN_UZUN_BEKLEME;
  return Math.max(0, kilit.bitis - simdi);
}

// The factory PIN is a setting of the build, written into this page when it is composed. A page
// that was not composed (opened straight from the source file) has no factory PIN at all rather
// than a guessable one.
const FABRIKA_HAM = '{{KIOSK_PIN}}';
const FABRIKA_PIN = DORT_RAKAM.test(FABRIKA_HAM) ? FABRIKA_HAM : '';

function varsayilanAyar() {
  return {
    ad: 'Mağazamız',
    alt: 'Fiyat gör',
    sure: 8,
    bos: 45,
    sl: 7,
    renk: '#e11d2e',
    pin: FABRIKA_PIN,
    ses: '1',
    yonSure: 5,
    slaytlar: [{ e: 'Kampanya', b: 'Hafta sonu fırsatları', a: "Seçili ürünlerde %20'ye varan indirim" }],
    oto: true,
    kayan: '',
  };
}

// Stored members win over the defaults; members this page does not know are carried along.
function ayarBirlestir(kayitli) {
  const a = varsayilanAyar();
  if (kayitli && typeof kayitli === 'object' && !Array.isArray(kayitli)) Object.assign(a, kayitli);
  // The slide editor and the slide list walk this member; a damaged one must not stop the screen.
  if (!Array.isArray(a.slaytlar)) a.slaytlar = [];
  return a;
}

function istatistikOku(kayitli) {
  const nesneMi = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
  if (nesneMi(kayitli) && nesneMi(kayitli.o)) {
    if (!nesneMi(kayitli.y)) kayitli.y = {};
    return kayitli;
  }
  return { o: {}, y: {} };
}

// Adds one to a count table. Codes come from the keyboard, so names such as "constructor" or
// "__proto__" must count like any other code instead of reaching the object's prototype.
function artir(tablo, anahtar) {
  const simdi = Object.prototype.hasOwnProperty.call(tablo, anahtar) ? Number(tablo[anahtar]) || 0 : 0;
  Object.defineProperty(tablo, anahtar, { value: simdi + 1, writable: true, enumerable: true, configurable: true });
}

function sureSn(deger, varsayilan) {
  const n = Number(deger);
  return Number.isFinite(n) && n > 0 ? n : varsayilan;
}

