/*
 * Runs a spark as a loop of two states. Awake checks the references and keeps the image's starting
 * colour, then ChooseVariant sets scale and heading. Update moves the rectangle and, once the
 * alpha is spent, puts position and colour back and chooses again, reading its speeds through
 * _randomIndex.
 */
#include "game/level/panel_victory_particle.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Gribo {

PanelVictoryParticle::PanelVictoryParticle(Settings settings)
    : _rectTr(settings.m_rectTr), _image(settings.m_image), _settings(std::move(settings.m_settings))
{}

// Copies the setup only: time, state and colours start from their defaults, so a copy begins a
// flight of its own.
PanelVictoryParticle::PanelVictoryParticle(const PanelVictoryParticle& other)
    : Behaviour(other), _rectTr(other._rectTr), _image(other._image), _settings(other._settings)
{}

void PanelVictoryParticle::Awake()
{
    if (_settings.empty() || _rectTr.Get() == nullptr || _image.Get() == nullptr)
    {
        engine::LogError("level", GetObject().Path(),
                         "a victory spark needs its rectangle, image and variants");
        SetEnabled(false);
        return;
    }
    // Taken before any fade has changed the alpha, because each restart goes back to it.
    _initColor = _image->m_color;
    ChooseVariant();
}

void PanelVictoryParticle::ChooseVariant()
{
    engine::Random& random = GetEngine().GetRandom();
    // Relies on Range leaving out its upper end: three variants give index 0, 1 or 2.
    _randomIndex = random.Range(0, static_cast<int>(_settings.size()));
    const float scale = _settings[static_cast<size_t>(_randomIndex)].m_scale;
    engine::Transform& transform = _rectTr->GetTransform();
    transform.SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    transform.SetRotation(engine::Euler(0.0f, 0.0f, static_cast<float>(random.Range(0, 360))));
}

void PanelVictoryParticle::Update()
{
    engine::RectTransform* rect = _rectTr.Get();
    engine::Image* image = _image.Get();
    if (rect == nullptr || image == nullptr)
    {
        return;
    }
    const Variant& variant = _settings[static_cast<size_t>(_randomIndex)];
    const float dt = GetTime().UnscaledDeltaTime();
    _time += dt;
    rect->SetAnchoredPosition3D(rect->AnchoredPosition3D() +
                                rect->GetTransform().Up() * variant.m_movingSpeed * dt);
    // With the default variant and a starting alpha of 1, the fade begins at 0.5 s and takes 1 /
    // 2.0 = 0.5 s, so a flight covers about 300 units.
    if (_state == State::Fading)
    {
        _currentColor = image->m_color;
        _currentColor.w -= variant.m_alphaSpeed * dt;
        image->m_color = _currentColor;
        if (_currentColor.w <= 0.0f)
        {
            rect->SetAnchoredPosition3D(engine::Vector3(0.0f));
            image->m_color = _initColor;
            ChooseVariant();
            _time = 0.0f;
            _state = State::Idle;
        }
    }
    else if (_time >= variant.m_timeFade)
    {
        _state = State::Fading;
    }
}

} // namespace Gribo
