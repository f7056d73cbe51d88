/*
 * Keeps loaded models under their names, turns a model into scene objects, and bakes placed models
 * into one mesh. A lookup by name may read the file first, and the outcome lands in one of three
 * memos (loaded, refused, absent), so repeated lookups do not go back to disk. Because lookups are
 * const yet may load, those memos are mutable. The node walks for bounds, instancing and merging
 * go once through the list and read the parent's result by index, so they rely on parents coming
 * before their children.
 */
#include "engine/render/model.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kLibraryAsset = "models";
constexpr float kStandInSize = 0.5f;

// Scale acts first, then rotation, then translation. With scale 2, position (1, 0, 0) and no
// rotation, the point (1, 0, 0) lands at 2 + 1 = 3 on x; the reverse order would give 4.
Matrix4 LocalMatrix(const ModelNode& node)
{
    return glm::translate(Matrix4(1.0f), node.m_localPosition) * glm::mat4_cast(node.m_localRotation) *
           glm::scale(Matrix4(1.0f), node.m_localScale);
}

SceneObject& MakeStandIn(Scene& scene, std::string_view name, Transform* parent)
{
    // Made once per run and shared, like a model's own pieces.
    static const MeshPtr mesh = [] {
        auto box = MakeBevelledBox(Vector3(kStandInSize), 0.08f, 2);
        for (Vector3& p : box->m_positions)
        {
            // Lifts the box by half its size, 0.25, so a shape spanning -0.25 to 0.25 stands on y
            // = 0 and reaches 0.5.
            p.y += kStandInSize * 0.5f;
        }
        // The positions moved after the box was built, so its bounds must be recomputed before it
        // becomes a const mesh.
        box->MarkChanged();
        return MeshPtr(box);
    }();
    static const MaterialPtr material = MakeLitMaterial("Stand-in", Color(1.0f, 0.0f, 0.85f, 1.0f), 0.3f);
    SceneObject& object = scene.CreateObject(std::string(name), parent);
    object.AddComponent<MeshRenderer>(mesh, material);
    return object;
}

/// A model's name is a plain file name: a name read from a level never reaches outside the folder.
bool IsModelFileName(std::string_view name)
{
    // The length 3 is given because the literal holds a zero character, at which a plain string
    // would end. "brick.v2" passes, while "../brick", "walls/brick" and ".brick" do not.
    return !name.empty() && name.front() != '.' &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

Model::Model(std::string name, std::vector<ModelNode> nodes, std::vector<ModelMesh> meshes,
             std::vector<MaterialPtr> materials)
    : _name(std::move(name)), _nodes(std::move(nodes)), _meshes(std::move(meshes)),
      _materials(std::move(materials))
{
    // Filled for nodes without a mesh too, since their children multiply onto it.
    std::vector<Matrix4> toModel(_nodes.size());
    bool first = true;
    for (size_t i = 0; i < _nodes.size(); ++i)
    {
        const ModelNode& node = _nodes[i];
        toModel[i] = node.m_parent >= 0 ? toModel[static_cast<size_t>(node.m_parent)] * LocalMatrix(node)
                                        : LocalMatrix(node);
        if (node.m_mesh < 0 || static_cast<size_t>(node.m_mesh) >= _meshes.size())
        {
            continue;
        }
        const Bounds box =
            _meshes[static_cast<size_t>(node.m_mesh)].m_mesh->GetBounds().Transformed(toModel[i]);
        // The first box replaces the default bounds instead of growing them, so whatever the
        // default covers is not counted in. A model with no mesh keeps the default.
        if (first)
        {
            _bounds = box;
            first = false;
        }
        else
        {
            _bounds.Encapsulate(box);
        }
    }
}

int Model::FindNode(std::string_view name) const
{
    for (size_t i = 0; i < _nodes.size(); ++i)
    {
        if (_nodes[i].m_name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ModelLibrary::LoadFolder(const std::string& folder)
{
    UseFolder(folder);
    return LoadRest();
}

void ModelLibrary::UseFolder(const std::string& folder)
{
    _folder = folder;
    _folderRead = false;
    // Absences belong to the folder searched before. Loaded and refused names stay, so they keep
    // their result after the folder changes.
    _absent.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        LogError("render", folder, "cannot list the models: %s",
                 error ? error.message().c_str() : "no such folder");
        // Marks the folder as finished, so later lookups neither touch it nor log the same problem
        // again.
        _folderRead = true;
    }
}

int ModelLibrary::LoadRest() const
{
    if (_folderRead || _folder.empty())
    {
        return 0;
    }
    _folderRead = true;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error))
    {
        if (entry.path().extension() == ".glb")
        {
            files.push_back(entry.path());
        }
    }
    if (error)
    {
        LogError("render", _folder, "cannot list the models: %s", error.message().c_str());
        return 0;
    }
    // Directory iteration has no promised order; sorting keeps loading and log lines the same from
    // run to run.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const std::filesystem::path& file : files)
    {
        const std::string name = file.stem().string();
        if (!_models.contains(name) && !_refused.contains(name))
        {
            loaded += LoadFile(file.string(), name) ? 1 : 0;
        }
    }
    return loaded;
}

void ModelLibrary::LoadNamed(std::string_view name) const
{
    // Once the whole folder has been read, the memos alone answer. The name check must come before
    // the path is put together below.
    if (_folderRead || _folder.empty() || !IsModelFileName(name) || _models.contains(name) ||
        _refused.contains(name) || _absent.contains(name))
    {
        return;
    }
    const std::string path = _folder + "/" + std::string(name) + ".glb";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        // InstantiateModel asks for a "_low" twin on each call by name; this memo spares a model
        // without one the repeated file check.
        _absent.emplace(name);
        return;
    }
    LoadFile(path, std::string(name));
}

bool ModelLibrary::LoadFile(const std::string& path, const std::string& name) const
{
    const ModelLoad load = LoadModel(path);
    if (!load.Ok())
    {
        LogError("render", name + ".glb", "model refused: %s", load.m_error.c_str());
    }
    Record(name, load);
    return load.Ok();
}

void ModelLibrary::Add(const std::string& name, const ModelLoad& load)
{
    Record(name, load);
}

// Keeps a name in at most one of the two maps: the newest result wins, and a refusal drops an
// earlier model. Recording a name again releases the library's hold on its old model, so raw
// pointers from FindModel must not be kept across that.
void ModelLibrary::Record(const std::string& name, const ModelLoad& load) const
{
    if (load.Ok())
    {
        _models[name] = load.m_model;
        _refused.erase(name);
    }
    else
    {
        _models.erase(name);
        _refused[name] = load.m_error;
    }
}

const Model* ModelLibrary::FindModel(std::string_view name) const
{
    LoadNamed(name);
    const auto it = _models.find(name);
    return it == _models.end() ? nullptr : it->second.get();
}

std::string ModelLibrary::RefusalOf(std::string_view name) const
{
    LoadNamed(name);
    const auto it = _refused.find(name);
    return it == _refused.end() ? std::string() : it->second;
}

size_t ModelLibrary::Size() const
{
    LoadRest();
    return _models.size();
}

std::vector<std::string> ModelLibrary::Names() const
{
    LoadRest();
    std::vector<std::string> names;
    for (const auto& [name, model] : _models)
    {
        names.push_back(name);
    }
    return names;
}

void ModelLibrary::ReportMissing(std::string_view name)
{
    if (!_reported.emplace(name).second)
    {
        return;
    }
    const std::string refusal = RefusalOf(name);
    if (refusal.empty())
    {
        LogError("render", name, "no model of that name in the library; showing a stand-in");
    }
    else
    {
        LogError("render", name, "the model was refused (%s); showing a stand-in", refusal.c_str());
    }
}

ModelLibrary& ModelsOf(Engine& engine)
{
    return engine.GetAssets().GetOrAdd<ModelLibrary>(kLibraryAsset);
}

const Model* FindModel(Engine& engine, std::string_view name)
{
    return ModelsOf(engine).FindModel(name);
}

bool SameMaterialNames(const std::vector<MaterialPtr>& a, const std::vector<MaterialPtr>& b)
{
    // The four-iterator form also fails on different lengths. Names are compared and not pointers,
    // because models read from separate files hold separate materials. A null slot fails even
    // against another null.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const MaterialPtr& x, const MaterialPtr& y) {
        return x != nullptr && y != nullptr && x->Name() == y->Name();
    });
}

SceneObject& InstantiateModel(Scene& scene, const Model& model, Transform* parent, const Model* lowDetail)
{
    SceneObject& root = scene.CreateObject(model.Name(), parent);
    // made[i] is the transform of node i, so a parent index can be used directly. The pointers
    // must stay good while further objects are created.
    std::vector<Transform*> made;
    made.reserve(model.Nodes().size());
    for (const ModelNode& node : model.Nodes())
    {
        Transform* above =
            node.m_parent >= 0 ? made[static_cast<size_t>(node.m_parent)] : &root.GetTransform();
        SceneObject& object = scene.CreateObject(node.m_name, above);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.m_localPosition);
        transform.SetLocalRotation(node.m_localRotation);
        transform.SetLocalScale(node.m_localScale);
        if (node.m_mesh >= 0)
        {
            const ModelMesh& mesh = model.Meshes()[static_cast<size_t>(node.m_mesh)];
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.SetMesh(mesh.m_mesh);
            renderer.SetSharedMaterials(mesh.m_materials);
            // The twin's mesh is drawn at this node's pose and with this renderer's materials; the
            // twin's own pose is not read. That is why the slots must agree before its mesh is
            // taken.
            const int twin = lowDetail != nullptr ? lowDetail->FindNode(node.m_name) : -1;
            const int twinMesh = twin >= 0 ? lowDetail->Nodes()[static_cast<size_t>(twin)].m_mesh : -1;
            if (twinMesh >= 0)
            {
                const ModelMesh& low = lowDetail->Meshes()[static_cast<size_t>(twinMesh)];
                if (SameMaterialNames(low.m_materials, mesh.m_materials))
                {
                    renderer.m_lowDetailMesh = low.m_mesh;
                }
            }
        }
        made.push_back(&transform);
    }
    return root;
}

namespace {

/// Whether the triangle (model space, counter-clockwise seen from its front) lies in one of the
/// covered planes and faces out along it.
bool Covered(const std::vector<CoveredPlane>& planes, const Vector3& a, const Vector3& b, const Vector3& c)
{
    constexpr float kOnPlane = 1e-4f;
    // The cross product is twice the triangle's area long. Comparing with 0.999 * length spares
    // normalising it and allows a tilt of about 2.5 degrees, given that m_normal has length 1.
    // With normal (0, 1, 0) and offset 0.5, a triangle at height 0.5 is covered when it faces up
    // and not when it faces down.
    const Vector3 facing = glm::cross(b - a, c - a);
    const float length = glm::length(facing);
    if (length <= 0.0f)
    {
        return false;
    }
    for (const CoveredPlane& plane : planes)
    {
        if (glm::dot(facing, plane.m_normal) > 0.999f * length &&
            std::abs(glm::dot(plane.m_normal, a) - plane.m_offset) < kOnPlane &&
            std::abs(glm::dot(plane.m_normal, b) - plane.m_offset) < kOnPlane &&
            std::abs(glm::dot(plane.m_normal, c) - plane.m_offset) < kOnPlane)
        {
            return true;
        }
    }
    return false;
}

} // namespace

ModelMesh MergeModels(const std::vector<ModelPlacement>& placements)
{
    auto merged = std::make_shared<Mesh>();
    merged->m_name = "Merged models";
    // One list of triangles per material, in the order the materials are first met.
    std::vector<MaterialPtr> materials;
    // Runs parallel to materials: triangles[i] holds the indices drawn with materials[i], so the
    // two must grow together.
    std::vector<std::vector<uint32_t>> triangles;
    std::vector<Matrix4> toModel;
    // Corners in the model's own space, since a placement gives its planes and heights there and
    // not in the world.
    std::vector<Vector3> modelPositions;
    for (const ModelPlacement& placement : placements)
    {
        if (placement.m_model == nullptr)
        {
            continue;
        }
        const Model& model = *placement.m_model;
        toModel.assign(model.Nodes().size(), Matrix4(1.0f));
        for (size_t n = 0; n < model.Nodes().size(); ++n)
        {
            const ModelNode& node = model.Nodes()[n];
            toModel[n] = node.m_parent >= 0 ? toModel[static_cast<size_t>(node.m_parent)] * LocalMatrix(node)
                                            : LocalMatrix(node);
            if (node.m_mesh < 0)
            {
                continue;
            }
            const Matrix4 toWorld = placement.m_matrix * toModel[n];
            const ModelMesh& part = model.Meshes()[static_cast<size_t>(node.m_mesh)];
            const Mesh& mesh = *part.m_mesh;
            // Source indices count from 0, so each is shifted by the vertices merged before: after
            // 24 vertices, corner 3 becomes 27. Vertices of dropped triangles are still copied,
            // which keeps the shift equal for the whole mesh.
            const auto base = static_cast<uint32_t>(merged->m_positions.size());
            // The inverse transpose keeps normals at right angles to unevenly stretched surfaces:
            // with scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is
            // normalised.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
            modelPositions.clear();
            for (size_t v = 0; v < mesh.m_positions.size(); ++v)
            {
                modelPositions.emplace_back(toModel[n] * Vector4(mesh.m_positions[v], 1.0f));
                merged->m_positions.emplace_back(toWorld * Vector4(mesh.m_positions[v], 1.0f));
                merged->m_normals.push_back(glm::normalize(normalMatrix * mesh.m_normals[v]));
                merged->m_uvs.push_back(mesh.m_uvs[v]);
                merged->m_colors.push_back((v < mesh.m_colors.size() ? mesh.m_colors[v] : Color(1.0f)) *
                                           placement.m_color);
            }
            for (size_t sub = 0; sub < mesh.SubMeshCount() && sub < part.m_materials.size(); ++sub)
            {
                const auto found = std::find(materials.begin(), materials.end(), part.m_materials[sub]);
                // Taken before the push below, when a miss gives the old size and thus the index
                // of the entry about to be added. Materials are matched by pointer, so namesakes
                // from different models stay apart.
                const size_t slot = static_cast<size_t>(found - materials.begin());
                if (found == materials.end())
                {
                    materials.push_back(part.m_materials[sub]);
                    triangles.emplace_back();
                }
                const SubMesh range = mesh.GetSubMesh(sub);
                // Testing i + 2 keeps the last corner inside the range: with 7 indices, triangles
                // start at 0 and 3 and the leftover index is ignored.
                for (uint32_t i = range.m_indexStart; i + 2 < range.m_indexStart + range.m_indexCount; i += 3)
                {
                    const uint32_t* corner = &mesh.m_indices[i];
                    const Vector3& a = modelPositions[corner[0]];
                    const Vector3& b = modelPositions[corner[1]];
                    const Vector3& c = modelPositions[corner[2]];
                    // Each limit needs the whole triangle at or past it, so one that straddles a
                    // height stays. The infinite defaults drop no triangle with finite corners.
                    if (std::max({a.y, b.y, c.y}) <= placement.m_hiddenBelow ||
                        std::min({a.y, b.y, c.y}) >= placement.m_hiddenAbove ||
                        (!placement.m_covered.empty() && Covered(placement.m_covered, a, b, c)))
                    {
                        continue;
                    }
                    for (int k = 0; k < 3; ++k)
                    {
                        triangles[slot].push_back(base + corner[k]);
                    }
                }
            }
        }
    }
    for (const std::vector<uint32_t>& list : triangles)
    {
        // Lists of 36 and 12 indices give ranges starting at 0 and 36. A material whose triangles
        // were all left out keeps an empty range, so sub-mesh i still goes with material i.
        SubMesh sub;
        sub.m_indexStart = static_cast<uint32_t>(merged->m_indices.size());
        sub.m_indexCount = static_cast<uint32_t>(list.size());
        merged->m_indices.insert(merged->m_indices.end(), list.begin(), list.end());
        merged->m_subMeshes.push_back(sub);
    }
    merged->MarkChanged();
    return ModelMesh{std::move(merged), std::move(materials)};
}

Material* OwnMaterialNamed(SceneObject& instance, std::string_view name)
{
    for (MeshRenderer* renderer : instance.GetComponentsInChildren<MeshRenderer>(true))
    {
        std::vector<MaterialPtr> materials = renderer->GetMaterials();
        for (MaterialPtr& material : materials)
        {
            if (material && material->Name() == name)
            {
                // A copy that only this renderer holds is already this instance's own.
                if (material.use_count() > 2)
                {
                    // The count of 2 is the renderer's slot plus this local list. material refers
                    // into that list, so the assignment replaces the slot's entry before the whole
                    // list is handed back.
                    material = std::make_shared<Material>(*material);
                    renderer->SetMaterials(materials);
                }
                // The local list ends here, so the pointer holds as long as the renderer keeps
                // this material.
                return material.get();
            }
        }
    }
    return nullptr;
}

SceneObject& InstantiateModel(Scene& scene, std::string_view name, Transform* parent)
{
    ModelLibrary& library = ModelsOf(scene.GetEngine());
    if (const Model* model = library.FindModel(name))
    {
        return InstantiateModel(scene, *model, parent, library.FindModel(std::string(name) + "_low"));
    }
    library.ReportMissing(name);
    return MakeStandIn(scene, name, parent);
}

} // namespace engine
