// A full-screen ad in the window: the overlay covers the game in front of everything.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/AdOverlay.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "services/AdMobStandIn.h"
#include "services/MaxStandIn.h"
#include "support/NeedsDisplay.h"

TEST(FrontEndAds, TheAdOverlayCoversEveryScreenOfTheGame) {
  NEEDS_DISPLAY();
  AdMobStandIn admob;
  MaxStandIn max;
  Engine engine;
  // A game screen in front of every other, as the ads bridge's loading screen is.
  Object* game = Object::Create("Game");
  game->AddComponent<Canvas>()->sortingOrder = 1000;
  Object* panel = Object::Create("Panel", game);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = Color{1, 0, 0, 1};
  AdOverlay::Create(admob, max);

  FrontEnd::Options options;
  options.width = 960;
  options.height = 540;
  options.vsync = false;
  options.audio = false;
  options.fixedStep = 1.0f / 60.0f;
  FrontEnd window(engine, options);
  ASSERT_TRUE(window.Ok()) << window.Error();

  std::shared_ptr<AdmobFullScreenAd> ad;
  admob.LoadInterstitialAd("inter", {}, [&](auto loaded, const auto&) { ad = loaded; });
  for (int i = 0; i < 90 && !ad; ++i) window.Frame();
  ASSERT_TRUE(ad);
  const Vec2 corner{40, 300};
  window.Frame();
  std::optional<Color> before = window.PixelAt(corner);
  ASSERT_TRUE(before);
  EXPECT_GT(before->r, 0.9f) << "the game's screen before the ad";

  ad->Show(nullptr);
  window.Frame();
  window.Frame();
  std::optional<Color> during = window.PixelAt(corner);
  ASSERT_TRUE(during);
  EXPECT_LT(during->r, 0.2f) << "the ad's backdrop hides the game";
}
