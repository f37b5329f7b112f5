#include "platform/WebRequest.h"

#include "platform/RunContext.h"

namespace {
// The web request facility of runs that make none (tests, seeded simulations, headless
// commands): every request fails at once, saying so.
class SwitchedOff : public WebRequest {
public:
  std::shared_ptr<ImageRequest> GetTexture(const std::string& url, Completion completion) override {
    ImageResult result;
    result.status = ImageResult::Status::NotSent;
    result.error = "GET " + url + " not sent: web requests are switched off in this run";
    completion(std::move(result));
    return std::make_shared<ImageRequest>();
  }
};
}  // namespace

WebRequest& WebRequest::Current() {
  RunContext& run = RunContext::Current();
  return run.web ? *run.web : run.Own<SwitchedOff>();
}
