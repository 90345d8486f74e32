// The management screen: tabs, opening and closing, and the settings tab.
function sekmeGoster(ad) {
  sekme = ad;
  for (const b of document.querySelectorAll('.sekmeler button')) {
    b.classList.toggle('secili', b.dataset.sekme === ad);
    b.setAttribute('aria-selected', String(b.dataset.sekme === ad));
    // Only the shown tab is on the Tab path; the arrow keys move between the tabs.
    b.tabIndex = b.dataset.sekme === ad ? 0 : -1;
  }
  for (const p of document.querySelectorAll('[data-panel]')) gizle(p, p.dataset.panel !== ad);
}

for (const b of document.querySelectorAll('.sekmeler button')) b.addEventListener('click', () => sekmeGoster(b.dataset.sekme));
// Arrow keys move between the tabs, as in any tab list.
document.querySelector('.sekmeler').addEventListener('keydown', (e) => {
  if (e.key !== 'ArrowRight' && e.key !== 'ArrowLeft') return;
  const l = Array.from(document.querySelectorAll('.sekmeler button'));
  const i = l.indexOf(document.activeElement);
  if (i < 0) return;
  e.preventDefault();
  const y = l[(i + (e.key === 'ArrowRight' ? 1 : l.length - 1)) % l.length];
  sekmeGoster(y.dataset.sekme);
  y.focus();
});

function yonAc() {
  yonAcik = true;
  yonSonGirdi = Date.now();
  sekmeGoster(sekme);
  gizle($('yonetim'), false);
  $('oAd').value = ayar.ad == null ? '' : String(ayar.ad);
  $('oAlt').value = ayar.alt ? String(ayar.alt) : '';
  $('oSure').value = String(ayar.sure);
  $('oBos').value = String(ayar.bos);
  $('oSl').value = String(ayar.sl);
  $('oYonSure').value = String(sureSn(ayar.yonSure, 5));
  secenekKoy($('oRenk'), String(ayar.renk));
  secenekKoy($('oSes'), String(ayar.ses));
  $('oPin').value = '';
  $('oOto').checked = !!ayar.oto;
  $('oKayan').value = ayar.kayan == null ? '' : String(ayar.kayan);
  slCiz();
  istCiz();
  TARTI.formBagla($('tartiForm'), tarti, (y) => {
    tarti = TARTI.ayar(y);
    TK.yaz(TARTI.BELGE, y);
    indeksle();
  });
  if (!yonOdak) yonOdak = TK.odakTut($('yonetim'), document.querySelector('.sekmeler button.secili'));
  if (fabrikaPiniMi()) TK.bildir('Güvenlik için Ayarlar sekmesinden PIN kodunu değiştirin.');
}

// A value the list does not offer (a colour written by hand into the document) is shown as it
// is instead of silently showing the first option.
function secenekKoy(secim, deger) {
  for (const o of secim.querySelectorAll('option[data-ozel]')) o.remove();
  if (![...secim.options].some((o) => o.value === deger)) {
    const o = document.createElement('option');
    o.value = deger;
    o.textContent = deger;
    o.dataset.ozel = '1';
    secim.appendChild(o);
  }
  secim.value = deger;
}

function yonKapat() {
  // A field still being edited is committed first (its change event runs on blur).
  const odak = document.activeElement;
  if (odak && $('yonetim').contains(odak) && typeof odak.blur === 'function') odak.blur();
  if (yonOdak) yonOdak();
  yonOdak = null;
  yonAcik = false;
  gizle($('yonetim'), true);
  ayarUygula();
  bekle();
  sonEtkinlik = Date.now();
  $('gir').focus();
}

$('yDon').addEventListener('click', yonKapat);

// The management screen left open closes by itself after the set minutes without a key, a
// click, a touch or a wheel turn in it.
for (const tur of ['keydown', 'pointerdown', 'input', 'wheel']) {
  document.addEventListener(tur, () => {
    if (yonAcik) yonSonGirdi = Date.now();
  }, true);
}
setInterval(() => {
  if (yonAcik && Date.now() - yonSonGirdi >= sureSn(ayar.yonSure, 5) * 60000) yonKapat();
}, 1000);
$('yTam').addEventListener('click', () => {
  if (typeof window.tkTamEkran === 'function') window.tkTamEkran().catch(() => {});
});
$('yKapat').addEventListener('click', () => {
  if (!window.confirm('KORAVI kapatılsın mı?')) return;
  if (typeof window.tkKapat === 'function') window.tkKapat().catch(() => {});
  else window.close();
});

// ---- Settings ----

for (const [id, uye] of [['oAd', 'ad'], ['oAlt', 'alt'], ['oRenk', 'renk'], ['oSes', 'ses']]) {
  $(id).addEventListener('input', (e) => {
    ayar[uye] = e.target.value;
    ayarKaydet();
  });
}

for (const id of ['oSure', 'oBos', 'oSl', 'oYonSure']) {
  const alan = $(id);
  // Read in either notation ("15,0" is 15); a value out of range or not whole is refused with
  // the reason instead of being made into another one, and the field shows what stays stored.
  let onceki = alan.value;
  alan.addEventListener('focus', () => {
    onceki = alan.value;
  });
  alan.addEventListener('change', () => {
    const alt = Number(alan.dataset.alt);
    const ust = Number(alan.dataset.ust);
    const t = alan.value.trim();
    const n = /^[+-]?\d+(?:[.,]\d*)?$/.test(t) ? TK.sayi(t) : NaN;
    if (Number.isInteger(n) && n >= alt && n <= ust) {
      ayar[alan.dataset.uye] = n;
      ayarKaydet();
      alan.value = String(n);
    } else {
      const etiket = document.querySelector('label[for="' + id + '"]');
      TK.bildir((etiket ? etiket.textContent : 'Değer') + ' ' + alt + ' ile ' + ust + ' arasında bir tam sayı olmalı.', 'h');
      alan.value = onceki;
    }
    onceki = alan.value;
  });
}

$('oPin').addEventListener('change', (e) => {
  const v = e.target.value;
  if (v === '') return;
  e.target.value = '';
  if (!DORT_RAKAM.test(v)) {
    TK.bildir('PIN 4 rakam olmalı.', 'h');
    return;
  }
  ayar.pin = pinOzeti(v);
  // Written at once and confirmed only when stored: a PIN said to be changed but lost would lock
  // the manager out after the next start.
  TK.yaz('fiyat-ayar', ayar, true).then((tamam) => {
    TK.bildir(tamam ? 'PIN güncellendi.' : 'PIN kaydedilemedi.', tamam ? 'ok' : 'h');
  });
});

$('oOto').addEventListener('change', (e) => {
  ayar.oto = e.target.checked;
  ayarKaydet();
});

$('oKayan').addEventListener('input', (e) => {
  ayar.kayan = e.target.value;
  ayarKaydet();
});

