// End-to-end test harness for the web build: its page served as a user serves it (scripts/web-serve.sh on
// 127.0.0.1), opened in a browser of the test's own (Chromium through the DevTools protocol on a pipe,
// Firefox through WebDriver BiDi, WebKitGTK through WebDriver) and driven through its protocol: keys
// sent as the browser's own key events, scripts run in the page, the canvas and the window's picture read
// back.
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
#include <utility>
#include <vector>

#include "harness/json_text.h"
#include "harness/xserver_harness.h"

namespace webharness {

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
  static const Key Enter, Tab, Backspace, Escape, Up, Down, Left, Right, F1, F5, F11, Pause, ScrollLock, Break, Alt,
      Ctrl, Shift;
};

class PageServer {
 public:
  explicit PageServer(const std::string& folder);
  // The folder served with these headers alone ("Name: value"), as a server that does not isolate the
  // page would serve it.
  PageServer(const std::string& folder, const std::vector<std::string>& headers);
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

// A page in a browser of the test's own, driven through the browser's automation protocol. What
// every engine offers the same way (waits, typing, the canvas read back) is built here on the few
// calls that each protocol makes in its own way.
class PageBrowser {
 public:
  virtual ~PageBrowser() = default;

  // Loads the page in the browser's tab, where it has the focus.
  virtual bool open(const std::string& url) = 0;
  // Runs script in every page that the tab loads from now on, before the page's own scripts; false
  // where the protocol has no such call (classic WebDriver).
  virtual bool runBeforeEachPage(const std::string& script) = 0;
  // Runs script in every dedicated worker that the tab's pages start from now on, before the worker's
  // own script; false where the protocol cannot hold a worker at its start (Firefox's BiDi, classic WebDriver).
  virtual bool runBeforeEachWorker(const std::string& script);

  // The text of String(expression) run in the page; nullopt when it throws or no answer comes.
  virtual std::optional<std::string> evaluate(const std::string& expression) = 0;
  // The text of the value that the promise expression settles on.
  virtual std::optional<std::string> evaluatePromise(const std::string& expression) = 0;
  // Waits until expression is true in the page.
  bool waitFor(const std::string& expression, xharness::Milliseconds timeout);

  // A key pressed (held with modifiers) and released, or only pressed or only released.
  bool press(const Key& key, int modifiers = 0);
  virtual bool down(const Key& key, int modifiers = 0, bool autoRepeat = false) = 0;
  virtual bool up(const Key& key, int modifiers = 0) = 0;
  // Each printable character pressed and released on its key, as fast as the browser takes them.
  virtual bool type(const std::string& text);

  // A left click in the middle of the element that a CSS selector names.
  virtual bool click(const std::string& selector) = 0;

  // Shows pages in a window of width x height CSS pixels at a device pixel ratio, on a screen of the
  // window's size, as a display of that density shows them; for the pages opened after it. False where
  // the protocol emulates no screen (Firefox's BiDi, classic WebDriver).
  virtual bool emulateScreen(int width, int height, double pixelRatio);
  // What the page's window shows, in the device's pixels; nullopt where the protocol cannot tell.
  virtual std::optional<xharness::WindowPixels> screenshot();

  // The board's canvas as it is now.
  std::optional<xharness::WindowPixels> canvasPixels();

  // What the browser wrote on its standard error, for a failure message.
  virtual std::string log() const = 0;

 protected:
  // The middle of the element that a CSS selector names, in the page's pixels.
  std::optional<std::pair<double, double>> centreOf(const std::string& selector);
};

struct BrowserOptions {
  // Empty: headless. ":N": a browser with its window on that X server, its toolbar beside the page.
  std::string display;
};

// Chromium, through the DevTools protocol on a pipe.
class Browser : public PageBrowser {
 public:
  explicit Browser(const BrowserOptions& options = {});
  ~Browser() override;
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Loads the page in the browser's tab and brings the tab to the front, where it has the focus.
  bool open(const std::string& url) override;
  bool runBeforeEachPage(const std::string& script) override;
  bool runBeforeEachWorker(const std::string& script) override;
  std::optional<std::string> evaluate(const std::string& expression) override;
  std::optional<std::string> evaluatePromise(const std::string& expression) override;
  bool down(const Key& key, int modifiers = 0, bool autoRepeat = false) override;
  bool up(const Key& key, int modifiers = 0) override;
  // The keys go out without waiting for each reply, a window of them at a time.
  bool type(const std::string& text) override;
  bool click(const std::string& selector) override;
  bool emulateScreen(int width, int height, double pixelRatio) override;
  std::optional<xharness::WindowPixels> screenshot() override;
  std::string log() const override;

  // Seconds of work the page's own thread has done since the page was loaded (its tasks' time).
  std::optional<double> pageThreadSeconds();

  // A command of the DevTools protocol to the page's tab, and its whole reply.
  std::optional<std::string> command(const std::string& method, const std::string& parameters = "{}");

  // The dedicated workers of the page that run now (the program's threads, its painter).
  std::optional<int> workers();

 private:
  std::optional<std::string> evaluate(const std::string& expression, bool awaitPromise);
  struct State;
  std::unique_ptr<State> state;
};

// A browser that takes keys and clicks as WebDriver's input actions, in the form that WebDriver BiDi
// (Firefox) and classic WebDriver (WebKitGTK) share. Its keyboard is WebDriver's: a modifier stays down
// from its own key press to its release, and the modifiers that a key asks for beyond those are pressed
// around that key alone.
class WebDriverBrowser : public PageBrowser {
 public:
  bool down(const Key& key, int modifiers = 0, bool autoRepeat = false) override;
  bool up(const Key& key, int modifiers = 0) override;
  // The characters go in sequences of a few hundred keys, each one request.
  bool type(const std::string& text) override;
  bool click(const std::string& selector) override;

 protected:
  // Performs the JSON of one input source's sequence of actions in one request.
  virtual bool perform(const std::string& sequence) = 0;

 private:
  int held = 0;       // the modifiers pressed by their own keys
  int aroundKey = 0;  // the modifiers pressed for the key that is down
};

// Firefox ESR, headless, through its own WebDriver BiDi server on a websocket (no geckodriver).
class FirefoxBrowser : public WebDriverBrowser {
 public:
  FirefoxBrowser();
  ~FirefoxBrowser() override;
  FirefoxBrowser(const FirefoxBrowser&) = delete;
  FirefoxBrowser& operator=(const FirefoxBrowser&) = delete;

  bool open(const std::string& url) override;
  bool runBeforeEachPage(const std::string& script) override;
  std::optional<std::string> evaluate(const std::string& expression) override;
  std::optional<std::string> evaluatePromise(const std::string& expression) override;
  std::string log() const override;

 protected:
  bool perform(const std::string& sequence) override;

 private:
  struct State;
  std::unique_ptr<State> state;
};

// WebKitGTK's MiniBrowser, through WebKitWebDriver (classic WebDriver over HTTP), in a private Xvfb:
// it has no headless mode. The browser's own switch JSC_useSharedArrayBuffer=1 gives the page the
// shared memory that WebKitGTK leaves off otherwise.
class WebKitBrowser : public WebDriverBrowser {
 public:
  // Off: as WebKitGTK starts by itself, without its switch.
  enum class SharedMemory { On, Off };
  explicit WebKitBrowser(SharedMemory sharedMemory = SharedMemory::On);
  ~WebKitBrowser() override;
  WebKitBrowser(const WebKitBrowser&) = delete;
  WebKitBrowser& operator=(const WebKitBrowser&) = delete;

  bool open(const std::string& url) override;
  bool runBeforeEachPage(const std::string& script) override;
  std::optional<std::string> evaluate(const std::string& expression) override;
  std::optional<std::string> evaluatePromise(const std::string& expression) override;
  std::string log() const override;

 protected:
  bool perform(const std::string& sequence) override;

 private:
  struct State;
  std::unique_ptr<State> state;
};

// The three engines the page is tested in.
enum class Engine { Chromium, Firefox, WebKit };
const char* EngineName(Engine engine);
std::unique_ptr<PageBrowser> StartBrowser(Engine engine);

}  // namespace webharness
