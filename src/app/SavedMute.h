#pragma once
// SavedMute: the window's mute choice kept in the game's save data, so that a player who left
// the sound off finds it off at the next launch. Handed to the window by whoever opens it
// (`chapak play`, the window tests and benchmarks).
#include "content/GameData.h"
#include "frontend/InputRouter.h"

inline InputRouter::MuteMemory SavedMute() {
  return {[] { return GameData::Get().Keys.Get_SoundMuted() == 1; },
          [](bool muted) { GameData::Get().Keys.Set_SoundMuted(muted ? 1 : 0); }};
}
