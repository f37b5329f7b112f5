#pragma once
// FrontEnd: the game's SDL2 window. Owns the window and its renderer (16:9, resizable, the
// 1920x1080 reference resolution letterboxed into it, F11 for fullscreen), the renderers of
// the world and the UI, the text cache, the input router and the speakers. Each frame: window
// and input events, the caller's hook (a bot), one engine step of the real time elapsed (or a
// fixed step), drawing, and screenshots when asked (ScreenCapture: one PNG of each screen the
// trace names, once it has settled); vsync or a 60 fps cap paces it. Losing
// focus or being minimised tells the engine (focus lost, application paused: game time stands
// still) and coming back tells it again. Run by PlayCommand and the window tests.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/InputRouter.h"
#include "frontend/Painter.h"
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/Trace.h"

class Engine;
class MixerAudioOutput;
class ScreenCapture;
class TextCache;
class UiRenderer;
class WorldRenderer;

class FrontEnd {
public:
  static constexpr int kReferenceWidth = 1920;
  static constexpr int kReferenceHeight = 1080;
  // The smallest text any screen draws (the SDK screen's columns), in reference pixels, and the
  // height below which a text stops being readable. The window is never made smaller than the
  // size that shows the smallest text that high; above it, any shape letterboxes.
  static constexpr int kSmallestTextPixels = 22;
  static constexpr int kReadableTextPixels = 12;
  static Vec2 MinimumWindowSize();
  // Where the "Sound off" mark of a text `textSize` pixels big goes: along the top edge, or the
  // bottom one when a banner is on top.
  static Rect MutedMarkBox(Vec2 textSize, bool bannerOnTop);

  struct Options {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool paced = true;          // false: without vsync, frames follow each other at once (tests, benchmarks)
    bool audio = true;
    float fixedStep = 0;        // > 0: every frame advances the engine by this many seconds
    std::string screenshotDir;  // non-empty: a PNG of every screen the trace names, once it has settled
    std::string fontFile = CHAPAK_FONT_FILE;
    std::string assetsDir;      // where relative clip paths are found
    InputRouter::MuteMemory muteMemory;  // where the player's mute choice (M) is kept
  };
  // A silent window at the reference size whose frames follow each other at once, each
  // `fixedStep` seconds of game time: for tests and benchmarks.
  static Options Unpaced(float fixedStep);

  // Whether a window can be opened; `why` says what is missing when not.
  static bool DisplayAvailable(std::string& why);

  // Opens the window; on failure Ok() is false and Error() says why.
  FrontEnd(Engine& engine, Options options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // Runs frames until the window is closed, the engine is asked to quit, or `seconds` of engine
  // time have passed (<= 0: no limit). `beforeStep` runs each frame before the engine step.
  void Run(double seconds = 0, std::function<void()> beforeStep = {});
  // One frame; returns false once the window was closed.
  bool Frame(const std::function<void()>& beforeStep = {});

  // Whoever listens to the engine's trace passes every line on here: the screenshot hook
  // follows the `scene` and `screen` events.
  void Hear(const Trace::Fields& line);
  // Called right after each screenshot the hook saves, with the screen's name ("win") and the
  // file; the frame and the UI model are still those of the picture (tests check them).
  using ScreenshotListener = std::function<void(const std::string& name, const std::string& path)>;
  void OnScreenshot(ScreenshotListener listener) { onScreenshot_ = std::move(listener); }

  // Saves what the last frame drew as a PNG at the reference resolution (logs and returns false
  // on failure).
  bool SaveScreenshot(const std::string& path);
  // Draws the frame again as the window shows it, at the window's size with its letterbox bars
  // and the banners on its edges, and saves that as a PNG (logs and returns false on failure).
  bool SaveWindowScreenshot(const std::string& path);
  // The last frame's colour at `screenPoint` (reference pixels, origin bottom-left).
  std::optional<Color> PixelAt(Vec2 screenPoint);

  void ToggleFullscreen();
  // Applies the window's focus and minimised state to the engine.
  void SetWindowState(bool focused, bool minimized);

  // The window's size in screen coordinates (what the pointer's positions are in).
  Vec2 WindowSize() const;

  TextCache& Texts() { return *texts_; }
  // The window's renderer, for benchmarks that compare its frames with bare ones.
  SDL_Renderer* Renderer() { return renderer_; }
  std::uint64_t Frames() const { return frames_; }
  // What the window's painters have sent to the renderer so far, for benchmarks.
  Painter::Counts Drawn() const;

private:
  void HandleEvent(const SDL_Event& event);
  // A small "Sound off" mark while the master volume is 0 (M mutes), clear of the banners.
  void DrawMutedMark();
  // The frame, bottom up: world, UI, the banners (drawn by `drawBanners`), the marks on top.
  void Draw(const std::function<void()>& drawBanners);
  void DrawIntoWindow();
  bool SavePicture(SDL_Texture* picture, int width, int height, const std::string& path);
  // Draws the last frame's picture again into `frame_` at the reference resolution, once per
  // frame, for screenshots and pixel probes (the window's own buffer is gone once presented).
  bool DrawOffscreen();
  void CaptureScreens();
  Vec2 WindowToScreen(float windowX, float windowY) const;

  Engine& engine_;
  Options options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // the reference-resolution picture for reading, made on first use
  std::uint64_t offscreenFrame_ = 0;  // the frame `frame_` shows
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<Painter> edgePainter_;  // the whole window's, for the banners on its edges
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<WorldRenderer> world_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<MixerAudioOutput> audio_;
  bool videoStarted_ = false;
  bool closed_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool minimized_ = false;
  std::uint64_t frames_ = 0;
  std::uint64_t lastTicks_ = 0;
  std::unique_ptr<ScreenCapture> capture_;
  ScreenshotListener onScreenshot_;
};
