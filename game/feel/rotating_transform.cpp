/*
 * Awake settles the axis once and Update turns the transform about it by speed times frame time.
 * The chosen space decides both where the axis comes from and on which side the turn is
 * multiplied.
 */
#include "game/feel/rotating_transform.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"

namespace Gribo {

void RotatingTransform::Awake()
{
    // A missing transform also takes this branch, as its own axes can't be read.
    if (_space == Space::World || !_objectTransform)
    {
        const engine::Vector3 world[3] = {engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0),
                                          engine::Vector3(0, 0, 1)};
        _usedAxis = world[static_cast<int>(_axis)];
        return;
    }
    // Right, Up and Forward stand in the order of X, Y and Z in the Axis enum, which indexes the
    // array.
    const engine::Vector3 own[3] = {_objectTransform->Right(), _objectTransform->Up(),
                                    _objectTransform->Forward()};
    _usedAxis = own[static_cast<int>(_axis)];
}

void RotatingTransform::Update()
{
    if (!_objectTransform)
    {
        return;
    }
    const engine::Quaternion turn = engine::AngleAxis(_speed * GetEngine().GetTime().DeltaTime(), _usedAxis);
    if (_space == Space::World)
    {
        // Multiplying on the left applies the turn in world axes, after the present rotation.
        _objectTransform->SetRotation(turn * _objectTransform->Rotation());
    }
    else
    {
        _objectTransform->SetLocalRotation(_objectTransform->LocalRotation() * turn);
    }
}

} // namespace Gribo
