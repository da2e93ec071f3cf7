// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page around the program: the score file's links, the list of kept
// replays and the ways to watch one, and what it says while watching. It
// comes after the program's script, whose parts it uses; the program
// starts only once its files are fetched, after this has run.
Object.assign(Module, {
  onSharedRecords: function () {
    say('The game is open in another tab, which keeps the records: ' +
        'results of this tab are not kept.');
    document.getElementById('load').disabled = true;
  },
  onReplaysChanged: function () { listReplays(); },
  onRecordsNotKept: function () {
    say('This browser keeps nothing (its storage is off or full): the records of this page are ' +
        'lost when it closes. Download the score file to keep them.');
  },
  onTitle: function (title) { if (Module.pmWatch.now) tellWatching(title); },
  onHide: function () {
    if (Module.pmWatch.now) tellWatching('the replay is closed');
    else closed();
  },
  // The live region: the status line and each dialog's text, said politely.
  onSpoken: function (text) { element('spoken').textContent = text; },
  onWatchProblem: function (text) { element('replay-line').textContent = text; },
});

// Game, Exit: the program has ended and saved; the page says so, gives up
// the records for another tab, and offers a new game.
function closed() {
  element('play-area').hidden = true;
  element('closed').hidden = false;
  element('spoken').textContent = '';
  if (Module.pmRecords.holdsRecords()) element('closed-text').textContent = 'The game is closed; your results are kept.';
  Module.pmRecords.release();
  element('play-again').focus();
}
element('play-again').addEventListener('click', function () { location.reload(); });

function say(text) { document.getElementById('note').textContent = text; }

function element(id) { return document.getElementById(id); }

function download(bytes, name) {
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = name;
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
}

function chooseFile(input, use) {
  input.addEventListener('change', function (e) {
    var file = e.target.files[0];
    if (file) file.arrayBuffer().then(function (buffer) { use(file.name, new Uint8Array(buffer)); });
  });
}

// The score file.
element('download').addEventListener('click', function () {
  var bytes = Module.pmRecords.read();
  if (!bytes) { say('There is no score file yet: finish a game first.'); return; }
  download(bytes, 'pmSkreel.Scr');
});
element('load').addEventListener('click', function () { element('file').click(); });
chooseFile(element('file'), function (name, bytes) {
  var problem = Module.pmRecords.load(bytes);
  if (problem) say(name + ': ' + problem);
  else location.reload();
});
element('file').addEventListener('click', function () { element('file').value = ''; });
// The records a loaded file replaced.
element('backup').hidden = !Module.pmRecords.backup();
element('download-backup').addEventListener('click', function () {
  download(Module.pmRecords.backup(), 'pmSkreel.Scr.bak');
});

// Replays.
function watch(name, bytes) {
  if (!Module.pmWatch.handOver(name, bytes))
    say('This browser cannot hold "' + name + '" for watching: it is too large.');
}

var replayLinks = [];  // the list's Blob URLs, freed when it is made anew
function listReplays() {
  replayLinks.forEach(URL.revokeObjectURL);
  replayLinks = [];
  var list = element('replay-list');
  list.textContent = '';
  var names = Module.pmReplays.names();
  element('no-replays').hidden = names.length > 0;
  names.forEach(function (name) {
    var bytes = Module.pmReplays.read(name);
    if (!bytes) return;
    var item = document.createElement('li');
    var label = document.createElement('span');
    label.className = 'replay-name';
    label.textContent = name;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    link.textContent = 'download';
    replayLinks.push(link.href);
    var button = document.createElement('button');
    button.className = 'link';
    button.textContent = 'watch';
    button.addEventListener('click', function () { watch(name, bytes); });
    item.append(label, link, ' · ', button);
    list.append(item);
  });
}
listReplays();

element('choose-replay').addEventListener('click', function () { element('replay-file').click(); });
chooseFile(element('replay-file'), watch);
document.addEventListener('dragover', function (e) {
  if (e.dataTransfer.types.includes('Files')) e.preventDefault();
});
document.addEventListener('drop', function (e) {
  var file = e.dataTransfer.files[0];
  if (!file) return;
  e.preventDefault();
  file.arrayBuffer().then(function (buffer) { watch(file.name, new Uint8Array(buffer)); });
});

// Offline: the service worker keeps the page. A newer build served makes
// a new worker, whose files the next load runs.
if ('serviceWorker' in navigator) {
  var hadWorker = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.register('service-worker.js').catch(function (e) {
    console.warn('pmSkreel: no offline play: ' + e);
  });
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (hadWorker) say('A newer version of the game is ready: it starts when the page is loaded again.');
  });
}

// Watching: the line above the game says what is watched and how (the
// program's title: the speed, paused or ended).
function tellWatching(state) {
  element('replay-line').textContent = 'Watching the replay ' + Module.pmWatch.now.name + (state ? ': ' + state : '');
}
if (Module.pmWatch.now) {
  var refused = Module.pmWatch.now.refused;
  element('watching').hidden = false;
  element('watch-keys').hidden = Boolean(refused);
  element('play-keys').hidden = true;
  if (refused) element('replay-line').textContent = refused;
  else tellWatching('');
  element('play').addEventListener('click', function () { Module.pmWatch.backToPlaying(); });
}

// Full screen where the browser allows it, and the browser's offer to
// install the page as an app, when it makes one.
(function () {
  var full = element('full-screen');
  if (document.fullscreenEnabled) {
    full.hidden = false;
    full.addEventListener('click', function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(function (e) { say('No full screen: ' + e.message); });
    });
    document.addEventListener('fullscreenchange', function () {
      full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    });
  }
  var install = element('install');
  var offer = null;
  window.addEventListener('beforeinstallprompt', function (e) {
    e.preventDefault();
    offer = e;
    install.hidden = false;
  });
  install.addEventListener('click', function () {
    if (!offer) return;
    install.hidden = true;
    offer.prompt();
    offer = null;
  });
  window.addEventListener('appinstalled', function () { install.hidden = true; });
})();
