/*
 * Puts a library model under a device and lets the caller pick out its named nodes. AddModel hangs
 * the model's root nodes straight on the device and drops the wrapping object; the ModelLook it
 * returns remembers those roots. TakeNode, TintNode and RendererOf then work on nodes found by
 * name, and a missing node gives nullptr or no change rather than an error.
 */
#include "game/devices/model_look.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"

namespace Gribo::devices {

// Searches one root and all below it before going on to the next. A deep node under the first root
// therefore wins over a second root of the same name.
engine::SceneObject* ModelLook::Find(std::string_view node) const
{
    for (engine::SceneObject* root : m_roots)
    {
        if (root->Name() == node)
        {
            return root;
        }
        if (engine::Transform* found = root->GetTransform().Find(node))
        {
            return &found->GetObject();
        }
    }
    return nullptr;
}

ModelLook AddModel(engine::Transform& parent, std::string_view model, const engine::Vector3& scale,
                   const engine::Vector3& offset)
{
    engine::SceneObject& instance = engine::InstantiateModel(parent.GetObject().GetScene(), model, &parent);
    ModelLook look;
    if (instance.GetTransform().ChildCount() == 0)
    {
        // A stand-in is one object that draws itself.
        instance.GetTransform().SetLocalScale(scale);
        instance.GetTransform().SetLocalPosition(offset);
        look.m_roots.push_back(&instance);
        return look;
    }
    // A copy of the child list, because SetParent in the loop takes children away from the
    // instance.
    const std::vector<engine::Transform*> roots = instance.GetTransform().Children();
    for (engine::Transform* root : roots)
    {
        root->SetParent(&parent, false);
        // With a scale of (2, 1, 1) and an offset of (0, 0.5, 0), a node at (1, 0, 0) lands at (2,
        // 0.5, 0).
        root->SetLocalPosition(root->LocalPosition() * scale + offset);
        root->SetLocalScale(root->LocalScale() * scale);
        look.m_roots.push_back(&root->GetObject());
    }
    // Only after its children have moved out, or they would be destroyed with it.
    instance.GetEngine().Destroy(instance);
    return look;
}

engine::SceneObject* TakeNode(const ModelLook& look, std::string_view node, engine::Transform& newParent,
                              bool keepWorldPose)
{
    engine::SceneObject* found = look.Find(node);
    if (found != nullptr)
    {
        // m_roots is not changed, so a root that was moved can still be found through look.
        found->GetTransform().SetParent(&newParent, keepWorldPose);
    }
    return found;
}

void TintNode(const ModelLook& look, std::string_view node, std::string_view material,
              const engine::Color& color)
{
    if (engine::SceneObject* found = look.Find(node))
    {
        if (engine::Material* own = engine::OwnMaterialNamed(*found, material))
        {
            own->SetMainColor(color);
        }
    }
}

engine::MeshRenderer* RendererOf(engine::SceneObject* node)
{
    return node != nullptr ? node->GetComponent<engine::MeshRenderer>() : nullptr;
}

} // namespace Gribo::devices
