#pragma once
// GameWindow: the whole game from its first scene in a real window, for end-to-end tests. Holds
// the content, an AppSetup scripted by a services scenario and a remote-values file, the window
// at the reference size on a fixed 1/30 s step without pacing or sound, and a seeded bot that
// plays while `botPlays` is set. Records the screens the trace announces. A test starts with
// NEEDS_DISPLAY() before it builds one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SavedMute.h"
#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/UiQuery.h"
#include "sim/Bot.h"
#include "sim/BotStrategy.h"
#include "support/WindowShots.h"

class GameWindow {
public:
  static constexpr float kStep = 1.0f / 30.0f;

  struct Options {
    std::uint64_t seed = 1;
    std::string services;  // services scenario file
    std::string remote;    // remote-values file
    std::string bot = "perfect";
    int width = FrontEnd::kReferenceWidth, height = FrontEnd::kReferenceHeight;  // asked of the window
    bool playerAnswersConsent = false;  // the consent forms wait for a press, as for `chapak play`'s player
  };

  explicit GameWindow(const Options& options) {
    Log::SetQuiet(true);
    GameContent::ContentError error;
    content_ = GameContent::Load(GameContent::DefaultDir, error);
    if (!content_) {
      problem_ = error.Text();
      return;
    }
    AppSetup::Options setup;
    setup.seed = options.seed;
    setup.servicesPath = options.services;
    if (!options.remote.empty()) setup.remoteConfigPaths = {options.remote};
    setup.playerAnswersConsent = options.playerAnswersConsent;
    setup_ = std::make_unique<AppSetup>(setup, *content_);
    FrontEnd::Options windowOptions = FrontEnd::Unpaced(kStep);
    windowOptions.muteMemory = SavedMute();
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    window_ = std::make_unique<FrontEnd>(setup_->GetEngine(), windowOptions);
    if (!window_->Ok()) {
      problem_ = window_->Error();
      return;
    }
    std::string why;
    bot_ = std::make_unique<Bot>(*BotStrategy::Parse(options.bot, why), false, options.seed);
    setup_->GetEngine().Tracer().SetListener([this](const Trace::Fields& line) {
      bot_->Hear(line);
      window_->Hear(line);
      if (line["kind"] == "screen") screens.push_back(line["name"]);
    });
    setup_->LoadFirstScene();
  }

  ~GameWindow() {
    if (setup_) setup_->GetEngine().Tracer().SetListener(nullptr);
    window_.reset();
    setup_.reset();
    Log::SetQuiet(false);
  }

  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Empty when the game runs in its window, else what stopped it.
  const std::string& Problem() const { return problem_; }
  FrontEnd& Window() { return *window_; }

  // Frames until `done` holds after one, or `seconds` have passed; false then. Seconds of real
  // time: game time stands still under a full-screen ad, which the bot still closes.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = Time::RealtimeSinceStartup() + seconds;
    while (Time::RealtimeSinceStartup() < until) {
      if (!window_->Frame([this] {
            if (botPlays) bot_->Act(Time::RealtimeSinceStartup());
          }))
        return false;
      if (done()) return true;
    }
    return false;
  }
  // Frames for `seconds` of real time.
  void RunFor(double seconds) { RunUntil([] { return false; }, seconds); }

  bool Heard(const std::string& screen) const {
    for (const std::string& s : screens)
      if (s == screen) return true;
    return false;
  }

  // The button named `name` below an object named `under` that a press would reach now.
  static std::optional<UiQuery::ButtonInfo> Offered(const std::string& under, const std::string& name) {
    for (const UiQuery::ButtonInfo& info : UiQuery::ClickableButtons()) {
      const Object* o = info.button->GetObject();
      if (o->Name() != name) continue;
      for (const Object* above = o->Parent(); above; above = above->Parent())
        if (above->Name() == under) return info;
    }
    return std::nullopt;
  }
  // Presses where a pointer would, at the centre of the offered button; false if not offered.
  static bool Press(const std::string& under, const std::string& name) {
    auto info = Offered(under, name);
    return info && UiQuery::Press(info->screenRect.Center());
  }
  // Presses once the button is offered, within `seconds` of frames; false if it never was.
  bool PressWhenOffered(const std::string& under, const std::string& name, double seconds = 10) {
    return RunUntil([&] { return Offered(under, name).has_value(); }, seconds) && Press(under, name);
  }
  // Saves the frame just drawn as <name>.png in the screenshot folder and checks the picture is
  // not blank; a failed save fails the test (use under ASSERT_NO_FATAL_FAILURE).
  void Save(const std::string& name) {
    const std::filesystem::path path = WindowShots::Dir() / (name + ".png");
    ASSERT_TRUE(window_->SaveScreenshot(path.string())) << path;
    EXPECT_GE(WindowShots::DistinctColours(*window_), 3) << name << " is (nearly) one colour";
  }

  bool botPlays = true;
  std::vector<std::string> screens;

private:
  std::string problem_;
  std::optional<GameContent> content_;
  std::unique_ptr<AppSetup> setup_;
  std::unique_ptr<FrontEnd> window_;
  std::unique_ptr<Bot> bot_;
};
