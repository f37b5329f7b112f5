#include "platform/Object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/ShortSnapshot.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace {
// Bit for bit, so that a point given again is recognised exactly (and a NaN never is): equal and
// of the same sign is the same bits for every float but a NaN. Compared as floats, the parts stay
// in their registers (read back as integers, they were reloaded across two stores: a stall).
bool SameBits(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
}  // namespace

std::uint64_t Object::moves_ = 0;
std::uint64_t Object::reshapes_ = 1;
std::uint64_t Object::uiChanges_ = 0;

Object::Object(std::string name) : name_(std::move(name)) { Reshaped(); }

Object::~Object() {
  Reshaped();
  // Components go before children so that none outlives the objects it was built with.
  found_.clear();
  components_.clear();
  children_.clear();
}

Object* Object::Create(const std::string& name, Object* parent) {
  std::unique_ptr<Object> object(new Object(name));
  Object* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    Engine& engine = Engine::Current();
    engine.AdoptRoot(std::move(object), engine.SceneForNewObject());
  }
  return raw;
}

void Object::Destroy(Object* object) {
  if (!object || object->destroyRequested_) return;
  object->MarkDestroyed();
  Engine::Current().QueueDestroy(object);
}

void Object::MarkDestroyed() {
  destroyRequested_ = true;
  for (auto& child : children_) child->MarkDestroyed();
}

void Object::DontDestroyOnLoad(Object* object) {
  Object* root = object->Root();
  if (!root->scene_) return;
  std::unique_ptr<Object> owned = root->DetachFromOwner();
  Engine::Current().AdoptRoot(std::move(owned), nullptr);
}

bool Object::IsPersistent() const { return const_cast<Object*>(this)->Root()->scene_ == nullptr; }

Scene* Object::OwnerScene() const { return const_cast<Object*>(this)->Root()->scene_; }

Object* Object::Root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::unique_ptr<Object> Object::DetachFromOwner() {
  Reshaped();
  auto take = [this](std::vector<std::unique_ptr<Object>>& list) -> std::unique_ptr<Object> {
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    return owned;
  };
  std::unique_ptr<Object> owned;
  if (parent_) {
    owned = take(parent_->children_);
    parent_ = nullptr;
  } else if (scene_) {
    owned = take(scene_->roots_);
    scene_ = nullptr;
  } else {
    owned = take(Engine::Current().persistent_);
  }
  return owned;
}

std::vector<Object*> Object::Children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_) assert(p != this && "an object cannot be its own ancestor");
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();
  Vec3 worldScale = LossyScale();
  bool wasActive = ActiveInHierarchy();
  Scene* scene = OwnerScene();
  bool persistent = IsPersistent();

  std::unique_ptr<Object> owned = DetachFromOwner();
  Moved();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Engine& engine = Engine::Current();
    engine.AdoptRoot(std::move(owned), persistent ? nullptr : (scene ? scene : engine.SceneForNewObject()));
  }
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
  }
  RefreshActivity(wasActive);
}

Object* Object::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    if (Object* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t Object::SiblingIndex() const {
  if (!parent_) return 0;
  auto& list = parent_->children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Object::ChangedInUi(bool aboveCanvases) const {
  const Canvas* canvas = Canvas::Of(this);
  if (canvas ? canvas->IsShown() : aboveCanvases) UiChanged();
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  ChangedInUi(false);
  RefreshActivity(was);
}

void Object::RefreshActivity(bool wasActiveInHierarchy) {
  bool now = ActiveInHierarchy();
  if (now == wasActiveInHierarchy || destroyRequested_) return;
  Engine& engine = Engine::Current();
  // Handlers may add, remove or move components and children: each walk goes over the lists as
  // they stood before the first handler ran.
  const ShortSnapshot<Component*> components(components_, [](const auto& c) { return c.get(); });
  for (Component* c : components) {
    if (ActiveInHierarchy() != now) return;  // a handler switched us back
    if (now)
      engine.Activate(c);
    else
      engine.Deactivate(c);
  }
  const ShortSnapshot<Object*> children(children_, [](const auto& c) { return c.get(); });
  for (Object* child : children) {
    if (child->activeSelf_ && child->parent_ == this) child->RefreshActivity(!now);
  }
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  found_.clear();  // the new component may be the first of a type that was not found
  if (dynamic_cast<RectTransform*>(raw)) laidOut_ = true;
  components_.push_back(std::move(component));
  UiChanged();  // on any canvas: a ScrollSnap lays out the pages of a hidden one too
  Engine::Current().Register(raw);
}

// ---- transform -------------------------------------------------------------------------

Vec3 Object::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Moved();
}

Quat Object::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Object::SetRotation(Quat world) {
  localRotation_ = (parent_ ? parent_->Rotation().Inverse() * world : world).Normalized();
  Moved();
}

Vec3 Object::LossyScale() const {
  return parent_ ? parent_->LossyScale().Scaled(localScale_) : localScale_;
}

void Object::LookAt(Vec3 worldPoint, Vec3 up) {
  // Nothing the rotation is made of has changed: turning again would give the same rotation.
  if (look_ && SameBits(worldPoint, look_->point) && SameBits(up, look_->up) && !MovedSince(look_->at)) return;
  Turn(worldPoint, up);
}

[[gnu::noinline]] void Object::Turn(Vec3 worldPoint, Vec3 up) {
  Vec3 dir = worldPoint - Position();
  if (dir.Length() < 1e-6f) return;
  SetRotation(Quat::LookRotation(dir, up));
  look_ = Look{worldPoint, up, movedAt_};
}

bool Object::MovedSince(std::uint64_t at) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->movedAt_ > at) return true;
  return false;
}

Vec3 Object::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * localScale_.Scaled(local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 p = localRotation_.Inverse() * (inParent - localPosition_);
  auto safe = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
  return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}
