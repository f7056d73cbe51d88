/*
 * Picks the button's sprite from the game state on each enable; without an image it does nothing.
 */
#include "game/menus/button_set_icon.h"

#include "engine/ui/graphic.h"
#include "game/flow/game_manager.h"

namespace Gribo {

void ButtonSetIcon::OnEnable()
{
    if (engine::Image* image = _image.Get())
    {
        const bool atHome = GameManager::GetCurrentState() == GameManager::State::Home;
        image->SetSprite(atHome ? _spriteHome : _spriteLevel);
    }
}

} // namespace Gribo
