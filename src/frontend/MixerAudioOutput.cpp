/*
 * Plays the audio model's events through SDL_mixer for as long as the object lives. The
 * constructor opens the device and installs itself as AudioSource's output, after which each event
 * loads its clip through a cache and starts or halts mixer channels recorded per source. Update,
 * called once a frame, carries over the pause state and master volume. If the device cannot be
 * opened, no output is installed and the other calls have nothing to do.
 */
#include "frontend/MixerAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/AudioListener.h"
#include "platform/Log.h"

MixerAudioOutput::MixerAudioOutput(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("Window: no audio device (") + SDL_GetError() + "); the game plays silent.");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  // Allows 32 sounds at once. When all channels are busy, OnEvent gets a negative channel and
  // drops the new sound.
  Mix_AllocateChannels(32);
  open_ = true;
  // The callback holds `this`, so the destructor has to put the earlier output back before the
  // object goes.
  previous_ = AudioSource::SetOutput(
      [this](AudioSource::Event e, const AudioSource& s, const AudioClip* c) { OnEvent(e, s, c); });
  // Sets the volume before any clip starts; appliedVolume_ begins at -1, so a normal volume, even
  // 0, counts as a change.
  Update(false);
}

// The order matters: first no new events, then silence, then freeing the chunks, which must not
// happen while a channel still plays them, and the device last.
MixerAudioOutput::~MixerAudioOutput() {
  if (!open_) return;
  AudioSource::SetOutput(previous_);
  Mix_HaltChannel(-1);
  for (auto& [_, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioOutput::Update(bool gameTimeStands) {
  if (!open_) return;
  // Acts only on a change. SDL_mixer pauses the channels active at that moment, so a clip started
  // later is not held; repeating the pause every frame would stop that one too.
  if (gameTimeStands != held_) {
    held_ = gameTimeStands;
    if (held_) Mix_Pause(-1);
    else Mix_Resume(-1);
  }
  float v = AudioListener::Volume();
  if (v == appliedVolume_) return;
  appliedVolume_ = v;
  // Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped.
  Mix_MasterVolume(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string MixerAudioOutput::Resolve(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (std::filesystem::path(assetsDir_) / p).string();
}

// Returns a chunk owned by the cache and shared by all clips that resolve to the same file;
// callers must not free it.
Mix_Chunk* MixerAudioOutput::Load(const AudioClip& clip) {
  if (clip.path.empty()) return nullptr;
  std::string file = Resolve(clip.path);
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Error("Window: cannot play " + file + " (" + Mix_GetError() + "); the clip stays silent.");
  }
  // Failures are stored as null too, so a missing or undecodable file is not tried, or logged,
  // again at each play.
  chunks_[file] = chunk;
  return chunk;
}

// Halts everything recorded for the source, one-shots included, and forgets the source's address.
void MixerAudioOutput::Halt(const AudioSource& source) {
  auto it = channels_.find(&source);
  if (it == channels_.end()) return;
  for (int channel : it->second) Mix_HaltChannel(channel);
  channels_.erase(it);
}

void MixerAudioOutput::OnEvent(AudioSource::Event event, const AudioSource& source, const AudioClip* clip) {
  if (event == AudioSource::Event::Stop) return Halt(source);
  // A play replaces what the source was playing, and this comes before the clip check, so a play
  // without a clip still silences it. Events other than stop and play add a sound on top and never
  // loop.
  if (event == AudioSource::Event::Play) Halt(source);
  if (!clip) return;
  Mix_Chunk* chunk = Load(*clip);
  if (!chunk) return;
  const bool loop = event == AudioSource::Event::Play && source.loop;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  // A channel that finished and was taken by another source no longer belongs to the old one.
  for (auto& [other, set] : channels_) set.erase(channel);
  // Suppose A's sound on channel 3 ends and B is given channel 3. The erase above removes 3 from
  // A's set, so a later stop of A does not cut off B.
  channels_[&source].insert(channel);
}
