/*
 * Renders text to textures and reuses them across frames. Labels are keyed by address and checked
 * against revision, size and wrap width; free text is keyed by size and content. Both go through
 * Render, which opens fonts on demand. EndFrame must run once per frame, as it advances the clock
 * that decides when unused textures are freed. The cache owns its textures, so it must be
 * destroyed before the renderer.
 */
#include "frontend/TextCache.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Text.h"

namespace {
// About ten seconds at 60 frames a second: screens that come and go keep their labels.
constexpr std::uint64_t kKeepFrames = 600;
const TextCache::Entry kNone{};
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Window: the font library did not start (") + TTF_GetError() +
               "); text is not drawn.");
    fontOk_ = false;
  }
}

TextCache::~TextCache() {
  for (auto& [_, c] : labels_) Free(c.entry);
  for (auto& [_, c] : plain_) Free(c.entry);
  for (auto& [_, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

void TextCache::Free(Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry = {};
}

TTF_Font* TextCache::Font(int pixelSize) {
  if (!fontOk_) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!font) {
    Log::Error("Window: cannot open the font " + fontFile_ + " (" + TTF_GetError() +
               "); text is not drawn.");
    // One failure turns off text at every size not yet opened and those already open, so the error
    // is logged once.
    fontOk_ = false;
    return nullptr;
  }
  fonts_[pixelSize] = font;
  return font;
}

TextCache::Entry TextCache::Render(const std::string& text, int pixelSize, int wrapWidth,
                                   SDL_Color color) {
  if (text.empty()) return {};
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  // Counts attempts that have text and a font, even if SDL then fails to make the picture.
  ++renders_;
  SDL_Surface* surface = wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrapWidth))
                             : TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!surface) return {};
  Entry e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.width = surface->w;
  e.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  return e;
}

const TextCache::Entry& TextCache::Get(const Text& text, int pixelSize, int wrapWidth) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  // A new record has pixel size 0, which the clamp above rules out for requests, so its first
  // comparison cannot match and it is rendered.
  Cached& c = labels_[&text];
  c.lastUsed = frame_;
  if (c.revision == text.Revision() && c.pixelSize == pixelSize && c.wrapWidth == wrapWidth) {
    if (c.entry.texture) ++drawing_;
    return c.entry;
  }
  Free(c.entry);
  Color col = text.GetColor();
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  // Rendered opaque; DrawLabel applies the label's alpha when it draws the texture.
  c.entry = Render(text.GetText(), pixelSize, wrapWidth, {byte(col.r), byte(col.g), byte(col.b), 255});
  c.revision = text.Revision();
  c.pixelSize = pixelSize;
  c.wrapWidth = wrapWidth;
  if (c.entry.texture) ++drawing_;
  return c.entry;
}

const TextCache::Entry& TextCache::GetPlain(const std::string& text, int pixelSize) {
  if (text.empty()) return kNone;
  pixelSize = std::clamp(pixelSize, 4, 400);
  // The size ends at the first colon, so keys such as "24:Hello" cannot clash even when the text
  // has digits or colons.
  const std::string key = std::to_string(pixelSize) + ":" + text;
  auto it = plain_.find(key);
  if (it == plain_.end()) {
    Cached c;
    c.entry = Render(text, pixelSize, 0, {255, 255, 255, 255});
    it = plain_.emplace(key, c).first;
  }
  it->second.lastUsed = frame_;
  if (it->second.entry.texture) ++drawing_;
  return it->second.entry;
}

void TextCache::EndFrame() {
  ++frame_;
  drawnLastFrame_ = drawing_;
  drawing_ = 0;
  // Sweeping once every 60 frames spares the others a walk over both maps. A picture last used at
  // frame 0 is exactly 600 old at frame 600 and stays; the sweep at 660 frees it.
  if (frame_ % 60 != 0) return;
  auto sweep = [this](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        // Entries hold raw pointers, so erasing one without this would leak its texture.
        Free(it->second.entry);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(labels_);
  sweep(plain_);
}
