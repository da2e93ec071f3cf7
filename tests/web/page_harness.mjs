// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// What the page's tests share: the page's folder served as a static host
// serves it, Debian's Chromium headless with one page on it, skreel-sim
// beside it, and the canvas held against skreel-sim's pictures.
//   node TEST.mjs PAGE_FOLDER SKREEL_SIM
// Any console error of the page fails the case it came in.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const [pageDir, sim] = process.argv.slice(2).map((p) => path.resolve(p));
export const kCalendar = 231171;  // a level 1 whose Skreels the first step up traps
export const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pmskreel-page-'));
// Files served beside the page's own, by name: what a site puts in the
// page's folder.
export const served = new Map();

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://host').pathname.replace(/\/$/, '/index.html');
  const answer = (error, data) => {
    if (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'content-type': kTypes[path.extname(name)] || 'application/octet-stream'});
    response.end(data);
  };
  if (served.has(name.slice(1))) answer(null, served.get(name.slice(1)));
  else fs.readFile(path.join(pageDir, path.normalize(name)), answer);
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const port = server.address().port;
export const origin = `http://127.0.0.1:${port}`;

// The server gone, as a site that is down (or a phone without network),
// and back on the same address, the page's origin.
export function stopServing() {
  return new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
}
export function startServing() {
  return new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => { server.off('error', fail); ready(); });
  });
}

// Where the page's downloads go, whichever the browser.
export const downloads = path.join(scratch, 'downloads');
fs.mkdirSync(downloads);

// Debian's Chromium, or with PMSKREEL_BROWSER=firefox Debian's Firefox ESR
// (driven through WebDriver BiDi, where a few of Chromium's own means, the
// DevTools protocol's, are not to be had: `chromium` says whether they are).
export const chromium = process.env.PMSKREEL_BROWSER !== 'firefox';
// Firefox has a touch screen by its preferences, for every page at every
// size: only when asked (PMSKREEL_TOUCH=1), for the cases of touch alone.
export const firefoxTouch = !chromium && process.env.PMSKREEL_TOUCH === '1';
const which = (name) => execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
export const browser = await puppeteer.launch(chromium ? {
  executablePath: process.env.CHROMIUM || which('chromium'),
  headless: true,
  userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync',
         ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
} : {
  browser: 'firefox',
  executablePath: process.env.FIREFOX || which('firefox-esr'),
  headless: true,
  userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')),
  extraPrefsFirefox: {
    'browser.download.dir': downloads, 'browser.download.folderList': 2, 'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
    ...(firefoxTouch ? {'dom.w3c_touch_events.enabled': 1, 'dom.maxtouchpoints.testing.value': 5} : {}),
  },
});

// A finger on the page, in CSS pixels of the viewport: Chromium's own;
// in Firefox WebDriver BiDi's touch actions, sent as they are (puppeteer's
// own touch in Firefox gives actions Firefox refuses).
function bidiTouch() {
  const send = (actions) => {
    const context = page.mainFrame().browsingContext;
    return context.userContext.browser.session.send('input.performActions', {
      context: context.id, actions: [{type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'}, actions}]});
  };
  const to = (x, y) => ({type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'});
  return {
    tap: (x, y) => send([to(x, y), {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]),
    touchStart: (x, y) => send([to(x, y), {type: 'pointerDown', button: 0}]),
    touchMove: (x, y) => send([to(x, y)]),
    touchEnd: () => send([{type: 'pointerUp', button: 0}]),
  };
}

export const problems = [];
export const requests = [];
export const page = await browser.newPage();
export const touchscreen = chromium ? page.touchscreen : bidiTouch();
// A desktop window the frame fills at one device pixel a pixel (the
// whole-number scale fills more than 80 % of the width).
export const kDesktop = {width: 640, height: 700, deviceScaleFactor: 1};
await page.setViewport(kDesktop);
if (chromium) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
}
page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
page.on('pageerror', (e) => problems.push(e.message));
page.on('requestfailed', (r) => problems.push(`${r.url()}: ${r.failure().errorText}`));
page.on('request', (r) => {
  requests.push(r.url());
  if (!r.url().startsWith(origin) && !r.url().startsWith('data:') && !r.url().startsWith('blob:'))
    problems.push(`fetched ${r.url()}`);
});
// The first picture the page presents, kept as it was (the running clock
// changes the next ones), and when it came.
await page.evaluateOnNewDocument(() => {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.onPresent = () => {
        if (window.firstFrame) return;
        const c = document.getElementById('screen');
        window.firstFrame = {at: performance.now(), width: c.width, height: c.height,
                             pixels: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data)};
      };
    },
  });
});

// The bytes of the file the page downloads as `name`, once it is there
// (call forget first, so that an earlier download is not taken for it).
export function forget(name) { fs.rmSync(path.join(downloads, name), {force: true}); }
export async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await pause(50);
  return fs.readFileSync(file);
}

// skreel-sim in `folder` with `script` (and `args`); what it printed.
export function runSim(folder, script, calendar = kCalendar, args = []) {
  fs.mkdirSync(folder, {recursive: true});
  return execFileSync(sim, ['--calendar', String(calendar), ...args], {cwd: folder, input: script}).toString();
}
export function png(folder, name) { return fs.readFileSync(path.join(folder, name)).toString('base64'); }

export async function open(query = `?calendar=${kCalendar}`) {
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
}

// The canvas's pixels as they are now: its top `rows`, or all.
export function canvasPixels(rows = 0) {
  return page.evaluate((rows) => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, rows || c.height).data);
  }, rows);
}

// Pixels of `rect` ({left, top, right, bottom}, top-down, or the whole
// frame) that differ between the page's canvas (or its first frame) and a
// PNG of skreel-sim.
export function differences(base64, {first = false, rect = null, scale = 1} = {}) {
  return page.evaluate(async (base64, first, rect, scale) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const want = ctx.getImageData(0, 0, c.width, c.height).data;
    const screen = document.getElementById('screen');
    const got = first ? window.firstFrame
                      : {width: screen.width, height: screen.height,
                         pixels: screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data};
    if (got.width !== c.width * scale || got.height !== c.height * scale)
      return `size ${got.width}x${got.height}, want ${c.width * scale}x${c.height * scale}`;
    const r = rect || {left: 0, top: 0, right: c.width, bottom: c.height};
    let count = 0;
    for (let y = r.top; y < r.bottom; ++y)
      for (let x = r.left; x < r.right; ++x)
        for (let d = 0; d < scale * scale; ++d) {
          const at = ((y * scale + Math.floor(d / scale)) * got.width + x * scale + d % scale) * 4;
          if ([0, 1, 2].some((k) => got.pixels[at + k] !== want[(y * c.width + x) * 4 + k])) { ++count; break; }
        }
    return count;
  }, base64, first, rect, scale);
}

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs each [name, case] in turn, then ends the process: status 1 when any
// failed.
export async function runCases(cases) {
  let failed = 0;
  for (const [name, run] of cases) {
    try {
      await run();
      assert.deepEqual(problems, [], 'the page reported problems');
      console.log(`ok - ${name}`);
    } catch (error) {
      ++failed;
      console.log(`not ok - ${name}\n  ${String(error.stack || error).replace(/\n/g, '\n  ')}`);
    }
    problems.length = 0;
  }
  console.log(`screenshots in ${scratch}`);
  await browser.close();
  if (server.listening) server.close();
  process.exit(failed ? 1 : 0);
}
