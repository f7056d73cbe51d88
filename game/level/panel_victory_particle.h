// PanelVictoryParticle: one spark of the victory panel. It flies out from the centre along its own
// up axis, fades after its variant's time and starts again from the centre with a new random
// variant and direction, for as long as the panel shows. All of it on real time (time is stopped).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace Gribo {

class PanelVictoryParticle final : public engine::Behaviour
{
public:
    /// One variant of the spark.
    struct Variant
    {
        /// Uniform scale.
        float m_scale = 1.0f;
        /// UI units per second along the spark's own up axis.
        float m_movingSpeed = 300.0f;
        /// Seconds before the fading starts.
        float m_timeFade = 0.5f;
        /// Alpha lost per second while fading.
        float m_alphaSpeed = 2.0f;
    };

    enum class State : int32_t
    {
        Idle = 0,
        Fading = 1,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::RectTransform> m_rectTr;
        engine::Ref<engine::Image> m_image;
        /// The variants to pick from; at least one.
        std::vector<Variant> m_settings;
    };

    PanelVictoryParticle() = default;
    explicit PanelVictoryParticle(Settings settings);
    PanelVictoryParticle(const PanelVictoryParticle& other);

    State p_state() const { return _state; }
    int p_randomIndex() const { return _randomIndex; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ChooseVariant();

    engine::Ref<engine::RectTransform> _rectTr;
    engine::Ref<engine::Image> _image;
    float _time = 0.0f;
    std::vector<Variant> _settings;
    engine::Color _initColor{1.0f};
    engine::Color _currentColor{1.0f};
    int _randomIndex = 0;
    State _state = State::Idle;
};

} // namespace Gribo
