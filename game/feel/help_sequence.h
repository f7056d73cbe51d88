// HelpSequence: a help panel that follows the camera and opens a fixed time after the level can
// start; the screen's destruction closes it (a pending opening still comes).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class HelpSequence final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::SceneObject> m_panelObject;
        /// Follows the camera.
        engine::Ref<engine::Transform> m_tr;
        engine::Ref<engine::Transform> m_cameraTr;
        /// Offset from the camera along the world axes (x right, y up, z forward).
        engine::Vector3 m_offset{0.0f};
        /// Seconds between the level start and the panel.
        float m_delay = 1.0f;
    };

    HelpSequence() = default;
    explicit HelpSequence(const Settings& settings)
        : _panelObject(settings.m_panelObject), _tr(settings.m_tr), _cameraTr(settings.m_cameraTr),
          _offset(settings.m_offset), _delay(settings.m_delay)
    {}
    HelpSequence(const HelpSequence& other) = default;

    /// Called by name after the delay: opens the panel.
    void StartHelpSequence();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void LevelCanStart();
    void ScreenDestroyed();

    engine::Ref<engine::SceneObject> _panelObject;
    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::Transform> _cameraTr;
    engine::Vector3 _offset{0.0f};
    float _delay = 1.0f;

    engine::Subscription _canStart;
    engine::Subscription _screenDestroyed;
};

} // namespace Gribo
