// Nature: a scenery object of the map that grows in along one curve when the distance reveal shows
// it and shrinks away along another when it hides it. A request that comes during a growth or a
// shrink waits for its end, then turns it round; a hidden object is inactive.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/curve.h"
#include "game/map/i_check_distance.h"

namespace Gribo {

class Nature final : public engine::Behaviour, public ICheckDistance
{
public:
    struct Settings
    {
        /// The scenery object: position for the distance test, scale for growing; inactive while hidden.
        engine::Ref<engine::SceneObject> m_go;
        engine::Vector3 m_scaleLittle{0.01f};
        engine::Vector3 m_scaleBig{1.0f};
        /// Curve time per second.
        float m_growingSpeed = 2.5f;
        engine::AnimationCurve m_curveStart = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        engine::AnimationCurve m_curveEnd = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    };

    Nature() = default;
    explicit Nature(Settings settings);
    Nature(const Nature& other) = default;

    engine::Vector3 GetTransformPosition() const override;
    ObjectType GetObjectType() const override { return _objectType; }
    void Show() override;
    void Hide() override;

    State p_state() const { return _state; }
    bool p_wantsToChange() const { return _wantsToChange; }

protected:
    void Update() override;

private:
    void TransitionToState(State next);
    void ApplyCurve(const engine::AnimationCurve& curve);

    State _state = State::Invisible;
    ObjectType _objectType = ObjectType::Nature;
    engine::Ref<engine::SceneObject> _go;
    engine::Vector3 _scaleLittle{0.01f};
    engine::Vector3 _scaleBig{1.0f};
    float _growingSpeed = 2.5f;
    engine::Vector3 _currentScale{0.01f};
    float _time = 0.0f;
    engine::AnimationCurve _curveStart;
    engine::AnimationCurve _curveEnd;
    bool _wantsToChange = false;
};

} // namespace Gribo
