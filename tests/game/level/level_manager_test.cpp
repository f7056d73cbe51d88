// The level controller in a small level: the entry, the goal counters and the victory they decide,
// a replay of a finished level, the character found, and the deferred write of both save files.
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/level/level_manager.h"
#include "game/progress/level_played_data.h"
#include "game/progress/player_data.h"
#include "tests/game/level/level_world.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace level_test {
namespace {

using Gribo::CharacterToFind;
using Gribo::LevelManager;
using DataType = LevelManager::DataType;

// Reads the looping source that LevelWorld::Build hands to the scene's own AudioManager. A scene
// without "Audio/Other" makes Object throw, so the test fails there instead of reading a null
// pointer.
bool MusicPlaying(const LevelWorld& world)
{
    return world.Object("Audio/Other").GetComponent<engine::AudioSource>()->IsPlaying();
}

// Follows the entry on the clock that Build sets up: 0.5 s before play is released and 0.1 s
// between items. The checks sit on both sides of the release, so a delay that is too short fails
// as surely as one that is too long.
TEST(LevelManager, EntryPlaysTheMusicThenReleasesPlayAndBringsTheCountersAndThePauseButtonIn)
{
    LevelSetup decl;
    decl.totalPoints = 3;
    decl.portalsTotal = 1;
    decl.counters = {DataType::Score, DataType::Portal};
    LevelWorld world(decl);
    world.Load();
    int canStart = 0;
    // Locals are destroyed in reverse order, so the subscription goes before the counter that its
    // lambda refers to.
    engine::Subscription started = LevelManager::m_onLevelCanStart.Subscribe([&] { ++canStart; });
    EXPECT_EQ(world.CounterText(DataType::Score), "0");

    world.AnnounceEntry();
    world.game.Step();
    EXPECT_TRUE(MusicPlaying(world));
    // At 60 frames a second this makes 1 + 24 = 25 frames, about 0.42 s and still inside the 0.5 s
    // delay. The next 12 frames bring it to about 0.62 s, just past it.
    world.StepSeconds(0.4);
    EXPECT_EQ(canStart, 0) << "the start delay runs";
    world.StepSeconds(0.2);
    EXPECT_EQ(canStart, 1);
    EXPECT_FALSE(world.ObjectActive("PlayerCanvas/Pause"));
    world.StepSeconds(0.5);
    EXPECT_TRUE(world.ObjectActive("PlayerCanvas/Pause"));
    EXPECT_FALSE(world.CounterIn(DataType::Score, "Hidden"));
    EXPECT_FALSE(world.CounterIn(DataType::Score, "ComingChallengeDone"));
    // Checked a second time because the event must be raised once per entry, and the counters and
    // the button come in after it.
    EXPECT_EQ(canStart, 1);
}

// One level layout with the outcome expected of it. The goals in force are those listed in
// counters; a total whose type has no counter there does not take part.
struct GoalCase
{
    // Becomes part of the gtest test name, so it must be unique and hold only letters and digits.
    const char* name;
    std::vector<DataType> counters;
    int totalPoints;
    int portalsTotal;
    std::vector<CoinSetup> coins;
    std::vector<PortalSetup> portals;
    bool victory;
};

class LevelGoals : public ::testing::TestWithParam<GoalCase>
{};

// Rolls the ball through all the coins, then reads victory from three effects that must agree: the
// panel is up, time is stopped and the music is silent. Without victory all three must be as they
// were during play.
TEST_P(LevelGoals, VictoryOnlyWhenEveryCounterIsExactlyReached)
{
    const GoalCase& c = GetParam();
    LevelSetup decl;
    decl.counters = c.counters;
    decl.totalPoints = c.totalPoints;
    decl.portalsTotal = c.portalsTotal;
    decl.coins = c.coins;
    decl.portals = c.portals;
    LevelWorld world(decl);
    world.Load();
    world.AnnounceEntry();
    int points = 0;
    // The sum is the score after the last coin. RollUntil waits for exactly this value, so a coin
    // counted twice makes the wait run out and the assertion fail.
    for (const CoinSetup& coin : c.coins)
    {
        points += coin.points;
    }
    // The last coin lies beyond every portal that is to be found.
    ASSERT_TRUE(world.RollUntil([&] { return world.Score() == points; }));
    // One second outlasts the 0.5 s that Build sets as the delay before the victory panel. A
    // shorter wait would make the cases without victory pass for the wrong reason.
    world.StepSeconds(1.0);
    EXPECT_EQ(world.ObjectActive("PlayerCanvas/VictoryPanel"), c.victory);
    EXPECT_EQ(world.game.Engine().GetTime().TimeScale(), c.victory ? 0.0f : 1.0f);
    EXPECT_EQ(MusicPlaying(world), !c.victory);
}

// Coins are {id, x, points} and portals {id, x, target level}; the ball comes from the low x side.
// In the first case 1 + 2 = 3 meets the total, and the two portals asked for are ignored as no
// counter shows them. In the second the score goes from 1 to 3 and skips the total of 2. In the
// last the portal at -1.5 is taken between the coins at -3 and 0, so the final coin completes both
// goals.
const GoalCase kGoalCases[] = {
    {"LastCoinPointWinsALevelWithOnlyAScoreCounter",
     {DataType::Score},
     3,
     2,
     {{1, -3.0f, 1}, {2, 0.0f, 2}},
     {{1, 4.0f, 1}},
     true},
    {"AScorePastTheTotalIsNoVictory", {DataType::Score}, 2, 0, {{1, -3.0f, 1}, {2, 0.0f, 2}}, {}, false},
    {"ScoreReachedWithAPortalMissing",
     {DataType::Score, DataType::Portal},
     3,
     1,
     {{1, -3.0f, 1}, {2, 0.0f, 2}},
     {},
     false},
    {"ScoreAndPortalsReached",
     {DataType::Score, DataType::Portal},
     3,
     1,
     {{1, -3.0f, 1}, {2, 0.0f, 2}},
     {{1, -1.5f, 1}},
     true},
};
INSTANTIATE_TEST_SUITE_P(LevelManager, LevelGoals, ::testing::ValuesIn(kGoalCases),
                         [](const ::testing::TestParamInfo<GoalCase>& test) {
                             return std::string(test.param.name);
                         });

// A missing counter must not cut the collection short: the portal score, the record of the target
// level, the found mark and the save are all checked after the log message.
TEST(LevelManager, AScoreForADataTypeWithoutACounterIsReportedAndTheRestOfTheCollectionHappens)
{
    LevelSetup decl;
    decl.totalPoints = 5;
    decl.portals = {{1, -3.0f, 2}};
    LevelWorld world(decl);
    testing_support::LogCapture log;
    world.Load();
    // The ball (radius 0.25) touches the portal's trigger (radius 0.3) from about x = -3.55, so at
    // -2.0 the portal has been met and left behind.
    world.RollPast(-2.0f);
    EXPECT_LOG(log, "level", "a Portal score arrived but the level has no Portal counter");
    EXPECT_EQ(world.Manager().p_currentLevel()->p_scorePortals(), 1);
    EXPECT_NE(world.Player().GetLevelByNumber(2), nullptr);
    EXPECT_TRUE(world.Object("Portals/Portal 1/MarkFound").ActiveSelf());
    EXPECT_TRUE(world.Manager().p_isSaveSequenceStarted());
}

// The stored score already equals the total before the level loads. The goal must therefore count
// as reached from the start, without setting off the victory that reaching it during play would
// bring.
TEST(LevelManager, ReplayingAFinishedLevelBringsTheCountersInDoneAndNeverShowsTheVictoryPanel)
{
    LevelSetup decl;
    decl.totalPoints = 3;
    LevelWorld world(decl);
    // The record has to be changed before Load, because the counter text and m_isVictory are
    // checked straight after it, before any entry is announced.
    const std::shared_ptr<Gribo::PlayerData::Level> record = world.Player().GetLevelByNumber(0);
    record->p_score(3);
    record->p_isReset(false);
    world.Load();
    EXPECT_EQ(world.CounterText(DataType::Score), "3");
    EXPECT_TRUE(world.Manager().p_elements()[0].m_isVictory);

    world.AnnounceEntry();
    world.StepSeconds(0.65);
    // Either state passes, so the check does not hang on the exact length of the incoming clip.
    EXPECT_TRUE(world.CounterIn(DataType::Score, "ComingChallengeDone") ||
                world.CounterIn(DataType::Score, "Done"));
    // Two seconds are well beyond the 0.5 s victory delay, so a panel that was wrongly scheduled
    // would be up by now.
    world.StepSeconds(2.0);
    EXPECT_FALSE(world.ObjectActive("PlayerCanvas/VictoryPanel"));
    EXPECT_EQ(world.game.Engine().GetTime().TimeScale(), 1.0f);
}

// The portal goal stays open, so victory does not step in and the Score counter can be watched
// alone. The Portal counter must remain in its plain state.
TEST(LevelManager, AScoreReachingTheGoalPlaysChallengeDoneAfterTheGainPoint)
{
    LevelSetup decl;
    decl.totalPoints = 1;
    decl.portalsTotal = 1;
    decl.counters = {DataType::Score, DataType::Portal};
    decl.coins = {{1, -3.0f, 1}};
    LevelWorld world(decl);
    world.Load();
    world.AnnounceEntry();
    // Lets the counters finish coming in first, so that the states read later come from the coin
    // and not from the entry.
    world.StepSeconds(1.0);
    world.RollPast(-2.5f);
    // Twice the 0.3 s that Build gives the gain-point animation, which has to end before the done
    // state may follow.
    world.StepSeconds(0.6);
    EXPECT_TRUE(world.CounterIn(DataType::Score, "ChallengeDone") ||
                world.CounterIn(DataType::Score, "Done"));
    EXPECT_TRUE(world.CounterIn(DataType::Portal, "Shown"));
}

struct CharacterCase
{
    const char* name;
    CharacterToFind character;
    // Getter of the flag expected to change, or null for a character that has none. The test must
    // check for null before calling through it.
    bool (Gribo::PlayerData::*flag)() const;
    bool found;
};

class CharacterBase : public ::testing::TestWithParam<CharacterCase>
{};

// Raises the touch through the static trigger, so no ball has to roll. The save starts in all
// cases, even when no flag is set and no victory follows.
TEST_P(CharacterBase, TouchedSetsTheLevelsCharacterFound)
{
    const CharacterCase& c = GetParam();
    LevelSetup decl;
    decl.characterToFind = c.character;
    decl.counters = {DataType::Character};
    LevelWorld world(decl);
    world.Load();
    LevelManager::TriggerOnTouchedCharacterBase();
    if (c.flag != nullptr)
    {
        EXPECT_EQ((world.Player().*c.flag)(), c.found);
    }
    const Gribo::PlayerData& player = world.Player();
    // Each bool adds 0 or 1, so the sum is the number of flags set. It catches a second flag set
    // along with the right one, which the check through the getter would miss.
    const int flags =
        player.p_harvesterFound() + player.p_hammerFound() + player.p_triggerFound() + player.p_superFound();
    EXPECT_EQ(flags, c.found ? 1 : 0);
    EXPECT_EQ(world.Manager().p_elements()[0].m_isVictory, c.found);
    EXPECT_TRUE(world.Manager().p_isSaveSequenceStarted());
    world.StepSeconds(1.0);
    EXPECT_EQ(world.ObjectActive("PlayerCanvas/VictoryPanel"), c.found);
}

const CharacterCase kCharacterCases[] = {
    {"NoneSetsNoFlag", CharacterToFind::None, nullptr, false},
    {"TutorialSetsNoFlag", CharacterToFind::Tutorial, nullptr, false},
    {"Harvester", CharacterToFind::Harvester, &Gribo::PlayerData::p_harvesterFound, true},
    {"Hammer", CharacterToFind::Hammer, &Gribo::PlayerData::p_hammerFound, true},
    {"Trigger", CharacterToFind::Trigger, &Gribo::PlayerData::p_triggerFound, true},
    {"Super", CharacterToFind::Super, &Gribo::PlayerData::p_superFound, true},
};
INSTANTIATE_TEST_SUITE_P(LevelManager, CharacterBase, ::testing::ValuesIn(kCharacterCases),
                         [](const ::testing::TestParamInfo<CharacterCase>& test) {
                             return std::string(test.param.name);
                         });

/// Counts the files written (each write ends with a rename over the old file).
class CountingDisk : public Gribo::SaveFileDisk
{
public:
    // Bare file names in the order of the renames. Repeats are kept, so the size shows how many
    // writes took place.
    std::vector<std::string> m_written;

protected:
    // Notes the name before passing the call on, so a rename that fails is listed too. A path
    // "a/b/PlayerData.dat" gives "PlayerData.dat"; without a slash, npos + 1 wraps to 0 and the
    // whole string is kept.
    Gribo::Status Rename(const std::string& from, const std::string& to) override
    {
        m_written.push_back(to.substr(to.find_last_of('/') + 1));
        return SaveFileDisk::Rename(from, to);
    }
};

// Owns both stores outside the level, writing through one shared disk so that their order can be
// compared. A LevelWorld made in a test body is destroyed before these members, so a save written
// during its shutdown still finds them alive.
class LevelSave : public ::testing::Test
{
protected:
    LevelSave()
        : disk(std::make_shared<CountingDisk>()),
          playerData(std::make_unique<Gribo::PlayerData>(Gribo::PlayerData::Settings{}, disk)),
          levelPlayedData(std::make_unique<Gribo::LevelPlayedData>(Gribo::LevelPlayedData::Settings{}, disk))
    {}

    // The three coins give 3 points of 10, so no victory comes to stop time in the middle of a
    // save test. The level gets raw pointers; the fixture keeps ownership.
    LevelSetup ThreeCoins()
    {
        LevelSetup decl;
        decl.totalPoints = 10;
        decl.coins = {{1, -4.0f, 1}, {2, -3.5f, 1}, {3, -3.0f, 1}};
        decl.playerData = playerData.get();
        decl.levelPlayedData = levelPlayedData.get();
        return decl;
    }

    std::shared_ptr<CountingDisk> disk;
    std::unique_ptr<Gribo::PlayerData> playerData;
    std::unique_ptr<Gribo::LevelPlayedData> levelPlayedData;
};

TEST_F(LevelSave, ABurstOfCollectionsIsWrittenOnceOneRealSecondAfterTheLastEvenWithTimeStopped)
{
    LevelWorld world(ThreeCoins());
    world.Load();
    ASSERT_EQ(disk->m_written, std::vector<std::string>{"LevelPlayedData0.dat"})
        << "a first play starts empty";
    // Drops the write made by loading, so the list holds just what the collections cause.
    disk->m_written.clear();

    ASSERT_TRUE(world.RollUntil([&] { return world.Score() == 3; }));
    // With the time scale at zero, a delay counted in game time would never end and the loop below
    // would run to its limit.
    world.game.Engine().GetTime().SetTimeScale(0.0f);
    // The third coin was taken in the last frame; the write comes one real second later.
    int framesToWrite = 0;
    // The limit of 200 frames turns a write that never comes into a failed check instead of an
    // endless loop.
    while (disk->m_written.empty() && framesToWrite < 200)
    {
        world.game.Step();
        ++framesToWrite;
    }
    EXPECT_EQ(disk->m_written, (std::vector<std::string>{"LevelPlayedData0.dat", "PlayerData.dat"}));
    // One second is 60 frames; one frame of slack on either side allows for where in the frame the
    // delay starts and ends.
    EXPECT_GE(framesToWrite, 59);
    EXPECT_LE(framesToWrite, 61);
    world.StepSeconds(2.0);
    EXPECT_EQ(disk->m_written.size(), 2u) << "one write per burst";

    // Reads the files back through new objects, so the values come from the disk and not from the
    // stores that the level was using.
    const std::string folder = world.game.DataFolder().Path();
    Gribo::LevelPlayedData onDisk;
    onDisk.Init(0, false, folder);
    EXPECT_EQ(onDisk.m_grabbedCoins, (std::vector<std::int32_t>{1, 2, 3}));
    Gribo::PlayerData playerOnDisk;
    playerOnDisk.InitSaveFile(folder);
    ASSERT_NE(playerOnDisk.GetLevelByNumber(0), nullptr);
    EXPECT_EQ(playerOnDisk.GetLevelByNumber(0)->p_score(), 3);
    EXPECT_FALSE(playerOnDisk.GetLevelByNumber(0)->p_isReset());
}

// Unload takes at most 10 frames, far less than the one second of delay, so the write must come
// from leaving the level and not from the timer.
TEST_F(LevelSave, ASavePendingWhenTheLevelIsLeftIsWrittenThen)
{
    LevelWorld world(ThreeCoins());
    world.Load();
    disk->m_written.clear();
    ASSERT_TRUE(world.RollUntil([&] { return world.Score() == 1; }));
    world.Unload();
    EXPECT_EQ(disk->m_written, (std::vector<std::string>{"LevelPlayedData0.dat", "PlayerData.dat"}));
    Gribo::LevelPlayedData onDisk;
    onDisk.Init(0, false, world.game.DataFolder().Path());
    EXPECT_EQ(onDisk.m_grabbedCoins, std::vector<std::int32_t>{1});
}

// Both counter objects get the same name and path. A goal left behind by the duplicate would never
// be reached, so the victory at the end shows that it is not counted.
TEST(LevelManager, ASecondCounterOfOneDataTypeIsLeftOutAndTheOthersStillWork)
{
    LevelSetup decl;
    decl.totalPoints = 2;
    decl.counters = {DataType::Score, DataType::Score};
    decl.coins = {{1, -3.0f, 2}};
    LevelWorld world(decl);
    testing_support::LogCapture log;
    world.Load();
    EXPECT_LOG(log, "level", "two goal counters show Score");
    // Build writes "?" into the label, so "0" proves that the manager has taken over this counter.
    EXPECT_EQ(world.CounterText(DataType::Score), "0");
    ASSERT_TRUE(world.RollUntil([&] { return world.Score() == 2; }));
    world.StepSeconds(1.0);
    EXPECT_TRUE(world.ObjectActive("PlayerCanvas/VictoryPanel"));
}

// Uses a bare scene instead of LevelWorld, whose Build always supplies level data.
TEST(LevelManager, AMissingLevelDescriptionIsReportedAndNothingIsCounted)
{
    testing_support::HeadlessGame game;
    engine::Scene& scene = game.Engine().CreateScene("Bare");
    testing_support::LogCapture log;
    auto& manager = scene.CreateObject("Level").AddComponent<LevelManager>(LevelManager::Settings{});
    game.Step();
    EXPECT_LOG(log, "level", "<b>LevelManager > </b> _levelData est null.");
    manager.AddToScoreCoins(3);
    manager.SaveDataToFiles();
    // Seventy frames pass the one-second save delay, so a deferred write started above would have
    // run by now, with no level behind it.
    game.Step(70);
    EXPECT_EQ(manager.p_currentLevel(), nullptr);
}

} // namespace
} // namespace level_test
