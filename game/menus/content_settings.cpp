/*
 * Updates the animator by zero seconds, which poses without advancing the animation.
 */
#include "game/menus/content_settings.h"

#include "engine/anim/animator.h"

namespace Gribo {

void ContentSettings::OnEnable()
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->Update(0.0f);
    }
}

} // namespace Gribo
