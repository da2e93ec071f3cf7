// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Watching a replay: the page runs the program on a replay file
// (`--replay PATH`) instead of a game. The file is named in the page's
// address (?replay=NAME, a file of the page's own folder), or was handed
// over in this tab's session storage by the page itself, just before the
// reload that watches it (a stored replay's Watch button, a file dropped or
// chosen). The program's arguments are fixed before it starts, so this is
// decided as the script loads; a reload after watching plays again.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmWatch = (function () {
  var handOverKey = 'pmSkreel/watch';
  var folder = '/watching';
  // The largest replay file the program reads.
  var largest = 16 * 1024 * 1024;

  // A file of the page's folder and no other: no folder, no scheme, no
  // hidden or dots-only name.
  function plainName(name) { return /^[A-Za-z0-9_-][A-Za-z0-9._-]*\.pmreplay$/.test(name); }
  // The name the file takes in the program's file system: the viewer's own
  // file may be called anything.
  function fileName(name) {
    var plain = name.replace(/[^A-Za-z0-9._-]/g, '_');
    return plainName(plain) ? plain : 'chosen.pmreplay';
  }
  // The page's address without the replay it names: the game.
  function playAddress() {
    var query = new URLSearchParams(location.search);
    query.delete('replay');
    var rest = query.toString();
    return location.pathname + (rest ? '?' + rest : '');
  }

  function handedOver() {
    try {
      var text = sessionStorage.getItem(handOverKey);
      if (text === null) return null;
      sessionStorage.removeItem(handOverKey);
      var given = JSON.parse(text);
      return typeof given.name === 'string' && typeof given.data === 'string' ? given : null;
    } catch (e) {
      return null;
    }
  }

  function watch(name, load) {
    var path = folder + '/' + fileName(name);
    Module.arguments = ['--replay', path];
    return {
      name: name,
      start: function () {
        FS.mkdir(folder);
        load(path);
      },
    };
  }
  function fetchFromFolder(name) {
    return watch(name, function (path) {
      addRunDependency('replay');
      fetch(name, {credentials: 'same-origin', redirect: 'error', cache: 'no-store'})
          .then(function (response) {
            if (!response.ok) throw new Error('the page\'s folder answered ' + response.status);
            return response.arrayBuffer();
          })
          .then(function (buffer) {
            if (buffer.byteLength > largest) throw new Error('the file is larger than 16 MiB');
            FS.writeFile(path, new Uint8Array(buffer));
            removeRunDependency('replay');
          })
          .catch(function (e) {
            // The program never starts: there is nothing to watch.
            if (Module.onWatchProblem) Module.onWatchProblem('Cannot watch "' + name + '": ' + e.message + '.');
          });
    });
  }

  function decide() {
    var handed = handedOver();
    if (handed) {
      return watch(handed.name, function (path) {
        FS.writeFile(path, Module.pmBytes.fromBinary(handed.data));
      });
    }
    var asked = new URLSearchParams(location.search).get('replay');
    if (asked === null) return null;
    if (plainName(asked)) return fetchFromFolder(asked);
    Module.noInitialRun = true;
    return {refused: 'Refused to watch "' + asked + '": the page watches only a replay file of its ' +
                     'own folder, named with letters, digits, - _ and . and ending .pmreplay.'};
  }

  return {
    // What this page watches ({name, start} or {refused}), or null: a game.
    now: decide(),
    // Reloads the page to watch `bytes`; false when this tab cannot hold
    // them for the reload.
    handOver: function (name, bytes) {
      try {
        sessionStorage.setItem(handOverKey, JSON.stringify({name: name, data: Module.pmBytes.toBinary(bytes)}));
      } catch (e) {
        return false;
      }
      location.assign(playAddress());
      return true;
    },
    backToPlaying: function () { location.assign(playAddress()); },
    isPlainName: plainName,
  };
})();
if (Module.pmWatch.now && Module.pmWatch.now.start)
  Module.preRun = (Module.preRun || []).concat([function () { Module.pmWatch.now.start(); }]);
