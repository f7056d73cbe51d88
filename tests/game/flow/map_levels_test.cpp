// Going in and out of levels from the placeholder map: it lists the discovered levels as buttons
// named after their numbers, one starts its level behind the mask, and a level that cannot be
// played leaves the player on the map with the notice shown a few seconds and the map usable again.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_refusal_notice.h"
#include "game/progress/player_data.h"
#include "game/scenes/placeholder_scenes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;

class MapLevelsTest : public testing::Test
{
protected:
    MapLevelsTest()
    {
        // The first level is known to every player; 7 has no level file behind it.
        PlayerDataAsset(game.Engine()).DiscoverNewLevel(6);
    }

    bool MaskShown()
    {
        engine::SceneObject* mask = game.Find("MainUI", "TransitionCanvas/TransitionMask");
        return mask != nullptr && mask->ActiveSelf();
    }
    bool Arrived(State state)
    {
        return game.StepUntil([&] { return GameManager::GetCurrentState() == state && !MaskShown(); });
    }
    bool MapTakesPresses()
    {
        engine::SceneObject* controller = game.Find("Map", "Controller");
        return controller != nullptr && controller->GetComponent<PlaceholderScene>()->IsInteractive();
    }
    void ToTheMap()
    {
        ASSERT_TRUE(game.BootToHome());
        AddLevelRefusalNotice(*game.Find("MainUI", "MainUICanvas"));
        GameManager::StartTransition(State::Map);
        ASSERT_TRUE(Arrived(State::Map));
        ASSERT_TRUE(game.StepUntil([&] { return MapTakesPresses(); }));
        game.Step(30);
    }
    const LevelRefusalNotice& Notice()
    {
        return *game.Find("MainUI", "MainUICanvas")->GetComponent<LevelRefusalNotice>();
    }

    testing_support::HeadlessGame game;
};

TEST_F(MapLevelsTest, ListsTheDiscoveredLevelsAndStartsOneBehindTheMask)
{
    ToTheMap();
    engine::SceneObject* first = game.Find("Map", "MapCanvas/Card/BtnLevel1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(game.Find("Map", "MapCanvas/Card/BtnLevel7"), nullptr);
    const auto* title = game.Find("Map", "MapCanvas/Card/Title1");
    ASSERT_NE(title, nullptr) << "the catalogue gives the first level a title";
    EXPECT_FALSE(title->GetComponent<engine::TextLabel>()->Text().empty());

    game.Click(*first);
    ASSERT_TRUE(Arrived(State::Level));
    EXPECT_EQ(game.Engine().FindScene("Map"), nullptr);
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Level01");
    EXPECT_FALSE(Notice().IsShown());
}

TEST_F(MapLevelsTest, ALevelThatCannotBePlayedLeavesTheMapUsableWithANotice)
{
    ToTheMap();
    testing_support::LogCapture logs;
    game.Click(*game.Find("Map", "MapCanvas/Card/BtnLevel7"));
    ASSERT_TRUE(game.StepUntil([&] { return Notice().IsShown(); }));
    EXPECT_LOG(logs, "flow", "no level scene of this name");
    ASSERT_TRUE(Arrived(State::Map));
    EXPECT_TRUE(game.StepUntil([&] { return MapTakesPresses(); }));
    EXPECT_NE(game.Engine().FindScene("Map"), nullptr);

    // Gone after its few seconds; the map's buttons still work.
    EXPECT_TRUE(game.StepUntil([&] { return !Notice().IsShown(); }, 60 * 5));
    game.Click(*game.Find("Map", "MapCanvas/Card/BtnLevel1"));
    EXPECT_TRUE(Arrived(State::Level));
}

} // namespace
} // namespace Gribo
