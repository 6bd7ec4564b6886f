// make web-test: the browser build in Debian's Chromium, headless, through playwright-core.
// Serves build/web on 127.0.0.1 (a free port), plays the way a person would (taps and drags on
// the canvas) and checks what the issue asks of the page. Prints one line a check and closes
// with "N passed, N failed"; exits 1 when any failed.
//   node tests/web/web-test.mjs [--keep DIR]   (--keep writes the pictures it compared)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { compare, Tolerance } from './pixels.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const keepIndex = process.argv.indexOf('--keep');
const keep = keepIndex > 0 ? process.argv[keepIndex + 1] : null;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const width = 540;
const height = 960;
const work = mkdtempSync(join(tmpdir(), 'skyrush-web-test-'));

// The native headless picture of the start screen: a new player accepts the privacy panel.
const startFrames = 150;
function nativeStartScreen() {
  const file = join(work, 'native-start.png');
  execFileSync(join(root, 'build/default/skyrush'), [
    '--headless', '--frames', String(startFrames), '--input', join(root, 'docs/examples/accept-consent.txt'),
    '--data-dir', join(work, 'native-data'), '--screenshot', file, '--log-level', 'error',
  ], { stdio: ['ignore', 'ignore', 'inherit'] });
  return readFileSync(file);
}

// The native picture of the pause panel: accept, tap into level 0, then the back key.
function nativePausePanel() {
  const script = join(work, 'pause.txt');
  writeFileSync(script, '30 down 0 270 650\n32 up 0 270 650\n150 down 0 270 480\n152 up 0 270 480\n300 key Escape\n');
  const file = join(work, 'native-pause.png');
  execFileSync(join(root, 'build/default/skyrush'), [
    '--headless', '--frames', '360', '--input', script, '--data-dir', join(work, 'native-pause-data'),
    '--screenshot', file, '--log-level', 'error',
  ], { stdio: ['ignore', 'ignore', 'inherit'] });
  return readFileSync(file);
}

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    passed++;
    console.log(`ok      ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAILED  ${name}: ${e.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// The canvas as RGBA bytes: the page draws it with a 2D context, which hands its pixels back.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return [canvas.width, canvas.height, btoa(text)];
  });
  return { width: base64[0], height: base64[1], data: Buffer.from(base64[2], 'base64') };
}

// A PNG as RGBA bytes, decoded by the browser itself (no colour conversion).
async function pngPixels(page, png) {
  const base64 = await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return [bitmap.width, bitmap.height, btoa(text)];
  }, png.toString('base64'));
  return { width: base64[0], height: base64[1], data: Buffer.from(base64[2], 'base64') };
}

// Compares the canvas with a native picture until they match or `seconds` pass (a loaded
// machine draws the first frames of a screen later); gives the last comparison.
async function waitForMatch(page, native, region = null, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const result = compare(native, await canvasPixels(page), region);
    if (result.within(Tolerance) || Date.now() > deadline) return result;
    await page.waitForTimeout(250);
  }
}

// Waits until the store's database holds `text`, or `seconds` pass.
async function waitForStored(page, text, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if ((await storeBytes(page)).includes(text)) return true;
    if (Date.now() > deadline) return false;
    await page.waitForTimeout(250);
  }
}

async function savePicture(page, name) {
  if (keep) await page.locator('#canvas').screenshot({ path: join(keep, name) });
}

// The store's database as the page holds it now (the file the browser storage keeps).
async function storeBytes(page) {
  const base64 = await page.evaluate(() => {
    const path = '/data/store.db';
    if (!Module.FS.analyzePath(path).exists) return '';
    const bytes = Module.FS.readFile(path);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.gameStarted === true, null, { timeout: 60000 });
}

// The mean column of the plane's wings (white, or whitish under the shield) in the band where
// it flies; bullets (yellow), islands (sand) and the sea have far less blue or red.
function planeColumn(pixels) {
  let sum = 0;
  let count = 0;
  for (let y = 600; y < 760; y++) {
    for (let x = 0; x < pixels.width; x++) {
      const i = (y * pixels.width + x) * 4;
      if (pixels.data[i] > 170 && pixels.data[i + 1] > 170 && pixels.data[i + 2] > 170) {
        sum += x;
        count++;
      }
    }
  }
  return count > 50 ? sum / count : NaN;
}

// A tap as a finger gives it: down, a moment, up.
async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
}

async function drag(page, fromX, toX, y) {
  await page.mouse.move(fromX, y);
  await page.mouse.down();
  for (let step = 1; step <= 20; step++) {
    await page.mouse.move(fromX + ((toX - fromX) * step) / 20, y);
    await page.waitForTimeout(25);
  }
  await page.waitForTimeout(600);
  await page.mouse.up();
  await page.waitForTimeout(200);
}

const server = await serve(join(root, 'build/web'), 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  // Root on CI has no user namespaces for Chromium's sandbox.
  args: ['--no-sandbox', '--mute-audio'],
});
const consoleErrors = [];
try {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(`page error: ${error.message}`));

  await page.goto(url);
  await waitForGame(page);

  await check('the canvas fills the portrait page', async () => {
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    expect(size[0] === width && size[1] === height, `canvas is ${size[0]}x${size[1]}, not ${width}x${height}`);
  });

  await check('the start screen appears and matches the native headless picture', async () => {
    await page.waitForTimeout(1500);  // the privacy panel opens
    await tap(page, 270, 650);  // ACCEPT
    const native = await pngPixels(page, nativeStartScreen());
    await page.waitForTimeout(1000);  // the panel closes
    const result = await waitForMatch(page, native);
    await savePicture(page, 'browser-start.png');
    console.log(`        start screen: ${result.describe()}`);
    expect(result.within(Tolerance), `differs beyond the tolerance (${Tolerance.describe()})`);
  });

  await check('a tap on the start screen opens level 0, and the level is saved', async () => {
    await tap(page, 270, 480);
    expect(await waitForStored(page, 'tries0'), 'the store holds no "tries0" (level 0 was not started)');
    await page.waitForTimeout(1500);  // the plane flies in
    await savePicture(page, 'browser-level0.png');
  });

  await check('a drag steers the plane', async () => {
    const before = planeColumn(await canvasPixels(page));
    expect(!Number.isNaN(before), 'no plane found on the screen');
    await drag(page, 270, 430, 820);
    const right = planeColumn(await canvasPixels(page));
    await drag(page, 430, 150, 820);
    const left = planeColumn(await canvasPixels(page));
    console.log(`        plane column: ${before.toFixed(0)} -> ${right.toFixed(0)} (drag right) -> ${left.toFixed(0)} (drag left)`);
    expect(right > before + 40, `a drag to the right moved the plane from ${before.toFixed(0)} to ${right.toFixed(0)}`);
    expect(left < right - 60, `a drag to the left moved the plane from ${right.toFixed(0)} to ${left.toFixed(0)}`);
  });

  await check('Escape is the back key: in the level it opens the pause panel', async () => {
    const native = await pngPixels(page, nativePausePanel());
    await page.keyboard.press('Escape');
    // The panel and its buttons; the world behind it has moved on differently.
    const panel = { x: 110, y: 280, width: 320, height: 360 };
    const result = await waitForMatch(page, native, panel);
    await savePicture(page, 'browser-paused.png');
    console.log(`        pause panel: ${result.describe()}`);
    expect(result.within(Tolerance), `the pause panel differs beyond the tolerance (${Tolerance.describe()})`);
  });

  await check('progress kept in the level survives a reload right after the save', async () => {
    // The page keeps each completed save synchronously: the reload follows at once.
    const kept = await page.evaluate(() => localStorage.getItem('skyrush-file:/data/store.db'));
    expect(kept, 'the browser storage holds no copy of the store');
    await page.reload();
    await waitForGame(page);
    const store = await storeBytes(page);
    expect(store.includes('tries0'), 'after the reload the store has lost "tries0"');
    if (keep) writeFileSync(join(keep, 'store-after-reload.db'), store);
    expect(store.includes('"CONS":1'), 'after the reload the store has lost the accepted privacy terms');
    // The privacy panel does not come back: the start screen shows.
    const native = await pngPixels(page, readFileSync(join(work, 'native-start.png')));
    const result = await waitForMatch(page, native);
    await savePicture(page, 'browser-after-reload.png');
    console.log(`        start screen after the reload: ${result.describe()}`);
    expect(result.within(Tolerance), 'after the reload the start screen differs beyond the tolerance (the privacy panel again?)');
  });

  await check('the canvas follows the page to another size, staying portrait', async () => {
    const cases = [
      { viewport: { width: 800, height: 800 }, canvas: [450, 800] },  // wide: a 9:16 column
      { viewport: { width: 360, height: 900 }, canvas: [360, 640] },  // narrow: full width
    ];
    for (const c of cases) {
      await page.setViewportSize(c.viewport);
      await page.waitForTimeout(500);
      const size = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return [canvas.width, canvas.height];
      });
      expect(size[0] === c.canvas[0] && size[1] === c.canvas[1],
        `a ${c.viewport.width}x${c.viewport.height} page has a ${size[0]}x${size[1]} canvas, not ${c.canvas.join('x')}`);
      // The game draws the whole of it: the bottom right corner is not left blank.
      const pixels = await canvasPixels(page);
      const corner = ((pixels.height - 2) * pixels.width + pixels.width - 2) * 4;
      expect(pixels.data[corner + 3] === 255 && pixels.data[corner] + pixels.data[corner + 1] + pixels.data[corner + 2] > 0,
        `the corner of the ${size.join('x')} canvas is not drawn`);
    }
    await page.setViewportSize({ width, height });
  });

  await check('touch: a tap accepts the privacy panel and a finger drag steers the plane', async () => {
    const phone = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    try {
      const touchPage = await phone.newPage();
      touchPage.on('console', (message) => {
        if (message.type() === 'error') consoleErrors.push(message.text());
      });
      touchPage.on('pageerror', (error) => consoleErrors.push(`page error: ${error.message}`));
      await touchPage.goto(url);
      await waitForGame(touchPage);
      await touchPage.waitForTimeout(1500);
      const touch = await phone.newCDPSession(touchPage);
      const finger = async (type, x, y) =>
        touch.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
      const fingerTap = async (x, y) => {
        await finger('touchStart', x, y);
        await touchPage.waitForTimeout(80);
        await finger('touchEnd');
      };
      await fingerTap(270, 650);  // ACCEPT
      await touchPage.waitForTimeout(1000);
      const result = await waitForMatch(touchPage, await pngPixels(touchPage, readFileSync(join(work, 'native-start.png'))));
      expect(result.within(Tolerance), `after a finger tap on ACCEPT the start screen differs: ${result.describe()}`);
      await fingerTap(270, 480);  // into level 0
      expect(await waitForStored(touchPage, 'tries0'), 'a finger tap on the start screen did not open level 0');
      await touchPage.waitForTimeout(1500);
      const before = planeColumn(await canvasPixels(touchPage));
      await finger('touchStart', 270, 820);
      for (let step = 1; step <= 20; step++) {
        await finger('touchMove', 270 + step * 8, 820);
        await touchPage.waitForTimeout(25);
      }
      await touchPage.waitForTimeout(600);
      await finger('touchEnd');
      const after = planeColumn(await canvasPixels(touchPage));
      console.log(`        plane column under a finger: ${before.toFixed(0)} -> ${after.toFixed(0)}`);
      expect(after > before + 40, `a finger drag to the right moved the plane from ${before.toFixed(0)} to ${after.toFixed(0)}`);
    } finally {
      await phone.close();
    }
  });

  await check('no error was printed to the console', async () => {
    expect(consoleErrors.length === 0, consoleErrors.join(' | '));
  });
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
