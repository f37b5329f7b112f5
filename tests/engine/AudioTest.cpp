#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace {

constexpr float kDt = 0.125f;

// Records what the speakers of the current run would be told.
class Speakers {
public:
  Speakers() {
    previous_ = AudioSource::SetOutput([this](AudioSource::Event e, const AudioSource&, const AudioClip* c) {
      const char* what = e == AudioSource::Event::Play ? "play " : e == AudioSource::Event::Stop ? "stop " : "once ";
      heard.push_back(what + (c ? c->name : std::string("-")));
    });
  }
  ~Speakers() { AudioSource::SetOutput(std::move(previous_)); }
  std::vector<std::string> heard;

private:
  AudioSource::Output previous_;
};

TEST(AudioSource, PlaysForTheClipsDurationOfGameTime) {
  Engine engine;
  auto* source = Object::Create("s")->AddComponent<AudioSource>();
  source->clip = AudioClip::Make("word", 1.0);
  source->Play();
  engine.Run(0.875, kDt);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0.875);
  // Game time stands still while suspended and runs slow at a lower time scale.
  engine.SetApplicationPaused(true);
  engine.Run(5, kDt);
  EXPECT_TRUE(source->IsPlaying());
  engine.SetApplicationPaused(false);
  Time::SetTimeScale(0.5f);
  engine.Run(0.125, kDt);
  EXPECT_TRUE(source->IsPlaying());
  engine.Run(0.125, kDt);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackTime(), 0.0);
}

TEST(AudioSource, LoopingClipPlaysUntilStopped) {
  Engine engine;
  auto* source = Object::Create("s")->AddComponent<AudioSource>();
  source->clip = AudioClip::Make("music", 2.0);
  source->loop = true;
  source->Play();
  engine.Run(5, kDt);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->PlaybackTime(), 1.0);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSource, PlayRestartsAndStopsWhatWasPlaying) {
  Engine engine;
  Speakers speakers;
  auto* source = Object::Create("s")->AddComponent<AudioSource>();
  auto first = AudioClip::Make("first", 1.0);
  auto second = AudioClip::Make("second", 1.0);
  source->clip = first;
  source->Play();
  engine.Run(0.5, kDt);
  source->clip = second;
  source->Play();
  engine.Run(0.75, kDt);
  EXPECT_TRUE(source->IsPlaying());  // measured from the second play
  source->PlayOneShot(first);
  engine.Run(0.5, kDt);
  EXPECT_TRUE(source->IsPlaying());  // the clip ended; the one-shot has not
  engine.Run(0.5, kDt);
  EXPECT_FALSE(source->IsPlaying());
  source->Stop();  // nothing playing: the speakers are not told
  EXPECT_EQ(speakers.heard, (std::vector<std::string>{"play first", "stop first", "play second", "once first"}));
}

TEST(AudioSource, InactiveSourcesDoNotPlayAndDeactivationStops) {
  Engine engine;
  Speakers speakers;
  Object* o = Object::Create("s");
  auto* source = o->AddComponent<AudioSource>();
  source->clip = AudioClip::Make("word", 3.0);
  source->Play();
  o->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->clip = nullptr;
  o->SetActive(true);
  source->Play();  // no clip: nothing happens
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(speakers.heard, (std::vector<std::string>{"play word", "stop word"}));
}

TEST(AudioListener, MasterVolumeIsClamped) {
  Engine engine;
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {2, 1}, {-1, 0}}) {
    AudioListener::SetVolume(in);
    EXPECT_EQ(AudioListener::Volume(), out);
  }
  AudioListener::SetVolume(1);
}

}  // namespace
