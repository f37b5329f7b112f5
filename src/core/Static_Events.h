#pragma once
// The run's event bus: nine groups of typed channels through which the game's components
// reach each other and the ads and analytics bridges. Components subscribe their handlers with
// Component::Subscribe when they become active, and the engine drops those subscriptions when they
// become inactive; anyone may raise or ask.
// Each run has its own (its RunContext owns it): it starts empty with the run's first use and
// goes with the run. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Action.h"
#include "core/Query.h"
#include "platform/Math.h"

class Button;
class RunContext;
class Camera;
class Character_Info;

// Seated characters in seat order; the scene owns them.
using CharacterList = std::vector<Character_Info*>;

struct Chapak_Follow_Events {
  Action<const CharacterList&> StartChapakGame;
  Action<int> Decision;  // word index chosen by the player
  Action<Character_Info*> RemoveCharacter;
  Action<Character_Info*> AllPointAnimation;
  Action<> AllIdleAnimation;
  Action<int> AddScore;
  Query<int> GetScore;
  Query<CharacterList> Get_OriginalList;
  Action<> ResetPlayers;
  Action<> Revive;
};

struct GamePlay_UI_Events {
  Action<Vec3, int> ShowDecisionDialogue;  // (index, Number)
  Action<int> Decision;
  // Shows the countdown, then calls the callback once with the given bool.
  Action<const std::function<void(bool)>&, bool> StartCouting;
  Action<int> UpdateScoreUI;
  Query<std::vector<Button*>> Get_Stage_Buttons;
  Action<const std::string&> Set_RoundText;
};

struct Win_Events {
  Action<float> Win;  // delay in seconds
};

struct Lose_Events {
  Action<float, int, int> Lose;  // (delay in seconds, total, chapakCount)
};

struct Camera_Events {
  Query<Camera*> GetCamera;
};

struct LevelManager_Events {
  Action<const CharacterList&> PlayBtn;
  Action<> CreateLevel;
};

struct Multiplayer_Connect_Events {
  Action<> ConnectIt;
};

struct Ads_Events {
  Action<const std::string&> ShowInstertitial;  // placement
  // (placement, reward callback): the callback runs only once the reward has been earned.
  Action<const std::string&, const std::function<void()>&> ShowRewardedVideo;
  Action<> ShowBanner;
};

struct Analytics_Events {
  Action<int> Start;  // level number
  Action<int> Win;
  Action<int> Lose;
  Action<const std::string&, const std::string&> Custom;
  Action<const std::string&> InstertialPlacement;
  Action<const std::string&, const std::string&> Multiplayer_CustomLog;
  Action<const std::string&, const std::string&> CoinPurchase;
  Action<const std::string&, const std::string&> RVPurchase;
  Action<const std::string&, const std::string&, const std::string&> PureCustom;
  Action<const std::string&, const std::string&> TutorialComplete;
  Action<> RateUs;
};

class Static_Events {
 public:
  // The bus of the current run.
  static Static_Events& Get();
  // The bus of `run` (a component passes its own Context()).
  static Static_Events& Of(RunContext& run);

  // A fresh, empty bus; only tests need one of their own.
  Static_Events() = default;
  Static_Events(const Static_Events&) = delete;
  Static_Events& operator=(const Static_Events&) = delete;

  Chapak_Follow_Events Chapak_Follow;
  GamePlay_UI_Events GamePlay_UI;
  Win_Events WinEvents;
  Lose_Events LoseEvents;
  Camera_Events CameraEvents;
  LevelManager_Events LevelManagerEvents;
  Multiplayer_Connect_Events Multiplayer_Connect;
  Ads_Events AdsEvents;
  Analytics_Events AnalyticsEvents;

  using ChannelVisitor = std::function<void(std::string_view name, std::size_t subscribers)>;
  // Calls `visit` for every channel in declaration order with its name ("Group.Channel", e.g.
  // "Chapak_Follow.StartChapakGame") and its live subscriber count; lets a test name a leak.
  void VisitChannels(const ChannelVisitor& visit) const;
  // Live subscriptions over all channels.
  std::size_t TotalSubscribers() const;
};
