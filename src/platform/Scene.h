#pragma once
// Scene: a named set of root objects, built by the scene's registered builder. Unloading a scene
// destroys its objects; persistent objects live outside any scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Object;

class Scene {
public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  std::vector<Object*> Roots() const;
  // A root by name, or a descendant by "root/child" path.
  Object* Find(std::string_view path) const;

private:
  friend class Object;
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
};
