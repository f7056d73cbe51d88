// Triangle meshes held on the CPU: positions, normals, texture coordinates, vertex colours and
// indices split into sub-meshes (one material each). Meshes are shared (std::shared_ptr) between
// renderers; a back end uploads a mesh once and again only when its version changes, so call
// MarkChanged after editing the arrays.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/bounds.h"
#include "engine/render/resource_id.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SubMesh
{
    uint32_t m_indexStart = 0;
    uint32_t m_indexCount = 0;
};

class Mesh
{
public:
    std::string m_name;
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uvs;
    /// One per vertex, multiplied with the material colour; white when empty.
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_indices;
    /// Empty means one sub-mesh over every index.
    std::vector<SubMesh> m_subMeshes;

    size_t SubMeshCount() const { return m_subMeshes.empty() ? 1 : m_subMeshes.size(); }
    SubMesh GetSubMesh(size_t index) const;
    const Bounds& GetBounds() const { return _bounds; }
    uint64_t Version() const { return _version; }
    uint64_t Id() const { return _id.Value(); }
    /// Recomputes the bounds and bumps the version.
    void MarkChanged();
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();

private:
    Bounds _bounds;
    uint64_t _version = 1;
    ResourceId _id;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
