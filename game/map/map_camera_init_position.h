// MapCameraInitPosition: on creation, puts the camera rig and its target on the island of the last
// played level (the world origin when there is none), then disables itself. It must wake before the
// map camera, which reads the target's position when it wakes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace Gribo {

class AllIslands;
class PlayerData;

class MapCameraInitPosition final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// The run's progress asset; null takes the engine's.
        PlayerData* m_playerData = nullptr;
        engine::Ref<engine::SceneObject> m_cameraTransform;
        engine::Ref<engine::SceneObject> m_rayTargetTransform;
        engine::Ref<AllIslands> m_allIslands;
    };

    MapCameraInitPosition() = default;
    explicit MapCameraInitPosition(const Settings& settings) : _s(settings) {}

protected:
    void Awake() override;

private:
    Settings _s;
};

} // namespace Gribo
