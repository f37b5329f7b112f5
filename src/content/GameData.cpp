#include "content/GameData.h"

#include "platform/RunContext.h"

GameData& GameData::Get() { return Of(RunContext::Current()); }

GameData& GameData::Of(RunContext& run) { return run.Own<GameData>(); }

GameData::GameData() {
  Setting._GameKeys = &Keys;
  Setting._SounData = &Sounds;
}
