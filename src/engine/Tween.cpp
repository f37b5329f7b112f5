#include "platform/Tween.h"

#include "engine/TweenState.h"

namespace {
bool Settable(const std::shared_ptr<TweenState>& s) { return s && !s->ended && !s->started; }
}  // namespace

Tween Tween::SetEase(Ease ease) {
  if (Settable(state_)) state_->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  if (Settable(state_)) state_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) {
  if (Settable(state_)) {
    state_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    state_->loopType = type;
  }
  return *this;
}

Tween Tween::SetUpdate(bool realTime) {
  if (Settable(state_)) state_->realTime = realTime;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> action) {
  if (state_ && !state_->ended) state_->onComplete = std::move(action);
  return *this;
}

void Tween::Kill() {
  if (state_ && !state_->ended) state_->End();
}

void Tween::Pause() {
  if (state_ && !state_->ended) state_->paused = true;
}

void Tween::Play() {
  if (state_ && !state_->ended) state_->paused = false;
}

bool Tween::IsActive() const { return state_ && !state_->ended; }

bool Tween::IsPlaying() const { return IsActive() && !state_->paused; }

Object* Tween::Target() const { return state_ ? state_->target : nullptr; }
