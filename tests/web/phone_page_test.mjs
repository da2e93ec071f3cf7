// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The browser page on phones and at any size, by touch, by keyboard and
// for screen readers, beside skreel-sim:
//   node phone_page_test.mjs PAGE_FOLDER SKREEL_SIM
// Each case says what it checks.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {browser, chromium, differences, firefoxTouch, kCalendar, kDesktop, open, origin, page, pause, png, problems, runCases, runSim, scratch, served,
        startServing, stopServing, touchscreen} from './page_harness.mjs';

const kFrame = {width: 593, height: 456};
// The frame without the status line.
const kBoard = {left: 0, top: 0, right: 592, bottom: 436};
const phone = (width, height) => ({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                  isLandscape: width > height});

// Where the frame is, in CSS pixels, and how it is drawn.
const framePlace = () => page.evaluate(() => {
  const c = document.getElementById('screen');
  const r = c.getBoundingClientRect();
  const space = document.getElementById('frame-space').getBoundingClientRect();
  const pad = document.getElementById('pad').getBoundingClientRect();
  const buttons = Array.from(document.querySelectorAll('#pad [data-key]'), (b) => b.getBoundingClientRect());
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: c.width, height: c.height,
          space: {width: space.width, height: space.height}, ratio: devicePixelRatio,
          viewport: {width: innerWidth, height: innerHeight}, scrolled: [scrollX, scrollY],
          scrollable: document.documentElement.scrollWidth > innerWidth,
          pad: pad.width ? {left: pad.left, top: pad.top, right: pad.right, bottom: pad.bottom} : null,
          smallest: Math.min(...buttons.map((b) => Math.min(b.width, b.height)))};
});

// The frame wholly in sight, nothing scrolled, and as large as the rule
// says for the space it has: whole device pixels a pixel when that fills
// 80 % of the space that limits it, else the exact fit.
function expectFits(at, what) {
  assert.deepEqual(at.scrolled, [0, 0], `${what}: scrolled`);
  assert.equal(at.scrollable, false, `${what}: scrolls sideways`);
  const slack = 0.01;
  assert.ok(at.left >= -slack && at.top >= -slack && at.right <= at.viewport.width + slack &&
            at.bottom <= at.viewport.height + slack, `${what}: the frame is cut off: ${JSON.stringify(at)}`);
  const most = Math.min(at.space.width * at.ratio / kFrame.width, at.space.height * at.ratio / kFrame.height);
  const whole = Math.floor(most + 1e-9);
  if (whole >= 0.8 * most) {
    assert.deepEqual([at.width, at.height], [kFrame.width * whole, kFrame.height * whole], `${what}: not ${whole}x`);
  } else {
    assert.ok(Math.abs(at.width - kFrame.width * most) <= 1 && Math.abs(at.height - kFrame.height * most) <= 1,
              `${what}: ${at.width}x${at.height} device pixels, the fit is ${most.toFixed(3)}x`);
  }
  // Drawn at its device size: one canvas pixel a device pixel.
  assert.ok(Math.abs((at.right - at.left) * at.ratio - at.width) < 0.5, `${what}: the canvas is stretched`);
  // The space is what the window leaves: not much less than the window.
  assert.ok(at.space.width >= at.viewport.width * 0.5 && at.space.height >= at.viewport.height * 0.4,
            `${what}: the frame has too little of the window: ${JSON.stringify(at.space)}`);
}

// A frame point (x right, y down, in frame pixels) as a point of the page.
async function pagePoint(x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + (x + 0.5) * r.width / kFrame.width, y: r.top + (y + 0.5) * r.height / kFrame.height};
}
async function tapFrame(x, y) {
  const p = await pagePoint(x, y);
  await touchscreen.tap(p.x, p.y);
}
async function swipe(fromX, fromY, dx, dy) {
  const p = await pagePoint(fromX, fromY);
  await touchscreen.touchStart(p.x, p.y);
  await touchscreen.touchMove(p.x + dx / 2, p.y + dy / 2);
  await touchscreen.touchMove(p.x + dx, p.y + dy);
  await touchscreen.touchEnd();
}
async function tapPad(key) {
  const box = await (await page.$(`#pad [data-key="${key}"]`)).boundingBox();
  await touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
// No best time to beat: the page given an empty score file, as Load does
// (the page that goes away would write its records back over a clear).
// No records and no replays: what a page left behind is gone from the
// browser's storage, and a page opened afresh starts from nothing.
async function freshRecords() {
  await open();
  await page.evaluate(() => localStorage.clear());
  await open();
}
const spoken = () => page.$eval('#spoken', (e) => e.textContent);
const typingShown = () => page.evaluate(() => {
  const keys = document.getElementById('keys');
  return document.activeElement === keys && keys.getBoundingClientRect().width > 40;
});

// The hero of the test board (calendar 231171) stands at cell (3, 15): a
// cell is 19 by 20 pixels from (1, 20) of the client, which is below the
// frame's menu bar; in frame pixels from the top, his cell's centre is:
const kHero = {x: 1 + 3 * 19 + 9, y: 456 - (20 + 15 * 20 + 10)};
// The OK buttons of the best-time and top-20 name dialogs and of High
// Scores, in frame pixels from the top (the stand-in's dialog layout).
const kNameOk = {x: 275, y: 367};
const kTopOk = {x: 251, y: 333};
const kScoresOk = {x: 70, y: 426};
// A board whose hero can walk left for a while, nothing catching him.
const kOpenBoard = 6;
// The separator of the Game menu, its top and bottom rows.
const kSeparator = {top: 61, bottom: 66};

// The cases played by touch. Firefox has a touch screen for every page or
// for none: its run of this file without one leaves them out, and a run
// with one (PMSKREEL_TOUCH=1) plays them alone.
const byTouch = new Set();
function touchCase(entry) {
  byTouch.add(entry[0]);
  return [entry];
}

const cases = [
  ['the whole frame fits, as large as it may, on phones either way up and at any desktop ratio', async () => {
    const sizes = [['portrait phone', phone(390, 844)], ['landscape phone', phone(844, 390)],
                   ...[1, 1.25, 1.5, 2, 2.5].map((r) => [`1280x720 at ${r}`, {width: 1280, height: 720, deviceScaleFactor: r}])];
    for (const [what, viewport] of sizes) {
      await page.setViewport(viewport);
      await open();
      await pause(100);
      const at = await framePlace();
      await page.screenshot({path: path.join(scratch, `fit-${what.replace(/\W+/g, '-')}.png`)});
      expectFits(at, what);
      // Firefox's driver emulates no touch screen: there a phone's size is
      // a small window with a mouse.
      if (viewport.hasTouch && chromium) {
        assert.ok(at.pad, `${what}: no pad`);
        assert.ok(at.smallest >= 48, `${what}: pad buttons of ${at.smallest} CSS pixels`);
        assert.ok(at.pad.bottom <= at.viewport.height && at.pad.right <= at.viewport.width, `${what}: the pad is cut off`);
        if (viewport.isLandscape) assert.ok(at.pad.left >= at.right, `${what}: the pad is not beside the frame`);
        else assert.ok(at.pad.top >= at.bottom, `${what}: the pad is not below the frame`);
      } else {
        assert.equal(at.pad, null, `${what}: a pad without a touch screen`);
      }
    }
    // Sharp: at a whole scale each frame pixel is a square of device pixels,
    // the headless picture's own.
    runSim(path.join(scratch, 'first'), 'shot first.png\n');
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1.5});
    await open();
    assert.equal(await differences(png(path.join(scratch, 'first'), 'first.png'), {first: true, rect: kBoard, scale: 2}), 0);
  }],
  ['turning the phone fits the frame again at once', async () => {
    await page.setViewport(phone(390, 844));
    await open();
    const upright = await framePlace();
    await page.setViewport(phone(844, 390));
    await page.waitForFunction((height) => document.getElementById('screen').height !== height, {timeout: 2000},
                               upright.height);
    const turned = await framePlace();
    expectFits(turned, 'turned');
    assert.ok(turned.height > upright.height, 'the frame did not grow when turned');
  }],
  ...touchCase(['a game by taps, swipes and the pad: level cleared, name typed on the phone keyboard, caught; the replay checks', async () => {
    await page.setViewport(phone(390, 844));
    await open();
    assert.equal(await typingShown(), false, 'the phone keyboard is up before any name');
    // Above the hero: one step up, which traps level 1's Skreels.
    await tapFrame(kHero.x + 3, kHero.y - 60);
    await page.waitForFunction(() => document.body.classList.contains('typing'), {timeout: 5000});
    assert.equal(await typingShown(), true, 'no field for the phone keyboard');
    assert.match(await spoken(), /Please Enter Your Name/);
    await page.screenshot({path: path.join(scratch, 'touch-name.png')});
    // A phone keyboard types through input events, no key presses.
    for (const ch of 'Ada') await page.keyboard.sendCharacter(ch);
    await tapFrame(kNameOk.x, kNameOk.y);
    await page.waitForFunction(() => !document.body.classList.contains('typing'), {timeout: 5000});
    // The congratulation's pause of three seconds, then level 2.
    await page.waitForFunction(() => /^Level 2, Beginner/.test(document.getElementById('spoken').textContent),
                               {timeout: 10000});
    await swipe(200, 200, 0, -80);  // up: level 2's clock runs
    await tapPad('ArrowDown');
    await tapPad('ArrowUp');
    await page.waitForFunction(() => /Caught/.test(document.getElementById('spoken').textContent) ||
                                     document.body.classList.contains('typing'), {timeout: 30000});
    await page.waitForFunction(() => document.body.classList.contains('typing'), {timeout: 5000});
    for (const ch of 'Bob') await page.keyboard.sendCharacter(ch);
    await tapFrame(kTopOk.x, kTopOk.y);
    await pause(300);
    await page.screenshot({path: path.join(scratch, 'touch-scores.png')});
    assert.match(await spoken(), /High Scores|Bob/);
    await tapFrame(kScoresOk.x, kScoresOk.y);
    await pause(300);
    assert.match(await spoken(), /Caught! To play again press F2, or choose Game, Restart/);
    const names = await page.evaluate(() => Module.pmReplays.names().filter((n) => n.endsWith('_Bob.pmreplay')));
    assert.equal(names.length, 1, 'no replay of the game');
    assert.match(names[0], /_beginner_level-2_best-[0-9.]+s_top20_Bob\.pmreplay$/);
    const file = path.join(scratch, names[0]);
    fs.writeFileSync(file, Buffer.from(await page.evaluate((n) => Array.from(Module.pmReplays.read(n)), names[0])));
    // skreel-sim exits 0 only when the keys of the file achieve what it claims.
    assert.match(execFileSync(sim(), ['--verify', file]).toString(), /^match$/m);
    const body = fs.readFileSync(file, 'utf8');
    assert.match(body, /^# won beginner 1 \d+$/m);
    assert.match(body, /^# top20 beginner 1$/m);
  }]),
  ...touchCase(['a pad button held steps on as a held key does, and the replay checks', async () => {
    await page.setViewport(phone(390, 844));
    await freshRecords();
    await open(`?calendar=${kOpenBoard}`);
    const box = await (await page.$('#pad [data-key="ArrowLeft"]')).boundingBox();
    const downAt = Date.now();
    await touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
    await pause(1300);
    await touchscreen.touchEnd();
    const heldMs = Date.now() - downAt;
    await pause(200);
    await tapFrame(28, 9);  // Game, Exit: the game ends and its replay is kept
    await pause(200);
    await tapFrame(40, 76);
    await page.waitForFunction(() => !document.getElementById('closed').hidden, {timeout: 5000});
    const names = await page.evaluate(() => Module.pmReplays.names());
    assert.equal(names.length, 1, `replays: ${names}`);
    const file = path.join(scratch, names[0]);
    fs.writeFileSync(file, Buffer.from(await page.evaluate((n) => Array.from(Module.pmReplays.read(n)), names[0])));
    assert.match(execFileSync(sim(), ['--verify', file]).toString(), /^match$/m);
    // The left arrow's key lines: the press, its repeats (after 400 ms,
    // then ten a second), the release; a tap gives only the first and last.
    // A busy machine may fire the repeats late, never early.
    const keys = fs.readFileSync(file, 'utf8').split('\n').filter((l) => /^k /.test(l));
    const most = 2 + Math.ceil((heldMs - 400) / 100);
    assert.ok(keys.length >= 5 && keys.length <= most, `${keys.length} key lines in ${heldMs} ms: ${keys.join(' | ')}`);
  }]),
  ...touchCase(['a tap a little off a menu item or a button presses it, between two the nearest', async () => {
    await page.setViewport(phone(390, 844));
    await open();
    // Above the frame, upright: the band there is the menu bar's too.
    assert.ok((await framePlace()).top >= 36, 'no band above the frame');
    await tapFrame(28, -20);
    // The Game menu: Restart, High Scores, a separator (frame rows 60 to
    // 66), Exit. A tap on the separator's top row is nearest High Scores.
    await pause(200);
    await tapFrame(40, kSeparator.top);
    await page.waitForFunction(() => /High Scores/.test(document.getElementById('spoken').textContent), {timeout: 5000});
    // Far from the dialog's only button: nothing happens.
    await tapFrame(300, 200);
    await pause(300);
    assert.match(await spoken(), /High Scores/, 'a tap far off every target pressed one');
    // Below the OK button, off it and off the dialog.
    await tapFrame(kScoresOk.x, kScoresOk.y + 22);
    await page.waitForFunction(() => /^Level 1/.test(document.getElementById('spoken').textContent), {timeout: 5000});
    // The separator's bottom row is nearest Exit.
    await tapFrame(28, 9);
    await pause(200);
    await tapFrame(40, kSeparator.bottom);
    await page.waitForFunction(() => !document.getElementById('closed').hidden, {timeout: 5000});
  }]),
  ['full screen by a button of the page, and the browser\'s offer to install the page behind another', async () => {
    await page.setViewport(phone(390, 844));
    await open();
    const full = () => page.$eval('#full-screen', (b) => ({hidden: b.hidden, text: b.textContent}));
    assert.equal((await full()).hidden, false, 'no full-screen button');
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement, {timeout: 5000});
    // Said once the browser tells the change.
    await page.waitForFunction(() => document.getElementById('full-screen').textContent === 'Leave full screen',
                               {timeout: 5000});
    await pause(100);
    expectFits(await framePlace(), 'full screen');
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
    // Chromium offers to install a page with a manifest and a service
    // worker; Firefox offers nothing, and the page shows no button.
    const install = () => page.$eval('#install', (b) => b.hidden);
    if (!chromium) {
      assert.equal(await install(), true, 'an install button without an offer');
      return;
    }
    await page.waitForFunction(() => !document.getElementById('install').hidden, {timeout: 10000});
    await page.click('#install');
    assert.equal(await install(), true, 'the install button stays after its offer was used');
  }],
  ['a name in Japanese or Arabic draws as on the desktop, its glyphs fetched when first needed', async () => {
    await page.setViewport(kDesktop);
    const fetched = [];
    const seen = (r) => { if (/\/glyphs\//.test(r.url())) fetched.push(new URL(r.url()).pathname); };
    page.on('request', seen);
    await open();
    assert.deepEqual(fetched, [], 'glyphs fetched before any name needed them');
    await page.keyboard.press('ArrowUp');
    await pause(300);
    for (const ch of '日本 عربي') await page.keyboard.sendCharacter(ch);
    for (let i = 0; i < 100 && new Set(fetched).size < 3; ++i) await pause(50);
    await pause(300);  // drawn after the last piece came
    page.off('request', seen);
    assert.deepEqual([...new Set(fetched)].sort(), ['/glyphs/u0600.bin', '/glyphs/u6500.bin', '/glyphs/u6700.bin']);
    await page.screenshot({path: path.join(scratch, 'japanese-arabic-name.png')});
    // The desktop draws such a name with its fallback fonts, whose glyphs
    // the pieces are: the same pixels.
    runSim(path.join(scratch, 'scripts'), 'key up\ntick\ntick\ntype 日本 عربي\nshot name.png\n');
    assert.equal(await differences(png(path.join(scratch, 'scripts'), 'name.png'), {rect: kBoard}), 0);
    await page.keyboard.press('Escape');
  }],
  ['the browser keeps its own keys, Tab leaves the game unless a dialog is open', async () => {
    await page.setViewport(kDesktop);
    await freshRecords();
    // Whether the page let the browser have the key: dispatched where the
    // page takes its keys.
    const prevented = (key) => page.evaluate((key) => {
      const keys = document.getElementById('keys');
      keys.focus();
      const e = new KeyboardEvent('keydown', {...key, bubbles: true, cancelable: true});
      keys.dispatchEvent(e);
      return e.defaultPrevented;
    }, key);
    const browsers = [{code: 'F5', key: 'F5'}, {code: 'F11', key: 'F11'}, {code: 'F12', key: 'F12'},
                      {code: 'KeyR', key: 'r', ctrlKey: true}, {code: 'KeyL', key: 'l', ctrlKey: true},
                      {code: 'KeyF', key: 'f', ctrlKey: true}, {code: 'KeyT', key: 't', ctrlKey: true},
                      {code: 'KeyW', key: 'w', ctrlKey: true}, {code: 'Equal', key: '+', ctrlKey: true, shiftKey: true},
                      {code: 'Minus', key: '-', ctrlKey: true}, {code: 'Digit0', key: '0', ctrlKey: true},
                      {code: 'Equal', key: '=', metaKey: true}, {code: 'Tab', key: 'Tab'}];
    for (const key of browsers) assert.equal(await prevented(key), false, `swallowed: ${JSON.stringify(key)}`);
    await page.focus('#keys');
    await page.keyboard.press('Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'keys', 'Tab stayed in the game');
    // In a dialog Tab moves between its fields.
    await page.focus('#keys');
    await page.keyboard.press('ArrowUp');  // the best-time name dialog
    await page.waitForFunction(() => /Please Enter Your Name/.test(document.getElementById('spoken').textContent));
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys', 'Tab left an open dialog');
    assert.equal(await prevented({code: 'Tab', key: 'Tab'}), true, 'the dialog did not get Tab');
    await page.keyboard.press('Escape');
    // The game's own keys stay the game's.
    for (const key of [{code: 'ArrowUp', key: 'ArrowUp'}, {code: 'F10', key: 'F10'}, {code: 'F2', key: 'F2'}])
      assert.equal(await prevented(key), true, `not the game's: ${key.code}`);
  }],
  ['a screen reader finds the game by role and name, and hears the status line and dialogs', async () => {
    await page.setViewport(kDesktop);
    await freshRecords();
    assert.deepEqual(await page.$eval('#screen', (c) => [c.getAttribute('role'), /pmSkreel/.test(c.getAttribute('aria-label'))]),
                     ['application', true]);
    if (chromium) {  // as the browser's accessibility tree has it (the DevTools protocol's)
      const tree = await page.accessibility.snapshot({interestingOnly: false});
      const all = [];
      const walk = (node) => { all.push(node); (node.children || []).forEach(walk); };
      walk(tree);
      assert.ok(all.some((n) => n.role === 'application' && /pmSkreel/.test(n.name)), 'no named game canvas');
    }
    assert.equal(await page.$eval('#spoken', (e) => e.getAttribute('aria-live')), 'polite');
    assert.match(await spoken(), /^Level 1, Beginner\. Best Time : +0\.000 seconds\. Your first step starts the Skreels\.$/);
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => /Congratulations/.test(document.getElementById('spoken').textContent));
    assert.match(await spoken(), /^Congratulations ! That is a new Best time for this level\. Please Enter Your Name$/);
    await page.keyboard.type('Eve');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /^Level 2/.test(document.getElementById('spoken').textContent), {timeout: 8000});
    assert.match(await spoken(), /^Level 2, Beginner\./);
  }],
  ['Game, Exit leaves a notice with Play again, and the records free for another tab', async () => {
    await page.setViewport(kDesktop);
    await open();
    const held = () => page.evaluate(() => navigator.locks.query().then((q) => q.held.map((l) => l.name)));
    assert.deepEqual(await held(), ['pmSkreel records']);
    const box = await (await page.$('#screen')).boundingBox();
    await page.mouse.click(box.x + 28, box.y + 9);  // Game
    await pause(200);
    await page.mouse.click(box.x + 40, box.y + 69);  // Exit
    await page.waitForFunction(() => !document.getElementById('closed').hidden, {timeout: 5000});
    await page.screenshot({path: path.join(scratch, 'exit.png')});
    assert.match(await page.$eval('#closed', (e) => e.innerText), /The game is closed/);
    assert.equal(await page.$eval('#play-area', (e) => e.hidden), true, 'the blank frame stays');
    await page.waitForFunction(() => navigator.locks.query().then((q) => q.held.length === 0), {timeout: 2000});
    // Another tab now keeps the records.
    const second = await browser.newPage();
    await second.goto(`${origin}/?calendar=${kCalendar}`);
    await second.waitForFunction(() => typeof Module !== 'undefined' && Module.pmRecords && document.title === 'pmSkreel');
    await pause(300);
    assert.equal(await second.evaluate(() => Module.pmRecords.holdsRecords()), true);
    await second.close();
    await Promise.all([page.waitForNavigation(), page.click('#play-again')]);
    await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
  }],
  ['after one visit the page starts with the server gone, and a newer build served replaces it', async () => {
    await page.setViewport(kDesktop);
    await open();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await open();  // under the worker now
    assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);
    await stopServing();
    try {
      await open();
      await page.screenshot({path: path.join(scratch, 'offline.png')});
      runSim(path.join(scratch, 'first'), 'shot first.png\n');
      assert.equal(await differences(png(path.join(scratch, 'first'), 'first.png'), {first: true, rect: kBoard}), 0);
    } finally {
      await startServing();
    }
    // A newer build: another worker and another page.
    const worker = fs.readFileSync(path.join(process.argv[2], 'service-worker.js'), 'utf8');
    const html = fs.readFileSync(path.join(process.argv[2], 'index.html'), 'utf8');
    served.set('service-worker.js', worker.replace(/const kBuild = '[^']*'/, "const kBuild = 'newer'"));
    served.set('index.html', html.replace('<h1>pmSkreel</h1>', '<h1>pmSkreel, newer</h1>'));
    try {
      await open();
      await page.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0] === 'pmskreel-newer'),
                                 {timeout: 10000});
      await open();
      assert.equal(await page.$eval('h1', (e) => e.textContent), 'pmSkreel, newer');
    } finally {
      served.delete('service-worker.js');
      served.delete('index.html');
    }
  }],
];

const sim = () => process.argv[3];

await runCases(cases.filter(([name]) => chromium || byTouch.has(name) === firefoxTouch));
