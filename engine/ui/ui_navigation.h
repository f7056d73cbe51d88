// Focus navigation for the gamepad and the keyboard: the d-pad, the left stick or the arrow keys
// move a focus among the interactable selectables a pointer could reach on the frontmost canvas that
// takes navigation; A, Enter or Space press the focused one exactly as a click does (the screens'
// own rules still decide whether it acts); a focused slider steps left and right instead. The focus
// shows only once such input is used and hides again at the first pointer press or mouse motion,
// so a mouse or touch player never sees it. B is the way back while a navigable screen is in front;
// Start is the pause. A scene with 3D targets (the map's islands) joins through NavigationWorldFocus.
// Owned and run by the UI service at each frame start, after the input service.
#pragma once

#include "engine/core/handle.h"
#include "engine/render/rect.h"
#include "engine/ui/focus_picking.h"
#include "engine/ui/nav_repeat.h"
#include "engine/ui/selectable.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class InputService;
class UiService;

/// 3D targets that share the focus with the UI of one canvas (that canvas's buttons and the
/// targets take turns); the implementer decides what a move and a press mean.
class NavigationWorldFocus
{
public:
    virtual ~NavigationWorldFocus() = default;
    /// Focuses a first target; false when there is none to focus.
    virtual bool TakeFocus() = 0;
    /// False when no target lies that way (the focus then goes to the UI).
    virtual bool MoveFocus(NavDirection direction) = 0;
    virtual void SubmitFocus() = 0;
    virtual void DropFocus() = 0;
    /// Where the focused target is on screen (pixels, origin lower left), for the highlight.
    virtual std::optional<Rect> FocusScreenRect() const = 0;

protected:
    NavigationWorldFocus() = default;
    NavigationWorldFocus(const NavigationWorldFocus&) = default;
    NavigationWorldFocus& operator=(const NavigationWorldFocus&) = default;
};

struct NavigationSettings
{
    /// Stick deflection below which the stick does not move the focus.
    float m_stickDeadZone = 0.5f;
    NavRepeatSettings m_repeat;
    /// The highlight ring.
    Color m_highlightColor{1.00f, 0.76f, 0.22f, 1.0f};
    Color m_highlightEdgeColor{0.05f, 0.06f, 0.14f, 0.85f};
    /// Pixels between the element and the ring, and the ring's width.
    float m_highlightGap = 8.0f;
    float m_highlightWidth = 6.0f;
    /// Pulses of the ring per second.
    float m_pulseRate = 0.8f;
};

/// Where the ring goes: screen pixels (origin lower left) and the corner radius of what it rings.
struct FocusHighlight
{
    Rect m_rect;
    float m_cornerRadius = 0.0f;
};

/// A selectable the focus can go to, and its screen rectangle this frame.
struct FocusCandidate
{
    Selectable* m_selectable = nullptr;
    const Canvas* m_canvas = nullptr;
    Rect m_screenRect;
};

class UiNavigation
{
public:
    explicit UiNavigation(const NavigationSettings& settings = {});

    const NavigationSettings& Settings() const { return _settings; }
    /// Replaces the settings; a held direction starts its repeat afresh.
    void SetSettings(const NavigationSettings& settings);

    /// Reads the frame's input and moves, presses or steps; candidates are this frame's, front first.
    void Update(Engine& engine, UiService& ui);
    /// A pointer was used: the focus hides until the next navigation input.
    void PointerUsed();

    bool FocusVisible() const { return _visible; }
    /// The focused selectable (kept while hidden, so the focus comes back where it was).
    Selectable* Focused() const { return _focused.Get(); }
    bool WorldHasFocus() const { return _worldFocused; }
    /// The world focus whose targets share the focus with canvas's buttons; one at a time.
    void SetWorldFocus(NavigationWorldFocus* focus, const Canvas* canvas);
    /// Forgets the world focus if it is this one.
    void ClearWorldFocus(NavigationWorldFocus* focus);
    /// While suspended (a screen listening for a raw key or pad button, as a binding row does) the
    /// focus moves and presses nothing, and B and Start are not read; it stays where it is.
    void SetSuspended(bool suspended) { _suspended = suspended; }
    bool Suspended() const { return _suspended; }
    /// Whether B went down this frame while a navigable screen was in front.
    bool BackPressed() const { return _backPressed; }
    /// Whether Start went down this frame.
    bool PausePressed() const { return _pausePressed; }

    /// The highlight's ring pulse, 0..1.
    float Pulse() const;
    /// Where the highlight goes now, if it shows, and the canvas it is drawn after.
    std::optional<FocusHighlight> Highlight(const UiService& ui, const Canvas** after) const;

private:
    struct Input
    {
        std::optional<NavDirection> held;
        bool submit = false;
        bool back = false;
        bool pause = false;
    };
    Input Read(const InputService& input) const;
    /// The focused selectable is gone: the one left last that is back, else a first one.
    void PlaceAfterLoss();
    void PlaceFirst();
    void Move(NavDirection direction);
    void Submit();
    bool StepSlider(NavDirection direction);
    const FocusCandidate* FindCandidate(const Selectable* selectable) const;

    NavigationSettings _settings;
    std::vector<FocusCandidate> _candidates;
    std::vector<Rect> _rects;
    const Canvas* _frontCanvas = nullptr;
    Ref<Selectable> _focused;
    /// Selectables the focus left because they went, the latest last.
    std::vector<Ref<Selectable>> _left;
    static constexpr size_t kLeftKept = 8;
    NavRepeat _repeat;
    NavigationWorldFocus* _world = nullptr;
    const Canvas* _worldCanvas = nullptr;
    bool _worldFocused = false;
    bool _worldInFront = false;
    bool _visible = false;
    bool _suspended = false;
    bool _backPressed = false;
    bool _pausePressed = false;
    double _clock = 0.0;
};

} // namespace engine
