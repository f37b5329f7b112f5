// What an image is drawn as comes from what it carries: a figure, or an icon's exact sprite
// name; a sprite that merely contains an icon's name (a character's pose key) is no icon.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frontend/Painter.h"
#include "frontend/TextCache.h"
#include "frontend/UiRenderer.h"
#include "platform/Canvas.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Shown {
  std::string sprite;
  std::optional<FigureLook> figure;
};

// The pixels of one 300-pixel square image in the middle of an otherwise empty screen.
std::vector<std::uint32_t> Draw(const Shown& shown) {
  Engine engine;
  Canvas::SetScreenSize({kWidth, kHeight});
  Object* root = Object::Create("Screen");
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>()->Stretch();
  Object* picture = Object::Create("Picture", root);
  picture->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  auto* image = picture->AddComponent<Image>();
  image->color = Color{0.3f, 0.5f, 0.9f, 1};
  image->sprite = shown.sprite;
  image->figure = shown.figure;

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  EXPECT_NE(renderer, nullptr) << SDL_GetError();
  if (!renderer) return {};
  {
    Painter painter(renderer, {kWidth, kHeight});
    TextCache texts(renderer, CHAPAK_FONT_FILE);
    painter.Clear(Color::White());
    UiRenderer(painter, texts).Draw();
    painter.Flush();
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
  return {pixels, pixels + kWidth * kHeight};
}

TEST(UiRenderer, AnImageIsDrawnAsWhatItCarriesNotAsWhatItsSpriteNameContains) {
  const FigureLook third{3, false};
  const auto figure = Draw({"pose_tara", third});
  const auto padlock = Draw({IconSprite::Padlock, std::nullopt});
  const auto badge = Draw({IconSprite::RewardedBadge, std::nullopt});
  const auto disc = Draw({"row_icon", std::nullopt});
  ASSERT_NE(figure, padlock);
  ASSERT_NE(figure, disc);
  ASSERT_NE(padlock, disc);
  ASSERT_NE(badge, disc);
  struct Case {
    const char* what;
    Shown shown;
    const std::vector<std::uint32_t>& expected;
  };
  const Case cases[] = {
      {"a pose key with \"lock\" in it and a figure", {"pose_lockwood", third}, figure},
      {"a pose key with \"badge\" in it and a figure", {"pose_badger", third}, figure},
      {"the padlock's own name with a figure", {IconSprite::Padlock, third}, figure},
      {"a square picture with \"lock\" in its name", {"unlocked_row", std::nullopt}, disc},
      {"a square picture with \"badge\" in its name", {"badge_row", std::nullopt}, disc},
  };
  for (const Case& c : cases) EXPECT_TRUE(Draw(c.shown) == c.expected) << c.what;
  EXPECT_NE(Draw({"pose_tara", FigureLook{4, true}}), figure) << "another character's figure looks the same";
}

}  // namespace
