#include "frontend/FrontEnd.h"

#include "platform/AudioListener.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "content/AdOverlay.h"
#include "engine/Engine.h"
#include "frontend/BannerRenderer.h"
#include "frontend/MixerAudioOutput.h"
#include "frontend/Painter.h"
#include "frontend/ScreenCapture.h"
#include "frontend/TextCache.h"
#include "frontend/UiRenderer.h"
#include "frontend/WorldRenderer.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RunContext.h"
#include "platform/Time.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// The video driver the last successful probe found; the window opens on it.
std::string g_displayDriver;
// A successful probe leaves the video subsystem started for the next window to take over:
// starting it again would open a second display connection, which costs a start-up as much
// as everything else the game does before its first frame.
bool g_probeStartedVideo = false;

// A display that was just closed by an earlier window can refuse a connection for a moment.
bool StartVideo() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    SDL_Delay(100);
  }
  return false;
}
}  // namespace

bool FrontEnd::DisplayAvailable(std::string& why) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (!StartVideo()) {
    why = SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; they count only when asked
  // for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (invisible && !(requested && driver == requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "neither DISPLAY nor WAYLAND_DISPLAY names a display";
    return false;
  }
  g_displayDriver = driver;
  g_probeStartedVideo = true;
  return true;
}

FrontEnd::FrontEnd(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // On the display the probe found, never on a fallback that shows nothing.
  if (!g_displayDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, g_displayDriver.c_str());
  videoStarted_ = (g_probeStartedVideo && SDL_WasInit(SDL_INIT_VIDEO)) || StartVideo();
  g_probeStartedVideo = false;
  if (!videoStarted_) {
    error_ = SDL_GetError();
    return;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Chapak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | rflags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  // Only once the renderer is made: an OpenGL renderer makes the X11 window again, and the new
  // window's size hints, which the window manager reads, say nothing of a minimum.
  const Vec2 minimum = MinimumWindowSize();
  SDL_SetWindowMinimumSize(window_, static_cast<int>(minimum.x), static_cast<int>(minimum.y));
  Canvas::SetScreenSize({kReferenceWidth, kReferenceHeight});
  painter_ = std::make_unique<Painter>(renderer_, Vec2{kReferenceWidth, kReferenceHeight});
  edgePainter_ = std::make_unique<Painter>(renderer_, Vec2{kReferenceWidth, kReferenceHeight});
  texts_ = std::make_unique<TextCache>(renderer_, options_.fontFile);
  ui_ = std::make_unique<UiRenderer>(*painter_, *texts_);
  world_ = std::make_unique<WorldRenderer>(*painter_, *texts_);
  input_ = std::make_unique<InputRouter>(options_.muteMemory);
  if (options_.audio) audio_ = std::make_unique<MixerAudioOutput>(options_.assetsDir);
  if (!options_.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshotDir, ec);
    if (ec) Log::Error("Window: cannot create the screenshot folder " + options_.screenshotDir + ": " + ec.message());
    capture_ = std::make_unique<ScreenCapture>(options_.screenshotDir);
  }
  lastTicks_ = SDL_GetPerformanceCounter();
}

Vec2 FrontEnd::MinimumWindowSize() {
  auto atLeast = [](int reference) {
    return static_cast<float>((reference * kReadableTextPixels + kSmallestTextPixels - 1) / kSmallestTextPixels);
  };
  return {atLeast(kReferenceWidth), atLeast(kReferenceHeight)};
}

FrontEnd::Options FrontEnd::Unpaced(float fixedStep) {
  Options options;
  options.width = kReferenceWidth;
  options.height = kReferenceHeight;
  options.vsync = false;
  options.paced = false;
  options.audio = false;
  options.fixedStep = fixedStep;
  return options;
}

FrontEnd::~FrontEnd() {
  audio_.reset();
  world_.reset();
  ui_.reset();
  texts_.reset();
  edgePainter_.reset();
  painter_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Painter::Counts FrontEnd::Drawn() const {
  Painter::Counts counts;
  if (painter_) counts += painter_->Sent();
  if (edgePainter_) counts += edgePainter_->Sent();
  return counts;
}

void FrontEnd::Run(double seconds, std::function<void()> beforeStep) {
  if (!Ok()) return;
  const double until = Time::RealtimeSinceStartup() + seconds;
  while (Frame(beforeStep)) {
    if (engine_.QuitRequested()) break;
    if (seconds > 0 && Time::RealtimeSinceStartup() >= until) break;
  }
}

bool FrontEnd::Frame(const std::function<void()>& beforeStep) {
  if (!Ok() || closed_) return false;
  const Uint64 frameStart = SDL_GetPerformanceCounter();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  if (closed_) return false;

  if (beforeStep) beforeStep();
  float dt = options_.fixedStep;
  if (dt <= 0) {
    const Uint64 now = SDL_GetPerformanceCounter();
    dt = static_cast<float>(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    dt = std::clamp(dt, 0.0f, 0.1f);
    lastTicks_ = now;
  }
  engine_.Step(dt);
  if (audio_) audio_->Update(engine_.IsPaused() || engine_.GetTime().timeScale == 0);

  DrawIntoWindow();
  SDL_RenderPresent(renderer_);
  ++frames_;
  CaptureScreens();

  if (!options_.vsync && options_.paced) {
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
  }
  return true;
}

void FrontEnd::DrawIntoWindow() {
  // The reference picture is drawn straight into the window, scaled and letterboxed by the
  // renderer's scale and viewport: an intermediate full-size texture costs a software
  // rasteriser more than everything the game draws. The world's clear, the frame's only one,
  // clears the whole window, letterbox bars included.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetScale(renderer_, 1, 1);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float scale = std::min(static_cast<float>(ow) / kReferenceWidth, static_cast<float>(oh) / kReferenceHeight);
  if (scale <= 0) return;
  SDL_RenderSetScale(renderer_, scale, scale);
  const Vec2 window{static_cast<float>(ow) / scale, static_cast<float>(oh) / scale};
  SDL_Rect view{static_cast<int>(std::lround((window.x - kReferenceWidth) / 2)),
                static_cast<int>(std::lround((window.y - kReferenceHeight) / 2)), kReferenceWidth, kReferenceHeight};
  SDL_RenderSetViewport(renderer_, &view);
  Draw([&] {
    // Banners are pinned to the window's top and bottom edges, as to a phone's, across the
    // picture's width; bars above and below the picture are theirs.
    SDL_RenderSetViewport(renderer_, nullptr);
    edgePainter_->SetScreenSize(window);
    BannerRenderer(*edgePainter_, *texts_).Draw({static_cast<float>(view.x), 0, kReferenceWidth, window.y});
    edgePainter_->Flush();
    SDL_RenderSetViewport(renderer_, &view);
  });
}

bool FrontEnd::DrawOffscreen() {
  if (offscreenFrame_ == frames_ && frame_) return true;
  if (!frame_) {
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kReferenceWidth,
                               kReferenceHeight);
    if (!frame_) return false;
  }
  SDL_SetRenderTarget(renderer_, frame_);
  Draw([this] { BannerRenderer(*painter_, *texts_).Draw({0, 0, kReferenceWidth, kReferenceHeight}); });
  SDL_SetRenderTarget(renderer_, nullptr);
  offscreenFrame_ = frames_;
  return true;
}

void FrontEnd::Draw(const std::function<void()>& drawBanners) {
  world_->Draw();
  ui_->Draw();
  painter_->Flush();
  drawBanners();
  if (AudioListener::Volume() <= 0) DrawMutedMark();
  if (paused_) {
    painter_->FillRect({0, 0, kReferenceWidth, kReferenceHeight}, Color{0.05f, 0.05f, 0.1f, 0.55f});
    // High on the screen, clear of the menu's buttons in the middle.
    const TextCache::Entry& e = texts_->GetPlain("Paused", 120);
    if (e.texture)
      painter_->DrawTexture(e.texture, {(kReferenceWidth - static_cast<float>(e.width)) / 2,
                                        kReferenceHeight * 0.14f, static_cast<float>(e.width),
                                        static_cast<float>(e.height)});
  }
  painter_->Flush();
  texts_->EndFrame();
}

Rect FrontEnd::MutedMarkBox(Vec2 textSize, bool bannerOnTop) {
  // Between the HUD's level and coins and left of the menu's corner button, along the edge that
  // has no banner.
  const Vec2 size{textSize.x + 32, textSize.y + 12};
  return {1160, bannerOnTop ? 10 : kReferenceHeight - 10 - size.y, size.x, size.y};
}

void FrontEnd::DrawMutedMark() {
  const TextCache::Entry& e = texts_->GetPlain("Sound off (M)", 34);
  if (!e.texture) return;
  bool bannerOnTop = false;
  if (const AdOverlay* overlay = RunContext::Current().adOverlay)
    for (const AdOnScreen& ad : overlay->OnScreen()) bannerOnTop |= !ad.FullScreen() && ad.anchorY > 0.5f;
  const Rect box = MutedMarkBox({static_cast<float>(e.width), static_cast<float>(e.height)}, bannerOnTop);
  painter_->FillRoundedRect(box, 12, Color{0.05f, 0.05f, 0.1f, 0.7f});
  painter_->DrawTexture(e.texture, {box.x + 16, box.y + 6, static_cast<float>(e.width), static_cast<float>(e.height)});
}

void FrontEnd::Hear(const Trace::Fields& line) {
  if (capture_) capture_->Hear(line);
}

void FrontEnd::CaptureScreens() {
  if (!capture_) return;
  const std::string name = capture_->Due();
  if (name.empty()) return;
  const std::string path = capture_->PathFor(name);
  if (SaveScreenshot(path) && onScreenshot_) onScreenshot_(name, path);
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
  if (!Ok()) return false;
  if (!DrawOffscreen()) {
    Log::Error("Window: cannot save the screenshot " + path + " (" + SDL_GetError() + ").");
    return false;
  }
  return SavePicture(frame_, kReferenceWidth, kReferenceHeight, path);
}

bool FrontEnd::SaveWindowScreenshot(const std::string& path) {
  if (!Ok()) return false;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
  if (!picture) {
    Log::Error("Window: cannot save the screenshot " + path + " (" + SDL_GetError() + ").");
    return false;
  }
  SDL_SetRenderTarget(renderer_, picture);
  DrawIntoWindow();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetScale(renderer_, 1, 1);
  const bool ok = SavePicture(picture, ow, oh, path);
  SDL_DestroyTexture(picture);
  return ok;
}

bool FrontEnd::SavePicture(SDL_Texture* picture, int width, int height, const std::string& path) {
  SDL_SetRenderTarget(renderer_, picture);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Window: cannot save the screenshot " + path + " (" + SDL_GetError() + ").");
  if (surface) SDL_FreeSurface(surface);
  SDL_SetRenderTarget(renderer_, nullptr);
  return ok;
}

std::optional<Color> FrontEnd::PixelAt(Vec2 screenPoint) {
  if (!Ok() || !DrawOffscreen()) return std::nullopt;
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_Rect r{static_cast<int>(screenPoint.x), kReferenceHeight - 1 - static_cast<int>(screenPoint.y), 1, 1};
  Uint32 pixel = 0;
  bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!ok) return std::nullopt;
  auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f; };
  return Color{channel(16), channel(8), channel(0), 1};
}

void FrontEnd::ToggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void FrontEnd::SetWindowState(bool focused, bool minimized) {
  focused_ = focused;
  minimized_ = minimized;
  const bool paused = !focused || minimized;
  // Leaving: focus first, then the pause; coming back in the opposite order.
  if (paused && !paused_) {
    engine_.SetApplicationFocus(false);
    engine_.SetApplicationPaused(true);
  } else if (!paused && paused_) {
    engine_.SetApplicationPaused(false);
    engine_.SetApplicationFocus(true);
  }
  paused_ = paused;
}

Vec2 FrontEnd::WindowSize() const {
  int ww = 0, wh = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  return {static_cast<float>(ww), static_cast<float>(wh)};
}

Vec2 FrontEnd::WindowToScreen(float windowX, float windowY) const {
  const Vec2 window = WindowSize();
  float scale = std::min(window.x / kReferenceWidth, window.y / kReferenceHeight);
  if (scale <= 0) return {-1, -1};
  float x = (windowX - (window.x - kReferenceWidth * scale) / 2) / scale;
  float y = (windowY - (window.y - kReferenceHeight * scale) / 2) / scale;
  return {x, kReferenceHeight - y};
}

void FrontEnd::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetWindowState(false, minimized_); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetWindowState(true, minimized_); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetWindowState(focused_, true); break;
        case SDL_WINDOWEVENT_RESTORED: SetWindowState(focused_, false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
      else if (!paused_) input_->Key(event.key.keysym.sym);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !paused_)
        input_->Press(WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN: {
      if (paused_) break;
      const Vec2 window = WindowSize();
      input_->Press(WindowToScreen(event.tfinger.x * window.x, event.tfinger.y * window.y));
      break;
    }
    default: break;
  }
}
