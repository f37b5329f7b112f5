#include "core/Static_Events.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Counts = std::vector<std::pair<std::string, std::size_t>>;

Counts CountsOf(const Static_Events& bus) {
  Counts counts;
  bus.VisitChannels([&](std::string_view name, std::size_t subscribers) {
    counts.emplace_back(std::string(name), subscribers);
  });
  return counts;
}

TEST(Static_Events, GetReturnsTheBusOfTheCurrentRun) {
  Engine first;
  Static_Events& firstBus = Static_Events::Get();
  EXPECT_EQ(&Static_Events::Get(), &firstBus);
  {
    Engine second;
    EXPECT_EQ(&Static_Events::Get(), &Static_Events::Of(second.Context()));
    EXPECT_NE(&Static_Events::Get(), &firstBus) << "each run has a bus of its own";
  }
  EXPECT_EQ(&Static_Events::Get(), &firstBus);
}

TEST(Static_Events, VisitsEveryChannelByNameInDeclarationOrder) {
  const std::vector<std::string> expected{
      "Chapak_Follow.StartChapakGame",
      "Chapak_Follow.Decision",
      "Chapak_Follow.RemoveCharacter",
      "Chapak_Follow.AllPointAnimation",
      "Chapak_Follow.AllIdleAnimation",
      "Chapak_Follow.AddScore",
      "Chapak_Follow.GetScore",
      "Chapak_Follow.Get_OriginalList",
      "Chapak_Follow.ResetPlayers",
      "Chapak_Follow.Revive",
      "GamePlay_UI.ShowDecisionDialogue",
      "GamePlay_UI.Decision",
      "GamePlay_UI.StartCouting",
      "GamePlay_UI.UpdateScoreUI",
      "GamePlay_UI.Get_Stage_Buttons",
      "GamePlay_UI.Set_RoundText",
      "WinEvents.Win",
      "LoseEvents.Lose",
      "CameraEvents.GetCamera",
      "LevelManagerEvents.PlayBtn",
      "LevelManagerEvents.CreateLevel",
      "Multiplayer_Connect.ConnectIt",
      "AdsEvents.ShowInstertitial",
      "AdsEvents.ShowRewardedVideo",
      "AdsEvents.ShowBanner",
      "AnalyticsEvents.Start",
      "AnalyticsEvents.Win",
      "AnalyticsEvents.Lose",
      "AnalyticsEvents.Custom",
      "AnalyticsEvents.InstertialPlacement",
      "AnalyticsEvents.Multiplayer_CustomLog",
      "AnalyticsEvents.CoinPurchase",
      "AnalyticsEvents.RVPurchase",
      "AnalyticsEvents.PureCustom",
      "AnalyticsEvents.TutorialComplete",
      "AnalyticsEvents.RateUs",
  };
  Static_Events bus;
  std::vector<std::string> names;
  for (const auto& [name, subscribers] : CountsOf(bus)) {
    names.push_back(name);
    EXPECT_EQ(subscribers, 0u) << name;
  }
  EXPECT_EQ(names, expected);
}

struct Listener {
  void Int(int) {}
  void Text(const std::string&) {}
  void Ask(const std::string&, const std::function<void()>& reward) { reward(); }
  int Score() { return 12; }
};

TEST(Static_Events, CountsShowWhichChannelHoldsSubscriptions) {
  Static_Events bus;
  Listener listener;
  bus.Chapak_Follow.GetScore.Subscribe(&listener, &Listener::Score);
  bus.AnalyticsEvents.Win.Subscribe(&listener, &Listener::Int);
  bus.AnalyticsEvents.Win.Subscribe(&listener, &Listener::Int);
  bus.AdsEvents.ShowInstertitial.Subscribe(&listener, &Listener::Text);
  bus.AdsEvents.ShowRewardedVideo.Subscribe(&listener, &Listener::Ask);

  Counts busy;
  for (const auto& entry : CountsOf(bus)) {
    if (entry.second != 0) busy.push_back(entry);
  }
  EXPECT_EQ(busy, (Counts{{"Chapak_Follow.GetScore", 1},
                          {"AdsEvents.ShowInstertitial", 1},
                          {"AdsEvents.ShowRewardedVideo", 1},
                          {"AnalyticsEvents.Win", 2}}));
  EXPECT_EQ(bus.TotalSubscribers(), 5u);

  EXPECT_EQ(bus.Chapak_Follow.GetScore.Ask(), std::optional<int>(12));
  bool rewarded = false;
  bus.AdsEvents.ShowRewardedVideo.Raise("Hint", [&] { rewarded = true; });
  EXPECT_TRUE(rewarded);

  bus.Chapak_Follow.GetScore.Unsubscribe(&listener, &Listener::Score);
  bus.AnalyticsEvents.Win.Unsubscribe(&listener, &Listener::Int);
  bus.AnalyticsEvents.Win.Unsubscribe(&listener, &Listener::Int);
  bus.AdsEvents.ShowInstertitial.Unsubscribe(&listener, &Listener::Text);
  bus.AdsEvents.ShowRewardedVideo.Unsubscribe(&listener, &Listener::Ask);
  EXPECT_EQ(bus.TotalSubscribers(), 0u);
}

}  // namespace
