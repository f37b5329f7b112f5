#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PictureLibrary.h"
#include "platform/SpriteAtlas.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/remote/ByteBrewRemoteConfigFetch.h"
#include "sdk/promotion/RemoteCP.h"
#include "services/ApplicationStandIn.h"
#include "services/CurlWebRequest.h"
#include "support/LoopbackHttpServer.h"

namespace {
// Requests that stay pending until the test finishes them (or, with refuseAtOnce, fail within
// the call as a request that is never sent does); remembers each one it handed out.
struct ScriptedWeb : WebRequest {
  struct Request : ImageRequest {
    Completion completion;
  };
  std::vector<std::string> urls;
  // Weak, so the script does not keep a request alive: once the run that asked for it lets go,
  // expired() turns true, and that is how the tests see a cancellation.
  std::vector<std::weak_ptr<Request>> requests;
  bool refuseAtOnce = false;

  std::shared_ptr<ImageRequest> GetTexture(const std::string& url, Completion completion) override {
    urls.push_back(url);
    auto request = std::make_shared<Request>();
    request->completion = std::move(completion);
    requests.push_back(request);
    // The completion runs before the caller has received the request; the local shared_ptr keeps
    // it alive meanwhile.
    if (refuseAtOnce)
      request->completion({ImageResult::Status::ConnectionError, 0, "GET " + url + " refused", nullptr});
    return request;
  }
  // Completes request i, counted from 0 in the order of the GetTexture calls. The locked pointer
  // holds the request through its own completion. The assertion fails if the run was already
  // cancelled, and at() throws for an index that was not handed out.
  void Succeed(std::size_t i, int width, int height) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    // Four bytes a pixel: a 64 by 32 picture gets 8192 bytes, all 0xff.
    picture->rgba.assign(static_cast<std::size_t>(width * height * 4), 0xff);
    auto request = requests.at(i).lock();
    ASSERT_NE(request, nullptr);
    request->completion({ImageResult::Status::Success, 200, "", picture});
  }
  // Completes request i as an HTTP 404. The text is passed on unchanged, so a test can expect the
  // same words in the error log.
  void Fail(std::size_t i, std::string error) {
    auto request = requests.at(i).lock();
    ASSERT_NE(request, nullptr);
    request->completion({ImageResult::Status::ProtocolError, 404, std::move(error), nullptr});
  }
};
}  // namespace

class RemoteCPTest : public ::testing::Test {
protected:
  RemoteCPTest() {
    Log::SetQuiet(true);
    engine.Context().application = &app;
    engine.Context().web = &web;
  }
  // Quiet is a static setting of Log, so it is undone here for whichever test runs next in the
  // process.
  ~RemoteCPTest() override {
    Log::SetQuiet(false);
  }

  ByteBrewRemoteConfig* MakeConfig() {
    Object* object = Object::Create("ByteBrewRemoteConfig");
    return object->AddComponent<ByteBrewRemoteConfig>();
  }
  // The link and picture are copied at creation, so where a test calls this decides what the
  // button shows.
  RemoteCP* MakeButton() { return Instantiate(RemoteCP::Prefab())->GetComponent<RemoteCP>(); }
  std::string ShownSprite(RemoteCP* button) { return button->GetObject()->GetComponent<Image>()->sprite; }
  // Steps n frames of a sixtieth of a second of engine time, without waiting in real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }

  // The engine holds plain pointers to app and web. Members are destroyed in reverse order, so
  // with the engine declared last it goes first, while both still exist. Keep it below them.
  ApplicationStandIn app;
  ScriptedWeb web;
  LogCapture logs;
  Engine engine;
};

TEST_F(RemoteCPTest, DownloadedPictureCoversTheWholeTextureWithPivotBottomLeft) {
  ByteBrewRemoteConfig* config = MakeConfig();
  config->_GameImageLink = "https://promo.example/a.png";
  config->LoadImage();
  EXPECT_EQ(web.urls, std::vector<std::string>{"https://promo.example/a.png"});
  // Stepping alone must not produce a sprite while the request is pending.
  Frames(2);
  EXPECT_FALSE(config->GetSprite().has_value());

  web.Succeed(0, 64, 32);
  EXPECT_FALSE(config->GetSprite().has_value()) << "the download resumes only from the frame step";
  Frames(1);
  ASSERT_TRUE(config->GetSprite().has_value());
  const auto& sprite = *config->GetSprite();
  EXPECT_EQ(sprite.rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(sprite.pivot, (Vec2{0, 0}));
  // One name leads to the picture in the library and to its size in the atlas, so a holder of the
  // name can draw the sprite.
  EXPECT_EQ(PictureLibrary::Find(sprite.name), sprite.texture);
  EXPECT_EQ(SpriteAtlas::Size(sprite.name), (Vec2{64, 32}));
}

TEST_F(RemoteCPTest, FailedDownloadLogsTheErrorAndKeepsTheEarlierPicture) {
  ByteBrewRemoteConfig* config = MakeConfig();
  config->LoadImage();
  web.Succeed(0, 8, 8);
  Frames(1);
  // A copy of the name, since GetSprite gives the current sprite and would hide a replacement.
  const std::string first = config->GetSprite()->name;

  config->LoadImage();
  web.Fail(1, "GET x failed: HTTP status 404");
  Frames(1);
  EXPECT_EQ(config->GetSprite()->name, first);
  EXPECT_EQ(logs.Errors(), std::vector<std::string>{"GET x failed: HTTP status 404"});
}

// A run whose requests fail at once finishes the download within LoadImage, in the same frame.
TEST_F(RemoteCPTest, RequestFailingAtOnceEndsTheDownloadWithinTheCall) {
  ByteBrewRemoteConfig* config = MakeConfig();
  config->_GameImageLink = "https://promo.example/a.png";
  // Set before LoadImage, because GetTexture reads it during that call. No frame is stepped below,
  // so the run must have ended inside LoadImage.
  web.refuseAtOnce = true;
  config->LoadImage();
  EXPECT_FALSE(config->IsRunning(config->LoadImageFromURLCor));
  EXPECT_EQ(logs.Errors(), std::vector<std::string>{"GET https://promo.example/a.png refused"});
  EXPECT_FALSE(config->GetSprite().has_value());
}

TEST_F(RemoteCPTest, NewDownloadOrDeactivationCancelsTheRunningOne) {
  ByteBrewRemoteConfig* config = MakeConfig();
  config->LoadImage();
  // Starting again while request 0 is pending drops that request and leaves request 1 as the one
  // in flight.
  config->LoadImage();
  EXPECT_TRUE(web.requests[0].expired());
  EXPECT_FALSE(web.requests[1].expired());

  config->GetObject()->SetActive(false);
  EXPECT_TRUE(web.requests[1].expired());
  EXPECT_FALSE(config->GetSprite().has_value());
}

TEST_F(RemoteCPTest, ButtonCopiesLinkAndPictureOnlyWhenCreated) {
  ByteBrewRemoteConfig* config = MakeConfig();
  RemoteCP* early = MakeButton();
  EXPECT_EQ(early->link, ByteBrewRemoteConfig::BuiltInStoreLink);
  EXPECT_EQ(ShownSprite(early), RemoteCP::kEditorSprite);

  config->_GameImageClickLink = "https://store.example/other-game";
  config->LoadImage();
  web.Succeed(0, 10, 10);
  Frames(1);
  RemoteCP* late = MakeButton();
  EXPECT_EQ(late->link, "https://store.example/other-game");
  EXPECT_EQ(ShownSprite(late), config->GetSprite()->name);

  // The second picture gets a new name, so the late button, still holding the first one's name,
  // now differs from the config.
  config->LoadImage();
  web.Succeed(1, 20, 20);
  Frames(1);
  EXPECT_EQ(ShownSprite(early), RemoteCP::kEditorSprite);
  EXPECT_NE(ShownSprite(late), config->GetSprite()->name);
  EXPECT_NE(PictureLibrary::Find(ShownSprite(late)), nullptr);  // the earlier picture stays drawable

  early->GetObject()->GetComponent<Button>()->Click();
  late->GetObject()->GetComponent<Button>()->Click();
  EXPECT_EQ(app.OpenedUrls(),
            (std::vector<std::string>{ByteBrewRemoteConfig::BuiltInStoreLink, "https://store.example/other-game"}));
}

TEST_F(RemoteCPTest, PressOpensOnlyWebAndStoreAddresses) {
  struct Case {
    const char* link;
    bool opened;
  };
  // Upper-case HTTPS passes, so the scheme's case does not matter. A bare "https:" and addresses
  // with a space or a line break are refused although their scheme is accepted.
  const Case cases[] = {
      {"https://play.example/store/apps/details?id=x", true},
      {"http://play.example/x", true},
      {"HTTPS://play.example/x", true},
      {"market://details?id=com.other.game", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://details#Intent;end", false},
      {"--help", false},
      {"https:", false},
      {"https://play.example/a b", false},
      {"https://play.example/\nx", false},
      {"", false},
  };
  MakeConfig();
  RemoteCP* button = MakeButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Opened addresses pile up over the cases, so the count is compared with the one before the
    // click, while the log is emptied for each case. A refused link adds no address and exactly
    // one error.
    std::size_t before = app.OpenedUrls().size();
    logs.lines.clear();
    button->link = c.link;
    button->GetObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(app.OpenedUrls().size(), before + (c.opened ? 1 : 0));
    EXPECT_EQ(logs.Errors().size(), c.opened ? 0u : 1u);
  }
}

TEST_F(RemoteCPTest, ButtonWithoutRemoteValuesKeepsItsDefaults) {
  // No config is created here, so the button has nothing to copy from and says so in the log.
  RemoteCP* button = MakeButton();
  EXPECT_EQ(button->link, ByteBrewRemoteConfig::BuiltInStoreLink);
  EXPECT_EQ(ShownSprite(button), RemoteCP::kEditorSprite);
  EXPECT_TRUE(logs.Contains("RemoteCP: no ByteBrewRemoteConfig"));
}

TEST_F(RemoteCPTest, RealDownloadFromALoopbackServer) {
  LoopbackHttpServer server;
  server.Route("/promo.png", 200, TestPictures::Png3x2());
  CurlWebRequest curl;
  engine.Context().web = &curl;
  ByteBrewRemoteConfig* config = MakeConfig();

  auto download = [&](const std::string& path) {
    config->_GameImageLink = server.Url(path);
    config->LoadImage();
    // Ends when the run finishes or after 400 rounds, at least two seconds of sleeping, so a stuck
    // transfer fails the checks below instead of hanging the test.
    for (int i = 0; i < 400 && config->IsRunning(config->LoadImageFromURLCor); ++i) {
      Frames(1);
      // The transfer needs real time, which stepping the engine does not give it.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  download("/promo.png");
  ASSERT_TRUE(config->GetSprite().has_value());
  EXPECT_EQ(config->GetSprite()->rect, (Rect{0, 0, 3, 2}));
  const std::string first = config->GetSprite()->name;

  download("/missing.png");
  EXPECT_EQ(config->GetSprite()->name, first);
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_NE(logs.Errors()[0].find("HTTP status 404"), std::string::npos);
}

TEST_F(RemoteCPTest, EveryRemoteConfigReportStartsADownloadOfTheReportedAddress) {
  ByteBrewRemoteConfig* config = MakeConfig();
  // Called directly, with no values fetched, so the address requested is the built-in one. The
  // request is left pending, hence the run still going.
  ByteBrewRemoteConfigFetch::OnRemoteConfigsUpdated(*config);
  EXPECT_EQ(web.urls, std::vector<std::string>{ByteBrewRemoteConfig::BuiltInImageLink});
  EXPECT_TRUE(config->IsRunning(config->LoadImageFromURLCor));
}
