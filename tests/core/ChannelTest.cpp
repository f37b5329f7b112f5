#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Action.h"
#include "core/Query.h"

namespace {

using Log = std::vector<std::string>;

// A subscriber that writes "<name>.<handler>(<arg>)" to a shared log; `during` lets a test run
// code inside a handler call.
class Recorder {
 public:
  Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  void One(int value) {
    log_.push_back(name_ + ".One(" + std::to_string(value) + ")");
    if (during) during();
  }
  void Two(int value) { log_.push_back(name_ + ".Two(" + std::to_string(value) + ")"); }

  std::function<void()> during;

 private:
  std::string name_;
  Log& log_;
};

TEST(Action, CallsSubscribersInSubscriptionOrderWithTheArguments) {
  Log log;
  Recorder a("a", log), b("b", log);
  Action<int> channel;
  channel.Subscribe(&b, &Recorder::Two);
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::One);

  channel.Raise(7);

  EXPECT_EQ(log, (Log{"b.Two(7)", "a.One(7)", "b.One(7)"}));
}

TEST(Action, RaiseWithoutSubscribersDoesNothing) {
  Action<int> channel;
  channel.Raise(1);
  EXPECT_EQ(channel.SubscriberCount(), 0u);
}

TEST(Action, SamePairTwiceIsCalledTwiceAndOneUnsubscribeLeavesOne) {
  Log log;
  Recorder a("a", log);
  Action<int> channel;
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&a, &Recorder::One);

  channel.Raise(1);
  channel.Unsubscribe(&a, &Recorder::One);
  channel.Raise(2);
  channel.Unsubscribe(&a, &Recorder::One);
  channel.Raise(3);

  EXPECT_EQ(log, (Log{"a.One(1)", "a.One(1)", "a.One(2)"}));
  EXPECT_EQ(channel.SubscriberCount(), 0u);
}

TEST(Action, UnsubscribeRemovesTheMostRecentMatchingPairOnly) {
  Log log;
  Recorder a("a", log), b("b", log);
  Action<int> channel;
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::One);
  channel.Subscribe(&a, &Recorder::Two);
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::Two);

  channel.Unsubscribe(&a, &Recorder::One);
  // Pairs never subscribed: same target with another handler, same handler with another target.
  Recorder c("c", log);
  channel.Unsubscribe(&c, &Recorder::One);
  channel.Unsubscribe(&b, &Recorder::One);
  channel.Unsubscribe(&b, &Recorder::One);
  channel.Raise(0);

  EXPECT_EQ(log, (Log{"a.One(0)", "a.Two(0)", "b.Two(0)"}));
  EXPECT_EQ(channel.SubscriberCount(), 3u);
}

class Base {
 public:
  virtual ~Base() = default;
  virtual void Handle(int value) { log.push_back("Base(" + std::to_string(value) + ")"); }
  Log log;
};

// Base sits after Other, so a Derived pointer must be adjusted to reach it.
class Other {
 public:
  virtual ~Other() = default;
  int padding = 0;
};

class Derived : public Other, public Base {
 public:
  void Handle(int value) override { log.push_back("Derived(" + std::to_string(value) + ")"); }
};

// A connection unsubscribes once, whichever way it is let go: dropped, moved from and then
// dropped, assigned over or disconnected by hand.
TEST(Action, ConnectionUnsubscribesItsPairOnceWhenLetGo) {
  Log log;
  Recorder a("a", log), b("b", log), c("c", log);
  Action<int> channel;
  std::optional<Connection> first(channel.Connect(&a, &Recorder::One));
  Connection second = channel.Connect(&b, &Recorder::Two);
  Connection third = channel.Connect(&c, &Recorder::Two);
  channel.Raise(1);

  Connection moved = std::move(second);
  second.Disconnect();  // moved from: owns nothing
  EXPECT_EQ(channel.SubscriberCount(), 3u);
  first.reset();
  moved = std::move(third);  // drops b's subscription, takes over c's
  channel.Raise(2);
  moved.Disconnect();
  moved.Disconnect();
  EXPECT_FALSE(moved.Connected());
  channel.Raise(3);

  EXPECT_EQ(log, (Log{"a.One(1)", "b.Two(1)", "c.Two(1)", "c.Two(2)"}));
  EXPECT_EQ(channel.SubscriberCount(), 0u);
}

TEST(Action, BaseClassHandlerDispatchesToTheOverrideAndUnsubscribesFromTheDerivedTarget) {
  Derived derived;
  Action<int> channel;
  channel.Subscribe(&derived, &Base::Handle);
  channel.Raise(1);
  channel.Unsubscribe(&derived, &Base::Handle);
  channel.Raise(2);

  EXPECT_EQ(derived.log, (Log{"Derived(1)"}));
}

TEST(Action, SubscriptionAddedDuringARaiseWaitsForTheNextRaise) {
  Log log;
  Recorder a("a", log), b("b", log);
  Action<int> channel;
  a.during = [&] { channel.Subscribe(&b, &Recorder::Two); };
  channel.Subscribe(&a, &Recorder::One);

  channel.Raise(1);
  a.during = nullptr;
  channel.Raise(2);

  EXPECT_EQ(log, (Log{"a.One(1)", "a.One(2)", "b.Two(2)"}));
}

TEST(Action, SubscriptionRemovedDuringARaiseIsStillCalledInThatRaiseOnly) {
  Log log;
  Recorder a("a", log), b("b", log);
  Action<int> channel;
  a.during = [&] {
    channel.Unsubscribe(&b, &Recorder::Two);
    EXPECT_EQ(channel.SubscriberCount(), 1u);
  };
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::Two);

  channel.Raise(1);
  a.during = nullptr;
  channel.Raise(2);

  EXPECT_EQ(log, (Log{"a.One(1)", "b.Two(1)", "a.One(2)"}));
}

TEST(Action, SubscriptionRemovedDuringARaiseStaysGoneThroughLaterRaisesAndChanges) {
  // The entry removed during the raise is only swept by a later change of the list: raises
  // before that skip it, and a later unsubscribe of the same pair takes the older live one.
  Log log;
  Recorder a("a", log), b("b", log);
  Action<int> channel;
  a.during = [&] {
    a.during = nullptr;
    channel.Unsubscribe(&a, &Recorder::One);
  };
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::Two);

  channel.Raise(1);
  channel.Raise(2);
  EXPECT_EQ(channel.SubscriberCount(), 2u);
  channel.Unsubscribe(&a, &Recorder::One);
  channel.Subscribe(&a, &Recorder::One);
  channel.Raise(3);

  EXPECT_EQ(log, (Log{"a.One(1)", "a.One(1)", "b.Two(1)", "a.One(2)", "b.Two(2)", "b.Two(3)", "a.One(3)"}));
  EXPECT_EQ(channel.SubscriberCount(), 2u);
}

TEST(Action, HandlerThatUnsubscribesItselfAndSubscribesManyKeepsTheRaiseIntact) {
  // Growing the list from inside a handler reallocates it; the raise must not read freed entries.
  Log log;
  Recorder a("a", log), b("b", log);
  std::vector<Recorder> extra;
  extra.reserve(64);
  for (int i = 0; i < 64; ++i) extra.emplace_back("x", log);
  Action<int> channel;
  a.during = [&] {
    channel.Unsubscribe(&a, &Recorder::One);
    for (Recorder& x : extra) channel.Subscribe(&x, &Recorder::Two);
  };
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::Two);

  channel.Raise(1);
  EXPECT_EQ(log, (Log{"a.One(1)", "b.Two(1)"}));
  EXPECT_EQ(channel.SubscriberCount(), 65u);

  log.clear();
  channel.Raise(2);
  ASSERT_EQ(log.size(), 65u);
  EXPECT_EQ(log.front(), "b.Two(2)");
  EXPECT_EQ(log.back(), "x.Two(2)");
}

TEST(Action, NestedRaisesRunToCompletionBeforeTheOuterRaiseMovesOn) {
  Log log;
  Recorder a("a", log), b("b", log), c("c", log);
  Action<int> outer;
  Action<int> inner;
  inner.Subscribe(&c, &Recorder::Two);
  inner.Subscribe(&b, &Recorder::Two);
  a.during = [&] { inner.Raise(9); };
  outer.Subscribe(&a, &Recorder::One);
  outer.Subscribe(&b, &Recorder::One);

  outer.Raise(1);

  EXPECT_EQ(log, (Log{"a.One(1)", "c.Two(9)", "b.Two(9)", "b.One(1)"}));
}

TEST(Action, NestedRaiseOfTheSameChannelSeesChangesMadeBeforeItBegan) {
  // a, on the outer raise, moves b to the end of the list and raises again. The inner raise sees
  // the list as it is then (a, new b); the outer one keeps delivering to the list it began with
  // (a, old b). Afterwards only a and the new b remain.
  Log log;
  Recorder a("a", log), b("b", log);
  Action<int> channel;
  bool nested = false;
  a.during = [&] {
    if (nested) return;
    nested = true;
    channel.Unsubscribe(&b, &Recorder::One);
    channel.Subscribe(&b, &Recorder::One);
    channel.Raise(2);
    channel.Unsubscribe(&b, &Recorder::One);
    channel.Subscribe(&b, &Recorder::One);
  };
  channel.Subscribe(&a, &Recorder::One);
  channel.Subscribe(&b, &Recorder::One);

  channel.Raise(1);
  EXPECT_EQ(log, (Log{"a.One(1)", "a.One(2)", "b.One(2)", "b.One(1)"}));
  EXPECT_EQ(channel.SubscriberCount(), 2u);

  log.clear();
  channel.Raise(3);
  EXPECT_EQ(log, (Log{"a.One(3)", "b.One(3)"}));
}

TEST(Action, PassesReferenceArgumentsWithoutCopying) {
  struct Holder {
    const std::vector<int>* seen = nullptr;
    void Take(const std::vector<int>& list) { seen = &list; }
  } holder;
  Action<const std::vector<int>&> channel;
  channel.Subscribe(&holder, &Holder::Take);
  const std::vector<int> list{1, 2, 3};

  channel.Raise(list);

  EXPECT_EQ(holder.seen, &list);
}

class Provider {
 public:
  explicit Provider(int value) : value_(value) {}
  int Value() {
    ++asked;
    return value_;
  }
  int ValueConst() const { return value_ * 10; }
  int asked = 0;

 private:
  int value_;
};

TEST(Query, AnswersWithTheLastSubscribedProviderAfterAskingEveryOne) {
  Provider first(1), second(2);
  Query<int> query;
  query.Subscribe(&second, &Provider::Value);
  query.Subscribe(&first, &Provider::Value);

  EXPECT_EQ(query.Ask(), std::optional<int>(1));
  EXPECT_EQ(second.asked, 1);
  EXPECT_EQ(first.asked, 1);

  query.Unsubscribe(&first, &Provider::Value);
  EXPECT_EQ(query.Ask(), std::optional<int>(2));
}

TEST(Query, WithoutProvidersYieldsNoValue) {
  Provider only(4);
  Query<int> query;
  EXPECT_EQ(query.Ask(), std::nullopt);

  query.Subscribe(&only, &Provider::ValueConst);
  EXPECT_EQ(query.Ask(), std::optional<int>(40));
  // A const and a non-const member are different handlers.
  query.Unsubscribe(&only, &Provider::Value);
  EXPECT_EQ(query.SubscriberCount(), 1u);
  query.Unsubscribe(&only, &Provider::ValueConst);
  EXPECT_EQ(query.Ask(), std::nullopt);
}

}  // namespace
