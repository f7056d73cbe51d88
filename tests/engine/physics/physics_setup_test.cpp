// Copies of physics objects, and the layer names.
#include "tests/engine/physics/physics_scene.h"

#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace physics_test {
namespace {

using engine::Vector3;

TEST(PhysicsCopies, ACopyGetsTheSettingsAndABodyOfItsOwn)
{
    PhysicsScene world;
    // Without gravity a ball moves in a straight line, so each expected position is simply speed
    // times time.
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& original = world.Ball("Ball", Vector3(0.0f), 0.4f);
    engine::Rigidbody& body = PhysicsScene::Body(original);
    body.SetMass(3.0f);
    body.SetVelocity(Vector3(1, 0, 0));
    world.Steps(1);

    engine::SceneObject& copy = world.engine.Instantiate(original);
    // Five units apart, the two spheres of radius 0.4 cannot touch, so neither can disturb the
    // other's motion.
    copy.GetTransform().SetPosition(Vector3(0, 0, 5));
    engine::Rigidbody& copyBody = PhysicsScene::Body(copy);
    EXPECT_EQ(copyBody.Mass(), 3.0f);
    EXPECT_EQ(copy.GetComponent<engine::SphereCollider>()->Radius(), 0.4f);
    EXPECT_EQ(copyBody.Velocity(), Vector3(0.0f)) << "motion is not a setting";
    copyBody.SetVelocity(Vector3(0, 0, 2));
    world.Steps(10);
    // The original has made 1 step before the copy and 10 after it: 11 * 0.02 = 0.22 seconds at
    // speed 1. The copy has made only the 10, so it went 2 * 0.2 = 0.4 from z = 5.
    EXPECT_NEAR(original.GetTransform().Position().x, 1.0f * 0.22f, 1e-3f);
    EXPECT_NEAR(original.GetTransform().Position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().Position().z, 5.0f + 2.0f * 0.2f, 1e-3f);

    // Removing the copy must not take the original's body along: a twelfth step brings it to 0.24.
    world.engine.Destroy(copy);
    world.Steps(1);
    EXPECT_NEAR(original.GetTransform().Position().x, 1.0f * 0.24f, 1e-3f);
}

TEST(LayerNames, BuiltInLayersAreNamedAndTheGameNamesTheRest)
{
    engine::LayerNames names;
    EXPECT_EQ(names.NameToLayer("Default"), 0);
    EXPECT_EQ(names.NameToLayer("Ignore Raycast"), engine::kIgnoreRaycastLayer);
    EXPECT_EQ(names.NameToLayer("Bricks"), -1);
    EXPECT_TRUE(names.SetLayerName(8, "Bricks"));
    EXPECT_EQ(names.LayerToName(8), "Bricks");
    EXPECT_EQ(names.GetMask({"Default", "Bricks"}), engine::LayerMask::Of(0) | engine::LayerMask::Of(8));

    // Starts here so that the error count covers only the calls below it.
    testing_support::LogCapture log;
    EXPECT_FALSE(names.SetLayerName(5, "Menus")) << "built in";
    EXPECT_FALSE(names.SetLayerName(9, "Bricks")) << "taken by layer 8";
    EXPECT_EQ(names.GetMask({"Nowhere"}), engine::LayerMask::None());
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 2);
    // Layers run from 0 to 31, so 32 is the first index past the end and yields an empty name.
    EXPECT_EQ(names.LayerToName(32), "");
}

} // namespace
} // namespace physics_test
