// MovingCube2Faces: a piece of a smashed cube that shrinks every frame and hides once its scale has
// reached 0 on every axis.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace Gribo {

class MovingCube2Faces final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// Scale units lost per second.
        float m_scaleTime = 0.5f;
        /// Deactivated at the end; null = the behaviour's own object.
        engine::Ref<engine::SceneObject> m_go;
        /// The transform scaled; null = the behaviour's own.
        engine::Ref<engine::Transform> m_tr;
    };

    MovingCube2Faces() = default;
    explicit MovingCube2Faces(const Settings& settings) : _settings(settings) {}
    MovingCube2Faces(const MovingCube2Faces& other) = default;

protected:
    void Awake() override;
    void Update() override;

private:
    Settings _settings;
};

} // namespace Gribo
