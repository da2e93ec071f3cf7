// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The replays the program keeps beside the score file, in /records/replays,
// kept across visits the way the score file is: in local storage, which
// has written a file before the call returns, so that the replay the
// program saves as the page goes away is kept too. One key a file, its
// bytes one character a byte. They are put into the folder before the
// program starts; a file the program renames into the folder (its way of
// saving one) is kept, one it removes from there is dropped, so that the
// program's own choice of what to keep is the page's.
//
// Replays share the origin's storage with the score file: they may fill no
// more than a budget below the quota. A replay that does not fit is simply
// not kept; the game and the score file never notice. A second tab, or a
// page watching a replay, keeps nothing (records.js).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmReplays = (function () {
  var folder = '/records/replays';
  var prefix = 'pmSkreel/replays/';
  // Characters: Chromium holds about 5.2 million an origin.
  var budget = 4000000;

  function changed() {
    if (Module.onReplaysChanged) Module.onReplaysChanged();
  }
  function storedNames() {
    var names = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.startsWith(prefix)) names.push(key.slice(prefix.length));
      }
    } catch (e) {
      // Storage that is off holds no replays.
    }
    // The names begin with the date and time, and a count after it for
    // the games begun in the same second: the latest first.
    return names.sort(function (a, b) { return later(b, a); });
  }
  // Negative, zero or positive as a was begun before, with or after b.
  function later(a, b) {
    var x = beginning(a), y = beginning(b);
    if (x.stamp !== y.stamp) return x.stamp < y.stamp ? -1 : 1;
    if (x.count !== y.count) return x.count - y.count;
    return a < b ? -1 : a > b ? 1 : 0;
  }
  function beginning(name) {
    var found = /^(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)(?:-(\d+))?_/.exec(name);
    return found ? {stamp: found[1], count: Number(found[2] || 1)} : {stamp: name, count: 0};
  }
  function stored(name) {
    try {
      var text = localStorage.getItem(prefix + name);
      return text === null ? null : Module.pmBytes.fromBinary(text);
    } catch (e) {
      return null;
    }
  }
  function roomFor(name, size) {
    var used = 0;
    storedNames().forEach(function (other) {
      if (other !== name) used += prefix.length + other.length + localStorage.getItem(prefix + other).length;
    });
    return used + prefix.length + name.length + size <= budget;
  }
  function keep(name, bytes) {
    if (!Module.pmRecords.holdsRecords()) return;
    try {
      if (!roomFor(name, bytes.length)) throw new Error('more than the ' + budget + ' characters given to replays');
      localStorage.setItem(prefix + name, Module.pmBytes.toBinary(bytes));
    } catch (e) {
      console.warn('pmSkreel: the replay ' + name + ' could not be kept: ' + e);
    }
    changed();
  }
  function drop(name) {
    if (!Module.pmRecords.holdsRecords()) return;
    try {
      localStorage.removeItem(prefix + name);
    } catch (e) {
      return;
    }
    changed();
  }
  // The replay's name when `path` is one in the folder, else null.
  function replayAt(path) {
    var full;
    try {
      full = FS.lookupPath(path).path;
    } catch (e) {
      return null;
    }
    var name = full.slice(folder.length + 1);
    return full.startsWith(folder + '/') && Module.pmWatch.isPlainName(name) ? name : null;
  }

  function follow() {
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var left = replayAt(from);
      rename(from, to);
      var arrived = replayAt(to);
      if (left !== null && left !== arrived) drop(left);
      if (arrived !== null) keep(arrived, FS.readFile(to));
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var gone = replayAt(path);
      unlink(path);
      if (gone !== null) drop(gone);
    };
  }

  return {
    start: function () {
      if (Module.pmWatch.now) return;
      FS.createPath('/', folder, true, true);
      storedNames().forEach(function (name) {
        var bytes = stored(name);
        if (bytes && Module.pmWatch.isPlainName(name)) FS.writeFile(folder + '/' + name, bytes);
      });
      follow();
    },
    // The kept replays' names, the latest first.
    names: storedNames,
    // A kept replay's bytes, or null.
    read: stored,
  };
})();
Module.preRun = (Module.preRun || []).concat([function () { Module.pmReplays.start(); }]);
