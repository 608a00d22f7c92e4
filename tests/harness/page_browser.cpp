// What every engine's page does alike, built on the calls that each protocol makes in its own way.
#include "harness/browser_harness.h"
#include "harness/json_text.h"

namespace webharness {

using namespace std::chrono_literals;

// The result is compared as text, so only "true" ends the wait: a truthy 1 does not, and a failed
// evaluation counts as not yet.
bool PageBrowser::waitFor(const std::string& expression, xharness::Milliseconds timeout) {
  return xharness::waitUntil([&] { return evaluate(expression) == "true"; }, timeout, xharness::Milliseconds(30));
}

bool PageBrowser::press(const Key& key, int modifiers) { return down(key, modifiers) && up(key, modifiers); }

bool PageBrowser::type(const std::string& text) {
  for (const char character : text) {
    if (!press(Key::Character(character))) return false;
  }
  return true;
}

// Both numbers come in one reply, so they belong to the same layout: "120.5,48" becomes {120.5,
// 48}. A reply without a comma gives nullopt before std::stod could throw on it.
std::optional<std::pair<double, double>> PageBrowser::centreOf(const std::string& selector) {
  const auto centre =
      evaluate("(() => { const r = document.querySelector(" + Quoted(selector) +
               ").getBoundingClientRect(); return (r.x + r.width / 2) + ',' + (r.y + r.height / 2); })()");
  if (!centre || centre->find(',') == std::string::npos) return std::nullopt;
  return std::pair{std::stod(centre->substr(0, centre->find(','))), std::stod(centre->substr(centre->find(',') + 1))};
}

bool PageBrowser::runBeforeEachWorker(const std::string& /*script*/) { return false; }

bool PageBrowser::emulateScreen(int /*width*/, int /*height*/, double /*pixelRatio*/) { return false; }

std::optional<xharness::WindowPixels> PageBrowser::screenshot() { return std::nullopt; }

std::optional<xharness::WindowPixels> PageBrowser::canvasPixels() {
  // The result comes back as text, so the bytes travel as base64 after the size: a 2 by 1 picture
  // is "2x1:" and then its 8 bytes encoded. The steps of 0x8000 keep apply below the engines'
  // limit on arguments in one call.
  const std::optional<std::string> encoded = evaluatePromise(R"(Module.page.readPicture(false).then((shot) => {
    const bytes = new Uint8Array(shot.pixels);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return shot.width + 'x' + shot.height + ':' + btoa(text);
  }))");
  if (!encoded) return std::nullopt;
  // The first x is the separator even though base64 may hold others, since only the width's digits
  // precede it.
  const size_t cross = encoded->find('x');
  const size_t colon = encoded->find(':');
  if (cross == std::string::npos || colon == std::string::npos) return std::nullopt;
  xharness::WindowPixels picture;
  picture.width = std::stoi(encoded->substr(0, cross));
  picture.height = std::stoi(encoded->substr(cross + 1, colon - cross - 1));
  const std::vector<uint8_t> bytes = DecodeBase64(encoded->substr(colon + 1));
  // Four bytes a pixel, so 2 by 1 needs 8; the loop below relies on this and drops each fourth
  // byte.
  if (bytes.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) return std::nullopt;
  picture.pixels.resize(bytes.size() / 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] =
        static_cast<uint32_t>(bytes[4 * i]) << 16 | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 | bytes[4 * i + 2];
  }
  return picture;
}

const char* EngineName(Engine engine) {
  switch (engine) {
    case Engine::Chromium: return "Chromium";
    case Engine::Firefox: return "Firefox";
    case Engine::WebKit: return "WebKit";
  }
  return "";
}

// WebKitBrowser's constructor throws when it gets no session, so that failure is an exception;
// nullptr is left for a value that no case names.
std::unique_ptr<PageBrowser> StartBrowser(Engine engine) {
  switch (engine) {
    case Engine::Chromium: return std::make_unique<Browser>();
    case Engine::Firefox: return std::make_unique<FirefoxBrowser>();
    case Engine::WebKit: return std::make_unique<WebKitBrowser>();
  }
  return nullptr;
}

}  // namespace webharness
