/*
 * Polls the pause input each frame and raises the click event of the button on the same object.
 */
#include "game/level/pause_on_start.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"

namespace Gribo {

void PauseOnStart::Update()
{
    const auto* ui = GetEngine().GetService<engine::UiService>();
    auto* button = GetObject().GetComponent<engine::Button>();
    if (ui == nullptr || button == nullptr || !ui->Navigation().PausePressed() ||
        !button->IsActiveAndEnabled() || !button->m_interactable)
    {
        return;
    }
    // Raised directly, so the conditions for a click have to be checked above.
    button->m_onClick.Raise(*button);
}

} // namespace Gribo
