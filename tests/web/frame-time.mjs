// Measures the browser build's frame time in Debian's Chromium, headless: the time spent in
// each animation callback (the game's step, its drawing and the copy onto the canvas), on the
// start screen and in level 1, both with the statistics overlay (F3) on. A figure to read, not
// a test: it prints the figures and exits 0. Run `make web` first.
//   node tests/web/frame-time.mjs [--seconds N] [--keep DIR]
// Level 1 opens from saves in which level 0 is done: a native --autoplay run makes them.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const seconds = Number(option('--seconds', '8'));
const keep = option('--keep', null);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const work = mkdtempSync(join(tmpdir(), 'skyrush-frame-time-'));

// Saves with level 0 done: the bot plays the tutorial and goes on into level 1.
function savesAfterLevelZero() {
  const data = join(work, 'native-data');
  execFileSync(join(root, 'build/default/skyrush'), [
    '--headless', '--autoplay', '--frames', '5000', '--data-dir', data, '--log-level', 'error',
  ], { stdio: ['ignore', 'ignore', 'inherit'] });
  // The desktop store is in WAL mode, which the page's SQLite is built without. Closed, its
  // file is complete; the two format bytes at offset 18 (2: WAL, 1: rollback journal) turn
  // it into the journal mode the page uses.
  const store = readFileSync(join(data, 'store.db'));
  if (existsSync(join(data, 'store.db-wal'))) throw new Error('the native store was not closed');
  store[18] = 1;
  store[19] = 1;
  return {
    '/data/store.db': store.toString('base64'),
    '/data/preferences.json': readFileSync(join(data, 'preferences.json')).toString('base64'),
  };
}

// Runs in the page before its own scripts: times every animation callback, and puts the
// given saves into the browser storage the page restores its files from.
function pageSetup(files) {
  window.skyrushFrameTimes = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    window.skyrushFrameTimes.push(performance.now() - start);
  });
  for (const [path, base64] of Object.entries(files)) localStorage.setItem('skyrush-file:' + path, base64);
}

function describe(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = times.reduce((s, t) => s + t, 0) / times.length;
  return `${times.length} frames: mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)} ms, ` +
    `p95 ${at(0.95).toFixed(2)} ms, max ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

async function measure(page, name) {
  await page.evaluate(() => { window.skyrushFrameTimes = []; });
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const times = await page.evaluate(() => window.skyrushFrameTimes);
  const elapsed = (Date.now() - start) / 1000;
  console.log(`${name}: ${describe(times)} (${(times.length / elapsed).toFixed(1)} callbacks a second)`);
  if (keep) await page.locator('#canvas').screenshot({ path: join(keep, `${name.replace(/ /g, '-')}.png`) });
}

async function open(browser, url, files) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  await context.addInitScript(pageSetup, files);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.gameStarted === true, null, { timeout: 60000 });
  return page;
}

const server = await serve(join(root, 'build/web'), 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--no-sandbox', '--mute-audio'] });
try {
  const start = await open(browser, url, {});
  await start.waitForTimeout(1500);  // the privacy panel opens
  await start.mouse.click(270, 650, { delay: 80 });  // ACCEPT
  await start.waitForTimeout(1500);
  await start.keyboard.press('F3');
  await measure(start, 'start screen');
  await start.context().close();

  const level = await open(browser, url, savesAfterLevelZero());
  await level.waitForTimeout(1500);
  // The start screen's play button, then the map's card of level 1 and its play button.
  for (let i = 0; i < 3; i++) {
    await level.keyboard.press('Enter');
    await level.waitForTimeout(1500);
  }
  await level.keyboard.press('F3');
  await measure(level, 'level 1');
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
