// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The score file in the browser: pmSkreel.Scr, in the desktop's format, in
// the folder the program starts in, /records. The browser's local storage
// keeps its bytes: they are put into the folder before the program starts
// and written back whenever the program saves the file (its rename of the
// fresh file over the old one): as each record is made and as the program
// ends. So a Download, another tab and a tab that crashes or is discarded
// (which happens without any event) all see every record at once. Local
// storage, not IndexedDB: the program also saves as it ends, which in a
// page is as the page goes away, and Chromium drops IndexedDB writes made
// then, while a local storage write is done before the call returns.
//
// A file loaded in the page replaces the kept records only once it is
// checked (score_check.js) and the records it replaces are kept under a
// second key, the page's backup, which the page offers for download.
//
// Two tabs: the first tab holds the records (a Web Lock); a tab opened
// while another holds them reads them but keeps its results to itself, so
// that neither tab overwrites what the other saved.
//
// A page watching a replay reads the records too (to download them) but
// never keeps a thing: the replay's records are the replay's own.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmRecords = (function () {
  var folder = '/records';
  var name = 'pmSkreel.Scr';
  var path = folder + '/' + name;
  var key = 'pmSkreel/' + name;
  var backupKey = key + '.bak';
  var owner = true;
  var frozen = false;  // a loaded file waits for the reload that reads it

  function encode(bytes) { return btoa(Module.pmBytes.toBinary(bytes)); }
  function decode(text) { return Module.pmBytes.fromBinary(atob(text)); }
  // False when the browser keeps nothing (storage off, or full).
  function keepAt(where, bytes) {
    try {
      localStorage.setItem(where, encode(bytes));
      return true;
    } catch (e) {
      console.warn('pmSkreel: the records could not be kept: ' + e);
      return false;
    }
  }
  function keptAt(where) {
    try {
      var text = localStorage.getItem(where);
      return text === null ? null : decode(text);
    } catch (e) {
      return null;
    }
  }
  function keep(bytes) { return keepAt(key, bytes); }
  function kept() { return keptAt(key); }

  var letGo = null;  // gives up the lock
  function holdLock(done) {
    if (!navigator.locks) { done(true); return; }
    navigator.locks.request('pmSkreel records', {ifAvailable: true}, function (lock) {
      done(lock !== null);
      // Held for as long as the game runs in the page.
      return lock ? new Promise(function (resolve) { letGo = resolve; }) : undefined;
    });
  }

  return {
    start: function () {
      // Whichever of the page's scripts starts first makes the folder.
      FS.createPath('/', folder, true, true);
      FS.chdir(folder);
      var bytes = kept();
      if (bytes) FS.writeFile(path, bytes);
      if (Module.pmWatch.now) {
        owner = false;
        return;
      }
      var rename = FS.rename;
      FS.rename = function (from, to) {
        rename(from, to);
        if (owner && !frozen && FS.lookupPath(to).path === path && !keep(FS.readFile(path)) &&
            Module.onRecordsNotKept)
          Module.onRecordsNotKept();
      };
      addRunDependency('records');
      holdLock(function (held) {
        owner = held;
        if (!held && Module.onSharedRecords) Module.onSharedRecords();
        removeRunDependency('records');
      });
    },
    holdsRecords: function () { return owner; },
    // The game has ended (Exit): another tab may keep the records now,
    // once the program has saved them on its way out.
    release: function () {
      if (letGo) setTimeout(letGo, 0);
    },
    // The score file's bytes, or null when there is none yet.
    read: function () {
      try { return FS.readFile(path); } catch (e) { return null; }
    },
    // Replaces the records with `bytes`, the ones they replace kept as the
    // backup; the page reloads to read them. What went wrong, or null.
    load: function (bytes) {
      var problem = Module.pmScoreCheck.problem(bytes);
      if (problem) return 'This is not a score file, and the records are kept as they were: ' + problem + '.';
      var old = kept();
      if (old && !keepAt(backupKey, old))
        return 'This browser cannot keep the records it has as a backup: the file is not loaded.';
      if (!keep(bytes)) return 'This browser keeps no records: the score file could not be loaded.';
      frozen = true;
      return null;
    },
    // The records a loaded file replaced, or null.
    backup: function () { return keptAt(backupKey); },
  };
})();
Module.preRun = (Module.preRun || []).concat([function () { Module.pmRecords.start(); }]);
