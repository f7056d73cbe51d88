// LevelManager: the level's referee and bookkeeper, one per level scene. Its static raisers are
// how the panels, the screen breakages and the transformation bases report to it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Gribo {

class LevelManager final : public engine::Behaviour
{
public:
    static engine::Event<void()> m_onPanelPauseDisappeared;
    static engine::Event<void()> m_onScreenDestroyed;
    static engine::Event<void()> m_onTouchedCharacterBase;
    /// Raised by the controller once the start delay is over: play may begin.
    static engine::Event<void()> m_onLevelCanStart;

    static void TriggerEventPanelPauseDisappeared();
    static void TriggerEventScreenDestroyed();
    static void TriggerOnTouchedCharacterBase();
};

} // namespace Gribo
