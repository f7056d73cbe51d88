// The UI service: lays out every enabled canvas each frame (headless too), routes pointer input
// from the platform's mouse and finger events to the topmost raycast target (a press that no target
// takes goes on to the 3D object under it, see world_pointer.h), and fills the render
// service's overlay with the canvases (in sorting order) and the frame's debug labels on top.
// Add it to the engine after the PlatformService, at a priority below the render service's.
#pragma once

#include "engine/core/engine_service.h"
#include "engine/core/handle.h"
#include "engine/platform/platform_events.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/rect.h"
#include "engine/render/text_layout.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/world_pointer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class PlatformService;
class RectTransform;
class SceneObject;
class Selectable;
class Transform;

struct DebugLabelStyle
{
    /// Pixels.
    float m_fontSize = 16.0f;
    Color m_color{1.0f};
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
};

/// What lies under a screen point: the topmost raycast target and the selectable it belongs to.
struct UiHit
{
    Graphic* m_graphic = nullptr;
    Selectable* m_selectable = nullptr;
    Canvas* m_canvas = nullptr;
};

class UiService final : public EngineService, public PlatformEventListener
{
public:
    /// Listens to the platform's pointer events from now on; the platform must outlive this service.
    explicit UiService(PlatformService* platform = nullptr);
    ~UiService() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    /// Lays every canvas out for the current screen size.
    void LayoutAll();
    /// Screen pixels with the origin at the lower left.
    UiHit Raycast(const Vector2& screenPoint);

    /// The gamepad and keyboard focus (ui_navigation.h).
    UiNavigation& Navigation() { return _navigation; }
    const UiNavigation& Navigation() const { return _navigation; }
    /// The interactable selectables a pointer could reach, on the frontmost canvas that takes
    /// navigation and has any; front is that canvas (null when there is none).
    void NavigationCandidates(std::vector<FocusCandidate>& out, const Canvas*& front);
    /// The selectable's bounds in screen pixels (origin lower left), after the last layout.
    std::optional<Rect> ScreenRectOf(const Selectable& selectable) const;

    /// Draws text in a screen rectangle this frame only (top-left origin, pixels, like window
    /// coordinates); call it every frame the label should show.
    void AddDebugLabel(const Rect& topLeftRect, std::string_view text, const DebugLabelStyle& style);

    void OnPlatformEvent(const PlatformEvent& event) override;
    void OnFrameStart(Engine& engine) override;
    void OnRender(Engine& engine) override;

private:
    struct DrawEntry
    {
        Graphic* m_graphic;
        RectTransform* m_rect;
    };
    struct CanvasEntry
    {
        Canvas* m_canvas;
        std::vector<DrawEntry> m_entries;
    };
    struct Pointer
    {
        int64_t m_id = -1;
        bool m_down = false;
        Ref<Selectable> m_pressed;
        float m_scaleFactor = 1.0f;
        /// A press that no UI target took, on a 3D object.
        WorldPress m_world;
    };
    struct DebugLabel
    {
        Rect m_rect;
        std::string m_text;
        DebugLabelStyle m_style;
    };

    void AddGraphics(SceneObject& object, RectTransform* rect, CanvasEntry& entry);
    void Collect(Transform& at, const Rect& parentLocal, const Affine2& parentToCanvas, CanvasEntry& entry);
    Vector2 ScreenSize() const;
    Pointer& PointerFor(int64_t id);
    void PointerDown(int64_t id, const Vector2& screen);
    void PointerMove(int64_t id, const Vector2& screen);
    /// The mouse's hover: the selectable under it is marked, the one it left unmarked.
    void Hover(const Vector2& screen);
    void PointerUp(int64_t id, const Vector2& screen);
    void Draw(Engine& engine);
    void DrawHighlight(DrawList2D& list, const FocusHighlight& highlight) const;

    PlatformService* _platform;
    Engine* _engine = nullptr;
    std::vector<Canvas*> _canvases;
    std::vector<CanvasEntry> _layout;
    size_t _layoutCount = 0;
    std::vector<PlatformEvent> _events;
    std::vector<Pointer> _pointers;
    Ref<Selectable> _hovered;
    UiNavigation _navigation;
    std::vector<DebugLabel> _labels;
    size_t _labelCount = 0;
    std::vector<PlacedGlyph> _glyphs;
};

/// Immediate-mode debug text for this frame; a no-op when the engine has no UI service.
void DebugLabel(Engine& engine, const Rect& topLeftRect, std::string_view text,
                const DebugLabelStyle& style = {});

} // namespace engine
