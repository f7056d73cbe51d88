/*
 * Adds a sound and a home button to the shared panel behaviour. OnEnable runs the base step first,
 * then binds the click and plays the clip if both source and clip exist.
 */
#include "game/level/panel_game_over.h"

#include "engine/audio/audio_source.h"
#include "game/flow/game_manager.h"

namespace Gribo {

// The base receives a copy of its part of settings, so moving the clip out afterwards is fine.
PanelGameOver::PanelGameOver(Settings settings)
    : LevelPanel(settings), _audioClip(std::move(settings.m_audioClip)), _audioSource(settings.m_audioSource),
      _homeButton(settings.m_homeButton)
{}

PanelGameOver::PanelGameOver(const PanelGameOver& other)
    : LevelPanel(other), _audioClip(other._audioClip), _audioSource(other._audioSource),
      _homeButton(other._homeButton)
{}

void PanelGameOver::OnEnable()
{
    LevelPanel::OnEnable();
    BindButton(_homeButton, [this](ButtonControl& b) { HomeButtonClick(b); });
    engine::AudioSource* source = _audioSource.Get();
    if (source != nullptr && _audioClip != nullptr)
    {
        source->PlayOneShot(_audioClip);
    }
}

void PanelGameOver::HomeButtonClick(ButtonControl& button)
{
    Press(button, [] { GameManager::StartTransition(GameManager::State::Home); });
}

} // namespace Gribo
