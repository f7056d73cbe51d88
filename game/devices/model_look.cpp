#include "game/devices/model_look.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/model.h"

namespace Gribo::devices {

engine::SceneObject& AddModel(engine::Transform& parent, std::string_view model)
{
    return engine::InstantiateModel(parent.GetObject().GetScene(), model, &parent);
}

engine::SceneObject& AddModel(engine::Transform& parent, std::string_view model, const engine::Vector3& scale)
{
    engine::SceneObject& instance = AddModel(parent, model);
    instance.GetTransform().SetLocalScale(scale);
    return instance;
}

engine::SceneObject* FindNode(engine::SceneObject& instance, std::string_view node)
{
    engine::Transform* found = instance.GetTransform().Find(node);
    return found != nullptr ? &found->GetObject() : nullptr;
}

engine::SceneObject* TakeNode(engine::SceneObject& instance, std::string_view node,
                              engine::Transform& newParent, bool keepWorldPose)
{
    engine::SceneObject* found = FindNode(instance, node);
    if (found != nullptr)
    {
        found->GetTransform().SetParent(&newParent, keepWorldPose);
    }
    return found;
}

} // namespace Gribo::devices
