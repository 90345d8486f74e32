// Added by the offline programs' window at the start of its document, after the bindings: asks
// for the product list before the page's own text has been read, so that the list is on its way
// while the engine parses and lays out the page (a quarter of a second before the page's script
// runs). The page's first read takes these answers once (TK.onOkuma). The change mark is asked
// first, as for every read of the list; the host serves calls one after the other in the order
// they were posted, so the read need not wait for the mark's answer.
(function (w) {
  if (typeof w.tkVeri !== 'function') return;
  var imza = typeof w.tkVeriImza === 'function' ? w.tkVeriImza('urunler') : null;
  var metin = w.tkVeri('urunler');
  if (imza) imza.catch(function () {});
  metin.catch(function () {});
  Object.defineProperty(w, '__tkOnOkuma', {
    value: { ad: 'urunler', imza: imza, metin: metin }, writable: true, configurable: true,
  });
})(window);
