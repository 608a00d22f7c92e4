// The program's canvas, drawn off the page's thread: the program's main thread hands each video mode and
// the changed rectangles of each picture over through one request block in shared memory, and this
// worker puts them on the canvas that the page gave it. The page's own thread does nothing per picture.
'use strict';

// The request block's words, as web_sdl/sdl_video.cpp lays them out.
const kInFlight = 0;  // 1 while a request waits; cleared and notified when it is done
const kKind = 1;  // kSetMode or kPicture
const kPixels = 2;  // address of the picture, four bytes a pixel in the canvas's byte order
const kWidth = 3;
const kHeight = 4;
const kRectCount = 5;  // the changed rectangles
const kRects = 6;  // their address, four words each: left, top, width, height
const kSetMode = 1;
const kPicture = 2;

let canvas = null;
let context = null;
let heap32 = null;
let heapU8 = null;
let block = 0;  // the request block's first word
let picture = null;  // the ImageData the canvas is drawn from, of the canvas's size
let firstPictureSent = false;

function serve(kind) {
  const width = heap32[block + kWidth];
  const height = heap32[block + kHeight];
  if (kind === kSetMode) {
    // A new size clears the canvas to black, as a new video surface is.
    canvas.width = width;
    canvas.height = height;
    context.fillRect(0, 0, width, height);
    picture = null;
    return;
  }
  if (width !== canvas.width || height !== canvas.height) return;
  if (picture === null) picture = context.createImageData(width, height);
  const pixels = heap32[block + kPixels];
  const rects = heap32[block + kRects] >> 2;
  for (let rect = 0; rect < heap32[block + kRectCount]; ++rect) {
    const [left, top, changedWidth, changedHeight] = heap32.subarray(rects + 4 * rect, rects + 4 * rect + 4);
    for (let y = top; y < top + changedHeight; ++y) {
      const start = (y * width + left) * 4;
      picture.data.set(heapU8.subarray(pixels + start, pixels + start + changedWidth * 4), start);
    }
    context.putImageData(picture, 0, 0, left, top, changedWidth, changedHeight);
  }
  if (!firstPictureSent) {
    firstPictureSent = true;
    postMessage({ firstPictureAt: performance.timeOrigin + performance.now() });
  }
}

// Each request is served in a task of its own, at whose end the canvas shows what was drawn. A browser
// without waitAsync looks for a request every few milliseconds instead.
function waitForRequest() {
  if (typeof Atomics.waitAsync !== 'function') {
    setTimeout(takeRequest, 4);
    return;
  }
  const result = Atomics.waitAsync(heap32, block + kInFlight, 0);
  if (result.async) result.value.then(takeRequest);
  else setTimeout(takeRequest, 0);
}

function takeRequest() {
  if (Atomics.load(heap32, block + kInFlight) === 1) {
    serve(heap32[block + kKind]);
    Atomics.store(heap32, block + kInFlight, 0);
    Atomics.notify(heap32, block + kInFlight);
  }
  waitForRequest();
}

onmessage = (event) => {
  const message = event.data;
  if (message.canvas !== undefined) {
    // Given at once when the page loads: the drawing context is made while the program starts.
    canvas = message.canvas;
    context = canvas.getContext('2d', { alpha: false });
  } else if (message.memory !== undefined) {
    // The program's memory has a fixed size (it never grows), so these views hold for the whole run.
    heap32 = new Int32Array(message.memory);
    heapU8 = new Uint8Array(message.memory);
    block = message.block >> 2;
    takeRequest();
  } else if (message.read !== undefined) {
    // What the canvas shows, for the page's tests: its pixels (red, green, blue, alpha) and, when asked,
    // the same picture as a PNG; before the program has started, nothing.
    if (heap32 === null) {
      postMessage({ read: message.read, width: 0, height: 0, pixels: new ArrayBuffer(0), png: null });
      return;
    }
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data.buffer;
    const reply = { read: message.read, width: canvas.width, height: canvas.height, pixels, png: null };
    if (!message.png) {
      postMessage(reply, [pixels]);
      return;
    }
    canvas.convertToBlob({ type: 'image/png' }).then((blob) => blob.arrayBuffer()).then((png) => {
      reply.png = png;
      postMessage(reply, [pixels, png]);
    });
  }
};
