// A stand-in cloud app for the Linux e2e tier, served over HTTPS on loopback: the app on the
// vendor domain, an identity provider on a sign-in host and a bank's 3-D Secure frame on a third
// host, all behind one HTTP proxy (CONNECT) so the window asks for the real names.
//
//   node bulut-sunucu.mjs KEY CERT LOG PORTS ALAN GIRIS BANKA
//
// LOG gets one line per request ("GET host path") and one per report a page sends ("R text").
// PORTS gets {"https": n, "vekil": n} once both listen.
import fs from 'node:fs';
import https from 'node:https';
import http from 'node:http';
import net from 'node:net';

const [key, cert, log, ports, alan, giris, banka] = process.argv.slice(2);
const APP = `https://kuvra.${alan}`;
const IDP = `https://${giris}`;
const BANKA = `https://${banka}`;
const yaz = (s) => fs.appendFileSync(log, s + '\n');

const rapor = `<script>function rapor(m){return fetch('/rapor?m='+encodeURIComponent(m),{cache:'no-store'});}</script>`;
const sayfa = (baslik, govde) =>
  `<!doctype html><html><head><meta charset="utf-8"><title>${baslik}</title>${rapor}</head>` +
  `<body style="font:18px sans-serif;background:#fff;color:#111">${govde}</body></html>`;

const izinGovdesi = `<button id="b" autofocus>Bildirimlere izin ver</button>
<script>
document.getElementById('b').onclick = function () {
  Notification.requestPermission().then(function (p) {
    rapor('izin:' + p);
    if (p === 'granted') new Notification('Sipariş geldi', { body: 'Masa 4' });
  });
};
</script>`;

const uygulama = {
  // Sign-in through a popup on the identity provider; the provider answers through window.opener.
  '/giris': sayfa('Giriş bekleniyor', `<button id="b" autofocus>Giriş yap</button>
<script>
document.getElementById('b').onclick = function () {
  var w = window.open('${IDP}/oauth?istemci=kuvra', 'giris', 'width=500,height=600');
  rapor('acildi:' + (w ? 'pencere' : 'null'));
};
window.addEventListener('message', function (e) {
  if (e.origin !== '${IDP}') return;
  document.title = 'Giriş yapıldı: ' + e.data.kullanici;
  rapor('giris:' + e.data.kullanici);
  e.source.postMessage('tamam', e.origin);
});
</script>`),
  // The ERP print pattern: an empty popup written into and printed.
  '/yazdir': sayfa('Yazdırma', `<button id="b" autofocus>Faturayı yazdır</button>
<script>
document.getElementById('b').onclick = function () {
  var w = window.open('');
  rapor('yazdir:' + (w ? 'pencere' : 'null'));
  w.document.write('<!doctype html><title>Fatura 42</title><h1>FATURA 42</h1><p>Toplam 1.250,00 TL</p>');
  w.document.close();
  w.print();
};
</script>`),
  // window.open('about:blank') must give a window of its own and leave the app where it is.
  '/bos': sayfa('Boş sayfa', `<button id="b" autofocus>Aç</button>
<script>
document.getElementById('b').onclick = function () {
  var w = window.open('about:blank');
  rapor('bos:' + (w && w !== window ? 'ayri' : 'ayni'));
  w.document.write('<!doctype html><title>Boş Pencere</title><p>yazıldı</p>');
  w.document.close();
};
</script>`),
  // An unsaved draft: the page asks before it is left.
  '/taslak': sayfa('Taslak', `<input id="t" autofocus>
<script>
document.getElementById('t').addEventListener('input', function () {
  window.onbeforeunload = function (e) { e.preventDefault(); e.returnValue = ''; return ''; };
  rapor('taslak:degisti');
});
</script>`),
  // A page that hangs in its unload handler.
  '/donmus': sayfa('Donmuş', `<input id="t" autofocus>
<script>
document.getElementById('t').addEventListener('input', function () {
  window.onbeforeunload = function () { for (;;) {} };
  rapor('donmus:hazir');
});
</script>`),
  // A bank frame of another site; the app's own text to find.
  '/cerceve': sayfa('Ödeme', `<p>Ürün: zeytinyağı 5 L</p>
<iframe src="${BANKA}/3d" style="position:absolute;left:40px;top:120px;width:500px;height:240px;border:2px solid #555"></iframe>
<script>
rapor('cerceve:yuklendi');
document.addEventListener('selectionchange', function () {
  var s = String(getSelection());
  if (s) rapor('secim:' + s);
});
</script>`),
  // Outside schemes: a link (the page script's road) and a script navigation (the host's).
  '/dis': sayfa('Dış bağlantı', `<a id="w" href="whatsapp://send?text=Merhaba" autofocus>WhatsApp</a>
<button id="s">SMS</button>
<script>
document.getElementById('s').onclick = function () { location.href = 'sms:+905550000000'; };
setInterval(function () { rapor('dis:canli'); }, 1000);
</script>`),
  // A notification asked for by the app's own page.
  '/izin': sayfa('Bildirim', izinGovdesi),
  // A text field for spell checking, black on white so a red mark stands out.
  '/yazim': sayfa('Yazım', `<textarea id="t" autofocus spellcheck="true"
  style="position:absolute;left:20px;top:20px;width:700px;height:120px;font:32px sans-serif;border:0;outline:0;caret-color:transparent"></textarea>`),
  '/indir': sayfa('İndirme', `<a id="f" href="/fatura.pdf" autofocus>fatura.pdf</a> <a id="y" href="/yarim.pdf">yarım</a>`),
};

let faturaSayisi = 0;
const sunucu = https.createServer({ key: fs.readFileSync(key), cert: fs.readFileSync(cert) }, (q, r) => {
  const host = (q.headers.host || '').replace(/:\d+$/, '');
  const u = new URL(q.url, `https://${host}`);
  yaz(`${q.method} ${host} ${u.pathname}`);
  const html = (s) => {
    r.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
    r.end(s);
  };
  if (u.pathname === '/rapor') {
    yaz('R ' + u.searchParams.get('m'));
    r.writeHead(204, { 'Access-Control-Allow-Origin': '*' });
    return r.end();
  }
  if (host === `kuvra.${alan}` && uygulama[u.pathname]) return html(uygulama[u.pathname]);
  if (host === `kuvra.${alan}` && u.pathname === '/fatura.pdf') {
    faturaSayisi += 1;
    r.writeHead(200, {
      'Content-Type': 'application/pdf',
      'Content-Disposition': 'attachment; filename="fatura.pdf"',
      'Cache-Control': 'no-store',
    });
    return r.end(`%PDF-1.4\n% fatura ${faturaSayisi}\n%%EOF\n`);
  }
  // A download the server breaks off half-way.
  if (host === `kuvra.${alan}` && u.pathname === '/yarim.pdf') {
    r.writeHead(200, {
      'Content-Type': 'application/pdf',
      'Content-Disposition': 'attachment; filename="yarim.pdf"',
      'Content-Length': '400000',
    });
    r.write(Buffer.alloc(100000, 65));
    return setTimeout(() => r.destroy(), 300);
  }
  if (host === giris && u.pathname === '/oauth') {
    return html(sayfa('Kimlik Doğrulama', `<p>Kimlik sağlayıcı</p>
<script>
rapor('idp:opener=' + !!window.opener);
window.addEventListener('message', function (e) {
  if (e.origin !== '${APP}' || e.data !== 'tamam') return;
  rapor('idp:tamam');
  setTimeout(function () { window.close(); }, 800);
});
setTimeout(function () { window.opener && window.opener.postMessage({ kullanici: 'ayse' }, '${APP}'); }, 800);
</script>`));
  }
  if (host === giris && u.pathname === '/izin') return html(sayfa('Dış bildirim', izinGovdesi));
  if (host === banka && u.pathname === '/3d') {
    return html(sayfa('3D Secure', `<p>Kart doğrulama</p><textarea id="k" style="width:90%;height:150px;font-size:24px"></textarea>
<script>document.getElementById('k').addEventListener('focus', function () { rapor('cerceve:odak'); });</script>`));
  }
  r.writeHead(404, { 'Content-Type': 'text/plain' });
  r.end('yok');
});

// CONNECT host:443 from the window, tunnelled to the one server above whatever the host.
const vekil = http.createServer((q, r) => {
  r.writeHead(502);
  r.end();
});
vekil.on('connect', (q, istemci, bas) => {
  yaz(`CONNECT ${q.url}`);
  const hedef = net.connect(sunucu.address().port, '127.0.0.1', () => {
    istemci.write('HTTP/1.1 200 Connection Established\r\n\r\n');
    if (bas && bas.length) hedef.write(bas);
    hedef.pipe(istemci);
    istemci.pipe(hedef);
  });
  const kapat = () => { hedef.destroy(); istemci.destroy(); };
  hedef.on('error', kapat);
  istemci.on('error', kapat);
});

sunucu.listen(0, '127.0.0.1', () => {
  vekil.listen(0, '127.0.0.1', () => {
    fs.writeFileSync(ports, JSON.stringify({ https: sunucu.address().port, vekil: vekil.address().port }));
  });
});
