// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The browser page's speed, in Debian's Chromium, headless, served
// compressed as a web host serves it:
//   node page_bench.mjs PAGE_FOLDER [PMSKREEL CALENDAR_SHIM]
// Prints the bytes a first visit downloads before the first picture, the
// time to it on a slow mobile link (1.6 Mbit/s, 150 ms latency) and on
// this machine, key press to the painted canvas, and the page's CPU while
// the level clock runs; given the desktop program (and the calendar shim
// that fixes its board), the desktop's CPU on the same board in the same
// run, under an Xvfb of its own.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pageDir, desktop, shim] = process.argv.slice(2).map((p) => path.resolve(p));
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
const compressed = new Map();  // file: its gzip, made once
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://host').pathname.replace(/\/$/, '/index.html');
  const file = path.join(pageDir, path.normalize(name));
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = {'content-type': kTypes[path.extname(name)] || 'application/octet-stream'};
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && path.extname(name) !== '.png') {
      if (!compressed.has(file)) compressed.set(file, zlib.gzipSync(data, {level: 9}));
      data = compressed.get(file);
      headers['content-encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(data);
  });
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const origin = `http://127.0.0.1:${server.address().port}`;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const quantile = (v, q) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * q))];
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await puppeteer.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
  headless: true,
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'pmskreel-bench-')),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
async function pageIn(context) {
  const page = await context.newPage();
  await page.setViewport({width: 800, height: 700, deviceScaleFactor: 1});
  await page.evaluateOnNewDocument(() => {
    let module;
    window.presents = [];
    Object.defineProperty(window, 'Module', {
      configurable: true, get: () => module,
      set: (value) => { module = value; module.onPresent = () => window.presents.push(performance.now()); },
    });
  });
  return page;
}

// A first visit, in a fresh profile (no cache, no service worker): the
// bytes on the wire until the first picture, and when it came.
async function firstVisit(conditions) {
  const context = await browser.createBrowserContext();
  const page = await pageIn(context);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (conditions) await cdp.send('Network.emulateNetworkConditions', conditions);
  const bytes = new Map();
  let pictured = false;
  cdp.on('Network.loadingFinished', (e) => { if (!pictured) bytes.set(e.requestId, e.encodedDataLength); });
  await page.goto(`${origin}/?calendar=1000`);
  await page.waitForFunction(() => window.presents.length > 0, {timeout: 60000, polling: 'raf'});
  pictured = true;
  const at = await page.evaluate(() => window.presents[0]);
  await context.close();
  return {at, bytes: [...bytes.values()].reduce((a, b) => a + b, 0), files: bytes.size};
}

let all = 0;
for (const f of fs.readdirSync(pageDir, {recursive: true}))
  if (fs.statSync(path.join(pageDir, f)).isFile()) all += zlib.gzipSync(fs.readFileSync(path.join(pageDir, f)), {level: 9}).length;
console.log(`page, gzip, every file (the glyph pieces included): ${(all / 1024).toFixed(0)} KiB`);

const fast = [];
for (let i = 0; i < 5; ++i) fast.push(await firstVisit(null));
console.log(`first visit, bytes before the first picture: ${(median(fast.map((v) => v.bytes)) / 1024).toFixed(0)} KiB ` +
            `compressed (${fast[0].files} files); target <= 512 KiB`);
console.log(`first visit on this machine: first picture after median ${median(fast.map((v) => v.at)).toFixed(0)} ms`);
const kMobile = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8};
const slow = [];
for (let i = 0; i < 3; ++i) slow.push(await firstVisit(kMobile));
console.log(`first visit at 1.6 Mbit/s, 150 ms latency: first picture after median ${median(slow.map((v) => v.at)).toFixed(0)} ms, ` +
            `slowest ${Math.max(...slow.map((v) => v.at)).toFixed(0)} ms; target <= 4000 ms`);

const page = await pageIn(browser.defaultBrowserContext());
const loads = [];
for (let i = 0; i < 11; ++i) {
  await page.goto(`${origin}/?calendar=${1000 + i}`);
  await page.waitForFunction(() => window.presents.length > 0);
  loads.push(await page.evaluate(() => window.presents[0]));
}
console.log(`load to first frame, visited before: median ${median(loads).toFixed(0)} ms (of ${loads.length}, slowest ${Math.max(...loads).toFixed(0)} ms)`);

// CPU while the level clock runs, the board of second 6: the hero steps
// left and nothing catches him for half a minute, so that the clock runs
// for all the ten seconds measured, in the page and on the desktop alike
// (a caught hero stops the clock and with it most of the drawing).
const kSeconds = 10;
const kClockBoard = 6;
function schedNs(pid) {
  let ns = 0;
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    try { ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]); } catch (e) { /* gone */ }
  }
  return ns;
}
await page.goto(`${origin}/?calendar=${kClockBoard}`);
await page.waitForFunction(() => window.presents.length > 0);
await page.keyboard.press('ArrowLeft');
await pause(500);
const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');
const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
const chromium = () => execFileSync('sh', ['-c', `pgrep -g $(ps -o pgid= ${browser.process().pid})`]).toString().trim().split('\n');
const allBefore = chromium().reduce((s, id) => s + (fs.existsSync(`/proc/${id}`) ? schedNs(id) : 0), 0);
const busyBefore = await busy();
const presentsBefore = await page.evaluate(() => window.presents.length);
await pause(kSeconds * 1000);
const busyAfter = await busy();
const allAfter = chromium().reduce((s, id) => s + (fs.existsSync(`/proc/${id}`) ? schedNs(id) : 0), 0);
const pageMain = (busyAfter - busyBefore) / kSeconds * 100;
const pictures = (await page.evaluate(() => window.presents.length)) - presentsBefore;
const clockRan = await page.evaluate(() => !/Caught/.test(document.getElementById('spoken').textContent));
console.log(`CPU while the clock runs: the page's main thread ${pageMain.toFixed(1)} % of a core; ` +
            `Chromium, all processes, ${((allAfter - allBefore) / 1e9 / kSeconds * 100).toFixed(1)} %; ` +
            `${(pictures / kSeconds).toFixed(0)} pictures a second${clockRan ? '' : ' (caught: the clock stopped)'}`);
// Hidden: nothing drawn.
const hiddenBefore = await page.evaluate(() => window.presents.length);
const other = await browser.newPage();  // in front: the game's tab is hidden
await pause(2000);
const hiddenPictures = (await page.evaluate(() => window.presents.length)) - hiddenBefore;
console.log(`while the tab is hidden: ${hiddenPictures} pictures in 2 s (document.hidden ${await page.evaluate(() => document.hidden)})`);
await other.close();

if (desktop && shim) {
  // The desktop program on the same board, under an Xvfb of its own.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((done) => xvfb.stdio[3].once('data', (d) => done(`:${d.toString().trim()}`)));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pmskreel-bench-desktop-'));
  const env = {...process.env, DISPLAY: display, LD_PRELOAD: shim, SKREEL_CALENDAR: String(kClockBoard)};
  const game = spawn(desktop, [], {cwd: folder, env, stdio: 'ignore'});
  const window = execFileSync('timeout', ['10', 'xdotool', 'search', '--sync', '--onlyvisible', '--name', '^pmSkreel$'],
                              {env}).toString().trim().split('\n')[0];
  execFileSync('xdotool', ['windowfocus', '--sync', window], {env});
  execFileSync('xdotool', ['key', 'Left'], {env});
  await pause(500);
  const before = schedNs(game.pid);
  await pause(kSeconds * 1000);
  const desk = (schedNs(game.pid) - before) / 1e9 / kSeconds * 100;
  console.log(`CPU while the clock runs: the desktop program ${desk.toFixed(1)} % of a core ` +
              `(the page's main thread ${(pageMain / desk).toFixed(1)} times that; target <= 2)`);
  game.kill('SIGTERM');
  xvfb.kill('SIGTERM');
}

// Typing into the best-time name box: every key changes the picture.
await page.goto(`${origin}/?calendar=231171`);
await page.waitForFunction(() => window.presents.length > 0);
await page.keyboard.press('ArrowUp');
await pause(500);

// Key press to the first picture after it, and to the frame that shows it.
const latencies = [];
for (let i = 0; i < 200; ++i) {
  await page.evaluate(() => {
    window.pressAt = null;
    window.addEventListener('keydown', (e) => { window.pressAt = e.timeStamp; }, {once: true, capture: true});
  });
  await page.keyboard.press(i % 2 ? 'Backspace' : 'KeyA');
  latencies.push(await page.evaluate(() => new Promise((done) => {
    const seen = () => {
      const after = window.presents.find((t) => t >= window.pressAt);
      if (after === undefined) { requestAnimationFrame(seen); return; }
      requestAnimationFrame((frame) => done(Math.max(after, frame) - window.pressAt));
    };
    seen();
  })));
}
console.log(`key press to painted canvas: 99 % within ${quantile(latencies, 0.99).toFixed(1)} ms, median ${median(latencies).toFixed(1)} ms`);
await browser.close();
server.close();
