/*
 * Runs a scenery object through four states: Invisible, Growing, Visible and Degrowing. Show and
 * Hide mostly just raise _wantsToChange; Update reads it and moves the state on, so a change
 * starts at the next Update after the request. While growing or shrinking, ApplyCurve sets the
 * scale from a curve until a limit is reached, and TransitionToState then settles or turns round.
 */
#include "game/map/nature.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace Gribo {
namespace {

// True only when the test holds on x, y and z together. Update swaps the arguments to use it both
// ways: scale against _scaleBig to end a growth, _scaleLittle against scale to end a shrink.
bool AllAtLeast(const engine::Vector3& a, const engine::Vector3& b)
{
    return a.x >= b.x && a.y >= b.y && a.z >= b.z;
}

} // namespace

Nature::Nature(Settings settings)
    : _go(settings.m_go), _scaleLittle(settings.m_scaleLittle), _scaleBig(settings.m_scaleBig),
      _growingSpeed(settings.m_growingSpeed), _currentScale(settings.m_scaleLittle),
      _curveStart(std::move(settings.m_curveStart)), _curveEnd(std::move(settings.m_curveEnd))
{}

engine::Vector3 Nature::GetTransformPosition() const
{
    return GetObject().GetTransform().Position();
}

void Nature::Show()
{
    if (_state == State::Growing || _state == State::Visible)
    {
        return;
    }
    _wantsToChange = true;
    if (_state == State::Invisible)
    {
        // The small scale is set before the object is activated, so it does not show at an old
        // size.
        _currentScale = _scaleLittle;
        GetObject().GetTransform().SetLocalScale(_scaleLittle);
        if (engine::SceneObject* go = _go.Get())
        {
            go->SetActive(true);
        }
    }
}

void Nature::Hide()
{
    if (_state == State::Growing || _state == State::Visible)
    {
        _wantsToChange = true;
    }
}

void Nature::ApplyCurve(const engine::AnimationCurve& curve)
{
    // _time is curve time, not seconds: at speed 2.5 a curve one unit long is run through in 0.4
    // seconds.
    _time += _growingSpeed * GetTime().DeltaTime();
    const float c = curve.Evaluate(_time);
    _currentScale = engine::Vector3(c);
    GetObject().GetTransform().SetLocalScale(_currentScale);
}

void Nature::Update()
{
    engine::Transform& tr = GetObject().GetTransform();
    switch (_state)
    {
    case State::Invisible:
        if (_wantsToChange)
        {
            TransitionToState(State::Growing);
        }
        break;
    case State::Growing:
        ApplyCurve(_curveStart);
        if (AllAtLeast(tr.LocalScale(), _scaleBig))
        {
            tr.SetLocalScale(_scaleBig);
            TransitionToState(State::Visible);
        }
        break;
    case State::Visible:
        if (_wantsToChange)
        {
            TransitionToState(State::Degrowing);
        }
        break;
    case State::Degrowing:
        ApplyCurve(_curveEnd);
        if (AllAtLeast(_scaleLittle, tr.LocalScale()))
        {
            tr.SetLocalScale(_scaleLittle);
            TransitionToState(State::Invisible);
        }
        break;
    }
}

void Nature::TransitionToState(State next)
{
    _state = next;
    switch (next)
    {
    case State::Growing:
    case State::Degrowing:
        _wantsToChange = false;
        // Both curves are read from their start, so the time left over from the last one must go.
        _time = 0.0f;
        break;
    case State::Invisible:
        if (_wantsToChange)
        {
            // A show came during the shrink: grow again without going out.
            TransitionToState(State::Growing);
        }
        else if (engine::SceneObject* go = _go.Get())
        {
            go->SetActive(false);
        }
        break;
    case State::Visible:
        if (_wantsToChange)
        {
            TransitionToState(State::Degrowing);
        }
        break;
    }
}

} // namespace Gribo
