/*
 * Ties renderers to the render service: enabling registers them, disabling removes them, and
 * visibility compares the stamp left by culling with the service's last culled frame. A mesh
 * renderer also caches its matrix and world box for culling, and copies its first material once a
 * caller wants its own. Without a service, nothing registers or counts as visible.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"

namespace engine {

bool Renderer::IsVisible() const
{
    const auto* service = GetEngine().GetService<RenderService>();
    return service != nullptr && IsActiveAndEnabled() && _visibleFrame == service->CulledFrame();
}

void Renderer::OnEnable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Register(*this);
    }
}

void Renderer::OnDisable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Unregister(*this);
    }
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh))
{
    if (material)
    {
        _materials.push_back(std::move(material));
    }
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), _mesh(other._mesh), _materials(other._materials)
{}

void MeshRenderer::SetSharedMaterial(MaterialPtr material)
{
    if (_materials.empty())
    {
        _materials.push_back(std::move(material));
    }
    else
    {
        _materials.front() = std::move(material);
    }
}

Material* MeshRenderer::GetMaterial()
{
    if (_materials.empty() || !_materials.front())
    {
        return nullptr;
    }
    // Once another material is put in the first slot this test fires again and that one is copied;
    // until then calls return the same instance.
    if (_materials.front() != _ownInstance)
    {
        _ownInstance = std::make_shared<Material>(*_materials.front());
        _materials.front() = _ownInstance;
    }
    return _ownInstance.get();
}

Bounds MeshRenderer::WorldBounds() const
{
    if (!_mesh)
    {
        return Bounds{GetTransform().Position(), Vector3(0.0f)};
    }
    return WorldPlacement().m_bounds;
}

const MeshRenderer::Placement& MeshRenderer::WorldPlacement() const
{
    const uint64_t stamp = GetTransform().ChangeStamp();
    // SetMesh clears m_valid because another mesh could carry the same version number, which this
    // comparison would miss.
    if (!_placement.m_valid || _placement.m_transformStamp != stamp ||
        _placement.m_meshVersion != _mesh->Version())
    {
        _placement.m_model = GetTransform().LocalToWorldMatrix();
        _placement.m_bounds = _mesh->GetBounds().Transformed(_placement.m_model);
        _placement.m_transformStamp = stamp;
        _placement.m_meshVersion = _mesh->Version();
        _placement.m_valid = true;
    }
    return _placement;
}

} // namespace engine
