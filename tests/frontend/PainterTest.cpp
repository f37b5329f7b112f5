// An opaque layer sent without blending is the same picture as blended; a batch with one
// translucent fill in it still blends, whichever way it is sent.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "frontend/Painter.h"

namespace {

constexpr int kSize = 64;

// The colour at the middle of a picture cleared to blue and then drawn by `draw`.
std::uint32_t Middle(const std::function<void(Painter&)>& draw) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  EXPECT_NE(renderer, nullptr) << SDL_GetError();
  if (!renderer) return 0;
  {
    Painter painter(renderer, {kSize, kSize});
    painter.Clear(Color{0, 0, 1, 1});
    draw(painter);
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  return static_cast<const std::uint32_t*>(surface->pixels)[kSize / 2 * kSize + kSize / 2];
}

TEST(Painter, AnOpaqueLayerSentWithoutBlendingIsTheSamePictureAndATranslucentFillStillBlends) {
  const Rect all{0, 0, kSize, kSize};
  const auto opaque = [&](Painter& p) { p.FillRect(all, Color{1, 0, 0, 1}); };
  const auto mixed = [&](Painter& p) {
    p.FillRect(all, Color{1, 0, 0, 1});
    p.FillRect(all, Color{0, 1, 0, 0.5f});
  };
  const auto translucent = [&](Painter& p) { p.FillRect(all, Color{0, 1, 0, 0.5f}); };
  struct Case {
    const char* what;
    std::function<void(Painter&)> fill;
  };
  for (const Case& c : {Case{"opaque", opaque}, Case{"opaque then translucent", mixed},
                        Case{"translucent over the clear", translucent}}) {
    const std::uint32_t blended = Middle([&](Painter& p) {
      c.fill(p);
      p.Flush();
    });
    const std::uint32_t sent = Middle([&](Painter& p) {
      c.fill(p);
      p.FlushOpaque();
    });
    EXPECT_EQ(sent, blended) << c.what;
  }
  EXPECT_NE(Middle([&](Painter& p) {
              translucent(p);
              p.FlushOpaque();
            }),
            Middle([&](Painter& p) {
              p.FillRect(all, Color{0, 1, 0, 1});
              p.Flush();
            }))
      << "a translucent fill replaced what was under it";
}

}  // namespace
