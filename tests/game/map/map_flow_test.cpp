// The world map in the running game: it opens from home, shows the islands of the discovered
// levels only, and a tap on an island reveals it, refuses it or launches its level.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/render/camera.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_refusal_notice.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/map/island.h"
#include "game/map/map_manager.h"
#include "game/progress/player_data.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;

// Each test boots the whole game to home, travels to the map and acts on it through clicks, then
// watches the global game state, the loaded scenes and the player data. Changes to the player data
// or the level catalogue are made before ToTheMap, so that the map opens with them. Tap turns an
// island's place in the world into a click on the screen, and Arrived waits out the transition
// that follows. The refusal of an unknown level is the exception: it calls MapManager directly
// with a name that no island carries.
class MapFlowTest : public testing::Test
{
protected:
    PlayerData& Player() { return PlayerDataAsset(game.Engine()); }

    // A mask that is not found counts as not shown.
    bool MaskShown()
    {
        engine::SceneObject* mask = game.Find("MainUI", "TransitionCanvas/TransitionMask");
        return mask != nullptr && mask->ActiveSelf();
    }
    // The state alone is not enough, since the transition mask may still cover the screen after it
    // has changed. The limit is 900 frames, 15 seconds at 60 a second.
    bool Arrived(State state)
    {
        return game.StepUntil([&] { return GameManager::GetCurrentState() == state && !MaskShown(); }, 900);
    }
    // Returns void because ASSERT needs that; a failed ASSERT leaves this helper only, not the
    // test that called it.
    void ToTheMap()
    {
        ASSERT_TRUE(game.BootToHome());
        GameManager::StartTransition(State::Map);
        ASSERT_TRUE(Arrived(State::Map));
        ASSERT_TRUE(game.StepUntil([] { return MapManager::IsInteractable(); }));
        game.Step(40); // the islands near the camera have come in
    }
    // Levels count from 0 and the island objects from 1, so level 5 is "Islands/Island6". Gives
    // null when the scene has no such island.
    Island* IslandOf(int level)
    {
        engine::SceneObject* object = game.Find("Map", "Islands/Island" + std::to_string(level + 1));
        return object != nullptr ? object->GetComponent<Island>() : nullptr;
    }
    /// A left click where the main camera sees the island's tap volume.
    void Tap(const Island& island)
    {
        const engine::Camera* camera = engine::Camera::Main(game.Engine());
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(island.GetTransformPosition() + engine::Vector3(0.0f, 0.9f, -0.3f));
        // The camera measures y from the bottom of the screen and the click from the top, hence
        // the flip: on a screen 720 high, a y of 500 becomes 220.
        game.ClickAt({screen.x, static_cast<float>(game.Platform().ScreenHeight()) - screen.y});
        game.Step();
    }

    testing_support::HeadlessGame game;
};

TEST_F(MapFlowTest, OnlyTheDiscoveredLevelsHaveTheirIslandShownAndTheCameraOpensOnTheFirst)
{
    ToTheMap();
    Island* first = IslandOf(0);
    Island* second = IslandOf(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << "every level of the catalogue has its island";
    EXPECT_TRUE(first->GetObject().ActiveSelf());
    EXPECT_FALSE(second->GetObject().ActiveSelf()) << "level 2 is not discovered yet";
    EXPECT_EQ(first->p_state(), ICheckDistance::State::Visible);
    const engine::SceneObject* target = game.Find("Map", "CameraTarget");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetTransform().Position(), first->GetTransformPosition())
        << "the last played level is 0: the camera opens on its island";
}

TEST_F(MapFlowTest, AFirstTapOnALevelFoundThroughAPortalRevealsItAndTheSecondLaunchesIt)
{
    ToTheMap();
    Island* first = IslandOf(0);
    ASSERT_NE(first, nullptr);
    // Two separate flags are at work: the level is discovered, so its island stands on the map,
    // but it is not yet revealed there.
    ASSERT_FALSE(first->p_currentLevel()->p_discoveredOnMap());
    Tap(*first);
    EXPECT_TRUE(first->p_currentLevel()->p_discoveredOnMap()) << "revealed, and saved";
    // A second of frames, so that a launch delayed by the island would show up before the state is
    // checked.
    game.Step(60);
    EXPECT_EQ(GameManager::GetCurrentState(), State::Map) << "a reveal launches nothing";

    Tap(*first);
    EXPECT_TRUE(game.StepUntil([] { return !MapManager::IsInteractable(); }, 60))
        << "once the level is asked for, after the island's delay, the map takes no taps";
    ASSERT_TRUE(Arrived(State::Level));
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Level01");
    EXPECT_EQ(game.Engine().FindScene("Map"), nullptr);
    EXPECT_EQ(Player().p_playedLevel(), 0);
}

TEST_F(MapFlowTest, ALevelThatNeedsAMissingCharacterRefusesWithTheErrorClip)
{
    // Level 6 of this run needs the Hammer; the player has seen its island and not found the Hammer.
    auto& assets = game.Engine().GetAssets();
    // Added before the map opens, because the map gives an island to the levels the catalogue
    // holds at that time.
    assets.Find<LevelCatalogue>(kLevelCatalogueAsset)
        ->AddFile(std::string(GRIBO_SOURCE_DIR) + "/tests/game/map/fixtures/needs_hammer.tmj",
                  *assets.Find<PrefabRegistry>(kPrefabRegistryAsset));
    Player().DiscoverNewLevel(5);
    // Already revealed, so the single tap below asks for the level instead of being spent on the
    // reveal.
    Player().GetLevelByNumber(5)->p_discoveredOnMap(true);
    // The map's camera opens on the last played level, which brings this island into view for the
    // tap.
    Player().p_playedLevel(5);
    ToTheMap();
    Island* second = IslandOf(5);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->GetObject().ActiveSelf());
    Tap(*second);
    // Longer than the 60 frames within which an accepted tap must ask for its level in the test
    // above, so a launch would have begun by now.
    game.Step(90);
    EXPECT_EQ(GameManager::GetCurrentState(), State::Map) << "refused: the level does not start";
    EXPECT_EQ(Player().p_playedLevel(), 5);
    const auto* source = second->GetObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "error");
    EXPECT_TRUE(game.Find("Map", "Islands/Island6/Body/RequiredSign")->ActiveSelf())
        << "the sign tells which character is missing";
}

TEST_F(MapFlowTest, TheHomeButtonLeavesTheMapForHome)
{
    ToTheMap();
    engine::SceneObject* home = game.Find("Map", "MapCanvas/BtnHome");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->ActiveSelf());
    game.Click(*home);
    game.Step();
    // One frame after the click the map already refuses taps, long before home has arrived.
    EXPECT_FALSE(MapManager::IsInteractable());
    ASSERT_TRUE(Arrived(State::Home));
    EXPECT_EQ(game.Engine().FindScene("Map"), nullptr);
}

TEST_F(MapFlowTest, ALevelThatCannotBePlayedLeavesTheMapUsableWithANotice)
{
    ToTheMap();
    // Must exist before the call below, or the message could be logged before anything listens.
    testing_support::LogCapture logs;
    MapManager::IslandInteract("NoSuchLevel");
    const auto& notice = *game.Find("MainUI", "MainUICanvas")->GetComponent<LevelRefusalNotice>();
    ASSERT_TRUE(game.StepUntil([&] { return notice.IsShown(); }));
    EXPECT_LOG(logs, "flow", "no level scene of this name");
    // The refused launch has to end back in the map state with the mask gone, not under a covered
    // screen.
    ASSERT_TRUE(Arrived(State::Map));
    EXPECT_TRUE(game.StepUntil([] { return MapManager::IsInteractable(); }));
    EXPECT_NE(game.Engine().FindScene("Map"), nullptr);

    // Gone after its few seconds; the islands still work.
    EXPECT_TRUE(game.StepUntil([&] { return !notice.IsShown(); }, 60 * 5));
    Island* first = IslandOf(0);
    // Two taps are needed, as this level is not revealed yet: the first reveals it and the second
    // launches it.
    Tap(*first);
    Tap(*first);
    EXPECT_TRUE(Arrived(State::Level));
}

} // namespace
} // namespace Gribo
