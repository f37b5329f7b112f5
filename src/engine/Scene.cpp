#include "platform/Scene.h"

#include "platform/Object.h"

Scene::~Scene() = default;

std::vector<Object*> Scene::Roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

Object* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->Name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}
