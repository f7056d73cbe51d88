// The menus driven headless as a player drives them: boot to an interactive home screen, then
// press buttons of "MainUI" by their paths and step until something shows.
#pragma once

#include "tests/support/game_fixture.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace Gribo {

class PlayerData;
class UIAbout;
class UIHome;
class UIRestart;
class UISettings;

namespace menus_test {

class MenuWalk
{
public:
    MenuWalk();

    testing_support::HeadlessGame& Game() { return _game; }
    PlayerData& Progress();

    /// Boots, presses play and steps until the home screen accepts presses (its first entry is over).
    void BootToInteractiveHome();
    /// The object of "MainUI" at that path under the canvas ("Home/BtnSettings").
    engine::SceneObject& Ui(const std::string& path);
    bool Shown(const std::string& path);
    /// Clicks the button at that path; it must be shown and grown in enough to catch the press.
    void Press(const std::string& path);
    /// Whether a press at the centre of the object lands on it.
    bool UnderPointer(const std::string& path);
    /// Steps until the object is shown; false after maxFrames.
    bool StepUntilShown(const std::string& path, int maxFrames = 300);

    UIHome& Home();
    UISettings& Settings();
    UIAbout& About();
    UIRestart& Restart();

    /// Presses the home button and steps until the screen's buttons accept presses.
    void OpenSettings();
    void OpenAbout();
    void OpenRestart();
    /// Presses the screen's back button and steps until the screen has gone.
    void CloseScreen(const std::string& screen);

private:
    testing_support::HeadlessGame _game;
};

} // namespace menus_test
} // namespace Gribo
