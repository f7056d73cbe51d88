#include "game/devices/teleporters/teleporter_looks.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/scenes/ui_kit.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Gribo::devices {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

// One mesh whose sub-mesh i is part i, each placed at its height.
engine::MeshPtr Parts(const std::vector<std::pair<engine::MeshPtr, float>>& parts)
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->m_name = "Teleporter";
    for (const auto& [part, height] : parts)
    {
        const auto first = static_cast<uint32_t>(mesh->m_positions.size());
        const auto start = static_cast<uint32_t>(mesh->m_indices.size());
        for (const Vector3& position : part->m_positions)
        {
            mesh->m_positions.push_back(position + Vector3(0.0f, height, 0.0f));
        }
        mesh->m_normals.insert(mesh->m_normals.end(), part->m_normals.begin(), part->m_normals.end());
        mesh->m_uvs.insert(mesh->m_uvs.end(), part->m_uvs.begin(), part->m_uvs.end());
        mesh->m_uvs.resize(mesh->m_positions.size(), engine::Vector2(0.0f));
        for (uint32_t index : part->m_indices)
        {
            mesh->m_indices.push_back(first + index);
        }
        mesh->m_subMeshes.push_back(engine::SubMesh{start, static_cast<uint32_t>(part->m_indices.size())});
    }
    mesh->MarkChanged();
    return mesh;
}

} // namespace

TeleporterLook MakeTeleporterLook(engine::Transform& parent)
{
    TeleporterLook look;
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject("Teleporter", &parent);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(Parts({{engine::MakeCylinder(0.46f, 0.06f, 40), 0.03f},
                            {engine::MakeTorus(0.42f, 0.05f, 40, 8), 0.07f},
                            {engine::MakeCylinder(0.3f, 0.02f, 32), 0.07f}}));
    renderer.SetSharedMaterials(
        {engine::MakeLitMaterial("TeleporterPad", Color(0.20f, 0.23f, 0.38f, 1.0f), 0.4f),
         engine::MakeLitMaterial("TeleporterRim", palette::kBlue, 0.7f, 0.3f),
         engine::MakeLitMaterial("TeleporterOff", Color(0.32f, 0.34f, 0.42f, 1.0f), 0.3f)});
    look.m_renderer = &renderer;
    look.m_materialOk = engine::MakeUnlitMaterial("TeleporterOk", Color(0.55f, 0.85f, 1.0f, 1.0f));
    engine::SceneObject& arrival = parent.GetObject().GetScene().CreateObject("Arrival", &parent);
    arrival.GetTransform().SetLocalPosition(Vector3(0.0f, kArrivalHeight, 0.0f));
    look.m_arrival = &arrival;
    return look;
}

} // namespace Gribo::devices
