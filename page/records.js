// The score file in the browser: pmSkreel.Scr, in the desktop's format, in
// the folder the program starts in, /records, which is IndexedDB's. It is
// read before the program starts and written back whenever the program
// saves it (its rename of the fresh file over the old one).
//
// Two tabs: the first tab holds the records (a Web Lock); a tab opened
// while another holds them reads them but keeps its results to itself, so
// that neither tab overwrites what the other saved.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmRecords = (function () {
  var folder = '/records';
  var name = 'pmSkreel.Scr';
  var path = folder + '/' + name;
  var owner = true;
  var frozen = false;  // a loaded file waits for the reload that reads it
  var saving = false, again = false;

  function persist() {
    if (!owner || frozen) return;
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('pmSkreel: the records could not be kept: ' + error);
      if (again) { again = false; persist(); }
    });
  }

  function holdLock(done) {
    if (!navigator.locks) { done(true); return; }
    navigator.locks.request('pmSkreel records', {ifAvailable: true}, function (lock) {
      done(lock !== null);
      // Held for as long as the page lives.
      return lock ? new Promise(function () {}) : undefined;
    });
  }

  return {
    start: function () {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      FS.chdir(folder);
      var rename = FS.rename;
      FS.rename = function (from, to) {
        rename(from, to);
        if (FS.lookupPath(to).path === path) persist();
      };
      addRunDependency('records');
      holdLock(function (held) {
        owner = held;
        if (!held && Module.onSharedRecords) Module.onSharedRecords();
        FS.syncfs(true, function (error) {
          if (error) console.warn('pmSkreel: the records could not be read: ' + error);
          removeRunDependency('records');
        });
      });
    },
    holdsRecords: function () { return owner; },
    // The score file's bytes, or null when there is none yet.
    read: function () {
      try { return FS.readFile(path); } catch (e) { return null; }
    },
    // Replaces the records with `bytes`; the page reloads to read them.
    load: function (bytes, then) {
      frozen = true;
      FS.writeFile(path, bytes);
      FS.syncfs(false, function (error) { then(error); });
    },
  };
})();
Module.preRun = (Module.preRun || []).concat([function () { Module.pmRecords.start(); }]);
