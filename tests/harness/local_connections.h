// Connections to a browser's automation server on this machine: a websocket for WebDriver BiDi, and
// HTTP requests for classic WebDriver, with JSON texts in both.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace webharness {

using Deadline = std::chrono::steady_clock::time_point;

// A websocket client of ws://127.0.0.1:port/path: text messages, each received whole.
class WebSocket {
 public:
  // Throws std::runtime_error when the server does not take the connection.
  WebSocket(int port, const std::string& path);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  bool send(const std::string& text);
  // The next whole text message, or nullopt when none comes before the deadline.
  std::optional<std::string> receive(Deadline deadline);

 private:
  bool readMore(Deadline deadline);
  int socket = -1;
  std::string received;  // bytes read after the last whole frame
};

// One HTTP/1.1 request to 127.0.0.1:port with a JSON body (none when empty); the response's body, or
// nullopt when no whole response comes before the deadline.
std::optional<std::string> HttpRequest(int port, const std::string& method, const std::string& path,
                                       const std::string& body, Deadline deadline);

// A port that no server listens on now, for a server that must be told its port.
int FreePort();

}  // namespace webharness
