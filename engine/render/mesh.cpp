/*
 * Derives bounds, normals and index ranges from a mesh's public arrays. Call MarkChanged after
 * editing them: it refits the bounds and raises the version that GPU copies are checked against.
 * RecalculateNormals does not raise it, so it goes first.
 */
#include "engine/render/mesh.h"

namespace engine {

SubMesh Mesh::GetSubMesh(size_t index) const
{
    // Without submeshes, any index yields the whole index list.
    if (m_subMeshes.empty())
    {
        return SubMesh{0, static_cast<uint32_t>(m_indices.size())};
    }
    return index < m_subMeshes.size() ? m_subMeshes[index] : SubMesh{};
}

void Mesh::MarkChanged()
{
    if (m_positions.empty())
    {
        _bounds = Bounds{};
    }
    else
    {
        Vector3 min = m_positions.front();
        Vector3 max = min;
        for (const Vector3& p : m_positions)
        {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        _bounds = Bounds::FromMinMax(min, max);
    }
    ++_version;
}

void Mesh::RecalculateNormals()
{
    m_normals.assign(m_positions.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3)
    {
        const uint32_t a = m_indices[i];
        const uint32_t b = m_indices[i + 1];
        const uint32_t c = m_indices[i + 2];
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const Vector3 n = glm::cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
        m_normals[a] += n;
        m_normals[b] += n;
        m_normals[c] += n;
    }
    for (Vector3& n : m_normals)
    {
        const float length = glm::length(n);
        // Unused vertices and cancelled sums have length 0 and get an up vector instead of a
        // division by zero.
        n = length > 0.0f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
}

} // namespace engine
