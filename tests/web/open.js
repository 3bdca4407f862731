// Opens a page of the browser build in headless Chromium as a person would, with no driver
// script: the browser's frames run the program. Fails when no frame is shown within 30 s or
// when the program aborts before SECONDS have passed since its first frame.
//
// usage: node open.js PAGE SECONDS
'use strict';
const { chromium } = require('playwright-core');

const [page, secondsText] = process.argv.slice(2);

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                          args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'] });
  try {
    const tab = await browser.newPage({ viewport: { width: 1024, height: 768 } });
    const errors = [];
    tab.on('pageerror', error => errors.push(error.message));
    const aborted = new Promise(resolve => tab.on('pageerror', resolve));
    await tab.goto(page);
    const shown = tab.waitForFunction(() => window.Module && Module.firstFrameShown, null, { timeout: 30000 });
    const first = await Promise.race([shown, aborted]);
    if (!(first instanceof Error)) await Promise.race([tab.waitForTimeout(+secondsText * 1000), aborted]);
    if (errors.length) throw new Error('the program aborted: ' + errors.join('; '));
  } finally {
    await browser.close();
  }
})().catch(error => { console.error('open.js: ' + error.message); process.exitCode = 1; });
