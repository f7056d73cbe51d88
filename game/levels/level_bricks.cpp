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
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace Gribo {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kBrickBevel = 0.06f;
// Height of the brick models' bevelled rims at their base and top (tools/models/bricks.py).
constexpr float kModelRim = 0.05f;
// A cell's four neighbours, as steps in x and y.
constexpr std::array<std::pair<int, int>, 4> kSides = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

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

// The looks of the bricks in one square of cells: drawn as one renderer, so that the squares out of
// the camera's view are left out whole.
struct BrickTile
{
    /// Bricks whose look has a model ("brick_<look>"), baked into one renderer.
    std::vector<engine::ModelPlacement> m_models;
    /// The same bricks from their low-detail models ("brick_<look>_low"), while every one has one.
    std::vector<engine::ModelPlacement> m_lowModels;
    bool m_allHaveLowModels = true;
    /// The others, as bevelled boxes of their colour.
    std::vector<engine::MeshPlacement> m_placements;
    /// A plain box per brick stack: what the model bricks cast into the shadow map.
    std::vector<engine::MeshPlacement> m_shadowBoxes;
};

/// Cells a side of a tile: small enough for the view to leave most of a long level out.
constexpr int kTileCells = 4;

struct BrickRoot
{
    engine::SceneObject* m_object = nullptr;
    std::map<std::pair<int, int>, BrickTile> m_tiles;
    engine::MeshPtr m_unitBox;
    std::map<std::tuple<float, float, float>, engine::MeshPtr> m_meshes;
};

/// Where a brick's box stands: its centre and size.
struct BrickBox
{
    Vector3 m_centre{0.0f};
    Vector3 m_size{1.0f};
};

BrickBox BoxOf(const LevelFile& file, const LevelBrick& brick)
{
    const Vector3 cell = file.CellCentre(brick.m_cellX, brick.m_cellY);
    const float height = kBrickHeight * static_cast<float>(brick.m_height);
    if (brick.m_baseLevel == 0)
    {
        return {cell + Vector3(0.0f, -kBrickHeight * 0.5f, 0.0f), Vector3(1.0f, height, 1.0f)};
    }
    const float bottom = kBrickHeight * static_cast<float>(brick.m_baseLevel - 1);
    return {cell + Vector3(0.0f, bottom + height * 0.5f, 0.0f), Vector3(1.0f, height, 1.0f)};
}

/// The model bricks of a level, one per cell and height (in hundredths of a unit) of its base: a
/// model brick's face against another's is hidden, and is left out of the drawing.
class ModelBrickCells
{
public:
    void Add(int cellX, int cellY, float bottom) { _cells.insert({cellX, cellY, Height(bottom)}); }
    bool Has(int cellX, int cellY, float bottom) const
    {
        return _cells.count({cellX, cellY, Height(bottom)}) != 0;
    }

private:
    static long Height(float y) { return std::lround(y * 100.0f); }
    std::set<std::tuple<int, int, long>> _cells;
};

/// The faces of the model brick at that cell and base height that its neighbours cover, in the
/// model's space (origin at the centre of its base, 1 x kBrickHeight x 1).
std::vector<engine::CoveredPlane> CoveredFaces(const LevelFile& file, const ModelBrickCells& cells, int cellX,
                                               int cellY, float bottom)
{
    std::vector<engine::CoveredPlane> covered;
    if (cells.Has(cellX, cellY, bottom + kBrickHeight))
    {
        covered.push_back({Vector3(0.0f, 1.0f, 0.0f), kBrickHeight});
    }
    if (cells.Has(cellX, cellY, bottom - kBrickHeight))
    {
        covered.push_back({Vector3(0.0f, -1.0f, 0.0f), 0.0f});
    }
    const Vector3 here = file.CellCentre(cellX, cellY);
    for (const auto& [dx, dy] : kSides)
    {
        if (cells.Has(cellX + dx, cellY + dy, bottom))
        {
            const Vector3 towards = file.CellCentre(cellX + dx, cellY + dy) - here;
            covered.push_back({glm::normalize(towards), 0.5f * glm::length(towards)});
        }
    }
    return covered;
}

/// Leaves out the rims of a model brick that its neighbours on all four sides enclose: the lower
/// one (open only from below, where no camera looks from) and the upper one where the layer above
/// covers the brick and its neighbours too.
void LeaveOutEnclosedRims(engine::ModelPlacement& placement, const ModelBrickCells& cells, int cellX,
                          int cellY, float bottom)
{
    const auto surrounded = [&](float base) {
        return std::all_of(kSides.begin(), kSides.end(), [&](const auto& side) {
            return cells.Has(cellX + side.first, cellY + side.second, base);
        });
    };
    if (!surrounded(bottom))
    {
        return;
    }
    placement.m_hiddenBelow = kModelRim;
    const float above = bottom + kBrickHeight;
    if (cells.Has(cellX, cellY, above) && surrounded(above))
    {
        placement.m_hiddenAbove = kBrickHeight - kModelRim;
    }
}

void AddBrick(engine::Scene& scene, BrickRoot& root, const LevelFile& file, const ModelBrickCells& cells,
              const LevelBrick& brick, const char* name)
{
    const auto [centre, size] = BoxOf(file, brick);
    const Color color = LookColor(brick.m_look) * Color(Vector3(Checker(brick.m_cellX, brick.m_cellY)), 1.0f);
    engine::SceneObject& object = scene.CreateObject(name, &root.m_object->GetTransform());
    object.GetTransform().SetPosition(centre);
    object.GetTransform().SetLocalScale(size);
    object.SetTag(brick.m_surface);
    object.SetLayer(kLevelBricksLayer);
    object.AddComponent<engine::BoxCollider>();

    // Floor division, so that negative cells keep squares of the same size.
    const auto tileOf = [](int cell) {
        return cell >= 0 ? cell / kTileCells : -((-cell - 1) / kTileCells) - 1;
    };
    BrickTile& tile = root.m_tiles[{tileOf(brick.m_cellX), tileOf(brick.m_cellY)}];
    if (const engine::Model* model = engine::FindModel(scene.GetEngine(), "brick_" + brick.m_look))
    {
        const engine::Model* low = engine::FindModel(scene.GetEngine(), "brick_" + brick.m_look + "_low");
        tile.m_allHaveLowModels = tile.m_allHaveLowModels && low != nullptr;
        // A stack of model bricks, each standing on the one below.
        const float bottom = centre.y - size.y * 0.5f;
        for (int i = 0; i < brick.m_height; ++i)
        {
            const float base = bottom + kBrickHeight * static_cast<float>(i);
            engine::ModelPlacement placement;
            placement.m_model = model;
            placement.m_matrix = glm::translate(engine::Matrix4(1.0f), Vector3(centre.x, base, centre.z));
            placement.m_color = Color(Vector3(Checker(brick.m_cellX, brick.m_cellY)), 1.0f);
            placement.m_covered = CoveredFaces(file, cells, brick.m_cellX, brick.m_cellY, base);
            LeaveOutEnclosedRims(placement, cells, brick.m_cellX, brick.m_cellY, base);
            tile.m_models.push_back(placement);
            if (low != nullptr)
            {
                placement.m_model = low;
                tile.m_lowModels.push_back(placement);
            }
        }
        if (!root.m_unitBox)
        {
            root.m_unitBox = engine::MakeBox();
        }
        engine::MeshPlacement shadow;
        shadow.m_mesh = root.m_unitBox;
        shadow.m_matrix = glm::scale(glm::translate(engine::Matrix4(1.0f), centre), size);
        tile.m_shadowBoxes.push_back(std::move(shadow));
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
    tile.m_placements.push_back(std::move(placement));
}

void DressTile(engine::Scene& scene, engine::SceneObject& root, const BrickTile& tile,
               const char* materialName, const engine::MaterialPtr& boxMaterial, bool castShadows)
{
    engine::SceneObject& looks = scene.CreateObject(std::string(materialName) + "Look", &root.GetTransform());
    if (!tile.m_models.empty())
    {
        auto& renderer = looks.AddComponent<engine::MeshRenderer>();
        const engine::ModelMesh merged = engine::MergeModels(tile.m_models);
        renderer.SetMesh(merged.m_mesh);
        renderer.SetSharedMaterials(merged.m_materials);
        renderer.m_castShadows = castShadows;
        if (castShadows)
        {
            renderer.m_shadowMesh = engine::MergeMeshes(tile.m_shadowBoxes);
        }
        if (tile.m_allHaveLowModels)
        {
            engine::ModelMesh low = engine::MergeModels(tile.m_lowModels);
            if (engine::SameMaterialNames(low.m_materials, merged.m_materials))
            {
                renderer.m_lowDetailMesh = std::move(low.m_mesh);
            }
        }
    }
    if (!tile.m_placements.empty())
    {
        // A second object: one renderer each for the models' materials and the plain boxes'.
        engine::SceneObject& boxes =
            tile.m_models.empty()
                ? looks
                : scene.CreateObject(std::string(materialName) + "Boxes", &root.GetTransform());
        auto& renderer = boxes.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::MergeMeshes(tile.m_placements));
        renderer.SetSharedMaterial(boxMaterial);
        renderer.m_castShadows = castShadows;
    }
}

void Dress(engine::Scene& scene, const BrickRoot& root, const char* materialName, bool castShadows)
{
    const engine::MaterialPtr boxMaterial = engine::MakeLitMaterial(materialName, Color(1.0f), 0.3f);
    for (const auto& [where, tile] : root.m_tiles)
    {
        DressTile(scene, *root.m_object, tile, materialName, boxMaterial, castShadows);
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
    ModelBrickCells modelCells;
    for (const LevelBrick& brick : file.m_bricks)
    {
        if (engine::FindModel(scene.GetEngine(), "brick_" + brick.m_look) != nullptr)
        {
            const auto [centre, size] = BoxOf(file, brick);
            for (int i = 0; i < brick.m_height; ++i)
            {
                modelCells.Add(brick.m_cellX, brick.m_cellY,
                               centre.y - size.y * 0.5f + kBrickHeight * static_cast<float>(i));
            }
        }
    }
    for (const LevelBrick& brick : file.m_bricks)
    {
        // Wall bricks are named apart from the floor's: the ball's knocks keep silent for the name
        // it rolls on.
        if (brick.m_baseLevel == 0)
        {
            AddBrick(scene, floor, file, modelCells, brick, "Brick");
        }
        else
        {
            AddBrick(scene, walls, file, modelCells, brick, "WallBrick");
        }
    }
    // Nothing lies below the floor for its shadow to fall on.
    Dress(scene, floor, "Bricks", false);
    Dress(scene, walls, "Walls", true);
}

} // namespace Gribo
