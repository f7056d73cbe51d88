// The behaviour of the "Models" scene: every model of the library turns on its own stand; a click
// on one (or the left and right arrow keys) brings the camera close to it, a click elsewhere or
// Escape goes back to the whole library.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Gribo {

class ModelsViewer final : public engine::Behaviour
{
public:
    struct Stand
    {
        std::string m_name;
        /// The object that turns, its axis through the model's centre.
        engine::Ref<engine::Transform> m_turntable;
        /// Where the camera looks at this model close up.
        engine::Vector3 m_centre{0.0f};
        /// Radius of the model's box, after the stand's scale.
        float m_radius = 0.5f;
    };

    struct Settings
    {
        std::vector<Stand> m_stands;
        engine::Ref<engine::Transform> m_camera;
        engine::Vector3 m_overviewPosition{0.0f};
        engine::Quaternion m_overviewRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float m_degreesPerSecond = 40.0f;
    };

    ModelsViewer() = default;
    explicit ModelsViewer(Settings settings) : _settings(std::move(settings)) {}

    /// -1 for the overview.
    int Focused() const { return _focused; }
    void Focus(int stand);

protected:
    void Update() override;

private:
    int StandUnderPointer() const;

    Settings _settings;
    int _focused = -1;
};

} // namespace Gribo
