#pragma once
// MatchRig: a whole match built from the match templates on a fresh engine (HUD, win and fail
// screens, round engine, camera) and a table seated with short voice clips, the way level
// creation seats it. Records the trace. Declared before the engine, the data assets outlive the
// scene's teardown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "match/Chapak_Follow_Manager.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "match/Character_Sound_Handler.h"
#include "match/GamePlay_UI_Manager.h"
#include "match/Lose_Manager.h"
#include "match/MatchTemplates.h"
#include "match/Win_Manager.h"
#include "platform/AudioClip.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/UiQuery.h"
#include "progression/save/GameKeys_Asset.h"

struct MatchRig {
  static constexpr double kLine = 0.6;  // length of every chant line

  GameKeys_Asset keys;
  Sound_Asset sounds;
  GameSetting gs;
  std::vector<std::unique_ptr<Character_Asset>> assets;
  std::vector<Trace::Fields> trace;
  Engine engine;

  Object* hud = nullptr;
  GamePlay_UI_Manager* ui = nullptr;
  Win_Manager* win = nullptr;
  Lose_Manager* lose = nullptr;
  Chapak_Follow_Manager* chapak = nullptr;
  CharacterList seats;

  explicit MatchRig(std::uint64_t seed = 1) : engine(Options(seed)) {
    gs._GameKeys = &keys;
    gs._SounData = &sounds;
    sounds._WinSound = AudioClip::Make("win", 1.0);
    sounds._LoseSound = AudioClip::Make("lose", 1.0);
    sounds._HintSound = AudioClip::Make("hint", 0.2);
    engine.Tracer().SetListener([this](const Trace::Fields& line) { trace.push_back(line); });
    Instantiate(MatchTemplates::CameraRig());
    hud = Instantiate(MatchTemplates::Hud(&gs));
    ui = hud->GetComponent<GamePlay_UI_Manager>();
    win = Instantiate(MatchTemplates::WinScreen(&gs, hud))->GetComponent<Win_Manager>();
    lose = Instantiate(MatchTemplates::FailScreen(&gs, hud))->GetComponent<Lose_Manager>();
    chapak = Instantiate(MatchTemplates::RoundEngine(&gs))->GetComponent<Chapak_Follow_Manager>();
    engine.Step(0.01f);  // first run of the scene's components
  }

  // Seats `names` in order; the seat at `player` is the player's. `countLines` recorded
  // count-and-Machli lines per character.
  void Seat(const std::vector<std::string>& names, int player, bool multiplayer, int limit,
            int countLines = 9) {
    gs.IsMultiplayer = multiplayer;
    gs.TotalCountLimit = limit;
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto asset = std::make_unique<Character_Asset>();
      asset->_Name = names[i];
      asset->MyPlayer = static_cast<int>(i) == player;
      for (int k = 1; k <= countLines; ++k)
        asset->_Stage_1_Voices.push_back(AudioClip::Make(std::to_string(k) + " Machli", kLine));
      asset->_Stage_2_Voice = AudioClip::Make("Pani Mai Gai", kLine);
      asset->_Stage_3_Voice = {AudioClip::Make("Chapak", kLine), AudioClip::Make("Chapak!", kLine)};
      asset->OutVoices = {AudioClip::Make("Oho", 0.3)};
      asset->Prefab = MatchTemplates::Seat(&gs);
      Object* seat = Instantiate(asset->Prefab);
      seat->SetLocalPosition({static_cast<float>(i) * 1.5f, 0, 0});
      auto* info = seat->GetComponent<Character_Info>();
      info->Initialize(asset->MyPlayer, asset.get(), 0.95f);
      seats.push_back(info);
      assets.push_back(std::move(asset));
    }
  }

  void Start() {
    Static_Events::Get().GamePlay_UI.UpdateScoreUI.Raise(0);
    Static_Events::Get().Chapak_Follow.StartChapakGame.Raise(seats);
  }

  // Runs frames of `dt` for `seconds`, calling `each()` before every frame.
  template <class F>
  void Run(double seconds, F each, float dt = 0.05f) {
    for (double t = 0; t < seconds; t += dt) {
      each();
      engine.Step(dt);
    }
  }
  void Run(double seconds, float dt = 0.05f) {
    Run(seconds, [] {}, dt);
  }
  // Runs frames until a `kind` line named `name` has been traced and `after` more seconds have
  // passed, or `limit` seconds in all.
  template <class F>
  void RunUntilScreen(const std::string& name, double after, double limit, F each,
                      float dt = 0.05f) {
    std::size_t scanned = 0;
    double shownAt = -1;
    for (double t = 0; t < limit; t += dt) {
      for (; scanned < trace.size(); ++scanned)
        if (shownAt < 0 && trace[scanned]["kind"] == "screen" && trace[scanned]["name"] == name)
          shownAt = t;
      if (shownAt >= 0 && t - shownAt >= after) return;
      each();
      engine.Step(dt);
    }
  }

  std::vector<Trace::Fields> Lines(const std::string& kind) const {
    std::vector<Trace::Fields> out;
    for (const auto& line : trace)
      if (line["kind"] == kind) out.push_back(line);
    return out;
  }
  std::vector<std::string> Screens() const {
    std::vector<std::string> out;
    for (const auto& line : Lines("screen")) out.push_back(line["name"]);
    return out;
  }

  // The word buttons a player could press now, by word index (nullptr: not offered).
  static Engine::Options Options(std::uint64_t seed) {
    Engine::Options options;
    options.seed = seed;
    return options;
  }

  std::vector<Button*> OfferedWords() const {
    std::vector<Button*> out(3, nullptr);
    for (const auto& info : UiQuery::ClickableButtons()) {
      const std::string& name = info.button->GetObject()->Name();
      if (name.size() == 5 && name.rfind("Word", 0) == 0) out[static_cast<std::size_t>(name[4] - '0')] = info.button;
    }
    return out;
  }
  Button* ButtonAt(Object* root, const std::string& path) const {
    Object* o = root->Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
};
