/*
 * Adds a sound and two exits, home and map, to the shared panel behaviour. OnEnable lets the base
 * hide the buttons, then binds the clicks and plays the sound; each click goes through Press, so
 * just one exit can be chosen.
 */
#include "game/level/panel_victory.h"

#include "engine/audio/audio_source.h"
#include "game/flow/game_manager.h"

namespace Gribo {

PanelVictory::PanelVictory(Settings settings)
    : LevelPanel(settings), _audioSource(settings.m_audioSource), _homeButton(settings.m_homeButton),
      _mapButton(settings.m_mapButton)
{}

PanelVictory::PanelVictory(const PanelVictory& other)
    : LevelPanel(other), _audioSource(other._audioSource), _homeButton(other._homeButton),
      _mapButton(other._mapButton)
{}

void PanelVictory::OnEnable()
{
    LevelPanel::OnEnable();
    BindButton(_homeButton, [this](ButtonControl& b) { ClickBtnHome(b); });
    BindButton(_mapButton, [this](ButtonControl& b) { ClickBtnMap(b); });
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->Play();
    }
}

void PanelVictory::ClickBtnHome(ButtonControl& button)
{
    // The action captures nothing from the panel, so it does not depend on the panel still
    // existing when it runs.
    Press(button, [] { GameManager::StartTransition(GameManager::State::Home); });
}

void PanelVictory::ClickBtnMap(ButtonControl& button)
{
    Press(button, [] { GameManager::StartTransition(GameManager::State::Map); });
}

} // namespace Gribo
