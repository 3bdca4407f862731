// Drives a page of the browser build in headless Chromium, as the native programs are
// driven with --drive: loads PAGE (a page of the site with its options, such as
// "http://127.0.0.1:8000/index.html?headless"), gives it the driver script SCRIPT, waits for
// the program to end, and writes what the script wrote (its dumps and shots) into OUT, with
// the program's standard output and error as stdout.txt and stderr.txt. Exits with the
// program's status.
//
// usage: node drive.js PAGE SCRIPT OUT [--offline-after-first-load]
//   --offline-after-first-load  loads the page once, so that its service worker keeps the
//                               site, then cuts the network and runs the script offline
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [page, scriptFile, out, ...flags] = process.argv.slice(2);
const offline = flags.includes('--offline-after-first-load');
const browserPath = process.env.CHROMIUM || 'chromium';

function onPath(name) {
  if (name.includes('/')) return name;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, name);
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(name + ' is not on the PATH');
}

(async () => {
  const userData = fs.mkdtempSync(path.join(require('os').tmpdir(), 'lesson-chromium-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: onPath(browserPath),
    headless: true,
    viewport: { width: 1024, height: 768 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const tab = context.pages()[0] || await context.newPage();
    if (offline) {
      await tab.goto(new URL('index.html', page).href);
      await tab.evaluate(() => navigator.serviceWorker.ready.then(r => new Promise(resolve => {
        const w = r.active;
        if (w.state === 'activated') resolve(); else w.addEventListener('statechange', () => w.state === 'activated' && resolve());
      })));
      await context.setOffline(true);
    }
    const script = fs.readFileSync(scriptFile, 'utf8');
    await tab.addInitScript(text => { window.lessonDriveScript = text; }, script);
    // A program that aborts ends no run: its error ends the wait.
    const aborted = new Promise(resolve => tab.on('pageerror', error => resolve(error)));
    await tab.goto(page);
    const ended = await Promise.race([
      tab.waitForFunction(() => window.lessonDriverResult, null, { timeout: 300000, polling: 200 }), aborted]);
    if (ended instanceof Error) throw new Error('the program aborted: ' + ended.message);
    const result = await tab.evaluate(() => window.lessonDriverResult);
    fs.mkdirSync(out, { recursive: true });
    for (const [name, data] of Object.entries(result.files)) fs.writeFileSync(path.join(out, name), Buffer.from(data, 'base64'));
    fs.writeFileSync(path.join(out, 'stdout.txt'), result.stdout ? result.stdout + '\n' : '');
    fs.writeFileSync(path.join(out, 'stderr.txt'), result.stderr ? result.stderr + '\n' : '');
    process.exitCode = result.status;
  } finally {
    await context.close();
    fs.rmSync(userData, { recursive: true, force: true });
  }
})().catch(error => { console.error('drive.js: ' + error.message); process.exitCode = 2; });
