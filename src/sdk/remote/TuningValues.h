#pragma once
// TuningValues: every remote key the SDK and the game read, once: the service that serves it,
// who reads it, the type its readers take the remote text as, the value read while no remote
// value sets it, the values that make sense, and what it tunes. Everything else is made from this
// table or checked against it: FirebaseManager::SdkDefaults and SetFirebaseDefaults's game
// defaults (registered in the table's order, which the service's log shows), the fetch and the
// getters of ByteBrewRemoteConfig, the SDK screen's values column, `chapak report`'s key checks
// (report/RemoteKeyTable), the remote-config fuzz dictionary and README's table. Those are its
// callers; the table is constant and holds no run state.
//
// A Firebase key of the SDK whose default is one of the hub's switches registers the switch as it
// stands when the start-up registers the defaults; `defaultValue` is the value the hub's first run
// sets it to (Zentrova::StartSwitches), which is also what a tool outside a run takes.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Firebase.h"
#include "sdk/hub/Zentrova.h"

enum class TuningService { Firebase, ByteBrew };
enum class TuningReader { Sdk, Game };
enum class TuningType { Bool, Int32, Text };

struct TuningValue {
  const char* key = "";
  TuningService service = TuningService::Firebase;
  TuningReader reader = TuningReader::Sdk;
  TuningType type = TuningType::Text;
  const char* defaultValue = "";  // as a remote text: "true", "10", a link
  const char* meaning = "";
  // The lowest value that makes sense; the getters turn a lower one into it (counts: 0).
  int minimum = INT_MIN;
  // Where the registered default comes from, when not from `defaultValue`: the hub's switch as it
  // stands, or the review manager's setting as the splash scene gives it.
  bool Zentrova::*hubSwitch = nullptr;
  std::int32_t Zentrova::*hubNumber = nullptr;
  bool reviewSetting = false;

  // The table's rows say what sets them apart with these.
  constexpr TuningValue AtLeast(int lowest) const {
    TuningValue v = *this;
    v.minimum = lowest;
    return v;
  }
  constexpr TuningValue FromHub(bool Zentrova::*field) const {
    TuningValue v = *this;
    v.hubSwitch = field;
    return v;
  }
  constexpr TuningValue FromHub(std::int32_t Zentrova::*field) const {
    TuningValue v = *this;
    v.hubNumber = field;
    return v;
  }
  constexpr TuningValue FromReviewSetting() const {
    TuningValue v = *this;
    v.reviewSetting = true;
    return v;
  }
};

class TuningValues {
public:
  static constexpr const char* kImageLink = "https://chapak.example/promo.png";
  static constexpr const char* kStoreLink = "market://details?id=com.chapak.game";

  using Service = TuningService;
  using Reader = TuningReader;
  using Type = TuningType;

  static constexpr std::array<TuningValue, 32> kAll{{
      TuningValue{"SDKEnableLogs", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "the SDK's debug log"}.FromHub(&Zentrova::EnableLogs),
      TuningValue{"SDKDoubleBannerAds", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "a medium rectangle may show beside the banner"}.FromHub(&Zentrova::DoubleBannerAds),
      TuningValue{"SDKEnableOpenAds", Service::Firebase, Reader::Sdk, Type::Bool, "true",
                  "app-open ads are shown"}.FromHub(&Zentrova::EnableOpenAds),
      TuningValue{"SDKMultipleOpenAds", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "an app-open ad at every return to the app, not only at launch"}
                  .FromHub(&Zentrova::ShowMultipleOpenAds),
      TuningValue{"SDKTestMode", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "the networks' test ad units replace the game's"},
      TuningValue{"SDKEnableQualityControl", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "the ad networks' quality control"}.FromHub(&Zentrova::EnableQualityControl),
      TuningValue{"SDK_adTimerInter", Service::Firebase, Reader::Sdk, Type::Int32, "0",
                  "registered only: the interstitial interval comes from AdDelayInterstitial"}
                  .FromHub(&Zentrova::adTimerInter),
      TuningValue{"SDKEnableInAppReview", Service::Firebase, Reader::Sdk, Type::Bool, "true",
                  "the review dialog is offered at UserReviewLevelNo"}.FromReviewSetting(),
      TuningValue{"SDKisBannerAdaptive", Service::Firebase, Reader::Sdk, Type::Bool, "true",
                  "the banner takes the screen's width"}.FromHub(&Zentrova::isBannerAdaptive),
      TuningValue{"SDKEnableFirebaseLogs", Service::Firebase, Reader::Sdk, Type::Bool, "true",
                  "the SDK sends analytics events"}.FromHub(&Zentrova::enableFirebaseLogs),
      TuningValue{"SDKmaxWaitToShowOpenAd", Service::Firebase, Reader::Sdk, Type::Int32, "7",
                  "seconds the launch waits for an app-open ad"},
      TuningValue{"UserReviewLevelNo", Service::Firebase, Reader::Sdk, Type::Int32, "5",
                  "the level after which a review is asked for"},
      TuningValue{"SDKisBannerAdmob", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "banners from AdMob, else MAX"},
      TuningValue{"SDKisOpenAdsAdmob", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "app-open ads from AdMob, else MAX"},
      TuningValue{"SDKEnableForceUpdate", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "an available update must be taken"},
      TuningValue{"SDKEnableNoInternetCheck", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "a dialog stops play while there is no network"}.FromHub(&Zentrova::EnableNoInternetCheck),
      TuningValue{"SDKSessionNumberToShowOpenAdFrom", Service::Firebase, Reader::Sdk, Type::Int32, "0",
                  "the first session that shows app-open ads"},
      TuningValue{"SDKareIntertitialsAdmob", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "interstitials from AdMob, else MAX"},
      TuningValue{"SDKareRewardedAdmob", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "rewarded videos from AdMob, else MAX"},
      TuningValue{"isRVInterAdmob", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "rewarded interstitials from AdMob, else a rewarded video stands in"},
      TuningValue{"isBannerCollapseable", Service::Firebase, Reader::Sdk, Type::Bool, "false",
                  "banners may be collapsible"},
      TuningValue{"Var`", Service::Firebase, Reader::Game, Type::Int32, "1",
                  "registered only: read by no game code"},
      TuningValue{"Var1", Service::Firebase, Reader::Game, Type::Int32, "2",
                  "registered only: read by no game code"},
      TuningValue{"Var2", Service::Firebase, Reader::Game, Type::Int32, "3",
                  "registered only: read by no game code"},
      TuningValue{"Var3", Service::Firebase, Reader::Game, Type::Int32, "4",
                  "registered only: read by no game code"},
      TuningValue{"Mode", Service::ByteBrew, Reader::Game, Type::Int32, "0",
                  "the menu's order of the modes; 0: a launch with the tutorial pending opens the levels at once"},
      TuningValue{"Tutorial", Service::ByteBrew, Reader::Game, Type::Int32, "0",
                  "1: the first-level tutorial (a guided first match, the back-row seating) is on"},
      TuningValue{"HintDefault", Service::ByteBrew, Reader::Game, Type::Int32, "5",
                  "hints a new player starts with"}.AtLeast(0),
      TuningValue{"HintRewardedCount", Service::ByteBrew, Reader::Game, Type::Int32, "3",
                  "hints a rewarded video gives"}.AtLeast(0),
      TuningValue{"AdDelayInterstitial", Service::ByteBrew, Reader::Sdk, Type::Int32, "10",
                  "seconds between interstitials (the hub's adTimerInter)"},
      TuningValue{"CrossPromoImage", Service::ByteBrew, Reader::Game, Type::Text, kImageLink,
                  "address of the cross-promotion picture"},
      TuningValue{"CrossPromoGameLink", Service::ByteBrew, Reader::Game, Type::Text, kStoreLink,
                  "store address the cross-promotion button opens"},
  }};

  // The rows of one service, in the table's order.
  template <TuningService service>
  static constexpr auto OfService() {
    constexpr std::size_t count = [] {
      std::size_t n = 0;
      for (const TuningValue& value : kAll) n += value.service == service;
      return n;
    }();
    std::array<TuningValue, count> rows{};
    std::size_t at = 0;
    for (const TuningValue& value : kAll)
      if (value.service == service) rows[at++] = value;
    return rows;
  }
  // The row of `key`; a key the table lacks is a programmer's mistake.
  static constexpr const TuningValue& Of(std::string_view key) {
    for (const TuningValue& value : kAll)
      if (key == value.key) return value;
    return Unknown(key);
  }
  // The default of an Int32 row as a number.
  static constexpr int IntDefault(std::string_view key) {
    int value = 0;
    bool negative = false;
    for (const char* c = Of(key).defaultValue; *c; ++c) {
      if (*c == '-') negative = true;
      else value = value * 10 + (*c - '0');
    }
    return negative ? -value : value;
  }
  // The default of a row as the type it is registered with.
  static RemoteDefault Typed(const TuningValue& value);
  // A registered value as the remote text that reads as it ("true", "7", the text itself).
  static std::string Text(const RemoteDefault& value);
  // The values a row's readers take, in words ("true or false", "0 to 2147483647").
  static std::string Range(const TuningValue& value);

private:
  static const TuningValue& Unknown(std::string_view key);
};
