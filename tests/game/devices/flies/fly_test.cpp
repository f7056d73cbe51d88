// Flies in a fixture level, through real contacts: what a fly sees (its detection sphere, vision
// cone and line of sight), what each character does to a chasing fly, and the steering fan's axes.
#include "game/devices/flies/fly.h"

#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/devices/gears/device_level.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace device_test {
namespace {

using engine::Vector3;
using Gribo::Fly;
using Gribo::PlayerState;

constexpr const char* kFixture = "tests/game/devices/flies/flies.tmj";
// The fly's home is (0, 0.4, 3); a wall one unit high runs along z = 1 from x = -5 to 3.
constexpr const char* kFly = "Fly 2";
const Vector3 kStart(0.0f, 0.27f, -5.5f);

class FlyTest : public testing::Test
{
protected:
    DeviceLevel level{kFixture};

    Fly& TheFly() { return level.Get<Fly>(kFly); }
    Vector3 FlyAt() { return level.Object(kFly).GetTransform().Position(); }
    void Face(const Vector3& point)
    {
        const Vector3 towards = point - FlyAt();
        level.Object(kFly).GetTransform().SetRotation(
            engine::LookRotation(Vector3(towards.x, 0.0f, towards.z)));
    }
    // The ball resting at that spot of the floor while the fly looks at lookAt.
    void Show(const Vector3& ballSpot, const Vector3& lookAt)
    {
        level.Throw(ballSpot + Vector3(0.0f, 0.27f, 0.0f), Vector3(0.0f));
        level.game.Step(1);
        Face(lookAt);
        level.game.Step(1);
    }
    void StartChase()
    {
        const Vector3 spot(FlyAt().x + 1.5f, 0.0f, FlyAt().z);
        Show(spot, spot);
        ASSERT_EQ(TheFly().p_state(), Fly::State::Chasing);
    }
};

struct SightCase
{
    const char* m_name;
    Vector3 m_ballSpot;
    bool m_faceTheBall;
    bool m_seen;
};

class FlySightTest : public FlyTest, public testing::WithParamInterface<SightCase>
{};

TEST_P(FlySightTest, AFlyChasesOnlyABallItSees)
{
    const SightCase& c = GetParam();
    level.StepSeconds(0.5);
    const Vector3 away = FlyAt() + (FlyAt() - c.m_ballSpot);
    Show(c.m_ballSpot, c.m_faceTheBall ? c.m_ballSpot : away);
    EXPECT_EQ(TheFly().p_state() == Fly::State::Chasing, c.m_seen) << c.m_name;
}

const SightCase kSights[] = {
    {"in front, near", Vector3(1.5f, 0.0f, 2.5f), true, true},
    {"behind it", Vector3(0.5f, 0.0f, 2.2f), false, false},
    {"behind the wall", Vector3(-0.5f, 0.0f, 0.2f), true, false},
    {"too far", Vector3(4.0f, 0.0f, -1.5f), true, false},
};
INSTANTIATE_TEST_SUITE_P(Spots, FlySightTest, testing::ValuesIn(kSights));

struct TouchCase
{
    PlayerState::State m_character;
    Fly::State m_after;
};

class FlyTouchTest : public FlyTest, public testing::WithParamInterface<TouchCase>
{};

TEST_P(FlyTouchTest, TheHammerAndTheSuperSmashAChasingFlyOthersAreSentBack)
{
    level.SetCharacter(GetParam().m_character);
    StartChase();
    ASSERT_TRUE(level.StepUntil(
        [&] {
            const Vector3 towards = FlyAt() - level.BallPosition();
            level.Ball().SetVelocity(engine::Normalize(Vector3(towards.x, 0.0f, towards.z)) * 2.0f);
            return TheFly().p_state() != Fly::State::Chasing;
        },
        3.0));
    EXPECT_EQ(TheFly().p_state(), GetParam().m_after);
    const bool smashed = GetParam().m_after == Fly::State::Destroyed;
    EXPECT_EQ(level.Object(std::string(kFly) + "/Broken").ActiveSelf(), smashed);
    EXPECT_EQ(level.Object(std::string(kFly) + "/Hover/Graphics").ActiveSelf(), !smashed);
    EXPECT_EQ(level.Object(std::string(kFly) + "/MegaCollider").ActiveSelf(), !smashed);
    level.StepSeconds(0.5);
    EXPECT_EQ(glm::distance(level.BallPosition(), kStart) < 0.3f, !smashed)
        << "sent back to its respawn point";
}

const TouchCase kTouches[] = {
    {PlayerState::State::Tutorial, Fly::State::Returning},
    {PlayerState::State::Harvester, Fly::State::Returning},
    {PlayerState::State::Trigger, Fly::State::Returning},
    {PlayerState::State::Hammer, Fly::State::Destroyed},
    {PlayerState::State::Super, Fly::State::Destroyed},
};
INSTANTIATE_TEST_SUITE_P(Characters, FlyTouchTest, testing::ValuesIn(kTouches));

TEST_F(FlyTest, AFanSpreadsAboutTheRightOrTheUpAxisOnly)
{
    testing_support::LogCapture log;
    EXPECT_EQ(TheFly().SteeringRays(Fly::Axis::Z), Vector3(0.0f));
    EXPECT_EQ(log.CountExact("<b>Fly > </b>SteeringRays() ne gère pas l'axe Z."), 1);
    // Facing away from the wall, all four rays are free: their mean is the forward axis, so the fan
    // turns aside, -90 or +150 degrees.
    engine::Transform& tr = level.Object(kFly).GetTransform();
    Face(FlyAt() + Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 aside = TheFly().SteeringRays(Fly::Axis::Y);
    EXPECT_NEAR(glm::length(aside), 1.0f, 1e-4f);
    EXPECT_LT(glm::dot(aside, tr.Forward()), 0.1f);
    // Along the wall, the ray towards it is blocked: the mean of the three free ones leans away from it.
    Face(FlyAt() + Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 away = TheFly().SteeringRays(Fly::Axis::Y);
    EXPECT_NEAR(away.x, 0.866f, 1e-3f);
    EXPECT_NEAR(away.z, 0.5f, 1e-3f) << "away from the wall at z = 1";
}

} // namespace
} // namespace device_test
