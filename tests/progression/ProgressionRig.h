#pragma once
// ProgressionRig: a "GamePlay"-like scene on a fresh engine, registered under that name so a
// reload rebuilds it: camera, HUD, win and fail screens, round engine, the level setup, the
// match-making panel and four plain menu elements for the mode buttons. The data assets (levels,
// characters with voices and names, a single-player "Table" and an online "OnlineTable", each
// with one seat layout per table size) are declared before the engine, so they outlive the
// scene. Construct, adjust, then Load().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "match/MatchTemplates.h"
#include "platform/AudioClip.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/levels/Environment_Info.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/levels/Level_Container_Asset.h"
#include "progression/levels/Level_Manager.h"
#include "progression/online/Multiplayer_Connect_Manager.h"
#include "progression/levels/ProgressionTemplates.h"

struct ProgressionRig {
  static constexpr double kLine = 0.3;

  GameKeys_Asset keys;
  Sound_Asset sounds;
  GameSetting gs;
  Character_Container_Asset cc;
  Level_Container_Asset lc;
  ProgressionTemplates::Clip playerJoin = AudioClip::Make("join_you", 0.4);
  ProgressionTemplates::Clip opponentJoin = AudioClip::Make("join_other", 0.4);
  Engine engine;

  int builds = 0;
  Object* winScreen = nullptr;
  Level_Manager* level = nullptr;
  Multiplayer_Connect_Manager* connect = nullptr;
  RectTransform* multiplayerBtn = nullptr;
  RectTransform* levelBtn = nullptr;
  RectTransform* slot1 = nullptr;
  RectTransform* slot2 = nullptr;

  // `characters` with Ids 1..n, odd Ids male; names "M0".. and "F0".. (six of each).
  explicit ProgressionRig(std::uint64_t seed = 1, int characters = 6,
                          std::vector<Level_Asset> levels = {{3, 2}, {4, 3}, {5, 4}},
                          std::vector<int> seatsPerSize = {1, 2, 3, 4, 5, 6})
      : engine(Options(seed)) {
    gs._GameKeys = &keys;
    gs._SounData = &sounds;
    lc._GameSetting = &gs;
    lc.Levels = std::move(levels);
    lc.LevelEnvironmentPrefab = Environment("Table", seatsPerSize);
    lc.MultiplayerEnvirnment = Environment("OnlineTable", seatsPerSize);
    for (int id = 1; id <= characters; ++id) {
      auto asset = std::make_unique<Character_Asset>();
      asset->Id = id;
      asset->_Name = asset->_OriginalName = "C" + std::to_string(id);
      asset->_Male = id % 2 == 1;
      for (int k = 1; k <= 9; ++k)
        asset->_Stage_1_Voices.push_back(AudioClip::Make(std::to_string(k) + " Machli", kLine));
      asset->_Stage_2_Voice = AudioClip::Make("Pani Mai Gai", kLine);
      asset->_Stage_3_Voice = {AudioClip::Make("Chapak", kLine)};
      asset->OutVoices = {AudioClip::Make("Oho", 0.2)};
      asset->Prefab = MatchTemplates::Seat(&gs);
      cc._CharactersPrefab.push_back(std::move(asset));
    }
    for (int i = 0; i < 6; ++i) {
      cc._MaleNames.push_back("M" + std::to_string(i));
      cc._FemaleNames.push_back("F" + std::to_string(i));
    }
    SceneManager::Register(Level_Manager::GamePlaySceneName, [this] { Build(); });
  }

  void Load() {
    SceneManager::LoadScene(Level_Manager::GamePlaySceneName);
    engine.Step(0.01f);  // first run of the scene's components
  }

  // Environment root `name` carrying Environment_Info; built off the origin and turned, so a
  // test sees that placement resets it. Layout n-1 has seatsPerSize[n-1] seats "Seat<k>".
  Template Environment(std::string name, std::vector<int> seatsPerSize) {
    return [this, name, seatsPerSize](Object* parent) {
      Object* root = Object::Create(name, parent);
      root->SetLocalPosition({3, 1, -2});
      root->SetLocalEulerAngles({0, 45, 0});
      root->SetLocalScale({2, 2, 2});
      auto* info = root->AddComponent<Environment_Info>();
      info->_GameSetting = &gs;
      for (std::size_t n = 0; n < seatsPerSize.size(); ++n) {
        Object* holder = Object::Create("Seats" + std::to_string(n + 1), root);
        DataPosition layout;
        for (int k = 0; k < seatsPerSize[n]; ++k) {
          Object* seat = Object::Create("Seat" + std::to_string(k), holder);
          seat->SetLocalPosition({static_cast<float>(k), 0, 1});
          layout._positions.push_back(seat);
        }
        info->_Positions.push_back(layout);
      }
      return root;
    };
  }

  void Build() {
    ++builds;
    Instantiate(MatchTemplates::CameraRig());
    Object* hud = Instantiate(MatchTemplates::Hud(&gs));
    winScreen = Instantiate(MatchTemplates::WinScreen(&gs, hud));
    Instantiate(MatchTemplates::FailScreen(&gs, hud));
    Instantiate(MatchTemplates::RoundEngine(&gs));
    level = Instantiate(ProgressionTemplates::LevelManager(&gs, &cc, &lc, winScreen))
                ->GetComponent<Level_Manager>();
    connect = Instantiate(ProgressionTemplates::MatchMaking(&gs, &cc, &lc, playerJoin, opponentJoin))
                  ->GetComponent<Multiplayer_Connect_Manager>();
    Object* menu = Object::Create("Menu");
    multiplayerBtn = Element("MultiplayerMode", menu, {0, 0});
    levelBtn = Element("LevelMode", menu, {0, 0});
    slot1 = Element("Slot1", menu, {0, 100});
    slot2 = Element("Slot2", menu, {0, -100});
    connect->_MultiplayerModeBtn = multiplayerBtn;
    connect->_LevelModeBtn = levelBtn;
    connect->_Position1 = slot1;
    connect->_Position2 = slot2;
  }

  static RectTransform* Element(const char* name, Object* parent, Vec2 position) {
    auto* r = Object::Create(name, parent)->AddComponent<RectTransform>();
    r->anchoredPosition = position;
    return r;
  }

  static std::vector<int> Ids(const CharacterList& seated) {
    std::vector<int> out;
    for (const Character_Info* c : seated) out.push_back(c->Get_CharacterData()->Id);
    return out;
  }

  static Engine::Options Options(std::uint64_t seed) {
    Engine::Options options;
    options.seed = seed;
    return options;
  }
};

// Records what the level setup and the online match say on the bus, in order.
struct BusEar {
  std::vector<CharacterList> started;
  std::vector<std::string> roundTexts;
  std::vector<int> scores;
  std::vector<int> levelStarts;

  BusEar() {
    auto& e = Static_Events::Get();
    e.Chapak_Follow.StartChapakGame.Subscribe(this, &BusEar::Started);
    e.GamePlay_UI.Set_RoundText.Subscribe(this, &BusEar::Round);
    e.GamePlay_UI.UpdateScoreUI.Subscribe(this, &BusEar::Score);
    e.AnalyticsEvents.Start.Subscribe(this, &BusEar::LevelStart);
  }
  ~BusEar() {
    auto& e = Static_Events::Get();
    e.Chapak_Follow.StartChapakGame.Unsubscribe(this, &BusEar::Started);
    e.GamePlay_UI.Set_RoundText.Unsubscribe(this, &BusEar::Round);
    e.GamePlay_UI.UpdateScoreUI.Unsubscribe(this, &BusEar::Score);
    e.AnalyticsEvents.Start.Unsubscribe(this, &BusEar::LevelStart);
  }
  BusEar(const BusEar&) = delete;
  BusEar& operator=(const BusEar&) = delete;

  void Started(const CharacterList& list) { started.push_back(list); }
  void Round(const std::string& text) { roundTexts.push_back(text); }
  void Score(int score) { scores.push_back(score); }
  void LevelStart(int level) { levelStarts.push_back(level); }
};
