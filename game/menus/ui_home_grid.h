// UIHomeGrid: keeps the home screen's background grid the size of the screen in canvas units (the
// screen divided by the smaller of the two scaler ratios), refreshed before the first frame and in
// every frame where the screen size has changed.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class CanvasScaler;
class RectTransform;
} // namespace engine

namespace Gribo {

class UIHomeGrid final : public engine::Behaviour
{
public:
    UIHomeGrid() = default;
    UIHomeGrid(engine::Ref<engine::RectTransform> gridRectTransform,
               engine::Ref<engine::CanvasScaler> canvasScaler)
        : _gridRectTransform(gridRectTransform), _canvasScaler(canvasScaler)
    {}
    UIHomeGrid(const UIHomeGrid& other)
        : Behaviour(other), _gridRectTransform(other._gridRectTransform), _canvasScaler(other._canvasScaler)
    {}

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector2 ScreenSize() const;
    void Refresh();

    engine::Ref<engine::RectTransform> _gridRectTransform;
    engine::Vector2 _savedScreenDimensions{0.0f};
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    float _canvasScaleX = 1.0f;
    float _canvasScaleY = 1.0f;
    float _currentMinScale = 1.0f;
    float _currentMaxScale = 1.0f;
};

} // namespace Gribo
