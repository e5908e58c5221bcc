#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace zv::test {
namespace {

// A subclass that does not declare ZV_COMPONENT shares its parent's class number: lookups must
// still tell the two apart.
class TrackedBody : public Rigidbody {};

TEST(ComponentLookupTest, CastsByClassIncludingSubclassesWithoutTheirOwnNumber) {
  Engine engine;
  GameObject* a = engine.scene().CreateObject("A");
  Rigidbody* plain = a->AddComponent<Rigidbody>();
  GameObject* b = engine.scene().CreateObject("B");
  TrackedBody* tracked = b->AddComponent<TrackedBody>();
  SphereCollider* sphere = b->AddComponent<SphereCollider>();
  // Asked twice each: the second answer comes from the table the first filled.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a->GetComponent<TrackedBody>(), nullptr);
    EXPECT_EQ(a->GetComponent<Rigidbody>(), plain);
    EXPECT_EQ(b->GetComponent<TrackedBody>(), tracked);
    EXPECT_EQ(b->GetComponent<Rigidbody>(), tracked);
    EXPECT_EQ(b->GetComponent<Collider>(), sphere);
    EXPECT_EQ(b->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(a->GetComponent<BoxCollider>(), nullptr);
  }
}

// The body a collider keeps follows every change of the tree's shape.
TEST(ComponentLookupTest, ColliderBodyFollowsParentsAndComponents) {
  Engine engine;
  Scene& scene = engine.scene();
  GameObject* ship = scene.CreateObject("Ship");
  Rigidbody* shipBody = ship->AddComponent<Rigidbody>();
  GameObject* other = scene.CreateObject("Other");
  GameObject* part = scene.CreateObject("Part", &ship->transform());
  auto* col = part->AddComponent<SphereCollider>();
  EXPECT_EQ(col->attachedRigidbody(), shipBody);

  part->transform().SetParent(&other->transform());
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  Rigidbody* otherBody = other->AddComponent<Rigidbody>();
  EXPECT_EQ(col->attachedRigidbody(), otherBody);
  Rigidbody* own = part->AddComponent<Rigidbody>();
  EXPECT_EQ(col->attachedRigidbody(), own);
  scene.Destroy(own);  // marked: no longer found, before the end of the frame removes it
  EXPECT_EQ(col->attachedRigidbody(), otherBody);
}

}  // namespace
}  // namespace zv::test
