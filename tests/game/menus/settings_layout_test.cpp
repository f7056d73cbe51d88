// A settings screen of one page, built on its own: the back button stands centred and comes in
// alone; the page arrows never appear.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/settings_texts.h"
#include "game/menus/ui_settings.h"
#include "game/scenes/ui_kit.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

// Builds a settings screen by hand from three buttons and one page and checks how it arranges
// itself. Activating the screen must centre the back button and leave one button in use;
// DisplayButtons then starts the entrance, and the active flags are read after it has finished.
TEST(SettingsLayoutTest, WithOnePageTheBackButtonIsCentredAndTheArrowsNeverAppear)
{
    testing_support::HeadlessGame game;
    engine::Scene& scene = game.Engine().CreateScene("OnePage");
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "Canvas", 0);
    engine::SceneObject& screen = ui::MakeRect(canvas.GetTransform(), "Settings", ui::Placement::Fill());
    ui::ButtonDesc desc;
    // All three buttons share this off-centre placement, so a centred back button can only come
    // from the screen's own layout.
    desc.m_placement = ui::Placement::At({0.5f, 0.0f}, {-190.0f, 150.0f}, {300.0f, 150.0f});
    const ButtonRef back = ui::MakeButton(screen.GetTransform(), desc);
    const ButtonRef prev = ui::MakeButton(screen.GetTransform(), desc);
    const ButtonRef next = ui::MakeButton(screen.GetTransform(), desc);
    const SettingsTexts titles({"Only"});
    UISettings::Settings settings;
    settings.m_go = screen;
    settings.m_btnRefs = {back, prev, next};
    settings.m_screens = {&ui::MakeRect(screen.GetTransform(), "Page", ui::Placement::Fill())};
    settings.m_settingsTexts = &titles;
    settings.m_btnPrev = prev;
    settings.m_btnNext = next;
    // The component is added while the screen is inactive, so its settings are in place before the
    // activation below.
    screen.SetActive(false);
    auto& uiSettings = screen.AddComponent<UISettings>(settings);

    screen.SetActive(true);
    // The x of -190 must become 0, while the y of 150 stays as placed.
    EXPECT_EQ(back.m_buttonControl()->m_rectTransform()->m_anchoredPosition, engine::Vector2(0.0f, 150.0f));
    EXPECT_EQ(uiSettings.NumberOfButtonsToUse(), 1);
    uiSettings.DisplayButtons();
    ASSERT_TRUE(game.StepUntil([&] { return uiSettings.IsInteractive(); }, 60));
    // Thirty more frames give an arrow that comes in late the time to show itself.
    game.Step(30);
    EXPECT_TRUE(back.m_gameObject()->ActiveSelf());
    EXPECT_FALSE(prev.m_gameObject()->ActiveSelf());
    EXPECT_FALSE(next.m_gameObject()->ActiveSelf());
}

} // namespace
} // namespace Gribo
