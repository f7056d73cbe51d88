// Opponents in a fixture level, through real contacts: the trigger releases them after their
// delays, they grow and chase the ball; touching it as anyone but the Super resets the player and
// sends them all away, the Super destroys the one it touches for good; a side wall touched by the
// player sends them away too.
#include "game/devices/opponents/opponent.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/devices/gears/device_level.h"

#include <gtest/gtest.h>

namespace device_test {
namespace {

using engine::Vector3;
using Gribo::Opponent;
using Gribo::PlayerState;

constexpr const char* kFixture = "tests/game/devices/opponents/opponents.tmj";
// Opponent 3 shows up after 1 s at (-2, 4), opponent 4 after 1.5 s at (2, 4); the trigger spans the
// box at z = -3; the ball starts at (0, -5.5).
constexpr const char* kFirst = "Opponent 3";
constexpr const char* kSecond = "Opponent 4";
const Vector3 kInTrigger(0.0f, 0.27f, -3.0f);
const Vector3 kStart(0.0f, 0.27f, -5.5f);

class OpponentTest : public testing::Test
{
protected:
    DeviceLevel level{kFixture};

    Opponent& Get(const char* name) { return level.Get<Opponent>(name); }
    bool Out(const char* name) { return level.Object(name).ActiveSelf(); }
    float DistanceToBall(const char* name)
    {
        return glm::distance(level.Object(name).GetTransform().Position(), level.BallPosition());
    }
    void Release()
    {
        level.Throw(kInTrigger, Vector3(0.0f));
        level.StepSeconds(0.1);
    }
};

TEST_F(OpponentTest, ReleasedOpponentsShowUpAfterTheirDelaysGrowAndChaseTheBall)
{
    EXPECT_FALSE(Out(kFirst));
    Release();
    level.StepSeconds(0.8);
    EXPECT_FALSE(Out(kFirst)) << "not before its delay";
    level.StepSeconds(0.2);
    ASSERT_TRUE(Out(kFirst));
    EXPECT_FALSE(Out(kSecond));
    EXPECT_EQ(Get(kFirst).p_scaleState(), Opponent::ScaleState::Grow);
    EXPECT_LT(level.Object(kFirst).GetTransform().LocalScale().x, 0.2f) << "a speck at first";
    const float far = DistanceToBall(kFirst);
    level.StepSeconds(1.0);
    EXPECT_TRUE(Out(kSecond));
    EXPECT_EQ(Get(kFirst).p_scaleState(), Opponent::ScaleState::Idle);
    EXPECT_EQ(level.Object(kFirst).GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_LT(DistanceToBall(kFirst), far - 0.5f) << "it comes for the ball";
}

TEST_F(OpponentTest, TouchingAnyoneButTheSuperResetsThePlayerAndSendsThemAllAway)
{
    Release();
    ASSERT_TRUE(level.StepUntil(
        [&] { return DistanceToBall(kFirst) < 1.0f || DistanceToBall(kSecond) < 1.0f; }, 8.0));
    ASSERT_TRUE(level.StepUntil([&] { return !Out(kFirst) && !Out(kSecond); }, 4.0)) << "both shrank away";
    EXPECT_LT(glm::distance(level.BallPosition(), kStart), 0.3f)
        << "the player went back to its respawn point";
}

TEST_F(OpponentTest, TheSuperDestroysTheOpponentItTouchesForGood)
{
    level.SetCharacter(PlayerState::State::Super);
    Release();
    ASSERT_TRUE(level.StepUntil([&] { return !Get(kFirst).IsEnabled() || !Get(kSecond).IsEnabled(); }, 8.0));
    const char* destroyed = Get(kFirst).IsEnabled() ? kSecond : kFirst;
    EXPECT_TRUE(level.Object(destroyed).ActiveSelf()) << "its object stays";
    EXPECT_FALSE(level.Object(std::string(destroyed) + "/Graphics").ActiveSelf());
    EXPECT_TRUE(level.Get<engine::Rigidbody>(destroyed).IsKinematic());
    EXPECT_GT(glm::distance(level.BallPosition(), kStart), 1.0f) << "the Super is not reset";

    // A second release does not bring it back.
    level.Throw(kStart, Vector3(0.0f));
    level.StepSeconds(0.2);
    Release();
    level.StepSeconds(2.0);
    EXPECT_FALSE(Get(destroyed).IsEnabled());
    EXPECT_FALSE(level.Object(std::string(destroyed) + "/Graphics").ActiveSelf());
}

TEST_F(OpponentTest, ThePlayerTouchingASideWallSendsThemAway)
{
    Release();
    level.StepSeconds(1.8);
    ASSERT_TRUE(Out(kFirst));
    ASSERT_TRUE(Out(kSecond));
    level.Throw(Vector3(-4.5f, 0.27f, -3.0f), Vector3(-4.0f, 0.0f, 0.0f));
    level.StepSeconds(0.2);
    EXPECT_EQ(Get(kFirst).p_scaleState(), Opponent::ScaleState::Shrink);
    EXPECT_EQ(Get(kSecond).p_scaleState(), Opponent::ScaleState::Shrink);
    EXPECT_TRUE(level.StepUntil([&] { return !Out(kFirst) && !Out(kSecond); }, 2.0));
}

} // namespace
} // namespace device_test
