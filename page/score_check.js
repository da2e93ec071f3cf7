// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A file offered to the page as its score file, checked before it replaces
// the kept records: what the desktop writes (660 records, each a decimal
// number after any white space, then a space and a name, every line
// ended; a byte order mark at the start allowed), read as the desktop's
// reader reads it. A file that is not one (a picture, a file cut short) is
// refused: loaded, it would stand in for every record the page keeps.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmScoreCheck = (function () {
  var kRecords = 660;
  var kMostBytes = 16 << 20;
  return {
    // What is wrong with `bytes` as a score file, or null when nothing is.
    problem: function (bytes) {
      if (bytes.length > kMostBytes) return 'it is far too large for a score file';
      var text = Module.pmBytes.toBinary(bytes);
      if (text.startsWith('\xEF\xBB\xBF')) text = text.slice(3);
      if (text.length === 0) return 'it is empty';
      var lines = text.split('\n');
      var cut = lines.pop() !== '';  // what follows the last line end
      for (var i = 0; i < lines.length && i < kRecords; ++i) {
        if (!/^[ \t\v\f\r]*[0-9]+( |\r?$)/.test(lines[i]))
          return 'line ' + (i + 1) + ' is not a record (a number, a space and a name)';
      }
      if (cut) return 'its last line is cut short: the file is cut short';
      if (lines.length < kRecords)
        return 'it holds ' + lines.length + ' of the ' + kRecords + ' records: the file is cut short';
      if (lines.length > kRecords) return 'it has more than ' + kRecords + ' lines';
      return null;
    },
  };
})();
