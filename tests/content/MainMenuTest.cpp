// The main menu of the real gameplay scene: the stored coins and level, refreshed when the menu
// comes back; and the cross-promotion button, which waits for a downloaded picture and then rises
// into its place beside the mode buttons and opens the promoted store address.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "content/GameData.h"
#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"
#include "platform/WebRequest.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "services/ApplicationStandIn.h"
#include "support/ScratchDir.h"
#include "support/ShippedContent.h"

namespace {

bool Clickable(const std::string& name) {
  const auto buttons = UiQuery::ClickableButtons();
  return std::any_of(buttons.begin(), buttons.end(),
                     [&](const UiQuery::ButtonInfo& b) { return b.button->GetObject()->Name() == name; });
}

// Every picture request answers at once with a small picture.
struct PictureWeb : WebRequest {
  std::shared_ptr<ImageRequest> GetTexture(const std::string&, Completion completion) override {
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 4;
    picture->rgba.assign(64, 0xff);
    completion({ImageResult::Status::Success, 200, "", picture});
    return std::make_shared<ImageRequest>();
  }
};

// The real game on remote values written to a scratch folder, stepped until the menu shows
// (closing the how-to-play card a first launch puts in front of it).
class MainMenuTest : public testing::Test {
protected:
  void Launch(const std::string& remoteJson, bool pictures) {
    Log::SetQuiet(true);
    const std::filesystem::path remote = scratch_.path / "remote.json";
    std::ofstream(remote) << remoteJson;
    AppSetup::Options options;
    options.remoteConfigPaths = {remote.string()};
    if (pictures) options.webRequests = [](const ServiceScenario&) { return std::make_unique<PictureWeb>(); };
    setup_ = std::make_unique<AppSetup>(options, ShippedContent());
    setup_->GetEngine().Tracer().SetListener([this](const Trace::Fields& line) {
      menuShown_ = menuShown_ || (line["kind"] == "screen" && line["name"] == "Menu");
    });
    setup_->LoadFirstScene();
    ASSERT_TRUE(RunUntilMenu());
  }
  ~MainMenuTest() override {
    if (setup_) setup_->GetEngine().Tracer().SetListener(nullptr);
    setup_.reset();
    Log::SetQuiet(false);
  }

  bool RunUntilMenu() {
    menuShown_ = false;
    for (int frame = 0; frame < 3000 && !menuShown_; ++frame) {
      Step();
      if (Button* close = UiQuery::FindButton("HowToPlay/Card/Sheet/Close"); close && close->IsActiveAndEnabled())
        close->Click();
    }
    return menuShown_;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) setup_->GetEngine().Step(1.0f / 30);
  }
  static std::string TextAt(const std::string& path) { return UiQuery::FindText(path)->GetText(); }

  ScratchDir scratch_;
  std::unique_ptr<AppSetup> setup_;
  bool menuShown_ = false;
};

TEST_F(MainMenuTest, ShowsTheStoredLevelAndCoinsAgainEachTimeItComesBack) {
  ASSERT_NO_FATAL_FAILURE(Launch(R"({"SDKEnableOpenAds": false})", false));
  EXPECT_EQ(TextAt("MainMenu/Level"), "Level 1");
  EXPECT_EQ(TextAt("MainMenu/Currency"), "0");
  EXPECT_TRUE(UiQuery::Find("MainMenu/Currency/Coin")->ActiveInHierarchy());

  ASSERT_TRUE(UiQuery::FindButton("MainMenu/ModeButtons/LevelModeBtn")->Click());
  Step(5);
  GameData::Get().Keys.Set_Currency(40);  // a purchase or a reward while the menu is hidden
  GameData::Get().Keys.Set_LevelNumber(3);
  ASSERT_TRUE(UiQuery::FindButton("PlayerSelection/Close")->Click());
  Step();
  EXPECT_EQ(TextAt("MainMenu/Currency"), "40");
  EXPECT_EQ(TextAt("MainMenu/Level"), "Level 3");
}

TEST_F(MainMenuTest, ThePromotionWaitsForItsPictureThenRisesInBesideTheModesAndOpensItsStore) {
  ASSERT_NO_FATAL_FAILURE(
      Launch(R"({"SDKEnableOpenAds": false, "CrossPromoGameLink": "https://store.example/other-game"})", true));
  Object* promo = UiQuery::Find("MainMenu/CrossPromo");
  ASSERT_NE(promo, nullptr);
  if (!ByteBrewRemoteConfig::instance()->GetSprite()) {
    EXPECT_FALSE(promo->ActiveInHierarchy()) << "no placeholder without a picture";
  }
  Step(10);
  ASSERT_TRUE(ByteBrewRemoteConfig::instance()->GetSprite()) << "the picture was downloaded";

  // The next scene load makes the button with the picture.
  SceneManager::LoadScene("GamePlay");
  ASSERT_TRUE(RunUntilMenu());
  promo = UiQuery::Find("MainMenu/CrossPromo");
  ASSERT_TRUE(promo->ActiveInHierarchy());
  auto* rect = promo->GetComponent<RectTransform>();
  EXPECT_LT(rect->anchoredPosition.Get().y, 0) << "still rising";
  Step(30);
  EXPECT_NEAR(rect->anchoredPosition.Get().y, 0, 0.01);
  EXPECT_EQ(promo->GetComponent<Image>()->sprite, ByteBrewRemoteConfig::instance()->GetSprite()->name);
  EXPECT_FALSE(promo->Find("Caption")->ActiveSelf());
  EXPECT_TRUE(Clickable("CrossPromo"));
  EXPECT_TRUE(Clickable("LevelModeBtn")) << "the promotion covers no mode button";
  EXPECT_TRUE(Clickable("MultiplayerModeBtn"));

  auto& application = static_cast<ApplicationStandIn&>(Application::Current());
  ASSERT_TRUE(promo->GetComponent<Button>()->Click());
  ASSERT_FALSE(application.OpenedUrls().empty());
  EXPECT_EQ(application.OpenedUrls().back(), "https://store.example/other-game");
}

}  // namespace
