// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The "World records" panel (world.js talks to the server): shown only
// when this page's records server answered. Its tables are those of the
// skill being played (or the one chosen above them), each entry with a
// link that watches its replay here; its list says what became of each
// game entered. Everything the server sends is shown as text, never as
// markup: the names are anybody's.
(function () {
  var world = Module.pmWorld;
  var skills = {beginner: 'Beginner', intermediate: 'Intermediate', expert: 'Expert'};
  var shown = 'beginner';
  var runsShown = 5;
  var runs = [];  // the games of this visit, the latest first
  function element(id) { return document.getElementById(id); }

  function cell(row, text, className) {
    var td = document.createElement('td');
    td.textContent = text;
    if (className) td.className = className;
    row.append(td);
    return td;
  }
  function seconds(ms) { return (Number(ms) / 1000).toFixed(3) + ' s'; }
  function day(date) { return typeof date === 'string' ? date.slice(0, 10) : ''; }

  // Watching a table's run: its replay fetched from the server and handed
  // to the page, which reloads to watch it.
  function watchLink(replay) {
    var found = typeof replay === 'string' && /^\/(?!\/)[A-Za-z0-9\/_.-]*\/runs\/(\d+)\/replay$/.exec(replay);
    if (!found) return document.createTextNode('');
    var link = document.createElement('a');
    link.href = replay;
    link.textContent = 'watch';
    link.className = 'watch';
    link.addEventListener('click', function (e) {
      e.preventDefault();
      fetch(replay, {credentials: 'same-origin', redirect: 'error', cache: 'no-store'})
          .then(function (response) {
            if (!response.ok) throw new Error('the server answered ' + response.status);
            return response.arrayBuffer();
          })
          .then(function (buffer) { watch('world-' + found[1] + '.pmreplay', new Uint8Array(buffer)); })
          .catch(function (error) { say('The replay cannot be fetched: ' + error.message + '.'); });
    });
    return link;
  }

  function fill(id, entries, columns) {
    var body = element(id).tBodies[0];
    body.textContent = '';
    if (!Array.isArray(entries) || entries.length === 0) {
      var row = body.insertRow();
      var td = cell(row, 'No runs yet.', 'empty');
      td.colSpan = 5;
      return;
    }
    entries.forEach(function (entry, index) {
      var row = body.insertRow();
      columns(row, entry, index + 1);
      row.insertCell().append(watchLink(entry.replay));
    });
  }

  // The panel is busy (aria-busy) while any table is on its way.
  var loading = 0;
  function load(path, use) {
    element('world').setAttribute('aria-busy', String(++loading > 0));
    var skill = shown;
    world.get(path).then(function (answer) {
      if (shown === skill && answer.body) use(answer.body);
    }, function () { /* the tables stay as they were */ }).finally(function () {
      element('world').setAttribute('aria-busy', String(--loading > 0));
    });
  }

  function showTables(skill) {
    shown = skill;
    document.querySelectorAll('#world-skills button').forEach(function (button) {
      button.setAttribute('aria-pressed', String(button.dataset.skill === skill));
    });
    load('/top20/' + skill, function (table) {
      fill('world-top20', table.entries, function (row, entry, rank) {
        cell(row, rank);
        cell(row, entry.name, 'name');
        cell(row, entry.levels, 'figure');
        cell(row, day(entry.date));
      });
    });
    load('/levels/' + skill, function (table) {
      fill('world-levels', table.entries, function (row, entry) {
        cell(row, entry.level);
        cell(row, entry.name, 'name');
        cell(row, seconds(entry.ms), 'figure');
        cell(row, day(entry.date));
      });
    });
    load('/daily', function (daily) {
      if (!Array.isArray(daily.boards)) return;
      var board = daily.boards.filter(function (b) { return b.skill === skill; })[0] || {};
      element('world-daily-title').textContent = 'The day\'s board' +
          (typeof daily.day === 'string' ? ' (' + daily.day + ')' : '');
      fill('world-daily', board.entries, function (row, entry, rank) {
        cell(row, rank);
        cell(row, entry.name, 'name');
        cell(row, entry.level, 'figure');
        cell(row, seconds(entry.ms), 'figure');
      });
    });
  }

  function ordinal(n) { return '#' + n; }
  function ranksText(ranks) {
    var parts = ranks.map(function (rank) {
      if (rank.table === 'top20')
        return ordinal(rank.rank) + ' in the top 20 (' + rank.levels + (rank.levels === 1 ? ' level)' : ' levels)');
      if (rank.table === 'levels') return ordinal(rank.rank) + ' on level ' + rank.level + ' (' + seconds(rank.ms) + ')';
      if (rank.table === 'daily') return ordinal(rank.rank) + ' on the day\'s board';
      return '';
    }).filter(Boolean);
    return parts.length ? parts.join(', ') : 'in no table yet (no level won, no capture after one)';
  }
  function runText(game) {
    switch (game.state) {
      case 'playing': return game.ticket ? 'entered: it is sent when the game is over' : '';
      case 'offline': return 'not entered: ' + game.why;
      case 'sending': return 'being sent as ' + game.name + '…';
      case 'ranked': return 'ranked as ' + game.name + ': ' + ranksText(game.ranks);
      case 'refused': return 'refused: ' + game.why;
      case 'not sent': return 'not sent: ' + game.why;
    }
    return '';
  }
  function listRuns() {
    var list = element('world-runs');
    list.textContent = '';
    runs.slice(0, runsShown).forEach(function (game) {
      var text = runText(game);
      if (!text) return;
      var item = document.createElement('li');
      item.className = 'run ' + game.state.replace(' ', '-');
      var level = game.header && game.header.level ? ', level ' + game.header.level : '';
      item.textContent = skills[game.skill] + ' game of ' + game.begun.toLocaleTimeString() + level + ': ' + text;
      list.append(item);
    });
  }

  var open = false;  // a server answered: the panel shows
  Module.onWorldRun = function (game) {
    if (!open) return;
    if (runs.indexOf(game) < 0) {
      runs.unshift(game);
      // The tables follow the game.
      if (skills[game.skill] && game.skill !== shown) showTables(game.skill);
    }
    listRuns();
    if (game.state === 'ranked') showTables(shown);
  };

  function showName() {
    element('world-name-line').hidden = !element('world-enter').checked;
    element('world-name').value = world.name();
  }

  world.found().then(function (daily) {
    if (!daily) return;
    open = true;
    element('world').hidden = false;
    document.body.classList.add('world');
    element('world-enter').checked = world.entering();
    showName();
    showTables(shown);
    // Games begun before the server answered.
    world.games().forEach(Module.onWorldRun);
  });
  element('world-enter').addEventListener('change', function (e) {
    world.setEntering(e.target.checked);
    showName();
    if (e.target.checked && !world.name()) element('world-name').focus();
  });
  element('world-name').addEventListener('change', function (e) {
    world.setName(e.target.value);
    e.target.value = world.name();
  });
  document.querySelectorAll('#world-skills button').forEach(function (button) {
    button.addEventListener('click', function () { showTables(button.dataset.skill); });
  });
})();
