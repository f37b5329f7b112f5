#include "frontend/BannerRenderer.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "content/AdOverlay.h"
#include "frontend/Painter.h"
#include "frontend/TextCache.h"
#include "sdk/ads/AdmobBanners.h"
#include "sdk/ads/MaxBanners.h"
#include "services/AdMobStandIn.h"

Rect BannerRenderer::Place(const BannerSlot& slot, Vec2 screenSize, float pixelsPerDp) {
  const float width = slot.width == BannerSlot::kFullWidth ? screenSize.x
                                                           : std::min(screenSize.x, slot.width * pixelsPerDp);
  const float height = std::min(screenSize.y, slot.height * pixelsPerDp);
  return {slot.anchorX * (screenSize.x - width), slot.anchorY * (screenSize.y - height), width, height};
}

void BannerRenderer::Draw() {
  if (const AdOverlay* overlay = AdOverlay::Current(); overlay && overlay->Showing()) return;
  std::vector<BannerSlot> slots;
  if (const AdmobBanners* admob = AdmobBanners::Instance()) slots = admob->VisibleBanners();
  if (const MaxBanners* max = MaxBanners::Instance()) {
    std::vector<BannerSlot> more = max->VisibleBanners();
    slots.insert(slots.end(), more.begin(), more.end());
  }
  const Vec2 screen = painter_.ScreenSize();
  // The stand-ins' screen is AdMobStandIn::kScreenWidthDp wide, whatever the window's size.
  const float pixelsPerDp = screen.x / static_cast<float>(AdMobStandIn::kScreenWidthDp);
  for (const BannerSlot& slot : slots)
    if (slot.shown) DrawSlot(slot, Place(slot, screen, pixelsPerDp));
}

void BannerRenderer::DrawSlot(const BannerSlot& slot, const Rect& rect) {
  const bool medRect = slot.format == AdFormats::MedRect;
  painter_.FillRect(rect, Color{0.15f, 0.15f, 0.18f, 1});
  const Rect inner{rect.x + 4, rect.y + 4, rect.width - 8, rect.height - 8};
  painter_.FillRect(inner, medRect ? Color{0.22f, 0.42f, 0.7f, 1} : Color{0.95f, 0.95f, 0.92f, 1});
  const std::string label = fmt::format("{} {} ad", slot.network == "max" ? "MAX" : "AdMob",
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
