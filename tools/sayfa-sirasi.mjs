// Refuses a page module that runs ahead of its order. Every folder of pages/ that holds a sira.txt
// is made of modules joined in the order the list gives (cmake/sayfa.cmake does the joining); a
// module may use the shared module and the modules listed above it, nothing below. Also refused: a
// file of the folder the list leaves out, a listed file that is not there, a module without its
// purpose line, a module over TAVAN lines, and one with CR LF line ends.
//   node tools/sayfa-sirasi.mjs [root]     exit 0 when every page folder keeps its order
//
// "Uses" is read from the scripts' words, not from a full parse: a name declared at the top of a
// later module (function, class, const, let, var) and written as a plain name (not after a dot, not
// as an object key) in an earlier one is a use, unless the earlier module declares that name of its
// own somewhere (a local or a parameter), where the word most likely means the local.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const TAVAN = 400;

// ---- The list ------------------------------------------------------------------------------------

// [{ ad, moduller: [file, ...] }] of a folder's sira.txt: "= NAME" starts the carried file NAME, each
// other line names a module; blank lines and lines starting with # are left out.
export function sirayiOku(klasor) {
  const r = [];
  const satirlar = readFileSync(path.join(klasor, 'sira.txt'), 'utf8').split('\n');
  satirlar.forEach((ham, i) => {
    const s = ham.trim();
    if (!s || s.startsWith('#')) return;
    const m = /^= *(.+)$/.exec(s);
    if (m) r.push({ ad: m[1], moduller: [] });
    else if (!r.length) throw new Error(`${klasor}/sira.txt:${i + 1}: module before the first "= NAME" line`);
    else r[r.length - 1].moduller.push(s);
  });
  return r;
}

// The carried files of a folder, as the build joins them: each module without its first line.
export function birlestir(klasor) {
  const r = new Map();
  for (const { ad, moduller } of sirayiOku(klasor)) {
    r.set(ad, Buffer.concat(moduller.map((m) => {
      const b = readFileSync(path.join(klasor, m));
      const k = b.indexOf(0x0a);
      return k < 0 ? Buffer.alloc(0) : b.subarray(k + 1);
    })));
  }
  return r;
}

// The page folders under root/pages: those with a list.
export function sayfaKlasorleri(kok) {
  const p = path.join(kok, 'pages');
  if (!existsSync(p)) return [];
  return readdirSync(p).filter((a) => statSync(path.join(p, a)).isDirectory() && existsSync(path.join(p, a, 'sira.txt')))
    .sort().map((a) => path.join(p, a));
}

// ---- Words of a script ---------------------------------------------------------------------------

const ANAHTAR = new Set(('break case catch class const continue debugger default delete do else export extends false ' +
  'finally for function if import in instanceof new null return super switch this throw true try typeof var void ' +
  'while with yield let static async await of get set undefined arguments').split(' '));
// After these words a slash starts a regular expression, not a division.
const IFADE_ONU = new Set('return typeof case do else in of new delete void throw yield await instanceof'.split(' '));
const AD_BASI = /[\p{L}_$]/u;
const AD_ICI = /[\p{L}\p{N}_$]/u;

// Tokens of a script: { t: 'ad' | 'sayi' | 'metin' | 'isaret', v, satir }. Comments are left out;
// strings, template texts and regular expressions come out whole, so no word inside them counts.
export function jetonlar(kaynak) {
  const r = [];
  let i = 0;
  let satir = 1;
  const sablonlar = []; // brace depth at each open ${ of a template
  let derinlik = 0;
  const n = kaynak.length;
  const onceki = () => r[r.length - 1];
  const bolmeMi = () => {
    const o = onceki();
    if (!o) return false;
    if (o.t === 'ad') return !IFADE_ONU.has(o.v);
    if (o.t === 'sayi' || o.t === 'metin') return true;
    return o.t === 'isaret' && (o.v === ')' || o.v === ']' || o.v === '}');
  };
  const sablonOku = () => { // at the character after ` or after the } closing a ${
    const bas = satir;
    while (i < n) {
      const c = kaynak[i];
      if (c === '\\') { i += 2; continue; }
      if (c === '\n') satir++;
      if (c === '`') { i++; r.push({ t: 'metin', v: '`', satir: bas }); return; }
      if (c === '$' && kaynak[i + 1] === '{') {
        i += 2; r.push({ t: 'isaret', v: '(', satir: bas }); sablonlar.push(derinlik); derinlik++; return;
      }
      i++;
    }
  };
  while (i < n) {
    const c = kaynak[i];
    if (c === '\n') { satir++; i++; continue; }
    if (/\s/.test(c)) { i++; continue; }
    if (c === '/' && kaynak[i + 1] === '/') { while (i < n && kaynak[i] !== '\n') i++; continue; }
    if (c === '/' && kaynak[i + 1] === '*') {
      const son = kaynak.indexOf('*/', i + 2);
      const bitis = son < 0 ? n : son + 2;
      for (let k = i; k < bitis; k++) if (kaynak[k] === '\n') satir++;
      i = bitis;
      continue;
    }
    if (c === '"' || c === "'") {
      let k = i + 1;
      while (k < n && kaynak[k] !== c && kaynak[k] !== '\n') k += kaynak[k] === '\\' ? 2 : 1;
      r.push({ t: 'metin', v: c, satir });
      i = k + 1;
      continue;
    }
    if (c === '`') { i++; sablonOku(); continue; }
    if (c === '/' && !bolmeMi()) {
      let k = i + 1;
      let sinif = false;
      while (k < n && kaynak[k] !== '\n') {
        const d = kaynak[k];
        if (d === '\\') { k += 2; continue; }
        if (d === '[') sinif = true;
        else if (d === ']') sinif = false;
        else if (d === '/' && !sinif) break;
        k++;
      }
      k++;
      while (k < n && /[a-z]/.test(kaynak[k])) k++;
      r.push({ t: 'metin', v: '/', satir });
      i = k;
      continue;
    }
    if (AD_BASI.test(c)) {
      let k = i + 1;
      while (k < n && AD_ICI.test(kaynak[k])) k++;
      r.push({ t: 'ad', v: kaynak.slice(i, k), satir });
      i = k;
      continue;
    }
    if (/[0-9]/.test(c) || (c === '.' && /[0-9]/.test(kaynak[i + 1] || ''))) {
      let k = i + 1;
      while (k < n && /[0-9a-zA-Z_.]/.test(kaynak[k])) k++;
      r.push({ t: 'sayi', v: kaynak.slice(i, k), satir });
      i = k;
      continue;
    }
    if (c === '=' && kaynak[i + 1] === '>') { r.push({ t: 'isaret', v: '=>', satir }); i += 2; continue; }
    if (c === '?' && kaynak[i + 1] === '.' && !/[0-9]/.test(kaynak[i + 2] || '')) {
      r.push({ t: 'isaret', v: '.', satir }); i += 2; continue;
    }
    if (c === '.' && kaynak.startsWith('...', i)) { r.push({ t: 'isaret', v: '...', satir }); i += 3; continue; }
    if (c === '{' || c === '(' || c === '[') derinlik++;
    if (c === '}' || c === ')' || c === ']') {
      derinlik--;
      if (c === '}' && sablonlar.length && sablonlar[sablonlar.length - 1] === derinlik) {
        sablonlar.pop();
        r.push({ t: 'isaret', v: ')', satir });
        i++;
        sablonOku();
        continue;
      }
    }
    r.push({ t: 'isaret', v: c, satir });
    i++;
  }
  return r;
}

// ---- Declarations and uses -----------------------------------------------------------------------

const ACAN = { '{': '}', '(': ')', '[': ']' };
const KAPAYAN = new Set(['}', ')', ']']);

// The index of the token closing the bracket at j (or the last token).
function kapanis(j, js) {
  let d = 0;
  for (let k = j; k < js.length; k++) {
    const v = js[k].t === 'isaret' ? js[k].v : '';
    if (ACAN[v]) d++;
    else if (KAPAYAN.has(v) && --d === 0) return k;
  }
  return js.length - 1;
}

// Names a binding pattern (a name, { a, b: c }, [d, e = 1]) starting at j declares; the pattern's
// default values are skipped. Returns [names, index after the pattern].
function desen(j, js) {
  const t = js[j];
  if (!t) return [[], j];
  if (t.t === 'ad') return [[t.v], j + 1];
  if (t.t !== 'isaret' || (t.v !== '{' && t.v !== '[')) return [[], j];
  const son = kapanis(j, js);
  const adlar = [];
  let d = 0;
  for (let k = j + 1; k < son; k++) {
    const v = js[k];
    if (v.t === 'isaret') {
      if (ACAN[v.v]) d++;
      else if (KAPAYAN.has(v.v)) d--;
      else if (v.v === '=') { // a default value: up to the next comma of this pattern
        let e = 0;
        for (k++; k < son; k++) {
          const w = js[k];
          if (w.t === 'isaret' && ACAN[w.v]) e++;
          else if (w.t === 'isaret' && KAPAYAN.has(w.v)) { if (e === 0) { k--; break; } e--; } else if (e === 0 && w.t === 'isaret' && w.v === ',') break;
        }
      }
      continue;
    }
    if (v.t !== 'ad' || ANAHTAR.has(v.v)) continue;
    const sonraki = js[k + 1];
    if (sonraki && sonraki.t === 'isaret' && sonraki.v === ':') continue; // a key of { key: name }
    adlar.push(v.v);
  }
  return [adlar, son + 1];
}

// Names declared by `const a = 1, { b } = c, d;` from the token after the keyword; the values are
// skipped. Returns the names.
function bildirim(j, js) {
  const adlar = [];
  for (;;) {
    const [a, sonra] = desen(j, js);
    adlar.push(...a);
    // Skip the value up to a comma or the end of the statement at this depth.
    let d = 0;
    let k = sonra;
    for (; k < js.length; k++) {
      const v = js[k];
      if (v.t !== 'isaret') continue;
      if (ACAN[v.v]) d++;
      else if (KAPAYAN.has(v.v)) { if (d === 0) return adlar; d--; } else if (d === 0 && (v.v === ';' || v.v === ',')) break;
    }
    if (k >= js.length || js[k].v === ';') return adlar;
    j = k + 1;
  }
}

// Names a parameter list in brackets (js[j] is the opening one) declares.
function parametreler(j, js) {
  const adlar = [];
  const son = kapanis(j, js);
  let k = j + 1;
  while (k < son) {
    if (js[k].t === 'isaret' && js[k].v === '...') { k++; continue; }
    const [a, sonra] = desen(k, js);
    adlar.push(...a);
    k = sonra > k ? sonra : k + 1;
    // Past a default value to the next comma of the list.
    let d = 0;
    for (; k < son; k++) {
      const v = js[k];
      if (v.t !== 'isaret') continue;
      if (ACAN[v.v]) d++;
      else if (KAPAYAN.has(v.v)) d--;
      else if (d === 0 && v.v === ',') { k++; break; }
    }
  }
  return adlar;
}

// What a module declares at the top of its carried script and everywhere, and the plain names it
// writes: { ust: Map name -> line, yerel: Set, kullanim: [{ ad, satir }], tepe, son }. The module
// starts at bracket depth `bas` of the script (the modules before it may have opened a function);
// the top is `tepe`, or where the script's first declaration stands when that is still unknown.
export function incele(js, tepe = null, bas = 0) {
  const ust = new Map();
  const yerel = new Set();
  const kullanim = [];
  let d = bas;
  const bildir = (adlar, satir) => {
    for (const a of adlar) {
      yerel.add(a);
      if (tepe === null) tepe = d;
      if (d === tepe && !ust.has(a)) ust.set(a, satir);
    }
  };
  for (let j = 0; j < js.length; j++) {
    const t = js[j];
    if (t.t === 'isaret') {
      if (ACAN[t.v]) d++;
      else if (KAPAYAN.has(t.v)) d--;
      else if (t.v === '=>') {
        const o = js[j - 1];
        if (o && o.t === 'ad') yerel.add(o.v);
        else if (o && o.v === ')') {
          let k = j - 1;
          let e = 0;
          for (; k >= 0; k--) {
            if (js[k].t === 'isaret' && KAPAYAN.has(js[k].v)) e++;
            else if (js[k].t === 'isaret' && ACAN[js[k].v] && --e === 0) break;
          }
          for (const a of parametreler(k, js)) yerel.add(a);
        }
      }
      continue;
    }
    if (t.t !== 'ad') continue;
    const o = js[j - 1];
    const s = js[j + 1];
    if (t.v === 'const' || t.v === 'let' || t.v === 'var') {
      bildir(bildirim(j + 1, js), t.satir);
      continue;
    }
    if (t.v === 'function' || t.v === 'class') {
      let k = j + 1;
      if (js[k] && js[k].v === '*') k++;
      const ad = js[k] && js[k].t === 'ad' && !ANAHTAR.has(js[k].v) ? js[k].v : null;
      // A named function or class written as a value (after =, (, a comma...) names only itself.
      const deger = o && o.t === 'isaret' && !['{', '}', ';'].includes(o.v);
      if (ad && !deger) bildir([ad], t.satir);
      else if (ad) yerel.add(ad);
      if (ad) k++;
      if (t.v === 'function' && js[k] && js[k].v === '(') for (const a of parametreler(k, js)) yerel.add(a);
      j = ad ? k - 1 : j;
      continue;
    }
    if (t.v === 'catch' && s && s.v === '(') {
      for (const a of parametreler(j + 1, js)) yerel.add(a);
      continue;
    }
    if (ANAHTAR.has(t.v)) continue;
    if (o && o.t === 'isaret' && o.v === '.') continue; // a member
    if (s && s.t === 'isaret' && s.v === ':' && o && o.t === 'isaret' && (o.v === '{' || o.v === ',')) continue; // a key
    kullanim.push({ ad: t.v, satir: t.satir });
  }
  return { ust, yerel, kullanim, tepe, son: d };
}

// ---- The check -----------------------------------------------------------------------------------

const AMAC = { '.js': /^\/\/ \S/, '.mjs': /^\/\/ \S/, '.css': /^\/\* .*\*\/\s*$/, '.html': /^<!-- .*-->\s*$/ };

// Findings of one page folder, as "path:line: what" texts.
export function klasoruDenetle(klasor, kok = path.dirname(path.dirname(klasor))) {
  const goreli = (f) => path.relative(kok, path.join(klasor, f));
  const hatalar = [];
  let sira;
  try {
    sira = sirayiOku(klasor);
  } catch (e) {
    return [e.message];
  }
  const listede = new Map();
  for (const { moduller } of sira) {
    for (const m of moduller) {
      if (listede.has(m)) hatalar.push(`${goreli('sira.txt')}: ${m} is listed twice`);
      listede.set(m, true);
    }
  }
  for (const f of readdirSync(klasor).sort()) {
    if (f !== 'sira.txt' && !listede.has(f)) hatalar.push(`${goreli(f)}: not in sira.txt, so no page carries it`);
  }
  for (const { ad, moduller } of sira) {
    // The carried file's modules with their scripts' tokens, in order.
    const parcalar = [];
    for (const m of moduller) {
      const dosya = path.join(klasor, m);
      if (!existsSync(dosya)) { hatalar.push(`${goreli('sira.txt')}: ${m} is listed but not there`); continue; }
      const metin = readFileSync(dosya, 'utf8');
      if (metin.includes('\r')) hatalar.push(`${goreli(m)}: lines must end in LF alone; the build's joining reads modules as text`);
      const satirlar = metin.split('\n');
      if (metin.endsWith('\n')) satirlar.pop();
      const kalip = AMAC[path.extname(m)];
      if (!kalip) hatalar.push(`${goreli(m)}: a module is .js, .css or .html`);
      else if (!kalip.test(satirlar[0] || '')) hatalar.push(`${goreli(m)}:1: the first line must say what the module holds, as a one-line comment`);
      if (satirlar.length > TAVAN) hatalar.push(`${goreli(m)}: ${satirlar.length} lines, more than ${TAVAN}; cut it by concern`);
      if (path.extname(m) === '.js') parcalar.push({ m, js: jetonlar(metin) });
    }
    // Top-level depth: where the carried script's first declaration stands.
    let tepe = null;
    let derinlik = 0;
    const incelenen = [];
    for (const p of parcalar) {
      const sonuc = incele(p.js, tepe, derinlik);
      ({ tepe, son: derinlik } = sonuc);
      incelenen.push({ ...p, ...sonuc });
    }
    for (let a = 0; a < incelenen.length; a++) {
      const bu = incelenen[a];
      const goruldu = new Set();
      for (const { ad: kelime, satir } of bu.kullanim) {
        if (bu.yerel.has(kelime) || goruldu.has(kelime)) continue;
        for (let b = a + 1; b < incelenen.length; b++) {
          if (incelenen[b].ust.has(kelime)) {
            hatalar.push(`${goreli(bu.m)}:${satir}: uses ${kelime} of ${incelenen[b].m}, which ${ad} joins after it`);
            goruldu.add(kelime);
            break;
          }
        }
      }
    }
  }
  return hatalar;
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const kok = path.resolve(process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..'));
  const hatalar = sayfaKlasorleri(kok).flatMap((k) => klasoruDenetle(k, kok));
  for (const h of hatalar) console.log(h);
  if (hatalar.length) {
    console.log(`sayfa-sirasi: ${hatalar.length} finding(s)`);
    process.exit(1);
  }
  console.log('sayfa-sirasi: every page module uses only what is listed before it');
}
