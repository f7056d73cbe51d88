// Screen-space canvases: the root of a UI hierarchy, drawn over the 3D scene. Canvas units are
// screen pixels divided by the scale factor, with the origin at the lower left, so the canvas
// covers the screen with size (width / f, height / f). A CanvasScaler on the same object sets the
// factor every frame from the screen size (constant pixel size, or scale with the screen size).
#pragma once

#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {

class Canvas : public Component
{
public:
    float ScaleFactor() const { return _scaleFactor; }
    /// Ignored unless positive.
    void SetScaleFactor(float factor);
    /// Canvases are drawn in increasing order, later ones on top.
    int m_sortingOrder = 0;
    /// Whether the gamepad and keyboard focus visits its selectables (off for a play-time HUD,
    /// whose arrows and stick steer the game instead).
    bool m_navigable = true;
    /// The canvas rectangle's size in canvas units for the current screen.
    Vector2 Size() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1.0f;
};

enum class CanvasScaleMode
{
    ConstantPixelSize,
    ScaleWithScreenSize,
};

enum class ScreenMatchMode
{
    /// Blends between fitting the width (0) and the height (1) logarithmically.
    MatchWidthOrHeight,
    /// The canvas is at least the reference size on both axes.
    Expand,
    /// The canvas is at most the reference size on both axes.
    Shrink,
};

struct CanvasScalerSettings
{
    CanvasScaleMode m_mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 = match width .. 1 = match height.
    float m_matchWidthOrHeight = 0.0f;
    /// Used by the constant pixel size mode.
    float m_scaleFactor = 1.0f;
};

/// The scale factor these settings give on a screen of width x height pixels.
float CanvasScaleFactor(const CanvasScalerSettings& settings, float width, float height);

class CanvasScaler : public Component
{
public:
    CanvasScalerSettings m_settings;

    /// Writes the factor for that screen into the canvas on the same object.
    void Apply(float screenWidth, float screenHeight);
};

} // namespace engine
