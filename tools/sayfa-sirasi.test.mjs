// Cases of the page-module order check (tools/sayfa-sirasi.mjs) on small planted folders, and the
// build's joining (cmake/sayfa.cmake) against the rule the check reads the lists by.
//   node --test tools/sayfa-sirasi.test.mjs
import test from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { TAVAN, birlestir, klasoruDenetle, sayfaKlasorleri, sirayiOku } from './sayfa-sirasi.mjs';

const kok = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// A folder pages/dene with the given files (the list first) in a fresh root; returns the findings.
function denetle(dosyalar) {
  const gecici = mkdtempSync(path.join(os.tmpdir(), 'sayfa-sirasi-'));
  try {
    const klasor = path.join(gecici, 'pages', 'dene');
    mkdirSync(klasor, { recursive: true });
    for (const [ad, icerik] of Object.entries(dosyalar)) writeFileSync(path.join(klasor, ad), icerik);
    return klasoruDenetle(klasor, gecici);
  } finally {
    rmSync(gecici, { recursive: true, force: true });
  }
}

const LISTE = '# planted\n= dene.js\nonce.js\nsonra.js\n';
const SONRA = '// Runs second.\nfunction sonra() {\n  return 1;\n}\nconst { ilk, ad: takma } = { ilk: 1, ad: 2 };\n';

test('a use of a later module is refused; what only looks like one is not', () => {
  const durumlar = [
    // [case, body of the earlier module, the finding expected (null: none)]
    ['a call in a function body', 'function once() {\n  return sonra();\n}\n', /once\.js:3: uses sonra of sonra\.js/],
    ['a name in a template expression', 'const t = `a ${sonra()} b`;\n', /uses sonra of sonra\.js/],
    ['a shorthand property', 'const o = { sonra };\n', /uses sonra of sonra\.js/],
    ['a name bound by a destructuring pattern', 'const x = takma;\n', /uses takma of sonra\.js/],
    ['a handler passed by name', 'document.addEventListener("x", sonra);\n', /uses sonra of sonra\.js/],
    ['only in strings, comments, a template text and a regular expression',
      "const a = 'sonra', b = \"sonra\"; // sonra\n/* sonra */ const c = `sonra`, d = /sonra/g;\n", null],
    ['a member and an object key', 'const o = { sonra: 1 };\nconst p = o.sonra + o?.sonra;\n', null],
    ['a key of a destructuring pattern', 'const x = ad;\n', null],
    ['a local of its own', 'function f() {\n  const sonra = 2;\n  return sonra;\n}\n', null],
    ['a parameter of its own', 'function f(sonra) {\n  return sonra;\n}\nconst g = (sonra) => sonra;\n', null],
    ['a use of an earlier module the other way round', '', null],
  ];
  for (const [ad, govde, beklenen] of durumlar) {
    const bulgular = denetle({ 'sira.txt': LISTE, 'once.js': '// Runs first.\n' + govde, 'sonra.js': SONRA });
    if (beklenen) {
      assert.equal(bulgular.length, 1, `${ad}: ${bulgular.join(' | ')}`);
      assert.match(bulgular[0], beklenen, ad);
    } else {
      assert.deepEqual(bulgular, [], ad);
    }
  }
  // The later module may use the earlier one.
  assert.deepEqual(denetle({ 'sira.txt': LISTE, 'once.js': '// Runs first.\nfunction once() {}\n',
    'sonra.js': '// Runs second.\nconst s = once();\n' }), []);
});

test('in a script opened as a function by its first module, only that function\'s top counts', () => {
  const dosyalar = {
    'sira.txt': '= dene.js\nac.js\nonce.js\nsonra.js\n',
    'ac.js': '// Opens the module.\n(function (kuresel) {\n  \'use strict\';\n  const ilkDeger = 1;\n',
    'once.js': '// Runs first.\n  function once() {\n    return ic + ust;\n  }\n',
    // `ic` is a local of a function of the later module, `ust` stands at the module's top.
    'sonra.js': '// Runs second.\n  function ust() {\n    const ic = 2;\n    return ic;\n  }\n})(globalThis);\n',
  };
  const bulgular = denetle(dosyalar);
  assert.equal(bulgular.length, 1, bulgular.join(' | '));
  assert.match(bulgular[0], /once\.js:3: uses ust of sonra\.js/);
});

test('the list and the modules are kept as the build needs them', () => {
  const dogru = { 'sira.txt': LISTE, 'once.js': '// Runs first.\nconst a = 1;\n', 'sonra.js': SONRA };
  const durumlar = [
    ['a file the list leaves out', { ...dogru, 'fazla.js': '// Extra.\n' }, /fazla\.js: not in sira\.txt/],
    ['a listed file that is not there', { 'sira.txt': LISTE, 'once.js': dogru['once.js'] }, /sonra\.js is listed but not there/],
    ['a file listed twice', { ...dogru, 'sira.txt': LISTE + 'once.js\n' }, /once\.js is listed twice/],
    ['a module without its purpose line', { ...dogru, 'once.js': 'const a = 1;\n' }, /once\.js:1: the first line must say/],
    ['a style sheet without its purpose line', { ...dogru, 'sira.txt': LISTE + 'stil.css\n', 'stil.css': 'a{color:red}\n' },
      /stil\.css:1: the first line must say/],
    ['a module over the line limit', { ...dogru, 'once.js': '// Runs first.\n' + 'a;\n'.repeat(TAVAN) },
      new RegExp(`once\\.js: ${TAVAN + 1} lines, more than ${TAVAN}`)],
    ['a module with CR LF ends', { ...dogru, 'once.js': '// Runs first.\r\nconst a = 1;\r\n' }, /once\.js: lines must end in LF alone/],
    ['a module before the first carried name', { ...dogru, 'sira.txt': 'once.js\n= dene.js\nsonra.js\n' },
      /module before the first "= NAME" line/],
  ];
  for (const [ad, dosyalar, beklenen] of durumlar) {
    const bulgular = denetle(dosyalar);
    assert.ok(bulgular.some((b) => beklenen.test(b)), `${ad}: ${bulgular.join(' | ')}`);
  }
  assert.deepEqual(denetle(dogru), []);
  assert.deepEqual(denetle({ ...dogru, 'sira.txt': LISTE + 'stil.css\nson.html\n', 'stil.css': '/* Style. */\na{}\n',
    'son.html': '<!-- The end. -->\n</html>\n' }), []);
});

// What the build makes of pages/ (cmake/sayfa.cmake run as the build runs it) into a fresh folder.
function insaEt(kaynak, klasorler, duz) {
  const cikti = mkdtempSync(path.join(os.tmpdir(), 'sayfa-agaci-'));
  try {
    execFileSync('cmake', [`-DKOK=${kaynak}`, `-DCIKTI=${cikti}`, `-DKLASORLER=${klasorler.join(';')}`,
      `-DDUZ=${duz.join(';')}`, '-P', path.join(kok, 'cmake/sayfa.cmake')], { stdio: 'pipe' });
  } catch (e) {
    rmSync(cikti, { recursive: true, force: true });
    throw e;
  }
  return cikti;
}

function dosyalar(klasor, onek = '') {
  const r = [];
  for (const ad of readdirSync(klasor)) {
    const tam = path.join(klasor, ad);
    if (statSync(tam).isDirectory()) r.push(...dosyalar(tam, onek + ad + '/'));
    else r.push(onek + ad);
  }
  return r.sort();
}

test('the build joins each list as the check reads it, and carries every other file as it is', () => {
  const sayfalar = path.join(kok, 'pages');
  const klasorler = sayfaKlasorleri(kok).map((k) => path.basename(k));
  assert.deepEqual(klasorler.sort(), ['koravi', 'lumbra', 'ortak']);
  const duz = dosyalar(sayfalar).filter((f) => !klasorler.includes(f.split('/')[0]));
  const cikti = insaEt(sayfalar, klasorler, duz);
  try {
    const beklenen = [...duz];
    for (const k of klasorler) {
      for (const [ad, icerik] of birlestir(path.join(sayfalar, k))) {
        beklenen.push(ad);
        assert.ok(readFileSync(path.join(cikti, ad)).equals(icerik), ad);
      }
    }
    assert.deepEqual(dosyalar(cikti), beklenen.sort());
    for (const f of duz) assert.ok(readFileSync(path.join(cikti, f)).equals(readFileSync(path.join(sayfalar, f))), f);
    // The page carries no module's purpose line, and the shared module no closing script tag.
    const lumbra = readFileSync(path.join(cikti, 'lumbra.html'), 'utf8');
    for (const { moduller } of sirayiOku(path.join(sayfalar, 'lumbra'))) {
      for (const m of moduller) {
        const ilk = readFileSync(path.join(sayfalar, 'lumbra', m), 'utf8').split('\n')[0];
        assert.ok(!lumbra.includes(ilk), m);
      }
    }
    assert.ok(!readFileSync(path.join(cikti, 'ortak.js'), 'utf8').includes('</script'));
  } finally {
    rmSync(cikti, { recursive: true, force: true });
  }
});

test('the build\'s joining keeps every byte a module holds past its first line', () => {
  const kaynak = mkdtempSync(path.join(os.tmpdir(), 'sayfa-kaynak-'));
  try {
    mkdirSync(path.join(kaynak, 'dene'));
    writeFileSync(path.join(kaynak, 'dene', 'sira.txt'), '= a.txt\nbir.js\niki.js\n= b.txt\nuc.js\n');
    // Characters CMake gives a meaning to in lists, brackets and variables, a Turkish letter, a
    // tab, no final line end.
    const bir = 'a;b [[x]] ]=] \\n ${CMAKE_COMMAND} @VAR@ "q" ış\n\ttab\n';
    const iki = '\n\n;;\nson';
    writeFileSync(path.join(kaynak, 'dene', 'bir.js'), '// One.\n' + bir);
    writeFileSync(path.join(kaynak, 'dene', 'iki.js'), '// Two.\n' + iki);
    writeFileSync(path.join(kaynak, 'dene', 'uc.js'), '// Three.\n');
    const cikti = insaEt(kaynak, ['dene'], []);
    try {
      assert.equal(readFileSync(path.join(cikti, 'a.txt'), 'utf8'), bir + iki);
      assert.equal(readFileSync(path.join(cikti, 'b.txt'), 'utf8'), '');
    } finally {
      rmSync(cikti, { recursive: true, force: true });
    }
    // A listed module that is not there, or one with CR LF ends (CMake reads text without the CRs),
    // stops the build instead of carrying a page without it or changed.
    writeFileSync(path.join(kaynak, 'dene', 'sira.txt'), '= a.txt\nbir.js\nyok.js\n');
    assert.throws(() => insaEt(kaynak, ['dene'], []), /yok\.js/);
    writeFileSync(path.join(kaynak, 'dene', 'sira.txt'), '= a.txt\nbir.js\n');
    writeFileSync(path.join(kaynak, 'dene', 'bir.js'), '// One.\r\nsatir\r\n');
    assert.throws(() => insaEt(kaynak, ['dene'], []), /must end in LF alone/);
  } finally {
    rmSync(kaynak, { recursive: true, force: true });
  }
});
