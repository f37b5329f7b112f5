#include "services/AdsScenario.h"

#include <limits>

#include "services/ServiceScenario.h"

namespace {
constexpr AdKind kKinds[] = {AdKind::Banner,   AdKind::MedRect,
                             AdKind::Interstitial, AdKind::Rewarded,
                             AdKind::RewardedInterstitial, AdKind::AppOpen};
constexpr double kMaxSeconds = 24 * 60 * 60;

AdsScenario::Network ReadNetwork(const ServiceScenario::Section& section) {
  AdsScenario::Network n;
  n.initDelay = section.Number("initDelay", n.initDelay, 0, kMaxSeconds);
  n.currency = section.String("currency", n.currency);
  n.networkName = section.String("networkName", n.networkName);
  for (AdKind kind : kKinds) {
    ServiceScenario::Section f = section.Child(AdKindName(kind));
    AdsScenario::Format& format = n[kind];
    format.fillRate = f.Number("fillRate", format.fillRate, 0, 1);
    format.loadDelay = f.Number("loadDelay", format.loadDelay, 0, kMaxSeconds);
    format.loadFailMessage = f.String("loadFailMessage", format.loadFailMessage);
    format.showFailRate = f.Number("showFailRate", format.showFailRate, 0, 1);
    format.showFailMessage = f.String("showFailMessage", format.showFailMessage);
    format.revenue = f.Number("revenue", format.revenue, 0, 1000);
    format.reward = f.Bool("reward", format.reward);
    format.autoClose = f.Number("autoClose", format.autoClose, 0, kMaxSeconds);
  }
  return n;
}
}  // namespace

const char* AdKindName(AdKind kind) {
  constexpr const char* names[] = {"banner", "medrect", "interstitial", "rewarded", "rewarded_interstitial",
                                   "app_open"};
  return names[static_cast<int>(kind)];
}

AdsScenario AdsScenario::From(const ServiceScenario& scenario) {
  AdsScenario s;
  ServiceScenario::Section ads = scenario.Get("ads");
  s.seed = static_cast<std::uint64_t>(ads.Int("seed", static_cast<std::int64_t>(s.seed), 0, std::numeric_limits<std::int64_t>::max()));
  s.admob = ReadNetwork(ads.Child("admob"));
  s.max = ReadNetwork(ads.Child("max"));
  return s;
}

AdsScenario::Away AdsScenario::AwayFrom(const ServiceScenario& scenario) {
  const ServiceScenario::Section away = scenario.Get("ads").Child("away");
  Away a;
  a.after = away.Number("after", a.after, 0, kMaxSeconds);
  a.every = away.Number("every", a.every, 0, kMaxSeconds);
  // Departures closer together than this would leave the game no time to play between them.
  if (a.every > 0 && a.every < 1) {
    away.Error("every", "must be 0 (leave once) or at least 1 second; leaving once");
    a.every = 0;
  }
  a.seconds = away.Number("seconds", a.seconds, 0, kMaxSeconds);
  return a;
}
