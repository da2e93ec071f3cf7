// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page's replays, in Debian's Chromium, headless: the replays the
// program keeps are kept across visits, listed and downloaded; a game
// played in the page leaves one that skreel-sim confirms; watching one
// (its Watch button, a dropped file, the page's address) ends on the
// game's own last picture.
//   node replay_page_test.mjs PAGE_FOLDER SKREEL_SIM
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {canvasPixels, downloaded, downloads, forget, open, origin, page, pause, problems, requests, runCases, scratch, served, sim} from
    './page_harness.mjs';

const kFolder = '/records/replays';

// Every visit records a game of its own: the cases that save replays of
// their own look at theirs alone.
const fixture = {
  older: '2026-12-24_08-15-03_beginner_level-1_Ann.pmreplay',
  newer: '2026-12-24_09-01-44_beginner_level-2_best-0.017s_Bob.pmreplay',
  odd: '2026-12-24_10-00-00_expert_level-3_Zo_.pmreplay',
  big: '2026-12-24_10-00-01_beginner_level-9_Big.pmreplay',
  small: '2026-12-24_10-00-02_beginner_level-1_Small.pmreplay',
};
const ours = (names) => names.filter((name) => Object.values(fixture).includes(name));
const allKept = () => page.evaluate(() => Module.pmReplays.names());
const kept = async () => ours(await allKept());
const listed = async () => ours(await page.$$eval('#replay-list .replay-name', (n) => n.map((e) => e.textContent)));
const inFolder = async () => ours(await page.evaluate((folder) => FS.readdir(folder), kFolder)).sort();
// The program never showed a picture: it did not run.
const neverRan = () => page.evaluate(() => !window.firstFrame &&
                                           document.getElementById('screen').style.visibility !== 'visible');
const scoreFile = () => page.evaluate(() => Array.from(Module.pmRecords.read() || []));
const replayLine = () => page.$eval('#replay-line', (line) => line.textContent);

// Saves a replay (text, or bytes) in the page's folder the program's way:
// a fresh file renamed over the name.
function save(name, data) {
  return page.evaluate((folder, name, data) => {
    FS.writeFile(`${folder}/.saving`, typeof data === 'string' ? data : new Uint8Array(data));
    FS.rename(`${folder}/.saving`, `${folder}/${name}`);
  }, kFolder, name, data);
}


// Plays the replay the page watches at four times its speed until it has
// ended (the program's title says so).
async function watchedToTheEnd() {
  await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
  await page.keyboard.press('Digit4');
  await page.waitForFunction(() => /ended/i.test(document.getElementById('replay-line').textContent),
                             {timeout: 60000});
  await pause(200);
}

let played = null;  // the replay of the game played in the page: {name, bytes, finalPicture}

const cases = [
  ['a replay named in the address that is not a plain file of the page\'s folder is refused', async () => {
    for (const name of ['../x.pmreplay', 'a/b.pmreplay', 'x.txt', 'https://evil/x.pmreplay', '..pmreplay',
                        '.pmreplay', 'a%2Fb.pmreplay']) {
      requests.length = 0;
      await page.goto(`${origin}/?replay=${encodeURIComponent(name)}`);
      await page.waitForFunction(() => document.getElementById('replay-line').textContent !== '');
      assert.match(await replayLine(), /^Refused to watch/, name);
      assert.ok(await page.$eval('#play', (b) => b.offsetParent !== null), `${name}: no way back to playing`);
      await pause(300);
      assert.ok(await neverRan(), `${name}: the program ran`);
      const pageFiles = /^\/(index\.html|page\.js|world_panel\.js|pmskreel\.(js|wasm|data)|manifest\.webmanifest|icon-\d+\.png|service-worker\.js)?$/;
      assert.deepEqual(requests.filter((url) => !url.startsWith(origin) || !pageFiles.test(new URL(url).pathname)),
                       [], `${name}: fetched`);
    }
  }],
  ['a game played in the page leaves a replay that skreel-sim confirms', async () => {
    await open();
    await page.keyboard.press('ArrowUp');  // traps level 1's Skreels: a best time
    await pause(300);
    await page.keyboard.type('Ada');
    await page.keyboard.press('Enter');
    await pause(3500);  // the pause before level 2
    await page.keyboard.press('ArrowUp');  // level 2's clock runs; the hero stands until caught
    await pause(8000);
    await page.keyboard.type('Bob');  // a top-20 entry
    await page.keyboard.press('Enter');
    await pause(300);
    await page.keyboard.press('Enter');  // the High Scores close: the game is over
    await pause(500);
    const names = (await allKept()).filter((name) => name.endsWith('_Bob.pmreplay'));
    assert.equal(names.length, 1, `kept: ${await allKept()}`);
    assert.ok((await page.$$eval('#replay-list .replay-name', (n) => n.map((e) => e.textContent))).includes(names[0]));
    assert.match(names[0], /_beginner_level-2_best-[0-9.]+s_top20_Bob\.pmreplay$/);
    forget(names[0]);
    await page.click('#replay-list a');
    const bytes = await downloaded(names[0]);
    const file = path.join(downloads, names[0]);
    assert.deepEqual([...bytes], await page.evaluate((n) => Array.from(Module.pmReplays.read(n)), names[0]));
    // skreel-sim exits 0 only when the run achieves what the file claims.
    const verdict = execFileSync(sim, ['--verify', file]).toString();
    assert.match(verdict, /^match$/m);
    const won = bytes.toString('utf8').match(/^# won beginner 1 (\d+)$/m);
    assert.ok(won, 'the replay claims no best time');
    const finalPicture = await canvasPixels();
    await open();  // the program saves its score file as it ends
    const best = Buffer.from(await scoreFile()).toString('utf8').split('\r\n').find((l) => l.endsWith(' Ada'));
    assert.equal(best.split(' ')[0], won[1], 'the replay\'s best time is not the score file\'s');
    played = {name: names[0], bytes, file, finalPicture};
  }],
  ['watching the played game from the list ends on the game\'s last picture, records untouched', async () => {
    assert.ok(played, 'no game was played');
    const records = await page.evaluate(() => localStorage.getItem('pmSkreel/pmSkreel.Scr'));
    const watch = await page.$(`#replay-list li:has(a[download="${played.name}"]) button`);
    await Promise.all([page.waitForNavigation(), watch.click()]);
    const before = await allKept();
    assert.match(await replayLine(), new RegExp(`Watching the replay ${played.name}`));
    assert.ok(await page.$eval('#watch-keys', (p) => p.offsetParent !== null), 'the keys are not shown');
    await watchedToTheEnd();
    await page.screenshot({path: path.join(scratch, 'watched-page.png')});
    assert.deepEqual(await canvasPixels(), played.finalPicture);
    assert.equal(await page.evaluate(() => localStorage.getItem('pmSkreel/pmSkreel.Scr')), records);
    await Promise.all([page.waitForNavigation(), page.click('#play')]);
    await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
    assert.equal(await page.$eval('#watching', (p) => p.hidden), true);
    assert.deepEqual(await allKept(), before, 'watching kept a replay of its own');
  }],
  ['a dropped replay file plays as well', async () => {
    assert.ok(played, 'no game was played');
    await Promise.all([page.waitForNavigation(), page.evaluate((name, bytes) => {
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(bytes)], name));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
    }, played.name, [...played.bytes])]);
    await watchedToTheEnd();
    assert.deepEqual(await canvasPixels(), played.finalPicture);
  }],
  ['a replay named in the address is fetched from the page\'s folder and plays', async () => {
    assert.ok(played, 'no game was played');
    served.set('shared.pmreplay', played.bytes);
    await page.goto(`${origin}/?replay=shared.pmreplay`);
    await watchedToTheEnd();
    assert.deepEqual(await canvasPixels(), played.finalPicture);
    await page.goto(`${origin}/?replay=missing.pmreplay`);
    await page.waitForFunction(() => /^Cannot watch/.test(document.getElementById('replay-line').textContent));
    assert.match(await replayLine(), /404/);
    assert.ok(await neverRan(), 'the program ran on nothing');
    // Chromium's own word on the missing file is no fault of the page.
    problems.splice(0, problems.length, ...problems.filter((p) => !/404|missing\.pmreplay/.test(p)));
  }],
  ['what the program saves in its replays folder is listed and kept across visits', async () => {
    await open();
    assert.deepEqual(await kept(), []);
    await save(fixture.older, '# pmskreel replay 2\nolder\n');
    await save(fixture.newer, '# pmskreel replay 2\nnewer\n');
    assert.deepEqual(await listed(), [fixture.newer, fixture.older], 'the latest first');
    await open();
    assert.deepEqual(await inFolder(), [fixture.older, fixture.newer]);
    assert.equal(await page.evaluate((p) => FS.readFile(p, {encoding: 'utf8'}), `${kFolder}/${fixture.older}`),
                 '# pmskreel replay 2\nolder\n');
    assert.deepEqual(await listed(), [fixture.newer, fixture.older]);
  }],
  ['what the program removes from the folder, or moves out of it, is no longer kept', async () => {
    await page.evaluate((folder, name) => FS.unlink(`${folder}/${name}`), kFolder, fixture.older);
    assert.deepEqual(await listed(), [fixture.newer]);
    await page.evaluate((folder, name) => FS.rename(`${folder}/${name}`, '/records/elsewhere.pmreplay'),
                        kFolder, fixture.newer);
    assert.deepEqual(await listed(), []);
    // Files beside the folder are the program's business alone.
    await page.evaluate(() => { FS.writeFile('/records/x.tmp', 'x'); FS.rename('/records/x.tmp', '/records/y.pmreplay'); });
    await open();
    assert.deepEqual(await inFolder(), []);
    assert.deepEqual(await kept(), []);
  }],
  ['the download link gives the replay\'s bytes as they are', async () => {
    const bytes = Buffer.from('# pmskreel replay 2\nx Zoë \u00ff\r\n\x00\xff end', 'latin1');
    await save(fixture.odd, [...bytes]);
    forget(fixture.odd);
    await page.click(`#replay-list a[download="${fixture.odd}"]`);
    assert.deepEqual(await downloaded(fixture.odd), bytes);
    await page.evaluate((path) => FS.unlink(path), `${kFolder}/${fixture.odd}`);
  }],
  ['a replay the storage cannot hold is not kept, and the game and its score file go on', async () => {
    await open();
    await save(fixture.big, 'x'.repeat(4500000));  // more than replays may take
    assert.deepEqual(await kept(), []);
    // The program saves its score file: kept as ever.
    const records = Buffer.from('1234 5 Fits\r\n');
    await page.evaluate((bytes) => {
      FS.writeFile('/records/pmSkreel.Scr.new', new Uint8Array(bytes));
      FS.rename('/records/pmSkreel.Scr.new', '/records/pmSkreel.Scr');
    }, [...records]);
    assert.equal(await page.evaluate(() => localStorage.getItem('pmSkreel/pmSkreel.Scr')), records.toString('base64'));
    // A storage full of something else: the save succeeds in the program's
    // folder, only the page does not keep it.
    await page.evaluate(() => {
      let i = 0;
      for (const size of [100000, 1000, 1]) {
        try {
          for (;;) localStorage.setItem(`filler${i++}`, 'f'.repeat(size));
        } catch (e) {
          // Full, for this size.
        }
      }
    });
    await save(fixture.small, 'small');
    assert.deepEqual(await inFolder(), [fixture.big, fixture.small]);
    assert.deepEqual(await kept(), []);
    const before = await canvasPixels(400);
    await page.keyboard.press('ArrowUp');
    await pause(300);
    assert.notDeepEqual(await canvasPixels(400), before, 'the game stopped');
    await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('filler'))
                                  .forEach((k) => localStorage.removeItem(k)));
  }],
];

await runCases(cases);
