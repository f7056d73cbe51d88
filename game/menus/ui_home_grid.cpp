/*
 * Fits one rectangle to the whole screen, measured in canvas units. Update compares the live
 * screen size with the one stored by the last Refresh, so the layout is recomputed only when the
 * two differ.
 */
#include "game/menus/ui_home_grid.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Gribo {

engine::Vector2 UIHomeGrid::ScreenSize() const
{
    const auto* platform = GetEngine().GetService<engine::PlatformService>();
    if (platform == nullptr)
    {
        // Returning the stored size makes Update see no change while the platform service is
        // absent.
        return _savedScreenDimensions;
    }
    return engine::Vector2(static_cast<float>(platform->ScreenWidth()),
                           static_cast<float>(platform->ScreenHeight()));
}

void UIHomeGrid::Start()
{
    Refresh();
}

void UIHomeGrid::Update()
{
    if (ScreenSize() != _savedScreenDimensions)
    {
        Refresh();
    }
}

void UIHomeGrid::Refresh()
{
    engine::RectTransform* grid = _gridRectTransform.Get();
    const engine::CanvasScaler* scaler = _canvasScaler.Get();
    // Stored before the references are checked, so a missing one is logged once per screen size
    // and not in every frame.
    _savedScreenDimensions = ScreenSize();
    if (grid == nullptr || scaler == nullptr)
    {
        engine::LogError("menus", GetObject().Name(),
                         "UIHomeGrid needs its grid rectangle and the canvas scaler");
        return;
    }
    const engine::Vector2 reference = scaler->m_settings.m_referenceResolution;
    _canvasScaleX = _savedScreenDimensions.x / reference.x;
    _canvasScaleY = _savedScreenDimensions.y / reference.y;
    _currentMinScale = std::min(_canvasScaleX, _canvasScaleY);
    _currentMaxScale = std::max(_canvasScaleX, _canvasScaleY);
    // A screen dimension of 0 makes the smaller ratio 0; the grid then keeps its last size instead
    // of being divided by zero.
    if (_currentMinScale > 0.0f)
    {
        // With a 1000 x 2000 reference, a 1500 x 4000 screen has ratios 1.5 and 2, so the grid
        // becomes 1000 x 2667 units.
        grid->m_sizeDelta = _savedScreenDimensions / _currentMinScale;
    }
}

} // namespace Gribo
