// The page's side of the browser's SDL 1.2 (web_sdl/): the checks that the page can run at all, the
// canvas, handed to the painter worker that draws on it and sized to the device's pixels, the key events
// handed to the program, full screen, the modal box, the bell, the loading line, and the end of the
// program with its exit code and reason. Loaded first; the program's own scripts of the page come next
// (dispatch_web_page's SCRIPTS), which may add to its Module, and then the program's, which takes the
// Module from here.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('board');
  const screenArea = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const loadingLine = document.getElementById('loading');
  const endLine = document.getElementById('end');
  const focusHint = document.getElementById('focus-hint');
  const restart = document.getElementById('restart');
  const box = document.getElementById('box');
  // The tab's title is the program's caption followed by the page's own name.
  const pageName = document.title;

  // Modifier bits of Web_KeyEvent (web_sdl/private/page_events.h).
  const kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8, kCapsLock = 16, kNumLock = 32, kScrollLock = 64,
    kAltGraph = 128;

  let fullScreenWanted = 0;  // the number of SDL's request for full screen while it holds, else 0
  let canvasWidth = canvas.width;  // the video mode's size, which the canvas's pixels have
  let canvasHeight = canvas.height;
  let boxAnswer = 0;  // the answer word's address while a box is open, else 0
  let audio = null;
  let audioNextStart = 0;
  let ended = false;
  let problemShown = false;
  let lastErrorLine = '';  // the program's last line on its standard error
  const filesAsked = [];  // the program's files that its script has asked for, by name
  // What the page has done, for the tests and the measurements: the time of its first picture from
  // navigation, the boxes it has shown and the milliseconds of sound it has played.
  const figures = { firstPictureMs: null, boxes: 0, soundMs: 0 };

  // What keeps the page from starting, said on the page: only the first is shown, and the board ends.
  function problem(text) {
    if (problemShown) return;
    problemShown = true;
    loadingLine.textContent = '';
    endLine.textContent = text;
    endLine.setAttribute('role', 'alert');
    document.body.dataset.problem = 'true';
  }

  // The program's threads share its memory, which a browser offers only to a page served with the
  // isolation headers, and not at all to a page opened from a file.
  function startProblem() {
    const headers = 'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp';
    if (location.protocol === 'file:') {
      return 'This page must be served by a web server: opened from a file it cannot start its threads. ' +
        'Serve its folder with a server that sends, with every file, ' + headers + '.';
    }
    if (!window.crossOriginIsolated) {
      return 'The server did not send the headers that let this page share memory between its threads. ' +
        'It must send, with every file, ' + headers + '.';
    }
    if (typeof SharedArrayBuffer !== 'function') {
      return 'This browser does not give the page SharedArrayBuffer, which its threads need, though the page is ' +
        'served as it must be. A WebKitGTK browser (GNOME Web and others) gives it when started with ' +
        'JSC_useSharedArrayBuffer=1 in its environment.';
    }
    return null;
  }

  function couldNotLoad(file) { return 'The page could not load ' + file + ' from its server.'; }

  // The first of the program's files that its server does not have, or undefined.
  function missingFile() {
    const missing = filesAsked.map((name) => fetch(name, { method: 'HEAD' }).then((r) => r.ok ? null : name, () => name));
    return Promise.all(missing).then((names) => names.find((name) => name !== null));
  }

  // A failure of the page's start or of the program: a file that its server does not have is named,
  // and any other failure is told without the compiler's wording.
  let failureSeen = false;
  function failure(text) {
    if (failureSeen || problemShown) return;
    failureSeen = true;
    ended = true;
    missingFile().then((file) => {
      const plain = text.replace(/RuntimeError: |Aborted\(|\)?\.? Build with -s ASSERTIONS=1 for more info\.\)?/g, '');
      problem(file !== undefined ? couldNotLoad(file) : 'The board has stopped: ' + plain);
      document.body.dataset.exitCode = 'abort';
    });
  }

  // A worker's script that its server does not have may stop the start without any error at all: while
  // no picture has come, the program's files are looked for every few seconds.
  function watchTheStart() {
    setTimeout(() => {
      if (figures.firstPictureMs !== null || problemShown || ended) return;
      missingFile().then((file) => {
        if (file !== undefined) problem(couldNotLoad(file));
        else watchTheStart();
      });
    }, 3000);
  }

  window.addEventListener('error', (event) => {
    const target = event.target;
    if (target instanceof HTMLScriptElement) {
      problem(couldNotLoad(target.getAttribute('src')));
    } else if (event.message) {
      failure(event.message);
    }
  }, true);
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason;
    failure(reason instanceof Error ? reason.message : String(reason));
  });

  const blocked = startProblem();
  if (blocked !== null) {
    problem(blocked);
    // The program's script still loads, and fails without the memory it needs: that is said already.
    return { page: {}, canvas, noInitialRun: true, printErr: () => {}, onAbort: () => {} };
  }
  watchTheStart();

  // The canvas is drawn by a worker of its own (painter.js), which takes the program's pictures
  // straight from shared memory.
  const painter = new Worker('painter.js');
  const offscreen = canvas.transferControlToOffscreen();
  painter.postMessage({ canvas: offscreen }, [offscreen]);
  const pictureReads = new Map();  // the reads of the canvas that wait for the painter, by number
  let nextPictureRead = 1;
  let painterStarted = false;
  let lastPicture = null;  // what the canvas showed when the painter ended

  // A worker's script that cannot be loaded reports an error without a message.
  painter.onerror = (event) => {
    event.preventDefault();
    problem(event.message ? 'The board cannot be drawn: ' + event.message : couldNotLoad('painter.js'));
  };
  painter.onmessage = (event) => {
    const message = event.data;
    if (message.firstPictureAt !== undefined) {
      figures.firstPictureMs = message.firstPictureAt - performance.timeOrigin;
      loadingLine.textContent = '';
    } else if (message.read !== undefined) {
      pictureReads.get(message.read)(message);
      pictureReads.delete(message.read);
    }
  };

  // The canvas keeps the video mode's pixels and is shown at the largest whole number of the device's
  // pixels for each of them that fits the room the page has for it, so that every pixel is a square of
  // whole device pixels: in the window the page's width and its height less what the page shows above
  // and under the canvas, in full screen the screen. Where not even one device pixel a pixel fits the window's
  // width, the canvas is shrunk to that width (and where only the height lacks room, the page scrolls).
  // Its left and top edges lie on whole CSS pixels that are whole device pixels too, where one lies a few
  // pixels before the centred place: browsers paint the canvas at a whole CSS pixel, and only one that is a
  // device pixel as well puts no pixel across two.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const onDevicePixel = (cssPixels) => {
      for (let x = Math.floor(cssPixels); x >= 0 && x > cssPixels - 8; --x) {
        if (Math.abs(x * ratio - Math.round(x * ratio)) < 1e-6) return x;
      }
      return Math.floor(cssPixels * ratio) / ratio;
    };
    const fullScreen = document.fullscreenElement !== null;
    const roomWidth = document.documentElement.clientWidth;
    // In the window the frame keeps a 4:3 picture's height (the board's 640 x 480), so that the
    // start-up page's 640 x 400 takes the scale of the board's and nothing under it moves.
    const keptHeight = fullScreen ? canvasHeight : Math.max(canvasHeight, canvasWidth * 3 / 4);
    let roomHeight = window.innerHeight;
    if (!fullScreen) {
      // What the board's area shows above and under the frame; the help under it may be scrolled to.
      const whole = document.body.getBoundingClientRect();
      const area = screenArea.getBoundingClientRect();
      const kept = frame.getBoundingClientRect();
      roomHeight -= kept.top - whole.top + area.bottom - kept.bottom;
    }
    const scale = Math.floor(Math.min(roomWidth * ratio / canvasWidth, roomHeight * ratio / keptHeight));
    let width = canvasWidth * Math.max(scale, 1) / ratio;
    if (width > roomWidth) width = roomWidth;
    const height = width * canvasHeight / canvasWidth;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.marginLeft = onDevicePixel((roomWidth - width) / 2) + 'px';
    canvas.style.marginTop = fullScreen ? onDevicePixel(Math.max(roomHeight - height, 0) / 2) + 'px' : '0px';
    frame.style.minHeight = fullScreen ? '' : width * keptHeight / canvasWidth + 'px';
  }

  // The device's ratio changes when the browser zooms or the window moves to another screen.
  function followPixelRatio() {
    matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', () => {
      fitCanvas();
      followPixelRatio();
    }, { once: true });
  }

  function modifiersOf(event) {
    return (event.shiftKey ? kShift : 0) | (event.ctrlKey ? kCtrl : 0) | (event.altKey ? kAlt : 0) |
      (event.metaKey ? kMeta : 0) | (event.getModifierState('CapsLock') ? kCapsLock : 0) |
      (event.getModifierState('NumLock') ? kNumLock : 0) |
      (event.getModifierState('ScrollLock') ? kScrollLock : 0) |
      (event.getModifierState('AltGraph') ? kAltGraph : 0);
  }

  function sendKey(down, code, key, modifiers, repeat = false) {
    module.ccall('Web_KeyEvent', 'number', ['number', 'string', 'string', 'number', 'number'],
      [down ? 1 : 0, code, key, modifiers, repeat ? 1 : 0]);
  }

  function boxButtons() { return [...box.querySelectorAll('button')]; }

  // The box's keys, as the X11 box takes them: Enter and Space answer with the button that has the
  // focus, Tab and the arrows move it among the buttons (and never out of the box), the first letter of
  // a button's label typed bare answers with it. Every other key does nothing, the browser's own too.
  function onBoxKey(event) {
    event.preventDefault();
    if (event.type !== 'keydown') return;
    const buttons = boxButtons();
    const focused = Math.max(0, buttons.indexOf(document.activeElement));
    const bare = !event.ctrlKey && !event.altKey && !event.metaKey;
    switch (event.key) {
      case 'Enter':
      case ' ':
        buttons[focused].click();
        return;
      case 'Tab':
        buttons[(focused + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length].focus();
        return;
      case 'ArrowRight':
      case 'ArrowDown':
        buttons[(focused + 1) % buttons.length].focus();
        return;
      case 'ArrowLeft':
      case 'ArrowUp':
        buttons[(focused + buttons.length - 1) % buttons.length].focus();
        return;
      default: break;
    }
    if (!bare || event.key.length !== 1) return;
    const button = buttons.find((b) => b.textContent[0].toLowerCase() === event.key.toLowerCase());
    if (button !== undefined) button.click();
  }

  // A field that a script of the program's adds to the page takes its own keys.
  function isPageField(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
      target instanceof HTMLTextAreaElement;
  }

  function onKey(event) {
    if (ended || problemShown || isPageField(event.target)) return;
    if (box.open) {
      onBoxKey(event);
      return;
    }
    if (!module.calledRun) return;
    // Every key is the program's: F1, F5, Backspace, Tab and the Alt combinations do not reach the
    // browser. F11 is the browser's full screen, and Escape in full screen leaves it: those two act on
    // the browser as well.
    if (event.key !== 'F11' && !(event.key === 'Escape' && document.fullscreenElement)) event.preventDefault();
    sendKey(event.type === 'keydown', event.code, event.key, modifiersOf(event), event.repeat);
  }

  function onFocus(focused) {
    if (module.calledRun && !ended) module.ccall('Web_FocusChanged', null, ['number'], [focused ? 1 : 0]);
  }

  // Keys go to the board only while its canvas has the focus: the hint says so when it has not.
  function showFocus() {
    focusHint.hidden = ended || problemShown || box.open || document.activeElement === canvas;
  }

  // Full screen that the page lost by itself (the browser's Escape, or a refused request) is reported
  // with the number of SDL's request that it ends, unless a later request has come since.
  function fullScreenLost(request) {
    if (request === 0 || request !== fullScreenWanted || ended) return;
    fullScreenWanted = 0;
    module.ccall('Web_FullScreenLeft', null, ['number'], [request]);
  }

  // The answer word at that address gets the value, and the thread waiting on it wakes.
  function tellAnswer(address, value) {
    Atomics.store(HEAP32, address >> 2, value);
    Atomics.notify(HEAP32, address >> 2);
  }

  function answerBox(value) {
    if (boxAnswer === 0) return;
    const answer = boxAnswer;
    boxAnswer = 0;
    box.close();
    canvas.focus();
    tellAnswer(answer, value);
  }

  box.addEventListener('cancel', (event) => event.preventDefault());
  // Closed some other way than by a button: it opens again, since only the buttons answer.
  box.addEventListener('close', () => { if (boxAnswer !== 0) box.showModal(); });
  // A click on the box but off its buttons, or the page's focus coming back, leaves the focus on a button.
  box.addEventListener('mousedown', (event) => { if (!event.target.closest('button')) event.preventDefault(); });
  box.addEventListener('focusin', (event) => {
    if (!(event.target instanceof HTMLButtonElement)) boxButtons()[0].focus();
  });

  // The program's end: full screen left, the last picture dimmed, the end line with the code and the
  // reason, every worker ended (the painter keeps nothing to draw), and a fresh board offered.
  function end(text, code) {
    ended = true;
    if (box.open) { boxAnswer = 0; box.close(); }
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    loadingLine.textContent = '';
    endLine.textContent = text;
    document.body.dataset.exitCode = code;
    const last = page.readPicture(false);
    last.then((picture) => {
      lastPicture = picture;
      painter.terminate();
      for (const [, waiting] of pictureReads) waiting(picture);
      pictureReads.clear();
    });
    restart.hidden = false;
    showFocus();
    restart.focus();
  }
  restart.addEventListener('click', () => location.reload());

  const page = {
    // The program's request block, through which the painter takes every video mode and picture.
    startPainter(block) {
      if (painterStarted) return;
      painterStarted = true;
      painter.postMessage({ memory: HEAPU8.buffer, block });
    },
    // The video mode's size, which the painter gives the canvas's pixels; the page shows it to fit.
    setCanvasSize(width, height) {
      canvasWidth = width;
      canvasHeight = height;
      fitCanvas();
    },
    // The page enters or leaves full screen as SDL's request, numbered from 1, asks.
    setFullScreen(fullScreen, request) {
      if (fullScreen) {
        fullScreenWanted = request;
        if (!document.fullscreenElement) screenArea.requestFullscreen().catch(() => fullScreenLost(request));
      } else {
        fullScreenWanted = 0;
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      }
    },
    // What the canvas shows: a promise of { width, height, pixels (red, green, blue, alpha), png }, the
    // PNG only when asked for; after the end, the last picture, without a PNG.
    readPicture(png) {
      if (lastPicture !== null) return Promise.resolve({ ...lastPicture, pixels: lastPicture.pixels.slice(0) });
      return new Promise((resolve) => {
        const read = nextPictureRead++;
        pictureReads.set(read, resolve);
        painter.postMessage({ read, png });
      });
    },
    // Keys pressed in turn and released the other way round, as the keyboard would send them: each
    // code with its key value, the modifiers held so far with it.
    pressKeys(keys) {
      if (!module.calledRun || ended || box.open) return;
      const modifierOf = (code) => code.startsWith('Alt') ? kAlt : code.startsWith('Control') ? kCtrl
        : code.startsWith('Shift') ? kShift : 0;
      let modifiers = 0;
      for (const key of keys) {
        modifiers |= modifierOf(key.code);
        sendKey(true, key.code, key.key, modifiers);
      }
      for (const key of [...keys].reverse()) {
        sendKey(false, key.code, key.key, modifiers);
        modifiers &= ~modifierOf(key.code);
      }
      canvas.focus();
    },
    setCaption(caption) { document.title = caption + ' — ' + pageName; },
    showPointer(shown) { canvas.style.cursor = shown ? 'default' : 'none'; },
    setIcon(pixels, width, height) {
      const picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      const bytes = HEAPU8.slice(pixels, pixels + width * height * 4);
      picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
      document.querySelector('link[rel="icon"]').href = picture.toDataURL('image/png');
    },
    // The box with its buttons' labels; answer is the word that gets the chosen button's number from 1.
    // The caption names the dialog and the text describes it; the first button has the focus.
    showBox(caption, text, labels, answer) {
      if (box.open || ended) {
        tellAnswer(answer, -1);
        return;
      }
      box.querySelector('h1').textContent = caption;
      box.querySelector('pre').textContent = text;
      const buttons = box.querySelector('.buttons');
      buttons.replaceChildren();
      labels.forEach((label, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', () => answerBox(index + 1));
        buttons.appendChild(button);
      });
      boxAnswer = answer;
      figures.boxes += 1;
      box.showModal();
      buttons.firstChild.focus();
      showFocus();
    },
    // The bell's samples: a Web Audio context made by the first of them, each buffer played after the last.
    playSamples(samples, count, rate) {
      if (audio === null) audio = new AudioContext();
      const buffer = audio.createBuffer(1, count, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < count; ++i) channel[i] = HEAP16[(samples >> 1) + i] / 32768;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      audioNextStart = Math.max(audioNextStart, audio.currentTime);
      source.start(audioNextStart);
      audioNextStart += count / rate;
      figures.soundMs += count / rate * 1000;
    },
    figures,
  };

  const module = {
    page,
    canvas,
    locateFile(name) {
      filesAsked.push(name);
      return name;
    },
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      lastErrorLine = text;
    },
    onRuntimeInitialized() { if (loadingLine.textContent !== '') loadingLine.textContent = 'Starting…'; },
    // The exit code in full; a failed end says why first: the program's last error line, or what the
    // code means where the program said nothing.
    onExit(status) {
      const reasons = module.exitReasons || {};
      const reason = status !== 0 && lastErrorLine !== '' ? lastErrorLine : reasons[status] || '';
      end((reason !== '' ? reason + ' ' : '') + 'The board has ended with exit code ' + status + '.', String(status));
    },
    onAbort(reason) { failure(String(reason)); },
  };

  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);
  window.addEventListener('focus', () => onFocus(true));
  window.addEventListener('blur', () => onFocus(false));
  document.addEventListener('focusin', showFocus);
  document.addEventListener('focusout', () => setTimeout(showFocus, 0));
  document.addEventListener('fullscreenchange', () => {
    fitCanvas();
    if (!document.fullscreenElement) fullScreenLost(fullScreenWanted);
  });
  window.addEventListener('resize', fitCanvas);
  followPixelRatio();
  fitCanvas();
  canvas.focus();
  return module;
})();
