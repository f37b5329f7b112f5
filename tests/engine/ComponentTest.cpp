#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Action.h"
#include "engine/Engine.h"
#include "platform/Object.h"

namespace {

// Listens on `whileActive` from OnEnable and on `forLife` from Awake; in OnDisable it raises
// `whileActive` to find out whether it still hears it there.
struct Listener : Component {
  Action<int>* whileActive = nullptr;
  Action<int>* forLife = nullptr;
  std::vector<std::string> heard;

  void Awake() override { KeepUntilDestroyed(forLife->Connect(this, &Listener::Life)); }
  void OnEnable() override { Subscribe(*whileActive, &Listener::Active); }
  void OnDisable() override { whileActive->Raise(0); }

  void Active(int value) { heard.push_back("active " + std::to_string(value)); }
  void Life(int value) { heard.push_back("life " + std::to_string(value)); }
};

TEST(Component, SubscriptionsLastWhileActiveOrForLifeWithoutAnUnsubscribe) {
  Action<int> whileActive, forLife;  // outlive the engine's teardown
  Engine engine;
  Object* object = Object::Create("listener");
  engine.BeginBuild();
  auto* listener = object->AddComponent<Listener>();
  listener->whileActive = &whileActive;
  listener->forLife = &forLife;
  engine.EndBuild();

  struct Step {
    const char* what;
    std::function<void()> change;
    std::size_t active, life;
  };
  const Step steps[] = {
      {"created", [] {}, 1, 1},
      {"switched off", [&] { object->SetActive(false); }, 0, 1},
      {"switched on again", [&] { object->SetActive(true); }, 1, 1},
      {"disabled", [&] { listener->SetEnabled(false); }, 0, 1},
      {"enabled again", [&] { listener->SetEnabled(true); }, 1, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(whileActive.SubscriberCount(), step.active);
    EXPECT_EQ(forLife.SubscriberCount(), step.life);
  }
  EXPECT_TRUE(listener->heard.empty()) << "dropped before OnDisable's own body runs";

  whileActive.Raise(1);
  forLife.Raise(2);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"active 1", "life 2"})) << "made again once, not twice";

  Object::Destroy(object);
  engine.Step(0.1f);
  EXPECT_EQ(whileActive.SubscriberCount(), 0u);
  EXPECT_EQ(forLife.SubscriberCount(), 0u);
}

TEST(Component, GuardedCallbackDoesNothingOnceTheComponentIsDestroyed) {
  Engine engine;
  Object* object = Object::Create("asker");
  auto* asker = object->AddComponent<Component>();
  int calls = 0;
  std::function<void(int)> reward = asker->Guard([&calls](int amount) { calls += amount; });
  auto answer = asker->Guard([] { return std::string("yes"); });

  object->SetActive(false);
  reward(2);
  EXPECT_EQ(calls, 2) << "an inactive component is still there";
  EXPECT_EQ(answer(), std::optional<std::string>("yes"));

  Object::Destroy(object);
  engine.Step(0.1f);
  reward(5);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(answer(), std::nullopt);
}

}  // namespace
