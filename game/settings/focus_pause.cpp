/*
 * Presses a level's pause button from code by raising the button's click event, so its listeners
 * react as to a press. PauseLevelInPlay narrows down from the engine to one button: time must run,
 * the level must be active with its buttons available and not yet won, and the button must show.
 * The first button that passes is raised and ends the search.
 */
#include "game/settings/focus_pause.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/level/level_manager.h"

#include <algorithm>

namespace Gribo {
namespace {

/// Every goal reached: the victory is on its way.
bool Won(const LevelManager& level)
{
    const std::vector<LevelManager::LevelElement>& elements = level.p_elements();
    // An empty list is ruled out first because all_of is true for an empty range: a level without
    // elements would otherwise count as won.
    return !elements.empty() &&
           std::all_of(elements.begin(), elements.end(),
                       [](const LevelManager::LevelElement& element) { return element.m_isVictory; });
}

/// The level's pause button while it shows and takes presses.
engine::Button* ShownPauseButton(const LevelManager& level)
{
    engine::SceneObject* object = level.p_buttonPause().m_gameObject();
    auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && object->ActiveInHierarchy() && button->m_interactable ? button : nullptr;
}

} // namespace

bool PauseLevelInPlay(engine::Engine& engine)
{
    // At a time scale of 0 no button is raised, so a second call while time stands still changes
    // nothing.
    if (engine.GetTime().TimeScale() <= 0.0f)
    {
        return false;
    }
    for (const std::unique_ptr<engine::Scene>& scene : engine.Scenes())
    {
        for (LevelManager* level : scene->FindObjectsOfType<LevelManager>())
        {
            if (!level->IsActiveAndEnabled() || !level->p_isButtonsAvailable() || Won(*level))
            {
                continue;
            }
            if (engine::Button* button = ShownPauseButton(*level))
            {
                // Returning right after the raise keeps the loops from going on over scenes that a
                // click listener may have changed.
                button->m_onClick.Raise(*button);
                return true;
            }
        }
    }
    return false;
}

} // namespace Gribo
