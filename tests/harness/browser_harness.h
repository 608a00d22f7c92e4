// End-to-end test harness for the web build: its page served as a user serves it (scripts/web-serve.sh on
// 127.0.0.1), opened in a headless Chromium of the test's own, and driven through the DevTools protocol on
// a pipe: keys sent as the browser's own key events, scripts run in the page, the canvas and the window's
// picture read back.
//
//   webharness::PageServer server(DISPATCH_WEB_BOARD);     // the page's folder, served until destruction
//   webharness::Browser browser;                           // its own profile, ended at destruction
//   ASSERT_TRUE(browser.open(server.address()));
//   browser.type("K2");  browser.press(webharness::Key::Enter);
//   auto picture = browser.canvasPixels();                 // the board's canvas, 0xRRGGBB
//   auto code = browser.evaluate("document.body.dataset.exitCode");
//
// Every wait has a deadline; a failed step returns false or nullopt instead of hanging. Constructors
// throw std::runtime_error when the server or the browser cannot be started. Each Browser is a process of
// its own, so tests run in parallel.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"

namespace webharness {

// A text as a string in JSON and in JavaScript: quoted, with its quotes, backslashes and control
// characters escaped.
std::string Quoted(const std::string& text);

// The protocol's modifier bits.
constexpr int kAlt = 1;
constexpr int kCtrl = 2;
constexpr int kMeta = 4;
constexpr int kShift = 8;

// A key as the browser reports it: its key value, its physical code, its Windows key number and the
// text it types (empty for keys without one).
struct Key {
  std::string key;
  std::string code;
  int virtualKey = 0;
  std::string text;

  static Key Character(char character);  // a printable ASCII character on its US-keyboard key
  static const Key Enter, Tab, Backspace, Escape, Up, Down, Left, Right, F1, F5, Pause, ScrollLock, Break, Alt, Ctrl,
      Shift;
};

class PageServer {
 public:
  explicit PageServer(const std::string& folder);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // The page's address, "http://127.0.0.1:port/".
  const std::string& address() const { return url; }

 private:
  struct State;
  std::unique_ptr<State> state;
  std::string url;
};

class Browser {
 public:
  Browser();
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Loads the page in the browser's tab and brings the tab to the front, where it has the focus.
  bool open(const std::string& url);
  // Runs script in every page that the tab loads from now on, before the page's own scripts.
  bool runBeforeEachPage(const std::string& script);

  // The text of String(expression) run in the page; nullopt when it throws or no answer comes.
  std::optional<std::string> evaluate(const std::string& expression);
  // Waits until expression is true in the page.
  bool waitFor(const std::string& expression, xharness::Milliseconds timeout);

  // A key pressed (held with modifiers) and released, or only pressed or only released.
  bool press(const Key& key, int modifiers = 0);
  bool down(const Key& key, int modifiers = 0, bool autoRepeat = false);
  bool up(const Key& key, int modifiers = 0);
  // Each printable character pressed and released on its key, as fast as the browser takes them.
  bool type(const std::string& text);

  // A left click in the middle of the element that a CSS selector names.
  bool click(const std::string& selector);

  // Shows pages in a window of width x height CSS pixels at a device pixel ratio, on a screen of the
  // window's size, as a display of that density shows them; for the pages opened after it.
  bool emulateScreen(int width, int height, double pixelRatio);
  // What the page's window shows, in the device's pixels.
  std::optional<xharness::WindowPixels> screenshot();

  // The board's canvas as it is now.
  std::optional<xharness::WindowPixels> canvasPixels();

  // Seconds of work the page's own thread has done since the page was loaded (its tasks' time).
  std::optional<double> pageThreadSeconds();

  // What the browser wrote on its standard error, for a failure message.
  std::string log() const;

 private:
  // With awaitPromise, the text of the value that the promise expression settles on.
  std::optional<std::string> evaluate(const std::string& expression, bool awaitPromise);
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace webharness
