// The scene loader on the boot scene, with a stand-in scene to load: the overlay's waits, the order
// of activation and announcement, unloading, and a name the build does not contain.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/flow/loader.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using testing_support::HeadlessGame;

constexpr const char* kProbeScene = "Probe";

class LoaderTest : public testing::Test
{
protected:
    LoaderTest()
    {
        game.Engine().GetSceneRegistry().Register(kProbeScene,
                                                  [](engine::Scene& scene) { scene.CreateObject("Thing"); });
        game.Start("Boot");
        game.Step();
        overlay = game.Find("Boot", "LoadingCanvas");
        _ready = Loader::m_onReadyToActivate.Subscribe([this] {
            engine::Scene* active = game.Engine().ActiveScene();
            // An announcement made with no active scene, or with one still loading, is recorded as
            // an empty name. It then fails the comparison with the probe's name instead of going
            // unnoticed.
            activeAtReady.push_back(active != nullptr && active->IsLoaded() ? active->Name() : "");
        });
    }

    HeadlessGame game;
    // Not owned: it points into the Boot scene, which the tests keep loaded while the probe scene
    // comes and goes.
    engine::SceneObject* overlay = nullptr;
    std::vector<std::string> activeAtReady;

private:
    engine::Subscription _ready;
};

TEST_F(LoaderTest, TheOverlayStaysForBothWaitsAndTheArrivalIsAnnouncedOnceTheSceneIsActive)
{
    const double start = game.GameSeconds();
    Loader::LoadScene(kProbeScene);
    EXPECT_TRUE(overlay->ActiveSelf());
    ASSERT_TRUE(game.StepUntil([&] { return !overlay->ActiveSelf(); }));
    // The boot scene's authored waits: 0.05 s before the load, 0.1 s after it.
    EXPECT_GE(game.GameSeconds() - start, 0.05 + 0.1 - 1e-6) << "a fast load still shows both waits";
    // The overlay goes first and the announcement follows: in the frame where the overlay is first
    // seen off, nothing may have been announced.
    EXPECT_TRUE(activeAtReady.empty());
    ASSERT_TRUE(game.StepUntil([&] { return !activeAtReady.empty(); }));
    EXPECT_EQ(activeAtReady, std::vector<std::string>{kProbeScene});
}

TEST_F(LoaderTest, UnloadSavedSceneRemovesTheLastLoadedSceneOnce)
{
    testing_support::LogCapture log;
    Loader::LoadScene(kProbeScene);
    ASSERT_TRUE(game.StepUntil([&] { return !activeAtReady.empty(); }));
    Loader::UnloadSavedScene();
    game.Step();
    EXPECT_EQ(game.Engine().FindScene(kProbeScene), nullptr);
    // The first call must also forget the saved scene. This repeat has nothing left to unload and
    // must pass without a warning and without touching Boot.
    Loader::UnloadSavedScene();
    game.Step();
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 0) << log.Dump();
    EXPECT_NE(game.Engine().FindScene("Boot"), nullptr);
}

TEST_F(LoaderTest, AnUnknownSceneIsReportedAndTheOverlayGoesWithoutAnnouncingAnything)
{
    testing_support::LogCapture log;
    Loader::LoadScene("Nowhere");
    ASSERT_TRUE(game.StepUntil([&] { return !overlay->ActiveSelf(); }, 120));
    // The overlay has already gone, so a further 60 frames are stepped to catch an announcement
    // that comes late.
    game.Step(60);
    EXPECT_TRUE(activeAtReady.empty());
    EXPECT_LOG(log, "core", "Nowhere");
}

TEST_F(LoaderTest, HandedObjectsAreHiddenInOrderOnlyWhenAskedAndOnlyOnce)
{
    engine::Scene& scene = *game.Engine().FindScene("Boot");
    engine::SceneObject& first = scene.CreateObject("First");
    engine::SceneObject& second = scene.CreateObject("Second");
    // Called with nothing handed over yet; it must neither fail nor affect the objects added next.
    Loader::DisableObjetsToManage();
    Loader::AddObjectsToManage({first, second});
    game.Step();
    EXPECT_TRUE(first.ActiveSelf() && second.ActiveSelf());
    Loader::DisableObjetsToManage();
    EXPECT_FALSE(first.ActiveSelf() || second.ActiveSelf());
    // Switched back on so that a second hide would be visible: had the list kept its entries, the
    // next call would turn this object off again.
    first.SetActive(true);
    Loader::DisableObjetsToManage();
    EXPECT_TRUE(first.ActiveSelf()) << "the list was emptied by the first call";
}

} // namespace
} // namespace Gribo
