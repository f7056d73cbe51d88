/*
 * Builds the notice from the inside out: the panel, its label, then the component, whose settings
 * refer to both.
 */
#include "game/scenes/level_refusal_notice_ui.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/flow/level_refusal_notice.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {

void AddLevelRefusalNotice(engine::SceneObject& mainUICanvas)
{
    namespace palette = ui::palette;
    ui::PanelDesc panel;
    panel.m_name = "LevelRefusalNotice";
    panel.m_placement = ui::Placement::At({0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 230.0f});
    panel.m_color = engine::Color(engine::Vector3(palette::kDanger), 0.94f);
    panel.m_cornerRadius = 48.0f;
    // Taps on the notice pass through to the screen beneath it.
    panel.m_blocksPointer = false;
    engine::SceneObject& notice = ui::MakePanel(mainUICanvas.GetTransform(), panel).GetObject();
    ui::LabelDesc text;
    text.m_name = "Text";
    text.m_fontSize = 42.0f;
    text.m_outline = true;
    text.m_placement = ui::Placement::Fill(24.0f);
    engine::TextLabel& label = ui::MakeLabel(notice.GetTransform(), text);
    notice.SetActive(false);
    LevelRefusalNotice::Settings settings;
    settings.m_panel = notice;
    settings.m_text = label;
    // Sits on the canvas and not on the panel, because the panel is inactive until shown and a
    // component on it would be inactive too.
    mainUICanvas.AddComponent<LevelRefusalNotice>(settings);
}

} // namespace Gribo
