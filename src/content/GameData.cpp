#include "content/GameData.h"

GameData& GameData::Get() {
  static GameData data;
  return data;
}

GameData::GameData() {
  Setting._GameKeys = &Keys;
  Setting._SounData = &Sounds;
}
