// What the distance reveal shows and hides on the map: islands and scenery. The reveal asks each
// object where it is and what it is, and tells it to come in or go.
#pragma once

#include "engine/math/math_types.h"

namespace Gribo {

class ICheckDistance
{
public:
    enum class State
    {
        Invisible = 0,
        Growing = 1,
        Visible = 2,
        Degrowing = 3,
    };
    enum class ObjectType
    {
        Nature = 0,
        Island = 1,
    };

    virtual ~ICheckDistance() = default;
    virtual engine::Vector3 GetTransformPosition() const = 0;
    virtual ObjectType GetObjectType() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    ICheckDistance() = default;
    ICheckDistance(const ICheckDistance&) = default;
    ICheckDistance& operator=(const ICheckDistance&) = default;
};

} // namespace Gribo
