// Compares shots of the two builds: PNG files of the same size, 8 bits a channel, RGB or
// RGBA, as the programs write them. Prints, for each pair, the largest difference of one
// channel (0 to 255) and the share of pixels that differ by more than the tolerance; exits
// with 1 when any share is above the allowed one or the sizes differ.
//
// usage: node compare_shots.js TOLERANCE ALLOWED_SHARE DIR_A DIR_B NAME.png...
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function decode(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at), kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (type !== 2 && type !== 6)) throw new Error(file + ': not 8-bit RGB(A)');
    } else if (kind === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let p;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) >> 1; break;
        case 4: { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
                  p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; break; }
        default: throw new Error(file + ': unknown filter ' + filter);
      }
      pixels[y * stride + x] = (line[x] + p) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

const [tolerance, allowed, dirA, dirB, ...names] = process.argv.slice(2);
let failed = false;
for (const name of names) {
  const a = decode(path.join(dirA, name)), b = decode(path.join(dirB, name));
  if (a.width !== b.width || a.height !== b.height) {
    console.log(`${name}: sizes differ (${a.width}x${a.height}, ${b.width}x${b.height})`);
    failed = true;
    continue;
  }
  let largest = 0, over = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    let pixel = 0;
    for (let ch = 0; ch < 3; ++ch)
      pixel = Math.max(pixel, Math.abs(a.pixels[i * a.channels + ch] - b.pixels[i * b.channels + ch]));
    largest = Math.max(largest, pixel);
    if (pixel > +tolerance) ++over;
  }
  const share = over / (a.width * a.height);
  const bad = share > +allowed;
  failed = failed || bad;
  console.log(`${name}: largest difference ${largest}, ${(100 * share).toFixed(3)}% of pixels differ by more than ${tolerance}${bad ? ' (too many)' : ''}`);
}
process.exitCode = failed ? 1 : 0;
