#include "platform/SpriteAtlas.h"

#include "engine/Engine.h"

namespace {
std::map<std::string, Vec2>& Sizes() { return Engine::Current().Platform().sprites; }
}  // namespace

void SpriteAtlas::Register(const std::string& name, Vec2 size) { Sizes()[name] = size; }

std::optional<Vec2> SpriteAtlas::Size(const std::string& name) {
  auto it = Sizes().find(name);
  if (it == Sizes().end()) return std::nullopt;
  return it->second;
}

void SpriteAtlas::Clear() { Sizes().clear(); }
