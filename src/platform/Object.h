#pragma once
// Object: a scene object with a name, an active flag, a place in a hierarchy, a transform and
// components. Objects belong to the scene that was active (or being built) when they were
// created, or to no scene once marked to survive scene loads. Parents own their children;
// destruction is deferred to the end of the frame and takes the whole subtree.
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Scene;

class Object {
public:
  // Creates an object under `parent`, or as a root of the scene being built or the active scene.
  static Object* Create(const std::string& name, Object* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame (at once outside a frame).
  static void Destroy(Object* object);
  // Moves a root object out of its scene so that scene loads leave it running.
  static void DontDestroyOnLoad(Object* object);

  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    Reshaped();
  }
  bool IsDestroyed() const { return destroyRequested_; }
  bool IsPersistent() const;

  // Hierarchy.
  Object* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Object* Child(std::size_t index) const { return children_.at(index).get(); }
  std::vector<Object*> Children() const;
  // Moves this object under `parent` (nullptr: a root of its scene). With `keepWorld` the world
  // position, rotation and scale stay as they are; otherwise the local ones do.
  void SetParent(Object* parent, bool keepWorld = false);
  // A direct child by name, or a descendant by "a/b/c" path; nullptr if none.
  Object* Find(std::string_view path) const;
  std::size_t SiblingIndex() const;

  // Activity. Switching an object off takes its whole subtree off.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;

  // Transform.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Moved();
  }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::Euler(degrees);
    Moved();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  // Turns the object so that its forward axis points at `worldPoint`. Asked again for the same
  // point while neither it nor an ancestor has moved, it leaves the rotation it set as it is.
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component that is a T, or nullptr. The answer is kept per type until the next
  // component is added, so a repeated lookup is a short scan of pointers.
  template <class T>
  T* GetComponent() const {
    const void* const type = &kTypeKey<T>;
    for (const Found& found : found_)
      if (found.type == type) return static_cast<T*>(found.component);
    T* first = nullptr;
    for (auto& c : components_)
      if ((first = dynamic_cast<T*>(c.get()))) break;
    found_.push_back({type, first});
    return first;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  Scene* OwnerScene() const;

  // Rises whenever what a look-up by path finds may have changed: an object made, destroyed,
  // renamed or moved to another parent or out of its scene, a canvas switched on or off (see
  // UiQuery::Find), a scene made active. Shared by every engine of the process.
  static std::uint64_t HierarchyStamp() { return reshapes_; }
  static void Reshaped() { ++reshapes_; }
  // Rises whenever what a look at the UI model (UiView) sees may have changed: with the
  // hierarchy stamp; when a component is added, a LayoutField set or the screen size changed;
  // when an object on a shown canvas is switched on or off or a Button, Image or Text of it is
  // enabled or disabled (a canvas raises the hierarchy stamp itself); when an object with a
  // RectTransform moves on a shown canvas or on none (it may be above one). Moves and switches
  // on a canvas that is not shown are left out: showing it raises the hierarchy stamp. Sizes
  // (what a ScrollSnap lays its pages out by) follow only the LayoutFields, the components and
  // the screen, so they too stand while the stamp does. Shared by every engine of the process.
  static std::uint64_t UiStamp() { return reshapes_ + uiChanges_; }
  static void UiChanged() { ++uiChanges_; }

private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  explicit Object(std::string name);


  template <class T>
  static constexpr char kTypeKey = 0;  // one address per type asked for

  // An answer of GetComponent: the type asked for and the component found (null: none).
  struct Found {
    const void* type;
    void* component;
  };

  // The last LookAt that turned this object, and the move stamp it left.
  struct Look {
    Vec3 point;
    Vec3 up;
    std::uint64_t at;
  };

  // Stamps a change of the local transform or the parent; the stamps rise across all objects.
  void Moved() {
    movedAt_ = ++moves_;
    if (laidOut_) ChangedInUi(true);
  }
  // Raises the UI stamp for a change to this object unless no look can see it: the object is
  // on a canvas that is not shown, or (unless `aboveCanvases`) on no canvas at all.
  void ChangedInUi(bool aboveCanvases) const;
  // LookAt's turn, once it knows it must turn: a function of its own, never inlined, so that
  // the check before it keeps the point and the axis in registers.
  void Turn(Vec3 worldPoint, Vec3 up);
  // Whether this object or an ancestor has moved after stamp `at`.
  bool MovedSince(std::uint64_t at) const;

  void Attach(std::unique_ptr<Component> component);
  void RefreshActivity(bool wasActiveInHierarchy);
  Object* Root();
  std::unique_ptr<Object> DetachFromOwner();
  void MarkDestroyed();

  std::string name_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool laidOut_ = false;  // has (or had) a RectTransform: its moves change the UI's layout
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; nullptr when persistent
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Found> found_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t movedAt_ = 0;
  std::optional<Look> look_;

  static std::uint64_t moves_;
  static std::uint64_t reshapes_;
  static std::uint64_t uiChanges_;
};

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}
