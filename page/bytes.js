// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// A file's bytes as a string of one character a byte, the form the
// browser's storage keeps (local and session storage hold strings only).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.pmBytes = {
  toBinary: function (bytes) {
    var text = '';
    // In slices: one call with a whole file's bytes overflows the stack.
    for (var i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  },
  fromBinary: function (text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  },
};
