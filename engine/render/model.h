// Models: node trees of meshes and materials read once from glTF 2.0 binary files (.glb) and
// instantiated as scene objects as often as needed; every copy shares the model's meshes and
// materials, so equal pieces draw together. A file that cannot be read whole is refused with a
// message naming it and what is wrong; nothing of it is kept. Loading makes no OpenGL call, so
// headless runs hold the same hierarchy and bounds. The engine's library of models lives in its
// asset registry: ModelsOf(engine).
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;
class SceneObject;
class Transform;

struct ModelNode
{
    std::string m_name;
    /// Index in Model::Nodes(), -1 for a root; parents always come before their children.
    int m_parent = -1;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    /// Index in Model::Meshes(), -1 for a node that only groups others.
    int m_mesh = -1;
};

/// One glTF mesh: its primitives are the sub-meshes, each with its material.
struct ModelMesh
{
    MeshPtr m_mesh;
    /// Slot i draws sub-mesh i.
    std::vector<MaterialPtr> m_materials;
};

class Model
{
public:
    Model(std::string name, std::vector<ModelNode> nodes, std::vector<ModelMesh> meshes,
          std::vector<MaterialPtr> materials);

    /// The file name without ".glb".
    const std::string& Name() const { return _name; }
    const std::vector<ModelNode>& Nodes() const { return _nodes; }
    const std::vector<ModelMesh>& Meshes() const { return _meshes; }
    /// Every material of the file, in its order.
    const std::vector<MaterialPtr>& Materials() const { return _materials; }
    /// The index of the first node of that name, or -1.
    int FindNode(std::string_view name) const;
    /// Box around every mesh in the model's own space (the root's).
    const Bounds& GetBounds() const { return _bounds; }

private:
    std::string _name;
    std::vector<ModelNode> _nodes;
    std::vector<ModelMesh> _meshes;
    std::vector<MaterialPtr> _materials;
    Bounds _bounds;
};

struct ModelLoad
{
    /// nullptr when the file was refused.
    std::shared_ptr<const Model> m_model;
    /// "hammer.glb: accessor 4 reads past the end of buffer view 2" when refused.
    std::string m_error;
    bool Ok() const { return m_model != nullptr; }
};

/// Reads one .glb; the model is named after the file.
ModelLoad LoadModel(const std::string& path);

/// Models by name. A library given a folder with UseFolder reads each model from it when first asked
/// for (a level needs a dozen of the library's files, the menus none); whatever lists it reads the
/// rest of the folder.
class ModelLibrary
{
public:
    /// Loads every *.glb of the folder (in name order) at once; each refused file is logged and left
    /// out. Returns how many this call loaded.
    int LoadFolder(const std::string& folder);
    /// Models load from this folder when first asked for (`<name>.glb`); a refused file is logged
    /// then. A folder that cannot be read is logged now.
    void UseFolder(const std::string& folder);
    /// Adds one load's result: the model, or the refusal that FindModel's callers are told about.
    void Add(const std::string& name, const ModelLoad& load);

    /// The model, or nullptr (no log).
    const Model* FindModel(std::string_view name) const;
    /// Why the file of that name was refused; empty when it was not.
    std::string RefusalOf(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Size() const;

    /// Logs once per name that it is missing or was refused; the by-name instantiation calls it.
    void ReportMissing(std::string_view name);

private:
    /// Loads <name>.glb from the folder unless the name is known, has no file or is no file name.
    void LoadNamed(std::string_view name) const;
    /// Loads what the folder holds beyond the models already known; returns how many loaded.
    int LoadRest() const;
    bool LoadFile(const std::string& path, const std::string& name) const;
    void Record(const std::string& name, const ModelLoad& load) const;

    std::string _folder;
    // Filled as models are asked for: what FindModel reads is the folder's, loaded or not yet.
    mutable bool _folderRead = false;
    mutable std::map<std::string, std::shared_ptr<const Model>, std::less<>> _models;
    mutable std::map<std::string, std::string, std::less<>> _refused;
    mutable std::set<std::string, std::less<>> _absent;
    std::set<std::string, std::less<>> _reported;
};

/// The engine's model library (made empty on first use).
ModelLibrary& ModelsOf(Engine& engine);
const Model* FindModel(Engine& engine, std::string_view name);

/// A copy of the model's node tree as the last child of parent (or a root of scene): one object
/// named after the model, holding the root nodes, each node with its name, local pose and a
/// MeshRenderer on the model's shared mesh and materials. With lowDetail, a renderer whose node has
/// a namesake in lowDetail with a mesh in the same materials (by name, slot for slot) draws that
/// mesh at low quality.
SceneObject& InstantiateModel(Scene& scene, const Model& model, Transform* parent = nullptr,
                              const Model* lowDetail = nullptr);
/// Slot for slot the same materials by name (none missing): one mesh can be drawn with the other's.
bool SameMaterialNames(const std::vector<MaterialPtr>& a, const std::vector<MaterialPtr>& b);
/// A flat side of a placed model that something standing flush against it covers: the points p of
/// the model's space with dot(m_normal, p) == m_offset, m_normal pointing out of the model.
struct CoveredPlane
{
    Vector3 m_normal{0.0f, 1.0f, 0.0f};
    float m_offset = 0.0f;
};

struct ModelPlacement
{
    const Model* m_model = nullptr;
    Matrix4 m_matrix{1.0f};
    /// Multiplied into the vertex colours of this copy.
    Color m_color{1.0f};
    /// Triangles lying in one of these planes and facing out along it are left out: hidden faces
    /// still cost their drawing.
    std::vector<CoveredPlane> m_covered;
    /// Triangles whose corners all lie at or below m_hiddenBelow, or all at or above m_hiddenAbove
    /// (heights in the model's space), are left out: rims that neighbours enclose.
    float m_hiddenBelow = -std::numeric_limits<float>::infinity();
    float m_hiddenAbove = std::numeric_limits<float>::infinity();
};

/// Placed copies of models baked into one mesh with one sub-mesh per material they use, for what
/// never moves (a floor or a wall of bricks): one renderer, one draw per material.
ModelMesh MergeModels(const std::vector<ModelPlacement>& placements);

/// This instance's own copy of the first material of that name in the renderers under instance
/// (made on first use and put in its slot, so other copies of the model keep the shared one), or
/// nullptr when none has that name. For tinting one copy ("Accent" of a base or a rosette).
Material* OwnMaterialNamed(SceneObject& instance, std::string_view name);
/// The library's model of that name, with "<name>_low" as its low-detail twin where the library has
/// one; when it is missing or was refused, an object of that name with a stand-in shape (a loud
/// bevelled box 0.5 across standing on the origin), logged once per name.
SceneObject& InstantiateModel(Scene& scene, std::string_view name, Transform* parent = nullptr);

} // namespace engine
