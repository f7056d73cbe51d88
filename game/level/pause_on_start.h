// PauseOnStart: the gamepad's Start presses the level's pause button, as a click would, whenever the
// button is shown (the level controller's own rules decide whether it pauses). On the button.
#pragma once

#include "engine/core/behaviour.h"

namespace Gribo {

class PauseOnStart final : public engine::Behaviour
{
protected:
    void Update() override;
};

} // namespace Gribo
