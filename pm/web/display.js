// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// The page's side of the browser display (web_display.cpp): the canvas the
// frame is shown on, fitted to the space the page leaves it; the input of
// the page (keys, mouse, touch and the on-screen pad) queued for the
// program; the waits that let the browser run while the program blocks.
Module.pmDisplay = (function () {
  var canvas = null;     // what the player sees
  var picture = null;    // the frame at one pixel a pixel
  var sharp = null;      // the frame enlarged by whole pixels, before a smooth reduction
  var fit = {whole: 1, up: 1, width: 0, height: 0};
  var frameWidth = 0, frameHeight = 0;
  var queue = [];
  var wake = null;       // resolves the program's wait
  var sleeper = null;    // ends the program's sleep early: the page goes away
  var leaving = false;   // the page went away: no timer or frame comes again
  var textInput = null;  // takes typed text: dead keys, compose, any script
  var firstPicture = true;
  // What the program says between two waits (web_display.cpp).
  var state = {dialog: false, typing: false};
  // Frame ticks: at most one each kTickMs, on a screen frame. Every tick
  // wakes the program, whose picture (the running clock) then changes, and
  // each changed picture costs the browser a frame of its own: a phone's
  // battery pays for each. Twenty a second keep the clock running smoothly.
  // A picture that stands still needs fewer still, as on the desktop: after
  // kQuietTicks ticks with nothing shown and no input, ticks come
  // kQuietMs apart, each further quiet tick doubling the gap up to
  // kSlowestMs, until a picture is shown or input comes.
  var kTickMs = 50, kQuietTicks = 30, kQuietMs = 100, kSlowestMs = 1000;
  var lastTick = -Infinity;
  var quietTicks = 0;
  var shownSinceTick = false;
  var touch = (navigator.maxTouchPoints || 0) > 0 ||
              (window.matchMedia && matchMedia('(pointer: coarse)').matches);

  function wakeUp(frameTick) {
    if (wake) { var w = wake; wake = null; w(frameTick); }
  }
  function tickGap() {
    if (quietTicks < kQuietTicks) return kTickMs;
    return Math.min(kSlowestMs, kQuietMs * Math.pow(2, quietTicks - kQuietTicks));
  }
  function push(event) {
    queue.push(event);
    quietTicks = 0;
    wakeUp(0);
  }
  // A key pressed and let go, as the keyboard gives it: how the pad and a
  // swipe step the hero.
  function pressKey(code) {
    push({kind: 'key', code: code, mods: 0, up: false, repeat: false, ch: 0});
    push({kind: 'key', code: code, mods: 0, up: true, repeat: false, ch: 0});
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
  // The browser's own keys stay the browser's: reload, full screen, the
  // developer tools, the address bar, find, zoom, tabs. Tab leaves the game
  // unless a dialog is open, whose fields it moves between.
  function browsersKey(e) {
    if (['F5', 'F11', 'F12'].includes(e.code) || e.metaKey) return true;
    if (e.code === 'Tab') return !state.dialog;
    return e.ctrlKey && !e.altKey &&
           ['KeyR', 'KeyL', 'KeyF', 'KeyT', 'KeyW', 'KeyN', 'Equal', 'Minus', 'Digit0',
            'NumpadAdd', 'NumpadSubtract', 'Numpad0'].includes(e.code);
  }
  function onKey(e, up) {
    if (e.isComposing || e.key === 'Dead' || e.key === 'Process' || browsersKey(e)) return;
    var types = typesText(e);
    push({kind: 'key', code: e.code, mods: modifiers(e) | (types ? 32 : 0), up: up, repeat: e.repeat,
          ch: [...e.key].length === 1 ? e.key.codePointAt(0) : 0});
    if (!types) e.preventDefault();
  }
  function framePoint(clientX, clientY) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((clientX - r.left) * frameWidth / r.width);
    var y = frameHeight - 1 - Math.floor((clientY - r.top) * frameHeight / r.height);
    return {x: Math.max(0, Math.min(frameWidth - 1, x)), y: Math.max(0, Math.min(frameHeight - 1, y))};
  }
  function onMouse(kind, e) {
    var p = framePoint(e.clientX, e.clientY);
    push({kind: kind, x: p.x, y: p.y, wheel: 0});
    if (kind !== 'move') { e.preventDefault(); if (!touch) textInput.focus(); }
  }

  // Touch: a short touch is a tap (a step toward it on the board, a click
  // elsewhere: the program decides), a longer stroke a swipe, one step its
  // way. The eight ways by their angle, counterclockwise from the right.
  var kSwipe = 24;  // CSS pixels
  // A menu item or a dialog's button, about 13 CSS pixels tall on a phone,
  // is pressed by a tap up to this far off it: a target of 48 or more.
  var kReach = 18;  // CSS pixels
  var kBand = 36;   // CSS pixels above the frame, upright (layOut)
  var kWays = ['ArrowRight', 'PageUp', 'ArrowUp', 'Home', 'ArrowLeft', 'End', 'ArrowDown', 'PageDown'];
  var stroke = null;
  function onTouchStart(e) {
    e.preventDefault();
    var t = e.changedTouches[0];
    if (!stroke) stroke = {id: t.identifier, x: t.clientX, y: t.clientY};
  }
  function onTouchEnd(e) {
    e.preventDefault();
    var t = Array.from(e.changedTouches).find(function (c) { return stroke && c.identifier === stroke.id; });
    if (!t) return;
    var dx = t.clientX - stroke.x, dy = stroke.y - t.clientY;
    stroke = null;
    if (e.type === 'touchcancel') return;
    if (Math.hypot(dx, dy) >= kSwipe) {
      pressKey(kWays[(Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8]);
      return;
    }
    var p = framePoint(t.clientX, t.clientY);
    // How far off a target a tap still presses it, in frame pixels.
    var reach = Math.round(kReach * frameWidth / canvas.getBoundingClientRect().width);
    push({kind: 'tap', x: p.x, y: p.y, wheel: reach});
  }

  // The largest size the frame fits in the space the page leaves it: a
  // whole number of device pixels a pixel when that fills at least 80 % of
  // the space that limits it; otherwise a sharp picture at the next whole
  // number, reduced smoothly to the exact fit, so that no size is blurred.
  function fitIn(spaceWidth, spaceHeight, ratio) {
    var most = Math.min(spaceWidth * ratio / frameWidth, spaceHeight * ratio / frameHeight);
    var whole = Math.floor(most + 1e-9);
    if (whole >= 1 && whole >= 0.8 * most)
      return {whole: whole, up: whole, width: frameWidth * whole, height: frameHeight * whole};
    return {whole: 0, up: whole + 1, width: Math.floor(frameWidth * most), height: Math.floor(frameHeight * most)};
  }
  function layOut() {
    if (!frameWidth) return;
    var ratio = window.devicePixelRatio || 1;
    var space = document.getElementById('frame-space') || canvas.parentElement;
    var box = space.getBoundingClientRect();
    fit = fitIn(box.width, box.height, ratio);
    canvas.width = fit.width;
    canvas.height = fit.height;
    sharp.width = frameWidth * fit.up;
    sharp.height = frameHeight * fit.up;
    // On whole device pixels, so that no pixel straddles two.
    var cssWidth = fit.width / ratio, cssHeight = fit.height / ratio;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.style.left = Math.round((box.width - cssWidth) / 2 * ratio) / ratio + 'px';
    var portrait = document.body.classList.contains('portrait');
    // Upright on a touch screen, with room to spare, the frame sits a band
    // lower: a touch in the band is a touch on the frame's top edge, so the
    // menu bar's items are targets of a finger's size there too.
    var band = portrait && touch && box.height - cssHeight >= kBand ? kBand : 0;
    canvas.style.top = (portrait ? band : Math.round((box.height - cssHeight) / 2 * ratio) / ratio) + 'px';
    canvas.style.imageRendering = fit.whole ? 'pixelated' : 'auto';
    draw(0, 0, frameWidth, frameHeight);
  }
  function arrange() {
    var landscape = innerWidth > innerHeight;
    document.body.classList.toggle('portrait', !landscape);
    document.body.classList.toggle('landscape', landscape);
    document.body.classList.toggle('touch', touch);
    var stage = document.getElementById('stage');
    if (stage) stage.style.height = innerHeight + 'px';
    layOut();
  }
  // Drawn without waiting for the page's own frame: a change of the canvas
  // then costs no copy of it for the compositor.
  function context() { return canvas.getContext('2d', {desynchronized: true}); }
  // The rectangle of the frame from `picture` onto the canvas.
  function draw(left, top, width, height) {
    var ctx = context();
    if (fit.whole) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(picture, left, top, width, height,
                    left * fit.whole, top * fit.whole, width * fit.whole, height * fit.whole);
      return;
    }
    var up = fit.up;
    var s = sharp.getContext('2d');
    s.imageSmoothingEnabled = false;
    s.drawImage(picture, left, top, width, height, left * up, top * up, width * up, height * up);
    // The smooth reduction reaches a pixel beyond the rectangle: a margin,
    // and whole canvas pixels, so that nothing is blended with the old.
    var k = fit.width / sharp.width;
    var m = 2;
    var x0 = Math.max(0, Math.floor((left - m) * up * k)), y0 = Math.max(0, Math.floor((top - m) * up * k));
    var x1 = Math.min(fit.width, Math.ceil((left + width + m) * up * k));
    var y1 = Math.min(fit.height, Math.ceil((top + height + m) * up * k));
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';  // bilinear: the reduction is less than half
    ctx.drawImage(sharp, x0 / k, y0 / k, (x1 - x0) / k, (y1 - y0) / k, x0, y0, x1 - x0, y1 - y0);
  }

  // Typing a name on a touch screen: the text input shows, for the
  // phone's keyboard, and goes again when the name is done.
  function showTyping(typing) {
    if (!touch) return;
    document.body.classList.toggle('typing', typing);
    if (typing) textInput.focus();
    else textInput.blur();
  }
  // A pad button held repeats its key as a held key does: pressed, then
  // after a pause pressed again (marked as a repeat) at a steady pace, and
  // let go when the finger lifts.
  var kRepeatDelayMs = 400, kRepeatMs = 100;
  var held = null;  // {code, timer}
  function holdKey(code) {
    letGo();
    push({kind: 'key', code: code, mods: 0, up: false, repeat: false, ch: 0});
    held = {code: code, timer: 0};
    var again = function () {
      push({kind: 'key', code: code, mods: 0, up: false, repeat: true, ch: 0});
      held.timer = setTimeout(again, kRepeatMs);
    };
    held.timer = setTimeout(again, kRepeatDelayMs);
  }
  function letGo() {
    if (!held) return;
    clearTimeout(held.timer);
    push({kind: 'key', code: held.code, mods: 0, up: true, repeat: false, ch: 0});
    held = null;
  }
  function wirePad() {
    document.querySelectorAll('#pad [data-key]').forEach(function (button) {
      button.addEventListener('pointerdown', function (e) {
        e.preventDefault();
        holdKey(button.dataset.key);
      });
      ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (kind) {
        button.addEventListener(kind, letGo);
      });
      // A pad button chosen without a pointer (a screen reader, a switch).
      button.addEventListener('click', function (e) { if (e.detail === 0) pressKey(button.dataset.key); });
    });
    // A page that goes out of sight lets go, as a window that loses the keyboard.
    document.addEventListener('visibilitychange', letGo);
  }

  return {
    open: function () {
      canvas = document.getElementById('screen');
      if (!canvas) return false;
      textInput = document.getElementById('keys');
      picture = document.createElement('canvas');
      sharp = document.createElement('canvas');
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
        var p = framePoint(e.clientX, e.clientY);
        push({kind: 'wheel', x: p.x, y: p.y, wheel: e.deltaY < 0 ? 1 : -1});
        e.preventDefault();
      }, {passive: false});
      // Touches around the frame too, taken at its nearest edge.
      var touchArea = document.getElementById('frame-space') || canvas;
      touchArea.addEventListener('touchstart', onTouchStart, {passive: false});
      touchArea.addEventListener('touchmove', function (e) { e.preventDefault(); }, {passive: false});
      touchArea.addEventListener('touchend', onTouchEnd, {passive: false});
      touchArea.addEventListener('touchcancel', onTouchEnd, {passive: false});
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      wirePad();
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
      window.addEventListener('resize', arrange);
      window.addEventListener('orientationchange', arrange);
      if (window.visualViewport) visualViewport.addEventListener('resize', arrange);
      var space = document.getElementById('frame-space');
      if (space && window.ResizeObserver) new ResizeObserver(function () { layOut(); }).observe(space);
      // A hidden page is drawn nothing; seen again, it is drawn whole.
      document.addEventListener('visibilitychange', function () {
        if (!document.hidden) push({kind: 'expose'});
      });
      arrange();
      if (!touch) textInput.focus();
      return true;
    },
    show: function (width, height) {
      frameWidth = width;
      frameHeight = height;
      picture.width = width;
      picture.height = height;
      arrange();
      canvas.style.visibility = 'visible';
    },
    hide: function () {
      canvas.style.visibility = 'hidden';
      if (Module.onHide) Module.onHide();
    },
    showing: function () { return !document.hidden; },
    // The window's title: the page's, and the page's to show.
    title: function (text) {
      document.title = text;
      if (Module.onTitle) Module.onTitle(text);
    },
    // RGBA rows of the rectangle at `pointer`.
    present: function (pointer, left, top, width, height) {
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
      picture.getContext('2d').putImageData(new ImageData(pixels, width, height), left, top);
      draw(left, top, width, height);
      quietTicks = 0;
      shownSinceTick = true;
      if (firstPicture) {
        firstPicture = false;
        if (Module.pmLoading) Module.pmLoading.end();
      }
      if (Module.onPresent) Module.onPresent();
    },
    // What the program is doing, said between two waits: whether a dialog
    // is open, whether a text field takes typing, and what to announce
    // (the status line, a dialog's text; the same text is not said twice).
    state: function (dialog, typing, spoken) {
      if (typing !== state.typing) showTyping(typing);
      state.dialog = dialog;
      state.typing = typing;
      if (spoken !== state.spoken) {
        state.spoken = spoken;
        if (Module.onSpoken) Module.onSpoken(spoken);
      }
    },
    // Resolves with 1 on a screen frame (when asked for), 0 on input or
    // when `timeoutMs` (negative: none) passed.
    wait: function (wantsFrame, timeoutMs) {
      if (Module.onIdle) Module.onIdle();
      if (queue.length || leaving) return Promise.resolve(0);
      return new Promise(function (resolve) {
        var timer = timeoutMs >= 0 ? setTimeout(function () { wakeUp(0); }, timeoutMs) : 0;
        // A timer, not a screen frame: asking for a frame costs the browser
        // a frame's work even when nothing changes. A hidden page gets no
        // tick (so nothing is drawn) until it is seen again.
        var frame = 0;
        if (wantsFrame && !document.hidden) {
          frame = setTimeout(function () {
            frame = 0;
            if (document.hidden) return;  // hidden meanwhile: seen again, it is exposed
            lastTick = performance.now();
            quietTicks = shownSinceTick ? 0 : quietTicks + 1;
            shownSinceTick = false;
            wakeUp(1);
          }, Math.max(0, lastTick + tickGap() - performance.now()));
        }
        wake = function (tick) {
          if (timer) clearTimeout(timer);
          if (frame) clearTimeout(frame);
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
    // A piece of glyphs from the page's folder into the program's files;
    // false when it cannot be had.
    fetchPiece: function (name, path) {
      if (Module.pmLoading) Module.pmLoading.begin();
      return fetch('glyphs/' + name).then(function (response) {
        if (!response.ok) throw new Error(response.status);
        return response.arrayBuffer();
      }).then(function (buffer) {
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, new Uint8Array(buffer));
        return true;
      }).catch(function (e) {
        console.warn('pmSkreel: the glyphs ' + name + ' cannot be fetched: ' + e);
        return false;
      }).finally(function () { if (Module.pmLoading) Module.pmLoading.end(); });
    },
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
