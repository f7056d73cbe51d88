// Renderers put something visible on a scene object: meshes with one material per sub-mesh
// (MeshRenderer), sprites, 3D text and particles. A renderer takes part while it is enabled on an
// active object. IsVisible tells whether some camera saw its bounds in the last drawn frame (it is
// computed headless too, from the same culling).
#pragma once

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <vector>

namespace engine {

class Renderer : public Component
{
public:
    /// Seen by at least one camera in the last drawn frame.
    bool IsVisible() const;
    /// World-space box around what the renderer draws.
    virtual Bounds WorldBounds() const = 0;

    bool m_castShadows = true;
    bool m_receiveShadows = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    int64_t _visibleFrame = -1;
};

class MeshRenderer : public Renderer
{
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    /// Copies the mesh and the shared material list, not the own instance bookkeeping.
    MeshRenderer(const MeshRenderer& other);

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh)
    {
        _mesh = std::move(mesh);
        _placement.m_valid = false;
    }

    /// The material list as shared with other renderers (slot i draws sub-mesh i).
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }
    /// A copy of the list; give it back with SetMaterials after changing a slot.
    std::vector<MaterialPtr> GetMaterials() const { return _materials; }
    void SetMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }
    MaterialPtr SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    void SetSharedMaterial(MaterialPtr material);
    /// This renderer's own instance of its first material, copied on first use; nullptr when it has none.
    Material* GetMaterial();

    Bounds WorldBounds() const override;

    /// Drawn into the sun's shadow map instead of the mesh when set: a plain stand-in casts the same
    /// shadow for a fraction of the triangles (bevels are lost in the shadow's soft edge).
    MeshPtr m_shadowMesh;
    /// Drawn instead of the mesh at a quality that asks for low detail: the same sub-meshes (one
    /// per material slot) in the same place, with fewer triangles.
    MeshPtr m_lowDetailMesh;

    /// The local-to-world matrix and the mesh's world box; requires a mesh.
    struct Placement
    {
        Matrix4 m_model{1.0f};
        Bounds m_bounds;
        uint64_t m_transformStamp = 0;
        uint64_t m_meshVersion = 0;
        bool m_valid = false;
    };
    /// Recomputed only when the transform chain or the mesh changed: most renderers stand still.
    const Placement& WorldPlacement() const;

private:
    MeshPtr _mesh;
    mutable Placement _placement;
    std::vector<MaterialPtr> _materials;
    MaterialPtr _ownInstance;
};

} // namespace engine
