// Ray casts and sphere overlaps with layer masks and trigger options, and the closest point of a
// collider.
#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::QueryTriggerInteraction;
using engine::Vector3;

/// Along +x from the origin: a trigger (layer 4) at x = 2, a box on "Ignore Raycast" (layer 2) at
/// x = 4, a box on layer 8 at x = 6 and one on layer 31 at x = 8.
class RayWorld : public ::testing::Test
{
protected:
    // The unit boxes reach half a unit to each side of their centres, so a ray from the origin
    // along +x meets near faces at 1.5, 3.5, 5.5 and 7.5, in the order of creation.
    RayWorld()
    {
        engine::SceneObject& volume = world.Box("Volume", Vector3(2, 0, 0), Vector3(1.0f));
        volume.SetLayer(4);
        volume.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        world.Box("Hidden", Vector3(4, 0, 0), Vector3(1.0f)).SetLayer(engine::kIgnoreRaycastLayer);
        world.Box("Wall", Vector3(6, 0, 0), Vector3(1.0f)).SetLayer(8);
        world.Box("Glass", Vector3(8, 0, 0), Vector3(1.0f)).SetLayer(31);
    }

    std::string FirstHit(LayerMask mask,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const Vector3& origin = Vector3(0.0f))
    {
        engine::RaycastHit hit;
        // The direction has length 3 on purpose of no caller: any length must do, since the names
        // returned depend only on which collider comes first. The hit is read only after a true
        // result.
        if (!world.physics.Raycast(origin, Vector3(3, 0, 0), hit, engine::PhysicsService::kInfinity, mask,
                                   triggers))
        {
            return "none";
        }
        return hit.m_collider->GetObject().Name();
    }

    PhysicsScene world;
};

TEST_F(RayWorld, HitsTheClosestColliderOfTheMask)
{
    // The default mask skips "Ignore Raycast" and sees triggers.
    EXPECT_EQ(FirstHit(engine::kDefaultRaycastLayers), "Volume");
    // Ignoring triggers drops the volume at x = 2. The full mask still includes the "Ignore
    // Raycast" layer, so the box at 4 comes next; the default mask on the next line leaves that
    // out too and reaches 6.
    EXPECT_EQ(FirstHit(LayerMask::All(), QueryTriggerInteraction::Ignore), "Hidden");
    EXPECT_EQ(FirstHit(engine::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Wall");
    EXPECT_EQ(FirstHit(LayerMask::Of(31)), "Glass");
    EXPECT_EQ(FirstHit(LayerMask::Of(8) | LayerMask::Of(31)), "Wall");
    EXPECT_EQ(FirstHit(LayerMask::None()), "none");
    // UseGlobal, the default of FirstHit, follows this switch, so the volume disappears from the
    // first query below. An explicit Collide overrules the switch and finds it again.
    world.physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(FirstHit(engine::kDefaultRaycastLayers), "Wall");
    EXPECT_EQ(FirstHit(engine::kDefaultRaycastLayers, QueryTriggerInteraction::Collide), "Volume");
}

TEST_F(RayWorld, GivesPointNormalAndDistanceAndMissesBeyondItsLength)
{
    engine::RaycastHit hit;
    // The wall's near face is at 6 - 0.5 = 5.5. Starting at y = 0.2 shows that the point lies on
    // the ray and is not the centre of the face.
    ASSERT_TRUE(world.physics.Raycast(Vector3(0, 0.2f, 0), Vector3(1, 0, 0), hit, 10.0f, LayerMask::Of(8)));
    EXPECT_NEAR(hit.m_distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.m_point.x, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.m_point.y, 0.2f, 1e-3f);
    EXPECT_LT(Distance2(hit.m_normal, Vector3(-1, 0, 0)), 1e-6f);
    // A length of 5.4 ends 0.1 short of the face.
    EXPECT_FALSE(world.physics.Raycast(Vector3(0.0f), Vector3(1, 0, 0), 5.4f, LayerMask::Of(8)));
}

TEST_F(RayWorld, SkipsAColliderThatHoldsTheOrigin)
{
    // The wall spans 5.5 to 6.5, so 6.2 is inside it and the ray goes on to the next box. The
    // second case starts inside the trigger, which is skipped in the same way; the default mask
    // then passes over "Hidden".
    EXPECT_EQ(FirstHit(LayerMask::All(), QueryTriggerInteraction::UseGlobal, Vector3(6.2f, 0, 0)), "Glass");
    EXPECT_EQ(FirstHit(engine::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, Vector3(2, 0, 0)),
              "Wall");
}

TEST(SphereOverlap, FindsTouchingCollidersOfTheMaskWithoutGrowingTheBuffer)
{
    PhysicsScene world;
    // Against a sphere of radius 1 at the origin, this box begins at x = 0.7 and overlaps.
    // "Touching" begins at z = 1.0, exactly on the surface, and still counts. "Far" ends at z =
    // -1.1 and misses by 0.1. The small trigger volume lies wholly inside.
    world.Box("Near", Vector3(1.2f, 0, 0), Vector3(1.0f)).SetLayer(8);
    world.Box("Touching", Vector3(0, 0, 1.5f), Vector3(1.0f)).SetLayer(9);
    world.Box("Far", Vector3(0, 0, -1.6f), Vector3(1.0f)).SetLayer(8);
    engine::SceneObject& volume = world.Box("Volume", Vector3(0.0f), Vector3(0.2f));
    volume.GetComponent<engine::BoxCollider>()->SetTrigger(true);

    std::array<engine::Collider*, 4> results{};
    const Vector3 centre(0.0f);
    // Must be an ASSERT: the loop below dereferences the first three slots, which are null unless
    // they were filled.
    ASSERT_EQ(world.physics.OverlapSphereNonAlloc(centre, 1.0f, results), 3);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
    {
        names.push_back(results[i]->GetObject().Name());
    }
    // Sorted because the test does not rely on the order in which the query reports colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Touching", "Volume"}));

    // Cleared so that a name read from slot 0 comes from the next query and is not left over from
    // the last one.
    results.fill(nullptr);
    EXPECT_EQ(world.physics.OverlapSphereNonAlloc(centre, 1.0f, results, LayerMask::Of(8)), 1);
    EXPECT_EQ(results[0]->GetObject().Name(), "Near");
    EXPECT_EQ(world.physics.OverlapSphereNonAlloc(centre, 1.0f, results, LayerMask::All(),
                                                  QueryTriggerInteraction::Ignore),
              2);

    // A full buffer stops the search; what lies past the count is left as it was.
    std::array<engine::Collider*, 3> small{nullptr, nullptr, nullptr};
    // Some collider that is known not to be null, so that a cleared or overwritten slot 1 would
    // show. The span offers the query only slot 0, although three colliders lie in reach.
    engine::Collider* const marker = results[0];
    small[1] = marker;
    EXPECT_EQ(world.physics.OverlapSphereNonAlloc(centre, 1.0f, std::span(small.data(), 1)), 1);
    EXPECT_EQ(small[1], marker);
}

struct ClosestCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    engine::ColliderShape shape;
    Vector3 point;
    Vector3 expected;
};

class ClosestPoint : public ::testing::TestWithParam<ClosestCase>
{};

// Point and expected are in world space. For "BoxCorner" the turned box spans x 9.5 to 10.5, y
// -0.5 to 0.5 and z -1 to 1, so (12, 3, 5) is clamped on each axis to (10.5, 0.5, 1).
TEST_P(ClosestPoint, OfAShapeTurnedAndScaledByItsTransform)
{
    const ClosestCase& c = GetParam();
    PhysicsScene world;
    engine::SceneObject& object = world.scene.CreateObject("Shape");
    object.GetTransform().SetPosition(Vector3(10, 0, 0));
    object.GetTransform().SetEulerAngles(Vector3(0, 90, 0));
    object.GetTransform().SetLocalScale(Vector3(2, 1, 1));
    engine::Collider* collider = nullptr;
    // The colliders keep their default sizes, so the expected values follow from those and the
    // transform. A shape added to the table needs a case here, or collider stays null.
    switch (c.shape)
    {
    case engine::ColliderShape::Box:
        collider = &object.AddComponent<engine::BoxCollider>();
        break;
    case engine::ColliderShape::Sphere:
        collider = &object.AddComponent<engine::SphereCollider>();
        break;
    case engine::ColliderShape::Capsule:
        collider = &object.AddComponent<engine::CapsuleCollider>();
        break;
    }
    const Vector3 nearest = collider->ClosestPoint(c.point);
    EXPECT_LT(Distance2(nearest, c.expected), 1e-8f) << nearest.x << " " << nearest.y << " " << nearest.z;
}

// The shape's local x (scaled by 2) lies along world -z after the quarter turn about y.
const ClosestCase kClosest[] = {
    // A box 2 x 1 x 1 becomes 1 wide in x and 2 long in z.
    {"BoxFace", engine::ColliderShape::Box, Vector3(12, 0.2f, 0.5f), Vector3(10.5f, 0.2f, 0.5f)},
    {"BoxCorner", engine::ColliderShape::Box, Vector3(12, 3, 5), Vector3(10.5f, 0.5f, 1)},
    {"BoxInsideIsThePoint", engine::ColliderShape::Box, Vector3(10.1f, 0.1f, -0.9f),
     Vector3(10.1f, 0.1f, -0.9f)},
    // The largest scale sets the radius: 1.
    {"Sphere", engine::ColliderShape::Sphere, Vector3(10, 5, 0), Vector3(10, 1, 0)},
    {"SphereInsideIsThePoint", engine::ColliderShape::Sphere, Vector3(10.5f, 0, 0.5f),
     Vector3(10.5f, 0, 0.5f)},
    // The capsule (radius 1 after scaling, height 2 along y) is one sphere of radius 1.
    {"CapsuleSide", engine::ColliderShape::Capsule, Vector3(13, 0, 0), Vector3(11, 0, 0)},
};
INSTANTIATE_TEST_SUITE_P(Colliders, ClosestPoint, ::testing::ValuesIn(kClosest),
                         [](const ::testing::TestParamInfo<ClosestCase>& test) {
                             return std::string(test.param.name);
                         });

// With height 3 and radius 0.5 the spine runs from y = -1 to y = 1. A point at y = 0.7 is level
// with the spine, so the nearest point is straight out at x = 0.5; from (0, 4, 0) it is the top of
// the cap, 1 + 0.5 = 1.5.
TEST(ClosestPoint, OfAnUprightCapsuleLiesOnItsSpine)
{
    PhysicsScene world;
    engine::SceneObject& object = world.scene.CreateObject("Capsule");
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);
    EXPECT_LT(Distance2(capsule.ClosestPoint(Vector3(2, 0.7f, 0)), Vector3(0.5f, 0.7f, 0)), 1e-10f);
    EXPECT_LT(Distance2(capsule.ClosestPoint(Vector3(0, 4, 0)), Vector3(0, 1.5f, 0)), 1e-10f);
}

} // namespace
} // namespace physics_test
