/*
 * Registers the UI components' properties as float channels that read and write public fields
 * directly. Two templates of binding are reused: one covers any two-component field of
 * RectTransform, the other gives a graphic type both a colour and a separate alpha.
 */
#include "engine/anim/ui_bindings.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

template <class T> void AddColorAndAlpha(BindingRegistry& registry, const char* component)
{
    registry.AddComponentProperty<T>(
        component, "color", 4, PropertyKind::Continuous,
        [](T& graphic, float* values) {
            for (int c = 0; c < 4; ++c)
            {
                values[c] = graphic.m_color[c];
            }
        },
        [](T& graphic, const float* values) {
            graphic.m_color = Color(values[0], values[1], values[2], values[3]);
        });
    // This is the same storage as channel 3 of "color", so the last write wins: colour (1, 0, 0,
    // 1) followed by alpha 0.25 leaves (1, 0, 0, 0.25), while the reverse order leaves alpha at 1.
    registry.AddComponentProperty<T>(
        component, "alpha", 1, PropertyKind::Continuous,
        [](T& graphic, float* values) { values[0] = graphic.m_color.w; },
        [](T& graphic, const float* values) { graphic.m_color.w = values[0]; });
}

using Vector2Field = Vector2 RectTransform::*;

// The member pointer names a field, not an object, so capturing it by value ties the binding to no
// particular rectangle.
void AddRectVector(BindingRegistry& registry, const char* property, Vector2Field field)
{
    registry.AddComponentProperty<RectTransform>(
        "RectTransform", property, 2, PropertyKind::Continuous,
        [field](RectTransform& rect, float* values) {
            values[0] = (rect.*field).x;
            values[1] = (rect.*field).y;
        },
        [field](RectTransform& rect, const float* values) { rect.*field = Vector2(values[0], values[1]); });
}

} // namespace

void AddUiBindings(BindingRegistry& registry)
{
    // Clips refer to these strings, so renaming one makes clips that use the old name fail to
    // load.
    AddRectVector(registry, "anchoredPosition", &RectTransform::m_anchoredPosition);
    AddRectVector(registry, "sizeDelta", &RectTransform::m_sizeDelta);
    AddColorAndAlpha<Image>(registry, "Image");
    AddColorAndAlpha<TextLabel>(registry, "TextLabel");
}

} // namespace engine
