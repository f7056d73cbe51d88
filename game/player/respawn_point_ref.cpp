/*
 * Keeps one respawn marker in step with its state. SetActive chooses the material and stores the
 * flag, and Update reads that flag to decide whether to turn the graphics.
 */
#include "game/player/respawn_point_ref.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace Gribo {

RespawnPointRef::RespawnPointRef(const Settings& settings)
    : _collider(settings.m_collider), _transform(settings.m_transform),
      _meshRenderer(settings.m_meshRenderer), _materials(settings.m_materials),
      _graphicsTransform(settings.m_graphicsTransform), _rotationSpeed(settings.m_rotationSpeed),
      _particles(settings.m_particles)
{}

RespawnPointRef::RespawnPointRef(const RespawnPointRef& other)
    : Behaviour(other), _collider(other._collider), _transform(other._transform),
      _meshRenderer(other._meshRenderer), _materials(other._materials),
      _graphicsTransform(other._graphicsTransform), _isRotating(other._isRotating),
      _rotationSpeed(other._rotationSpeed), _particles(other._particles)
{}

void RespawnPointRef::SetActive(bool value)
{
    // The flag doubles as the material index: false gives 0, true gives 1. With a single material,
    // false still applies it and true ends in the error branch.
    const size_t look = value ? 1 : 0;
    if (_meshRenderer && look < _materials.size())
    {
        _meshRenderer->SetSharedMaterial(_materials[look]);
    }
    else if (_meshRenderer)
    {
        engine::LogError("player", GetObject().Path(),
                         "RespawnPointRef needs two materials; the marker keeps its look");
    }
    // Set even when no material was applied, so the spin follows the value regardless of the look.
    _isRotating = value;
}

void RespawnPointRef::Update()
{
    if (_isRotating && _graphicsTransform)
    {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 90 and a
        // 0.02 s frame the step is -1.8 degrees.
        _graphicsTransform->Rotate(engine::Vector3(0.0f, -_rotationSpeed * GetTime().DeltaTime(), 0.0f));
    }
}

} // namespace Gribo
