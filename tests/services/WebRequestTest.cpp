#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "services/CurlWebRequest.h"
#include "support/LoopbackHttpServer.h"

namespace {
using Status = ImageResult::Status;

// Starts a GET and waits up to five seconds for its completion, which comes from the request's
// own thread (or from within the call, for a request that is never sent).
ImageResult Fetch(WebRequest& web, const std::string& url) {
  auto answer = std::make_shared<std::promise<ImageResult>>();
  std::future<ImageResult> result = answer->get_future();
  auto request = web.GetTexture(url, [answer](ImageResult r) { answer->set_value(std::move(r)); });
  if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "no completion for " << url;
    return {};
  }
  return result.get();
}

// A listening socket on 127.0.0.1 that accepts nothing and never answers.
struct SilentServer {
  SilentServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 1);
    socklen_t length = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/promo.png";
  }
  ~SilentServer() { close(socket_); }
  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  std::string url;
};
}  // namespace

class WebRequestTest : public ::testing::Test {
protected:
  WebRequestTest() {
    server.Route("/promo.png", 200, TestPictures::Png3x2());
    server.Route("/missing.png", 404, "gone");
    server.Route("/error.png", 500, TestPictures::Png3x2());
    server.Route("/big.png", 200, TestPictures::Png3x2() + std::string(5000, 'x'));
    server.Route("/big-unannounced.png", 200, TestPictures::Png3x2() + std::string(5000, 'x'), {}, false);
    server.Route("/page.html", 200, "<html><body>not a picture</body></html>");
    server.Route("/bomb.png", 200, TestPictures::PngClaiming(100000, 100000));
    server.Route("/broken.png", 200, TestPictures::Png3x2().substr(0, 40));
    server.Route("/moved", 302, "", {"Location: /promo.png"});
    server.Route("/to-file", 302, "", {"Location: file:///etc/passwd"});
  }

  LoopbackHttpServer server;
  CurlWebRequest web{CurlWebRequest::Script{.enabled = true, .maxBytes = 1024, .timeoutSeconds = 5}};
};

TEST_F(WebRequestTest, PngIsDecodedIntoTopDownRgba) {
  ImageResult result = Fetch(web, server.Url("/promo.png"));
  ASSERT_EQ(result.status, Status::Success) << result.error;
  EXPECT_EQ(result.responseCode, 200);
  ASSERT_NE(result.picture, nullptr);
  EXPECT_EQ(result.picture->width, 3);
  EXPECT_EQ(result.picture->height, 2);
  const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0,   255, 0,   255, 0,  0,  255, 255,
                                              255, 255, 255, 128, 0, 0, 0, 255, 10, 20, 30, 40};
  EXPECT_EQ(result.picture->rgba, expected);
}

TEST_F(WebRequestTest, FailuresAreReportedWithTheirKindAndAText) {
  struct Case {
    std::string url;
    Status status;
    std::string errorPart;
  };
  const Case cases[] = {
      {server.Url("/missing.png"), Status::ProtocolError, "HTTP status 404"},
      {server.Url("/error.png"), Status::ProtocolError, "HTTP status 500"},
      {server.Url("/big.png"), Status::DataProcessingError, "larger than 1024 bytes"},
      {server.Url("/big-unannounced.png"), Status::DataProcessingError, "larger than 1024 bytes"},
      {server.Url("/page.html"), Status::DataProcessingError, "not a PNG or JPEG picture"},
      {server.Url("/bomb.png"), Status::DataProcessingError, "100000x100000 pixels"},
      {server.Url("/broken.png"), Status::DataProcessingError, "could not be decoded"},
      {server.Url("/to-file"), Status::ConnectionError, "failed"},
      {"ftp://127.0.0.1/promo.png", Status::ConnectionError, "only http and https"},
      {"file:///etc/passwd", Status::ConnectionError, "only http and https"},
      {"javascript:alert(1)", Status::ConnectionError, "only http and https"},
      {"", Status::ConnectionError, "only http and https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ImageResult result = Fetch(web, c.url);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.picture, nullptr);
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.url), std::string::npos) << result.error;
  }
}

TEST_F(WebRequestTest, RedirectWithinHttpIsFollowed) {
  ImageResult result = Fetch(web, server.Url("/moved"));
  ASSERT_EQ(result.status, Status::Success) << result.error;
  EXPECT_EQ(result.picture->width, 3);
}

TEST_F(WebRequestTest, SilentServerTimesOut) {
  SilentServer silent;
  web.script().timeoutSeconds = 0.3;
  auto started = std::chrono::steady_clock::now();
  ImageResult result = Fetch(web, silent.url);
  EXPECT_EQ(result.status, Status::ConnectionError);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(WebRequestTest, DroppingAnUnfinishedRequestCancelsIt) {
  SilentServer silent;
  auto started = std::chrono::steady_clock::now();
  std::atomic<bool> completed{false};
  auto request = web.GetTexture(silent.url, [&completed](ImageResult) { completed = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(completed);
  request.reset();  // joins the worker once curl sees the cancellation
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_FALSE(completed) << "a cancelled request answers nobody";
}

TEST(WebRequestDefaultTest, DefaultInstanceNeverTouchesTheNetwork) {
  Engine engine;  // its context has no web request facility
  std::optional<ImageResult> result;
  auto request = WebRequest::Current().GetTexture("http://127.0.0.1:9/promo.png",
                                                  [&result](ImageResult r) { result = std::move(r); });
  ASSERT_TRUE(result.has_value()) << "completed within the call";
  EXPECT_EQ(result->status, Status::NotSent);
  EXPECT_NE(result->error.find("switched off"), std::string::npos);
}
