// Keys and pointer: the scanner's keys gathered into codes; keys for the PIN pad and the management screen handed on.
// ---- Keys and pointer ----

// When the key timer should run. A page held up for a moment (a long list read, a repaint on the
// first key of a scan that closes a slide) runs its timer late, and the scanner's keys that came
// in meanwhile still wait in the queue behind it: taking the buffer then would cut the scan in
// two and drop its first digits. So a late timer gives the waiting keys their turn first.
const TAMPON_SURE = 250;
const GEC_KALMA = 50;
let tamponBeklenen = 0;

function tamponKur() {
  clearTimeout(tamponZamani);
  tamponBeklenen = performance.now() + TAMPON_SURE;
  tamponZamani = setTimeout(tamponBitti, TAMPON_SURE);
}

function tamponBitti() {
  tamponZamani = null;
  if (performance.now() - tamponBeklenen > GEC_KALMA) {
    tamponKur();
    return;
  }
  const t = tampon;
  tampon = '';
  if (t.length >= 6) goster(t);
}

document.addEventListener('keydown', (e) => {
  if (pinAcik) {
    pinKlavye(e);
    return;
  }
  if (yonAcik) {
    if (e.key === 'Escape') {
      e.preventDefault();
      yonKapat();
    }
    return;
  }
  if (e.key === 'F10') {
    e.preventDefault();
    pinAc();
    return;
  }
  if (e.key === 'F11') {
    e.preventDefault();
    if (typeof window.tkTamEkran === 'function') window.tkTamEkran().catch(() => {});
    return;
  }
  if (e.key === 'Enter') {
    e.preventDefault();
    clearTimeout(tamponZamani);
    tamponZamani = null;
    const t = tampon;
    tampon = '';
    goster(t);
    return;
  }
  if (e.key.length === 1) {
    tampon += e.key;
    tamponKur();
  }
  slaytKapat();
});

document.addEventListener('pointerdown', () => {
  sonEtkinlik = Date.now();
  slaytKapat();
});

