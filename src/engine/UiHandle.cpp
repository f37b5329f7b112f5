#include "platform/UiHandle.h"

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/UiQuery.h"

Object* UiHandle::Get() {
  const Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
  if (stamp_ == Object::HierarchyStamp() && engine_ == engine) return object_;
  object_ = UiQuery::Find(path_);
  engine_ = engine;
  stamp_ = Object::HierarchyStamp();
  return object_;
}

bool UiHandle::Shown() {
  const Object* o = Get();
  return o && o->ActiveInHierarchy();
}
