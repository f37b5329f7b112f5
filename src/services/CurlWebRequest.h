#pragma once
// CurlWebRequest: the platform's image requests, fetched with libcurl on a worker thread per
// request and decoded with SDL2_image. The program makes one from the "web" section of the
// services scenario and Use()s it; the default instance is switched off, so tests and seeded
// simulations never touch the network (its requests fail at once, saying so).
//
// Addresses come from remote configuration, so a request is held to: http and https only
// (redirects too, at most 5), a total time-out, a cap on the body size, PNG or JPEG bodies
// only, and a cap on the picture's width and height read from its header before decoding.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/WebRequest.h"

class ServiceScenario;

class CurlWebRequest : public WebRequest {
public:
  struct Script {
    bool enabled = true;
    std::size_t maxBytes = 4 * 1024 * 1024;
    double timeoutSeconds = 10;
    int maxDimension = 4096;  // pixels, each side
  };

  CurlWebRequest() = default;
  explicit CurlWebRequest(Script script) : script_(script) {}
  ~CurlWebRequest() override;

  // Reads {"web": {"enabled": bool, "maxBytes": n, "timeoutSeconds": s, "maxDimension": n}}.
  static Script ScriptFrom(const ServiceScenario& scenario);
  static CurlWebRequest& Default();

  Script& script() { return script_; }

  std::shared_ptr<ImageRequest> GetTexture(const std::string& url) override;

private:
  Script script_;
};
