// AnimatorEventCallUIHome: on the home decor's animated object, forwards the decor's animation
// events (UIHomeCall with the identifier of Idle or Active) to the home screen.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace Gribo {

class UIHome;

class AnimatorEventCallUIHome final : public engine::Behaviour
{
public:
    AnimatorEventCallUIHome() = default;
    explicit AnimatorEventCallUIHome(engine::Ref<UIHome> uiHome) : _UIHome(uiHome) {}
    AnimatorEventCallUIHome(const AnimatorEventCallUIHome& other) : Behaviour(other), _UIHome(other._UIHome)
    {}

    /// id is an AnimatorID::parameter value, as the animation event passes it.
    void UIHomeCall(int id);

private:
    engine::Ref<UIHome> _UIHome;
};

} // namespace Gribo
