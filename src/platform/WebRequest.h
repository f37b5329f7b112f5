#pragma once
// Web requests of the platform: an HTTP GET whose body is decoded into a picture. The
// cross-promotion download (ByteBrewRemoteConfig) starts one and awaits the Pending its completion
// fills; services/CurlWebRequest implements it for the window's runs. Other runs make no requests.
//
// A request runs off the main thread and never blocks its caller. Destroying an unfinished
// request cancels it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Decoded pixels: rows from the top, four bytes per pixel (red, green, blue, alpha).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct ImageResult {
  enum class Status {
    Success,
    ConnectionError,  // no response: refused address, DNS, time-out, connection lost
    ProtocolError,    // the server answered with an HTTP error status
    DataProcessingError,  // the body was too large or not a picture we decode
    NotSent,              // this run makes no web requests (tests, seeded simulations)
  };
  Status status = Status::ConnectionError;
  long responseCode = 0;  // the HTTP status, 0 without a response
  std::string error;      // what went wrong; empty on success
  std::shared_ptr<const Picture> picture;  // set on success only
};

// A request under way; the caller keeps it for as long as it wants the result.
class ImageRequest {
public:
  virtual ~ImageRequest() = default;
};

class WebRequest {
public:
  using Completion = std::function<void(ImageResult)>;

  virtual ~WebRequest() = default;

  // Starts a GET of `url` whose body is decoded as a picture and calls `completion` once with the
  // result: within this call when the request is not sent or refused, otherwise on the request's
  // own thread when the transfer ends, so it must be safe to call from another thread (a
  // Pending's Completer is). Destroying the request first cancels the transfer; `completion` may
  // then still run while the request is being destroyed, but never after.
  virtual std::shared_ptr<ImageRequest> GetTexture(const std::string& url, Completion completion) = 0;

  // The web request facility of the current run (RunContext::web); while that slot is empty,
  // one whose requests fail at once with NotSent.
  static WebRequest& Current();
};
