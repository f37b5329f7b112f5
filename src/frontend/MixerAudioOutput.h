#pragma once
// MixerAudioOutput: sends the audio model to the speakers through SDL_mixer. While it lives it
// is AudioSource's output: a play starts the clip's file (clip `path`, relative paths under the
// assets folder) on a mixer channel kept per source, a one-shot takes a free channel, a stop
// halts the source's channels. Clips without a file stay silent; a file that cannot be
// decoded is logged once. The master volume follows AudioListener every frame (Update), so mute is volume 0.
// Created by FrontEnd; without an audio device it logs once and stays silent.
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>

#include "platform/AudioSource.h"

class MixerAudioOutput {
public:
  explicit MixerAudioOutput(std::string assetsDir);
  ~MixerAudioOutput();
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  bool Open() const { return open_; }
  // Applies the master volume, and holds every playing clip while game time stands still (the
  // pause panel, the how-to-play card, the application suspended under a full-screen ad), so the
  // speakers stop where the game does and go on from there. A clip started meanwhile (a button's
  // sound) plays. Call once a frame, after the engine's step.
  void Update(bool gameTimeStands);

private:
  void OnEvent(AudioSource::Event event, const AudioSource& source, const AudioClip* clip);
  Mix_Chunk* Load(const AudioClip& clip);
  void Halt(const AudioSource& source);
  std::string Resolve(const std::string& path) const;

  std::string assetsDir_;
  bool open_ = false;
  AudioSource::Output previous_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: not playable
  std::map<const AudioSource*, std::set<int>> channels_;
  float appliedVolume_ = -1;
  bool held_ = false;
};
