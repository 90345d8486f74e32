// The executable carries exactly what is under pages/, byte for byte.
import test from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { kok, sayfaMetni } from './ortam.mjs';
import { execFileSync } from 'node:child_process';
import { insaDizini } from './ortam.mjs';

function dosyalar(klasor, onek = '') {
  const r = [];
  for (const ad of readdirSync(klasor)) {
    const tam = path.join(klasor, ad);
    if (statSync(tam).isDirectory()) r.push(...dosyalar(tam, onek + ad + '/'));
    else r.push(onek + ad);
  }
  return r;
}

test('gömülü dosya listesi pages/ klasörüyle aynı', () => {
  const disk = dosyalar(path.join(insaDizini, 'sayfalar')).sort((a, b) => (Buffer.from(a) < Buffer.from(b) ? -1 : 1));
  const gomulu = sayfaMetni('liste').split('\n').filter(Boolean);
  assert.deepEqual(gomulu, disk);
});

test('gömülü dosyalar bayt bayt aynı', () => {
  for (const ad of ['ortak.js', 'simge/kuvra.ico', 'simge/tevako.png']) {
    const gomulu = execFileSync(path.join(insaDizini, 'tk-sayfa'), ['varlik', ad], { maxBuffer: 1 << 26 });
    assert.ok(gomulu.equals(readFileSync(path.join(insaDizini, 'sayfalar', ad))), ad);
  }
  assert.throws(() => execFileSync(path.join(insaDizini, 'tk-sayfa'), ['varlik', 'yok.html'], { stdio: 'pipe' }));
});
