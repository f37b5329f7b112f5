// Where the window draws a banner or medium rectangle: pinned by its position, sized in dp.
#include <gtest/gtest.h>

#include "frontend/BannerRenderer.h"

TEST(BannerRenderer, PlacesEachSlotByItsAnchorAndSize) {
  struct Case {
    const char* what;
    AdOnScreen ad;
    Rect expected;
  };
  const auto slot = [](float x, float y, int w, int h) {
    AdOnScreen ad;
    ad.anchorX = x, ad.anchorY = y, ad.width = w, ad.height = h;
    return ad;
  };
  const Case cases[] = {
      {"bottom centre banner", slot(0.5f, 0, 320, 50), {480, 0, 960, 150}},
      {"full-width adaptive banner on top", slot(0.5f, 1, AdOnScreen::kWholeScreen, 60), {0, 900, 1920, 180}},
      {"medium rectangle top right", slot(1, 1, 300, 250), {1020, 330, 900, 750}},
      {"centred medium rectangle", slot(0.5f, 0.5f, 300, 250), {510, 165, 900, 750}},
      {"larger than the screen is cut to it", slot(0, 0, 1000, 500), {0, 0, 1920, 1080}},
      {"the whole screen", slot(0.5f, 0.5f, AdOnScreen::kWholeScreen, AdOnScreen::kWholeScreen), {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) EXPECT_EQ(BannerRenderer::Place(c.ad, {1920, 1080}, 3), c.expected) << c.what;
}
