// The characters gallery in the running game: it comes in on the first page, its arrows and a
// sideways swipe flip the pages in a ring, a character not found yet shows the silhouette and the
// default texts under its own sky, and back goes home and takes no further press.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"
#include "engine/ui/text_label.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/flow/shader_id.h"
#include "game/menus/characters_manager.h"
#include "game/progress/player_data.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;

// The gallery is reached through the real flow, from home by a state transition, and is then
// driven by clicks and mouse events. The tests read the outcome from the CharactersManager, the
// title label, the models on the stage and the sky of the render settings. What the player has
// found has to be set before ToTheGallery, so that the pages open with it. After a press or a
// swipe the helpers run 30 frames, which lets the flip finish before anything is read.
class CharactersGalleryTest : public testing::Test
{
protected:
    void ToTheGallery()
    {
        ASSERT_TRUE(game.BootToHome());
        GameManager::StartTransition(State::Characters);
        // The manager is null until the "Characters" scene has loaded, so that is tested first,
        // and then its readiness for input.
        ASSERT_TRUE(
            game.StepUntil([&] { return Manager() != nullptr && Manager()->p_isReadyToPlay(); }, 900));
    }
    CharactersManager* Manager()
    {
        engine::SceneObject* object = game.Find("Characters", "CharactersManager");
        return object != nullptr ? object->GetComponent<CharactersManager>() : nullptr;
    }
    // For objects that must exist: the path is looked up in the "Characters" scene, and a missing
    // one is reported by its name.
    engine::SceneObject& Object(const char* path)
    {
        engine::SceneObject* object = game.Find("Characters", path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string Title()
    {
        return Object("CharactersCanvas/Card/Title").GetComponent<engine::TextLabel>()->Text();
    }
    void Press(const char* button)
    {
        game.Click(Object(button));
        game.Step(30);
    }
    // Returns a copy of the colour now in use, so a value taken before a flip can be compared with
    // the one after it.
    engine::Color SkyTop()
    {
        const int top = game.Engine().GetAssets().GetOrAdd<ShaderID>("ShaderID").m_SkyboxGradientTop;
        return game.Engine().GetService<engine::RenderService>()->Settings().m_sky->GetColor(top);
    }
    void Swipe(float fromX, float toX)
    {
        using Type = engine::PlatformEvent::Type;
        engine::PlatformEvent event;
        // The height stays the same for all four events, which makes the movement purely sideways.
        event.y = 700.0f;
        for (const auto& [type, x] :
             {std::pair{Type::MouseMotion, fromX}, std::pair{Type::MouseButtonDown, fromX}})
        {
            event.type = type;
            event.x = x;
            game.Platform().QueueEvent(event);
        }
        // A frame between press and release, so that the gallery sees the button go down at one
        // place and come up at another instead of both at once.
        game.Step();
        for (const auto& [type, x] : {std::pair{Type::MouseMotion, toX}, std::pair{Type::MouseButtonUp, toX}})
        {
            event.type = type;
            event.x = x;
            game.Platform().QueueEvent(event);
        }
        game.Step(30);
    }

    testing_support::HeadlessGame game;
};

TEST_F(CharactersGalleryTest, ComesInOnTheFirstPageWithItsModel)
{
    ToTheGallery();
    EXPECT_EQ(Manager()->p_currentScreen(), 0);
    EXPECT_EQ(Title(), "Gribo");
    EXPECT_EQ(Manager()->p_currentPlayerDisplayed(), &Object("Stage/ModelTutorial"));
    EXPECT_TRUE(Object("Stage/ModelTutorial").ActiveSelf());
    EXPECT_TRUE(Object("CharactersCanvas/BtnNext").ActiveSelf());
}

TEST_F(CharactersGalleryTest, FlippingBackFromTheFirstPageShowsTheLastOneAsNotFoundUnderItsOwnSky)
{
    ToTheGallery();
    // Has to be read before the flip, since SkyTop only knows the current sky.
    const engine::Color firstSky = SkyTop();
    Press("CharactersCanvas/BtnPrev");
    // Back from page 0 gives 4, the last of five pages.
    EXPECT_EQ(Manager()->p_currentScreen(), 4) << "the pages make a ring";
    EXPECT_FALSE(Manager()->IsFound(4));
    EXPECT_EQ(Title(), "???") << "the default title";
    EXPECT_EQ(Manager()->p_currentPlayerDisplayed(), &Object("Stage/ModelUnknown"));
    // Both the model of the page just left and the real model of the hidden character must be off;
    // only the unknown one stands on the stage.
    EXPECT_FALSE(Object("Stage/ModelTutorial").ActiveSelf());
    EXPECT_FALSE(Object("Stage/ModelSuper").ActiveSelf());
    EXPECT_NE(SkyTop(), firstSky) << "the Super's sky, found or not";
}

TEST_F(CharactersGalleryTest, AFoundCharacterShowsItsOwnPage)
{
    // Only the Hammer is found, so page 1 still shows the default title and page 2 its own.
    PlayerDataAsset(game.Engine()).p_hammerFound(true);
    ToTheGallery();
    Press("CharactersCanvas/BtnNext");
    EXPECT_EQ(Manager()->p_currentScreen(), 1);
    EXPECT_EQ(Title(), "???") << "the Harvester is not found";
    Press("CharactersCanvas/BtnNext");
    EXPECT_EQ(Manager()->p_currentScreen(), 2);
    EXPECT_EQ(Title(), "Hammer");
    EXPECT_TRUE(Object("Stage/ModelHammer").ActiveSelf());
    EXPECT_FALSE(Object("Stage/ModelUnknown").ActiveSelf());
}

TEST_F(CharactersGalleryTest, TwoQuickPressesFlipTwoPagesAndASwipeFlipsOne)
{
    ToTheGallery();
    game.Click(Object("CharactersCanvas/BtnNext"));
    // Much shorter than the 30 frames that Press allows, so the second click arrives in the middle
    // of the first flip and must still count: 0, 1, 2.
    game.Step(3); // the first press's animation still runs
    game.Click(Object("CharactersCanvas/BtnNext"));
    game.Step(30);
    EXPECT_EQ(Manager()->p_currentScreen(), 2);
    // 350 pixels to the left goes from page 2 to 3, and the same way back returns to 2; the 20
    // pixels of the last swipe change nothing.
    Swipe(450.0f, 100.0f);
    EXPECT_EQ(Manager()->p_currentScreen(), 3) << "a swipe to the left shows the next page";
    Swipe(100.0f, 450.0f);
    EXPECT_EQ(Manager()->p_currentScreen(), 2);
    Swipe(300.0f, 320.0f);
    EXPECT_EQ(Manager()->p_currentScreen(), 2) << "too short for a swipe";
}

TEST_F(CharactersGalleryTest, BackGoesHomeAndNoPressCountsAfterIt)
{
    ToTheGallery();
    game.Click(Object("CharactersCanvas/BtnBack"));
    game.Step();
    // The manager stops being ready one frame after back, while the gallery is still loaded; that
    // is why the click on the next arrow leaves page 0 in place.
    EXPECT_FALSE(Manager()->p_isReadyToPlay());
    game.Click(Object("CharactersCanvas/BtnNext"));
    game.Step(20);
    EXPECT_EQ(Manager()->p_currentScreen(), 0);
    ASSERT_TRUE(game.StepUntil([] { return GameManager::GetCurrentState() == State::Home; }, 900));
    // Waited for separately, because the state can already be home while the gallery's scene is
    // still loaded.
    EXPECT_TRUE(game.StepUntil([&] { return game.Engine().FindScene("Characters") == nullptr; }, 900));
}

} // namespace
} // namespace Gribo
