#include "game/levels/level_bricks.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/compound_collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/levels/level_file.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace Gribo {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kBrickBevel = 0.06f;

// Brick styles the shipped tileset offers; any other look gets a steady colour from its name.
Color LookColor(const std::string& look)
{
    static const std::map<std::string, Color, std::less<>> kLooks = {
        {"grass", Color(0.55f, 0.78f, 0.38f, 1.0f)}, {"stone", Color(0.66f, 0.66f, 0.70f, 1.0f)},
        {"wood", Color(0.78f, 0.56f, 0.34f, 1.0f)},  {"metal", Color(0.55f, 0.62f, 0.70f, 1.0f)},
        {"sand", Color(0.93f, 0.84f, 0.58f, 1.0f)},  {"ice", Color(0.78f, 0.92f, 0.98f, 1.0f)},
        {"brick", Color(0.89f, 0.64f, 0.44f, 1.0f)}, {"tile", Color(0.97f, 0.84f, 0.62f, 1.0f)},
    };
    const auto it = kLooks.find(look);
    if (it != kLooks.end())
    {
        return it->second;
    }
    const size_t hash = std::hash<std::string>{}(look);
    return Color(0.45f + 0.5f * static_cast<float>(hash & 0xFF) / 255.0f,
                 0.45f + 0.5f * static_cast<float>((hash >> 8) & 0xFF) / 255.0f,
                 0.45f + 0.5f * static_cast<float>((hash >> 16) & 0xFF) / 255.0f, 1.0f);
}

// A slight shade per cell, so neighbouring bricks of one look still read as bricks.
float Checker(int x, int y)
{
    return ((x + y) % 2 == 0) ? 1.0f : 0.93f;
}

void EnsureBricksLayer(engine::Engine& engine)
{
    if (auto* physics = engine.GetService<engine::PhysicsService>();
        physics != nullptr && physics->Layers().NameToLayer("Bricks") < 0)
    {
        physics->Layers().SetLayerName(kLevelBricksLayer, "Bricks");
    }
}

struct BrickRoot
{
    engine::SceneObject* m_object = nullptr;
    /// Bricks whose look has a model ("brick_<look>"), baked into one renderer.
    std::vector<engine::ModelPlacement> m_models;
    /// The same bricks from their low-detail models ("brick_<look>_low"), while every one has one.
    std::vector<engine::ModelPlacement> m_lowModels;
    bool m_allHaveLowModels = true;
    /// The others, as bevelled boxes of their colour.
    std::vector<engine::MeshPlacement> m_placements;
    /// A plain box per brick stack: what the model bricks cast into the shadow map.
    std::vector<engine::MeshPlacement> m_shadowBoxes;
    engine::MeshPtr m_unitBox;
    std::map<std::tuple<float, float, float>, engine::MeshPtr> m_meshes;
};

void AddBrick(engine::Scene& scene, BrickRoot& root, const Vector3& centre, const Vector3& size,
              const LevelBrick& brick, const Color& color, const char* name)
{
    engine::SceneObject& object = scene.CreateObject(name, &root.m_object->GetTransform());
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetLocalScale(size);
    object.SetTag(brick.m_surface);
    object.SetLayer(kLevelBricksLayer);
    object.AddComponent<engine::BoxCollider>();

    if (const engine::Model* model = engine::FindModel(scene.GetEngine(), "brick_" + brick.m_look))
    {
        const engine::Model* low = engine::FindModel(scene.GetEngine(), "brick_" + brick.m_look + "_low");
        root.m_allHaveLowModels = root.m_allHaveLowModels && low != nullptr;
        // A stack of model bricks, each standing on the one below.
        const float bottom = centre.y - size.y * 0.5f;
        for (int i = 0; i < brick.m_height; ++i)
        {
            engine::ModelPlacement placement;
            placement.m_model = model;
            placement.m_matrix =
                glm::translate(engine::Matrix4(1.0f),
                               Vector3(centre.x, bottom + kBrickHeight * static_cast<float>(i), centre.z));
            placement.m_color = Color(Vector3(Checker(brick.m_cellX, brick.m_cellY)), 1.0f);
            root.m_models.push_back(placement);
            if (low != nullptr)
            {
                placement.m_model = low;
                root.m_lowModels.push_back(placement);
            }
        }
        if (!root.m_unitBox)
        {
            root.m_unitBox = engine::MakeBox();
        }
        engine::MeshPlacement shadow;
        shadow.m_mesh = root.m_unitBox;
        shadow.m_matrix = glm::scale(glm::translate(engine::Matrix4(1.0f), centre), size);
        root.m_shadowBoxes.push_back(std::move(shadow));
        return;
    }
    engine::MeshPtr& mesh = root.m_meshes[{size.x, size.y, size.z}];
    if (!mesh)
    {
        mesh = engine::MakeBevelledBox(size, kBrickBevel, 1);
    }
    engine::MeshPlacement placement;
    placement.m_mesh = mesh;
    placement.m_matrix = glm::translate(engine::Matrix4(1.0f), centre);
    placement.m_color = color;
    root.m_placements.push_back(std::move(placement));
}

/// Slot for slot the same materials by name: the low-detail mesh is drawn with the other's.
bool SameMaterialSlots(const std::vector<engine::MaterialPtr>& a, const std::vector<engine::MaterialPtr>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x != nullptr && y != nullptr && x->Name() == y->Name();
    });
}

void Dress(engine::Scene& scene, BrickRoot& root, const char* materialName, bool castShadows)
{
    if (!root.m_models.empty())
    {
        engine::SceneObject& looks =
            scene.CreateObject(std::string(materialName) + "Look", &root.m_object->GetTransform());
        auto& renderer = looks.AddComponent<engine::MeshRenderer>();
        const engine::ModelMesh merged = engine::MergeModels(root.m_models);
        renderer.SetMesh(merged.m_mesh);
        renderer.SetSharedMaterials(merged.m_materials);
        renderer.m_castShadows = castShadows;
        if (castShadows)
        {
            renderer.m_shadowMesh = engine::MergeMeshes(root.m_shadowBoxes);
        }
        if (root.m_allHaveLowModels)
        {
            engine::ModelMesh low = engine::MergeModels(root.m_lowModels);
            if (SameMaterialSlots(low.m_materials, merged.m_materials))
            {
                renderer.m_lowDetailMesh = std::move(low.m_mesh);
            }
        }
    }
    if (!root.m_placements.empty())
    {
        auto& renderer = root.m_object->AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::MergeMeshes(root.m_placements));
        renderer.SetSharedMaterial(engine::MakeLitMaterial(materialName, Color(1.0f), 0.3f));
        renderer.m_castShadows = castShadows;
    }
}

} // namespace

void BuildLevelBricks(engine::Scene& scene, const LevelFile& file)
{
    EnsureBricksLayer(scene.GetEngine());
    BrickRoot floor;
    BrickRoot walls;
    floor.m_object = &scene.CreateObject("Floor");
    walls.m_object = &scene.CreateObject("Walls");
    // One compound per root: the ball rolls over brick seams as over one surface.
    floor.m_object->AddComponent<engine::CompoundCollider>();
    walls.m_object->AddComponent<engine::CompoundCollider>();
    for (const LevelBrick& brick : file.m_bricks)
    {
        const Vector3 cell = file.CellCentre(brick.m_cellX, brick.m_cellY);
        const Color color =
            LookColor(brick.m_look) * Color(Vector3(Checker(brick.m_cellX, brick.m_cellY)), 1.0f);
        if (brick.m_baseLevel == 0)
        {
            AddBrick(scene, floor, cell + Vector3(0.0f, -kBrickHeight * 0.5f, 0.0f),
                     Vector3(1.0f, kBrickHeight * static_cast<float>(brick.m_height), 1.0f), brick, color,
                     "Brick");
            continue;
        }
        const float bottom = kBrickHeight * static_cast<float>(brick.m_baseLevel - 1);
        const float height = kBrickHeight * static_cast<float>(brick.m_height);
        // Named apart from the floor's: the ball's knocks keep silent for the name it rolls on.
        AddBrick(scene, walls, cell + Vector3(0.0f, bottom + height * 0.5f, 0.0f),
                 Vector3(1.0f, height, 1.0f), brick, color, "WallBrick");
    }
    // Nothing lies below the floor for its shadow to fall on.
    Dress(scene, floor, "Bricks", false);
    Dress(scene, walls, "Walls", true);
}

} // namespace Gribo
