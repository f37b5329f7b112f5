#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildWorldValuesComposeWithTheParent) {
  Engine engine;
  Object* parent = Object::Create("p");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Object* child = Object::Create("c", parent);
  child->SetLocalPosition({0, 0, 1});
  ExpectNear(child->Position(), {12, 0, 0});
  ExpectNear(child->LossyScale(), {2, 2, 2});
  child->SetPosition({10, 5, 0});
  ExpectNear(child->Position(), {10, 5, 0});
  ExpectNear(child->LocalPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentingKeepsWorldPoseWhenAsked) {
  Engine engine;
  Object* a = Object::Create("a");
  a->SetLocalPosition({1, 2, 3});
  Object* b = Object::Create("b");
  b->SetLocalPosition({-5, 0, 0});
  b->SetLocalEulerAngles({0, 45, 0});
  a->SetParent(b, true);
  ExpectNear(a->Position(), {1, 2, 3});
  a->SetParent(nullptr, false);
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST(Transform, LookAtTurnsForwardTowardsThePoint) {
  Engine engine;
  Object* o = Object::Create("o");
  o->SetPosition({1, 0, 1});
  o->LookAt({1, 0, 5});
  ExpectNear(o->Forward(), {0, 0, 1});
  o->LookAt({5, 0, 1});
  ExpectNear(o->Forward(), {1, 0, 0});
  o->LookAt({1, 3, 1});
  ExpectNear(o->Forward(), {0, 1, 0});
}

TEST(Transform, LookAtTurnsAgainOnceTheObjectOrAnAncestorHasMoved) {
  // Each change leaves the object looking elsewhere unless the look is taken again. `other` is
  // turned before the first look, so only the move onto it changes anything.
  using Move = std::function<void(Object* parent, Object* o, Object* other)>;
  const std::vector<Move> moves = {
      [](Object* parent, Object*, Object*) { parent->SetLocalPosition({10, 0, 0}); },
      [](Object* parent, Object*, Object*) { parent->SetLocalEulerAngles({0, 90, 0}); },
      [](Object* parent, Object*, Object*) { parent->SetRotation(Quat::Euler({30, 0, 0})); },
      [](Object*, Object* o, Object*) { o->SetLocalPosition({0, 5, 0}); },
      [](Object*, Object* o, Object*) { o->SetLocalEulerAngles({0, 180, 0}); },
      [](Object*, Object* o, Object* other) { o->SetParent(other); },
  };
  const Vec3 point{0, 0, 10};
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    Engine engine;
    Object* parent = Object::Create("p");
    Object* o = Object::Create("o", parent);
    Object* other = Object::Create("other");
    other->SetLocalEulerAngles({0, -90, 0});
    o->LookAt(point);
    moves[i](parent, o, other);
    o->LookAt(point);
    ExpectNear(o->Forward(), (point - o->Position()).Normalized());
  }
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 0, 350}}) {
    Vec3 back = Quat::Euler(e).EulerAngles();
    EXPECT_TRUE(Quat::Euler(back).ApproxEquals(Quat::Euler(e)))
        << e.x << "," << e.y << "," << e.z << " -> " << back.x << "," << back.y << "," << back.z;
  }
}

TEST(Transform, FindWalksNamePaths) {
  Engine engine;
  Object* root = Object::Create("Root");
  Object* a = Object::Create("A", root);
  Object* b = Object::Create("B", a);
  EXPECT_EQ(root->Find("A/B"), b);
  EXPECT_EQ(engine.ActiveScene()->Find("Root/A/B"), b);
  EXPECT_EQ(root->Find("A/C"), nullptr);
}

}  // namespace
