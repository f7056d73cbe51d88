// A UI object paired with its rectangle, for behaviours that both toggle and place one element.
#pragma once

#include "engine/core/handle.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace Gribo {

struct GameObjectAndRectTransform
{
    engine::Ref<engine::SceneObject> p_go;
    engine::Ref<engine::RectTransform> p_rectTr;
};

} // namespace Gribo
