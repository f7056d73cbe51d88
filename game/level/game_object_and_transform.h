// A scene object paired with its transform, for behaviours that both toggle and move one object.
#pragma once

#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

struct GameObjectAndTransform
{
    engine::Ref<engine::SceneObject> p_go;
    engine::Ref<engine::Transform> p_tr;
};

} // namespace Gribo
