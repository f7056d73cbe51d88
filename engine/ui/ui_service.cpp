/*
 * Keeps the registered canvases in sorting order, flattens each into a list of graphics, and uses
 * those lists for hit tests, focus candidates and drawing alike. Platform events are only queued
 * on arrival; OnFrameStart lays out first, replays them against the fresh rectangles and runs the
 * navigation last. OnRender lays out again, so that changes made during the frame are drawn, and
 * paints the lists from back to front. Hit tests read the same lists from the end, which finds the
 * frontmost element first. The lists hold raw pointers, so they must not outlive the objects they
 * were built from.
 */
#include "engine/ui/ui_service.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Shares the id space of the fingers. A release under this id keeps its Pointer entry, while a
// finger's entry is removed.
constexpr int64_t kMousePointer = -1;

// The determinant is the factor by which the transform changes area, and its root is an average
// length scale: scales of 2 and 8 give 4. The absolute value covers mirrored elements, and
// rotation has no effect.
float UnitScale(const Affine2& m)
{
    return std::sqrt(std::abs(glm::determinant(glm::mat2(m))));
}

} // namespace

UiService::UiService(PlatformService* platform) : _platform(platform)
{
    if (_platform != nullptr)
    {
        _platform->AddListener(this);
    }
    _events.reserve(64);
}

// The platform service is destroyed before this one (services die in priority order), so the
// listener is not removed here.
UiService::~UiService() = default;

void UiService::Register(Canvas& canvas)
{
    // Registering a canvas again does not list it twice, which would lay it out and draw it twice.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
    {
        _canvases.push_back(&canvas);
    }
    // Applied at once, so the scale factor fits the screen before the next layout pass.
    if (auto* scaler = canvas.GetObject().GetComponent<CanvasScaler>())
    {
        const Vector2 screen = ScreenSize();
        scaler->Apply(screen.x, screen.y);
    }
}

// The count is cleared for the whole layout, so Raycast finds no element on any canvas until
// LayoutAll has run again.
void UiService::Unregister(Canvas& canvas)
{
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
    // The layout may still point into the canvas's objects: forget it until the next pass.
    _layoutCount = 0;
}

Vector2 UiService::ScreenSize() const
{
    if (_platform == nullptr)
    {
        return Vector2(540.0f, 960.0f);
    }
    return Vector2(static_cast<float>(_platform->ScreenWidth()),
                   static_cast<float>(_platform->ScreenHeight()));
}

void UiService::LayoutAll()
{
    const Vector2 screen = ScreenSize();
    // Insertion sort: stable, and it needs no memory (this runs every frame).
    for (size_t i = 1; i < _canvases.size(); ++i)
    {
        // The strict comparison leaves canvases of equal order as they were, so the one registered
        // later stays in front.
        for (size_t k = i; k > 0 && _canvases[k]->m_sortingOrder < _canvases[k - 1]->m_sortingOrder; --k)
        {
            std::swap(_canvases[k], _canvases[k - 1]);
        }
    }
    // The vector only grows and may hold old entries past the end, so loops over it must stop at
    // _layoutCount. Clearing an entry below keeps its memory for the next pass.
    if (_layout.size() < _canvases.size())
    {
        _layout.resize(_canvases.size());
    }
    _layoutCount = _canvases.size();
    for (size_t i = 0; i < _canvases.size(); ++i)
    {
        Canvas& canvas = *_canvases[i];
        CanvasEntry& entry = _layout[i];
        entry.m_canvas = &canvas;
        entry.m_entries.clear();
        // Must come before the size is computed, since it sets the scale factor that the division
        // uses: 1080 by 1920 pixels at a factor of 2 make a root of 540 by 960 units.
        if (auto* scaler = canvas.GetObject().GetComponent<CanvasScaler>())
        {
            scaler->Apply(screen.x, screen.y);
        }
        const Vector2 size = screen / canvas.ScaleFactor();
        const Rect root{0.0f, 0.0f, size.x, size.y};
        SceneObject& object = canvas.GetObject();
        if (auto* rect = object.GetComponent<RectTransform>())
        {
            rect->LayoutAsRoot(size);
        }
        // The canvas object's own graphics go in before its children, so they are drawn behind
        // them and hit after them.
        if (auto* rect = object.GetComponent<RectTransform>())
        {
            AddGraphics(object, rect, entry);
        }
        for (Transform* child : object.GetTransform().Children())
        {
            Collect(*child, root, Affine2(1.0f), entry);
        }
    }
}

// An object may carry several graphics; they are listed in component order, which becomes their
// drawing order.
void UiService::AddGraphics(SceneObject& object, RectTransform* rect, CanvasEntry& entry)
{
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic != nullptr && graphic->IsActiveAndEnabled())
        {
            entry.m_entries.push_back(DrawEntry{graphic, rect});
        }
    }
}

// Walks depth first, a parent before its children and siblings in order, so later entries lie in
// front. An inactive object cuts off its whole subtree.
void UiService::Collect(Transform& at, const Rect& parentLocal, const Affine2& parentToCanvas,
                        CanvasEntry& entry)
{
    SceneObject& object = at.GetObject();
    if (!object.ActiveSelf())
    {
        return;
    }
    // Runs before the children are visited, so whatever it changes in their rectangles counts in
    // this same pass.
    if (auto* slider = object.GetComponent<Slider>())
    {
        slider->UpdateVisuals();
    }
    // An object without a RectTransform hands its parent's rectangle and transform on unchanged,
    // so elements below it are laid out against the nearest ancestor that has one.
    Rect local = parentLocal;
    Affine2 toCanvas = parentToCanvas;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr)
    {
        rect->Layout(parentLocal, parentToCanvas);
        local = rect->LocalRect();
        toCanvas = rect->LocalToCanvas();
        AddGraphics(object, rect, entry);
    }
    for (Transform* child : at.Children())
    {
        Collect(*child, local, toCanvas, entry);
    }
}

// Searches from the front canvas and its last entry backwards. The first raycast target under the
// point ends the search even if it belongs to no selectable, which is how a backdrop blocks what
// lies behind it.
UiHit UiService::Raycast(const Vector2& screenPoint)
{
    for (size_t i = _layoutCount; i-- > 0;)
    {
        CanvasEntry& entry = _layout[i];
        if (!entry.m_canvas->IsActiveAndEnabled())
        {
            continue;
        }
        const Vector2 point = screenPoint / entry.m_canvas->ScaleFactor();
        for (size_t k = entry.m_entries.size(); k-- > 0;)
        {
            const DrawEntry& draw = entry.m_entries[k];
            // The enabled state is tested again because a handler may have switched the graphic
            // off since the layout was built.
            if (!draw.m_graphic->m_raycastTarget || !draw.m_graphic->IsActiveAndEnabled() ||
                !draw.m_rect->ContainsCanvasPoint(point))
            {
                continue;
            }
            UiHit hit;
            hit.m_graphic = draw.m_graphic;
            hit.m_canvas = entry.m_canvas;
            // Looking up through the parents lets a graphic inside a button count as the button.
            // m_interactable is not tested here, so a button that is not interactable still blocks
            // the point; callers check it themselves.
            Selectable* selectable = draw.m_graphic->GetObject().GetComponentInParent<Selectable>();
            if (selectable != nullptr && selectable->IsActiveAndEnabled())
            {
                hit.m_selectable = selectable;
            }
            return hit;
        }
    }
    return UiHit{};
}

// Creates the entry on first use. The reference is good only until _pointers grows or shrinks.
UiService::Pointer& UiService::PointerFor(int64_t id)
{
    for (Pointer& pointer : _pointers)
    {
        if (pointer.m_id == id)
        {
            return pointer;
        }
    }
    _pointers.push_back(Pointer{id});
    return _pointers.back();
}

void UiService::PointerDown(int64_t id, const Vector2& screen)
{
    _navigation.PointerUsed();
    Pointer& pointer = PointerFor(id);
    pointer.m_down = true;
    pointer.m_pressed.Reset();
    const UiHit hit = Raycast(screen);
    // Only a press that meets no graphic at all reaches the world; one on a plain panel or a
    // non-interactable button ends here.
    if (hit.m_graphic == nullptr && _engine != nullptr)
    {
        pointer.m_world.Down(*_engine, id, screen);
        return;
    }
    if (hit.m_selectable == nullptr || !hit.m_selectable->m_interactable)
    {
        return;
    }
    pointer.m_pressed = hit.m_selectable;
    // Kept with the press, so its drags and release are converted with the same factor even if the
    // canvas is rescaled meanwhile.
    pointer.m_scaleFactor = hit.m_canvas->ScaleFactor();
    hit.m_selectable->_pressed = true;
    hit.m_selectable->OnPointerDown(PointerEvent{screen / pointer.m_scaleFactor, screen, id});
}

void UiService::PointerMove(int64_t id, const Vector2& screen)
{
    Pointer& pointer = PointerFor(id);
    if (!pointer.m_down)
    {
        return;
    }
    pointer.m_world.Move(screen);
    // Drags go to the element that took the press, wherever the pointer is now, so a slider keeps
    // following outside its own rectangle.
    if (Selectable* pressed = pointer.m_pressed.Get())
    {
        pressed->OnDrag(PointerEvent{screen / pointer.m_scaleFactor, screen, id});
    }
}

void UiService::Hover(const Vector2& screen)
{
    Selectable* now = Raycast(screen).m_selectable;
    // The flags change only when the hovered element does, and the old one is skipped if its
    // reference has become null.
    Selectable* before = _hovered.Get();
    if (now == before)
    {
        return;
    }
    if (before != nullptr)
    {
        before->_hovered = false;
    }
    if (now != nullptr)
    {
        now->_hovered = true;
    }
    _hovered = Ref<Selectable>(now);
}

void UiService::PointerUp(int64_t id, const Vector2& screen)
{
    Pointer& pointer = PointerFor(id);
    pointer.m_down = false;
    // What the rest of the method needs is copied out first, because the entry is reset or removed
    // before any handler runs. A finger's entry is swapped with the last one and popped, after
    // which the reference must not be used.
    Selectable* pressed = pointer.m_pressed.Get();
    const float scaleFactor = pointer.m_scaleFactor;
    WorldPress world = pointer.m_world;
    pointer.m_world = WorldPress();
    if (id != kMousePointer)
    {
        // A lifted finger is gone for good; its id may never come back.
        std::swap(pointer, _pointers.back());
        _pointers.pop_back();
    }
    else
    {
        pointer.m_pressed.Reset();
    }
    if (_engine != nullptr)
    {
        world.Up(*_engine, screen);
    }
    if (pressed == nullptr)
    {
        return;
    }
    pressed->_pressed = false;
    const PointerEvent event{screen / scaleFactor, screen, id};
    pressed->OnPointerUp(event);
    // A click needs the release over the element that took the press.
    if (Raycast(screen).m_selectable == pressed && pressed->IsActiveAndEnabled())
    {
        pressed->OnPointerClick(event);
    }
}

void UiService::OnPlatformEvent(const PlatformEvent& event)
{
    using Type = PlatformEvent::Type;
    // Only queued here, as the layout for the coming frame is not built yet; other event types are
    // ignored.
    switch (event.type)
    {
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
    case Type::MouseMotion:
    case Type::FingerDown:
    case Type::FingerMotion:
    case Type::FingerUp:
        _events.push_back(event);
        break;
    default:
        break;
    }
}

void UiService::OnFrameStart(Engine& engine)
{
    // Remembered for PointerDown and PointerUp, which pass it on to the world press.
    _engine = &engine;
    LayoutAll();
    const float height = ScreenSize().y;
    using Type = PlatformEvent::Type;
    for (const PlatformEvent& event : _events)
    {
        // Window pixels run from the top; the UI's from the bottom.
        const Vector2 screen(event.x, height - event.y);
        // Read for the mouse cases only; a finger event does not depend on it.
        const bool primaryMouse = event.mouseButton == 0;
        switch (event.type)
        {
        case Type::MouseButtonDown:
            if (primaryMouse)
            {
                PointerDown(kMousePointer, screen);
            }
            break;
        case Type::MouseButtonUp:
            if (primaryMouse)
            {
                PointerUp(kMousePointer, screen);
            }
            break;
        case Type::MouseMotion:
            // A motion event without movement does not hide the focus, though it still updates
            // drag and hover.
            if (event.dx != 0.0f || event.dy != 0.0f)
            {
                _navigation.PointerUsed();
            }
            PointerMove(kMousePointer, screen);
            Hover(screen);
            break;
        case Type::FingerDown:
            PointerDown(event.fingerId, screen);
            break;
        case Type::FingerMotion:
            PointerMove(event.fingerId, screen);
            break;
        case Type::FingerUp:
            PointerUp(event.fingerId, screen);
            break;
        default:
            break;
        }
    }
    _events.clear();
    // Runs after the pointer events, so a press hides the focus first and navigation input in the
    // same frame can bring it back. Candidates also reflect what those presses changed in the
    // enabled state.
    _navigation.Update(engine, *this);
}

std::optional<Rect> UiService::ScreenRectOf(const Selectable& selectable) const
{
    const auto* rect = selectable.GetObject().GetComponent<RectTransform>();
    const auto* canvas = selectable.GetObject().GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr)
    {
        return std::nullopt;
    }
    const Rect local = rect->LocalRect();
    const Affine2& toCanvas = rect->LocalToCanvas();
    // Starts inverted, so the first corner replaces both limits. All four corners are needed
    // because the element may be rotated: a 100 by 100 square turned by 45 degrees needs a box
    // about 141 wide.
    Vector2 min(std::numeric_limits<float>::max());
    Vector2 max(std::numeric_limits<float>::lowest());
    for (const Vector2& corner :
         {local.Min(), local.Max(), Vector2(local.m_x, local.Max().y), Vector2(local.Max().x, local.m_y)})
    {
        const Vector2 point = Vector2(toCanvas * Vector3(corner, 1.0f)) * canvas->ScaleFactor();
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

void UiService::NavigationCandidates(std::vector<FocusCandidate>& out, const Canvas*& front)
{
    out.clear();
    front = nullptr;
    // Goes from the front canvas backwards and stops at the first one that yields a candidate; a
    // navigable canvas without any is passed over, and front stays null if none has one.
    for (size_t i = _layoutCount; i-- > 0 && out.empty();)
    {
        const CanvasEntry& entry = _layout[i];
        if (!entry.m_canvas->IsActiveAndEnabled() || !entry.m_canvas->m_navigable)
        {
            continue;
        }
        for (const DrawEntry& draw : entry.m_entries)
        {
            if (!draw.m_graphic->m_raycastTarget)
            {
                continue;
            }
            Selectable* selectable = draw.m_graphic->GetObject().GetComponentInParent<Selectable>();
            // A selectable with several raycast graphics below it would turn up once for each, so
            // those already listed are skipped.
            if (selectable == nullptr || !selectable->IsActiveAndEnabled() || !selectable->m_interactable ||
                std::any_of(out.begin(), out.end(),
                            [selectable](const FocusCandidate& c) { return c.m_selectable == selectable; }))
            {
                continue;
            }
            const std::optional<Rect> rect = ScreenRectOf(*selectable);
            // Covered (a screen over it, a backdrop) means a pointer could not press it either.
            if (rect && rect->m_width > 0.0f && rect->m_height > 0.0f &&
                Raycast(rect->Center()).m_selectable == selectable)
            {
                out.push_back(FocusCandidate{selectable, entry.m_canvas, *rect});
            }
        }
        if (!out.empty())
        {
            front = entry.m_canvas;
        }
    }
}

void UiService::AddDebugLabel(const Rect& topLeftRect, std::string_view text, const DebugLabelStyle& style)
{
    // Slots are reused from frame to frame and the vector grows only when all are taken. The text
    // is copied, so the caller's view need not last until drawing.
    if (_labelCount == _labels.size())
    {
        _labels.emplace_back();
    }
    DebugLabel& label = _labels[_labelCount++];
    label.m_rect = topLeftRect;
    label.m_text.assign(text);
    label.m_style = style;
}

void UiService::OnRender(Engine& engine)
{
    auto* render = engine.GetService<RenderService>();
    if (render != nullptr && render->HasGraphics())
    {
        LayoutAll();
        Draw(engine);
    }
    // Reset even when nothing was drawn; without graphics the labels would otherwise pile up.
    _labelCount = 0;
}

void UiService::Draw(Engine& engine)
{
    auto& render = *engine.GetService<RenderService>();
    DrawList2D& list = render.Overlay();
    list.BeginGroup(Matrix4(1.0f), 1.0f);
    const Canvas* highlightAfter = nullptr;
    const std::optional<FocusHighlight> highlight = _navigation.Highlight(*this, &highlightAfter);
    for (size_t i = 0; i < _layoutCount; ++i)
    {
        const CanvasEntry& entry = _layout[i];
        // The ring is drawn just before the next canvas starts, so it lies over its own canvas and
        // under those in front. The last canvas has no successor and is handled after the loop.
        if (i > 0 && highlight && _layout[i - 1].m_canvas == highlightAfter)
        {
            DrawHighlight(list, *highlight);
        }
        const float f = entry.m_canvas->ScaleFactor();
        Affine2 toPixels(1.0f);
        toPixels[0][0] = f;
        toPixels[1][1] = f;
        for (const DrawEntry& draw : entry.m_entries)
        {
            UiDrawContext context;
            context.m_list = &list;
            context.m_fonts = &render.Fonts();
            context.m_toPixels = toPixels * draw.m_rect->LocalToCanvas();
            context.m_localRect = draw.m_rect->LocalRect();
            // Lets a graphic size itself in real pixels: a canvas factor of 2 and an element scale
            // of 1.5 give 3 pixels per unit.
            context.m_pixelsPerUnit = f * UnitScale(draw.m_rect->LocalToCanvas());
            // Looks on the graphic's own object only, so a label below a button does not take the
            // button's tint.
            if (const auto* selectable = draw.m_graphic->GetObject().GetComponent<Selectable>())
            {
                context.m_tint = selectable->CurrentTint();
            }
            draw.m_graphic->Draw(context);
        }
    }
    if (highlight && _layoutCount > 0 && _layout[_layoutCount - 1].m_canvas == highlightAfter)
    {
        DrawHighlight(list, *highlight);
    }
    const float height = ScreenSize().y;
    for (size_t i = 0; i < _labelCount; ++i)
    {
        const DebugLabel& label = _labels[i];
        FontFace& face = render.Fonts().Face(FontStyle::Regular, label.m_style.m_fontSize);
        TextStyle style;
        // Uses the size the face reports rather than the requested one, so the layout matches the
        // glyphs in its atlas.
        style.m_pixelSize = static_cast<float>(face.PixelSize());
        style.m_alignment = label.m_style.m_alignment;
        style.m_wrap = label.m_style.m_wrap;
        // Label rectangles count from the top and drawing from the bottom: on a height of 960, a
        // label at y 10 with height 20 starts at 930.
        const Rect box{label.m_rect.m_x, height - label.m_rect.m_y - label.m_rect.m_height,
                       label.m_rect.m_width, label.m_rect.m_height};
        LayoutText(face, label.m_text, style, box, _glyphs);
        for (const PlacedGlyph& glyph : _glyphs)
        {
            list.AddGlyph(face.Atlas(), glyph.m_uv, (glyph.m_min + glyph.m_max) * 0.5f,
                          (glyph.m_max - glyph.m_min) * 0.5f, Vector2(1.0f, 0.0f), label.m_style.m_color);
        }
    }
}

// A soft glow, a dark edge and the ring around the focused element, breathing with the pulse; the
// corners follow the element's own (quarter circles of a few segments).
void UiService::DrawHighlight(DrawList2D& list, const FocusHighlight& highlight) const
{
    const NavigationSettings& settings = _navigation.Settings();
    const float pulse = _navigation.Pulse();
    const float gap = settings.m_highlightGap + 3.0f * pulse;
    const Vector2 min = highlight.m_rect.Min() - Vector2(gap);
    const Vector2 max = highlight.m_rect.Max() + Vector2(gap);
    // Adding the gap keeps the ring's corners concentric with the element's. The limit of half the
    // shorter side keeps neighbouring arcs from overlapping.
    const float radius =
        std::min(highlight.m_cornerRadius + gap, 0.5f * std::min(max.x - min.x, max.y - min.y));
    constexpr int kArcSteps = 6;
    std::array<Vector2, 4 * (kArcSteps + 1)> outline;
    // Counterclockwise from the upper right, matching the angles below: corner 1 starts at 90
    // degrees, and its step 3 lies at 135 degrees and is stored at index 10 of 28.
    const Vector2 centres[4] = {max - Vector2(radius), Vector2(min.x + radius, max.y - radius),
                                min + Vector2(radius), Vector2(max.x - radius, min.y + radius)};
    for (int corner = 0; corner < 4; ++corner)
    {
        for (int step = 0; step <= kArcSteps; ++step)
        {
            const float angle =
                glm::radians(90.0f * (static_cast<float>(corner) +
                                      static_cast<float>(step) / static_cast<float>(kArcSteps)));
            outline[static_cast<size_t>(corner * (kArcSteps + 1) + step)] =
                centres[corner] + radius * Vector2(std::cos(angle), std::sin(angle));
        }
    }
    Color glow = settings.m_highlightColor;
    // Over a pulse the glow's alpha factor runs from 0.18 to 0.32 and the ring's from 0.85 to 1.
    glow.w *= 0.18f + 0.14f * pulse;
    Color ring = settings.m_highlightColor;
    ring.w *= 0.85f + 0.15f * pulse;
    // The dark edge keeps the ring readable on a button of the accent's own colour.
    for (const auto& [color, width] :
         {std::pair{glow, settings.m_highlightWidth * 3.0f},
          std::pair{settings.m_highlightEdgeColor, settings.m_highlightWidth + 4.0f},
          std::pair{ring, settings.m_highlightWidth}})
    {
        // Each layer is painted over the previous one, from wide to narrow: 18, 10 and 6 pixels by
        // default, which leaves 2 pixels of edge on both sides of the ring. The modulo joins the
        // last point to the first, and the straight sides come from joining one arc's end to the
        // next arc's start.
        for (size_t i = 0; i < outline.size(); ++i)
        {
            list.AddShape(ShapePrimitive::Segment(outline[i], outline[(i + 1) % outline.size()], width),
                          Affine2(1.0f), color);
        }
    }
}

void DebugLabel(Engine& engine, const Rect& topLeftRect, std::string_view text, const DebugLabelStyle& style)
{
    // Without a UI service the label is dropped, so callers need no check of their own.
    if (auto* ui = engine.GetService<UiService>())
    {
        ui->AddDebugLabel(topLeftRect, text, style);
    }
}

} // namespace engine
