// DroneSplatter: a stain on the ground, hidden until a bomb lands nearer to it than to any other
// splatter of the bomb's list. Turned to a random heading when created, so no two look alike.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math_types.h"
#include "game/level/game_object_and_transform.h"

namespace Gribo {

class DroneSplatter final : public engine::Behaviour
{
public:
    explicit DroneSplatter(const GameObjectAndTransform& me) : m_me(me) {}
    DroneSplatter(const DroneSplatter& other) = default;

    /// Where a landing bomb measures its distance from.
    engine::Vector3 Position() const;
    /// Shows the splatter; one already shown stays as it is.
    void Activate();

    GameObjectAndTransform m_me;

protected:
    void Awake() override;
};

} // namespace Gribo
