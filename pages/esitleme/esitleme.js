// Sync of the shared product list with the shop's CouchDB database, through the carried PouchDB
// as the database client. The host store stays the offline copy: the programs read and write
// "urunler" as always; a sync round pulls the server's changes since the last checkpoint into it,
// pushes what changed here since the last round, and merges per field where both sides changed.
//
// The page never holds the server's credentials: PouchDB's requests go through the host's tkAg
// binding, which adds them itself and reaches only the configured shop database.
(function () {
  'use strict';

  const FIYAT = ['fiyat', 'eski', 'fiyatTarih'];
  const KENDI = Object.prototype.hasOwnProperty;
  const TABAN_BELGESI = 'esitleme-taban';

  // --- the network road: a fetch for PouchDB that goes through tkAg --------------------------
  // The host may answer before tkAg's own promise has given the page the request's number (both
  // come back through the host's queue, in no promised order): such an answer waits here.
  const bekleyenler = new Map();
  const erkenYanitlar = new Map();
  window.__tkAgYanit = function (no, yanit) {
    const b = bekleyenler.get(no);
    if (!b) {
      erkenYanitlar.set(no, yanit);
      return;
    }
    bekleyenler.delete(no);
    b(yanit);
  };
  function basliklarNesnesi(h) {
    const r = {};
    if (!h) return r;
    if (typeof h.forEach === 'function' && !Array.isArray(h)) h.forEach((v, k) => (r[k] = v));
    else if (Array.isArray(h)) for (const [k, v] of h) r[k] = v;
    else for (const k of Object.keys(h)) r[k] = h[k];
    return r;
  }
  async function agFetch(adres, secenek = {}) {
    if (typeof window.tkAg !== 'function') throw new TypeError('Failed to fetch');
    const istek = {
      adres: String(adres),
      yontem: secenek.method || 'GET',
      basliklar: basliklarNesnesi(secenek.headers),
      govde: typeof secenek.body === 'string' ? secenek.body : secenek.body == null ? '' : String(secenek.body),
    };
    const no = await window.tkAg(istek);
    let yanit;
    if (erkenYanitlar.has(no)) {
      yanit = erkenYanitlar.get(no);
      erkenYanitlar.delete(no);
    } else yanit = await new Promise((coz) => bekleyenler.set(no, coz));
    if (!yanit || !yanit.durum) throw new TypeError('Failed to fetch: ' + ((yanit && yanit.hata) || ''));
    const bos = yanit.durum === 204 || yanit.durum === 304 || istek.yontem.toUpperCase() === 'HEAD';
    return new Response(bos ? null : yanit.govde, { status: yanit.durum, headers: yanit.basliklar || {} });
  }

  // --- records and documents --------------------------------------------------------------
  function belgeden(d) {
    const u = { id: d._id };
    for (const a of Object.keys(d)) if (a[0] !== '_') u[a] = d[a];
    return u;
  }
  function belgeye(u, rev) {
    const d = { _id: String(u.id) };
    if (rev) d._rev = rev;
    for (const a of Object.keys(u)) if (a !== 'id' && a[0] !== '_') d[a] = u[a];
    return d;
  }
  function ayni(x, y) {
    return JSON.stringify(x) === JSON.stringify(y);
  }
  function alanAyni(x, y, a) {
    const xv = KENDI.call(x, a);
    return xv === KENDI.call(y, a) && (!xv || ayni(x[a], y[a]));
  }
  function kayitAyni(x, y) {
    const ax = Object.keys(x);
    if (ax.length !== Object.keys(y).length) return false;
    for (const a of ax) if (!alanAyni(x, y, a)) return false;
    return true;
  }

  // Three-way merge of one product: a field changed on one side only takes that side; the price
  // (with its old price and change time) changed on both sides takes the later change; any other
  // field changed on both sides takes `benim` (the side whose writer is merging).
  function kayitBirlestir(taban, benim, oteki) {
    taban = taban || {};
    const r = {};
    const adlar = new Set([...Object.keys(benim), ...Object.keys(oteki), ...Object.keys(taban)]);
    const grupBende = FIYAT.some((a) => !alanAyni(benim, taban, a));
    const grupOtede = FIYAT.some((a) => !alanAyni(oteki, taban, a));
    let fiyatKaynagi = null;
    if (grupBende && grupOtede && FIYAT.some((a) => !alanAyni(benim, oteki, a))) {
      const tb = Number(benim.fiyatTarih) || 0;
      const to = Number(oteki.fiyatTarih) || 0;
      fiyatKaynagi = to > tb ? oteki : benim;
    }
    for (const a of adlar) {
      let kaynak;
      if (fiyatKaynagi && FIYAT.includes(a)) kaynak = fiyatKaynagi;
      else kaynak = alanAyni(benim, taban, a) ? oteki : benim;
      if (KENDI.call(kaynak, a)) r[a] = kaynak[a];
    }
    return r;
  }

  // --- one sync of a data folder ------------------------------------------------------------
  // secenek: { PouchDB, sunucu, magazaKodu, depo: {oku, yaz}, fetch, kilit, durum }
  function olustur(secenek) {
    const PouchDB = secenek.PouchDB || window.PouchDB;
    const dbAdi = 'tk-magaza-' + secenek.magazaKodu;
    const adres = String(secenek.sunucu).replace(/\/+$/, '') + '/' + dbAdi;
    const uzak = new PouchDB(adres, { fetch: secenek.fetch || agFetch, skip_setup: true });
    const depo = secenek.depo || hostDeposu();
    const kilit = secenek.kilit || hostKilidi();
    const durum = {
      sonEsitleme: null, // time of the last round that reached the server, ms
      urunSayisi: 0,
      bekleyen: 0, // changes of this folder the server does not have yet
      hata: null, // lasting: stays until a round succeeds
      ilerleme: null,
    };
    let calisiyor = null;
    let zamanlayici = null;
    const bildir = () => {
      if (typeof secenek.durum === 'function') secenek.durum({ ...durum });
    };

    async function tabanOku() {
      const t = await depo.oku(TABAN_BELGESI);
      if (t && t.adres === adres && t.kayitlar && typeof t.kayitlar === 'object') return t;
      // Another server or shop: everything is new to both sides again.
      return { adres, since: 0, kayitlar: {} };
    }

    // Merges the versions the server keeps as a conflict into one, writes it and removes the
    // losing revisions, so no conflict stays behind. The common ancestor tells who changed what.
    async function catismaCoz(belge) {
      let sonuc = belgeden(belge);
      const sil = [];
      for (const rev of belge._conflicts) {
        const kaybeden = await uzak.get(belge._id, { rev, revs: true });
        const kazanan = await uzak.get(belge._id, { rev: belge._rev, revs: true });
        const ata = ortakAta(kazanan, kaybeden);
        let taban = null;
        if (ata) {
          try {
            taban = belgeden(await uzak.get(belge._id, { rev: ata }));
          } catch (e) {
            taban = null; // compacted away: the two sides are merged without it
          }
        }
        sonuc = kayitBirlestir(taban || belgeden(kazanan), sonuc, belgeden(kaybeden));
        sil.push({ _id: belge._id, _rev: rev, _deleted: true });
      }
      const yaz = [belgeye(sonuc, belge._rev), ...sil];
      const y = await uzak.bulkDocs(yaz);
      const yeni = y[0] && y[0].ok ? y[0].rev : null;
      if (!yeni) return null; // changed meanwhile: the next round sees it again
      return { ...belgeye(sonuc, yeni) };
    }

    async function tur() {
      if (!(await kilit.al())) return false;
      const depoListesi = (await depo.oku('urunler')) || [];
      const okunanMetin = JSON.stringify(depoListesi);
      const taban = await tabanOku();
      const liste = Array.isArray(depoListesi) ? depoListesi.filter((u) => u && typeof u === 'object') : [];
      const sira = [];
      const yerel = new Map();
      const kimliksiz = [];
      for (const u of liste) {
        if (u.id === undefined || u.id === null || u.id === '') kimliksiz.push(u);
        else if (!yerel.has(String(u.id))) {
          yerel.set(String(u.id), u);
          sira.push(String(u.id));
        }
      }
      const T = taban.kayitlar;
      // Pull: everything since the checkpoint, in pages.
      let since = taban.since || 0;
      let cekilen = 0;
      for (;;) {
        const c = await uzak.changes({ since, include_docs: true, conflicts: true, limit: 500 });
        for (const d of c.results) {
          const id = d.id;
          if (id.startsWith('_design/')) continue;
          let belge = d.doc;
          if (belge && belge._conflicts && belge._conflicts.length) belge = (await catismaCoz(belge)) || belge;
          const b = T[id];
          const m = yerel.get(id);
          if (d.deleted || (belge && belge._deleted)) {
            if (m && b && kayitAyni(m, b.u)) yerel.delete(id);
            delete T[id];
            continue;
          }
          const t = belgeden(belge);
          if (!m) {
            if (!b) {
              yerel.set(id, t);
              sira.push(id);
            } // removed here since the last round: stays removed, the push removes it there
          } else if (!b) {
            yerel.set(id, kayitBirlestir({}, m, t));
          } else {
            yerel.set(id, kayitBirlestir(b.u, m, t));
          }
          T[id] = { rev: belge._rev, u: t };
          cekilen++;
        }
        since = c.last_seq;
        durum.ilerleme = { cekilen };
        bildir();
        if (c.results.length < 500) break;
      }
      taban.since = since;
      // Push: what differs from what the server was last seen to hold.
      const gonder = [];
      for (const id of sira) {
        const m = yerel.get(id);
        if (!m) continue;
        const b = T[id];
        if (!b || !kayitAyni(m, b.u)) gonder.push(belgeye(m, b && b.rev));
      }
      for (const id of Object.keys(T)) if (!yerel.has(id)) gonder.push({ _id: id, _rev: T[id].rev, _deleted: true });
      for (let bas = 0; bas < gonder.length; bas += 500) {
        const parca = gonder.slice(bas, bas + 500);
        const sonuc = await uzak.bulkDocs(parca);
        for (let i = 0; i < parca.length; i++) {
          const g = parca[i];
          const s = sonuc[i];
          if (s && s.ok) {
            if (g._deleted) delete T[g._id];
            else T[g._id] = { rev: s.rev, u: belgeden(g) };
          } else if (s && s.status === 409 && !g._deleted) {
            // Written there meanwhile: merged with that version and sent once more.
            const orada = await uzak.get(g._id);
            const b = T[g._id];
            const birlesik = kayitBirlestir(b ? b.u : {}, belgeden(g), belgeden(orada));
            const y = await uzak.put(belgeye(birlesik, orada._rev));
            yerel.set(g._id, birlesik);
            T[g._id] = { rev: y.rev, u: birlesik };
          }
        }
      }
      // The host store: what was read, merged with anything a program wrote meanwhile.
      let yeniListe = sira.filter((id) => yerel.has(id)).map((id) => yerel.get(id)).concat(kimliksiz);
      const simdiki = (await depo.oku('urunler')) || [];
      if (JSON.stringify(simdiki) !== okunanMetin) yeniListe = listeBirlestir(depoListesi, yeniListe, simdiki);
      if (JSON.stringify(yeniListe) !== JSON.stringify(simdiki)) {
        if (!(await depo.yaz('urunler', yeniListe))) throw new Error('Ürün listesi kaydedilemedi');
      }
      await depo.yaz(TABAN_BELGESI, taban);
      durum.sonEsitleme = Date.now();
      durum.urunSayisi = yeniListe.length;
      durum.bekleyen = 0;
      durum.hata = null;
      durum.ilerleme = null;
      bildir();
      return true;
    }

    // One round at a time; a call while one runs waits for it.
    function esitle() {
      if (!calisiyor) {
        calisiyor = tur()
          .catch(async (e) => {
            durum.hata = hataMetni(e);
            durum.bekleyen = await bekleyenSay().catch(() => durum.bekleyen);
            bildir();
            return false;
          })
          .finally(() => {
            calisiyor = null;
          });
      }
      return calisiyor;
    }

    async function bekleyenSay() {
      const liste = (await depo.oku('urunler')) || [];
      const T = (await tabanOku()).kayitlar;
      let n = 0;
      const gorulen = new Set();
      for (const u of Array.isArray(liste) ? liste : []) {
        if (!u || u.id === undefined) continue;
        gorulen.add(String(u.id));
        const b = T[String(u.id)];
        if (!b || !kayitAyni(u, b.u)) n++;
      }
      for (const id of Object.keys(T)) if (!gorulen.has(id)) n++;
      return n;
    }

    function baslat(aralik = 2000) {
      durdur();
      const dongu = async () => {
        await esitle();
        zamanlayici = setTimeout(dongu, aralik);
      };
      dongu();
    }
    function durdur() {
      if (zamanlayici) clearTimeout(zamanlayici);
      zamanlayici = null;
    }
    return { esitle, baslat, durdur, durum: () => ({ ...durum }), bekleyenSay };
  }

  function ortakAta(a, b) {
    const ra = a._revisions;
    const rb = b._revisions;
    if (!ra || !rb) return null;
    const kumeA = new Set(ra.ids.map((h, i) => ra.start - i + '-' + h));
    for (let i = 0; i < rb.ids.length; i++) {
      const r = rb.start - i + '-' + rb.ids[i];
      if (kumeA.has(r)) return r;
    }
    return null;
  }

  // The product lists of two writers since a common read, merged per product and field (the
  // host store's copy `oteki` wins where both changed the same field, but for the price rule).
  function listeBirlestir(taban, benim, oteki) {
    const harita = (l) => {
      const m = new Map();
      for (const u of Array.isArray(l) ? l : []) if (u && u.id !== undefined && !m.has(String(u.id))) m.set(String(u.id), u);
      return m;
    };
    const t = harita(taban);
    const b = harita(benim);
    const o = harita(oteki);
    const sonuc = [];
    for (const [id, u] of o) {
      const bu = b.get(id);
      const tu = t.get(id);
      if (!bu) {
        if (!tu || !kayitAyni(u, tu)) sonuc.push(u); // added or changed there
      } else sonuc.push(kayitBirlestir(tu || {}, u, bu));
    }
    for (const [id, u] of b) if (!o.has(id) && !t.has(id)) sonuc.push(u);
    for (const u of Array.isArray(oteki) ? oteki : []) if (u && (u.id === undefined || u.id === '')) sonuc.push(u);
    return sonuc;
  }

  function hataMetni(e) {
    const s = e && (e.status || (e.response && e.response.status));
    if (s === 401 || s === 403) return 'Sunucu bağlantıyı reddetti: kullanıcı adı ya da parola yanlış.';
    if (s === 413 || s === 507) return 'Sunucu değişiklikleri kabul etmedi: yer yok.';
    if (s) return 'Sunucu bir hata bildirdi (' + s + ').';
    return 'Sunucuya ulaşılamıyor; değişiklikler bu bilgisayarda saklanıyor.';
  }

  // The host's documents, parsed ("" is nothing stored).
  function hostDeposu() {
    return {
      async oku(ad) {
        const m = await window.tkVeri(ad);
        if (!m) return null;
        try {
          return JSON.parse(m);
        } catch (e) {
          return null;
        }
      },
      yaz: (ad, deger) => window.tkVeriYaz(ad, JSON.stringify(deger)),
    };
  }
  function hostKilidi() {
    return { al: async () => (typeof window.tkEsitlemeKilidi === 'function' ? !!(await window.tkEsitlemeKilidi()) : true) };
  }

  // "Son eşitleme 12:03 · 100.000 ürün" and the rest of the line the programs show.
  function durumMetni(d) {
    const parcalar = [];
    if (d.sonEsitleme) {
      const z = new Date(d.sonEsitleme);
      const s = String(z.getHours()).padStart(2, '0') + ':' + String(z.getMinutes()).padStart(2, '0');
      parcalar.push('Son eşitleme ' + s + ' · ' + d.urunSayisi.toLocaleString('tr-TR') + ' ürün');
    } else parcalar.push('Henüz eşitlenmedi');
    if (d.bekleyen) parcalar.push(d.bekleyen.toLocaleString('tr-TR') + ' değişiklik gönderilmeyi bekliyor');
    if (d.hata) parcalar.push(d.hata);
    return parcalar.join(' · ');
  }

  window.TKEsitleme = { agFetch, kayitBirlestir, listeBirlestir, olustur, durumMetni, belgeye, belgeden };
})();
