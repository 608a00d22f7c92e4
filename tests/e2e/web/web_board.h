// The web build's board as a page in a browser, headless Chromium, Firefox or WebKitGTK: served as a user
// serves it, started with its arguments and environment, driven with the browser's own key events, its
// canvas read back, its HTML box read and answered, and its end taken from the page, which shows the whole
// exit code. The page has no close box, and what it writes on its standard streams goes to the browser's
// console.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "e2e/board/board_driver.h"
#include "harness/browser_harness.h"

namespace e2e {

class WebBoard : public BoardDriver {
 public:
  // In a window of the desktop's size (1024 x 768 where it names none) at its scale as the device pixel
  // ratio, the screen the window's size; Chromium's alone takes another desktop than the default.
  explicit WebBoard(const Desktop& desktop = {}, webharness::Engine browserEngine = webharness::Engine::Chromium);
  ~WebBoard() override;
  void start(const Start& start) override;
  // Starts the page with query after its address ("?pace=20"), as a user opens it.
  void startAt(const std::string& query, const Start& start = {});
  bool waitWindow() override;
  bool windowOpen() override;
  bool windowShown() override;
  bool focus() override;
  std::optional<Picture> shoot() override;
  std::optional<Picture> shootAsShown() override;
  std::optional<Picture> shootScreen() override;
  bool type(const std::string& text) override;
  bool flood(const std::string& text) override;
  bool press(Key key, unsigned modifiers) override;
  bool close() override;
  std::optional<Box> waitBox(Milliseconds deadline) override;
  bool answerBox(Key key) override;
  bool boxOpen() override;
  std::optional<End> waitEnd(Milliseconds deadline) override;
  std::optional<std::string> waitAnswer(Milliseconds deadline) override;
  std::optional<double> processorSeconds() override;
  std::optional<Streams> streams() override;
  std::string log() override;

  webharness::PageBrowser& browser() { return *page; }

 private:
  webharness::Engine engine;
  Desktop shownOn;
  std::optional<webharness::PageServer> server;
  std::filesystem::path startedCopy;  // the page's folder copied with its start, where the browser needs one
  std::unique_ptr<webharness::PageBrowser> page;
  int boxesSeen = 0;  // the page's count of the boxes it has shown, when the last one was found
  std::string problems;
};

}  // namespace e2e
