// The shop-database sync on a program's screen (TKEsitlemeArayuz): settings block, status, notice.
// Both offline programs keep their product list in step with the shop's database through
// TKEsitleme once settings are stored. This joins that to a program's screen: the settings block
// (server address, shop code, user, password, "Bağlantıyı dene"), found by its element ids, the
// status line wherever the program puts an element with data-esitleme-durum, and a notice that
// stays while the server refuses or cannot be reached. Without stored settings no round runs, no
// request leaves and no status shows, exactly as before the sync existed.
(function (kuresel) {
  'use strict';

  const ARALIK = 2000;
  const KOD = /^[a-z0-9-]{1,40}$/;
  const $ = (id) => document.getElementById(id);

  function bagliMi() {
    return typeof kuresel.tkEsitlemeAyari === 'function' && typeof kuresel.tkEsitlemeAyarla === 'function' &&
      typeof kuresel.tkAg === 'function';
  }
  function geriDonusMu(konak) {
    const k = konak.replace(/^\[|\]$/g, '').toLowerCase();
    return k === 'localhost' || k === '::1' || /^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(k);
  }

  // What is wrong with the settings as typed, in words a shop can act on; "" when nothing is.
  function ayarHatasi(a) {
    if (a.sunucu === '') return '';
    let u;
    try {
      u = new URL(a.sunucu);
    } catch (e) {
      return 'Sunucu adresi anlaşılamadı; örnek: https://sunucu.ornek.com.tr';
    }
    if (u.username || u.password) return 'Kullanıcı adı ve parolayı adrese değil, kendi alanlarına yazın.';
    if (u.protocol !== 'https:' && !(u.protocol === 'http:' && geriDonusMu(u.hostname)))
      return 'Sunucu adresi https:// ile başlamalı (http:// yalnız bu bilgisayardaki bir sunucu için).';
    if (u.search || u.hash) return 'Sunucu adresinde ? ya da # olamaz.';
    if (!KOD.test(a.magazaKodu)) return 'Mağaza kodu gerekli: küçük harf, rakam ve - (ör. ist-01).';
    if (a.kullanici === '') return 'Kullanıcı adı gerekli.';
    if (a.kullanici.includes(':')) return 'Kullanıcı adında : olamaz.';
    return '';
  }

  async function ayarOku() {
    try {
      const a = JSON.parse(await kuresel.tkEsitlemeAyari());
      return {
        sunucu: typeof a.sunucu === 'string' ? a.sunucu : '',
        magazaKodu: typeof a.magazaKodu === 'string' ? a.magazaKodu : '',
        kullanici: typeof a.kullanici === 'string' ? a.kullanici : '',
        parolaVar: a.parolaVar === true,
      };
    } catch (e) {
      return { sunucu: '', magazaKodu: '', kullanici: '', parolaVar: false };
    }
  }

  // secenek.yenile: called after a round that reached the server, so that the program takes the
  // pulled list onto its screen at once. Returns { ayar, esitleme } for the program and the tests.
  function kur(secenek = {}) {
    const durum = { ayar: null, es: null, zaman: null };
    const el = {
      bolum: $('esBolum'), sunucu: $('esSunucu'), magaza: $('esMagaza'), kullanici: $('esKullanici'),
      parola: $('esParola'), kaydet: $('esKaydet'), dene: $('esDene'), mesaj: $('esMesaj'), uyari: $('esUyari'),
    };
    if (!bagliMi()) return durum; // an ordinary browser: the page works on its own storage
    if (el.bolum) {
      el.bolum.hidden = false;
      el.bolum.classList.remove('gizli');
    }

    function durumYaz(metin, hata) {
      for (const d of document.querySelectorAll('[data-esitleme-durum]')) {
        d.textContent = metin;
        d.hidden = metin === '';
        d.classList.toggle('esitleme-hata', !!hata);
      }
      if (el.uyari) {
        el.uyari.textContent = hata || '';
        el.uyari.hidden = !hata;
        el.uyari.classList.toggle('gizli', !hata);
      }
    }
    function mesaj(metin, hata) {
      if (!el.mesaj) return;
      el.mesaj.textContent = metin;
      el.mesaj.classList.toggle('esitleme-hata', !!hata);
    }
    function formaYaz(a) {
      if (!el.sunucu) return;
      el.sunucu.value = a.sunucu;
      el.magaza.value = a.magazaKodu;
      el.kullanici.value = a.kullanici;
      // The stored password is never shown back; an empty field keeps it.
      el.parola.value = '';
      el.parola.placeholder = a.parolaVar ? 'Kayıtlı (değiştirmek için yazın)' : 'Parola';
    }
    function formdan() {
      return { sunucu: el.sunucu.value.trim().replace(/\/+$/, ''), magazaKodu: el.magaza.value.trim(), kullanici: el.kullanici.value.trim() };
    }
    function formDegisti() {
      const f = formdan();
      const a = durum.ayar;
      return el.parola.value !== '' || f.sunucu !== a.sunucu || f.magazaKodu !== a.magazaKodu || f.kullanici !== a.kullanici;
    }

    function baslat() {
      clearTimeout(durum.zaman);
      durum.es = null;
      const a = durum.ayar;
      if (!a.sunucu || !a.magazaKodu) {
        durumYaz('', null);
        return;
      }
      durumYaz('Eşitleme başlıyor…', null);
      const es = kuresel.TKEsitleme.olustur({
        sunucu: a.sunucu,
        magazaKodu: a.magazaKodu,
        durum: (d) => {
          if (durum.es !== es) return;
          durumYaz(kuresel.TKEsitleme.durumMetni(d), d.hata);
        },
      });
      durum.es = es;
      // Rounds one after another; a round the other program of this data folder holds the lock
      // for makes no request, and this program shows the list that one writes.
      const dongu = async () => {
        if (durum.es !== es) return;
        const tamam = await es.esitle();
        if (durum.es !== es) return;
        if (tamam) {
          if (typeof secenek.yenile === 'function') {
            try {
              await secenek.yenile();
            } catch (e) { /* the program's own read reports its faults */ }
          }
        } else if (!es.durum().hata) {
          durumYaz('Eşitlemeyi bu bilgisayarda açık olan öteki program yapıyor.', null);
        }
        durum.zaman = setTimeout(dongu, ARALIK);
      };
      dongu();
    }

    async function kaydet() {
      await durum.hazir;
      const f = formdan();
      const h = ayarHatasi(f);
      if (h) {
        mesaj(h, true);
        return false;
      }
      const parola = el.parola.value;
      if (f.sunucu && !parola && !(durum.ayar.parolaVar && durum.ayar.kullanici === f.kullanici)) {
        mesaj('Parola gerekli.', true);
        return false;
      }
      const tamam = await kuresel.tkEsitlemeAyarla(JSON.stringify(f), parola);
      if (tamam !== true) {
        mesaj('Ayarlar kaydedilemedi.', true);
        return false;
      }
      durum.ayar = await ayarOku();
      formaYaz(durum.ayar);
      mesaj(f.sunucu ? 'Eşitleme ayarları kaydedildi.' : 'Eşitleme kapatıldı; ürün listesi yalnız bu bilgisayarda.', false);
      baslat();
      return true;
    }

    // A real request to the shop's database with the stored settings (the host adds the
    // credentials): what is typed and not saved yet is saved first, so the test is of what runs.
    async function dene() {
      await durum.hazir;
      if (formDegisti() && !(await kaydet())) return false;
      const a = durum.ayar;
      if (!a.sunucu) {
        mesaj('Önce sunucu adresini, mağaza kodunu, kullanıcı adını ve parolayı yazın.', true);
        return false;
      }
      mesaj('Bağlantı deneniyor…', false);
      const db = 'tk-magaza-' + a.magazaKodu;
      let y;
      try {
        y = await kuresel.TKEsitleme.agFetch(a.sunucu + '/' + db + '/', { method: 'GET', headers: { Accept: 'application/json' } });
      } catch (e) {
        const neden = String((e && e.message) || '').replace(/^Failed to fetch:?\s*/, '');
        mesaj('Sunucuya ulaşılamadı' + (neden ? ' (' + neden + ')' : '') + '. Adresi ve ağ bağlantısını denetleyin.', true);
        return false;
      }
      if (y.status === 200) {
        let n = null;
        try {
          n = (await y.json()).doc_count;
        } catch (e) { /* the count is only shown */ }
        mesaj('Bağlantı kuruldu: ' + db + (typeof n === 'number' ? ' veritabanında ' + n.toLocaleString('tr-TR') + ' ürün var.' : ' veritabanına ulaşıldı.'), false);
        return true;
      }
      if (y.status === 401) mesaj('Sunucu bağlantıyı reddetti: kullanıcı adı ya da parola yanlış.', true);
      else if (y.status === 403) mesaj('Bu kullanıcının ' + db + ' veritabanına erişim izni yok.', true);
      else if (y.status === 404) mesaj('Sunucuda bu mağazanın veritabanı (' + db + ') yok; mağaza kodunu denetleyin.', true);
      else mesaj('Sunucu bir hata bildirdi (' + y.status + ').', true);
      return false;
    }

    if (el.kaydet) el.kaydet.addEventListener('click', () => void kaydet());
    if (el.dene) el.dene.addEventListener('click', () => void dene());
    durum.hazir = ayarOku().then((a) => {
      durum.ayar = a;
      formaYaz(a);
      baslat();
    });
    durum.kaydet = kaydet;
    durum.dene = dene;
    return durum;
  }

  kuresel.TKEsitlemeArayuz = { kur, ayarHatasi };
})(typeof window !== 'undefined' ? window : globalThis);
