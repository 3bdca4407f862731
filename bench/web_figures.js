// The browser build's figures, each beside its reference in the same run, in Debian's
// headless Chromium with a 1280 x 720 page: the lesson's first frame on a cold load (an
// empty profile) and on a warm one (the service worker's copy), against the comparable HTML
// page of bench/reference; the time of each frame's work while the title screen rests, while
// each section opens, while the summary pages on, an answer is chosen and the viewer turns a
// page, with the CPU throttled four times (a stand-in for a school tablet); the download size
// of the site compressed as a server sends it (gzip -9); memory.
//
// usage: node web_figures.js SITE_URL REFERENCE_URL SITE_FOLDER [LOAD_RUNS [FRAME_RUNS]]
// (bench/run.sh serves the site and the reference page and runs this with tests/web's
// playwright-core.)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const os = require('os');
const { chromium } = require(path.join(__dirname, '../tests/web/node_modules/playwright-core'));

const [site, reference, folder, runsText, frameRunsText] = process.argv.slice(2);
const runs = runsText === undefined ? 5 : +runsText;
const frameRuns = frameRunsText === undefined ? 3 : +frameRunsText;
const median = v => (v.length ? [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)] : NaN);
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
  if (runs) console.log(`first frame, cold load: median ${median(cold).toFixed(0)} ms (${range(cold)}, ${runs} runs)`);
  if (runs) console.log(`first frame, warm load (the service worker's copy): median ${median(warm).toFixed(0)} ms (${range(warm)})`);
  if (runs) console.log(`reference: the comparable HTML page's first contentful paint: median ${median(page).toFixed(0)} ms (${range(page)})`);

  // The frames, in a browser of their own each time, `frameRuns` times: for each figure the
  // median over the runs of the slowest frame, of the frames at 16 ms or more and of the
  // median frame that showed something, and the time from the tap to the first frame shown.
  const figures = new Map();
  let memory;
  for (let run = 0; run < frameRuns; ++run) {
    const b = await browser();
    const tab = b.context.pages()[0] || await b.context.newPage();
    const cdp = await b.context.newCDPSession(tab);
    await tab.goto(site + 'index.html');
    await firstFrame(tab);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    // Each of the browser's frames, [ms, shown, at]: the frame's work, whether it showed a
    // frame, and when it ended; every frame counts, those that only painted ahead or ran
    // background work too. (A build that lists only the frames it drew gives numbers.)
    const measure = async (what, act, seconds) => {
      await tab.evaluate(() => { Module.frameTimes = []; Module.tappedAt = performance.now(); });
      await act();
      await tab.waitForTimeout(seconds * 1000);
      const { frames, tappedAt } = await tab.evaluate(() => ({ frames: Module.frameTimes, tappedAt: Module.tappedAt }));
      const entries = frames.map(f => (typeof f === 'number' ? [f, 1, NaN] : f));
      const all = entries.map(([ms]) => ms), shown = entries.filter(([, d]) => d);
      const first = shown.length ? shown[0][2] - tappedAt : NaN;
      if (!figures.has(what)) figures.set(what, []);
      figures.get(what).push({ frames: all.length, shown: shown.length, medianShown: median(shown.map(([ms]) => ms)),
                               slowest: Math.max(...all), over: all.filter(t => t >= 16).length, first });
    };
    const tap = (x, y) => () => tab.touchscreen.tap(at(x, y).x, at(x, y).y);
    // The menu's buttons stand in a row from the right, 210 apart; the paged sections' next
    // button at the left of their content.
    const menu = n => tap(898 - 210 * (n - 1), 708);
    const nextPage = tap(108, 552);
    await measure('the title screen: its intro, then at rest', async () => {}, 4);
    await measure('the summary section opening (caption, intro, strip and content playing)', menu(1), 4);
    await measure('a page of the summary turned', nextPage, 2);
    await measure('the questions section opening', menu(2), 4);
    await measure('an answer chosen', tap(425, 374), 2);
    await measure('the instructions section opening', menu(3), 5);
    await measure('the textbook section opening (the viewer loaded, its first page painted)', menu(4), 6);
    await measure('a page turned in the textbook section', tap(670, 322), 4);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    memory = await tab.evaluate(() => ({ wasm: wasmMemory.buffer.byteLength, js: performance.memory.usedJSHeapSize }));
    await b.done();
  }
  for (const [what, results] of figures) {
    const of = key => median(results.map(r => r[key]));
    const slowest = results.map(r => r.slowest.toFixed(1)).join(', ');
    console.log(`${what}, CPU throttled 4x: slowest frame median ${of('slowest').toFixed(1)} ms (runs: ${slowest}), ` +
                `${of('over')} of ${of('frames')} frames at 16 ms or more, median frame shown ${of('medianShown').toFixed(1)} ms ` +
                `(${of('shown')} shown), tap to the first frame shown ${of('first').toFixed(0)} ms`);
  }
  if (memory) console.log(`memory with the textbook section open: WebAssembly memory ${(memory.wasm / 1048576).toFixed(1)} MB, ` +
              `JavaScript heap ${(memory.js / 1048576).toFixed(1)} MB`);

  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download size of the whole site: ${(packed / 1048576).toFixed(2)} MB gzipped (${(raw / 1048576).toFixed(2)} MB as built)`);
})().catch(error => { console.error('web_figures.js: ' + error.message); process.exitCode = 1; });
