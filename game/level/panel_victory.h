// PanelVictory: shown by the level controller when every goal is reached, with its sound. Its
// buttons lead home or to the map.
#pragma once

#include "game/level/level_panel.h"

namespace engine {
class AudioSource;
}

namespace Gribo {

class PanelVictory final : public LevelPanel
{
public:
    struct Settings : LevelPanel::Settings
    {
        /// Played when the panel shows.
        engine::Ref<engine::AudioSource> m_audioSource;
        // The click wiring (each also among m_buttonRefs).
        ButtonRef m_homeButton;
        ButtonRef m_mapButton;
    };

    PanelVictory() : PanelVictory(Settings()) {}
    explicit PanelVictory(Settings settings);
    PanelVictory(const PanelVictory& other);

    void ClickBtnHome(ButtonControl& button);
    void ClickBtnMap(ButtonControl& button);

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    ButtonRef _homeButton;
    ButtonRef _mapButton;
};

} // namespace Gribo
