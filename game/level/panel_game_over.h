// PanelGameOver: on the game-over canvas the level controller shows once the screen glass broke.
// It plays the game-over sound once; its one button leads home.
#pragma once

#include "engine/audio/audio_clip.h"
#include "game/level/level_panel.h"

namespace engine {
class AudioSource;
}

namespace Gribo {

class PanelGameOver final : public LevelPanel
{
public:
    struct Settings : LevelPanel::Settings
    {
        engine::ClipPtr m_audioClip;
        engine::Ref<engine::AudioSource> m_audioSource;
        /// The click wiring (also among m_buttonRefs).
        ButtonRef m_homeButton;
    };

    PanelGameOver() : PanelGameOver(Settings()) {}
    explicit PanelGameOver(Settings settings);
    PanelGameOver(const PanelGameOver& other);

    void HomeButtonClick(ButtonControl& button);

protected:
    void OnEnable() override;

private:
    engine::ClipPtr _audioClip;
    engine::Ref<engine::AudioSource> _audioSource;
    ButtonRef _homeButton;
};

} // namespace Gribo
