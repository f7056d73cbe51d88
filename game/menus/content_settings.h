// ContentSettings: on a settings page, applies the page animation's first pose as soon as the page
// is shown, so it never appears for a frame in its unanimated layout. Its Animator must come before
// it on the object (so that the animator is enabled first).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace Gribo {

class ContentSettings final : public engine::Behaviour
{
public:
    ContentSettings() = default;
    explicit ContentSettings(engine::Ref<engine::Animator> animator) : _animator(animator) {}
    ContentSettings(const ContentSettings& other) : Behaviour(other), _animator(other._animator) {}

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Animator> _animator;
};

} // namespace Gribo
