// An island's set-up from the level's description and the player's record: the totals and scores,
// a rosette for each reached goal, and the trophy with the victory colours once every goal is.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/map/island.h"
#include "game/map/island_look.h"
#include "game/progress/level_data.h"
#include "game/progress/player_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using Content = Island::Content;

// The first three fields describe the level, the next three the player's record, and the three
// flags before the reason say what the island should show.
struct SetupCase
{
    int totalPoints;
    int portalsTotal;
    CharacterToFind offered;
    int score;
    int portals;
    bool harvesterFound;
    bool coinRosette;
    bool portalRosette;
    bool trophy;
    const char* reason;
};

// A goal is reached only when record and total are equal: 15 of 15 is, 16 of 15 is not, and
// neither is 1 portal of 2. The trophy needs every goal, so a missing character withholds it
// although both rosettes count. The last two rows have no portals; they expect true because
// Rosette takes a goal without a display as reached.
const SetupCase kSetups[] = {
    {15, 1, CharacterToFind::None, 15, 1, false, true, true, true, "both goals reached: rosettes and trophy"},
    {15, 1, CharacterToFind::None, 16, 1, false, false, true, false,
     "a score above the total is not reached"},
    {15, 2, CharacterToFind::None, 15, 1, false, true, false, false, "one portal still to find"},
    {10, 0, CharacterToFind::Harvester, 10, 0, false, true, true, false,
     "the level's character not found yet"},
    {10, 0, CharacterToFind::Harvester, 10, 0, true, true, true, true, "its character found too: the trophy"},
};

class IslandSetupTest : public testing_support::EngineTest, public ::testing::WithParamInterface<SetupCase>
{
protected:
    // Builds the island from a level description and keeps data and look in the fixture, where the
    // tests read them afterwards. The data must be set first, since the look is made from it.
    Island& Make(const LevelData::Settings& level)
    {
        engine::SceneObject& root = scene.CreateObject("Island");
        data = std::make_shared<const LevelData>(level);
        look = MakeIslandLook(root.GetTransform(), *data, engine::Color(0.5f, 0.8f, 1.0f, 0.25f));
        Island::Settings settings;
        settings.m_levelData = data;
        settings.m_playerData = &player;
        settings.m_infosGoalsList = look.m_goals;
        // The tests read the displays through look.m_goals and not through the island, so both
        // lists have to lead to the same scene objects.
        settings.m_go = root;
        settings.m_numberBlockRenderer = look.m_numberBlock;
        settings.m_tropheObject = look.m_trophy;
        settings.m_victoryColorFace = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        settings.m_victoryColorSide = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        Island& island = root.AddComponent<Island>(std::move(settings));
        // The island starts hidden, so only Init can be the cause when a test finds it active.
        root.SetActive(false);
        return island;
    }
    // Gives the first display of that kind, or null if the level has none. The pointer leads into
    // look.m_goals and is good until the next Make.
    const Island::InfosGoals* Goal(Content content) const
    {
        for (const Island::InfosGoals& goal : look.m_goals)
        {
            if (goal.m_content() == content)
            {
                return &goal;
            }
        }
        return nullptr;
    }
    // A reached goal swaps its display: the rosette is on and the player's number is off. A
    // display with both on does not count.
    bool Rosette(Content content) const
    {
        const Island::InfosGoals* goal = Goal(content);
        // A level without that goal has no display for it: nothing is left to reach.
        return goal == nullptr ||
               (goal->m_rosette()->ActiveSelf() && !goal->m_textPlayerGameObject()->ActiveSelf());
    }

    PlayerData player;
    std::shared_ptr<const LevelData> data;
    IslandLook look;
};

TEST_P(IslandSetupTest, ShowsTheGoalsTheirRosettesAndTheTrophy)
{
    const SetupCase& c = GetParam();
    LevelData::Settings level;
    level.m_sceneName = "Level01";
    level.m_totalPoints = c.totalPoints;
    level.m_portalsTotal = c.portalsTotal;
    level.m_characterToFind = c.offered;
    // The level number keeps its default in the settings, and the record filled in here is that of
    // level 0, which a new player already has.
    player.GetLevelByNumber(0)->p_score(c.score);
    player.GetLevelByNumber(0)->p_scorePortals(c.portals);
    player.p_harvesterFound(c.harvesterFound);
    Island& island = Make(level);
    island.Init();
    EXPECT_TRUE(island.GetObject().ActiveSelf()) << "a discovered level's island is set up";
    EXPECT_EQ(Goal(Content::Coin)->m_textTotal()->Text(), std::to_string(c.totalPoints));
    // The score's text is set even when the goal is reached and the rosette has taken its place.
    EXPECT_EQ(Goal(Content::Coin)->m_textPlayer()->Text(), std::to_string(c.score));
    EXPECT_EQ(Rosette(Content::Coin), c.coinRosette) << c.reason;
    EXPECT_EQ(Rosette(Content::Portal), c.portalRosette) << c.reason;
    EXPECT_EQ(look.m_trophy->ActiveSelf(), c.trophy) << c.reason;
    const auto materials = look.m_numberBlock->SharedMaterials();
    // Material 1 carries the face colour and material 2 the side colour. Comparing the match with
    // the trophy flag also checks that the victory colours are absent while a goal is open.
    EXPECT_EQ(materials[1]->GetMainColor() == engine::Color(1.0f, 0.0f, 0.0f, 1.0f), c.trophy);
    EXPECT_EQ(materials[2]->GetMainColor() == engine::Color(0.0f, 1.0f, 0.0f, 1.0f), c.trophy);
}

INSTANTIATE_TEST_SUITE_P(Goals, IslandSetupTest, ::testing::ValuesIn(kSetups));

// This shares the parameterized fixture but runs without a parameter, so neither it nor the
// helpers it uses may call GetParam.
TEST_F(IslandSetupTest, AnUndiscoveredLevelLeavesItsIslandHidden)
{
    LevelData::Settings level;
    // Levels count from 0, so number 4 goes with scene "Level05". The new player's record does not
    // hold it, hence the null current level below.
    level.m_level = 4;
    level.m_sceneName = "Level05";
    Island& island = Make(level);
    island.Init();
    EXPECT_FALSE(island.GetObject().ActiveSelf());
    EXPECT_EQ(island.p_currentLevel(), nullptr);
}

TEST_F(IslandSetupTest, ACharacterGoalOnALevelWithoutACharacterIsAnErrorAndNeverReached)
{
    // The capture has to exist before Init, which writes the message.
    testing_support::LogCapture logs;
    engine::SceneObject& root = scene.CreateObject("Island");
    engine::SceneObject& holder = scene.CreateObject("Goal", &root.GetTransform());
    engine::SceneObject& trophy = scene.CreateObject("Trophy", &root.GetTransform());
    // Switched off beforehand, so the last check shows that Init did not switch it on for a goal
    // that can't be reached.
    trophy.SetActive(false);
    Island::InfosGoals::Settings goal;
    goal.m_content = Content::Character;
    goal.m_gameObject = holder;
    Island::Settings settings;
    // Default settings name no character, while the one goal in the list asks for one; that
    // contradiction is what Init reports.
    settings.m_levelData = std::make_shared<const LevelData>(LevelData::Settings{});
    settings.m_playerData = &player;
    settings.m_infosGoalsList = {Island::InfosGoals(goal)};
    settings.m_tropheObject = trophy;
    Island& island = root.AddComponent<Island>(std::move(settings));
    island.Init();
    EXPECT_TRUE(logs.Contains(
        "map", "Ce niveau propose un Character alors que le type de Character n'est pas défini."));
    EXPECT_FALSE(trophy.ActiveSelf());
}

TEST_F(IslandSetupTest, AnIslandWithoutItsLevelSaysSo)
{
    testing_support::LogCapture logs;
    // With empty settings there is neither level data nor player data, so Init must report the
    // missing level without reading from it.
    Island& island = scene.CreateObject("Island").AddComponent<Island>(Island::Settings{});
    island.Init();
    EXPECT_TRUE(logs.Contains("map", "<b>Island</b> > LevelData est nécessaire."));
}

} // namespace
} // namespace Gribo
