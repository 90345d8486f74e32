// ZIP files written by the page tests and benchmarks, entry by entry: [name, bytes, { sakla,
// bayrak, crc, ham, acik }]; `ham` is deflate data given as it is, `acik` the inflated size
// declared for it (so a file can lie about its sizes on purpose).
import { deflateRawSync, crc32 } from 'node:zlib';

export function zip(girdiler) {
  const yerel = [];
  const merkez = [];
  let konum = 0;
  for (const [ad, icerik0, s = {}] of girdiler) {
    const icerik = Buffer.from(icerik0);
    const veriB = s.ham ?? (s.sakla ? icerik : deflateRawSync(icerik));
    const acik = s.acik ?? icerik.length;
    const adB = Buffer.from(ad, 'utf8');
    const crc = s.crc ?? crc32(icerik);
    const b = Buffer.alloc(30);
    b.writeUInt32LE(0x04034b50, 0); b.writeUInt16LE(20, 4); b.writeUInt16LE(s.bayrak || 0, 6);
    b.writeUInt16LE(s.sakla ? 0 : 8, 8); b.writeUInt32LE(crc, 14); b.writeUInt32LE(veriB.length, 18);
    b.writeUInt32LE(acik, 22); b.writeUInt16LE(adB.length, 26);
    yerel.push(b, adB, veriB);
    const m = Buffer.alloc(46);
    m.writeUInt32LE(0x02014b50, 0); m.writeUInt16LE(20, 4); m.writeUInt16LE(20, 6); m.writeUInt16LE(s.bayrak || 0, 8);
    m.writeUInt16LE(s.sakla ? 0 : 8, 10); m.writeUInt32LE(crc, 16); m.writeUInt32LE(veriB.length, 20);
    m.writeUInt32LE(acik, 24); m.writeUInt16LE(adB.length, 28); m.writeUInt32LE(konum, 42);
    merkez.push(m, adB);
    konum += 30 + adB.length + veriB.length;
  }
  const mb = Buffer.concat(merkez);
  const son = Buffer.alloc(22);
  son.writeUInt32LE(0x06054b50, 0); son.writeUInt16LE(girdiler.length, 8); son.writeUInt16LE(girdiler.length, 10);
  son.writeUInt32LE(mb.length, 12); son.writeUInt32LE(konum, 16);
  return Buffer.concat([...yerel, mb, son]);
}
