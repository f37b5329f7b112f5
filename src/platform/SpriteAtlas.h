#pragma once
// SpriteAtlas: the pixel size of every known sprite, by name. The content loader registers the
// sprites it ships; Image::SetNativeSize reads them; the window front end may add its own. Each
// run has its own (the engine's).
#include <optional>
#include <string>

#include "platform/Math.h"

class SpriteAtlas {
public:
  static void Register(const std::string& name, Vec2 size);
  static std::optional<Vec2> Size(const std::string& name);
  static void Clear();
};
