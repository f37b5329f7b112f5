#include "core/Static_Events.h"

#include "platform/RunContext.h"

Static_Events& Static_Events::Get() { return Of(RunContext::Current()); }

Static_Events& Static_Events::Of(RunContext& run) { return run.Own<Static_Events>(); }

void Static_Events::VisitChannels(const ChannelVisitor& visit) const {
  const auto& c = Chapak_Follow;
  visit("Chapak_Follow.StartChapakGame", c.StartChapakGame.SubscriberCount());
  visit("Chapak_Follow.Decision", c.Decision.SubscriberCount());
  visit("Chapak_Follow.RemoveCharacter", c.RemoveCharacter.SubscriberCount());
  visit("Chapak_Follow.AllPointAnimation", c.AllPointAnimation.SubscriberCount());
  visit("Chapak_Follow.AllIdleAnimation", c.AllIdleAnimation.SubscriberCount());
  visit("Chapak_Follow.AddScore", c.AddScore.SubscriberCount());
  visit("Chapak_Follow.GetScore", c.GetScore.SubscriberCount());
  visit("Chapak_Follow.Get_OriginalList", c.Get_OriginalList.SubscriberCount());
  visit("Chapak_Follow.ResetPlayers", c.ResetPlayers.SubscriberCount());
  visit("Chapak_Follow.Revive", c.Revive.SubscriberCount());

  const auto& ui = GamePlay_UI;
  visit("GamePlay_UI.ShowDecisionDialogue", ui.ShowDecisionDialogue.SubscriberCount());
  visit("GamePlay_UI.Decision", ui.Decision.SubscriberCount());
  visit("GamePlay_UI.StartCouting", ui.StartCouting.SubscriberCount());
  visit("GamePlay_UI.UpdateScoreUI", ui.UpdateScoreUI.SubscriberCount());
  visit("GamePlay_UI.Get_Stage_Buttons", ui.Get_Stage_Buttons.SubscriberCount());
  visit("GamePlay_UI.Set_RoundText", ui.Set_RoundText.SubscriberCount());

  visit("WinEvents.Win", WinEvents.Win.SubscriberCount());
  visit("LoseEvents.Lose", LoseEvents.Lose.SubscriberCount());
  visit("CameraEvents.GetCamera", CameraEvents.GetCamera.SubscriberCount());
  visit("LevelManagerEvents.PlayBtn", LevelManagerEvents.PlayBtn.SubscriberCount());
  visit("LevelManagerEvents.CreateLevel", LevelManagerEvents.CreateLevel.SubscriberCount());
  visit("Multiplayer_Connect.ConnectIt", Multiplayer_Connect.ConnectIt.SubscriberCount());

  const auto& ads = AdsEvents;
  visit("AdsEvents.ShowInstertitial", ads.ShowInstertitial.SubscriberCount());
  visit("AdsEvents.ShowRewardedVideo", ads.ShowRewardedVideo.SubscriberCount());
  visit("AdsEvents.ShowBanner", ads.ShowBanner.SubscriberCount());

  const auto& a = AnalyticsEvents;
  visit("AnalyticsEvents.Start", a.Start.SubscriberCount());
  visit("AnalyticsEvents.Win", a.Win.SubscriberCount());
  visit("AnalyticsEvents.Lose", a.Lose.SubscriberCount());
  visit("AnalyticsEvents.Custom", a.Custom.SubscriberCount());
  visit("AnalyticsEvents.InstertialPlacement", a.InstertialPlacement.SubscriberCount());
  visit("AnalyticsEvents.Multiplayer_CustomLog", a.Multiplayer_CustomLog.SubscriberCount());
  visit("AnalyticsEvents.CoinPurchase", a.CoinPurchase.SubscriberCount());
  visit("AnalyticsEvents.RVPurchase", a.RVPurchase.SubscriberCount());
  visit("AnalyticsEvents.PureCustom", a.PureCustom.SubscriberCount());
  visit("AnalyticsEvents.TutorialComplete", a.TutorialComplete.SubscriberCount());
  visit("AnalyticsEvents.RateUs", a.RateUs.SubscriberCount());
}

std::size_t Static_Events::TotalSubscribers() const {
  std::size_t total = 0;
  VisitChannels([&](std::string_view, std::size_t subscribers) { total += subscribers; });
  return total;
}
