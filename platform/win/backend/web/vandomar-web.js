// The page's half of the web backend (see WebPage.h): windows as canvases, the page's input
// as events the program polls, its waits as pauses that hand the thread to the browser.
//
// Every top-level window is a <div class="vandomar-window"> on the page's desktop
// (#vandomar-desktop) with a caption bar (when it has one) and a canvas of its client area.
// The canvas holds the program's pixels one to one; CSS enlarges it by an integer scale
// (devicePixelRatio rounded down, less when the screen is too small) with crisp pixels.

mergeInto(LibraryManager.library, {
  $VandomarWeb: {
    windows: {},         // hwnd -> {frame, caption, canvas, context, image, dirty, info}
    events: [],          // waiting input, oldest first
    requests: [],        // the page's requests not yet taken: {kind, text, resolve, reject}
    taken: {},           // number -> request taken and not yet answered
    requestNumber: 0,
    wakeUp: null,        // resumes the program's wait
    waitTimer: 0,
    zOrder: 1,
    scale: 1,
    framePending: false,
    firstFrameMs: 0,
    audio: null,
    clipboard: '',
    frameWidth: 4,       // the border the platform counts around a captioned client area
    kind: {MouseMove: 0, ButtonDown: 1, ButtonUp: 2, Wheel: 3, KeyDown: 4, KeyUp: 5, Text: 6,
           Close: 7, Resize: 8, Move: 9, Expose: 10, Activate: 11},
    button: {None: 0, Left: 1, Right: 2, Middle: 3},
    longPressMs: 500,
    // The characters of 0x80-0x9F in Windows-1252; the rest of the code page is Latin-1.
    cp1252High: '\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152' +
                '\u008d\u017d\u008f\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122' +
                '\u0161\u203a\u0153\u009d\u017e\u0178',

    desktop: function() {
      var desktop = document.getElementById('vandomar-desktop');
      if (!desktop) {
        desktop = document.createElement('div');
        desktop.id = 'vandomar-desktop';
        document.body.appendChild(desktop);
      }
      return desktop;
    },

    push: function(event) {
      VandomarWeb.events.push(event);
      VandomarWeb.resume();
    },

    // The program goes on after the browser has finished with the event at hand: a paste
    // that follows its key, say, is in the clipboard by the time the program reads it.
    resume: function() {
      if (!VandomarWeb.wakeUp) return;
      var wakeUp = VandomarWeb.wakeUp;
      VandomarWeb.wakeUp = null;
      clearTimeout(VandomarWeb.waitTimer);
      setTimeout(function() { VandomarWeb.carryOn(wakeUp); }, 0);
    },

    // Resumes the program. When it ends meanwhile, exit unwinds it with an ExitStatus, which is
    // no error of the page's.
    carryOn: function(wakeUp) {
      try {
        wakeUp();
      } catch (e) {
        if (!(e instanceof ExitStatus)) throw e;
      }
    },

    event: function(kind, hwnd, fields) {
      var e = {kind: kind, hwnd: hwnd, x: 0, y: 0, width: 0, height: 0, button: 0, wheel: 0,
               key: 0, modifiers: 0, text: 0};
      for (var name in fields) e[name] = fields[name];
      return e;
    },

    modifiers: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    },

    byteOf: function(character) {
      var code = character.codePointAt(0);
      if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return code;
      var index = VandomarWeb.cp1252High.indexOf(character);
      return index < 0 ? 0 : 0x80 + index;
    },

    // The screen's pixels that one of the programs' pixels takes: the display's density as a
    // whole number, less while the largest window would not fit the page.
    chooseScale: function() {
      var ratio = window.devicePixelRatio || 1;
      var scale = Math.max(1, Math.floor(ratio));
      var widest = 0, tallest = 0;
      for (var h in VandomarWeb.windows) {
        var info = VandomarWeb.windows[h].info;
        if (!info.visible) continue;
        widest = Math.max(widest, info.outerWidth);
        tallest = Math.max(tallest, info.outerHeight);
      }
      var fit = 1;
      if (widest > 0) {
        fit = Math.min(window.innerWidth * ratio / widest, window.innerHeight * ratio / tallest);
      }
      while (scale > 1 && scale > fit) --scale;
      // Below one screen pixel a program pixel the window is shrunk to fit a small screen.
      VandomarWeb.shrink = fit < 1 ? fit : 1;
      VandomarWeb.scale = scale;
      return scale * VandomarWeb.shrink / ratio;  // CSS pixels per program pixel
    },

    layoutAll: function() {
      var css = VandomarWeb.chooseScale();
      VandomarWeb.cssScale = css;
      for (var h in VandomarWeb.windows) VandomarWeb.layout(VandomarWeb.windows[h]);
    },

    // A window that would stand out of the page is moved into it, and the platform told.
    keepOnPage: function(w) {
      var info = w.info, css = VandomarWeb.cssScale || 1;
      if (!info.visible || w.drag) return;
      var x = Math.max(0, Math.min(info.outerX, Math.floor(window.innerWidth / css) - info.outerWidth));
      var y = Math.max(0, Math.min(info.outerY, Math.floor(window.innerHeight / css) - info.outerHeight));
      if (x === info.outerX && y === info.outerY) return;
      info.clientX += x - info.outerX;
      info.clientY += y - info.outerY;
      info.outerX = x;
      info.outerY = y;
      VandomarWeb.push(VandomarWeb.event(VandomarWeb.kind.Move, w.hwnd, {x: x, y: y}));
    },

    layout: function(w) {
      VandomarWeb.keepOnPage(w);
      var info = w.info, css = VandomarWeb.cssScale || 1;
      w.frame.style.display = info.visible ? 'block' : 'none';
      w.frame.style.left = Math.round(info.outerX * css) + 'px';
      w.frame.style.top = Math.round(info.outerY * css) + 'px';
      w.frame.style.width = Math.round(info.outerWidth * css) + 'px';
      w.frame.style.height = Math.round(info.outerHeight * css) + 'px';
      var dx = info.clientX - info.outerX, dy = info.clientY - info.outerY;
      w.caption.style.display = info.hasCaption ? 'block' : 'none';
      w.caption.style.left = Math.round((dx) * css) + 'px';
      w.caption.style.top = Math.round((dx) * css) + 'px';
      w.caption.style.width = Math.round(info.clientWidth * css) + 'px';
      w.caption.style.height = Math.max(0, Math.round((dy - dx) * css)) + 'px';
      w.caption.style.lineHeight = w.caption.style.height;
      w.caption.style.fontSize = Math.round(12 * css) + 'px';
      w.caption.textContent = info.title;
      w.frame.dataset.title = info.title;
      if (w.canvas.width !== info.clientWidth || w.canvas.height !== info.clientHeight) {
        w.canvas.width = Math.max(1, info.clientWidth);
        w.canvas.height = Math.max(1, info.clientHeight);
        w.image = w.context.createImageData(w.canvas.width, w.canvas.height);
        w.dirty = [];
      }
      w.canvas.style.left = Math.round(dx * css) + 'px';
      w.canvas.style.top = Math.round(dy * css) + 'px';
      w.canvas.style.width = Math.round(info.clientWidth * css) + 'px';
      w.canvas.style.height = Math.round(info.clientHeight * css) + 'px';
    },

    // A point of a pointer event in the window's client coordinates.
    clientPoint: function(w, e) {
      var rect = w.canvas.getBoundingClientRect();
      return {x: Math.floor((e.clientX - rect.left) * w.canvas.width / rect.width),
              y: Math.floor((e.clientY - rect.top) * w.canvas.height / rect.height)};
    },

    activate: function(hwnd) {
      var w = VandomarWeb.windows[hwnd];
      if (!w) return;
      w.frame.style.zIndex = ++VandomarWeb.zOrder;
      VandomarWeb.push(VandomarWeb.event(VandomarWeb.kind.Activate, hwnd, {}));
    },

    buttonOf: function(e) {
      return e.button === 0 ? 1 : e.button === 2 ? 2 : e.button === 1 ? 3 : 0;
    },

    mouse: function(w, kind, e, button) {
      var p = VandomarWeb.clientPoint(w, e);
      VandomarWeb.push(VandomarWeb.event(kind, w.hwnd, {x: p.x, y: p.y, button: button,
                                                          modifiers: VandomarWeb.modifiers(e)}));
    },

    // A tap is a left click where the finger went down; a finger held still for a while is a
    // right click. Neither scrolls nor zooms the page.
    touchDown: function(w, e) {
      var K = VandomarWeb.kind;
      var start = {x: e.clientX, y: e.clientY};
      var press = {button: 0, start: start, id: e.pointerId};
      press.timer = setTimeout(function() {
        press.button = 2;
        VandomarWeb.mouse(w, K.MouseMove, e, 0);
        VandomarWeb.mouse(w, K.ButtonDown, e, 2);
      }, VandomarWeb.longPressMs);
      w.touch = press;
    },

    touchUp: function(w, e) {
      var K = VandomarWeb.kind, press = w.touch;
      if (!press || press.id !== e.pointerId) return;
      w.touch = null;
      clearTimeout(press.timer);
      var at = {clientX: press.start.x, clientY: press.start.y, shiftKey: false, ctrlKey: false,
                altKey: false};
      if (press.button === 2) {
        VandomarWeb.mouse(w, K.ButtonUp, at, 2);
        return;
      }
      VandomarWeb.mouse(w, K.MouseMove, at, 0);
      VandomarWeb.mouse(w, K.ButtonDown, at, 1);
      VandomarWeb.mouse(w, K.ButtonUp, at, 1);
    },

    listenToCanvas: function(w) {
      var K = VandomarWeb.kind, canvas = w.canvas;
      canvas.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        canvas.focus();
        if (VandomarWeb.windows[w.hwnd] && w.frame.style.zIndex != VandomarWeb.zOrder) {
          VandomarWeb.activate(w.hwnd);
        }
        canvas.setPointerCapture(e.pointerId);
        if (e.pointerType === 'touch') { VandomarWeb.touchDown(w, e); return; }
        VandomarWeb.mouse(w, K.MouseMove, e, 0);
        VandomarWeb.mouse(w, K.ButtonDown, e, VandomarWeb.buttonOf(e));
      });
      canvas.addEventListener('pointermove', function(e) {
        if (e.pointerType === 'touch') {
          var press = w.touch;
          // A finger that moves is no long press.
          if (press && press.button === 0 && Math.hypot(e.clientX - press.start.x,
                                                        e.clientY - press.start.y) > 10) {
            clearTimeout(press.timer);
          }
          return;
        }
        VandomarWeb.mouse(w, K.MouseMove, e, 0);
      });
      canvas.addEventListener('pointerup', function(e) {
        e.preventDefault();
        if (e.pointerType === 'touch') { VandomarWeb.touchUp(w, e); return; }
        VandomarWeb.mouse(w, K.ButtonUp, e, VandomarWeb.buttonOf(e));
      });
      canvas.addEventListener('pointercancel', function(e) { w.touch = null; });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      canvas.addEventListener('wheel', function(e) {
        e.preventDefault();
        var notches = e.deltaY < 0 ? 1 : e.deltaY > 0 ? -1 : 0;
        if (!notches) return;
        var p = VandomarWeb.clientPoint(w, e);
        VandomarWeb.push(VandomarWeb.event(K.Wheel, w.hwnd, {x: p.x, y: p.y, wheel: notches * 120,
                                                              modifiers: VandomarWeb.modifiers(e)}));
      }, {passive: false});
    },

    // The caption moves the window; the platform hears of the new place when the drag ends.
    listenToCaption: function(w) {
      var caption = w.caption;
      caption.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        VandomarWeb.activate(w.hwnd);
        caption.setPointerCapture(e.pointerId);
        w.drag = {x: e.clientX, y: e.clientY, outerX: w.info.outerX, outerY: w.info.outerY};
      });
      caption.addEventListener('pointermove', function(e) {
        if (!w.drag) return;
        var css = VandomarWeb.cssScale || 1;
        w.info.outerX = w.drag.outerX + Math.round((e.clientX - w.drag.x) / css);
        w.info.outerY = Math.max(0, w.drag.outerY + Math.round((e.clientY - w.drag.y) / css));
        VandomarWeb.layout(w);
      });
      caption.addEventListener('pointerup', function(e) {
        if (!w.drag) return;
        w.drag = null;
        VandomarWeb.push(VandomarWeb.event(VandomarWeb.kind.Move, w.hwnd,
                                           {x: w.info.outerX, y: w.info.outerY}));
      });
    },

    activeWindow: function() {
      var best = null;
      for (var h in VandomarWeb.windows) {
        var w = VandomarWeb.windows[h];
        if (!w.info.visible) continue;
        if (!best || Number(w.frame.style.zIndex) > Number(best.frame.style.zIndex)) best = w;
      }
      return best;
    },

    // Keys go to the window in front, as virtual keys (the browser's key codes are the
    // classic ones) and, for what they type, as Windows-1252 text.
    listenToKeys: function() {
      var K = VandomarWeb.kind;
      var clipboardKey = function(e) {
        return (e.ctrlKey || e.metaKey) && (e.keyCode === 67 || e.keyCode === 86 || e.keyCode === 88);
      };
      document.addEventListener('keydown', function(e) {
        var w = VandomarWeb.activeWindow();
        if (!w || e.metaKey) return;
        if (!clipboardKey(e)) e.preventDefault();
        VandomarWeb.push(VandomarWeb.event(K.KeyDown, w.hwnd, {key: e.keyCode,
                                                                modifiers: VandomarWeb.modifiers(e)}));
        if (e.key && Array.from(e.key).length === 1 && !e.ctrlKey && !e.altKey) {
          var byte = VandomarWeb.byteOf(e.key);
          if (byte) VandomarWeb.push(VandomarWeb.event(K.Text, w.hwnd, {text: byte}));
        }
      });
      document.addEventListener('keyup', function(e) {
        var w = VandomarWeb.activeWindow();
        if (!w || e.metaKey) return;
        e.preventDefault();
        VandomarWeb.push(VandomarWeb.event(K.KeyUp, w.hwnd, {key: e.keyCode,
                                                              modifiers: VandomarWeb.modifiers(e)}));
      });
      document.addEventListener('paste', function(e) {
        var text = e.clipboardData && e.clipboardData.getData('text/plain');
        if (text) VandomarWeb.clipboard = text;
      });
    },

    showFrame: function() {
      VandomarWeb.framePending = false;
      var shown = [];
      for (var h in VandomarWeb.windows) {
        var w = VandomarWeb.windows[h];
        for (var i = 0; i < w.dirty.length; ++i) {
          var r = w.dirty[i];
          w.context.putImageData(w.image, 0, 0, r[0], r[1], r[2] - r[0], r[3] - r[1]);
        }
        if (w.dirty.length) shown.push(w);
        w.dirty = [];
      }
      // The first frame is kept as it was shown, for comparing with other builds' pictures.
      if (shown.length && !VandomarWeb.firstFrameMs) {
        VandomarWeb.firstFrameMs = performance.now();
        var pictures = {};
        shown.forEach(function(w) {
          pictures[w.info.title] = w.context.getImageData(0, 0, w.canvas.width, w.canvas.height);
        });
        if (Module['onFirstFrame']) Module['onFirstFrame'](VandomarWeb.firstFrameMs, pictures);
      }
    },
  },

  vandomar_web_init__deps: ['$VandomarWeb'],
  vandomar_web_init: function() {
    if (typeof document === 'undefined') return 0;
    VandomarWeb.listenToKeys();
    window.addEventListener('resize', function() { VandomarWeb.layoutAll(); });
    // The page's requests (vandomar-page.js): served while the program waits, answered in order.
    Module['request'] = function(kind, text) {
      return new Promise(function(resolve, reject) {
        VandomarWeb.requests.push({kind: kind, text: text, resolve: resolve, reject: reject});
        VandomarWeb.resume();
      });
    };
    // When the program has ended, nothing it was asked will be answered.
    Module['abandonRequests'] = function(why) {
      var open = VandomarWeb.requests;
      for (var n in VandomarWeb.taken) open.push(VandomarWeb.taken[n]);
      VandomarWeb.requests = [];
      VandomarWeb.taken = {};
      open.forEach(function(request) { request.reject(new Error(why)); });
    };
    return 1;
  },

  vandomar_web_take_request__deps: ['$VandomarWeb'],
  vandomar_web_take_request: function(kindOut, numberOut) {
    var request = VandomarWeb.requests.shift();
    if (!request) return 0;
    var number = ++VandomarWeb.requestNumber;
    VandomarWeb.taken[number] = request;
    HEAP32[kindOut >> 2] = request.kind;
    HEAP32[numberOut >> 2] = number;
    var size = lengthBytesUTF8(request.text) + 1, buffer = _malloc(size);
    stringToUTF8(request.text, buffer, size);
    return buffer;
  },

  vandomar_web_answer__deps: ['$VandomarWeb'],
  vandomar_web_answer: function(number, ok, text) {
    var request = VandomarWeb.taken[number];
    if (!request) return;
    delete VandomarWeb.taken[number];
    var answer = UTF8ToString(text);
    if (ok) request.resolve(answer);
    else request.reject(new Error(answer));
  },

  vandomar_web_create_window__deps: ['$VandomarWeb'],
  vandomar_web_create_window: function(hwnd, title, outerX, outerY, outerWidth, outerHeight,
                                       clientX, clientY, clientWidth, clientHeight, hasCaption,
                                       visible) {
    var frame = document.createElement('div');
    frame.className = 'vandomar-window';
    var caption = document.createElement('div');
    caption.className = 'vandomar-caption';
    var canvas = document.createElement('canvas');
    canvas.className = 'vandomar-client';
    canvas.tabIndex = 0;
    frame.appendChild(caption);
    frame.appendChild(canvas);
    VandomarWeb.desktop().appendChild(frame);
    var w = {hwnd: hwnd, frame: frame, caption: caption, canvas: canvas,
             context: canvas.getContext('2d'), image: null, dirty: [], info: {}};
    canvas.width = 0;
    VandomarWeb.windows[hwnd] = w;
    frame.style.zIndex = ++VandomarWeb.zOrder;
    VandomarWeb.listenToCanvas(w);
    VandomarWeb.listenToCaption(w);
    _vandomar_web_update_window(hwnd, title, outerX, outerY, outerWidth, outerHeight, clientX,
                                clientY, clientWidth, clientHeight, hasCaption, visible);
  },

  vandomar_web_update_window__deps: ['$VandomarWeb'],
  vandomar_web_update_window: function(hwnd, title, outerX, outerY, outerWidth, outerHeight,
                                       clientX, clientY, clientWidth, clientHeight, hasCaption,
                                       visible) {
    var w = VandomarWeb.windows[hwnd];
    if (!w) return;
    w.info = {title: UTF8ToString(title), outerX: outerX, outerY: outerY, outerWidth: outerWidth,
              outerHeight: outerHeight, clientX: clientX, clientY: clientY,
              clientWidth: clientWidth, clientHeight: clientHeight, hasCaption: !!hasCaption,
              visible: !!visible};
    VandomarWeb.layoutAll();
  },

  vandomar_web_destroy_window__deps: ['$VandomarWeb'],
  vandomar_web_destroy_window: function(hwnd) {
    var w = VandomarWeb.windows[hwnd];
    if (!w) return;
    w.frame.remove();
    delete VandomarWeb.windows[hwnd];
  },

  vandomar_web_raise_window__deps: ['$VandomarWeb'],
  vandomar_web_raise_window: function(hwnd) {
    var w = VandomarWeb.windows[hwnd];
    if (!w) return;
    w.frame.style.zIndex = ++VandomarWeb.zOrder;
    w.canvas.focus({preventScroll: true});
  },

  vandomar_web_present__deps: ['$VandomarWeb'],
  vandomar_web_present: function(hwnd, pixels, width, height, rects, count) {
    var w = VandomarWeb.windows[hwnd];
    if (!w || !w.image || w.image.width !== width || w.image.height !== height) return;
    // The program's pixels are 0xXXRRGGBB words, the canvas's bytes R, G, B, A: a word each,
    // on a little-endian heap.
    if (!w.image32 || w.image32.buffer !== w.image.data.buffer) {
      w.image32 = new Uint32Array(w.image.data.buffer);
    }
    var out = w.image32, source = HEAPU32, base = pixels >> 2;
    for (var i = 0; i < count; ++i) {
      var left = HEAP16[(rects >> 1) + i * 4], top = HEAP16[(rects >> 1) + i * 4 + 1];
      var right = HEAP16[(rects >> 1) + i * 4 + 2], bottom = HEAP16[(rects >> 1) + i * 4 + 3];
      left = Math.max(0, left); top = Math.max(0, top);
      right = Math.min(width, right); bottom = Math.min(height, bottom);
      if (left >= right || top >= bottom) continue;
      for (var y = top; y < bottom; ++y) {
        var from = base + y * width + left, to = y * width + left, end = to + (right - left);
        for (; to < end; ++to, ++from) {
          var p = source[from];
          out[to] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
        }
      }
      w.dirty.push([left, top, right, bottom]);
    }
    if (w.dirty.length && !VandomarWeb.framePending) {
      VandomarWeb.framePending = true;
      requestAnimationFrame(VandomarWeb.showFrame);
    }
  },

  vandomar_web_next_event__deps: ['$VandomarWeb'],
  vandomar_web_next_event: function(fields) {
    var e = VandomarWeb.events.shift();
    if (!e) return 0;
    var values = [e.kind, e.hwnd, e.x, e.y, e.width, e.height, e.button, e.wheel, e.key,
                  e.modifiers, e.text];
    for (var i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
    return 1;
  },

  vandomar_web_wait__deps: ['$VandomarWeb'],
  vandomar_web_wait: function(timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (VandomarWeb.events.length || VandomarWeb.requests.length || timeoutMs === 0) {
        setTimeout(function() { VandomarWeb.carryOn(wakeUp); }, 0);
        return;
      }
      VandomarWeb.wakeUp = wakeUp;
      if (timeoutMs > 0) {
        VandomarWeb.waitTimer = setTimeout(function() {
          if (VandomarWeb.wakeUp !== wakeUp) return;
          VandomarWeb.wakeUp = null;
          VandomarWeb.carryOn(wakeUp);
        }, timeoutMs);
      }
    });
  },

  vandomar_web_wake__deps: ['$VandomarWeb'],
  vandomar_web_wake: function() { VandomarWeb.resume(); },

  vandomar_web_now_ms: function() { return performance.now(); },

  vandomar_web_screen_width__deps: ['$VandomarWeb'],
  vandomar_web_screen_width: function() {
    return Math.max(640, Math.floor(window.innerWidth * (window.devicePixelRatio || 1) /
                                    Math.max(1, VandomarWeb.scale)));
  },

  vandomar_web_screen_height__deps: ['$VandomarWeb'],
  vandomar_web_screen_height: function() {
    return Math.max(480, Math.floor(window.innerHeight * (window.devicePixelRatio || 1) /
                                    Math.max(1, VandomarWeb.scale)));
  },

  vandomar_web_set_cursor__deps: ['$VandomarWeb'],
  vandomar_web_set_cursor: function(shape) {
    var names = ['default', 'wait', 'text', 'pointer', 'crosshair'];
    document.body.style.cursor = names[shape] || 'default';
  },

  // A short tone; MessageBeep's kinds differ in pitch.
  vandomar_web_beep__deps: ['$VandomarWeb'],
  vandomar_web_beep: function(type) {
    try {
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      if (!VandomarWeb.audio) VandomarWeb.audio = new AudioContext();
      var audio = VandomarWeb.audio;
      var tone = audio.createOscillator(), gain = audio.createGain();
      tone.frequency.value = type === 0x10 ? 440 : type === 0x30 ? 660 : 880;
      gain.gain.value = 0.1;
      tone.connect(gain);
      gain.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
      Module['beeps'] = (Module['beeps'] || 0) + 1;
    } catch (e) {
      // A page that may not play sound stays silent.
    }
  },

  vandomar_web_clipboard_text__deps: ['$VandomarWeb'],
  vandomar_web_clipboard_text: function() {
    var text = VandomarWeb.clipboard;
    if (!text) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  },

  vandomar_web_set_clipboard_text__deps: ['$VandomarWeb'],
  vandomar_web_set_clipboard_text: function(text) {
    VandomarWeb.clipboard = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(VandomarWeb.clipboard).catch(function() {});
    }
  },

  vandomar_web_open_page: function(program, query) {
    var open = Module['openProgramPage'];
    return open ? (open(UTF8ToString(program), UTF8ToString(query)) ? 1 : 0) : 0;
  },
});
