// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The world records: a records server serving this page says so in the
// page's world.json (the page's own folder holds one that names none, so
// that a plain web host, or no network, means no world records and the
// page plays as ever). With a server, and the player's "enter my runs"
// switch on (off until turned on, kept in local storage), every game
// start takes a ticket (the program waits for it, half a second at most,
// its last picture staying): the game's first board is the ticket's
// calendar second. When the game is over, its replay, as the program
// recorded it into its replays folder, is sent with the ticket in the
// background. A game without a ticket is played offline and never sent.
//
// Which file is which game: the program begins a game's recording at the
// clock reading of the batch in which it started, so a replay belongs to
// the last game begun at or before the clock its header names. The
// program writes a game's recording at the end of a batch, just before it
// waits: so at each wait, a game is over when its recording says Caught
// and no dialog is open, or when a later game has started (the write of
// the batch in which it did was its last; none at all: the hero never
// moved); and every game is over when the program has ended.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmWorld = (function () {
  var switchKey = 'pmSkreel/world/enter';
  var nameKey = 'pmSkreel/world/name';
  var replayFolder = '/records/replays/';
  var ticketWait = 500;  // ms the program waits for a ticket
  var mostNameBytes = 32;
  var api = null;        // the server's path, e.g. /api/v1, once it answered
  var games = [];        // every game begun here, the latest last
  var dialogOpen = false;
  var ended = false;     // the program has ended: every game is over

  function tell(game) {
    if (Module.onWorldRun) Module.onWorldRun(game);
  }
  function stored(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }
  function store(key, value) {
    try { localStorage.setItem(key, value); } catch (e) { /* kept for this visit only */ }
  }

  // Resolves with the answer's status and JSON body; rejects on no answer.
  function ask(method, path, body, signal) {
    if (api === null) return Promise.reject(new Error('no records server'));
    var init = {method: method, credentials: 'same-origin', redirect: 'error', cache: 'no-store',
                signal: signal};
    if (body !== undefined) {
      init.headers = {'content-type': 'application/json'};
      init.body = JSON.stringify(body);
    }
    return fetch(api + path, init).then(function (response) {
      return response.json().catch(function () { return null; }).then(function (json) {
        return {status: response.status, body: json};
      });
    });
  }

  // A path of this origin, nothing that leads elsewhere (//host, a scheme).
  function ownPath(text) { return typeof text === 'string' && /^\/(?!\/)[A-Za-z0-9\/_.-]*$/.test(text); }

  var found = Module.pmWatch.now ? Promise.resolve(null) :
    fetch('world.json', {cache: 'no-store', credentials: 'same-origin', redirect: 'error'})
        .then(function (response) { return response.ok ? response.json() : {}; })
        .then(function (said) {
          if (!said || !ownPath(said.api)) return null;
          api = said.api.replace(/\/$/, '');
          return ask('GET', '/daily').then(function (answer) {
            if (answer.status !== 200 || !answer.body || !Array.isArray(answer.body.boards)) throw new Error();
            return answer.body;
          });
        })
        .catch(function () { api = null; return null; });

  function entering() { return stored(switchKey) === 'on'; }

  // The first line at which the score file differs from the records the
  // game started with gives the name typed for a record; a best time
  // changes its own line, a top-20 entry moves those below it.
  function typedName(header) {
    var records = Module.pmRecords.read();
    if (!records) return '';
    var now = new TextDecoder().decode(records).split('\r\n');
    var name = '';
    for (var line = 1; line < now.length; ++line) {
      var then = header.scores[line] || '0 ';
      if (now[line - 1] !== then) {
        name = now[line - 1].replace(/^\s*\d+ /, '');
        if (line <= 60) break;  // the top-20 tables come first
      }
    }
    return name;
  }
  // The name as the tables take it: no control characters, at most 32
  // bytes of UTF-8 (whole characters).
  function tableName(name) {
    var clean = Array.from(String(name).replace(/[\u0000-\u001f\u007f]/g, '').trim());
    var encoder = new TextEncoder();
    while (encoder.encode(clean.join('')).length > mostNameBytes) clean.pop();
    return clean.join('');
  }

  function headerOf(text) {
    var header = {scores: {}};
    var lines = text.split('\n');
    for (var i = 0; i < lines.length && lines[i].startsWith('#'); ++i) {
      var line = lines[i], part;
      if ((part = /^# start calendar (-?\d+) clock (\d+) skill (\w+)$/.exec(line))) {
        header.calendar = Number(part[1]);
        header.clock = Number(part[2]);
      } else if ((part = /^# score (\d+) (.*)$/.exec(line))) {
        header.scores[Number(part[1])] = part[2];
      } else if ((part = /^# end (\w+) (\w+) (\d+)$/.exec(line))) {
        header.state = part[1];
        header.level = Number(part[3]);
      }
    }
    return header;
  }

  // The game a recording begun at `clock` belongs to.
  function gameAt(clock) {
    var best = null, nearest = Infinity;
    games.forEach(function (game) {
      var after = (clock - game.clock) >>> 0;  // the program's clock wraps at 2^32 ms
      if (after < 0x80000000 && after < nearest) { best = game; nearest = after; }
    });
    return best;
  }

  function send(game) {
    game.final = true;
    if (game.header.calendar !== game.calendar) {
      game.state = 'not sent';
      game.why = 'its first board is not the ticket\'s';
      return tell(game);
    }
    var name = tableName(typedName(game.header)) || tableName(stored(nameKey) || '');
    if (!name) {
      game.state = 'not sent';
      game.why = 'no name to enter it under: type one in the panel';
      return tell(game);
    }
    game.name = name;
    game.state = 'sending';
    tell(game);
    ask('POST', '/runs', {ticket: game.ticket, name: name, replay: game.text})
        .then(function (answer) {
          if (answer.status === 201 && answer.body) {
            game.state = 'ranked';
            game.ranks = Array.isArray(answer.body.ranks) ? answer.body.ranks : [];
          } else {
            game.state = 'refused';
            game.why = (answer.body && typeof answer.body.error === 'string') ? answer.body.error
                                                                             : 'the server answered ' + answer.status;
          }
        }, function (e) {
          game.state = 'not sent';
          game.why = 'the server did not answer (' + e.message + ')';
        })
        .then(function () { tell(game); });
  }

  function unplayed(game) {
    game.final = true;
    game.state = 'not sent';
    game.why = 'the hero never moved';
    tell(game);
  }
  // At a wait of the program, or once it has ended.
  function decide() {
    games.forEach(function (game) {
      if (game.final || !game.ticket) return;
      if (game.text === null) {
        if (game.closing || ended) unplayed(game);
      } else if (game.closing || ended || (game.header.state === 'Caught' && !dialogOpen)) {
        send(game);
      }
    });
  }

  function arrived(path) {
    var full;
    try { full = FS.lookupPath(path).path; } catch (e) { return; }
    if (!full.startsWith(replayFolder)) return;
    var text;
    try {
      text = new TextDecoder('utf-8', {fatal: true}).decode(FS.readFile(full));
    } catch (e) {
      return;  // not the program's: it writes UTF-8
    }
    var header = headerOf(text);
    var game = header.clock === undefined ? null : gameAt(header.clock);
    if (!game || !game.ticket || game.final) return;
    game.text = text;
    game.header = header;
  }

  function follow() {
    var rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      arrived(to);
    };
    var said = Module.pmDisplay.state;
    Module.pmDisplay.state = function (dialog) {
      dialogOpen = dialog;
      return said.apply(this, arguments);
    };
    var wait = Module.pmDisplay.wait;
    Module.pmDisplay.wait = function () {
      decide();
      return wait.apply(this, arguments);
    };
  }

  function offline(game, why) {
    game.state = 'offline';
    game.why = why;
    tell(game);
    return null;
  }

  return {
    start: function () { if (!Module.pmWatch.now) follow(); },
    // Resolves with the day's tables when a server answered, else null.
    found: function () { return found; },
    entering: entering,
    // The games begun in this visit, the earliest first.
    games: function () { return games.slice(); },
    setEntering: function (on) { store(switchKey, on ? 'on' : 'off'); },
    name: function () { return stored(nameKey) || ''; },
    setName: function (name) { store(nameKey, tableName(name)); },
    // GET of the server's `path`, e.g. /top20/beginner.
    get: function (path) { return ask('GET', path); },
    // The program: a game starts at `skill` ('beginner', ...) and `level`.
    // Resolves with its ticket's calendar second, or null: no ticket, the
    // game is played offline.
    gameStarts: function (skill, level) {
      games.forEach(function (earlier) { earlier.closing = true; });
      var game = {clock: Math.floor(performance.now()) >>> 0, skill: skill, level: level, begun: new Date(),
                  ticket: null, calendar: null, text: null, header: null, state: 'playing', final: false};
      games.push(game);
      if (games.length > 50) games.shift();
      if (Module.pmWatch.now || !entering()) {
        tell(game);
        return Promise.resolve(null);
      }
      var controller = new AbortController();
      return new Promise(function (resolve) {
        var settled = false;
        // The first of ticket, refusal and deadline decides; a ticket that
        // comes later stays unused.
        function settle(ticket, why) {
          if (settled) return;
          settled = true;
          clearTimeout(timer);
          if (ticket === null) {
            resolve(offline(game, why + ': the game is played offline'));
            controller.abort();
            return;
          }
          game.ticket = ticket.ticket;
          game.calendar = ticket.calendar;
          tell(game);
          resolve(ticket.calendar);
        }
        var timer = setTimeout(function () { settle(null, 'no ticket came within half a second'); }, ticketWait);
        var body = {skill: skill};
        if (level > 1) body.level = level;
        found.then(function (tables) {
          if (!tables) return settle(null, 'no records server answered');
          return ask('POST', '/tickets', body, controller.signal).then(function (answer) {
            var ticket = answer.body || {};
            if (answer.status !== 201 || typeof ticket.ticket !== 'string' || !Number.isSafeInteger(ticket.calendar))
              return settle(null, 'the server gave no ticket (' + answer.status + ')');
            settle(ticket, '');
          });
        }).catch(function () { settle(null, 'the server did not answer'); });
      });
    },
    // The program has ended, its last game written.
    programEnded: function () {
      ended = true;
      decide();
    },
  };
})();
Module.preRun = (Module.preRun || []).concat([function () { Module.pmWorld.start(); }]);
