#pragma once
// UiHandle: an object of the UI model reached by its "root/child/..." path (UiQuery::Find),
// looked up when first asked for and again only once the hierarchy may have changed
// (Object::HierarchyStamp: an object made, destroyed, renamed or moved, a canvas switched on or
// off, a scene made active) or another engine is current. In between, asking costs a compare.
// Callers that watch a control every frame (the sim's bot) keep one per control.
#include <cstdint>
#include <string>

class Engine;
class Object;

class UiHandle {
public:
  explicit UiHandle(std::string path) : path_(std::move(path)) {}

  // The object at the path now, or nullptr.
  Object* Get();
  // The object is there and active in the hierarchy.
  bool Shown();

private:
  std::string path_;
  Object* object_ = nullptr;
  const Engine* engine_ = nullptr;
  std::uint64_t stamp_ = 0;  // the hierarchy stamp of the last look-up; 0: never looked
};
