// HelpTrigger: steps the help display on (its Next trigger) when the player enters a trigger
// volume with the tag; each volume counts once, as its collider is then disabled.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <string>

namespace engine {
class Animator;
}

namespace Gribo {

class HelpTrigger final : public engine::Behaviour
{
public:
    HelpTrigger() = default;
    HelpTrigger(engine::Ref<engine::Animator> helpAnimator, std::string tag)
        : _helpAnimator(helpAnimator), _tag(std::move(tag))
    {}
    HelpTrigger(const HelpTrigger& other) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Advance(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::Animator> _helpAnimator;
    std::string _tag;

    engine::Subscription _enter;
};

} // namespace Gribo
