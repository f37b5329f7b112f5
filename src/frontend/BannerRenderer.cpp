#include "frontend/BannerRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/AdOverlay.h"
#include "content/ConsentOverlay.h"
#include "frontend/Painter.h"
#include "frontend/TextCache.h"
#include "platform/RunContext.h"
#include "services/AdMobStandIn.h"

Rect BannerRenderer::Place(const AdOnScreen& ad, Vec2 screenSize, float pixelsPerDp) {
  const auto span = [pixelsPerDp](int dp, float screen) {
    return dp == AdOnScreen::kWholeScreen ? screen : std::min(screen, dp * pixelsPerDp);
  };
  const float width = span(ad.width, screenSize.x);
  const float height = span(ad.height, screenSize.y);
  return {ad.anchorX * (screenSize.x - width), ad.anchorY * (screenSize.y - height), width, height};
}

void BannerRenderer::Draw(const Rect& screen) {
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  if (!overlay || overlay->Showing()) return;
  // A consent form covers the app's views, banners included, as the service's form does.
  if (const ConsentOverlay* form = RunContext::Current().consentOverlay; form && form->Showing()) return;
  // The stand-ins' screen is AdMobStandIn::kScreenWidthDp wide, whatever the window's size.
  const float pixelsPerDp = screen.width / static_cast<float>(AdMobStandIn::kScreenWidthDp);
  for (const AdOnScreen& ad : overlay->OnScreen()) {
    if (ad.FullScreen()) continue;
    Rect rect = Place(ad, {screen.width, screen.height}, pixelsPerDp);
    rect.x += screen.x;
    rect.y += screen.y;
    DrawBanner(ad, rect);
  }
}

void BannerRenderer::DrawBanner(const AdOnScreen& ad, const Rect& rect) {
  const bool medRect = ad.kind == AdKind::MedRect;
  const Rect inner{rect.x + 4, rect.y + 4, rect.width - 8, rect.height - 8};
  // Opaque, and the frame round the ad only, not under it.
  const auto corners = [](const Rect& r) {
    return std::vector<Vec2>{r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
  };
  painter_.FillRing(corners(rect), corners(inner), Color{0.15f, 0.15f, 0.18f, 1});
  painter_.FillRect(inner, medRect ? Color{0.22f, 0.42f, 0.7f, 1} : Color{0.95f, 0.95f, 0.92f, 1});
  painter_.FlushOpaque();
  const std::string label = fmt::format("{} {} ad", ad.network == "max" ? "MAX" : "AdMob",
                                        medRect ? "medium rectangle" : "banner");
  const int pixelSize = std::clamp(static_cast<int>(inner.height * 0.4f), 12, 48);
  const TextCache::Entry& text = texts_.GetPlain(label, pixelSize);
  if (!text.texture) return;
  const float w = std::min(static_cast<float>(text.width), inner.width);
  const float h = std::min(static_cast<float>(text.height), inner.height);
  if (!medRect) SDL_SetTextureColorMod(text.texture, 40, 40, 50);
  painter_.DrawTexture(text.texture, {inner.x + (inner.width - w) / 2, inner.y + (inner.height - h) / 2, w, h});
  SDL_SetTextureColorMod(text.texture, 255, 255, 255);
}
