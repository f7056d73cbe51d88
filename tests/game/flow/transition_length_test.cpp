// How long the player waits between screens, in frames of 1/60 s: from the press that asks for the
// next screen to the first frame in which that screen takes presses. Each wait must read as a
// transition (the mask is seen covering) and stay short.
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/render/camera.h"
#include "game/flow/game_manager.h"
#include "game/map/island.h"
#include "game/map/map_manager.h"
#include "game/menus/ui_home.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;

// About a second at 60 frames per second (the press itself takes a quarter of it): the longest a
// player should wait for the home screen.
constexpr int kLongestWait = 66;
// A change of state behind the mask waits 0.35 s more: the mask uncovers that long after the new
// scene has arrived, a point the stored level plays rely on (the mask draws a random number there,
// between the level's own draws).
constexpr int kLongestMaskedWait = kLongestWait + 21;

class TransitionLengthTest : public testing::Test
{
protected:
    bool MaskShown()
    {
        engine::SceneObject* mask = game.Find("MainUI", "TransitionCanvas/TransitionMask");
        return mask != nullptr && mask->ActiveSelf();
    }
    bool HomeTakesPresses()
    {
        engine::SceneObject* home = game.Find("MainUI", "MainUICanvas/Home");
        auto* uiHome = home != nullptr ? home->GetComponent<UIHome>() : nullptr;
        return uiHome != nullptr && uiHome->IsButtonInteractive();
    }
    // Frames from now until the condition holds, noting whether the mask showed on the way.
    int FramesUntil(const std::function<bool()>& condition)
    {
        int frames = 0;
        maskSeen = false;
        const bool reached = game.StepUntil(
            [&] {
                ++frames;
                maskSeen = maskSeen || MaskShown();
                return condition();
            },
            600);
        return reached ? frames : -1;
    }
    /// A left click where the main camera sees the island's tap volume.
    void Tap(const Island& island)
    {
        const engine::Camera* camera = engine::Camera::Main(game.Engine());
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(island.GetTransformPosition() + engine::Vector3(0.0f, 0.9f, 0.0f));
        game.ClickAt({screen.x, static_cast<float>(game.Platform().ScreenHeight()) - screen.y});
    }

    testing_support::HeadlessGame game;
    bool maskSeen = false;
};

TEST_F(TransitionLengthTest, BootToHomeThenHomeToTheMapThenTheMapToALevelEachTakeAboutASecond)
{
    ASSERT_NE(game.Start("Boot"), nullptr);
    engine::SceneObject* play = game.Find("Boot", "BootCanvas/BtnPlay");
    ASSERT_TRUE(game.StepUntil([&] { return play->ActiveInHierarchy(); }));
    game.Step(30);
    game.Click(*play);
    const int bootToHome = FramesUntil([&] { return HomeTakesPresses(); });
    EXPECT_GT(bootToHome, 0);
    EXPECT_LE(bootToHome, kLongestWait) << "boot to home";

    game.Click(*game.Find("MainUI", "MainUICanvas/Home/BtnMap"));
    const int homeToMap = FramesUntil([] { return MapManager::IsInteractable(); });
    EXPECT_TRUE(maskSeen) << "home to the map goes behind the mask";
    EXPECT_GT(homeToMap, 0);
    EXPECT_LE(homeToMap, kLongestMaskedWait) << "home to the map";

    engine::SceneObject* island = game.Find("Map", "Islands/Island1");
    ASSERT_NE(island, nullptr);
    game.Step(40);                        // the islands near the camera have come in
    Tap(*island->GetComponent<Island>()); // the first tap reveals it
    game.Step(60);
    Tap(*island->GetComponent<Island>());
    // The level is shown once the mask has gone; its own entry (the counters, the ball's release)
    // follows on its own clock.
    const int mapToLevel =
        FramesUntil([&] { return GameManager::GetCurrentState() == State::Level && !MaskShown(); });
    EXPECT_TRUE(maskSeen) << "the map to a level goes behind the mask";
    EXPECT_GT(mapToLevel, 0);
    EXPECT_LE(mapToLevel, kLongestMaskedWait) << "the map to a level";
}

} // namespace
} // namespace Gribo
