/*
 * Fades one image by rewriting its alpha every frame while a fade is playing. FadeIn and FadeOut
 * only choose the direction and set the playing flag; Update moves the time on through Advance,
 * writes the alpha and calls End at the limit, 1 for a fade-in and 0 for a fade-out. Awake must
 * have read the image's colour by then, because each write combines that copy with the new alpha.
 */
#include "game/flow/boot_transition.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace Gribo {

BootTransition::BootTransition(Settings settings)
    : _imageObject(settings.m_imageObject), _image(settings.m_image), _speed(settings.m_speed),
      _curve(std::move(settings.m_curve)), _curveCalculation(settings.m_curveCalculation),
      _time(settings.m_time)
{}

BootTransition::BootTransition(const BootTransition& other)
    : Behaviour(other), _imageObject(other._imageObject), _image(other._image), _speed(other._speed),
      _curve(other._curve), _curveCalculation(other._curveCalculation), _time(other._time)
{}

void BootTransition::Awake()
{
    if (engine::Image* image = _image.Get())
    {
        _imageColor = image->m_color;
    }
}

void BootTransition::FadeIn()
{
    if (engine::SceneObject* imageObject = _imageObject.Get())
    {
        imageObject->SetActive(true);
    }
    _type = AnimType::FadeIn;
    _isPlaying = true;
}

void BootTransition::FadeOut()
{
    _type = AnimType::FadeOut;
    _isPlaying = true;
}

void BootTransition::Update()
{
    if (!_isPlaying || _type == AnimType::None)
    {
        return;
    }
    const float alpha = Advance(GetTime().DeltaTime());
    if (engine::Image* image = _image.Get())
    {
        image->m_color = engine::Color(engine::Vector3(_imageColor), alpha);
    }
    if (_type == AnimType::FadeOut && alpha <= 0.0f)
    {
        if (engine::SceneObject* imageObject = _imageObject.Get())
        {
            imageObject->SetActive(false);
        }
        End(alpha);
    }
    else if (_type == AnimType::FadeIn && alpha >= 1.0f)
    {
        End(alpha);
    }
}

// With speed 2 and a frame of 0.1 s the step is 0.2. In SameForEachType mode with a linear 0 to 1
// curve, a fade from time 0 then gives alpha 0.2 when fading in and 0.8 when fading out.
float BootTransition::Advance(float deltaSeconds)
{
    const float step = deltaSeconds * _speed;
    if (_curveCalculation == CurveCalculation::SameForEachType)
    {
        _time += step;
        const float value = _curve.Evaluate(_time);
        return _type == AnimType::FadeIn ? value : 1.0f - value;
    }
    _time += _type == AnimType::FadeIn ? step : -step;
    return _curve.Evaluate(_time);
}

void BootTransition::End(float alpha)
{
    const AnimType ended = _type;
    if (m_isOver.HasSubscribers())
    {
        m_isOver.Raise(ended, true);
    }
    _type = AnimType::None;
    _isPlaying = false;
    // SameForEachType starts every fade from time 0. The other mode stores the final alpha as the
    // time, so a fade-in that ended at 1 lets the next fade-out count down from 1.
    _time = _curveCalculation == CurveCalculation::SameForEachType ? 0.0f : alpha;
}

} // namespace Gribo
