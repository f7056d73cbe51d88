/*
 * Turns gamepad and keyboard input into a focus that sits either on one selectable or on a target
 * of the registered world focus. Update drives it: it refills the candidates through the UI
 * service, reads the input, restores a lost focus, and then moves or submits. The stored focus is
 * looked up among the fresh candidates before it is used, because what it names may have gone or
 * been covered since. Moves are picked from screen rectangles, and presses go through the handlers
 * a click uses. Highlight is asked separately, at drawing time, for where the ring belongs.
 */
#include "engine/ui/ui_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

UiNavigation::UiNavigation(const NavigationSettings& settings)
    : _settings(settings), _repeat(settings.m_repeat)
{}

void UiNavigation::SetSettings(const NavigationSettings& settings)
{
    _settings = settings;
    _repeat = NavRepeat(settings.m_repeat);
}

void UiNavigation::SetWorldFocus(NavigationWorldFocus* focus, const Canvas* canvas)
{
    // A different world focus that still holds the focus is told to drop it before the pointer is
    // replaced; afterwards nothing here could reach it.
    if (_world != nullptr && _world != focus && _worldFocused)
    {
        _world->DropFocus();
    }
    _world = focus;
    _worldCanvas = canvas;
    _worldFocused = false;
}

void UiNavigation::ClearWorldFocus(NavigationWorldFocus* focus)
{
    // Only the registered one is cleared, so an owner that leaves late cannot remove a successor
    // that has already taken its place.
    if (_world == focus)
    {
        _world = nullptr;
        _worldCanvas = nullptr;
        _worldFocused = false;
    }
}

void UiNavigation::PointerUsed()
{
    _visible = false;
    if (_worldFocused)
    {
        _world->DropFocus();
        _worldFocused = false;
    }
}

// D-pad, stick and arrow keys are tried in that order, and the first active source alone gives the
// direction.
UiNavigation::Input UiNavigation::Read(const InputService& input) const
{
    Input in;
    const GamepadState& pad = input.Pad();
    const Vector2 stick = pad.m_leftStick;
    if (pad.m_dpadUp || pad.m_dpadDown || pad.m_dpadLeft || pad.m_dpadRight)
    {
        // With several pressed, Up wins over Down, then Left, then Right, so a diagonal becomes a
        // vertical step.
        in.held = pad.m_dpadUp     ? NavDirection::Up
                  : pad.m_dpadDown ? NavDirection::Down
                  : pad.m_dpadLeft ? NavDirection::Left
                                   : NavDirection::Right;
    }
    else if (std::max(std::abs(stick.x), std::abs(stick.y)) >= _settings.m_stickDeadZone)
    {
        // The larger axis decides: (0.6, -0.7) gives Down, and an exact tie goes to the vertical
        // axis. The dead zone is tested per axis, so (0.4, 0.4) stays under 0.5 although its
        // length is about 0.57.
        if (std::abs(stick.x) > std::abs(stick.y))
        {
            in.held = stick.x > 0.0f ? NavDirection::Right : NavDirection::Left;
        }
        else
        {
            in.held = stick.y > 0.0f ? NavDirection::Up : NavDirection::Down;
        }
    }
    else
    {
        // A tap quicker than a frame is down and up at once: it still counts as held.
        const auto arrow = [&input](KeyCode key) { return input.GetKey(key) || input.GetKeyDown(key); };
        for (const auto& [key, direction] :
             {std::pair{KeyCode::Up, NavDirection::Up}, std::pair{KeyCode::Down, NavDirection::Down},
              std::pair{KeyCode::Left, NavDirection::Left}, std::pair{KeyCode::Right, NavDirection::Right}})
        {
            if (!in.held && arrow(key))
            {
                in.held = direction;
            }
        }
    }
    in.submit = input.PadWentDown(&GamepadState::m_buttonA) || input.GetKeyDown(KeyCode::Return) ||
                input.GetKeyDown(KeyCode::Space);
    in.back = input.PadWentDown(&GamepadState::m_buttonB);
    in.pause = input.PadWentDown(&GamepadState::m_buttonStart);
    return in;
}

void UiNavigation::Update(Engine& engine, UiService& ui)
{
    // Cleared ahead of the early returns, so a press is reported only by the update that read it.
    _backPressed = false;
    _pausePressed = false;
    const float deltaSeconds = engine.GetTime().UnscaledDeltaTime();
    _clock += deltaSeconds;
    ui.NavigationCandidates(_candidates, _frontCanvas);
    // World targets take part when no canvas offers a candidate, or when the front one is the
    // canvas they were registered with. Another navigable canvas in front shuts them out, even
    // while suspended.
    _worldInFront = _world != nullptr && (_frontCanvas == nullptr || _frontCanvas == _worldCanvas);
    if (_worldFocused && !_worldInFront)
    {
        _world->DropFocus();
        _worldFocused = false;
    }
    const auto* input = engine.GetService<InputService>();
    if (input == nullptr || _suspended)
    {
        _repeat.Reset();
        return;
    }
    const Input in = Read(*input);
    // Pause is published before the test for something to navigate and back after it, so Start
    // works during play while B needs a navigable screen or world target in front.
    _pausePressed = in.pause;
    if (_candidates.empty() && !_worldInFront)
    {
        // Nothing to navigate (a level being played): the arrows and the stick tilt, B pushes.
        _repeat.Reset();
        return;
    }
    _backPressed = in.back;
    const std::optional<NavDirection> step = _repeat.Update(in.held, deltaSeconds);
    // Lost also covers a selectable that still exists but is no candidate now, for instance
    // because it was disabled or covered.
    const bool lost = !_worldFocused && FindCandidate(_focused.Get()) == nullptr;
    if (_visible && lost)
    {
        PlaceAfterLoss();
    }
    if (!step && !in.submit)
    {
        return;
    }
    if (!_visible)
    {
        // The first navigation input only shows where the focus is.
        _visible = true;
        if (lost)
        {
            PlaceAfterLoss();
        }
        return;
    }
    // The move comes first, so a submit in the same frame presses the newly focused element.
    if (step)
    {
        Move(*step);
    }
    if (in.submit)
    {
        Submit();
    }
}

// Compares addresses only. The result points into _candidates and is stale once that vector is
// refilled.
const FocusCandidate* UiNavigation::FindCandidate(const Selectable* selectable) const
{
    if (selectable == nullptr)
    {
        return nullptr;
    }
    for (const FocusCandidate& candidate : _candidates)
    {
        if (candidate.m_selectable == selectable)
        {
            return &candidate;
        }
    }
    return nullptr;
}

void UiNavigation::PlaceAfterLoss()
{
    // Back where it was on a screen that shows again (settings closed: the focus is on Settings).
    if (_focused)
    {
        // Erasing before appending keeps a selectable in the list once and moves it to the latest
        // place; a ninth entry then pushes out the oldest.
        std::erase(_left, _focused);
        _left.push_back(_focused);
        if (_left.size() > kLeftKept)
        {
            _left.erase(_left.begin());
        }
    }
    for (auto it = _left.rbegin(); it != _left.rend(); ++it)
    {
        if (FindCandidate(it->Get()) != nullptr)
        {
            _focused = *it;
            return;
        }
    }
    PlaceFirst();
}

void UiNavigation::PlaceFirst()
{
    // World targets get the first chance. _focused is emptied beforehand, so it does not name a
    // selectable while a target has the focus, and it stays empty if nothing can be picked.
    _focused.Reset();
    if (_worldInFront && !_worldFocused && _world->TakeFocus())
    {
        _worldFocused = true;
        return;
    }
    _rects.clear();
    for (const FocusCandidate& candidate : _candidates)
    {
        _rects.push_back(candidate.m_screenRect);
    }
    const int first = PickFirst(_rects);
    if (first >= 0)
    {
        _focused = Ref<Selectable>(_candidates[static_cast<size_t>(first)].m_selectable);
    }
}

void UiNavigation::Move(NavDirection direction)
{
    // Filled in the order of _candidates, so an index picked from the rectangles is valid for
    // both.
    _rects.clear();
    for (const FocusCandidate& candidate : _candidates)
    {
        _rects.push_back(candidate.m_screenRect);
    }
    if (_worldFocused)
    {
        if (_world->MoveFocus(direction) || _candidates.empty())
        {
            return;
        }
        // Read before DropFocus, while there is still a focused target to measure from. If no
        // selectable lies that way, the first pick is used instead.
        const std::optional<Rect> from = _world->FocusScreenRect();
        int next = from ? PickInDirection(*from, direction, _rects) : -1;
        if (next < 0)
        {
            next = PickFirst(_rects);
        }
        _world->DropFocus();
        _worldFocused = false;
        _focused = Ref<Selectable>(_candidates[static_cast<size_t>(next)].m_selectable);
        return;
    }
    // A slider consumes moves along its own axis, so a horizontal one is left only with Up or
    // Down.
    if (StepSlider(direction))
    {
        return;
    }
    const FocusCandidate* current = FindCandidate(_focused.Get());
    if (current == nullptr)
    {
        return;
    }
    const int next = PickInDirection(current->m_screenRect, direction, _rects);
    if (next >= 0)
    {
        _focused = Ref<Selectable>(_candidates[static_cast<size_t>(next)].m_selectable);
    }
    else if (_worldInFront && _world->TakeFocus())
    {
        // No selectable lies further that way, so the world targets take over and the UI focus is
        // emptied.
        _worldFocused = true;
        _focused.Reset();
    }
}

bool UiNavigation::StepSlider(NavDirection direction)
{
    auto* slider = dynamic_cast<Slider*>(_focused.Get());
    if (slider == nullptr || !slider->m_interactable)
    {
        return false;
    }
    const bool horizontal = slider->m_direction == SliderDirection::LeftToRight ||
                            slider->m_direction == SliderDirection::RightToLeft;
    // True when both are horizontal or both are vertical.
    const bool alongSlider =
        horizontal == (direction == NavDirection::Left || direction == NavDirection::Right);
    if (!alongSlider)
    {
        return false;
    }
    const bool reversed = slider->m_direction == SliderDirection::RightToLeft ||
                          slider->m_direction == SliderDirection::TopToBottom;
    const bool forward = direction == NavDirection::Right || direction == NavDirection::Up;
    // The step is a share of the range: 0.1 on a range of 0 to 4 is 0.4. With whole numbers that
    // rounds to 0 and is raised to 1, so the press is not lost; copysign keeps the sign when the
    // maximum lies below the minimum.
    float step = slider->m_navigationStep * (slider->m_maxValue - slider->m_minValue);
    if (slider->m_wholeNumbers)
    {
        step = std::copysign(std::max(1.0f, std::round(std::abs(step))), step);
    }
    // Right on a right-to-left slider is forward and reversed at once, so the step is subtracted.
    // The caller gets true whatever SetValue does, which keeps the focus on the slider at its end.
    slider->SetValue(slider->Value() + (forward != reversed ? step : -step));
    return true;
}

void UiNavigation::Submit()
{
    if (_worldFocused)
    {
        _world->SubmitFocus();
        return;
    }
    const FocusCandidate* candidate = FindCandidate(_focused.Get());
    // A slider's press would jump it to the pointer: it is stepped instead.
    if (candidate == nullptr || dynamic_cast<Slider*>(candidate->m_selectable) != nullptr)
    {
        return;
    }
    Selectable& selectable = *candidate->m_selectable;
    // The centre is the point where the candidate test found this selectable. At a scale factor of
    // 2, pixel (400, 300) becomes canvas position (200, 150).
    const Vector2 screen = candidate->m_screenRect.Center();
    const PointerEvent event{screen / candidate->m_canvas->ScaleFactor(), screen, -1};
    selectable.OnPointerDown(event);
    selectable.OnPointerUp(event);
    // The handlers above may have switched the element off; it then gets no click.
    if (selectable.IsActiveAndEnabled())
    {
        selectable.OnPointerClick(event);
    }
}

float UiNavigation::Pulse() const
{
    // Maps the sine from -1..1 to 0..1. At a rate of 0.8 one cycle takes 1.25 seconds.
    return 0.5f +
           0.5f * static_cast<float>(std::sin(_clock * 2.0 * std::numbers::pi * _settings.m_pulseRate));
}

// The canvas may be written to after even when no rectangle follows, so the returned optional has
// to be tested first.
std::optional<FocusHighlight> UiNavigation::Highlight(const UiService& ui, const Canvas** after) const
{
    if (!_visible)
    {
        return std::nullopt;
    }
    if (_worldFocused)
    {
        *after = _worldCanvas;
        const std::optional<Rect> rect = _world->FocusScreenRect();
        if (!rect)
        {
            return std::nullopt;
        }
        // A 3D target gets a round ring.
        return FocusHighlight{*rect, 0.5f * std::min(rect->m_width, rect->m_height)};
    }
    const Selectable* focused = _focused.Get();
    if (focused == nullptr || !focused->IsActiveAndEnabled() || !focused->m_interactable)
    {
        return std::nullopt;
    }
    *after = focused->GetObject().GetComponentInParent<Canvas>();
    const std::optional<Rect> rect = ui.ScreenRectOf(*focused);
    if (!rect)
    {
        return std::nullopt;
    }
    // The ring follows the element's own corners: round around a round button.
    FocusHighlight highlight{*rect, 0.0f};
    const auto* image = focused->GetObject().GetComponent<Image>();
    const auto* local = focused->GetObject().GetComponent<RectTransform>();
    if (image != nullptr && local != nullptr && local->LocalRect().m_width > 0.0f)
    {
        const float half = 0.5f * std::min(rect->m_width, rect->m_height);
        // Turns the corner radius from local units into pixels: 200 units shown 300 pixels wide
        // give 1.5, so a radius of 20 becomes 30, capped at half the shorter side. The width test
        // above also prevents a division by zero.
        const float pixelsPerUnit = rect->m_width / local->LocalRect().m_width;
        if (image->m_shape == ImageShape::Circle)
        {
            highlight.m_cornerRadius = half;
        }
        else if (image->m_shape == ImageShape::RoundedRectangle)
        {
            highlight.m_cornerRadius = std::min(image->m_cornerRadius * pixelsPerUnit, half);
        }
    }
    return highlight;
}

} // namespace engine
