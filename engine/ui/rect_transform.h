// UI rectangles. Each element is placed in its parent's rectangle by anchors (normalised points of
// the parent), a pivot (normalised point of the element), the anchored position (the pivot's
// offset from the anchor reference point) and the size delta (the size beyond the anchors'
// span). The transform's local z rotation turns the element about its pivot, counter-clockwise on
// screen, and its x-y scale scales it. Children draw after their parent, in sibling order.
// The laid-out values are refreshed by the UI service every frame (headless too).
#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/rect.h"

namespace engine {

class RectTransform : public Component
{
public:
    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_anchoredPosition{0.0f};
    /// Depth of the pivot, kept for callers that move elements in 3D terms; not drawn.
    float m_anchoredZ = 0.0f;
    Vector2 m_sizeDelta{100.0f, 100.0f};

    Vector3 AnchoredPosition3D() const { return Vector3(m_anchoredPosition, m_anchoredZ); }
    void SetAnchoredPosition3D(const Vector3& position);
    /// Both anchors at once (a point when min equals max).
    void SetAnchors(const Vector2& min, const Vector2& max);

    /// The element's rectangle in its own space (pivot at the origin), canvas units.
    Rect LocalRect() const { return _localRect; }
    /// Where the element lies in canvas units, before rotation and scale.
    Rect CanvasRect() const { return _canvasRect; }
    /// Own space to canvas units, rotation and scale of the element and its parents included.
    const Affine2& LocalToCanvas() const { return _localToCanvas; }
    /// Whether a point in canvas units lies inside the (possibly turned) rectangle.
    bool ContainsCanvasPoint(const Vector2& point) const;

    /// The element's rectangle (in the parent's space) for a parent rectangle, by the rules above.
    static Rect Place(const Rect& parent, const Vector2& anchorMin, const Vector2& anchorMax,
                      const Vector2& pivot, const Vector2& anchoredPosition, const Vector2& sizeDelta);

private:
    friend class UiService;
    /// Lays this element out inside the parent's own rectangle and matrix.
    void Layout(const Rect& parentLocal, const Affine2& parentToCanvas);
    /// The canvas root covers the canvas.
    void LayoutAsRoot(const Vector2& canvasSize);

    Rect _localRect;
    Rect _canvasRect;
    Affine2 _localToCanvas{1.0f};
};

} // namespace engine
