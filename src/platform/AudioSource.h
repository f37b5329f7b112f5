#pragma once
// AudioSource: the audio player of one object. Playback follows engine game time: a clip
// played at game time T is playing until T + its duration (forever while `loop`), so it stands
// still while the application is suspended and headless and windowed runs agree. A source
// that becomes inactive stops. The window front end installs an output to hear every play and
// stop and send the sound to the speakers.
#include <functional>
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

class AudioSource : public Component {
public:
  enum class Event { Play, PlayOneShot, Stop };
  // `clip` is the clip concerned (for Stop, the clip that was playing, possibly nullptr).
  using Output = std::function<void(Event, const AudioSource&, const AudioClip*)>;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;  // plays `clip` each time the source becomes active

  // Plays `clip` from the start, stopping whatever this source was playing. Does nothing
  // without a clip or while the source is inactive or disabled.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `once` over whatever is playing, without changing `clip`.
  void PlayOneShot(std::shared_ptr<AudioClip> once);
  bool IsPlaying() const;
  // Seconds into the current clip (wrapped while looping); 0 when not playing it.
  double PlaybackTime() const;

  // Replaces the output (nullptr: none); returns the previous one.
  static Output SetOutput(Output output);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double endsAt;
  };

  bool ClipPlaying() const;
  void Notify(Event event, const AudioClip* concerned) const;

  std::shared_ptr<AudioClip> playing_;  // the clip Play() started
  double startedAt_ = 0;
  std::vector<OneShot> oneShots_;
};
