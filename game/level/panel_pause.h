// PanelPause: the panel the level's pause button opens. Back lets the buttons and the panel leave;
// the leaving clip ends by calling DisableMe, which tells the level controller to resume and hides
// the panel. Home and Map stop the level music and leave the level; Settings opens the settings
// screen over the paused level, and the panel takes presses again once that screen has left.
#pragma once

#include "game/level/level_panel.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

class PanelPause final : public LevelPanel
{
public:
    struct Settings : LevelPanel::Settings
    {
        /// The panel itself.
        engine::Ref<engine::SceneObject> m_go;
        // The click wiring (each also among m_buttonRefs).
        ButtonRef m_backButton;
        ButtonRef m_homeButton;
        ButtonRef m_mapButton;
        ButtonRef m_settingsButton;
    };

    PanelPause() : PanelPause(Settings()) {}
    explicit PanelPause(Settings settings);
    PanelPause(const PanelPause& other);

    void BackButtonClick(ButtonControl& button);
    void HomeButtonClick(ButtonControl& button);
    void MapButtonClick(ButtonControl& button);
    void SettingsButtonClick(ButtonControl& button);

    /// Animation event at the end of the leaving clip.
    void DisableMe();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence ButtonsLeaving();

    engine::Ref<engine::SceneObject> _go;
    ButtonRef _backButton;
    ButtonRef _homeButton;
    ButtonRef _mapButton;
    ButtonRef _settingsButton;
    engine::Subscription _settingsLeaving;
};

} // namespace Gribo
