// Devices' looks from the model library: a model's nodes put under the device, and the named nodes
// the behaviours move, hide or tint taken to where those behaviours expect them. The nodes hang on
// the device's objects directly (the model's own group object is dropped), so drawing lists, built
// headless too, walk no deeper than they would for a mesh on the device. Models are children
// without physics: colliders and bodies stay on the device's own objects.
#pragma once

#include "engine/math/math_types.h"

#include <string_view>
#include <vector>

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::devices {

struct ModelLook
{
    /// The model's root nodes, children of the parent now (the stand-in when the model is missing).
    std::vector<engine::SceneObject*> m_roots;

    /// The first node of that name among the roots and their descendants, or nullptr.
    engine::SceneObject* Find(std::string_view node) const;
};

/// The model of that name under parent: its root nodes become parent's last children, their
/// positions and scales multiplied by scale (a model made for one cell stretched to the device's
/// size; a node turned in the model takes it along its own axes) and moved by offset.
ModelLook AddModel(engine::Transform& parent, std::string_view model,
                   const engine::Vector3& scale = engine::Vector3(1.0f),
                   const engine::Vector3& offset = engine::Vector3(0.0f));

/// The node of that name in look, moved under newParent where it stands in the world (or, with
/// keepWorldPose false, keeping its local pose, for the caller to place); nullptr when the model
/// has no such node (a stand-in).
engine::SceneObject* TakeNode(const ModelLook& look, std::string_view node, engine::Transform& newParent,
                              bool keepWorldPose = true);

/// The node's own copy of its material of that name, in that colour (one device's paint or action
/// colour; the other copies keep the shared one). Nothing when the model has no such node or material.
void TintNode(const ModelLook& look, std::string_view node, std::string_view material,
              const engine::Color& color);

/// The renderer of a node (nullptr for none: a stand-in or a node that only groups others).
engine::MeshRenderer* RendererOf(engine::SceneObject* node);

} // namespace Gribo::devices
