// Elements that take pointer input: buttons and sliders. The UI service routes each press (left
// mouse button or a finger) to the topmost raycast target under the pointer and from there to the
// nearest Selectable on it or its parents; a click is a press and release over the same element.
// Handlers run at the start of the frame, before the physics steps and Update.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {

class Canvas;
class RectTransform;

struct PointerEvent
{
    /// Pointer position in canvas units of the element's canvas (origin lower left).
    Vector2 m_position{0.0f};
    /// Screen pixels, origin lower left.
    Vector2 m_screenPosition{0.0f};
    /// -1 for the mouse, else the finger id.
    int64_t m_pointerId = -1;
};

class Selectable : public Component
{
public:
    Selectable() = default;
    /// A copy is not pressed, whatever the original is.
    Selectable(const Selectable& other)
        : Component(other), m_interactable(other.m_interactable), m_pressedTint(other.m_pressedTint),
          m_disabledTint(other.m_disabledTint), m_hoverTint(other.m_hoverTint)
    {}

    bool m_interactable = true;
    /// Colour multipliers while pressed and while not interactable.
    Color m_pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledTint{0.6f, 0.6f, 0.6f, 0.5f};
    /// While the mouse is over it (desktops only: a finger does not hover).
    Color m_hoverTint{1.2f, 1.2f, 1.2f, 1.0f};

    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }
    /// The tint for drawing now.
    Color CurrentTint() const;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    void OnDisable() override
    {
        _pressed = false;
        _hovered = false;
    }

private:
    friend class UiService;
    bool _pressed = false;
    bool _hovered = false;
};

class Button : public Selectable
{
public:
    Button() = default;
    /// A copy keeps the settings; listeners stay with the original.
    Button(const Button& other) : Selectable(other) {}

    /// Raised on each click with the button that was clicked.
    Event<void(Button&)> m_onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

class Slider : public Selectable
{
public:
    Slider() = default;
    Slider(const Slider& other);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    /// One gamepad or arrow-key step while focused, as a share of the range.
    float m_navigationStep = 0.1f;
    /// Stretched from the start to the value.
    Ref<RectTransform> m_fillRect;
    /// Placed at the value; its parent's rectangle is the track that drags follow.
    Ref<RectTransform> m_handleRect;

    /// Raised with the new value whenever it changes (drags, SetValue).
    Event<void(float)> m_onValueChanged;

    float Value() const { return _value; }
    /// Clamped to the range (rounded with whole numbers); raises the event when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0..1 along the slider.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    /// Puts the fill and handle rectangles at the value (called by the UI service before layout).
    void UpdateVisuals();

private:
    float Constrain(float value) const;
    void FollowPointer(const PointerEvent& event);

    float _value = 0.0f;
};

} // namespace engine
