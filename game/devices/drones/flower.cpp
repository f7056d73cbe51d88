/*
 * Scales its transform up from zero by speed times frame time, and stops once all three axes pass
 * the final scale.
 */
#include "game/devices/drones/flower.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Gribo {

Flower::Flower(const Settings& settings)
    : _scaleSpeed(settings.m_scaleSpeed), _finalScale(settings.m_finalScale)
{}

void Flower::Awake()
{
    _nextScale = engine::Vector3(0.0f);
    GetTransform().SetLocalScale(_nextScale);
    _isRunning = true;
}

void Flower::Update()
{
    if (!_isRunning)
    {
        return;
    }
    _nextScale += engine::Vector3(_scaleSpeed * GetTime().DeltaTime());
    GetTransform().SetLocalScale(_nextScale);
    if (_nextScale.x > _finalScale && _nextScale.y > _finalScale && _nextScale.z > _finalScale)
    {
        // Removes the overshoot: at speed 1 with 0.3 s frames the scale reads 0.3, 0.6, 0.9, 1.2
        // and is then set to 1.
        GetTransform().SetLocalScale(engine::Vector3(_finalScale));
        _isRunning = false;
    }
}

} // namespace Gribo
