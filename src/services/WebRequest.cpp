#include "platform/WebRequest.h"

#include "platform/RunContext.h"

namespace {
// The web request facility of runs that make none (tests, seeded simulations, headless
// commands): every request fails at once, saying so.
class SwitchedOff : public WebRequest {
public:
  std::shared_ptr<ImageRequest> GetTexture(const std::string& url) override {
    auto request = std::make_shared<Failed>();
    request->result.status = ImageResult::Status::NotSent;
    request->result.error = "GET " + url + " not sent: web requests are switched off in this run";
    return request;
  }

private:
  struct Failed : ImageRequest {
    bool Done() const override { return true; }
    const ImageResult& Result() const override { return result; }
    ImageResult result;
  };
};
}  // namespace

WebRequest& WebRequest::Current() {
  static SwitchedOff switchedOff;
  WebRequest* inUse = RunContext::Current().web;
  return inUse ? *inUse : switchedOff;
}
