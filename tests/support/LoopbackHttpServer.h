/*
 * Answers HTTP requests from a table of prepared responses, and builds small PNG files to serve.
 * The constructor opens the listening socket and starts the thread, which then waits, accepts,
 * reads, looks up and replies in a loop. Tests fill the table through Route while that thread
 * reads it, so both sides take the mutex; the stop flag and the request count are atomic instead.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the web requests: it serves canned
// responses by path from a thread of its own, one connection at a time, and closes each
// connection after its response. Unknown paths get 404.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebRequest.h"

class LoopbackHttpServer {
public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    bool sendLength = true;            // without it the body ends when the connection closes
  };

  LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    // The port was left at 0 for the bind, so the system picked a free one; this reads back which.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listening socket from its first pass.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    // Serve sees the flag within about 20 ms when idle. The socket is closed only after the join,
    // as the thread polls it until then.
    thread_.join();
    close(listener_);
  }

  void Route(const std::string& path, int status, std::string body, std::vector<std::string> headers = {},
             bool sendLength = true) {
    std::lock_guard lock(mutex_);
    routes_[path] = Response{status, std::move(body), std::move(headers), sendLength};
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }

private:
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      // The timeout brings the loop back to `stop_`; waiting in accept alone would block the
      // destructor's join.
      if (poll(&ready, 1, 20) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      // Counted before the reply goes out, so a client that has its response is already included
      // in Requests().
      ++requests_;
      // Skips a three-letter method and its space: in "GET /a HTTP/1.1" the next space is at 6,
      // and 6 - 4 = 2 characters give "/a".
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      Response response;
      {
        // The response is copied under the lock, so a slow send does not hold up Route.
        std::lock_guard lock(mutex_);
        auto it = routes_.find(path);
        response = it != routes_.end() ? it->second : Response{404, "not found", {}, true};
      }
      std::string head = "HTTP/1.1 " + std::to_string(response.status) + " Test\r\nConnection: close\r\n";
      for (const auto& header : response.headers) head += header + "\r\n";
      if (response.sendLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
      std::string all = head + "\r\n" + response.body;
      for (std::size_t sent = 0; sent < all.size();) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error here instead of a signal that would end the test process.
        ssize_t n = send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      close(client);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::thread thread_;
};

// Test pictures.
namespace TestPictures {
// A 3x2 PNG, rows from the top: red, green, blue / white at half alpha, black, (10,20,30,40).
inline std::string Png3x2() {
  static const unsigned char bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00,
      0x00, 0x00, 0x1c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19,
      0xfe, 0x03, 0xc9, 0xff, 0xff, 0x1b, 0x18, 0x80, 0x2c, 0x2e, 0x11, 0x39, 0x0d, 0x00, 0x9c, 0xca, 0x0a,
      0xdb, 0x96, 0xa5, 0xac, 0xff, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is passed because the picture contains zero bytes, at which a plain C string would
  // end.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The same file with its header claiming `width` x `height`.
inline std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string png = Png3x2();
  for (int i = 0; i < 4; ++i) {
    // PNG stores both sizes as four bytes, highest first, after the 8-byte signature and the 8
    // bytes of chunk length and type. A width of 258 becomes 0, 0, 1, 2 at offsets 16 to 19.
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return png;
}
}  // namespace TestPictures
