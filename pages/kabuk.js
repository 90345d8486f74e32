// Shell page script: runs at the start of every document shown in a TEVAKO window, before the
// page's own scripts. It makes a web application behave like a desktop window: other sites open
// in the user's browser, "new tab" links stay in this window, the zoom is remembered per site, a
// few desktop keys work (the browser's own accelerators are switched off in the shell) and the
// window title follows the page title. It reaches the native side only through tkDisAc, tkBaslik,
// tkTamEkran and tkKucult, and checks that each exists first, so the same page also works in an
// ordinary browser.
(function () {
  window.TEVAKO_MASAUSTU = true;
  // A popup the app opened (a sign-in, a print page) keeps the engine's own ways: its links stay
  // in it and its title is its own window's. The host owns and closes it.
  if (window.opener) return;

  // Written in when the script is embedded: the build's vendor domain and its sign-in hosts (each
  // also covering its subdomains).
  var alan = '{{SATICI_ALANI}}';
  var girisAlanlari = '{{GIRIS_ALANLARI}}'.split(',');

  function bagli(ad) {
    return typeof window[ad] === 'function';
  }

  // Throws for an address the URL parser cannot resolve.
  function coz(adres) {
    return new URL(adres, location.href).href;
  }

  var dislar = ['mailto:', 'tel:', 'sms:', 'whatsapp:'];

  function alanIcinde(h, a) {
    return !!a && (h === a || h.slice(-(a.length + 1)) === '.' + a);
  }

  // A sign-in host's http(s) page: it must stay in the app's windows, where the app's cookies
  // are, or the sign-in finishes in the user's browser and never reaches the app.
  function girisSunucusu(u) {
    if (u.protocol !== 'http:' && u.protocol !== 'https:') return false;
    for (var i = 0; i < girisAlanlari.length; i++) {
      if (alanIcinde(u.hostname, girisAlanlari[i])) return true;
    }
    return false;
  }

  // True when the address belongs inside the shell. An address that cannot be resolved counts as
  // inside: there is nothing the user's browser could open for it either.
  function ic(adres) {
    var u;
    try {
      u = new URL(adres, location.href);
    } catch (e) {
      return true;
    }
    if (u.protocol !== 'http:' && u.protocol !== 'https:') {
      // Schemes of the outside handlers: the engine cannot show them and would replace the app.
      return dislar.indexOf(u.protocol) < 0;
    }
    var h = u.hostname;
    return alanIcinde(h, alan) || h === location.hostname || girisSunucusu(u);
  }

  // An empty page to write into (the print-popup pattern): no address, or about:blank.
  function bosSayfa(metin) {
    return !metin || /^about:blank([?#]|$)/i.test(metin);
  }

  // Window features that ask for a window of its own: any but noopener and noreferrer, which
  // only cut the tie to the opener.
  function ozellikli(ozellik) {
    if (ozellik === undefined || ozellik === null) return false;
    var adlar = String(ozellik).split(/[\s,]+/);
    for (var i = 0; i < adlar.length; i++) {
      var ad = adlar[i].split('=')[0].toLowerCase();
      if (ad && ad !== 'noopener' && ad !== 'noreferrer') return true;
    }
    return false;
  }

  // A popup window of the app (same profile, this page as its opener): a web page asked for with
  // window features, or a sign-in host's page outside the app's own.
  function acilir(metin, ozellik) {
    var u;
    try {
      u = new URL(metin, location.href);
    } catch (e) {
      return false;
    }
    if (u.protocol !== 'http:' && u.protocol !== 'https:') return false;
    if (ozellikli(ozellik)) return true;
    var h = u.hostname;
    return !alanIcinde(h, alan) && h !== location.hostname && girisSunucusu(u);
  }

  // Zoom of this site; local storage belongs to the page's origin, so every app host keeps its own.
  var z = 1;
  try {
    var kayitli = parseFloat(localStorage.getItem('tk.zoom'));
    if (kayitli) z = kayitli;
  } catch (e) {
    // Storage switched off or refused: start unzoomed and remember nothing.
  }

  function zoom(v) {
    z = Math.round(v * 100) / 100;
    z = Math.min(1.75, Math.max(0.67, z));
    document.documentElement.style.zoom = z === 1 ? '' : String(z);
    try {
      localStorage.setItem('tk.zoom', String(z));
    } catch (e) {
      // Not remembered; the zoom still applies to this document.
    }
  }

  function bas() {
    if (bagli('tkBaslik')) window.tkBaslik(document.title || '');
  }

  // Links: the capture phase sees the click before the page's own handlers can act on it.
  document.addEventListener(
    'click',
    function (e) {
      var hedef = e.target;
      if (hedef && hedef.nodeType !== 1) hedef = hedef.parentElement;
      var a = hedef && hedef.closest ? hedef.closest('a[href]') : null;
      if (!a || a.hasAttribute('download')) return;
      var href = a.getAttribute('href');
      if (!href || href.charAt(0) === '#') return;
      if (!ic(href)) {
        e.preventDefault();
        if (bagli('tkDisAc')) window.tkDisAc(coz(href));
        return;
      }
      if (a.getAttribute('target') === '_blank') {
        // A shell window has no tabs: open it here instead.
        e.preventDefault();
        var adres;
        try {
          adres = coz(href);
        } catch (hata) {
          return;
        }
        location.href = adres;
      }
    },
    true
  );

  // The engine's own window.open makes the shell's popup windows; the host asks the shell's rules
  // again for every one, so a page cannot reach a popup around this function.
  var oncekiAc = window.open;
  window.open = function (adres, ad, ozellik) {
    var metin = adres ? String(adres) : '';
    if (bosSayfa(metin)) return oncekiAc.apply(window, arguments);
    if (acilir(metin, ozellik)) {
      var a = [coz(metin)];
      for (var i = 1; i < arguments.length; i++) a.push(arguments[i]);
      return oncekiAc.apply(window, a);
    }
    if (!ic(metin)) {
      if (bagli('tkDisAc')) window.tkDisAc(coz(metin));
      return null;
    }
    location.href = coz(metin);
    return window;
  };

  document.addEventListener(
    'keydown',
    function (e) {
      // Read at each event: a page may take the keys over at any time.
      if (window.__msKabuk || e.defaultPrevented) return;
      var k = e.key;
      var ctrl = e.ctrlKey || e.metaKey;
      var islem = null;
      if (k === 'F5' || (ctrl && (k === 'r' || k === 'R'))) {
        islem = function () {
          location.reload();
        };
      } else if (k === 'F11') {
        islem = function () {
          if (bagli('tkTamEkran')) window.tkTamEkran();
        };
      } else if (e.altKey && k === 'ArrowLeft') {
        islem = function () {
          history.back();
        };
      } else if (e.altKey && k === 'ArrowRight') {
        islem = function () {
          history.forward();
        };
      } else if (ctrl && (k === 'p' || k === 'P')) {
        islem = function () {
          window.print();
        };
      } else if (ctrl && (k === '+' || k === '=')) {
        islem = function () {
          zoom(z + 0.1);
        };
      } else if (ctrl && k === '-') {
        islem = function () {
          zoom(z - 0.1);
        };
      } else if (ctrl && k === '0') {
        islem = function () {
          zoom(1);
        };
      } else if (ctrl && (k === 'm' || k === 'M') && bagli('tkKucult')) {
        islem = function () {
          window.tkKucult();
        };
      }
      if (!islem) return;
      e.preventDefault();
      islem();
    },
    true
  );

  // Not passive, or the browser would ignore the cancel and scroll (or zoom) as well.
  window.addEventListener(
    'wheel',
    function (e) {
      if (!e.ctrlKey || window.__msKabuk) return;
      e.preventDefault();
      zoom(e.deltaY < 0 ? z + 0.1 : z - 0.1);
    },
    { passive: false }
  );

  document.addEventListener('DOMContentLoaded', function () {
    // The stored value is applied as it was stored; the clamp applies when it is next changed.
    if (z !== 1) document.documentElement.style.zoom = String(z);
    bas();
    var baslik = document.querySelector('title');
    if (baslik && typeof MutationObserver === 'function') {
      new MutationObserver(bas).observe(baslik, { childList: true });
    }
  });
})();
