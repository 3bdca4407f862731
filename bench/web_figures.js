// The browser build's figures, each beside its reference in the same run, in Debian's
// headless Chromium with a 1280 x 720 page: the lesson's first frame on a cold load (an
// empty profile) and on a warm one (the service worker's copy), against the comparable HTML
// page of bench/reference; the time of each frame's work while a section's intro plays and
// while the viewer turns a page, with the CPU throttled four times (a stand-in for a school
// tablet); the download size of the site compressed as a server sends it (gzip -9); memory.
//
// usage: node web_figures.js SITE_URL REFERENCE_URL SITE_FOLDER RUNS
// (bench/run.sh serves the site and the reference page and runs this with tests/web's
// playwright-core.)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const os = require('os');
const { chromium } = require(path.join(__dirname, '../tests/web/node_modules/playwright-core'));

const [site, reference, folder, runsText] = process.argv.slice(2);
const runs = +runsText || 5;
const median = v => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const range = v => `${Math.min(...v).toFixed(0)}–${Math.max(...v).toFixed(0)}`;

// Stage points to the page's: the stage of 1024 x 768 letterboxed into 1280 x 720.
const scale = Math.min(1280 / 1024, 720 / 768);
const at = (x, y) => ({ x: (1280 - 1024 * scale) / 2 + x * scale, y: (720 - 768 * scale) / 2 + y * scale });

async function browser() {
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-bench-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    viewport: { width: 1280, height: 720 }, hasTouch: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return { context, done: async () => { await context.close(); fs.rmSync(userData, { recursive: true, force: true }); } };
}

const firstFrame = tab => tab.waitForFunction(() => window.Module && Module.firstFrameShown, null, { timeout: 60000 })
  .then(handle => handle.jsonValue());
const firstPaint = tab => tab.waitForFunction(() => {
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return paint && paint.startTime;
}, null, { timeout: 60000 }).then(handle => handle.jsonValue());

(async () => {
  const cold = [], warm = [], page = [];
  for (let i = 0; i < runs; ++i) {
    const b = await browser();
    const tab = b.context.pages()[0] || await b.context.newPage();
    await tab.goto(reference);
    page.push(await firstPaint(tab));
    await tab.goto(site + 'index.html');
    cold.push(await firstFrame(tab));
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.goto(site + 'index.html');
    warm.push(await firstFrame(tab));
    await b.done();
  }
  console.log(`first frame, cold load: median ${median(cold).toFixed(0)} ms (${range(cold)}, ${runs} runs)`);
  console.log(`first frame, warm load (the service worker's copy): median ${median(warm).toFixed(0)} ms (${range(warm)})`);
  console.log(`reference: the comparable HTML page's first contentful paint: median ${median(page).toFixed(0)} ms (${range(page)})`);

  const b = await browser();
  const tab = b.context.pages()[0] || await b.context.newPage();
  const cdp = await b.context.newCDPSession(tab);
  await tab.goto(site + 'index.html');
  await firstFrame(tab);
  await tab.waitForTimeout(3000);  // the title's intro played out
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const measure = async (what, act, seconds) => {
    await tab.evaluate(() => { Module.frameTimes = []; });
    await act();
    await tab.waitForTimeout(seconds * 1000);
    const times = await tab.evaluate(() => Module.frameTimes);
    const over = times.filter(t => t >= 16).length;
    console.log(`${what}, CPU throttled 4x: ${times.length} frames drawn, median ${median(times).toFixed(1)} ms, ` +
                `slowest ${Math.max(...times).toFixed(1)} ms, ${over} at 16 ms or more`);
  };
  await measure('the summary section opening (caption, intro, strip and content playing)',
                () => tab.touchscreen.tap(at(898, 708).x, at(898, 708).y), 4);
  await measure('the textbook section opening (the viewer loaded, its first page painted)',
                () => tab.touchscreen.tap(at(268, 708).x, at(268, 708).y), 6);
  await measure('a page turned in the textbook section', () => tab.touchscreen.tap(at(670, 322).x, at(670, 322).y), 4);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const memory = await tab.evaluate(() => ({ wasm: wasmMemory.buffer.byteLength, js: performance.memory.usedJSHeapSize }));
  console.log(`memory with the textbook section open: WebAssembly memory ${(memory.wasm / 1048576).toFixed(1)} MB, ` +
              `JavaScript heap ${(memory.js / 1048576).toFixed(1)} MB`);
  await b.done();

  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download size of the whole site: ${(packed / 1048576).toFixed(2)} MB gzipped (${(raw / 1048576).toFixed(2)} MB as built)`);
})().catch(error => { console.error('web_figures.js: ' + error.message); process.exitCode = 1; });
