// Turning the scene into one frame's draw lists: culling, sorting for instancing, the sun's
// shadow box, and the flat items (sprites, 3D text).
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {
namespace {

// Opaque items sorted so that equal (material, mesh, sub-mesh) runs sit together: one instanced draw each.
bool DrawOrder(const DrawItem& a, const DrawItem& b)
{
    // Material ids decide first, then mesh, sub-mesh and shadow reception, so items that differ
    // only in matrix or distance compare equal and end up side by side. State that instances of
    // one draw cannot share has to be part of this chain.
    if (a.m_material->Id() != b.m_material->Id())
    {
        return a.m_material->Id() < b.m_material->Id();
    }
    if (a.m_mesh != b.m_mesh)
    {
        return a.m_mesh < b.m_mesh;
    }
    if (a.m_subMesh != b.m_subMesh)
    {
        return a.m_subMesh < b.m_subMesh;
    }
    return a.m_receiveShadows < b.m_receiveShadows;
}

// Labels are laid out at this size and then scaled to their character size, so changing it does
// not change how large a label is in the world.
constexpr float kTextPixels = 64.0f;

} // namespace

// Fills out in a fixed order: view, sun, then draw lists. The sun has to come first because
// CollectMeshes tests casters against the shadow matrix that FitShadow leaves in out.m_sun.
void RenderService::BuildCamera(const Camera& camera, bool cullOnly, CameraFrame& out)
{
    out.m_view = camera.ViewMatrix();
    out.m_projection = camera.ProjectionMatrix();
    out.m_position = camera.GetTransform().Position();
    // The viewport is a fraction of the frame: x = 0.5 in a frame 1280 wide starts at pixel 640.
    // The cast drops any part of a pixel.
    out.m_x = static_cast<int>(camera.m_viewport.m_x * static_cast<float>(_frame.m_width));
    out.m_y = static_cast<int>(camera.m_viewport.m_y * static_cast<float>(_frame.m_height));
    out.m_width = camera.PixelWidth();
    out.m_height = camera.PixelHeight();
    out.m_clear = camera.m_clear;
    out.m_background = camera.m_backgroundColor;
    out.m_veil = camera.m_veil;
    // The collectors only append, so what an earlier use of this CameraFrame left behind must go
    // first.
    out.m_opaque.clear();
    out.m_transparent.clear();
    out.m_shadowCasters.clear();
    out.m_particles.clear();
    out.m_flat.Clear();
    // Without this reset a scene that lost its sun would keep the old light and shadow flags.
    out.m_sun = SunFrame{};

    const Frustum frustum = Frustum::FromViewProjection(out.m_projection * out.m_view);
    if (const Light* sun = Sun())
    {
        out.m_sun.m_present = true;
        out.m_sun.m_direction = glm::normalize(sun->Direction());
        out.m_sun.m_color = sun->m_color * sun->m_intensity;
        // The weaker of what the light asks for and what the quality allows; this relies on
        // LightShadows being declared from None upwards.
        const LightShadows shadows = std::min(sun->m_shadows, _quality.m_shadows);
        out.m_sun.m_shadows = shadows != LightShadows::None;
        out.m_sun.m_soft = shadows == LightShadows::Soft;
        out.m_sun.m_shadowStrength = sun->m_shadowStrength;
        if (out.m_sun.m_shadows && !cullOnly)
        {
            FitShadow(camera, *sun, out);
        }
    }
    // A frame nobody draws still tells each renderer whether it was seen (game rules ask), but
    // builds no draw lists: headless runs spend their time on the game, not on sorting draws.
    CollectMeshes(frustum, !cullOnly, out);
    CollectFlat(frustum, !cullOnly, out);
}

// One pass serves both the camera and the shadow map: an item can land in the view lists, the
// caster list or both. The statistics count per call, so a renderer tested for two cameras is
// counted twice.
void RenderService::CollectMeshes(const Frustum& frustum, bool drawLists, CameraFrame& out)
{
    // Used only while the sun casts shadows, when FitShadow has already set this matrix.
    const Frustum shadowFrustum = Frustum::FromViewProjection(out.m_sun.m_shadowViewProjection);
    for (MeshRenderer* renderer : _meshRenderers)
    {
        const Mesh* mesh = renderer->GetMesh().get();
        // This must come before WorldPlacement, which dereferences the mesh. Renderers skipped
        // here count as neither visible nor culled.
        if (mesh == nullptr || renderer->SharedMaterials().empty())
        {
            continue;
        }
        const MeshRenderer::Placement& placement = renderer->WorldPlacement();
        const Matrix4& model = placement.m_model;
        // The box comes from the full mesh even when the low-detail one is drawn, so a low-detail
        // mesh that reaches outside it could be culled while still in view.
        const Bounds& bounds = placement.m_bounds;
        const bool visible = frustum.Intersects(bounds);
        if (visible)
        {
            renderer->_visibleFrame = _culledFrame;
            ++_stats.m_visibleRenderers;
        }
        else
        {
            ++_stats.m_culledRenderers;
        }
        if (!drawLists)
        {
            continue;
        }
        // Casters are tested against the shadow box as well as the view, so a tower behind the
        // camera can still throw its shadow into the picture.
        const bool casts = out.m_sun.m_shadows && renderer->m_castShadows && shadowFrustum.Intersects(bounds);
        if (!visible && !casts)
        {
            continue;
        }
        const Vector3 toCamera = bounds.m_center - out.m_position;
        const auto& materials = renderer->SharedMaterials();
        // The shadow map's texels are coarser than a low-detail mesh's facets at every quality.
        const Mesh* caster = renderer->m_lowDetailMesh ? renderer->m_lowDetailMesh.get() : mesh;
        if (_quality.m_lowDetail && renderer->m_lowDetailMesh)
        {
            mesh = renderer->m_lowDetailMesh.get();
        }
        // Slots without a partner are ignored: three materials on a mesh with two sub-meshes give
        // two items.
        const size_t count = std::min(materials.size(), mesh->SubMeshCount());
        for (size_t i = 0; i < count; ++i)
        {
            const Material* material = materials[i].get();
            if (material == nullptr)
            {
                continue;
            }
            DrawItem item;
            item.m_mesh = mesh;
            item.m_material = material;
            item.m_subMesh = static_cast<uint32_t>(i);
            item.m_receiveShadows = renderer->m_receiveShadows;
            item.m_model = model;
            // The squared distance sorts the same way as the distance and saves a square root: an
            // offset of (3, 0, 4) gives 25 instead of 5.
            item.m_distance = glm::dot(toCamera, toCamera);
            if (visible)
            {
                (material->IsTransparent() ? out.m_transparent : out.m_opaque).push_back(item);
            }
            // A shadow mesh replaces these casters, so they are left out here to avoid drawing the
            // shadow twice. The last test is needed because count was taken from the drawn mesh,
            // and the caster may have fewer sub-meshes.
            if (casts && !material->IsTransparent() && !renderer->m_shadowMesh && i < caster->SubMeshCount())
            {
                // The view lists already hold their own copy of item, so changing the mesh now
                // affects the caster alone.
                item.m_mesh = caster;
                out.m_shadowCasters.push_back(item);
            }
        }
        // Added once per renderer, outside the slot loop. With an empty first slot there is no
        // material to sort by, and nothing is cast.
        if (casts && renderer->m_shadowMesh && materials.front())
        {
            DrawItem item;
            item.m_mesh = renderer->m_shadowMesh.get();
            // Casters are sorted by material; the shadow pass itself uses none.
            item.m_material = materials.front().get();
            item.m_model = model;
            out.m_shadowCasters.push_back(item);
        }
    }
    std::sort(out.m_opaque.begin(), out.m_opaque.end(), DrawOrder);
    std::sort(out.m_shadowCasters.begin(), out.m_shadowCasters.end(), DrawOrder);
    // Farthest first, so that nearer surfaces blend over those behind them. Sub-meshes of one
    // renderer share a distance, and std::sort promises no order between them.
    std::sort(out.m_transparent.begin(), out.m_transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.m_distance > b.m_distance; });
}

// Stamps and collects what is not a mesh. Sprites and labels go into out.m_flat in list order,
// each in its own group, while particle systems are passed on as pointers and must outlive the
// drawing of the frame.
void RenderService::CollectFlat(const Frustum& frustum, bool drawLists, CameraFrame& out)
{
    for (ParticleSystem* system : _particleSystems)
    {
        // An empty system is not stamped, so it counts as unseen even when its place is in view.
        if (system->ParticleCount() == 0)
        {
            continue;
        }
        if (frustum.Intersects(system->WorldBounds()))
        {
            system->_visibleFrame = _culledFrame;
            _stats.m_particles += system->ParticleCount();
            if (drawLists)
            {
                out.m_particles.push_back(system);
            }
        }
    }
    for (SpriteRenderer* renderer : _spriteRenderers)
    {
        if (!renderer->GetSprite() || !frustum.Intersects(renderer->WorldBounds()))
        {
            continue;
        }
        renderer->_visibleFrame = _culledFrame;
        if (!drawLists)
        {
            continue;
        }
        const Sprite& sprite = *renderer->GetSprite();
        // A flip is a negative size, which mirrors the sprite about its centre in the matrix
        // below.
        const Vector2 size =
            sprite.Size() * Vector2(renderer->m_flipX ? -1.0f : 1.0f, renderer->m_flipY ? -1.0f : 1.0f);
        Affine2 unitToLocal(1.0f);
        unitToLocal[0][0] = size.x;
        unitToLocal[1][1] = size.y;
        // Moves the unit square so that its middle sits on the object's origin. A 2 x 1 sprite
        // flipped in x has size (-2, 1) and offset (1, -0.5): x = 0 lands on 1 and x = 1 on -1.
        unitToLocal[2] = Vector3(-size * 0.5f, 1.0f);
        // Takes the unflipped width, so the value stays positive for mirrored sprites.
        out.m_flat.BeginGroup(renderer->GetTransform().LocalToWorldMatrix(),
                              0.02f * std::max(sprite.Size().x, 0.01f));
        out.m_flat.AddSprite(sprite, unitToLocal, renderer->m_color);
    }
    for (TextLabel3D* label : _textLabels)
    {
        if (label->Text().empty() || !frustum.Intersects(label->WorldBounds()))
        {
            continue;
        }
        label->_visibleFrame = _culledFrame;
        if (!drawLists)
        {
            continue;
        }
        FontFace& face = _fonts.Face(label->m_font, kTextPixels);
        TextStyle style;
        style.m_font = label->m_font;
        style.m_pixelSize = kTextPixels;
        style.m_alignment = label->m_anchor;
        style.m_wrap = false;
        LayoutText(face, label->Text(), style, Rect{}, _glyphScratch);
        // Turns layout pixels into local units: a character size of 0.5 gives 0.5 / 64, so 64
        // pixels become half a unit.
        const float scale = label->m_characterSize / kTextPixels;
        out.m_flat.BeginGroup(label->GetTransform().LocalToWorldMatrix() *
                                  glm::scale(Matrix4(1.0f), Vector3(scale, scale, 1.0f)),
                              0.0f);
        for (const PlacedGlyph& glyph : _glyphScratch)
        {
            // Passes centre and half size: corners (10, 20) and (30, 60) give (20, 40) and (10,
            // 20).
            out.m_flat.AddGlyph(face.Atlas(), glyph.m_uv, (glyph.m_min + glyph.m_max) * 0.5f,
                                (glyph.m_max - glyph.m_min) * 0.5f, Vector2(1.0f, 0.0f), label->m_color);
        }
    }
}

void RenderService::FitShadow(const Camera& camera, const Light& sun, CameraFrame& out)
{
    // A sphere around the part of the view that gets shadows; the shadow box holds that sphere, so
    // its size does not change as the camera turns, and it moves in whole texels (no shimmering).
    const float nearDistance = camera.NearClip();
    const float farDistance = std::min(camera.FarClip(), sun.m_shadowDistance);
    // Half the vertical opening angle: at 60 degrees tanY is about 0.577, so the view reaches 5.77
    // units up and down at distance 10.
    const float tanY = std::tan(camera.FieldOfView() * kDegToRad * 0.5f);
    const float tanX = tanY * camera.Aspect();
    const Transform& t = camera.GetTransform();
    Vector3 center(0.0f);
    Vector3 corners[8];
    int index = 0;
    for (float distance : {nearDistance, farDistance})
    {
        for (int sx = -1; sx <= 1; sx += 2)
        {
            for (int sy = -1; sy <= 1; sy += 2)
            {
                const Vector3 local(static_cast<float>(sx) * tanX * distance,
                                    static_cast<float>(sy) * tanY * distance, distance);
                corners[index] = t.Position() + t.Rotation() * local;
                center += corners[index++];
            }
        }
    }
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& corner : corners)
    {
        radius = std::max(radius, glm::length(corner - center));
    }
    // Rounding up to sixteenths hides the tiny float differences that turning the camera causes,
    // which would otherwise change the texel size: 10.01 becomes 10.0625.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const Vector3 direction = glm::normalize(sun.Direction());
    // A light shining almost straight down is nearly parallel to the y axis, and lookAt cannot
    // build a basis from parallel vectors.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
    // The eye stays at the world origin, so this matrix only rotates. If it followed the camera,
    // the texel grid would move along and the snapping below would achieve nothing.
    Matrix4 view = glm::lookAtLH(Vector3(0.0f), direction, up);
    const int mapSize = std::min(_settings.m_shadowMapSize, _quality.m_shadowMapSize);
    // With radius 32 and 1024 texels, one texel covers 64 / 1024 = 0.0625 units. The lower limit
    // of 16 prevents a division by zero.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 16));
    Vector3 lightCenter = Vector3(view * Vector4(center, 1.0f));
    // Snaps to the grid: 10.3 / 0.0625 = 164.8, floored to 164, gives 10.25. Depth is not snapped,
    // as it does not shift texels sideways.
    lightCenter.x = std::floor(lightCenter.x / texel) * texel;
    lightCenter.y = std::floor(lightCenter.y / texel) * texel;
    // Casters up to 60 units towards the sun from the shadowed region still throw their shadow in.
    const float behind = 60.0f;
    // Only the near side is extended: centre depth 10 and radius 32 give a range from -82 to 42. A
    // negative near plane is fine in an orthographic projection.
    const Matrix4 projection =
        glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius,
                        lightCenter.y + radius, lightCenter.z - radius - behind, lightCenter.z + radius);
    out.m_sun.m_shadowViewProjection = projection * view;
    out.m_sun.m_texelSize = texel;
}

} // namespace engine
