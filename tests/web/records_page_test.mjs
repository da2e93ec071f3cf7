// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page's records, in Debian's Chromium, headless: a record is in the
// browser's storage and in the Download the moment it is made, and a tab
// that crashes keeps it; a file loaded that is no score file is refused
// and the kept records stay; a good one replaces them with the old ones
// kept as the page's backup, and records are saved after it; a storage
// that keeps nothing is said so in the page; a visit without a step
// leaves no replay.
//   node records_page_test.mjs PAGE_FOLDER SKREEL_SIM
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {browser, kCalendar, open, origin, page, pause, problems, runCases, runSim, scratch} from
    './page_harness.mjs';

const kKey = 'pmSkreel/pmSkreel.Scr';

// The score file as the page's storage keeps it, from `tab`.
const stored = (tab = page) => tab.evaluate((key) => {
  const text = localStorage.getItem(key);
  return text === null ? null : Array.from(atob(text), (c) => c.charCodeAt(0));
}, kKey);
const replaysKept = (tab = page) => tab.evaluate(
    () => Object.keys(localStorage).filter((key) => key.startsWith('pmSkreel/replays/')));
const note = () => page.$eval('#note', (n) => n.textContent);

// Waits up to five seconds for `check` to hold.
async function eventually(check, what) {
  for (let i = 0; i < 100; ++i) {
    if (await check()) return;
    await pause(50);
  }
  assert.fail(`never: ${what}`);
}
const holds = (bytes, text) => bytes !== null && Buffer.from(bytes).includes(Buffer.from(text));

// A fresh start: no records, no replays, a page on the trapped board.
async function freshStart() {
  await open();
  await page.evaluate(() => localStorage.clear());
  await open();
}

// Level 1 won at once on the trapped board, the best time named.
async function winLevelOne(tab, name) {
  await tab.keyboard.press('ArrowUp');
  await pause(300);
  await tab.keyboard.type(name);
  await tab.keyboard.press('Enter');
}

async function downloadsTo(folder) {
  fs.mkdirSync(folder, {recursive: true});
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
}
async function downloaded(file) {
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await pause(50);
  return fs.readFileSync(file);
}

// Offers `bytes` as a score file to load; `reloads`: the page accepts it.
async function load(name, bytes, reloads) {
  const file = path.join(scratch, 'offered', name);
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, bytes);
  const input = await page.$('#file');
  if (!reloads) return input.uploadFile(file);
  await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
  await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
}

// A score file the desktop made: level 1's best time of a minute by Desk.
function desktopFile() {
  const folder = path.join(scratch, 'desktop');
  runSim(folder, 'advance 60000\nkey up\ntick\ntick\ntype Desk\nkey enter\ntick\n');
  return fs.readFileSync(path.join(folder, 'pmSkreel.Scr'));
}

const cases = [
  ['a visit without a step leaves no replay', async () => {
    await freshStart();
    await open();
    await open();
    assert.deepEqual(await replaysKept(), []);
  }],
  ['a record is in the storage and the Download the moment it is made', async () => {
    await freshStart();
    await winLevelOne(page, 'Rec');
    await eventually(async () => holds(await stored(), ' Rec\r\n'), 'the record is in the storage');
    const folder = path.join(scratch, 'download-now');
    await downloadsTo(folder);
    await page.click('#download');
    assert.deepEqual(Array.from(await downloaded(path.join(folder, 'pmSkreel.Scr'))), await stored());
    // With its game so far.
    assert.ok((await replaysKept()).some((key) => key.includes('_best-') && key.endsWith('_Rec.pmreplay')),
              (await replaysKept()).join(', '));
  }],
  ['a file that is no score file is refused, the records stay, and a record is saved after', async () => {
    await freshStart();
    await winLevelOne(page, 'Kept');
    await eventually(async () => holds(await stored(), ' Kept\r\n'), 'the first record is kept');
    const before = await stored();
    const good = desktopFile();
    const refused = [
      ['picture.png', Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'), 'line 1 is not a record'],
      ['cut.Scr', good.subarray(0, 1000), 'the file is cut short'],
      ['lines.Scr', good.subarray(0, good.indexOf('\r\n', 2000) + 2), 'the file is cut short'],
      ['text.Scr', Buffer.from('not a score file\n\x00\xff', 'latin1'), 'line 1 is not a record'],
    ];
    for (const [name, bytes, why] of refused) {
      await load(name, bytes, false);
      await eventually(async () => (await note()).includes(why), `${name} is refused: ${why}`);
      assert.ok((await note()).startsWith(`${name}: This is not a score file`), await note());
      assert.deepEqual(await stored(), before, `${name} changed the kept records`);
    }
    // A level 1 the page can beat, and the record made on it.
    await load('good.Scr', good, true);
    await winLevelOne(page, 'After');
    await eventually(async () => holds(await stored(), ' After\r\n'), 'a record after the load is kept');
  }],
  ['a good file keeps the records it replaces as the backup, offered for download', async () => {
    await freshStart();
    await winLevelOne(page, 'Old');
    await eventually(async () => holds(await stored(), ' Old\r\n'), 'the old record is kept');
    const old = await stored();
    assert.equal(await page.$eval('#backup', (b) => b.hidden), true);
    const good = desktopFile();
    await load('good.Scr', good, true);
    assert.deepEqual(Buffer.from(await stored()), good);
    assert.equal(await page.$eval('#backup', (b) => b.hidden), false);
    const folder = path.join(scratch, 'backup');
    await downloadsTo(folder);
    await page.click('#download-backup');
    assert.deepEqual(Array.from(await downloaded(path.join(folder, 'pmSkreel.Scr.bak'))), old);
  }],
  ['a storage that keeps nothing is said so in the page', async () => {
    await freshStart();
    await page.evaluate(() => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await winLevelOne(page, 'Lost');
    await eventually(async () => (await note()).includes('keeps nothing'), 'the page says so');
    await open();
  }],
  ['replays begun in the same second are listed in the order they were begun', async () => {
    await freshStart();
    const stamp = '2026-12-24_08-15-03';
    const names = [`${stamp}_beginner_level-1_A.pmreplay`, `${stamp}-2_beginner_level-1_B.pmreplay`,
                   `${stamp}-10_beginner_level-1_C.pmreplay`, '2026-12-24_08-15-04_beginner_level-1_D.pmreplay'];
    await page.evaluate((names) => {
      for (const name of names) {
        FS.writeFile('/records/replays/.saving', '# pmskreel replay 2\n');
        FS.rename('/records/replays/.saving', `/records/replays/${name}`);
      }
    }, names);
    assert.deepEqual(await page.evaluate(() => Module.pmReplays.names()), [...names].reverse());
    assert.deepEqual(await page.$$eval('#replay-list .replay-name', (n) => n.map((e) => e.textContent)),
                     [...names].reverse());
  }],
  // Last: the crash takes the harness's tab with it.
  ['a tab that crashes without pagehide keeps the record made before', async () => {
    await freshStart();
    await winLevelOne(page, 'Crash');
    await eventually(async () => holds(await stored(), ' Crash\r\n'), 'the record is in the storage');
    // The renderer gone at once: no pagehide, no unload. The answer to the
    // crash may never come; the page's crash does.
    const crashed = new Promise((done) => page.once('error', done));
    const cdp = await page.createCDPSession();
    cdp.send('Page.crash').catch(() => {});
    await Promise.race([crashed, pause(10000).then(() => assert.fail('the tab did not crash'))]);
    const next = await browser.newPage();
    next.on('pageerror', (e) => problems.push(e.message));
    await next.goto(`${origin}/?calendar=${kCalendar}`);
    assert.ok(holds(await stored(next), ' Crash\r\n'), 'the record is gone after the crash');
    assert.ok((await replaysKept(next)).some((key) => key.endsWith('_Crash.pmreplay')),
              'the replay of the record is gone after the crash');
    // Its score file, read by the program again.
    assert.ok(holds(await next.evaluate(() => Array.from(Module.pmRecords.read() || [])), ' Crash\r\n'));
  }],
];

await runCases(cases);
