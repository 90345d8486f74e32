// Shared set-up of the page tests: Debian's Chromium driven by playwright-core, and the pages
// exactly as the native code composes them (printed by the tk-sayfa tool of the Linux build).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const kok = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const insaDizini = process.env.TK_INSA_LINUX || path.join(kok, 'build/linux');
export const artifaktDizini = path.join(kok, 'build/artifacts');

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

// Where screenshots and other things a person should look at are kept.
export function artifakt(ad) {
  mkdirSync(artifaktDizini, { recursive: true });
  return path.join(artifaktDizini, ad);
}
