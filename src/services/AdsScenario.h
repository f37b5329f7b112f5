#pragma once
// AdsScenario: the script of the two ad network stand-ins (AdMobStandIn, MaxStandIn), read from
// the "ads" section of the services scenario:
//   {"seed": n,
//    "admob": {"initDelay": s, "currency": "USD", "<format>": {...}, ...},
//    "max":   {"initDelay": s, "networkName": "AppLovin", "<format>": {...}, ...}}
// with <format> one of "banner", "medrect", "interstitial", "rewarded", "rewarded_interstitial",
// "app_open" and each format {"fillRate": 0..1, "loadDelay": s, "loadFailMessage": text,
// "showFailRate": 0..1, "showFailMessage": text, "revenue": US dollars per impression,
// "reward": bool, "autoClose": s}. Anything missing keeps its default: every load fills after a
// second, every show works, rewards are granted and full-screen ads close after five seconds.
//
// The section may also script the player leaving the app and coming back, which the simulator
// plays (the window has a real player): "away": {"after": s, "every": s, "seconds": s} leaves
// first once `after` seconds of game time have passed, then again `every` seconds of game time
// after each return (0: only once), each time for `seconds` of wall-clock time, during which the
// app has lost the focus and is paused (game time stands still, the wall clock goes on). A
// departure that falls while a full-screen ad is up waits until it has closed. Without "away"
// the player never leaves.
#include <array>
#include <cstdint>
#include <string>

class ServiceScenario;

enum class AdKind { Banner, MedRect, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// The format's name in the trace and in the scenario.
const char* AdKindName(AdKind kind);

struct AdsScenario {
  struct Format {
    double fillRate = 1.0;
    double loadDelay = 1.0;
    std::string loadFailMessage = "No fill.";
    double showFailRate = 0.0;
    std::string showFailMessage = "The ad failed to show.";
    double revenue = 0.01;
    bool reward = true;      // watching to the end earns the reward (rewarded formats)
    double autoClose = 5.0;  // seconds a full-screen ad stays up unless closed earlier
  };
  struct Network {
    double initDelay = 0.5;
    std::string currency = "USD";        // AdMob's paid-value currency
    std::string networkName = "AppLovin";  // the network MAX reports as having served its ads
    std::array<Format, 6> formats;

    Format& operator[](AdKind kind) { return formats[static_cast<std::size_t>(kind)]; }
    const Format& operator[](AdKind kind) const { return formats[static_cast<std::size_t>(kind)]; }
  };

  // The player's departures from the app (see above); `seconds` 0: never.
  struct Away {
    double after = 0;    // game seconds before the first departure
    double every = 0;    // game seconds from a return to the next departure; 0: once
    double seconds = 0;  // wall-clock seconds away each time
  };

  std::uint64_t seed = 1;
  Network admob;
  Network max;

  static AdsScenario From(const ServiceScenario& scenario);
  // The "away" script of the section, read by the simulator only.
  static Away AwayFrom(const ServiceScenario& scenario);
};
