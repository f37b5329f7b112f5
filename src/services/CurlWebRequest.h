#pragma once
// CurlWebRequest: the platform's image requests, fetched with libcurl on a worker thread per
// request and decoded with SDL2_image. `chapak play` makes one from the "web" section of the
// services scenario, through AppSetup; tests and seeded simulations make none, so they never
// touch the network. It is built into the window module with the front end, so the headless
// commands load neither curl nor SDL.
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

  Script& script() { return script_; }

  std::shared_ptr<ImageRequest> GetTexture(const std::string& url, Completion completion) override;

private:
  Script script_;
};
