#include "bridge/Custom_Analytics.h"

#include <cassert>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "platform/ByteBrew.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"

namespace {
constexpr const char* kLevels = "Levels";

void Progression(ByteBrewProgressionType type, const std::string& environment, const std::string& stage) {
  ByteBrew::Current().NewProgressionEvent(type, environment, stage, "");
}

void Custom(const std::string& name, const std::string& parameter, const std::string& value) {
  ByteBrew::Current().NewCustomEvent(name, {{parameter, value}});
}

// Marked as a progression event so that FirebaseManager does not send it to ByteBrew again.
void SendToFirebase(const std::string& name) { FirebaseManager::Instance().logEvent(name, true); }
}  // namespace

void Custom_Analytics::Awake() {
  assert(_GameSetting && "Custom_Analytics needs its _GameSetting before it is created");
  _GameSetting->PlayDirectLevelMode = false;
  _GameSetting->OpenCharacterSelectionWithMultiplayer = false;
  Object::DontDestroyOnLoad(GetObject());
}

void Custom_Analytics::OnEnable() {
  auto& a = Static_Events::Of(Context()).AnalyticsEvents;
  Subscribe(a.Start, &Custom_Analytics::StartLog);
  Subscribe(a.Win, &Custom_Analytics::WinLog);
  Subscribe(a.Lose, &Custom_Analytics::FailLog);
  Subscribe(a.Custom, &Custom_Analytics::CutomLog);
  Subscribe(a.InstertialPlacement, &Custom_Analytics::InstertialPlacementLog);
  Subscribe(a.Multiplayer_CustomLog, &Custom_Analytics::Multiplayer_CustomLog);
  Subscribe(a.CoinPurchase, &Custom_Analytics::CoinPurchase);
  Subscribe(a.RVPurchase, &Custom_Analytics::RVPurchase);
  Subscribe(a.PureCustom, &Custom_Analytics::PureCustom);
  Subscribe(a.TutorialComplete, &Custom_Analytics::TutorialComplete);
  Subscribe(a.RateUs, &Custom_Analytics::RateUs);
}

void Custom_Analytics::StartLog(int val) {
  Progression(ByteBrewProgressionType::Started, kLevels, std::to_string(val));
  SendToFirebase("Start_" + std::to_string(val));
}

void Custom_Analytics::WinLog(int val) {
  Progression(ByteBrewProgressionType::Completed, kLevels, std::to_string(val));
  SendToFirebase("Win_" + std::to_string(val));
}

void Custom_Analytics::FailLog(int val) {
  Progression(ByteBrewProgressionType::Failed, kLevels, std::to_string(val));
  SendToFirebase("Fail_" + std::to_string(val));
}

void Custom_Analytics::CutomLog(const std::string& _message, const std::string& _RewardedPlacement) {
  Custom("RewardedAd", "PowerUps", _RewardedPlacement);
  SendToFirebase(_message);
}

void Custom_Analytics::InstertialPlacementLog(const std::string& Placement) {
  Custom("InstertialAd", "Placement", Placement);
  SendToFirebase(Placement);
}

void Custom_Analytics::Multiplayer_CustomLog(const std::string& title, const std::string& Placement) {
  Custom("Multiplayer", title, Placement);
  SendToFirebase("Multiplayer_" + title + Placement);
}

void Custom_Analytics::CoinPurchase(const std::string& title, const std::string& message) {
  Custom("CoinPurchsed", title, message);
  SendToFirebase(title + message);
}

void Custom_Analytics::RVPurchase(const std::string& title, const std::string& message) {
  Custom("RVPurchsed", title, message);
  SendToFirebase(title + message);
}

void Custom_Analytics::PureCustom(const std::string& title1, const std::string& title2, const std::string& message) {
  Custom(title1, title2, message);
  SendToFirebase(title1 + title2 + message);
}

void Custom_Analytics::TutorialComplete(const std::string& val1, const std::string& val2) {
  Progression(ByteBrewProgressionType::Completed, val1, val2);
  SendToFirebase(val1 + val2);
}

void Custom_Analytics::RateUs() {
  assert(_GameSetting->_GameKeys && "the shared game setting carries the save data");
  const int level = _GameSetting->_GameKeys->Get_LevelNumber();
  if (Zentrova* hub = Zentrova::Instance())
    hub->ShowRateUsDialog(level);
  else
    Log::Error("Custom_Analytics: no Zentrova hub; the rate-us dialog for level " + std::to_string(level) +
               " is not offered.");
}
