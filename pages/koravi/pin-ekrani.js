// Staff side: the hidden corner and the PIN pad.
$('kose').addEventListener('click', () => {
  koseSayisi++;
  clearTimeout(koseZamani);
  koseZamani = setTimeout(() => {
    koseSayisi = 0;
  }, 1800);
  if (koseSayisi >= 5) {
    koseSayisi = 0;
    clearTimeout(koseZamani);
    if (!pinAcik && !yonAcik) pinAc();
  }
});

function pinKalanMs() {
  return pinKilidi === null ? Infinity : pinKalan(pinKilidi, Date.now());
}

// The pad's line counts the wait down in whole seconds, redrawn as each second of it ends.
function pinDurumCiz() {
  clearTimeout(pinSayac);
  pinSayac = null;
  const kalan = pinKalanMs();
  const yazi = document.querySelector('.pinKart > span');
  if (kalan === 0) yazi.textContent = 'PIN kodunu girin';
  else if (kalan === Infinity) yazi.textContent = 'Lütfen bekleyin…';
  else yazi.textContent = 'Çok fazla yanlış deneme. ' + Math.ceil(kalan / 1000) + ' sn sonra yeniden deneyin.';
  if (pinAcik && kalan > 0 && kalan !== Infinity) pinSayac = setTimeout(pinDurumCiz, kalan % 1000 || 1000);
}

function noktaCiz() {
  const noktalar = $('noktalar').children;
  for (let i = 0; i < noktalar.length; i++) noktalar[i].classList.toggle('dolu', i < pinRakam.length);
  $('noktalar').setAttribute('aria-label', '4 rakamdan ' + pinRakam.length + ' girildi');
}

function pinAc() {
  pinRakam = '';
  clearTimeout(pinSilZamani);
  pinSilZamani = null;
  // Keys typed just before belong to no scan now.
  clearTimeout(tamponZamani);
  tampon = '';
  noktaCiz();
  gizle($('pin'), false);
  pinAcik = true;
  // The card itself takes the focus, not a key: Enter from a scanner must press nothing.
  if (!pinOdak) pinOdak = TK.odakTut($('pin'), $('pin').querySelector('.pinKart'));
  pinDurumCiz();
  slaytKapat();
}

function pinKapat() {
  if (pinOdak) pinOdak();
  pinOdak = null;
  pinAcik = false;
  clearTimeout(pinSayac);
  pinSayac = null;
  clearTimeout(pinSilZamani);
  pinSilZamani = null;
  pinRakam = '';
  noktaCiz();
  gizle($('pin'), true);
}

function pinTus(t) {
  if (pinKalanMs() > 0) {
    pinDurumCiz();
    return;
  }
  if (t === 'C' || t === '←') {
    pinRakam = t === 'C' ? '' : pinRakam.slice(0, -1);
    // The person is correcting the digits: a clear still pending from a wrong PIN must not
    // wipe what they type next.
    clearTimeout(pinSilZamani);
    pinSilZamani = null;
  } else if (/^\d$/.test(t) && pinRakam.length < 4) {
    pinRakam += t;
    pinSonYanlis = '';
  }
  noktaCiz();
  if (pinRakam.length !== 4) return;
  if (pinEslesir(pinKaydi(), pinRakam)) {
    if (pinKilidi.yanlis !== 0 || pinKilidi.bitis !== 0) {
      pinKilidi = { yanlis: 0, bitis: 0 };
      TK.yaz('fiyat-pin', pinKilidi, true);
    }
    pinKapat();
    yonAc();
    return;
  }
  // A digit typed onto four wrong ones compares the same four again: one guess, counted once.
  // Stored at once (the call leaves before this handler returns), so ending the program right
  // after a wrong PIN does not take it back.
  if (pinRakam !== pinSonYanlis) {
    pinSonYanlis = pinRakam;
    pinKilidi.yanlis++;
    const bekleme = pinBeklemesi(pinKilidi.yanlis);
    if (bekleme > 0) pinKilidi.bitis = Date.now() + bekleme;
    TK.yaz('fiyat-pin', pinKilidi, true);
    pinDurumCiz();
  }
  bip(false);
  // One pending clear at a time: a second wrong comparison moves it, so it can never fire
  // after the person has started typing again.
  clearTimeout(pinSilZamani);
  pinSilZamani = setTimeout(() => {
    pinSilZamani = null;
    pinRakam = '';
    noktaCiz();
  }, 300);
}

function pinKlavye(e) {
  if (/^\d$/.test(e.key)) {
    e.preventDefault();
    pinTus(e.key);
  } else if (e.key === 'Backspace') {
    e.preventDefault();
    pinTus('←');
  } else if (e.key === 'Escape') {
    e.preventDefault();
    pinKapat();
  }
}

for (const b of document.querySelectorAll('.tuslar button')) b.addEventListener('click', () => pinTus(b.dataset.t));
$('pinVaz').addEventListener('click', pinKapat);
// The pad's buttons never take the focus: a focused button would be pressed again by the Enter
// of a scanner or a keyboard while the pad is open.
$('pin').addEventListener('mousedown', (e) => e.preventDefault());

