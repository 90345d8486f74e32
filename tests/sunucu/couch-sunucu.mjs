// A CouchDB-compatible server for the tests, on loopback only: express-pouchdb over in-memory
// PouchDB databases. It sets up a chain as the README describes one: a head-office database, a
// database per shop, a user per device who may read and write only its own shop's database, and
// a continuous `_replicator` document per shop that carries head office's changes into it.
//
//   node tests/sunucu/couch-sunucu.mjs [--port N] [--klasor DIR] [--zincir FILE]
//
// Prints one line "hazir <port>" on standard output once everything is set up and the first
// replications run; the test that started it ends it by its process id.
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const burasi = path.dirname(fileURLToPath(import.meta.url));

function arguman(ad, varsayilan) {
  const i = process.argv.indexOf(ad);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : varsayilan;
}

const port = Number(arguman('--port', '0'));
const klasor = arguman('--klasor', '') || mkdtempSync(path.join(tmpdir(), 'tk-couch-'));
const zincir = JSON.parse(readFileSync(arguman('--zincir', path.join(burasi, 'zincir.json')), 'utf8'));

const PouchDB = require('pouchdb-core')
  .plugin(require('pouchdb-adapter-memory'))
  .plugin(require('pouchdb-adapter-http'))
  .plugin(require('pouchdb-mapreduce'))
  .plugin(require('pouchdb-replication'));
const Bellek = PouchDB.defaults({ adapter: 'memory' });

const express = require('express');
const expressPouchdb = require('express-pouchdb');
const uygulama = express();
const couch = expressPouchdb(Bellek, {
  mode: 'fullCouchDB',
  inMemoryConfig: true,
  logPath: path.join(klasor, 'couch-gunluk.txt'),
  overrideMode: { exclude: ['routes/fauxton'] },
});
// Only the administrator makes or removes databases; express-pouchdb's own refusal of a device's
// PUT /db ends the whole process (db.info of an undefined database), so it is answered here.
const yoneticiYetkisi = 'Basic ' + Buffer.from(`${zincir.yonetici.ad}:${zincir.yonetici.parola}`).toString('base64');
uygulama.use((istek, yanit, sonraki) => {
  const kokMu = /^\/[^/]+\/?$/.test(istek.path) && !istek.path.startsWith('/_');
  if (kokMu && (istek.method === 'PUT' || istek.method === 'DELETE') && istek.headers.authorization !== yoneticiYetkisi) {
    yanit.status(403).json({ error: 'forbidden', reason: 'Veritabanlarını yalnızca yönetici açar ve siler.' });
    return;
  }
  sonraki();
});
uygulama.use(couch);

// The administrator exists before the first request: without one the server lets everybody in.
couch.couchConfig.set('admins', zincir.yonetici.ad, zincir.yonetici.parola, () => {});
// Databases are created by the administrator only (the default lets any request make one).
couch.couchConfig.set('couchdb', 'delete_dbs_require_admin', 'true', () => {});

// Everything is set up through the server's own HTTP API, as an administrator would do it, so
// the passwords are hashed and the security objects kept the way the server keeps them.
async function kur(kok) {
  const yetki = yoneticiYetkisi;
  const istek = async (yontem, yol, govde) => {
    const y = await fetch(kok + yol, {
      method: yontem,
      headers: { Authorization: yetki, 'Content-Type': 'application/json' },
      body: govde === undefined ? undefined : JSON.stringify(govde),
    });
    if (!y.ok && y.status !== 412) throw new Error(`${yontem} ${yol}: ${y.status} ${await y.text()}`);
  };
  const alanlar = [['merkez', zincir.merkez], ...Object.entries(zincir.magazalar).map(([k, m]) => [`magaza-${k}`, m])];
  for (const [rol, alan] of alanlar) {
    await istek('PUT', `/${alan.veritabani}`);
    // Members only: a device of another shop, or nobody signed in, is turned away.
    await istek('PUT', `/${alan.veritabani}/_security`, { admins: { names: [], roles: [] }, members: { names: [], roles: [rol] } });
    for (const [ad, parola] of Object.entries(alan.cihazlar)) {
      await istek('PUT', `/_users/org.couchdb.user:${encodeURIComponent(ad)}`, { type: 'user', name: ad, password: parola, roles: [rol] });
    }
  }
  for (const [kod, m] of Object.entries(zincir.magazalar)) {
    await istek('PUT', `/_replicator/merkez-${kod}`, { source: zincir.merkez.veritabani, target: m.veritabani, continuous: true });
  }
}

const sunucu = uygulama.listen(port, '127.0.0.1', async () => {
  const p = sunucu.address().port;
  try {
    await kur(`http://127.0.0.1:${p}`);
  } catch (e) {
    process.stderr.write(`kurulum olmadi: ${e.message}\n`);
    process.exit(1);
  }
  process.stdout.write(`hazir ${p}\n`);
});
// Kept-alive connections of the clients would hold close() open for ever: they go too.
const bitir = () => {
  sunucu.close(() => process.exit(0));
  sunucu.closeAllConnections();
};
process.on('SIGTERM', bitir);
process.on('SIGINT', bitir);
