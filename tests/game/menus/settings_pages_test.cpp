// The settings screen's pages of controls, keys and display, walked as a player walks them: each
// change reaches the input or the platform at once and is written to the settings file.
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/menus/controls_page.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/settings_file.h"
#include "game/settings/settings_service.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Gribo::menus_test {
namespace {

// Drives the pages through button presses, queued key events and direct slider changes, then looks
// for each result in the page's labels, in the live input or platform state, or in the settings
// file. The fixture adds and loads the settings service, boots to home and opens the settings, so
// a test begins on the open screen and only has to flip to its page. Presses and keys are followed
// by a step before their effect is read.
class SettingsPages : public ::testing::Test
{
protected:
    SettingsPages()
        : settings(walk.Game().Engine().AddService(
              std::make_unique<SettingsService>(walk.Game().Engine(), walk.Game().DataFolder().Path()),
              SettingsService::kPriority))
    {
        // Loaded before the boot, so the menus come up with the settings already read.
        settings.Load();
        walk.BootToInteractiveHome();
        walk.OpenSettings();
    }

    /// Flips forward to the page and lets it come in.
    void GoTo(const std::string& page)
    {
        // The limit of five flips makes a missing page fail the assertion below instead of looping
        // forever. A page already on view costs no press.
        for (int i = 0; i < 5 && !walk.Shown("Settings/Card/" + page); ++i)
        {
            walk.Press("Settings/Card/BtnNext");
            walk.Game().Step(20);
        }
        // A fatal failure returns from this helper only, not from the test that called it.
        ASSERT_TRUE(walk.Shown("Settings/Card/" + page));
    }
    std::string Text(const std::string& path)
    {
        // Searches the children as well, which suits buttons that carry their text on a child;
        // plain labels such as Conflicts are read directly in the tests.
        return walk.Ui("Settings/Card/" + path).GetComponentInChildren<engine::TextLabel>()->Text();
    }
    engine::Color Colour(const std::string& path)
    {
        return walk.Ui("Settings/Card/" + path).GetComponent<engine::Image>()->m_color;
    }
    void Key(engine::KeyCode key, bool down)
    {
        engine::PlatformEvent event;
        event.type = down ? engine::PlatformEvent::Type::KeyDown : engine::PlatformEvent::Type::KeyUp;
        event.key = key;
        // The event waits in the queue until the game is stepped, so several keys can be made to
        // arrive in one frame.
        walk.Game().Platform().QueueEvent(event);
    }
    GameSettings Kept()
    {
        // Reads and parses the file afresh on each call, so a test compares what was written and
        // not what the service holds in memory.
        std::ifstream in(settings.Path());
        std::stringstream text;
        text << in.rdbuf();
        return ReadSettingsText(text.str()).m_settings;
    }

    // Must stay declared before settings: members are built in declaration order, and the settings
    // initialiser uses this game's engine and data folder.
    MenuWalk walk;
    SettingsService& settings;
};

TEST_F(SettingsPages, ARowTakesTheNextKeyAndAConflictShowsOnBothRowsUntilReset)
{
    GoTo("PageKeys");
    EXPECT_EQ(Text("PageKeys/KeyLeft2"), "A");
    walk.Press("Settings/Card/PageKeys/KeyLeft2");
    walk.Game().Step();
    EXPECT_EQ(Text("PageKeys/KeyLeft2"), "Press a key");
    // Escape and D go down in the same frame, in this order, while the row is waiting. The row has
    // to pass over Escape and still take D.
    Key(engine::KeyCode::Escape, true);
    Key(engine::KeyCode::D, true);
    walk.Game().Step();
    Key(engine::KeyCode::D, false);
    walk.Game().Step();

    EXPECT_EQ(Text("PageKeys/KeyLeft2"), "D") << "Escape is the game's own, D is taken";
    EXPECT_TRUE(walk.Game().Input().Bindings().Plays(engine::KeyAction::Left, engine::KeyCode::D))
        << "at once";
    EXPECT_TRUE(Kept().m_bindings.Plays(engine::KeyAction::Left, engine::KeyCode::D)) << "and kept";
    EXPECT_EQ(Colour("PageKeys/KeyLeft2"), ui::palette::kDanger);
    EXPECT_EQ(Colour("PageKeys/KeyRight2"), ui::palette::kDanger);
    // Only the rows that share D turn to the danger colour; the other key for Left keeps its blue.
    EXPECT_EQ(Colour("PageKeys/KeyLeft1"), ui::palette::kBlue);
    EXPECT_EQ(walk.Ui("Settings/Card/PageKeys/Conflicts").GetComponent<engine::TextLabel>()->Text(),
              "D plays Left and Right");

    walk.Press("Settings/Card/PageKeys/BtnResetKeys");
    walk.Game().Step();
    EXPECT_EQ(Text("PageKeys/KeyLeft2"), "A");
    EXPECT_EQ(walk.Ui("Settings/Card/PageKeys/Conflicts").GetComponent<engine::TextLabel>()->Text(), "");
    // Compares the whole set of bindings, so a reset that restored only the changed row's
    // neighbour would not pass.
    EXPECT_EQ(Kept().m_bindings, engine::InputBindings::Defaults());
}

TEST_F(SettingsPages, ASliderTunesItsSourceAtOnceAndShowsItsValue)
{
    GoTo("PageControls");
    walk.Press("Settings/Card/PageControls/TabGamepad");
    walk.Game().Step();
    auto& deadZone = *walk.Ui("Settings/Card/PageControls/DeadZoneSlider").GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(deadZone.Value(), 0.19f) << "the gamepad's dead zone of old";
    EXPECT_EQ(Colour("PageControls/TabGamepad"), ui::palette::kAccent);

    // Set on the slider itself and checked before any step: the tuning and the label must follow
    // within this call, while the file is read only after the next step.
    deadZone.SetValue(0.5f);
    EXPECT_EQ(walk.Game().Input().Tuning().Source(engine::InputSource::Gamepad).m_deadZone, 0.5f);
    EXPECT_EQ(walk.Ui("Settings/Card/PageControls/DeadZoneLabel").GetComponent<engine::TextLabel>()->Text(),
              "Dead zone  0.50");
    walk.Game().Step();
    EXPECT_EQ(Kept().m_tuning.Source(engine::InputSource::Gamepad).m_deadZone, 0.5f) << "saved once let go";

    walk.Press("Settings/Card/PageControls/BtnInvertY");
    walk.Game().Step();
    EXPECT_TRUE(walk.Game().Input().Tuning().m_invertY);
    EXPECT_EQ(Text("PageControls/BtnInvertY"), "Invert Y: On");
    walk.Press("Settings/Card/PageControls/BtnCalibrate");
    walk.Game().Step();
    EXPECT_EQ(walk.Ui("Settings/Card/PageControls/CalibrateNote").GetComponent<engine::TextLabel>()->Text(),
              "Level set to how it is held now")
        << "the game's simulated phone has an accelerometer";
    // The saved neutral level must equal the acceleration the input reports, which ties the note
    // on the page to a real change.
    EXPECT_EQ(Kept().m_tuning.m_neutralAcceleration, walk.Game().Input().Acceleration());
}

TEST_F(SettingsPages, DisplayButtonsFlipTheirSettingAndF11FollowsOnThePage)
{
    GoTo("PageDisplay");
    EXPECT_EQ(Text("PageDisplay/BtnFps"), "FPS display: Off");
    walk.Press("Settings/Card/PageDisplay/BtnFps");
    walk.Game().Step();
    EXPECT_EQ(Text("PageDisplay/BtnFps"), "FPS display: On");
    EXPECT_TRUE(Kept().m_showFps);

    walk.Press("Settings/Card/PageDisplay/BtnVsync");
    walk.Game().Step();
    EXPECT_FALSE(walk.Game().Platform().Display().m_vsync);

    // The button is not pressed here, so its label has to follow a change that came from
    // elsewhere.
    Key(engine::KeyCode::F11, true);
    walk.Game().Step(2);
    EXPECT_TRUE(walk.Game().Platform().Display().m_fullscreen);
    EXPECT_EQ(Text("PageDisplay/BtnFullscreen"), "Fullscreen (F11): On");
}

} // namespace
} // namespace Gribo::menus_test
