// MinigameBonusWin: on the minigame's win banner; the banner's entry clip tells it how long the
// banner stays before its canvas is switched off.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

class MinigameBonusWin final : public engine::Behaviour
{
public:
    explicit MinigameBonusWin(engine::Ref<engine::SceneObject> canvas) : _canvas(canvas) {}
    MinigameBonusWin(const MinigameBonusWin& other) = default;

    /// Called by an animation event: the canvas goes off after the delay, in game seconds.
    void DisableCanvasAfterDelay(float timeDelay);
    void DisableCanvasNow();

private:
    engine::Ref<engine::SceneObject> _canvas;
};

} // namespace Gribo
