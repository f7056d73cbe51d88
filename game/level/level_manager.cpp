#include "game/level/level_manager.h"

namespace Gribo {

engine::Event<void()> LevelManager::m_onPanelPauseDisappeared;
engine::Event<void()> LevelManager::m_onScreenDestroyed;
engine::Event<void()> LevelManager::m_onTouchedCharacterBase;
engine::Event<void()> LevelManager::m_onLevelCanStart;

void LevelManager::TriggerEventPanelPauseDisappeared()
{
    m_onPanelPauseDisappeared.Raise();
}

void LevelManager::TriggerEventScreenDestroyed()
{
    m_onScreenDestroyed.Raise();
}

void LevelManager::TriggerOnTouchedCharacterBase()
{
    m_onTouchedCharacterBase.Raise();
}

} // namespace Gribo
