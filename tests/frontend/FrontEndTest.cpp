#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "frontend/Painter.h"
#include "frontend/TextCache.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/PictureLibrary.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "support/NeedsDisplay.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}


// A window over an engine of its own; skipped where no display can be opened (run under
// xvfb-run to see them work).
class FrontEndWindow : public testing::Test {
protected:
  void SetUp() override { NEEDS_DISPLAY(); }

  FrontEnd& Open(int width = 960, int height = 540) {
    FrontEnd::Options options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.audio = false;
    options.fixedStep = 1.0f / 60.0f;
    window.emplace(engine, options);
    EXPECT_TRUE(window->Ok()) << window->Error();
    return *window;
  }

  Object* Layer(const char* name, int order) {
    Object* o = Object::Create(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }

  Image* Panel(Object* parent, Color color, Vec2 position = {}, Vec2 size = {0, 0}) {
    Object* o = Object::Create("Panel", parent);
    auto* r = o->AddComponent<RectTransform>();
    if (size.x == 0) {
      r->Stretch();
    } else {
      r->anchoredPosition = position;
      r->sizeDelta = size;
    }
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }

  Engine engine;
  std::optional<FrontEnd> window;
};

TEST_F(FrontEndWindow, DrawsCanvasesBySortingOrderAndImagesByFillAmount) {
  FrontEnd& w = Open();
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  // Made front first: the order of drawing comes from sortingOrder, not from creation.
  Panel(Layer("Front", 5), red, {0, 0}, {400, 400});
  Panel(Layer("Back", 1), green);
  Image* bar = Panel(Layer("Bar", 8), blue, {0, -400}, {1000, 100});
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  ASSERT_TRUE(w.Frame());

  EXPECT_TRUE(Near(*w.PixelAt({960, 540}), red));
  EXPECT_TRUE(Near(*w.PixelAt({100, 900}), green));
  // The bar spans x 460..1460 at y 140: its left half is drawn.
  EXPECT_TRUE(Near(*w.PixelAt({600, 140}), blue));
  EXPECT_TRUE(Near(*w.PixelAt({1300, 140}), green));
}

// A picture made at run time (the downloaded cross-promotion image) is shown with its own pixels,
// top row up, even on a button.
TEST_F(FrontEndWindow, AnImageNamingAPublishedPictureShowsItsPixels) {
  FrontEnd& w = Open();
  auto picture = std::make_shared<Picture>();
  picture->width = 2;
  picture->height = 2;
  // Top row red, bottom row blue.
  picture->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  PictureLibrary::Publish("Test/Picture", picture);
  Panel(Layer("Back", 1), Color{0, 1, 0, 1});
  Image* shown = Panel(Layer("Front", 5), Color::White(), {0, 0}, {400, 400});
  shown->sprite = "Test/Picture";
  shown->GetObject()->AddComponent<Button>();
  ASSERT_TRUE(w.Frame());
  EXPECT_TRUE(Near(*w.PixelAt({960, 640}), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(*w.PixelAt({960, 440}), Color{0, 0, 1, 1}));
  EXPECT_TRUE(Near(*w.PixelAt({100, 900}), Color{0, 1, 0, 1}));
}

// A picture kSize pixels square drawn by a Painter on the window's renderer, cleared to blue.
class FrontEndPainter : public FrontEndWindow {
protected:
  static constexpr int kSize = 96;

  std::vector<std::uint32_t> Picture(const std::function<void(Painter&)>& draw) {
    SDL_Renderer* renderer = window ? window->Renderer() : Open().Renderer();
    if (!target_) target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    EXPECT_NE(target_, nullptr) << SDL_GetError();
    std::vector<std::uint32_t> pixels(kSize * kSize);
    if (!target_) return pixels;
    SDL_SetRenderTarget(renderer, target_);
    {
      Painter painter(renderer, {kSize, kSize});
      painter.Clear(Color{0, 0, 1, 1});
      draw(painter);
      painter.Flush();
    }
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSize * 4), 0);
    SDL_SetRenderTarget(renderer, nullptr);
    return pixels;
  }
  static int Differ(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int differ = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differ += a[i] != b[i];
    return differ;
  }
  void TearDown() override {
    if (target_) SDL_DestroyTexture(target_);
  }

private:
  SDL_Texture* target_ = nullptr;
};

// A convex shape is cut from its outline: on the window's renderer it fills the very pixels the
// same outline fanned from its middle fills, each once (translucent, so a pixel filled twice or
// missed would show).
TEST_F(FrontEndPainter, AConvexShapeCutFromItsOutlineFillsThePixelsOfTheSameOutlineFannedFromItsMiddle) {
  // `n` points round an ellipse off the pixel grid, counter-clockwise from `start` degrees.
  const auto outline = [](int n, float rx, float ry, float start = 0) {
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
      const float a = (start + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.0f;
      points.push_back({kSize / 2.0f + 0.3f + rx * std::cos(a), kSize / 2.0f - 0.2f + ry * std::sin(a)});
    }
    return points;
  };
  std::vector<Vec2> repeated = outline(8, 30, 18, 10);
  repeated.insert(repeated.begin() + 3, repeated[2]);  // a rounded panel's corners can meet
  const struct {
    const char* what;
    std::vector<Vec2> points;
  } cases[] = {
      {"triangle", outline(3, 40, 30, 90)},
      {"quadrilateral", outline(4, 42, 27, 20)},
      {"pentagon", outline(5, 39, 39)},
      {"hexagon", outline(6, 44, 21, 7)},
      {"heptagon", outline(7, 33, 41)},
      {"octagon", outline(8, 45, 45, 22.5f)},
      {"disc of 48", outline(48, 45, 31)},
      {"disc of 37", outline(37, 25, 44)},
      {"a point repeated", repeated},
  };
  const Color color{1, 0.5f, 0, 0.5f};
  const std::vector<std::uint32_t> empty = Picture([](Painter&) {});
  for (const auto& c : cases) {
    const std::vector<std::uint32_t> fanned = Picture([&](Painter& p) { p.FillPolygon(c.points, color); });
    const std::vector<std::uint32_t> cut = Picture([&](Painter& p) { p.FillConvexPolygon(c.points, color); });
    EXPECT_EQ(Differ(cut, fanned), 0) << c.what;
    EXPECT_NE(cut, empty) << c.what << " drew nothing";
  }
}

// A button's shadow is drawn below the button's lower corners only: under the opaque button the
// picture is the same as with the whole shadow, and where the cut would not cross the shadow's
// straight sides the whole shadow is drawn.
TEST_F(FrontEndPainter, APanelsShadowCutBelowAnOpaquePanelLeavesThePictureAsTheWholeShadowDoes) {
  const Color shadowColor{0.4f, 0.3f, 0.1f, 1}, panelColor{1, 0.8f, 0.2f, 1};
  const struct {
    const char* what;
    Rect panel;
    float radius;
    bool cut;
  } cases[] = {
      {"a button", {10.3f, 30.6f, 70.2f, 50.1f}, 17.5f, true},
      {"round-ended, with no straight sides to cut", {8.6f, 25.2f, 77, 40.4f}, 20.2f, false},
      {"a tall panel", {20.5f, 20.5f, 40, 70}, 12, true},
      {"too low for the cut to reach its sides", {10, 30, 70, 20}, 7, false},
  };
  for (const auto& c : cases) {
    Rect shadow = c.panel;
    shadow.y -= 8;
    const auto withShadow = [&](bool below) {
      return Picture([&](Painter& p) {
        if (below)
          p.FillRoundedRectBelow(shadow, c.radius, c.panel.y + c.radius, shadowColor);
        else
          p.FillRoundedRect(shadow, c.radius, shadowColor);
        p.FillRoundedRect(c.panel, c.radius, panelColor);
      });
    };
    EXPECT_EQ(Differ(withShadow(true), withShadow(false)), 0) << c.what;
    const auto shadowAlone = [&](bool below) {
      return Picture([&](Painter& p) {
        if (below)
          p.FillRoundedRectBelow(shadow, c.radius, c.panel.y + c.radius, shadowColor);
        else
          p.FillRoundedRect(shadow, c.radius, shadowColor);
      });
    };
    EXPECT_EQ(Differ(shadowAlone(true), shadowAlone(false)) > 0, c.cut) << c.what;
  }
}

// The icons drawn as shapes: a coin is a disc with a darker ring, a star leaves the backdrop
// between its points, an outline star is hollow and a filled one is gold to its middle.
TEST_F(FrontEndWindow, CoinAndStarIconsAreDrawnAsTheirShapes) {
  FrontEnd& w = Open();
  const Color backdrop{0, 0.4f, 0}, gold{1, 0.8f, 0.1f, 1}, outline = Painter::Shade({0.95f, 0.7f, 0.1f, 1}, 0.85f);
  Panel(Layer("Back", 1), backdrop);
  Object* front = Layer("Front", 5);
  struct Icon {
    const char* sprite;
    Color color;
    float x;
  };
  const Icon icons[] = {{IconSprite::Coin, Color::White(), -500},
                        {IconSprite::StarOutline, Color{0.95f, 0.7f, 0.1f, 1}, 0},
                        {IconSprite::StarFilled, gold, 500}};
  for (const Icon& icon : icons) Panel(front, icon.color, {icon.x, 0}, {200, 200})->sprite = icon.sprite;
  ASSERT_TRUE(w.Frame());
  // Each icon is 200 px square round (960 + x, 540); a notch between a star's points lies at
  // 70 px from its middle, 54 degrees up from the right.
  auto at = [&](float x, Vec2 offset) { return *w.PixelAt({960 + x + offset.x, 540 + offset.y}); };
  const Vec2 corner{-95, -95}, notch{41, 57}, tip{0, 88};

  EXPECT_TRUE(Near(at(-500, {65, 0}), Color{1, 0.8f, 0.2f})) << "the coin's face";
  EXPECT_TRUE(Near(at(-500, {92, 0}), Color{0.7f, 0.47f, 0.05f})) << "the coin's ring";
  EXPECT_TRUE(Near(at(-500, corner), backdrop)) << "a coin is round";

  EXPECT_TRUE(Near(at(0, {0, 0}), Color::White())) << "an outline star is hollow";
  EXPECT_TRUE(Near(at(0, tip), outline));
  EXPECT_TRUE(Near(at(0, notch), backdrop));
  EXPECT_TRUE(Near(at(500, {0, 0}), gold)) << "a filled star is gold in the middle";
  EXPECT_TRUE(Near(at(500, notch), backdrop));
  EXPECT_TRUE(Near(at(500, corner), backdrop));
}

TEST_F(FrontEndWindow, SteadyFramesRenderNoText) {
  FrontEnd& w = Open();
  Object* hud = Layer("Hud", 1);
  Image* back = Panel(hud, Color{1, 1, 1, 1}, {0, 0}, {600, 200});
  auto* score = Object::Create("Score", back->GetObject())->AddComponent<Text>();
  score->GetObject()->AddComponent<RectTransform>()->Stretch();
  score->SetText("Score 10");
  auto* level = Object::Create("Level", back->GetObject())->AddComponent<Text>();
  level->GetObject()->AddComponent<RectTransform>()->Stretch();
  level->SetText("Level 3");

  ASSERT_TRUE(w.Frame());
  const auto first = w.Texts().Renders();
  EXPECT_EQ(first, 2u);
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_EQ(w.Texts().Renders(), first) << "nothing changed, nothing is rendered";

  score->SetText("Score 20");
  w.Frame();
  w.Frame();
  EXPECT_EQ(w.Texts().Renders(), first + 1) << "only the changed label, once";
  // A move tween changes where the label is drawn, not its picture.
  back->GetObject()->SetLocalPosition({50, 20, 0});
  back->GetObject()->SetLocalScale({1.3f, 1.3f, 1});
  w.Frame();
  EXPECT_EQ(w.Texts().Renders(), first + 1);
}

// Pushes a left click at window pixel (x, y) and runs a frame.
void Click(FrontEnd& w, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = 0;
  SDL_PushEvent(&e);
  w.Frame();
}

TEST_F(FrontEndWindow, PointerPressesAreMappedThroughTheLetterbox) {
  // 1100x594 shows the 1920x1080 picture at 0.55 with 22-pixel bars left and right.
  FrontEnd& w = Open(1100, 594);
  int presses = 0;
  Image* image = Panel(Layer("Hud", 1), Color{1, 0.8f, 0.2f, 1}, {-260, -300}, {400, 140});
  image->GetObject()->AddComponent<Button>()->AddListener([&presses] { ++presses; });
  w.Frame();

  // Button centre in the picture: (700, 240) from the bottom-left = window (22 + 385, 462).
  Click(w, 407, 462);
  EXPECT_EQ(presses, 1);
  Click(w, 10, 462);   // on the bar
  Click(w, 407, 100);  // above the button
  EXPECT_EQ(presses, 1);
}

// A window too narrow for its height would show the picture as a strip: it is widened to the
// size that keeps the smallest text readable, and a window taller than the picture above that
// size letterboxes with bars above and below.
TEST_F(FrontEndWindow, ATallWindowKeepsTheSmallestTextReadableAndLetterboxes) {
  const Vec2 minimum = FrontEnd::MinimumWindowSize();
  {
    FrontEnd& w = Open(405, 720);
    w.Frame();
    const Vec2 size = w.WindowSize();
    EXPECT_GE(size.x, minimum.x);
    EXPECT_GE(size.y, minimum.y);
    const float scale = std::min(size.x / FrontEnd::kReferenceWidth, size.y / FrontEnd::kReferenceHeight);
    EXPECT_GE(scale * FrontEnd::kSmallestTextPixels, FrontEnd::kReadableTextPixels);
  }
  window.reset();
  // 1100x1000 shows the picture 1100x619 with 190-pixel bars above and below.
  FrontEnd& w = Open(1100, 1000);
  int presses = 0;
  Panel(Layer("Hud", 1), Color{1, 0.8f, 0.2f, 1}, {0, 0}, {400, 400})
      ->GetObject()->AddComponent<Button>()->AddListener([&presses] { ++presses; });
  w.Frame();
  Click(w, 550, 500);
  EXPECT_EQ(presses, 1);
  Click(w, 550, 100);  // on the bar above the picture
  Click(w, 550, 900);  // on the bar below it
  EXPECT_EQ(presses, 1);
}

TEST_F(FrontEndWindow, LosingFocusStopsGameTimeUntilItComesBack) {
  FrontEnd& w = Open();
  w.Frame();
  auto windowEvent = [&w](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
    w.Frame();
  };
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(engine.IsPaused());
  const double stopped = Time::GameTime();
  for (int i = 0; i < 10; ++i) w.Frame();
  EXPECT_EQ(Time::GameTime(), stopped);

  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(engine.IsPaused()) << "still minimised";
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine.IsPaused());
  w.Frame();
  EXPECT_GT(Time::GameTime(), stopped);
}

// The speakers stop where the game does: a clip playing when game time stands still (the pause
// panel's time scale of 0, the application suspended) is held, and goes on once time runs again.
TEST_F(FrontEndWindow, PlayingClipsAreHeldWhileGameTimeStandsStill) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  FrontEnd::Options options;
  options.width = 960;
  options.height = 540;
  options.vsync = false;
  options.fixedStep = 1.0f / 60.0f;
  options.assetsDir = CHAPAK_ASSETS_DIR;
  window.emplace(engine, options);
  ASSERT_TRUE(window->Ok()) << window->Error();
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) GTEST_SKIP() << "no audio device, not even the dummy one";
  auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = AudioClip::Make("button", 0.2, "sounds/ui_button.ogg");
  source->loop = true;
  window->Frame();
  source->Play();
  window->Frame();
  ASSERT_GT(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_Paused(-1), 0);

  const std::pair<const char*, std::function<void(bool)>> stills[] = {
      {"time scale 0", [this](bool on) { engine.SetTimeScale(on ? 0 : 1); }},
      {"application paused", [this](bool on) { engine.SetApplicationPaused(on); }},
  };
  for (const auto& [what, standStill] : stills) {
    SCOPED_TRACE(what);
    standStill(true);
    window->Frame();
    EXPECT_GT(Mix_Paused(-1), 0);
    standStill(false);
    window->Frame();
    EXPECT_EQ(Mix_Paused(-1), 0);
  }
  source->Stop();
  window->Frame();
}

TEST(PlayCommand, WithoutADisplayItSaysSoInOneLineAndExits2) {
  EnvVar driver("SDL_VIDEODRIVER", nullptr);
  EnvVar display("DISPLAY", nullptr);
  EnvVar wayland("WAYLAND_DISPLAY", nullptr);
  std::ostringstream out, err;
  PlayCommandArgs args;
  EXPECT_EQ(RunPlayCommand(args, out, err), 2);
  const std::string text = err.str();
  EXPECT_NE(text.find("chapak sim"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
