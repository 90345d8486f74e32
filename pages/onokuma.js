// Added by the offline programs' window at the start of its document, after the bindings: asks
// for the product list before the page's own text has been read, so that the list is on its way
// while the engine parses and lays out the page (a quarter of a second before the page's script
// runs). The page's first read takes these answers once (TK.onOkuma). The change mark is asked
// first, as for every read of the list; the host serves calls one after the other in the order
// they were posted, so the read need not wait for the mark's answer.
//
// The calls go out from the first task after the document's start scripts: the host's relay that
// carries them is one of those scripts, in a script world of its own, and the engine runs the
// worlds' start scripts in no promised order (a call made right here was lost whenever the relay
// came later, and the page then waited for its list for ever).
(function (w) {
  if (typeof w.tkVeri !== 'function') return;
  var imzaVer, metinVer;
  var imza = new Promise(function (r) { imzaVer = r; });
  var metin = new Promise(function (r) { metinVer = r; });
  setTimeout(function () {
    imzaVer(typeof w.tkVeriImza === 'function' ? w.tkVeriImza('urunler') : null);
    metinVer(w.tkVeri('urunler'));
  }, 0);
  imza.catch(function () {});
  metin.catch(function () {});
  Object.defineProperty(w, '__tkOnOkuma', {
    value: { ad: 'urunler', imza: imza, metin: metin }, writable: true, configurable: true,
  });
})(window);
