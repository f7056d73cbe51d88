/*
 * Helpers that reach a button's label and image through its scene object, and that turn setting
 * values into row text. When the object or the component is absent, the setters do nothing and the
 * getters return a fallback.
 */
#include "game/menus/settings_rows.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_label.h"

#include <cstdio>

namespace Gribo::settings_rows {

void SetCaption(const ButtonRef& button, std::string_view text)
{
    if (engine::SceneObject* object = button.m_gameObject())
    {
        if (auto* label = object->GetComponentInChildren<engine::TextLabel>())
        {
            label->SetText(std::string(text));
        }
    }
}

std::string Caption(const ButtonRef& button)
{
    engine::SceneObject* object = button.m_gameObject();
    auto* label = object != nullptr ? object->GetComponentInChildren<engine::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

void SetColor(const ButtonRef& button, engine::Color color)
{
    if (engine::SceneObject* object = button.m_gameObject())
    {
        // The image is looked up on the button's own object, unlike the label, which may sit on a
        // child.
        if (auto* image = object->GetComponent<engine::Image>())
        {
            image->m_color = color;
        }
    }
}

engine::Color ColorOf(const ButtonRef& button)
{
    engine::SceneObject* object = button.m_gameObject();
    auto* image = object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
    // Color(0.0f) is the answer when there is no object or no image.
    return image != nullptr ? image->m_color : engine::Color(0.0f);
}

std::string OnOff(std::string_view name, bool on)
{
    return std::string(name) + (on ? ": On" : ": Off");
}

std::string Decimal(float value)
{
    char text[32];
    // 0.194 gives "0.19". Text longer than 31 characters is cut to fit, and the terminator is
    // kept.
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

} // namespace Gribo::settings_rows
