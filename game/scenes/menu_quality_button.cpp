/*
 * Puts the "Quality" button on a settings page and attaches ButtonSetQuality to it, handing over
 * the button and the label found under it; the page must keep room for 740 by 120 units, 580 below
 * its top edge.
 */
#include "game/scenes/menu_quality_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/menus/button_set_quality.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {

void MakeQualityButton(engine::Transform& page)
{
    ui::ButtonDesc desc;
    desc.m_name = "BtnQuality";
    desc.m_placement = ui::Placement::At({0.5f, 1.0f}, {0.0f, -580.0f}, {740.0f, 120.0f});
    desc.m_color = ui::palette::kBlue;
    desc.m_cornerRadius = 40.0f;
    desc.m_label = "Quality";
    desc.m_labelSize = 50.0f;
    const ButtonRef button = ui::MakeButton(page, desc);
    engine::SceneObject& object = *button.m_gameObject();
    object.AddComponent<ButtonSetQuality>(
        button, engine::Ref<engine::TextLabel>(object.GetComponentInChildren<engine::TextLabel>()));
}

} // namespace Gribo
