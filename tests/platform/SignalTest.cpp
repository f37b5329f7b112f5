#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Signal.h"

namespace {

using Said = std::vector<std::string>;

class Ear {
 public:
  explicit Ear(Said& log) : log_(log) {}
  void Heard(const std::string& word) { log_.push_back("ear:" + word); }

 private:
  Said& log_;
};

}  // namespace

TEST(Signal, CallablesAndMemberPairsAreCalledInSubscriptionOrderAndEachConnectionDropsItsOwn) {
  Said log;
  Ear ear(log);
  Signal<const std::string&> signal;
  auto same = [&log](const std::string& word) { log.push_back("lambda:" + word); };
  Connection first = signal.Connect(same);
  Connection pair = signal.Connect(&ear, &Ear::Heard);
  Connection second = signal.Connect(same);
  std::function<void(const std::string&)> function = [&log](const std::string& word) { log.push_back("fn:" + word); };
  Connection third = signal.Connect(function);
  signal.Raise("a");
  EXPECT_EQ(log, (Said{"lambda:a", "ear:a", "lambda:a", "fn:a"}));

  // Two subscriptions of one lambda are two: dropping the first leaves the second where it was.
  first.Disconnect();
  log.clear();
  signal.Raise("b");
  EXPECT_EQ(log, (Said{"ear:b", "lambda:b", "fn:b"}));
  EXPECT_EQ(signal.SubscriberCount(), 3u);

  pair = {};
  second.Disconnect();
  third.Disconnect();
  EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST(Signal, AnEmptyFunctionSubscribesNothing) {
  Signal<> signal;
  Connection none = signal.Connect(std::function<void()>{});
  EXPECT_FALSE(none.Connected());
  EXPECT_EQ(signal.SubscriberCount(), 0u);
  signal.Raise();
}

// The callable that disconnects itself is still running: its captures must stay alive until it
// returns, and it must be skipped by every later raise.
TEST(Signal, ACallableThatDropsItsOwnConnectionFinishesAndIsNotCalledAgain) {
  Signal<int> signal;
  auto captured = std::make_shared<std::string>("kept");
  Said log;
  Connection self;
  self = signal.Connect([&, captured](int value) {
    self.Disconnect();
    log.push_back(*captured + std::to_string(value));
  });
  Connection other = signal.Connect([&](int value) { log.push_back("other" + std::to_string(value)); });
  captured.reset();
  signal.Raise(1);
  signal.Raise(2);
  EXPECT_EQ(log, (Said{"kept1", "other1", "other2"}));
}

// A handler may destroy the signal it is called from (a button's handler that destroys the
// button): every delivery running, nested ones included, finishes the handlers it began with,
// and the callables are freed once the outermost one returns.
TEST(Signal, AHandlerThatDestroysTheSignalLetsTheRunningRaisesFinish) {
  auto signal = std::make_unique<Signal<int>>();
  auto captured = std::make_shared<int>(7);
  Said log;
  std::vector<Connection> kept;
  kept.push_back(signal->Connect([&](int depth) {
    log.push_back("first" + std::to_string(depth));
    if (depth == 0) signal->Raise(1);
  }));
  kept.push_back(signal->Connect([&, captured](int depth) {
    log.push_back("second" + std::to_string(depth));
    if (depth == 1) signal.reset();
    log.push_back("after" + std::to_string(*captured));
  }));
  std::weak_ptr<int> watch = captured;
  captured.reset();
  signal->Raise(0);
  EXPECT_EQ(log, (Said{"first0", "first1", "second1", "after7", "second0", "after7"}));
  EXPECT_TRUE(watch.expired()) << "the callables are freed with the signal";
  kept.clear();  // connections that outlived their signal drop nothing
}

TEST(Signal, AConnectionThatOutlivesItsSignalDropsNothing) {
  Said log;
  Ear ear(log);
  Connection pair;
  Connection callable;
  {
    Signal<const std::string&> signal;
    pair = signal.Connect(&ear, &Ear::Heard);
    callable = signal.Connect([](const std::string&) {});
  }
  EXPECT_TRUE(pair.Connected());
  pair.Disconnect();
  callable = {};
  EXPECT_FALSE(callable.Connected());
}

TEST(Signal, AClickThatDestroysItsButtonRunsEveryHandlerItBeganWith) {
  Engine engine;
  Object* panel = Object::Create("panel");
  auto* button = panel->AddComponent<Button>();
  std::vector<int> ran;
  button->AddListener([&] {
    ran.push_back(1);
    Object::Destroy(panel);  // outside a frame: at once
  });
  button->AddListener([&] { ran.push_back(2); });
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}
