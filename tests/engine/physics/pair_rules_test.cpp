// Which pairs of colliders report contacts or trigger overlaps, to whom, and what deactivation and
// callbacks that change the scene do to the reports.
#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

namespace physics_test {
namespace {

using engine::Vector3;

// Static means a collider without any Rigidbody; the other two have one and differ in its
// kinematic flag.
enum class Kind
{
    Static,
    Kinematic,
    Dynamic,
};

struct Part
{
    Kind kind;
    bool trigger;
};

// Expected outcome for one pair: contact stands for a begin report on both sides, overlap for an
// enter report on both sides.
struct PairCase
{
    const char* name;
    Part a;
    Part b;
    bool contact;
    bool overlap;
};

// Builds a unit box of the given kind. A static part gets no body at all, because the rules under
// test depend on whether a body exists, not just on whether it moves.
engine::SceneObject& Make(PhysicsScene& world, const char* name, const Part& part, const Vector3& position)
{
    engine::SceneObject& object = world.Box(name, position, Vector3(1.0f));
    object.GetComponent<engine::BoxCollider>()->SetTrigger(part.trigger);
    if (part.kind != Kind::Static)
    {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(part.kind == Kind::Kinematic);
        body.SetSleepingAllowed(false);
    }
    return object;
}

class PairRules : public ::testing::TestWithParam<PairCase>
{};

TEST_P(PairRules, ReportToBothSidesOnlyWhereTheRulesSaySo)
{
    const PairCase& c = GetParam();
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    auto& logA = Make(world, "A", c.a, Vector3(0.0f)).AddComponent<ReportLog>();
    // Unit boxes with centres 0.95 apart overlap by 0.05, so the pair meets at once without
    // gravity or motion. That lets static and kinematic parts be tested the same way as dynamic
    // ones.
    auto& logB = Make(world, "B", c.b, Vector3(0, 0.95f, 0)).AddComponent<ReportLog>();
    world.Steps(2);

    // Counts are exact and taken after two steps, so a report repeated in the second step or sent
    // to one side only fails as well.
    for (const ReportLog* log : {&logA, &logB})
    {
        EXPECT_EQ(log->Count("begin"), c.contact ? 1 : 0) << log->Moments();
        EXPECT_EQ(log->Count("enter"), c.overlap ? 1 : 0) << log->Moments();
    }
}

constexpr Part kStaticSolid{Kind::Static, false};
constexpr Part kStaticTrigger{Kind::Static, true};
constexpr Part kKinematicSolid{Kind::Kinematic, false};
constexpr Part kKinematicTrigger{Kind::Kinematic, true};
constexpr Part kDynamicSolid{Kind::Dynamic, false};
constexpr Part kDynamicTrigger{Kind::Dynamic, true};

// The first part is the lower box A, the second the upper box B. No row expects both reports: as
// soon as one side is a trigger, the pair can only overlap.
const PairCase kPairs[] = {
    // Solid pairs need a dynamic body.
    {"DynamicOnStatic", kStaticSolid, kDynamicSolid, true, false},
    {"DynamicOnKinematic", kKinematicSolid, kDynamicSolid, true, false},
    {"DynamicOnDynamic", kDynamicSolid, kDynamicSolid, true, false},
    {"KinematicOnStatic", kStaticSolid, kKinematicSolid, false, false},
    {"KinematicOnKinematic", kKinematicSolid, kKinematicSolid, false, false},
    // Trigger pairs need a body on either side, kinematic ones included.
    {"StaticTriggerStaticSolid", kStaticTrigger, kStaticSolid, false, false},
    {"StaticTriggerStaticTrigger", kStaticTrigger, kStaticTrigger, false, false},
    {"StaticTriggerKinematic", kStaticTrigger, kKinematicSolid, false, true},
    {"StaticTriggerDynamic", kStaticTrigger, kDynamicSolid, false, true},
    {"KinematicTriggerStatic", kKinematicTrigger, kStaticSolid, false, true},
    {"DynamicTriggerStaticTrigger", kDynamicTrigger, kStaticTrigger, false, true},
};
INSTANTIATE_TEST_SUITE_P(Pairs, PairRules, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(PairRules, IgnoredLayersNeitherTouchNorReport)
{
    PhysicsScene world;
    world.physics.IgnoreLayerCollision(8, 9);
    world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(4, 1, 4)).SetLayer(8);
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0, 0.25f, 0));
    ball.SetLayer(9);
    auto& log = ball.AddComponent<ReportLog>();
    world.Steps(20);
    EXPECT_TRUE(log.entries.empty()) << log.Moments();
    // Twenty steps are 0.4 s of free fall, about 0.8 units, which takes the ball from 0.25 to
    // below -0.5. A floor that still held it would keep it near 0.25, since its top is at y = 0.
    EXPECT_LT(ball.GetTransform().Position().y, -0.5f);
    // The pair was set as (8, 9) and is read as (9, 8), because the rule must not depend on the
    // order of the layers.
    EXPECT_TRUE(world.physics.GetIgnoreLayerCollision(9, 8));
}

// Lets a ball cross a trigger box at constant speed; z where the enter and exit reports came.
TEST(TriggerVolume, EntersAndExitsWhenTheShapesMeetAndPart)
{
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& volume = world.Box("Volume", Vector3(0, 0, 5), Vector3(1.0f));
    volume.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    auto& volumeLog = volume.AddComponent<ReportLog>();
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0.0f));
    auto& ballLog = ball.AddComponent<ReportLog>();
    PhysicsScene::Body(ball).SetVelocity(Vector3(0, 0, 3));

    // -1 means not reported yet. This works because the ball starts at z = 0 and moves toward +z,
    // so a real report cannot carry a negative z.
    float enteredAt = -1.0f;
    float exitedAt = -1.0f;
    int stepsInside = 0;
    // The exit is due at step 96, the first with z past 5.75; the limit of 150 only ends the loop
    // if no exit ever comes.
    for (int step = 0; step < 150 && exitedAt < 0.0f; ++step)
    {
        // Only entries added by this step are looked at, so the position read below belongs to the
        // step that sent the report.
        const size_t before = ballLog.entries.size();
        world.Steps(1);
        for (size_t i = before; i < ballLog.entries.size(); ++i)
        {
            const float z = ball.GetTransform().Position().z;
            const std::string& moment = ballLog.entries[i].moment;
            enteredAt = moment == "enter" ? z : enteredAt;
            exitedAt = moment == "exit" ? z : exitedAt;
            stepsInside += moment == "inside" ? 1 : 0;
        }
    }
    // The ball (radius 0.25) touches the box (4.5..5.5) from z = 4.25 to z = 5.75; it moves 0.06 a step.
    EXPECT_GE(enteredAt, 4.25f);
    EXPECT_LT(enteredAt, 4.25f + 0.06f);
    EXPECT_GE(exitedAt, 5.75f);
    EXPECT_LT(exitedAt, 5.75f + 0.06f);
    // At 0.06 a step the ball enters at step 71 (z = 4.26) and exits at step 96 (z = 5.76). Steps
    // 72 to 95 report inside, which makes 24; the entering and leaving steps send no inside of
    // their own.
    EXPECT_EQ(stepsInside, 24);
    EXPECT_EQ(volumeLog.Moments(), ballLog.Moments());
    EXPECT_EQ(ballLog.First("enter")->other, "Volume");
    EXPECT_EQ(volumeLog.First("enter")->other, "Ball");
    // A trigger pushes nothing.
    EXPECT_NEAR(PhysicsScene::Body(ball).Velocity().z, 3.0f, 1e-4f);
}

TEST(Reports, ReachDisabledBehaviours)
{
    PhysicsScene world;
    world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
    // The ball starts 0.01 above the floor, so it lands within the first few steps and leaves more
    // than five of the ten for stay reports.
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0, 0.26f, 0));
    auto& log = ball.AddComponent<ReportLog>();
    log.SetEnabled(false);
    world.Steps(10);
    EXPECT_EQ(log.Count("begin"), 1);
    EXPECT_GT(log.Count("stay"), 5);
}

struct Deactivation
{
    const char* name;
    bool trigger;
};

class DeactivationInside : public ::testing::TestWithParam<Deactivation>
{};

// Switching an object off drops its pairs silently on both sides, and switching it on again counts
// as a new meeting. Code that pairs begin with end must therefore not rely on an end after a
// deactivation.
TEST_P(DeactivationInside, SendsNoEndAndAFreshBeginOnReactivation)
{
    PhysicsScene world;
    engine::SceneObject& floor = world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
    floor.GetComponent<engine::BoxCollider>()->SetTrigger(GetParam().trigger);
    if (GetParam().trigger)
    {
        // A trigger holds nothing up, so with gravity the ball would sink through the floor
        // instead of staying inside it.
        world.physics.SetGravity(Vector3(0.0f));
    }
    auto& floorLog = floor.AddComponent<ReportLog>();
    // At -0.1 the ball's centre lies inside the trigger, whose top is at y = 0; at 0.25 the ball
    // rests exactly on the solid floor.
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0, GetParam().trigger ? -0.1f : 0.25f, 0));
    auto& ballLog = ball.AddComponent<ReportLog>();
    world.Steps(5);
    const char* begin = GetParam().trigger ? "enter" : "begin";
    ASSERT_EQ(ballLog.Count(begin), 1) << ballLog.Moments();

    ball.SetActive(false);
    world.Steps(5);
    ball.SetActive(true);
    world.Steps(1);

    for (const ReportLog* log : {&floorLog, &ballLog})
    {
        EXPECT_EQ(log->Count("end") + log->Count("exit"), 0) << log->Moments();
        // Two in total: one from the first meeting and one from the single step after
        // reactivation.
        EXPECT_EQ(log->Count(begin), 2) << log->Moments();
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, DeactivationInside,
                         ::testing::Values(Deactivation{"Contact", false}, Deactivation{"Trigger", true}),
                         [](const ::testing::TestParamInfo<Deactivation>& test) {
                             return std::string(test.param.name);
                         });

// Deactivates the other object in its begin callback.
class Breaker : public engine::Behaviour
{
public:
    // This runs while the step's reports are still being handed out, so the partner may go
    // inactive before its own turn comes.
    void OnContactBegin(const engine::Collision& contact) override { contact.GetObject().SetActive(false); }
};

// floorBreaks tells which side carries the Breaker; the broken side is the other one.
struct BreakCase
{
    const char* name;
    bool floorFirst;
    bool floorBreaks;
    /// The side created first is served first, so it may hear the report before it is taken out.
    const char* brokenHears;
};

class BreakInside : public ::testing::TestWithParam<BreakCase>
{};

// Whoever was created first, the side that stays hears the report of that step, and the side that
// was taken out hears nothing once it is out.
TEST_P(BreakInside, TheRemainingSideStillGetsTheReportOfThatStep)
{
    PhysicsScene world;
    engine::SceneObject* floor = nullptr;
    engine::SceneObject* ball = nullptr;
    // Creation is wrapped in lambdas so that the same two objects can be made in either order, as
    // that order decides who is served first.
    const auto makeFloor = [&] { floor = &world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(4, 1, 4)); };
    const auto makeBall = [&] { ball = &world.Ball("Ball", Vector3(0, 0.26f, 0)); };
    if (GetParam().floorFirst)
    {
        makeFloor();
        makeBall();
    }
    else
    {
        makeBall();
        makeFloor();
    }
    engine::SceneObject& breaker = GetParam().floorBreaks ? *floor : *ball;
    engine::SceneObject& broken = GetParam().floorBreaks ? *ball : *floor;
    // Both logs are added whichever side breaks. The breaker's own log comes after its Breaker and
    // must still record the begin, although the partner may already be inactive by then.
    breaker.AddComponent<Breaker>();
    auto& breakerLog = breaker.AddComponent<ReportLog>();
    auto& brokenLog = broken.AddComponent<ReportLog>();
    world.Steps(5);
    EXPECT_FALSE(broken.ActiveSelf());
    // Exactly one begin over five steps: with the partner gone, neither a stay nor an end may
    // follow.
    EXPECT_EQ(breakerLog.Moments(), "begin");
    EXPECT_EQ(breakerLog.First("begin")->other, broken.Name());
    // The report must still carry its contact points even though the other object was taken out
    // during the same step.
    EXPECT_GT(breakerLog.First("begin")->points, 0u);
    EXPECT_EQ(brokenLog.Moments(), GetParam().brokenHears);
}

// The broken side hears begin in the two rows where it was created first: the floor when the ball
// breaks it, and the ball when the floor does.
constexpr BreakCase kBreaks[] = {
    {"FloorFirstFloorBreaks", true, true, ""},
    {"FloorFirstBallBreaks", true, false, "begin"},
    {"BallFirstFloorBreaks", false, true, "begin"},
    {"BallFirstBallBreaks", false, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Reports, BreakInside, ::testing::ValuesIn(kBreaks),
                         [](const ::testing::TestParamInfo<BreakCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(Reports, AReparentedColliderMovesWithItsNewBody)
{
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& carrier = world.Ball("Carrier", Vector3(0.0f));
    engine::SceneObject& cargo = world.Box("Cargo", Vector3(3, 0, 0), Vector3(0.5f));
    world.Steps(1);
    // The cargo has no body of its own, so under its new parent its collider has to attach to the
    // carrier's body. It keeps its world position, which is why it is still looked for at x = 3.
    cargo.GetTransform().SetParent(&carrier.GetTransform());
    PhysicsScene::Body(carrier).SetVelocity(Vector3(0, 0, 2));
    world.Steps(10);
    EXPECT_EQ(cargo.GetComponent<engine::BoxCollider>()->AttachedRigidbody(), &PhysicsScene::Body(carrier));
    // Ten steps of 0.02 s at 2 units/s carry it 0.4 along z.
    EXPECT_NEAR(cargo.GetTransform().Position().z, 0.4f, 1e-3f);
    // The physics sees it there too.
    EXPECT_TRUE(world.physics.Raycast(Vector3(3, 2, 0.4f), Vector3(0, -1, 0), 5.0f));
}

} // namespace
} // namespace physics_test
