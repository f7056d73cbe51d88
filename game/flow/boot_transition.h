// BootTransition: the full-screen image that fades the boot screen in at start and covers it again
// when play is pressed. A fade advances its time by the scaled frame time and reads the image's
// alpha from a curve; at its end it raises m_isOver with its type. In RelativeToCurveTime mode a
// fade-out runs the curve backwards, so the next fade continues from the opacity reached.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/curve.h"
#include "engine/math/math_types.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace Gribo {

class BootTransition final : public engine::Behaviour
{
public:
    enum class AnimType : int32_t
    {
        /// The image becomes opaque: the screen is covered.
        FadeIn = 0,
        /// The image becomes transparent: the screen is revealed.
        FadeOut = 1,
        None = 2,
    };

    enum class CurveCalculation : int32_t
    {
        SameForEachType = 0,
        RelativeToCurveTime = 1,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::SceneObject> m_imageObject;
        engine::Ref<engine::Image> m_image;
        /// Curve time units per second.
        float m_speed = 1.0f;
        /// Fade time to alpha (0..1).
        engine::AnimationCurve m_curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        CurveCalculation m_curveCalculation = CurveCalculation::SameForEachType;
        /// The fade's time at start.
        float m_time = 0.0f;
    };

    /// Raised at the end of a fade with its type and true.
    engine::Event<void(AnimType, bool)> m_isOver;

    BootTransition() = default;
    explicit BootTransition(Settings settings);
    BootTransition(const BootTransition& other);

    void FadeIn();
    void FadeOut();

    bool p_isPlaying() const { return _isPlaying; }
    AnimType p_type() const { return _type; }
    float p_time() const { return _time; }

protected:
    void Awake() override;
    void Update() override;

private:
    float Advance(float deltaSeconds);
    void End(float alpha);

    engine::Ref<engine::SceneObject> _imageObject;
    engine::Ref<engine::Image> _image;
    engine::Color _imageColor{1.0f};
    float _speed = 1.0f;
    engine::AnimationCurve _curve;
    bool _isPlaying = false;
    CurveCalculation _curveCalculation = CurveCalculation::SameForEachType;
    float _time = 0.0f;
    AnimType _type = AnimType::None;
};

} // namespace Gribo
