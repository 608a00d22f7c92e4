// The page's side of the browser's SDL 1.2 (web_sdl/): the canvas, handed to the painter worker that
// draws on it and sized to the device's pixels, the key events handed to the program, full screen, the
// modal box, the bell, and the end of the program with its exit code. Loaded first; the program's own
// scripts of the page come next (dispatch_web_page's SCRIPTS), which may add to its Module, and then the
// program's, which takes the Module from here.
'use strict';

var Module = (function () {
  const canvas = document.getElementById('board');
  // The canvas is drawn by a worker of its own (painter.js), which takes the program's pictures
  // straight from shared memory.
  const painter = new Worker('painter.js');
  const offscreen = canvas.transferControlToOffscreen();
  painter.postMessage({ canvas: offscreen }, [offscreen]);
  const pictureReads = new Map();  // the reads of the canvas that wait for the painter, by number
  let nextPictureRead = 1;
  let painterStarted = false;
  const screenArea = document.getElementById('screen');
  const endLine = document.getElementById('end');
  const box = document.getElementById('box');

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
  let errorLine = '';  // the last line on the standard error, which an early end keeps showing
  // What the page has done, for the tests and the measurements: the time of its first picture from
  // navigation, the boxes it has shown and the milliseconds of sound it has played.
  const figures = { firstPictureMs: null, boxes: 0, soundMs: 0 };

  painter.onerror = (event) => { endLine.textContent = 'The board cannot be drawn: ' + event.message; };
  painter.onmessage = (event) => {
    const message = event.data;
    if (message.firstPictureAt !== undefined) {
      figures.firstPictureMs = message.firstPictureAt - performance.timeOrigin;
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
  // Its left and top edges lie on device pixels, so that no pixel straddles one.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const onDevicePixel = (cssPixels) => Math.floor(cssPixels * ratio) / ratio;
    const fullScreen = document.fullscreenElement !== null;
    const roomWidth = document.documentElement.clientWidth;
    let roomHeight = window.innerHeight;
    if (!fullScreen) {
      const whole = document.body.getBoundingClientRect();
      const shown = canvas.getBoundingClientRect();
      roomHeight -= shown.top - whole.top - (parseFloat(canvas.style.marginTop) || 0) + whole.bottom - shown.bottom;
    }
    const scale = Math.floor(Math.min(roomWidth * ratio / canvasWidth, roomHeight * ratio / canvasHeight));
    let width = canvasWidth * Math.max(scale, 1) / ratio;
    if (width > roomWidth) width = roomWidth;
    const height = width * canvasHeight / canvasWidth;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.marginLeft = onDevicePixel((roomWidth - width) / 2) + 'px';
    canvas.style.marginTop = fullScreen ? onDevicePixel(Math.max(roomHeight - height, 0) / 2) + 'px' : '0px';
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

  // A field that a script of the program's adds to the page takes its own keys.
  function isPageField(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
      target instanceof HTMLTextAreaElement;
  }

  function onKey(event) {
    if (ended || isPageField(event.target)) return;
    if (box.open) {
      // The box takes its own keys; Escape does nothing, and no key reaches the program.
      if (event.key === 'Escape') event.preventDefault();
      return;
    }
    if (!module.calledRun) return;
    // Every key is the program's: F1, F5, Backspace, Tab and the Alt combinations do not reach the browser.
    // Only Escape in full screen is the browser's too, which leaves full screen with it.
    if (!(event.key === 'Escape' && document.fullscreenElement)) event.preventDefault();
    module.ccall('Web_KeyEvent', 'number', ['number', 'string', 'string', 'number', 'number'],
      [event.type === 'keydown' ? 1 : 0, event.code, event.key, modifiersOf(event), event.repeat ? 1 : 0]);
  }

  function onFocus(focused) {
    if (module.calledRun && !ended) module.ccall('Web_FocusChanged', null, ['number'], [focused ? 1 : 0]);
  }

  // Full screen that the page lost by itself (the browser's Escape, or a refused request) is reported
  // with the number of SDL's request that it ends, unless a later request has come since.
  function fullScreenLost(request) {
    if (request === 0 || request !== fullScreenWanted || ended) return;
    fullScreenWanted = 0;
    module.ccall('Web_FullScreenLeft', null, ['number'], [request]);
  }

  function answerBox(value) {
    if (boxAnswer === 0) return;
    const word = boxAnswer >> 2;
    boxAnswer = 0;
    box.close();
    Atomics.store(HEAP32, word, value);
    Atomics.notify(HEAP32, word);
  }

  box.addEventListener('cancel', (event) => event.preventDefault());
  // Closed some other way than by a button: it opens again, since only the buttons answer.
  box.addEventListener('close', () => { if (boxAnswer !== 0) box.showModal(); });
  box.addEventListener('keydown', (event) => {
    const button = [...box.querySelectorAll('button')].find(
      (b) => b.textContent[0].toLowerCase() === event.key.toLowerCase());
    if (button !== undefined) {
      event.preventDefault();
      button.click();
    }
  });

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
    // PNG only when asked for.
    readPicture(png) {
      return new Promise((resolve) => {
        const read = nextPictureRead++;
        pictureReads.set(read, resolve);
        painter.postMessage({ read, png });
      });
    },
    showPointer(shown) { canvas.style.cursor = shown ? 'default' : 'none'; },
    setIcon(pixels, width, height) {
      const picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      const bytes = HEAPU8.slice(pixels, pixels + width * height * 4);
      picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), width, height), 0, 0);
      const link = document.createElement('link');
      link.rel = 'icon';
      link.href = picture.toDataURL('image/png');
      document.head.appendChild(link);
    },
    // The box with its buttons' labels; answer is the word that gets the chosen button's number from 1.
    showBox(caption, text, labels, answer) {
      if (box.open || ended) {
        Atomics.store(HEAP32, answer >> 2, -1);
        Atomics.notify(HEAP32, answer >> 2);
        return;
      }
      box.querySelector('h1').textContent = caption;
      box.querySelector('pre').textContent = text;
      const buttons = box.querySelector('.buttons');
      buttons.replaceChildren();
      labels.forEach((label, index) => {
        const button = document.createElement('button');
        button.textContent = label;
        button.addEventListener('click', () => answerBox(index + 1));
        buttons.appendChild(button);
      });
      boxAnswer = answer;
      figures.boxes += 1;
      box.showModal();
      buttons.firstChild.focus();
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
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      errorLine = text;
      endLine.textContent = text;
    },
    onExit(status) {
      ended = true;
      if (box.open) { boxAnswer = 0; box.close(); }
      // A failed end still says why, with the last line the program wrote to its standard error.
      endLine.textContent = (status !== 0 && errorLine !== '' ? errorLine + ' ' : '') +
        'The board has ended with exit code ' + status + '.';
      document.body.dataset.exitCode = String(status);
    },
    onAbort(reason) {
      ended = true;
      endLine.textContent = 'The board has stopped: ' + reason;
      document.body.dataset.exitCode = 'abort';
    },
  };

  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);
  window.addEventListener('focus', () => onFocus(true));
  window.addEventListener('blur', () => onFocus(false));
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
