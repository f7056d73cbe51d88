/*
 * Turns anchors, pivot, offset and size into a rectangle in the element's own space and a matrix
 * to canvas units. Layout builds on the parent's results, so parents must be laid out before their
 * children, starting with LayoutAsRoot. ContainsCanvasPoint tests against whatever the last layout
 * stored.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

#include <cmath>

namespace engine {

void RectTransform::SetAnchoredPosition3D(const Vector3& position)
{
    m_anchoredPosition = Vector2(position);
    m_anchoredZ = position.z;
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max)
{
    m_anchorMin = min;
    m_anchorMax = max;
}

Rect RectTransform::Place(const Rect& parent, const Vector2& anchorMin, const Vector2& anchorMax,
                          const Vector2& pivot, const Vector2& anchoredPosition, const Vector2& sizeDelta)
{
    const Vector2 anchorLow = parent.Min() + parent.Size() * anchorMin;
    const Vector2 anchorHigh = parent.Min() + parent.Size() * anchorMax;
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 180; a pivot
    // of 0.5 sits at 100, so the element spans 10 to 190.
    const Vector2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    const Vector2 pivotPosition = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    return Rect::FromMinMax(pivotPosition - size * pivot, pivotPosition - size * pivot + size);
}

bool RectTransform::ContainsCanvasPoint(const Vector2& point) const
{
    // A scale of zero flattens the element; its matrix has no inverse and no point can hit it.
    const float determinant = glm::determinant(_localToCanvas);
    if (std::abs(determinant) < 1e-12f)
    {
        return false;
    }
    const Vector2 local = Vector2(glm::inverse(_localToCanvas) * Vector3(point, 1.0f));
    return _localRect.Contains(local);
}

void RectTransform::Layout(const Rect& parentLocal, const Affine2& parentToCanvas)
{
    const Rect placed =
        Place(parentLocal, m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta);
    const Vector2 pivotPosition = placed.Min() + placed.Size() * m_pivot;
    // Putting the pivot at the origin makes the rotation and scale below act about it.
    _localRect =
        Rect{-placed.m_width * m_pivot.x, -placed.m_height * m_pivot.y, placed.m_width, placed.m_height};

    const Transform& transform = GetTransform();
    const float angle = glm::eulerAngles(transform.LocalRotation()).z;
    const Vector3 scale = transform.LocalScale();
    Affine2 local(1.0f);
    local[0] = Vector3(std::cos(angle) * scale.x, std::sin(angle) * scale.x, 0.0f);
    local[1] = Vector3(-std::sin(angle) * scale.y, std::cos(angle) * scale.y, 0.0f);
    local[2] = Vector3(pivotPosition, 1.0f);
    _localToCanvas = parentToCanvas * local;
    const Vector2 origin = Vector2(_localToCanvas * Vector3(_localRect.Min(), 1.0f));
    _canvasRect = Rect{origin.x, origin.y, placed.m_width, placed.m_height};
}

void RectTransform::LayoutAsRoot(const Vector2& canvasSize)
{
    // Unlike in Layout, the origin is the lower left corner and the pivot plays no part.
    _localRect = Rect{0.0f, 0.0f, canvasSize.x, canvasSize.y};
    _canvasRect = _localRect;
    _localToCanvas = Affine2(1.0f);
}

} // namespace engine
