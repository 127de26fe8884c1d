#!/usr/bin/env node
// The browser build against the native one: the quiz's first frame in headless Chromium
// (from the page's navigation to its first putImageData) beside the native quiz's first frame
// on the X display in DISPLAY (from its start to the frame on the display), as a ratio, and the
// gzipped size of everything the quiz page loads. The first visit comes to a browser that has
// nothing of the site; the return, a reload in the same browser, finds the files in its cache
// and the wasm's compiled code in its code cache.
//
//     web-first-frame.js RUNS SITE TERLIX DATA_FOLDER
//
// Prints rows for bench/run.sh's table. Budget: the page at most 1 MB gzipped, its first
// frame at most 3 times the native one. Exits 77, saying why, where no browser can run.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {spawn} = require('child_process');

const {serve, whyNoBrowser, launch} = require('../tests/web/support/browser.js');

const [runs, site, terlix, dataFolder] =
  process.argv.slice(2).map((a, i) => (i > 0 ? path.resolve(a) : a));

// How long a start is left alone before the page is asked for its first frame's time.
const kQuietMs = 1000;

function stats(values) {
  const v = [...values].sort((a, b) => a - b), n = v.length;
  return {median: n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, low: v[0], high: v[n - 1]};
}

function row(measure, s, unit) {
  const f = (x) => x.toFixed(3).padStart(10);
  console.log(`| ${measure.padEnd(58)} | ${f(s.median)} | ${f(s.low)} – ${f(s.high).trim().padEnd(10)} | ${unit.padEnd(4)} |`);
}

// One native start: milliseconds from the spawn to the first frame on the display.
function nativeOnce(root) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const child = spawn(terlix, [], {cwd: dataFolder, stdio: ['ignore', 'ignore', 'pipe'],
                                     env: {...process.env, WIN_BACKEND: 'sdl', WIN_ROOT: root,
                                           WIN_TRACE_FIRST_FRAME: '1', WIN_EXIT_AFTER_FIRST_FRAME: '1'}});
    let said = '';
    child.stderr.on('data', (chunk) => { said += chunk; });
    child.on('close', () => {
      const m = /first-frame-ns=(\d+)/.exec(said);
      if (!m) reject(new Error(`the native quiz showed no frame: ${said}`));
      else resolve(Number(BigInt(m[1]) - started) / 1e6);
    });
  });
}

async function main() {
  const why = whyNoBrowser();
  if (why) {
    console.error(`web-first-frame: no browser: ${why}`);
    return 77;
  }
  let browser;
  try {
    browser = await launch();
  } catch (error) {
    console.error(`web-first-frame: Chromium cannot start here: ${error.message.split('\n')[0]}`);
    return 77;
  }
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vandomar-bench-'));
  const server = await serve(site);
  const web = [], returning = [], native = [];
  let loaded = [];
  try {
    for (let i = 0; i < Number(runs); ++i) {
      native.push(await nativeOnce(root));
      // A fresh context each time: nothing comes from the browser's cache.
      const context = await browser.newContext({viewport: {width: 1024, height: 768}});
      const page = await context.newPage();
      // Nothing is asked of the page until its first frame has surely been shown: every
      // question runs the automation library's scripts in the page, which would take the
      // thread from the program as it starts.
      const firstFrame = async () => {
        await page.waitForTimeout(kQuietMs);
        await page.waitForFunction(() => window.Vandomar && Vandomar.firstFrameMs > 0, null, {timeout: 60000});
        return page.evaluate(() => Vandomar.firstFrameMs);
      };
      server.requests.length = 0;
      await page.goto(server.url);
      web.push(await firstFrame());
      // What the page fetches after its first frame counts too, and the browser keeps the
      // wasm's code once the program has run a while.
      await page.waitForTimeout(1500);
      loaded = server.requests.filter((r) => r.status === 200);
      await page.reload();
      returning.push(await firstFrame());
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(root, {recursive: true, force: true});
  }
  const w = stats(web), r = stats(returning), n = stats(native);
  const ratio = (x) => ({median: x.median / n.median, low: x.median / n.median, high: x.median / n.median});
  row('quiz first frame, headless Chromium, first visit', w, 'ms');
  row('quiz first frame, headless Chromium, return (cached)', r, 'ms');
  row('quiz first frame, native on Xvfb (start to frame)', n, 'ms');
  row('quiz first frame, browser / native, first visit (budget 3)', ratio(w), 'x');
  row('quiz first frame, browser / native, return (budget 3)', ratio(r), 'x');
  let total = 0;
  for (const r of loaded) {
    const size = zlib.gzipSync(fs.readFileSync(r.file), {level: 9}).length / 1024;
    total += size;
    row(`quiz page, gzipped: ${r.path}`, {median: size, low: size, high: size}, 'KiB');
  }
  row('quiz page, gzipped in all (budget 1024)', {median: total, low: total, high: total}, 'KiB');
  return 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(`web-first-frame: ${error.stack}`);
  process.exit(1);
});
