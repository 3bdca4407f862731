// Checks in headless Chromium that the site can be installed as an app, as far as a browser
// without a screen tells: the page's web app manifest parses without errors and gives the
// Arabic name, full screen, landscape and PNG icons of 192 and 512 pixels, and, once the
// service worker controls the page, the browser finds nothing that stops the installation
// (DevTools' installability errors).
//
// usage: node installable.js PAGE
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [page] = process.argv.slice(2);

(async () => {
  // A profile of its own: a browser installs nothing from a private window.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-install-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, viewport: { width: 1024, height: 768 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'] });
  try {
    const tab = context.pages()[0] || await context.newPage();
    await tab.goto(page);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.reload();
    await tab.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
    const cdp = await context.newCDPSession(tab);
    const manifest = await cdp.send('Page.getAppManifest');
    const installability = await cdp.send('Page.getInstallabilityErrors');
    const parsed = JSON.parse(manifest.data);
    const problems = [...manifest.errors.map(e => 'manifest: ' + e.message),
                      ...installability.installabilityErrors.map(e => 'installability: ' + e.errorId)];
    if (parsed.display !== 'fullscreen' || parsed.orientation !== 'landscape' || !/[\u0600-\u06FF]/.test(parsed.name))
      problems.push('manifest: not the Arabic name, full screen and landscape: ' + manifest.data);
    // Installers that take no SVG icon (Chrome on Android before it did) ask for PNG icons of
    // 192 and 512 pixels; each is read here as the browser reads it.
    for (const size of [192, 512]) {
      const icon = (parsed.icons || []).find(i => i.type === 'image/png' && i.sizes === `${size}x${size}`);
      const shown = icon && await tab.evaluate(async src => {
        const response = await fetch(src);
        const image = await createImageBitmap(await response.blob());
        return [image.width, image.height];
      }, new URL(icon.src, manifest.url).href);
      if (!shown || shown[0] !== size || shown[1] !== size) problems.push(`manifest: no PNG icon of ${size} pixels`);
    }
    if (problems.length) throw new Error(problems.join('; '));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch(error => { console.error('installable.js: ' + error.message); process.exitCode = 1; });
