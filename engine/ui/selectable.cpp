/*
 * Chooses the tint of pointer-driven elements, raises button clicks and keeps a slider's value in
 * step with its fill and handle. Pointer input on a slider goes through FollowPointer and
 * SetNormalizedValue to SetValue, which limits the value, moves the visuals and then raises the
 * event. The visuals are changed only through anchors, so they take effect at the next layout.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Selectable::CurrentTint() const
{
    // The order sets the priority: disabled hides pressed, and pressed hides hover.
    if (!m_interactable)
    {
        return m_disabledTint;
    }
    if (_pressed)
    {
        return m_pressedTint;
    }
    return _hovered ? m_hoverTint : Color(1.0f);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (m_interactable)
    {
        m_onClick.Raise(*this);
    }
}

// Leaves out m_onValueChanged, so listeners stay with the original. A new field must be added to
// this list, or copies get its default.
Slider::Slider(const Slider& other)
    : Selectable(other), m_minValue(other.m_minValue), m_maxValue(other.m_maxValue),
      m_wholeNumbers(other.m_wholeNumbers), m_direction(other.m_direction),
      m_navigationStep(other.m_navigationStep), m_fillRect(other.m_fillRect),
      m_handleRect(other.m_handleRect), _value(other._value)
{}

float Slider::Constrain(float value) const
{
    // std::clamp needs its bounds in order, and a slider may have its minimum above its maximum.
    // NaN and both infinities become the low bound.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    value = std::clamp(std::isfinite(value) ? value : low, low, high);
    return m_wholeNumbers ? std::nearbyint(value) : value;
}

void Slider::SetValue(float value)
{
    const float constrained = Constrain(value);
    // Without this test a listener that sets the same value again would call itself endlessly.
    if (constrained == _value)
    {
        return;
    }
    _value = constrained;
    UpdateVisuals();
    m_onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value)
{
    _value = Constrain(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    const float span = m_maxValue - m_minValue;
    // Also works for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return span == 0.0f ? 0.0f : std::clamp((_value - m_minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    const bool horizontal =
        m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    const bool reversed =
        m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = m_fillRect.Get())
    {
        Vector2 min(0.0f);
        Vector2 max(1.0f);
        if (reversed)
        {
            // At t = 0.3 a right-to-left fill spans 0.7 to 1, growing from the right edge.
            min[axis] = 1.0f - t;
        }
        else
        {
            max[axis] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get())
    {
        Vector2 min(0.0f);
        Vector2 max(1.0f);
        // Equal anchors pin the handle to one point along the slider; across it, the anchors span
        // the whole track.
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEvent& event)
{
    // The track: the handle's parent when there is a handle, else the slider itself.
    const RectTransform* track = GetObject().GetComponent<RectTransform>();
    if (RectTransform* handle = m_handleRect.Get())
    {
        if (Transform* parent = handle->GetTransform().Parent())
        {
            if (auto* parentRect = parent->GetObject().GetComponent<RectTransform>())
            {
                track = parentRect;
            }
        }
    }
    if (track == nullptr)
    {
        return;
    }
    // The inverse matrix undoes position, rotation and scale, so turned sliders follow the pointer
    // as well.
    const Vector2 local = Vector2(glm::inverse(track->LocalToCanvas()) * Vector3(event.m_position, 1.0f));
    const Rect area = track->LocalRect();
    const bool horizontal =
        m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    const float span = horizontal ? area.m_width : area.m_height;
    if (span <= 0.0f)
    {
        return;
    }
    // The area starts at minus the pivot's share: 200 wide with pivot 0.5 starts at -100, so a
    // local x of 50 gives 150 / 200 = 0.75.
    float t = horizontal ? (local.x - area.m_x) / span : (local.y - area.m_y) / span;
    if (m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom)
    {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    if (m_interactable)
    {
        FollowPointer(event);
    }
}

void Slider::OnDrag(const PointerEvent& event)
{
    if (m_interactable)
    {
        FollowPointer(event);
    }
}

} // namespace engine
