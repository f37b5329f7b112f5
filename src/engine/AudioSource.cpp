#include "platform/AudioSource.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "platform/Time.h"

AudioSource::Output AudioSource::SetOutput(Output output) {
  return std::exchange(Engine::Current().Platform().audio, std::move(output));
}

void AudioSource::Notify(Event event, const AudioClip* concerned) const {
  if (const Output& output = Engine::Current().Platform().audio) output(event, *this, concerned);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  if (ClipPlaying()) Notify(Event::Stop, playing_.get());
  playing_ = clip;
  startedAt_ = Time::GameTime();
  Notify(Event::Play, playing_.get());
}

void AudioSource::Stop() {
  bool wasPlaying = IsPlaying();
  std::shared_ptr<AudioClip> stopped = std::move(playing_);
  playing_.reset();
  oneShots_.clear();
  if (wasPlaying) Notify(Event::Stop, stopped.get());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> once) {
  if (!once || !IsActiveAndEnabled()) return;
  double now = Time::GameTime();
  std::erase_if(oneShots_, [now](const OneShot& s) { return s.endsAt <= now; });
  oneShots_.push_back({once, now + once->duration});
  Notify(Event::PlayOneShot, once.get());
}

bool AudioSource::ClipPlaying() const {
  if (!playing_) return false;
  return loop ? playing_->duration > 0 : Time::GameTime() < startedAt_ + playing_->duration;
}

bool AudioSource::IsPlaying() const {
  if (ClipPlaying()) return true;
  double now = Time::GameTime();
  for (auto& s : oneShots_)
    if (now < s.endsAt) return true;
  return false;
}

double AudioSource::PlaybackTime() const {
  if (!ClipPlaying()) return 0;
  double t = Time::GameTime() - startedAt_;
  return loop ? std::fmod(t, playing_->duration) : t;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
