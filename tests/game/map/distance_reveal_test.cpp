// The distance reveal: scenery grows in and shrinks away along its curves, a request during a
// growth or a shrink turns it round at its end, and the reveal shows only what lies inside both
// reach cylinders around the camera's target, once the map has started.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/map/map_camera_distance.h"
#include "game/map/map_manager.h"
#include "game/map/nature.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using engine::Vector3;
using State = ICheckDistance::State;

// Puts scenery under one root and reads back its state and scale. The tests rely on 3 steps ending
// inside the quarter second of a growth or shrink and 30 steps outlasting it.
class NatureTest : public testing_support::EngineTest
{
protected:
    Nature& MakeNature(engine::SceneObject& parent, const Vector3& at)
    {
        engine::SceneObject& object = scene.CreateObject("Tree", &parent.GetTransform());
        object.GetTransform().SetPosition(at);
        Nature::Settings settings;
        settings.m_go = object;
        settings.m_growingSpeed = 4.0f; // a quarter of a second each way
        Nature& nature = object.AddComponent<Nature>(settings);
        // Switched off after the component is added, so a test sees that Show itself switches the
        // object on.
        object.SetActive(false);
        return nature;
    }
    bool Active(const Nature& nature) const { return nature.GetObject().ActiveSelf(); }
    // Reads x alone and takes it for the whole scale.
    float Scale(const Nature& nature) const { return nature.GetObject().GetTransform().LocalScale().x; }

    engine::SceneObject& root = scene.CreateObject("Scenery");
};

TEST_F(NatureTest, AShownObjectGrowsToItsFullScaleAndAHiddenOneShrinksAndGoesOut)
{
    Nature& nature = MakeNature(root, Vector3(0.0f));
    nature.Show();
    EXPECT_TRUE(Active(nature));
    // Show acts at once, before any step: the object is active and starts from 0.01, not from
    // zero.
    EXPECT_FLOAT_EQ(Scale(nature), 0.01f);
    Step(30);
    EXPECT_EQ(nature.p_state(), State::Visible);
    EXPECT_FLOAT_EQ(Scale(nature), 1.0f);
    nature.Hide();
    Step(30);
    EXPECT_EQ(nature.p_state(), State::Invisible);
    EXPECT_FLOAT_EQ(Scale(nature), 0.01f);
    // The object goes inactive only with the end of the shrink, when its scale is back at 0.01.
    EXPECT_FALSE(Active(nature));
}

TEST_F(NatureTest, AHideDuringTheGrowthWaitsForItsEndThenShrinksAtOnce)
{
    Nature& nature = MakeNature(root, Vector3(0.0f));
    nature.Show();
    Step(3);
    ASSERT_EQ(nature.p_state(), State::Growing);
    nature.Hide();
    float largest = 0.0f;
    // Stops at Invisible or after 60 steps, so a growth that never turns round fails the checks
    // below instead of hanging. The largest scale seen on the way shows whether the growth was cut
    // short.
    for (int i = 0; i < 60 && nature.p_state() != State::Invisible; ++i)
    {
        Step();
        largest = std::max(largest, Scale(nature));
    }
    EXPECT_FLOAT_EQ(largest, 1.0f) << "it first grows to its full scale";
    EXPECT_EQ(nature.p_state(), State::Invisible);
    EXPECT_FALSE(Active(nature));
}

TEST_F(NatureTest, AShowDuringTheShrinkFinishesItThenGrowsWithoutGoingOut)
{
    Nature& nature = MakeNature(root, Vector3(0.0f));
    nature.Show();
    Step(30);
    nature.Hide();
    Step(3);
    ASSERT_EQ(nature.p_state(), State::Degrowing);
    nature.Show();
    bool wentOut = false;
    for (int i = 0; i < 60; ++i)
    {
        Step();
        // Looks at every step, because a single inactive frame between shrink and growth would not
        // show in the final state.
        wentOut = wentOut || !Active(nature);
    }
    EXPECT_FALSE(wentOut);
    EXPECT_EQ(nature.p_state(), State::Visible);
}

// Adds the reveal to the scenery fixture, with its detection limit at 10, its x-reach at 3 and its
// z-reach at 4 around the reference object.
class RevealTest : public NatureTest
{
protected:
    RevealTest()
    {
        MapCameraDistance::Settings settings;
        settings.m_tr = reference;
        settings.m_detectionLimit = 10.0f;
        settings.m_natureDistances = Vector3(3.0f, 0.0f, 4.0f);
        // This is the root MakeNature is given in the tests, so their scenery lies under the
        // parent the reveal is told about.
        settings.m_natureParent = root;
        settings.m_mapParent = scene.CreateObject("Islands");
        reveal = &scene.CreateObject("Reveal").AddComponent<MapCameraDistance>(settings);
        // Gives the new component a frame before a test raises the map's start event.
        Step();
    }

    engine::SceneObject& reference = scene.CreateObject("CameraTarget");
    MapCameraDistance* reveal = nullptr;
};

struct ReachCase
{
    Vector3 at;
    bool shown;
    const char* reason;
};

// The reaches apply separately: (2.9, 0, 3.9) is shown although it lies about 4.9 away. At a
// height of 3.5 the object is under the z-reach of 4 but over the x-reach of 3, which is enough to
// hide it. (2, 0, -6) is about 6.3 away, so within the detection limit of 10, but its z distance
// of 6 is over 4.
const ReachCase kReaches[] = {
    {{1.0f, 0.0f, 1.0f}, true, "well inside both reaches"},
    {{2.9f, 0.0f, 3.9f}, true, "just inside both"},
    {{3.0f, 0.0f, 0.0f}, false, "exactly at the x-reach: hidden (strict)"},
    {{0.0f, 0.0f, 4.0f}, false, "exactly at the z-reach"},
    {{0.0f, 3.5f, 0.0f}, false, "above the camera target: y counts in both cylinders"},
    {{2.0f, 0.0f, -6.0f}, false, "beyond the z-reach, within detection"},
};

class ReachTest : public RevealTest, public ::testing::WithParamInterface<ReachCase>
{};

TEST_P(ReachTest, OnlyWhatLiesInsideBothCylindersIsShown)
{
    // The scenery has to exist before the start event, after which the reveal has its list of
    // targets.
    Nature& nature = MakeNature(root, GetParam().at);
    MapManager::m_onMapManagerStarted.Raise();
    Step(30);
    // Any state other than Visible counts as not shown, a half-finished growth too.
    EXPECT_EQ(nature.p_state() == State::Visible, GetParam().shown) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Reaches, ReachTest, ::testing::ValuesIn(kReaches));

TEST_F(RevealTest, NothingIsRevealedBeforeTheMapHasStarted)
{
    Nature& nature = MakeNature(root, Vector3(1.0f, 0.0f, 0.0f));
    Step(30);
    EXPECT_FALSE(reveal->p_isStarted());
    EXPECT_EQ(nature.p_state(), State::Invisible);
    MapManager::m_onMapManagerStarted.Raise();
    // The count is right without a step in between, so the list is filled during Raise itself.
    EXPECT_EQ(reveal->p_allTargetCount(), 1u) << "inactive scenery is listed too";
}

TEST_F(RevealTest, AnObjectThatLeavesTheDetectionDistanceKeepsItsState)
{
    Nature& near = MakeNature(root, Vector3(1.0f, 0.0f, 0.0f));
    Nature& far = MakeNature(root, Vector3(0.0f, 0.0f, 8.0f));
    MapManager::m_onMapManagerStarted.Raise();
    Step(30);
    ASSERT_EQ(near.p_state(), State::Visible);
    ASSERT_EQ(far.p_state(), State::Invisible) << "within detection but beyond the reach: hidden";
    // From z = 20, near is about 20.0 away and far is 12 away. Both are past the limit of 10, so
    // the list of current targets has to be empty.
    reference.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    Step(30);
    EXPECT_EQ(near.p_state(), State::Visible) << "out of detection: no longer told to hide";
    EXPECT_EQ(reveal->p_currentTargets().size(), 0u);
}

} // namespace
} // namespace Gribo
