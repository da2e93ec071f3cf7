// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The browser page in Debian's Chromium, headless, beside the headless
// display of the same program (skreel-sim):
//   node page_test.mjs PAGE_FOLDER SKREEL_SIM
// Each case says what it checks.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {browser, canvasPixels, differences, downloaded, forget, kCalendar, kDesktop, open, origin, page, pause, png, problems, runCases, runSim,
        scratch} from './page_harness.mjs';

// The status line's "Best Time" half: the running "Your Time" aside.
const kBestTime = {left: 270, top: 436, right: 592, bottom: 455};
// The frame without the status line.
const kBoard = {left: 0, top: 0, right: 592, bottom: 436};

const cases = [
  ['the first frame is the headless picture of the same board', async () => {
    runSim(path.join(scratch, 'first'), 'shot first.png\n');
    await open();
    const sheet = png(path.join(scratch, 'first'), 'first.png');
    assert.equal(await differences(sheet, {first: true, rect: kBoard}), 0);
    assert.equal(await differences(sheet, {first: true, rect: kBestTime}), 0);
  }],
  ['a step traps the Skreels as skreel-sim does, and the best time takes a name', async () => {
    runSim(path.join(scratch, 'win'), 'key up\ntick\ntick\nshot won.png\n');
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => document.activeElement.id === 'keys');
    await new Promise((r) => setTimeout(r, 300));
    await page.screenshot({path: path.join(scratch, 'won-page.png')});
    assert.equal(await differences(png(path.join(scratch, 'win'), 'won.png'), {rect: kBoard}), 0);
    await page.keyboard.type('Ada Ö');
    await page.keyboard.press('Enter');
    await new Promise((r) => setTimeout(r, 300));
  }],
  ['after a reload the best time shows, from a score file the desktop reads alike', async () => {
    await open();
    await page.screenshot({path: path.join(scratch, 'reloaded-page.png')});
    const bytes = Buffer.from(await page.evaluate(() => Array.from(Module.pmRecords.read() || [])));
    assert.ok(bytes.includes(Buffer.from(' Ada Ö\r\n')), 'the name typed is not in the score file');
    const folder = path.join(scratch, 'reloaded');
    fs.mkdirSync(folder, {recursive: true});
    fs.writeFileSync(path.join(folder, 'pmSkreel.Scr'), bytes);
    runSim(folder, 'shot start.png\n');
    const start = png(folder, 'start.png');
    assert.equal(await differences(start, {first: true, rect: kBestTime}), 0);
    const fresh = png(path.join(scratch, 'first'), 'first.png');
    assert.notEqual(await differences(fresh, {first: true, rect: kBestTime}), 0,
                    'the status line shows no best time');
  }],
  ['steps and pushes move the hero and the blocks as skreel-sim does', async () => {
    // A board of second 1 where the third and fourth steps push lines of
    // blocks; all four come well before the Skreels' first move (1.2 s).
    const keys = [['down', 'ArrowDown'], ['down', 'ArrowDown'], ['end', 'End'], ['left', 'ArrowLeft']];
    runSim(path.join(scratch, 'steps'), keys.map(([k]) => `key ${k}\ntick\n`).join('') + 'shot steps.png\n', 1);
    await open('?calendar=1');
    for (const [, key] of keys) await page.keyboard.press(key);
    await new Promise((r) => setTimeout(r, 150));
    await page.screenshot({path: path.join(scratch, 'steps-page.png')});
    assert.equal(await differences(png(path.join(scratch, 'steps'), 'steps.png'), {rect: kBoard}), 0);
    await open();  // the board the cases after this one play on
  }],
  ['the download link gives the score file the page keeps, as the desktop writes it', async () => {
    forget('pmSkreel.Scr');
    await page.click('#download');
    const file = await downloaded('pmSkreel.Scr');
    const kept = Buffer.from(await page.evaluate(() => Array.from(Module.pmRecords.read())));
    assert.deepEqual(file, kept);
    // The same play on the desktop, at the time the page's clock took for
    // it, leaves the same bytes.
    const line = file.toString('utf8').split('\r\n').find((l) => l.endsWith(' Ada Ö'));
    assert.ok(line, 'the best time is not in the downloaded file');
    const desktop = path.join(scratch, 'same-play');
    runSim(desktop, `advance ${line.split(' ')[0]}\nkey up\ntick\ntick\ntype Ada Ö\nkey enter\ntick\n`);
    assert.deepEqual(file, fs.readFileSync(path.join(desktop, 'pmSkreel.Scr')));
  }],
  // A file from the desktop: the page starts on it as the desktop does (a
  // file that is no score file is refused: records_page_test.mjs).
  ['loading a desktop score file shows what the desktop shows', async () => {
    const folder = path.join(scratch, 'a-desktop-score-file');
    fs.mkdirSync(folder, {recursive: true});
    const file = path.join(folder, 'pmSkreel.Scr');
    runSim(folder, 'key up\ntick\ntick\ntype Desk\nkey enter\ntick\n');
    // The desktop rewrites its file as it ends: the page is given the
    // file as it was before.
    const given = fs.readFileSync(file);
    const upload = path.join(folder, 'given', 'pmSkreel.Scr');
    fs.mkdirSync(path.dirname(upload));
    fs.writeFileSync(upload, given);
    runSim(folder, 'shot start.png\n');
    const input = await page.$('#file');
    await Promise.all([page.waitForNavigation(), input.uploadFile(upload)]);
    await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
    assert.equal(await differences(png(folder, 'start.png'), {first: true, rect: kBestTime}), 0);
    assert.deepEqual(Buffer.from(await page.evaluate(() => Array.from(Module.pmRecords.read()))), given);
  }],
  ['the menu, a nested menu and a dialog work by mouse', async () => {
    // Options, Level, Intermediate: a new game, the board skreel-sim makes.
    runSim(path.join(scratch, 'menu'), 'menu 212\nshot intermediate.png\n');
    const canvas = await page.$('#screen');
    const box = await canvas.boundingBox();
    await page.mouse.click(box.x + 80, box.y + 9);  // Options
    await pause(200);
    await page.mouse.click(box.x + 100, box.y + 31);  // Level
    await pause(200);
    await page.screenshot({path: path.join(scratch, 'menu-page.png')});
    await page.mouse.click(box.x + 230, box.y + 50);  // Intermediate
    await pause(300);
    assert.equal(await differences(png(path.join(scratch, 'menu'), 'intermediate.png'), {rect: kBoard}), 0);
    // Game, High Scores: the dialog, as the live region says.
    await page.mouse.click(box.x + 28, box.y + 9);
    await pause(200);
    await page.mouse.click(box.x + 40, box.y + 50);
    await pause(300);
    await page.screenshot({path: path.join(scratch, 'scores-page.png')});
    assert.match(await page.$eval('#spoken', (e) => e.textContent), /^High Scores\. Level +Name\. Beginner/);
  }],
  // The keyboard opens a drop-down with its first item chosen, the mouse
  // with none: the keyboard's ways are held against each other.
  ['F10 and Alt with a mnemonic open the same menu, Escape closes it', async () => {
    await open();
    const closed = await canvasPixels(400);
    const ways = [
      ['F10, then H', async () => { await page.keyboard.press('F10'); await page.keyboard.press('KeyH'); }],
      ['Alt+H', async () => {
        await page.keyboard.down('AltLeft');
        await page.keyboard.press('KeyH');
        await page.keyboard.up('AltLeft');
      }],
    ];
    let opened = null;
    for (const [way, openMenu] of ways) {
      await openMenu();
      await new Promise((r) => setTimeout(r, 150));
      await page.screenshot({path: path.join(scratch, `menu-by-${way.replace(/\W+/g, '-')}.png`)});
      const now = await canvasPixels(400);
      assert.notDeepEqual(now, closed, `${way} opened no menu`);
      if (opened) assert.deepEqual(now, opened, `${way} opened another menu`);
      opened = now;
      for (let i = 0; i < 2; ++i) await page.keyboard.press('Escape');
      await new Promise((r) => setTimeout(r, 150));
      assert.deepEqual(await canvasPixels(400), closed, `Escape left the menu of ${way} open`);
    }
  }],
  ['at two device pixels a pixel, each frame pixel is a sharp square of them', async () => {
    await page.setViewport({...kDesktop, deviceScaleFactor: 2});
    await open();
    await page.screenshot({path: path.join(scratch, 'ratio-2-page.png')});
    const sheet = png(path.join(scratch, 'first'), 'first.png');
    assert.equal(await differences(sheet, {first: true, rect: kBoard, scale: 2}), 0);
    // Two device pixels a pixel: on the page, the frame's own size.
    assert.deepEqual(await page.evaluate(() => {
      const c = document.getElementById('screen');
      return [c.getBoundingClientRect().width * 2, c.getBoundingClientRect().height * 2];
    }), await page.evaluate(() => [window.firstFrame.width, window.firstFrame.height]));
    await page.setViewport(kDesktop);
  }],
  ['a second tab reads the records and keeps its results to itself', async () => {
    await open();
    const key = 'pmSkreel/pmSkreel.Scr';
    const kept = await page.evaluate((key) => localStorage.getItem(key), key);
    assert.ok(kept, 'the first tab keeps no records');
    const second = await browser.newPage();
    second.on('pageerror', (e) => problems.push(e.message));
    await second.goto(`${origin}/?calendar=${kCalendar}`);
    await second.waitForFunction(() => document.getElementById('note').textContent !== '');
    // Said at the top, above the game, where it is seen; and Load, which
    // this tab cannot do, looks unlike the links it can follow.
    assert.ok(await second.evaluate(() => document.getElementById('note').getBoundingClientRect().bottom <=
                                          document.getElementById('screen').getBoundingClientRect().top),
              'the notice is not above the game');
    const looks = await second.evaluate(() => ['load', 'download'].map((id) => {
      const style = getComputedStyle(document.getElementById(id));
      return [style.color, style.cursor, style.textDecorationLine];
    }));
    assert.notDeepEqual(looks[0], looks[1], 'the disabled Load button looks like an enabled one');
    assert.equal(looks[0][1], 'not-allowed');
    assert.equal(await second.evaluate(() => Module.pmRecords.holdsRecords()), false);
    assert.deepEqual(await second.evaluate(() => Array.from(Module.pmRecords.read())),
                     await page.evaluate(() => Array.from(Module.pmRecords.read())));
    await second.bringToFront();
    await second.focus('#keys');
    await second.keyboard.press('ArrowUp');
    await new Promise((r) => setTimeout(r, 300));
    await second.keyboard.type('Second');
    await second.keyboard.press('Enter');
    await second.close({runBeforeUnload: true});
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), key), kept);
    assert.equal(await page.evaluate(() => Module.pmRecords.holdsRecords()), true);
  }],
];

await runCases(cases);
