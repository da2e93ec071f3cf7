// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The bar that shows while the page loads: the program and its files
// until the first picture, a piece of glyphs fetched later. The runtime
// tells the data's progress through setStatus ("... (loaded/total)");
// before that, and for a piece, the bar only says that something comes.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmLoading = (function () {
  var pending = 1;  // the program itself, until its first picture
  function bar() { return document.getElementById('loading'); }
  function show() {
    var b = bar();
    if (b) b.hidden = pending === 0;
  }
  return {
    begin: function () { ++pending; show(); },
    end: function () { pending = Math.max(0, pending - 1); show(); },
    progress: function (loaded, total) {
      var b = bar();
      if (!b || !total) return;
      b.max = total;
      b.value = loaded;
    },
  };
})();
Module.setStatus = function (text) {
  var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
  if (parts) Module.pmLoading.progress(Number(parts[1]), Number(parts[2]));
};
