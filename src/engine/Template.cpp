#include "platform/Template.h"

#include "engine/Engine.h"

Object* Instantiate(const Template& build, Object* parent) {
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  Object* root = build(parent);
  engine.EndBuild();
  return root;
}
