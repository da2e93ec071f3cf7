// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page as a client of the world records: the real pmskreel-records
// (SQLite, a free loopback port, every ticket on the trapped board) serves
// the page; its "World records" panel shows the server's tables, its
// "enter my runs" switch is off until turned on and takes no ticket till
// then; with it on a game played to its end is ranked, in the panel and
// in the server's tables, and watched from there; a refused run says why
// (a game ended by a new one, and by Exit); a ticket that does not come in
// half a second leaves the game offline and unsent; a page of a plain web
// host has no panel and asks for no ticket.
//   node world_page_test.mjs PAGE_FOLDER SKREEL_SIM
// pmskreel-records is taken from beside skreel-sim.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {kCalendar, kDesktop, origin, page, pageDir, pageOrigins, pause, problems, requests, runCases, scratch, sim} from
    './page_harness.mjs';

const recordsProgram = path.join(path.dirname(sim), 'pmskreel-records');

// runCases ends the process: the servers go with it.
const started = [];
process.on('exit', () => started.forEach((child) => child.kill('SIGTERM')));

// A records server of its own: its address once it listens.
async function startRecords(args = []) {
  const folder = fs.mkdtempSync(path.join(scratch, 'records-'));
  const child = spawn(recordsProgram, ['--listen', '127.0.0.1:0', '--database', `sqlite:${folder}/records.db`,
                                       '--page', pageDir, '--fixed-board', String(kCalendar), ...args],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    let said = '';
    child.stdout.on('data', (data) => {
      said += data;
      const found = /listening on (http:\/\/[^/\s]+)\//.exec(said);
      if (found) resolve(found[1]);
    });
    child.once('exit', (status) => reject(new Error(`pmskreel-records ended (${status}): ${said}`)));
  });
  pageOrigins.push(address);
  started.push(child);
  return {address, stop: () => child.kill('SIGTERM'), hold: () => child.kill('SIGSTOP'),
          letGo: () => child.kill('SIGCONT')};
}
const records = await startRecords();

const api = async (where) => (await fetch(`${records.address}/api/v1/${where}`)).json();
const panel = (selector, what = (e) => e.textContent) => page.$eval(selector, what);
const ticketsAsked = () => requests.filter((url) => url.includes('/api/v1/tickets'));
const runLine = () => page.$$eval('#world-runs li', (items) => items.map((i) => i.textContent));
const tableNames = (id) => page.$$eval(`#${id} tbody td.name`, (cells) => cells.map((c) => c.textContent));

// Once the panel shows and its tables are in: a page left before that
// would abort their requests, which Firefox reports as failed.
async function panelReady() {
  await page.waitForFunction(() => window.firstFrame && !document.getElementById('world').hidden &&
                                   document.getElementById('world').getAttribute('aria-busy') === 'false',
                             {timeout: 10000});
}
// The page of the records server; a game without a ticket is on the
// trapped board too.
async function openWorld({fresh = false, at = records.address} = {}) {
  const address = `${at}/play/?calendar=${kCalendar}`;
  await page.goto(address);
  if (fresh) {
    await panelReady();
    await page.evaluate(() => localStorage.clear());
    await page.goto(address);
  }
  await panelReady();
}
async function turnSwitchOn(name) {
  await page.click('#world-enter');
  await page.type('#world-name', name);
  await page.keyboard.press('Tab');  // the name is kept as the field is left
  assert.equal(await page.evaluate(() => localStorage.getItem('pmSkreel/world/name')), name);
}

// Level 1 won on the trapped board, its best time named; then level 2 from
// the calendar of its set-up, on which the hero steps and waits until the
// Skreels catch him; the top-20 entry named; the score tables closed.
async function winAndGetCaught(name) {
  await page.focus('#keys');
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction(() => /Please Enter Your Name/.test(document.getElementById('spoken').textContent),
                             {timeout: 5000});
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /^Level 2, Beginner/.test(document.getElementById('spoken').textContent),
                             {timeout: 10000});
  for (const key of ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']) {
    await page.keyboard.press(key);
    try {
      await page.waitForFunction(() => /Please Enter Your Name/.test(document.getElementById('spoken').textContent),
                                 {timeout: 12000});
      break;
    } catch (e) {
      // Still free: the Skreels are stuck behind blocks; another step.
    }
  }
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /High Scores/.test(document.getElementById('spoken').textContent), {timeout: 5000});
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /Caught! To play again/.test(document.getElementById('spoken').textContent),
                             {timeout: 5000});
}

// The status line of a level set up and waiting for the first step.
const levelReady = (level) => page.waitForFunction(
    (level) => new RegExp(`^Level ${level}, Beginner\\..*Your first step starts the Skreels`)
        .test(document.getElementById('spoken').textContent),
    {timeout: 10000}, level);
// Level 1 won on the trapped board, a best-time dialog (if the time is
// one) closed unnamed; once level 2 is set up (a key during the pause
// before it would be taken in that level's stead).
async function winUnnamed() {
  await levelReady(1);
  await page.keyboard.press('ArrowUp');
  const asked = await page.waitForFunction(
      () => /Please Enter Your Name|^Level 2, Beginner\..*Your first step/.exec(
          document.getElementById('spoken').textContent)?.[0],
      {timeout: 10000});
  if (await asked.jsonValue() === 'Please Enter Your Name') await page.keyboard.press('Escape');
  await levelReady(2);
}

const cases = [
  ['a page of a plain web host shows no panel and asks for no ticket', async () => {
    requests.length = 0;
    await page.goto(`${origin}/?calendar=${kCalendar}`);
    await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
    await page.evaluate(() => localStorage.setItem('pmSkreel/world/enter', 'on'));
    await page.goto(`${origin}/?calendar=${kCalendar}`);
    await page.waitForFunction(() => window.firstFrame, {timeout: 10000});
    await pause(500);
    assert.equal(await panel('#world', (w) => w.hidden), true);
    assert.deepEqual(requests.filter((url) => url.includes('/api/')), []);
    await page.evaluate(() => localStorage.clear());
  }],
  ['the panel shows the tables; the switch is off at first and no ticket is taken', async () => {
    requests.length = 0;
    await openWorld({fresh: true});
    assert.equal(await panel('#world-title'), 'World records');
    assert.equal(await panel('#world-enter', (s) => s.checked), false);
    assert.equal(await panel('#world-name-line', (l) => l.hidden), true);
    await page.waitForFunction(() => document.querySelectorAll('#world tbody tr').length === 3);
    assert.deepEqual(await page.$$eval('#world tbody td.empty', (c) => c.map((e) => e.textContent)),
                     ['No runs yet.', 'No runs yet.', 'No runs yet.']);
    // A level won while the switch is off is the browser's own.
    await page.focus('#keys');
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => /Please Enter Your Name/.test(document.getElementById('spoken').textContent),
                               {timeout: 5000});
    await page.keyboard.press('F2');
    await pause(300);
    assert.deepEqual(ticketsAsked(), []);
    assert.deepEqual(await runLine(), []);
  }],
  ['with the switch on a game played to its end is ranked, in the panel and in the tables', async () => {
    await openWorld({fresh: true});
    await turnSwitchOn('Pat');
    requests.length = 0;
    await openWorld();  // remembered: this visit's first game has a ticket
    assert.equal(await panel('#world-enter', (s) => s.checked), true);
    assert.equal(ticketsAsked().length, 1);
    await winAndGetCaught('Ann <b>&amp;');
    await page.waitForFunction(() => /ranked/.test(document.getElementById('world-runs').textContent),
                               {timeout: 10000});
    const [line] = await runLine();
    assert.match(line, /^Beginner game of .*, level 2: ranked as Ann <b>&amp;: #1 on level 1 \([0-9.]+ s\), #1 in the top 20 \(1 level\)$/);
    const top = await api('top20/beginner');
    assert.deepEqual(top.entries.map((e) => [e.name, e.levels]), [['Ann <b>&amp;', 1]]);
    // The name is shown as it was typed, never as markup.
    await page.waitForFunction(() => document.querySelectorAll('#world-top20 td.name').length === 1);
    assert.deepEqual(await tableNames('world-top20'), ['Ann <b>&amp;']);
    assert.deepEqual(await tableNames('world-levels'), ['Ann <b>&amp;']);
    assert.equal(await page.$$eval('#world b', (b) => b.length), 0);
    await panelReady();
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
    await pause(300);
    await page.screenshot({path: path.join(scratch, 'world-desktop.png')});
    await page.setViewport(kDesktop);
  }],
  ['a table\'s watch link watches the run in the page', async () => {
    await openWorld();
    await page.waitForFunction(() => document.querySelector('#world-top20 a.watch'));
    await Promise.all([page.waitForNavigation(), page.click('#world-top20 a.watch')]);
    await page.waitForFunction(() => /^Watching the replay world-\d+\.pmreplay/.test(
        document.getElementById('replay-line').textContent), {timeout: 10000});
    // Watching plays the run's own file, as the server keeps it.
    const watched = await page.evaluate(() => new TextDecoder().decode(FS.readFile(Module.pmWatch.now ?
                                                                                  '/watching/' + Module.pmWatch.now.name : '')));
    const id = /world-(\d+)\.pmreplay/.exec(await page.$eval('#replay-line', (l) => l.textContent))[1];
    assert.equal(watched, await (await fetch(`${records.address}/api/v1/runs/${id}/replay`)).text());
    await Promise.all([page.waitForNavigation(), page.click('#play')]);
    await panelReady();
  }],
  ['a run the server refuses says why, and nothing of it is stored; a new game and Exit end a game', async () => {
    // A server that gives no time at all to send a run: every run arrives
    // too late.
    const strict = await startRecords(['--upload-slack', '0']);
    try {
      await openWorld({at: strict.address});
      await page.evaluate(() => {
        localStorage.setItem('pmSkreel/world/enter', 'on');
        localStorage.setItem('pmSkreel/world/name', 'Lee');
      });
      await openWorld({at: strict.address});
      await page.focus('#keys');
      await winUnnamed();
      await page.keyboard.press('F2');  // a new game: the one before is over
      const refused = /: refused: the run arrived [0-9.]+ s after its ticket, more than its [0-9.]+ s of play and 0\.0 s to send it$/;
      await page.waitForFunction(() => /refused/.test(document.getElementById('world-runs').textContent),
                                 {timeout: 10000});
      assert.match((await runLine()).find((l) => /refused/.test(l)), refused);
      // The next game ended by Game, Exit.
      await winUnnamed();
      const box = await (await page.$('#screen')).boundingBox();
      await page.mouse.click(box.x + 28, box.y + 9);  // Game
      await pause(200);
      await page.mouse.click(box.x + 40, box.y + 69);  // Exit
      await page.waitForFunction(() => document.querySelectorAll('#world-runs li.refused').length === 2,
                                 {timeout: 10000});
      const lines = await runLine();
      assert.equal(lines.length, 2, lines.join('\n'));
      lines.forEach((line) => assert.match(line, refused));
      const tables = await (await fetch(`${strict.address}/api/v1/levels/beginner`)).json();
      assert.deepEqual(tables.entries, []);
      // Chromium reports the refusal's status as a resource that failed.
      problems.splice(0, problems.length, ...problems.filter((p) => !/status of 422/.test(p)));
    } finally {
      strict.stop();
    }
  }],
  ['a ticket that does not come within half a second leaves the game offline, never sent', async () => {
    await openWorld();  // the switch is still on
    const runsSent = () => requests.filter((url) => url.endsWith('/api/v1/runs')).length;
    const sentBefore = runsSent();
    records.hold();  // it takes the connection and answers nothing
    try {
      await page.focus('#keys');
      await page.keyboard.press('F2');
      await page.waitForFunction(() => /not entered: no ticket came within half a second/.test(
          document.getElementById('world-runs').textContent), {timeout: 10000});
    } finally {
      records.letGo();
    }
    // The game goes on offline, on the page's own calendar, and ends unsent.
    await winUnnamed();
    await page.keyboard.press('F2');
    await levelReady(1);
    await panelReady();
    assert.equal(runsSent(), sentBefore);
    assert.deepEqual((await api('levels/beginner')).entries.map((e) => e.name), ['Ann <b>&amp;']);
    // The ticket given up on.
    problems.splice(0, problems.length, ...problems.filter((p) => !/api\/v1\/tickets: net::ERR_ABORTED|NS_BINDING_ABORTED/.test(p)));
  }],
  ['the panel goes below the game on a phone held upright', async () => {
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await openWorld();
    const place = await page.evaluate(() => {
      const frame = document.getElementById('screen').getBoundingClientRect();
      const world = document.getElementById('world').getBoundingClientRect();
      return {frameBottom: frame.bottom, frameRight: frame.right, worldTop: world.top, worldWidth: world.width};
    });
    assert.ok(place.worldTop >= place.frameBottom, JSON.stringify(place));
    assert.ok(place.worldWidth <= 390, JSON.stringify(place));
    await page.evaluate(() => document.getElementById('world').scrollIntoView());
    await page.screenshot({path: path.join(scratch, 'world-phone.png')});
    await page.setViewport(kDesktop);
  }],
];

await runCases(cases);
