// Connections to a browser's automation server on this machine: a websocket (RFC 6455: the client's
// frames masked, the server's not) and plain HTTP/1.1 requests.
#include "harness/local_connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <stdexcept>

namespace webharness {

namespace {

// Talks to a server on the loopback address in two ways: a websocket that stays open for messages,
// and HTTP requests that each open and close a connection of their own. Both build on Connect,
// which returns -1 on failure, on SendAll, and on ReadInto, which appends to a buffer until an
// absolute deadline. The websocket keeps one buffer, received, from the handshake onwards, so
// bytes that arrive early wait there for the next receive. FreePort finds a port for a server
// still to be started.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int fd, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection closed
    // by the peer into an error here instead of a SIGPIPE that would end the test.
    const ssize_t count = ::send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
    if (count <= 0) return false;
    written += static_cast<size_t>(count);
  }
  return true;
}

// Appends what the socket has within the deadline; false when it closed or nothing came.
bool ReadInto(int fd, std::string& buffer, Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Also keeps a negative time from poll, which would take it as no limit at all.
  if (left.count() <= 0) return false;
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
  char block[65536];
  const ssize_t count = recv(fd, block, sizeof block, 0);
  // Zero means that the peer closed the connection, a negative count an error.
  if (count <= 0) return false;
  buffer.append(block, static_cast<size_t>(count));
  return true;
}

}  // namespace

WebSocket::WebSocket(int port, const std::string& path) : socket(Connect(port)) {
  if (socket < 0) throw std::runtime_error("no websocket server on port " + std::to_string(port));
  // The server's answer to the key is not checked: it is the browser on this machine.
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: ZGlzcGF0Y2gtYm9hcmQtdGVzdA==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  if (!SendAll(socket, request)) throw std::runtime_error("the websocket request could not be sent");
  while (received.find("\r\n\r\n") == std::string::npos) {
    if (!ReadInto(socket, received, deadline)) throw std::runtime_error("no websocket handshake");
  }
  // Searching backwards from position 0 matches only at the very start, so this is a test for the
  // prefix.
  if (received.rfind("HTTP/1.1 101", 0) != 0) throw std::runtime_error("websocket refused: " + received);
  // Only the header goes; the server's first frame may have come in the same read and must stay
  // for receive.
  received.erase(0, received.find("\r\n\r\n") + 4);
}

WebSocket::~WebSocket() {
  if (socket >= 0) close(socket);
}

bool WebSocket::send(const std::string& text) {
  std::string frame(1, static_cast<char>(0x81));  // the last frame of a text message
  const size_t size = text.size();
  // The second byte holds the mask bit, 0x80, and a length up to 125. Above that, 126 announces
  // two length bytes and 127 eight, highest byte first: a text of 300 bytes gives FE 01 2C.
  if (size < 126) {
    frame += static_cast<char>(0x80 | size);
  } else if (size < 65536) {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>(size >> 8);
    frame += static_cast<char>(size & 0xFF);
  } else {
    frame += static_cast<char>(0x80 | 127);
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>(size >> shift & 0xFF);
  }
  static std::mt19937 random{std::random_device{}()};
  const auto mask = static_cast<uint32_t>(random());
  for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>(mask >> shift & 0xFF);
  // The mask's bytes are used in the order in which they were sent, starting over every four: byte
  // 5 of the text takes shift 16, the mask's second byte.
  for (size_t i = 0; i < size; ++i) frame += static_cast<char>(text[i] ^ static_cast<char>(mask >> (24 - 8 * (i % 4))));
  return SendAll(socket, frame);
}

bool WebSocket::readMore(Deadline deadline) { return ReadInto(socket, received, deadline); }

// Joins the frames of one message until one is marked as the last. A frame leaves the buffer only
// when it is there in full, so a deadline in the middle of one keeps its bytes for the next call.
std::optional<std::string> WebSocket::receive(Deadline deadline) {
  std::string message;
  for (;;) {
    // A frame's header: its kind, then its length in 7, 16 or 64 bits.
    while (received.size() < 2) {
      if (!readMore(deadline)) return std::nullopt;
    }
    // Looks into received afresh each time, since readMore may move its storage. The cast keeps
    // high bytes from turning negative in the sums below.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(received[i]); };
    uint64_t size = byte(1) & 0x7F;
    size_t header = 2;
    if (size >= 126) {
      header = size == 126 ? 4 : 10;
      while (received.size() < header) {
        if (!readMore(deadline)) return std::nullopt;
      }
      // 126 and 127 only announced a longer length, so the size starts again from zero: bytes 01
      // 2C give 300.
      size = 0;
      for (size_t i = 2; i < header; ++i) size = size << 8 | byte(i);
    }
    while (received.size() < header + size) {
      if (!readMore(deadline)) return std::nullopt;
    }
    const bool last = (byte(0) & 0x80) != 0;
    const int kind = byte(0) & 0x0F;
    std::string payload = received.substr(header, size);
    received.erase(0, header + size);
    if (kind == 0x8) return std::nullopt;      // the server closed
    // Control frames may come between the parts of a message, so they are skipped without touching
    // what is already joined.
    if (kind == 0x9 || kind == 0xA) continue;  // a ping or pong: nothing to answer here
    message += payload;
    if (last) return message;
  }
}

// Returns the body alone; the status line is not looked at, so an error answer's body comes back
// like any other.
std::optional<std::string> HttpRequest(int port, const std::string& method, const std::string& path,
                                       const std::string& body, Deadline deadline) {
  const int fd = Connect(port);
  if (fd < 0) return std::nullopt;
  std::string request =
      method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
      "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\n\r\n" + body;
  std::string response;
  bool whole = false;
  if (SendAll(fd, request)) {
    // The body ends where its length says, or where the server closes the connection.
    while (ReadInto(fd, response, deadline)) {
      const size_t headerEnd = response.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      // The length counts only when it stands before the blank line, so the same words in a body
      // are not taken for a header. With the header's end at 40 and a length of 5, the answer is
      // whole at 49 bytes.
      const size_t lengthAt = response.find("Content-Length: ");
      if (lengthAt != std::string::npos && lengthAt < headerEnd &&
          response.size() >= headerEnd + 4 + std::stoul(response.substr(lengthAt + 16))) {
        whole = true;
        break;
      }
    }
    // An answer without a length ends with the connection, so here a complete header is enough.
    whole = whole || response.find("\r\n\r\n") != std::string::npos;
  }
  close(fd);
  if (!whole) return std::nullopt;
  return response.substr(response.find("\r\n\r\n") + 4);
}

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still zero at bind, which lets the system choose a free one; getsockname then
  // writes the choice into address.
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("no free port");
  }
  // Closed before returning so that the caller's server can bind the port itself.
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace webharness
