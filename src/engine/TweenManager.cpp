#include "engine/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/TweenState.h"

Tween TweenManager::Add(Object* target, std::unique_ptr<TweenProperty> property, float duration) {
  assert(target && property && "a tween needs a target and a property");
  auto state = std::make_shared<TweenState>();
  state->target = target;
  state->property = std::move(property);
  state->duration = std::max(0.0f, duration);
  // Created earlier in this frame: the frame's time passed before the tween existed.
  state->holdFirstStep = !updating_ && Engine::HasCurrent() && Engine::Current().InFrame();
  tweens_.push_back(state);
  return Tween(state);
}

void TweenManager::Update(float dt, float unscaledDt) {
  updating_ = true;
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenState> tween = tweens_[i];
    if (tween->ended || tween->paused) continue;
    float step = tween->realTime ? unscaledDt : dt;
    if (tween->holdFirstStep) step = 0;
    tween->holdFirstStep = false;
    Advance(*tween, step);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->ended; });
}

void TweenManager::Advance(TweenState& t, float dt) {
  if (!t.started) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    dt = t.delayElapsed - t.delay;
    t.started = true;
    t.property->Capture();
  }
  bool forever = t.loops < 0;
  int loops = std::max(1, t.loops);
  if (t.duration <= 0) {
    // Nothing to animate: land on the value the loops would end on.
    bool backAtStart = !forever && t.loopType == LoopType::Yoyo && loops % 2 == 0;
    t.property->Apply(backAtStart ? 0.0f : 1.0f);
    Finish(t);
    return;
  }
  t.elapsed += dt;
  while (t.elapsed >= t.duration) {
    if (!forever && t.loop + 1 >= loops) {
      bool backwards = t.loopType == LoopType::Yoyo && t.loop % 2 == 1;
      t.property->Apply(backwards ? 0.0f : 1.0f);
      Finish(t);
      return;
    }
    t.elapsed -= t.duration;
    ++t.loop;
    if (t.loopType == LoopType::Incremental) t.property->Advance();
  }
  float progress = t.elapsed / t.duration;
  if (t.loopType == LoopType::Yoyo && t.loop % 2 == 1) progress = 1 - progress;
  t.property->Apply(Easing::Evaluate(t.ease, progress));
}

void TweenManager::Finish(TweenState& t) {
  // The callback may kill or start tweens, this one's handle included, so it is moved out first.
  std::function<void()> done = std::move(t.onComplete);
  t.End();
  if (done) done();
}

void TweenManager::OnObjectDestroyed(Object* object) {
  for (auto& t : tweens_)
    if (!t->ended && t->target == object) t->End();
}

int TweenManager::PauseAll(const Object* target) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->ended && t->target == target && !t->paused) {
      t->paused = true;
      ++n;
    }
  return n;
}

int TweenManager::PlayAll(const Object* target) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->ended && t->target == target && t->paused) {
      t->paused = false;
      ++n;
    }
  return n;
}

int TweenManager::KillAll(const Object* target) {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->ended && t->target == target) {
      t->End();
      ++n;
    }
  return n;
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->ended; }));
}
