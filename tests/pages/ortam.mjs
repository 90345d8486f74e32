// Shared set-up of the page tests: Debian's Chromium driven by playwright-core, and the pages
// exactly as the native code composes them (printed by the tk-sayfa tool of the Linux build).
import { chromium } from 'playwright-core';
import { before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const kok = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const insaDizini = process.env.TK_INSA_LINUX || path.join(kok, 'build/linux');
export const artifaktDizini = process.env.TK_SAYFA_ARTIFAKT || path.join(kok, 'build/artifacts');

// Text printed by tk-sayfa: 'baslatici', ['yerel', key], ['varlik', path] or 'liste'.
export function sayfaMetni(...arg) {
  return execFileSync(path.join(insaDizini, 'tk-sayfa'), arg, { maxBuffer: 256 * 1024 * 1024 }).toString('utf8');
}

export async function tarayiciAc() {
  return chromium.launch({
    executablePath: process.env.TK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', '--disable-sync', '--disable-quic'],
  });
}

// One browser for all tests of a file: opened before the first, closed after the last. Returns a
// getter, because the browser exists only once the file's `before` hook has run.
export function ortakTarayici() {
  let tarayici;
  before(async () => {
    tarayici = await tarayiciAc();
  });
  after(async () => {
    await tarayici?.close();
  });
  return () => tarayici;
}

// Where screenshots and other things a person should look at are kept.
export function artifakt(ad) {
  mkdirSync(artifaktDizini, { recursive: true });
  return path.join(artifaktDizini, ad);
}
