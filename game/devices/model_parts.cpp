/*
 * Places a whole model under a parent, optionally recolours it, and hands chosen nodes over to
 * holders that the game moves. Unlisted nodes stay under the returned instance.
 */
#include "game/devices/model_parts.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"

namespace Gribo::devices {

engine::SceneObject& PlaceModel(engine::Transform& parent, std::string_view model,
                                std::initializer_list<ModelPart> parts, std::optional<engine::Color> accent)
{
    engine::SceneObject& instance = engine::InstantiateModel(parent.GetObject().GetScene(), model, &parent);
    // Without an accent no material copy is made. The colour is set before the parts leave, while
    // they are all still under the instance.
    if (engine::Material* own = accent ? engine::OwnMaterialNamed(instance, "Accent") : nullptr)
    {
        own->SetMainColor(*accent);
    }
    for (const ModelPart& part : parts)
    {
        engine::Transform* node = instance.GetTransform().Find(part.m_node);
        // A part with no holder stays where the model has it.
        if (node != nullptr && part.m_holder != nullptr)
        {
            node->SetParent(part.m_holder, true);
        }
    }
    return instance;
}

engine::MeshRenderer* PartRenderer(const engine::Transform& root, std::string_view node)
{
    engine::Transform* found = root.Find(node);
    return found != nullptr ? found->GetObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

} // namespace Gribo::devices
