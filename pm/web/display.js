// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page's side of the browser display (web_display.cpp): the canvas the
// frame is shown on, the input of the page queued for the program, and the
// waits that let the browser run while the program blocks.
Module.pmDisplay = (function () {
  var canvas = null;     // what the player sees, at whole device pixels
  var picture = null;    // the frame at one pixel a pixel
  var scale = 1;
  var frameWidth = 0, frameHeight = 0;
  var queue = [];
  var wake = null;       // resolves the program's wait
  var sleeper = null;    // ends the program's sleep early: the page goes away
  var leaving = false;   // the page went away: no timer or frame comes again
  var textInput = null;  // takes typed text: dead keys, compose, any script

  function wakeUp(frameTick) {
    if (wake) { var w = wake; wake = null; w(frameTick); }
  }
  function push(event) {
    queue.push(event);
    wakeUp(0);
  }
  function altGraph(e) {
    return e.code === 'AltRight' || (e.getModifierState && e.getModifierState('AltGraph'));
  }
  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
           (e.altKey && !altGraph(e) ? 8 : 0) |
           (e.getModifierState && e.getModifierState('NumLock') ? 16 : 0);
  }
  // Keys that type text go on to the text input; every other key is the
  // program's alone (no scrolling, no browser menu on Alt or F10).
  function typesText(e) {
    return e.key.length <= 2 && [...e.key].length === 1 &&
           !e.ctrlKey && !(e.altKey && !altGraph(e));
  }
  function onKey(e, up) {
    if (e.isComposing || e.key === 'Dead' || e.key === 'Process') return;
    var types = typesText(e);
    push({kind: 'key', code: e.code, mods: modifiers(e) | (types ? 32 : 0), up: up, repeat: e.repeat,
          ch: [...e.key].length === 1 ? e.key.codePointAt(0) : 0});
    if (!types) e.preventDefault();
  }
  function framePoint(e) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * frameWidth / r.width);
    var y = frameHeight - 1 - Math.floor((e.clientY - r.top) * frameHeight / r.height);
    return {x: x, y: y};
  }
  function onMouse(kind, e) {
    var p = framePoint(e);
    push({kind: kind, x: p.x, y: p.y, wheel: 0});
    if (kind !== 'move') { e.preventDefault(); textInput.focus(); }
  }
  function layOut() {
    var ratio = window.devicePixelRatio || 1;
    scale = Math.max(1, Math.floor(ratio));
    canvas.width = frameWidth * scale;
    canvas.height = frameHeight * scale;
    canvas.style.width = (frameWidth * scale / ratio) + 'px';
    canvas.style.height = (frameHeight * scale / ratio) + 'px';
    var ctx = canvas.getContext('2d');
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  return {
    open: function () {
      canvas = document.getElementById('screen');
      if (!canvas) return false;
      textInput = document.getElementById('keys');
      picture = document.createElement('canvas');
      textInput.addEventListener('keydown', function (e) { onKey(e, false); });
      textInput.addEventListener('keyup', function (e) { onKey(e, true); });
      textInput.addEventListener('input', function () {
        if (textInput.value) push({kind: 'text', text: textInput.value});
        textInput.value = '';
      });
      canvas.addEventListener('mousedown', function (e) { if (e.button === 0) onMouse('down', e); });
      window.addEventListener('mouseup', function (e) { if (e.button === 0 && frameWidth) onMouse('up', e); });
      canvas.addEventListener('mousemove', function (e) { onMouse('move', e); });
      canvas.addEventListener('wheel', function (e) {
        var p = framePoint(e);
        push({kind: 'wheel', x: p.x, y: p.y, wheel: e.deltaY < 0 ? 1 : -1});
        e.preventDefault();
      }, {passive: false});
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      // Leaving or reloading the page is the frame's close.
      // A page that goes away runs no timer again: a sleep ends at once, so
      // that the program ends in order (and saves) while the page is there.
      // Every wait after that returns at once too: a pause is slept in
      // slices, and each slice would otherwise wait for ever.
      window.addEventListener('pagehide', function () {
        leaving = true;
        push({kind: 'close'});
        if (sleeper) sleeper();
      });
      window.addEventListener('resize', function () { if (frameWidth) layOut(); });
      textInput.focus();
      return true;
    },
    show: function (width, height) {
      frameWidth = width;
      frameHeight = height;
      picture.width = width;
      picture.height = height;
      layOut();
      canvas.style.visibility = 'visible';
    },
    hide: function () {
      canvas.style.visibility = 'hidden';
      if (Module.onHide) Module.onHide();
    },
    // The window's title: the page's, and the page's to show.
    title: function (text) {
      document.title = text;
      if (Module.onTitle) Module.onTitle(text);
    },
    // RGBA rows of the rectangle at `pointer`.
    present: function (pointer, left, top, width, height) {
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
      picture.getContext('2d').putImageData(new ImageData(pixels, width, height), left, top);
      var ctx = canvas.getContext('2d');
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(picture, left, top, width, height,
                    left * scale, top * scale, width * scale, height * scale);
      if (Module.onPresent) Module.onPresent();
    },
    // Resolves with 1 on a screen frame (when asked for), 0 on input or
    // when `timeoutMs` (negative: none) passed.
    wait: function (wantsFrame, timeoutMs) {
      if (Module.onIdle) Module.onIdle();
      if (queue.length || leaving) return Promise.resolve(0);
      return new Promise(function (resolve) {
        var timer = timeoutMs >= 0 ? setTimeout(function () { wakeUp(0); }, timeoutMs) : 0;
        var frame = wantsFrame ? requestAnimationFrame(function () { wakeUp(1); }) : 0;
        wake = function (tick) {
          if (timer) clearTimeout(timer);
          if (frame) cancelAnimationFrame(frame);
          resolve(tick);
        };
      });
    },
    sleep: function (ms) {
      if (leaving) return Promise.resolve();
      return new Promise(function (resolve) {
        var timer = setTimeout(function () { sleeper(); }, ms);
        sleeper = function () { clearTimeout(timer); sleeper = null; resolve(); };
      });
    },
    next: function () { return queue.shift(); },
    calendar: function () {
      var fixed = new URLSearchParams(location.search).get('calendar');
      return fixed !== null && /^\d+$/.test(fixed) ? Number(fixed) : Math.floor(Date.now() / 1000);
    },
    beep: function (frequency, ms) {
      try {
        var audio = Module.pmAudio || (Module.pmAudio = new AudioContext());
        var tone = audio.createOscillator();
        var level = audio.createGain();
        level.gain.value = 0.1;
        tone.frequency.value = frequency;
        tone.connect(level).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + ms / 1000);
      } catch (e) {
        // A page without sound plays on silently.
      }
    },
  };
})();
