#pragma once
// TextCache: the rendered pictures of Text labels, kept per label and redone only when the
// label's Revision() or the pixel size or wrap width it is drawn at changes, so a steady frame
// renders no text at all (Renders() counts every rendering). Labels not drawn for a while are
// let go. Owns the fonts (one per pixel size) of one font file. Used by the renderers each frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

class Text;

class TextCache {
public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  // `fontFile` that cannot be opened is logged; labels then draw as nothing.
  TextCache(SDL_Renderer* renderer, std::string fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's picture at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line). An empty
  // label gives an entry without texture.
  const Entry& Get(const Text& text, int pixelSize, int wrapWidth);
  // A picture of free text in white (for tinting), keyed by its content.
  const Entry& GetPlain(const std::string& text, int pixelSize);

  // Ends a frame: lets go of pictures not drawn for a few seconds of frames.
  void EndFrame();

  std::uint64_t Renders() const { return renders_; }
  // Pictures of text with something in them handed out for the last finished frame: whether
  // and how much text that frame drew.
  int DrawnLastFrame() const { return drawnLastFrame_; }
  std::size_t Size() const { return labels_.size() + plain_.size(); }

private:
  struct Cached {
    Entry entry;
    std::uint64_t revision = 0;
    int pixelSize = 0;
    int wrapWidth = 0;
    std::uint64_t lastUsed = 0;
  };

  TTF_Font* Font(int pixelSize);
  Entry Render(const std::string& text, int pixelSize, int wrapWidth, SDL_Color color);
  static void Free(Entry& entry);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  bool fontOk_ = true;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<const Text*, Cached> labels_;
  std::unordered_map<std::string, Cached> plain_;
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
  int drawing_ = 0;
  int drawnLastFrame_ = 0;
};
