// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The browser page's speed, in Debian's Chromium, headless:
//   node page_bench.mjs PAGE_FOLDER
// Prints the page's compressed size, load to first frame, key press to the
// painted canvas, and Chromium's CPU while the level clock runs.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDir = path.resolve(process.argv[2]);
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://host').pathname.replace(/\/$/, '/index.html');
  fs.readFile(path.join(pageDir, path.normalize(name)), (error, data) => {
    response.writeHead(error ? 404 : 200, {'content-type': kTypes[path.extname(name)] || 'application/octet-stream'});
    response.end(error ? undefined : data);
  });
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const origin = `http://127.0.0.1:${server.address().port}`;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const quantile = (v, q) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * q))];

let gzip = 0;
for (const f of fs.readdirSync(pageDir)) gzip += zlib.gzipSync(fs.readFileSync(path.join(pageDir, f)), {level: 9}).length;
console.log(`page, gzip, all files: ${(gzip / 1024).toFixed(0)} KiB`);

const browser = await puppeteer.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
  headless: true,
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'pmskreel-bench-')),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const page = await browser.newPage();
await page.setViewport({width: 800, height: 700, deviceScaleFactor: 1});
await page.evaluateOnNewDocument(() => {
  let module;
  window.presents = [];
  Object.defineProperty(window, 'Module', {
    configurable: true, get: () => module,
    set: (value) => { module = value; module.onPresent = () => window.presents.push(performance.now()); },
  });
});

const loads = [];
for (let i = 0; i < 11; ++i) {
  await page.goto(`${origin}/?calendar=${1000 + i}`);
  await page.waitForFunction(() => window.presents.length > 0);
  loads.push(await page.evaluate(() => window.presents[0]));
}
console.log(`load to first frame: median ${median(loads).toFixed(0)} ms (of ${loads.length}, slowest ${Math.max(...loads).toFixed(0)} ms)`);

// Chromium's processes' CPU time, seconds.
function cpuSeconds() {
  const ids = execFileSync('sh', ['-c', `pgrep -g $(ps -o pgid= ${browser.process().pid})`]).toString().trim().split('\n');
  let ticks = 0;
  for (const id of ids) {
    try {
      const fields = fs.readFileSync(`/proc/${id}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) { /* gone */ }
  }
  return ticks / 100;
}
await page.goto(`${origin}/?calendar=5`);
await page.waitForFunction(() => window.presents.length > 0);
await page.keyboard.press('ArrowLeft');  // the clock runs from here
await new Promise((r) => setTimeout(r, 500));
const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');
const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
const before = cpuSeconds();
const busyBefore = await busy();
await new Promise((r) => setTimeout(r, 10000));
const busyAfter = await busy();
console.log(`CPU while the clock runs: Chromium, all processes, ${((cpuSeconds() - before) / 10 * 100).toFixed(1)} % of one core; ` +
            `the page's main thread ${((busyAfter - busyBefore) / 10 * 100).toFixed(1)} %`);

// Typing into the best-time name box: every key changes the picture.
await page.goto(`${origin}/?calendar=231171`);
await page.waitForFunction(() => window.presents.length > 0);
await page.keyboard.press('ArrowUp');
await new Promise((r) => setTimeout(r, 500));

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
