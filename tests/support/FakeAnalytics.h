/*
 * Turns analytics calls into plain strings, so a test can check what was sent, and in what order,
 * by comparing text. The constructor ties one handler to each event on the shared Static_Events
 * bus, the handlers append to one list, and Heard searches it. The subscriptions are made with the
 * object's own address, so it has to stay in place until its destructor removes them.
 */
#pragma once
// FakeAnalytics: stands in for the analytics bridge on the bus and writes each event it hears
// as one line ("Win 3", "Custom Hint|Hint", "RateUs"), in order. Unsubscribes when destroyed.
#include <string>
#include <vector>

#include "core/Static_Events.h"

class FakeAnalytics {
public:
  std::vector<std::string> events;

  FakeAnalytics() {
    auto& a = Static_Events::Get().AnalyticsEvents;
    a.Win.Subscribe(this, &FakeAnalytics::Win);
    a.Lose.Subscribe(this, &FakeAnalytics::Lose);
    a.Custom.Subscribe(this, &FakeAnalytics::Custom);
    a.PureCustom.Subscribe(this, &FakeAnalytics::PureCustom);
    a.Multiplayer_CustomLog.Subscribe(this, &FakeAnalytics::Multiplayer);
    a.RateUs.Subscribe(this, &FakeAnalytics::RateUs);
  }
  // Mirrors the constructor line by line; an event missed here would keep a handler of a destroyed
  // object.
  ~FakeAnalytics() {
    auto& a = Static_Events::Get().AnalyticsEvents;
    a.Win.Unsubscribe(this, &FakeAnalytics::Win);
    a.Lose.Unsubscribe(this, &FakeAnalytics::Lose);
    a.Custom.Unsubscribe(this, &FakeAnalytics::Custom);
    a.PureCustom.Unsubscribe(this, &FakeAnalytics::PureCustom);
    a.Multiplayer_CustomLog.Unsubscribe(this, &FakeAnalytics::Multiplayer);
    a.RateUs.Unsubscribe(this, &FakeAnalytics::RateUs);
  }
  FakeAnalytics(const FakeAnalytics&) = delete;
  FakeAnalytics& operator=(const FakeAnalytics&) = delete;

  // Compares whole lines, so "Win 3" is not found in "Win 30".
  bool Heard(const std::string& line) const {
    for (const auto& e : events)
      if (e == line) return true;
    return false;
  }

  void Win(int level) { events.push_back("Win " + std::to_string(level)); }
  void Lose(int level) { events.push_back("Lose " + std::to_string(level)); }
  void Custom(const std::string& a, const std::string& b) { events.push_back("Custom " + a + "|" + b); }
  void PureCustom(const std::string& a, const std::string& b, const std::string& c) {
    events.push_back("PureCustom " + a + "|" + b + "|" + c);
  }
  void Multiplayer(const std::string& a, const std::string& b) {
    events.push_back("Multiplayer " + a + "|" + b);
  }
  void RateUs() { events.push_back("RateUs"); }
};
