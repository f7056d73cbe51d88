// The canon minigame in a small court read from its file: the ball starts it by rolling into the
// canon's ring, grabs fired coins by touching them, and the win adds the minigame's points.
#include "engine/core/transform.h"
#include "game/devices/canon/canon.h"
#include "game/devices/canon/coin_physics_minigame.h"
#include "game/devices/canon/first_canon.h"
#include "game/levels/level_prefabs.h"
#include "tests/game/devices/drones/fixture_level.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace devices_test {
namespace {

using Gribo::Canon;
using Gribo::CoinPhysicsMinigame;

// The court is loaded from a map file and played step by step: the ball touches the ring, the
// canon turns and fires its coins one after another, and the minigame counts the grabbed ones
// until the goal is reached. Waiting is done with StepUntil, and elapsed game time is compared
// with the sum of the expected phases, allowing a few frames of kFrame for rounding. The last
// group runs no game: it alters the map's text, reads it and looks only at the report.
constexpr float kFrame = 1.0f / 60.0f;

class CanonTest : public ::testing::Test
{
protected:
    Canon& TheCanon() const { return level.Get<Canon>("Canon 1"); }
    Gribo::FirstCanon& Minigame() const { return level.Get<Gribo::FirstCanon>("Minigames/CanonMinigame 1"); }
    CoinPhysicsMinigame& Coin(int i) const
    {
        // Coins are numbered from 0 in firing order: after the first shot coin 0 is active and
        // coin 1 is not.
        return level.Get<CoinPhysicsMinigame>("CanonCoin 1." + std::to_string(i));
    }
    int LevelScore() const
    {
        // This is the level's own score, kept apart from the minigame's running score until the
        // win is paid out.
        return level.Get<Gribo::LevelManager>("LevelManager").p_currentLevel()->p_score();
    }
    void Start() { level.DropBallOn(Vector3(0.0f, 0.0f, 0.0f), 2); }
    /// Keeps putting the ball on the coin until it is grabbed.
    bool Grab(CoinPhysicsMinigame& coin)
    {
        // The condition also does the work: each time it is polled it puts the ball back 0.3 above
        // the coin, which may still be moving. A coin that is no longer Idle counts as grabbed,
        // and the result is false if that has not happened within 120 steps.
        return level.game.StepUntil(
            [&] {
                if (coin.p_status() != CoinPhysicsMinigame::Status::Idle)
                {
                    return true;
                }
                level.Object("Player").GetTransform().SetPosition(coin.GetTransform().Position() +
                                                                  Vector3(0.0f, 0.3f, 0.0f));
                return false;
            },
            120);
    }

    FixtureLevel level{DeviceFixturePath("canon", "canon_fixture.tmj"), "CanonFixture"};
};

TEST_F(CanonTest, TouchingTheRingClosesTheCourtAndTheCanonFiresEachCoinOnceThenRests)
{
    EXPECT_FALSE(level.Object("Minigames/CanonMinigame 1/Fence").ActiveSelf());
    const float wickStart = level.Object("Canon 1/Body/Wick").GetTransform().LocalPosition().y;
    Start();
    EXPECT_TRUE(level.Object("Minigames/CanonMinigame 1/Fence").ActiveSelf()) << "the court closes";
    EXPECT_TRUE(level.Object("CanonScore 1").ActiveSelf()) << "the score panel comes in";
    EXPECT_EQ(TheCanon().p_currentState(), Canon::States::Rotating);
    // Three coins at 1.5 s of turning plus 0.5 s each give a lifetime of 6 s.
    EXPECT_FLOAT_EQ(TheCanon().p_canonLifetime(), 3 * (1.5f + 0.5f));

    const double started = level.game.GameSeconds();
    ASSERT_TRUE(level.game.StepUntil([&] { return TheCanon().p_firedProjectiles() == 1; }, 200));
    EXPECT_NEAR(level.game.GameSeconds() - started, 1.5, 3 * kFrame) << "a turn before the first shot";
    EXPECT_TRUE(Coin(0).GetObject().ActiveSelf());
    EXPECT_FALSE(Coin(1).GetObject().ActiveSelf());
    ASSERT_TRUE(
        level.game.StepUntil([&] { return TheCanon().p_currentState() == Canon::States::Disabled; }, 600));
    // The 6 s of shots and a last turn of 1.5 s make 7.5 s. The margin is wider than for the first
    // shot because each phase can end a little late and the delays add up.
    EXPECT_NEAR(level.game.GameSeconds() - started, 3 * 2.0 + 1.5, 8 * kFrame)
        << "three shots, then the turn back";
    EXPECT_EQ(TheCanon().p_firedProjectiles(), 3);
    EXPECT_NEAR(level.Object("Canon 1/Body/Wick").GetTransform().LocalPosition().y, 0.44f, 0.02f)
        << "the fuse burnt down from " << wickStart;

    // All three coins are spent, so enabling the canon again must not start another round. The
    // single step gives a wrong restart the chance to show.
    TheCanon().EnableCanon();
    level.game.Step(1);
    EXPECT_EQ(TheCanon().p_currentState(), Canon::States::Disabled) << "no projectile left";
}

TEST_F(CanonTest, CoinsWorthTheGoalWinTheMinigameAfterThePanelAndTheBanner)
{
    Start();
    // Coin 1 is inactive until the second shot, so both coins must be out before they are grabbed.
    // At 5 points each, two of the three reach the goal of 10.
    ASSERT_TRUE(level.game.StepUntil([&] { return TheCanon().p_firedProjectiles() == 2; }, 400));
    ASSERT_TRUE(Grab(Coin(0)));
    EXPECT_EQ(Minigame().p_currentScore(), 5);
    ASSERT_TRUE(level.game.StepUntil([&] { return !Coin(0).GetObject().ActiveSelf(); }, 120))
        << "a grabbed coin hides once its burst is over";
    ASSERT_TRUE(Grab(Coin(1)));
    EXPECT_EQ(Minigame().p_currentScore(), 10);
    const double won = level.game.GameSeconds();
    EXPECT_EQ(LevelScore(), 0) << "the points join the level only at the end";

    ASSERT_TRUE(level.game.StepUntil([&] { return LevelScore() == 10; }, 200));
    // The phases add up to 1.15 s, about 69 frames, well inside the 200 steps allowed.
    EXPECT_NEAR(level.game.GameSeconds() - won, 0.4 + 0.25 + 0.5, 3 * kFrame)
        << "gain point, panel leaving, banner coming";
    EXPECT_GT(level.Object("Level/CameraStoppers/CanonStopper 1").GetTransform().Position().y, 14.0f)
        << "the camera stopper moved away";
    level.game.Step(10);
    EXPECT_FALSE(level.Object("Minigames/CanonMinigame 1").ActiveSelf()) << "the starter and its fence hide";
    // The canon is an object of its own, not a child of the minigame, so it stays when the starter
    // hides.
    EXPECT_TRUE(level.Object("Canon 1").ActiveSelf());
}

struct BadCourt
{
    const char* properties; ///< replaces the canon's properties
    const char* line;
};

// Three coins of 5 points give 15 at most. A goal of 20 is above that, while 12 is below it but
// falls between 10 and 15.
const BadCourt kBadCourts[] = {
    {R"({"name":"goalScore","type":"int","value":20})",
     "property 'goalScore': more than all the fired coins"},
    {R"({"name":"goalScore","type":"int","value":12})", "property 'goalScore': not a whole number of coins"},
};

class CanonChecksTest : public ::testing::TestWithParam<BadCourt>
{};

TEST_P(CanonChecksTest, AnUnwinnableGoalIsReported)
{
    const std::string path = DeviceFixturePath("canon", "canon_fixture.tmj");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Only the goalScore entry is swapped, the canon's other properties stay. The pattern wants
    // name, type and value in this order and the value 10, so the assertion below fails if the
    // fixture changes or cannot be read, instead of testing an unaltered map.
    const std::regex goal(R"(\{\s*"name":"goalScore",\s*"type":"int",\s*"value":10\s*\})");
    const std::string broken = std::regex_replace(text.str(), goal, GetParam().properties);
    ASSERT_NE(broken, text.str());
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    const Gribo::LevelReadResult read = Gribo::ReadLevelText(broken, path, registry);
    EXPECT_NE(read.m_report.Text().find(std::string("object 2 (Canon) ") + GetParam().line),
              std::string::npos)
        << read.m_report.Text();
}

INSTANTIATE_TEST_SUITE_P(Goals, CanonChecksTest, ::testing::ValuesIn(kBadCourts));

} // namespace
} // namespace devices_test
