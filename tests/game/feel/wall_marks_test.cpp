// Wall marks: the pool hands out its advance copies first, makes one more when they are all busy and
// never hands that one out again; a mark shrinks until both its x and y reach the end scale, then
// frees itself; rolling along a wall leaves marks on its face, rolling on the floor leaves none.
#include "game/feel/particles_quad.h"
#include "game/feel/particles_quad_manager.h"
#include "game/feel/super_object_pool.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_service.h"
#include "tests/game/feel/feel_world.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <set>

namespace feel_test {
namespace {

using Gribo::ParticlesQuad;
using Gribo::ParticlesQuadManager;
using Gribo::SOPEnum;
using Gribo::SOPObject;
using Gribo::SuperObjectPool;

constexpr int kWallsLayer = 8;

// A world with a pool of one entry. The template mark sits beside the "Marks" parent and not under
// it, so the parent's children are exactly the copies, and counting them tells how many the pool
// has made.
struct PoolWorld : FeelWorld
{
    explicit PoolWorld(int copies, Vector3 scaleStart = Vector3(1.0f),
                       Vector3 scaleEnd = Vector3(0.5f, 0.5f, 1.0f))
    {
        engine::SceneObject& poolObject = scene.CreateObject("Pool");
        parent = &scene.CreateObject("Marks", &poolObject.GetTransform());
        engine::SceneObject& mark = scene.CreateObject("Mark", &poolObject.GetTransform());
        mark.GetTransform().SetLocalScale(scaleStart);
        ParticlesQuad::Settings quad;
        quad.m_tr = mark.GetTransform();
        quad.m_go = mark;
        quad.m_speed = 1.0f;
        quad.m_scaleEnd = scaleEnd;
        mark.AddComponent<ParticlesQuad>(quad);
        // The template is switched off before the pool is added, so it stays out of play itself
        // and only its copies are used.
        mark.SetActive(false);
        pool = &poolObject.AddComponent<SuperObjectPool>(std::vector<SOPObject>{
            SOPObject(SOPEnum::names::WallsParticles, mark, parent->GetTransform(), copies)});
        // The pool has its advance copies after this step, so tests can count and take them
        // straight after construction.
        Steps(1);
    }

    engine::SceneObject* Take() { return pool->GetObject(SOPEnum::names::WallsParticles); }

    int ActiveMarks() const
    {
        int count = 0;
        for (engine::Transform* child : parent->GetTransform().Children())
        {
            count += child->GetObject().ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    engine::SceneObject* parent = nullptr;
    SuperObjectPool* pool = nullptr;
};

TEST(SuperObjectPoolTest, AFourthRequestMakesACopyThatIsNeverHandedOutAgain)
{
    PoolWorld w(3);
    ASSERT_EQ(w.parent->GetTransform().ChildCount(), 3u) << "the advance copies, made before the first frame";
    EXPECT_EQ(w.ActiveMarks(), 0) << "made inactive";
    // Nothing is given back between these calls, so the three advance copies are all busy when the
    // fourth request comes.
    std::vector<engine::SceneObject*> first = {w.Take(), w.Take(), w.Take()};
    engine::SceneObject* fourth = w.Take();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(w.parent->GetTransform().ChildCount(), 4u);
    EXPECT_TRUE(fourth->ActiveSelf());
    EXPECT_EQ(std::set<engine::SceneObject*>(first.begin(), first.end()).count(fourth), 0u);
    for (engine::SceneObject* mark : first)
    {
        // Switching a mark off is all it takes to give it back; the pool has no separate call for
        // that.
        mark->SetActive(false);
    }
    fourth->SetActive(false);
    std::set<engine::SceneObject*> reused;
    for (int i = 0; i < 3; ++i)
    {
        reused.insert(w.Take());
    }
    // Comparing sets leaves the order open but still proves that each of the three came back
    // exactly once, since a repeat would make the set smaller.
    EXPECT_EQ(reused, std::set<engine::SceneObject*>(first.begin(), first.end()))
        << "the advance copies come back";
    // The three are busy again and the fourth is inactive, yet the pool passes it over and makes a
    // fifth child.
    EXPECT_NE(w.Take(), fourth) << "the copy made on demand is not scanned again";
    EXPECT_EQ(w.parent->GetTransform().ChildCount(), 5u);
}

TEST(SuperObjectPoolTest, ANameWithoutEntryGivesNothingAndNoPoolIsAnError)
{
    {
        // The inner scope destroys the world and its pool, so the lookup after it must find no
        // instance. The log capture starts only then and counts the message of that one call.
        PoolWorld w(2);
        EXPECT_EQ(w.pool->GetObject(SOPEnum::names::test), nullptr);
        EXPECT_EQ(SuperObjectPool::Instance(), w.pool);
    }
    testing_support::LogCapture log;
    EXPECT_EQ(SuperObjectPool::Instance(), nullptr);
    EXPECT_EQ(log.CountExact("SuperObjectPool > _instance est null."), 1);
}

struct ShrinkCase
{
    Vector3 scaleStart;
    int framesActive; ///< at a speed of 1 per second and 0.02 s a frame
    const char* why;
};

class MarkShrinkTest : public testing::TestWithParam<ShrinkCase>
{};

// y has 0.5 to lose at 1 * 0.02 = 0.02 a frame, which makes 25 frames in both cases. In the
// second, x reaches 0.5 after 5 frames and goes on down to about 0.1.
const ShrinkCase kShrinkCases[] = {
    {Vector3(1.0f, 1.0f, 1.0f), 25, "both axes reach the end scale together"},
    {Vector3(0.6f, 1.0f, 1.0f), 25, "x reaches the end first; both go on shrinking until y does"},
};

TEST_P(MarkShrinkTest, ShrinksUntilBothAxesReachTheEndThenFreesItselfAsItWas)
{
    PoolWorld w(1, GetParam().scaleStart);
    engine::SceneObject* mark = w.Take();
    // Moved away from the parent's origin so that the return to local position zero at the end can
    // be seen.
    mark->GetTransform().SetPosition(Vector3(3.0f, 1.0f, 0.0f));
    mark->GetComponent<ParticlesQuad>()->m_IsActive(true);
    // 23 frames are two short of the end: 23 * 0.02 = 0.46 is gone from each axis, the amount
    // checked below.
    w.Steps(GetParam().framesActive - 2);
    ASSERT_TRUE(mark->ActiveSelf()) << GetParam().why;
    const Vector3 shrunk = mark->GetTransform().LocalScale();
    EXPECT_NEAR(GetParam().scaleStart.x - shrunk.x, 0.46f, 0.03f) << "x shrinks as long as y does";
    EXPECT_EQ(shrunk.z, 1.0f) << "z is left alone";
    // Brings the total to 26, one frame past the expected end to absorb rounding.
    w.Steps(3);
    EXPECT_FALSE(mark->ActiveSelf()) << GetParam().why;
    EXPECT_EQ(mark->GetTransform().LocalScale(), GetParam().scaleStart);
    EXPECT_EQ(mark->GetTransform().LocalPosition(), Vector3(0.0f));
    // With one advance copy in the pool, getting the same object back shows that it was freed and
    // that no extra copy was made.
    EXPECT_EQ(w.Take(), mark) << "free again";
}

INSTANTIATE_TEST_SUITE_P(Scales, MarkShrinkTest, testing::ValuesIn(kShrinkCases));

// The smaller end scale lets a mark live 0.9 / 0.02 = 45 frames, so several are visible at once
// during a roll.
struct MarksAlongAWall : PoolWorld
{
    MarksAlongAWall() : PoolWorld(8, Vector3(1.0f), Vector3(0.1f, 0.1f, 1.0f))
    {
        // The floor is on the walls layer as well, so the layer mask does not keep it out; the
        // floor test relies on this to show that something else does.
        Ground("Floor", "Untagged", -20.0f, 20.0f).SetLayer(kWallsLayer);
        Wall("Wall", "stone", 0.0f, kWallsLayer);
        ParticlesQuadManager::Settings settings;
        settings.m_wallsLayer = engine::LayerMask::Of(kWallsLayer);
        settings.m_counterWallCollisionLimit = 0.1f;
        ball.AddComponent<ParticlesQuadManager>(settings);
    }
};

TEST(ParticlesQuadManagerTest, RollingAlongAWallLeavesMarksOnItsFaceFromThePool)
{
    MarksAlongAWall w;
    // Pressed against the wall's face (x = 0) by a sideways gravity, rolling along it.
    w.physics.SetGravity(Vector3(4.0f, -9.81f, 0.0f));
    // The centre is one radius from the face, so the ball starts just touching. At 2 m/s for 100
    // steps of 0.02 s it rolls about 4 m, from z = -6 to -2, well within the wall's length.
    w.ball.GetTransform().SetPosition(Vector3(-FeelWorld::kRadius, FeelWorld::kRadius, -6.0f));
    w.body.SetVelocity(Vector3(0.0f, 0.0f, 2.0f));
    int most = 0;
    for (int i = 0; i < 100; ++i)
    {
        w.Steps(1);
        // Marks come and go during the roll, so the highest count is kept, not the last.
        most = std::max(most, w.ActiveMarks());
        for (engine::Transform* child : w.parent->GetTransform().Children())
        {
            if (!child->GetObject().ActiveSelf())
            {
                continue;
            }
            ASSERT_NEAR(child->Position().x, -0.02f, 1e-3f) << "just off the wall's face";
            ASSERT_NEAR(child->Forward().x, 1.0f, 1e-3f) << "facing into the wall";
        }
    }
    EXPECT_GT(most, 1);
    // The count would have grown past 8 had the pool run out and made a copy on demand.
    EXPECT_EQ(w.parent->GetTransform().ChildCount(), 8u) << "all from the advance copies";
}

TEST(ParticlesQuadManagerTest, RollingOnTheFloorAloneLeavesNoMark)
{
    MarksAlongAWall w;
    // In 2 s the ball gets from x = -10 to about -6, so it never comes near the wall at 0.
    w.Roll(-10.0f, 2.0f);
    w.Steps(100);
    EXPECT_EQ(w.ActiveMarks(), 0);
}

} // namespace
} // namespace feel_test
