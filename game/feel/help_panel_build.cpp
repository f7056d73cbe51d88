/*
 * Builds the help panel and the volumes that step it on. The panel is split in two: a root in the
 * scene carrying the behaviours, and a canvas with one holder per step, which starts hidden.
 * HelpSequence shows the panel, and HelpTrigger drives its animator when a volume with the
 * matching tag is touched. Panel and volume never refer to each other directly, so they can be
 * built in either order.
 */
#include "game/feel/help_panel_build.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/feel/help_sequence.h"
#include "game/feel/help_trigger.h"
#include "game/levels/level_build.h"
#include "game/levels/level_properties.h"
#include "game/prefabs/level_rig.h"
#include "game/scenes/ui_kit.h"

namespace Gribo::feel {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kPanelSize{980.0f, 330.0f};
// Above the camera's eye and ahead of it: where a panel in the world would float.
constexpr Vector3 kCameraOffset{0.0f, -1.5f, 1.0f};

} // namespace

// Both sides must get the tag from here: the panel passes its own id, the volume the id in its
// "panel" property. For panel 12 both arrive at "Help 12".
std::string HelpVolumeTag(int panelId)
{
    return "Help " + std::to_string(panelId);
}

void BuildHelpPanel(LevelBuild& build, const LevelObject& object)
{
    engine::Scene& scene = build.Scene();
    const HelpTexts texts = LoadHelpTexts(object.String("texts"));
    if (!texts.m_error.empty())
    {
        engine::LogError("feel", "HelpPanel", "%s; the panel shows nothing", texts.m_error.c_str());
    }
    engine::SceneObject& root = scene.CreateObject("HelpPanel " + std::to_string(object.m_id));
    root.GetTransform().SetPosition(object.m_position);
    build.SetBuilt(object.m_id, root);

    engine::SceneObject& canvas =
        ui::MakeCanvas(scene, "HelpCanvas " + std::to_string(object.m_id), ui::sorting::kScene + 1);
    engine::SceneObject& panel = ui::MakeRect(canvas.GetTransform(), "Help",
                                              ui::Placement::At({0.5f, 0.0f}, {0.0f, 300.0f}, kPanelSize));
    // Every holder is made, from Step1 up, even when there are fewer texts; only the first starts
    // active. With two texts, Step3 exists but stays empty.
    for (int step = 0; step < kHelpStepsMax; ++step)
    {
        engine::SceneObject& holder =
            ui::MakeRect(panel.GetTransform(), "Step" + std::to_string(step + 1), ui::Placement::Fill());
        holder.SetActive(step == 0);
        if (static_cast<size_t>(step) >= texts.m_steps.size())
        {
            // A step past the texts shows nothing: the panel seems closed one step early.
            continue;
        }
        ui::PanelDesc background;
        background.m_name = "Background";
        background.m_blocksPointer = false;
        ui::MakePanel(holder.GetTransform(), background);
        ui::LabelDesc label;
        label.m_placement = ui::Placement::Fill(24.0f);
        label.m_text = texts.m_steps[step];
        label.m_fontSize = 40.0f;
        ui::MakeLabel(holder.GetTransform(), label);
    }
    auto& animator = panel.AddComponent<engine::Animator>();
    if (auto* animation = scene.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("help_panel"));
    }
    // Hidden until HelpSequence opens it. The behaviours below go on the root, which stays active,
    // because on the hidden panel they would not run.
    panel.SetActive(false);

    HelpSequence::Settings sequence;
    sequence.m_panelObject = panel;
    sequence.m_tr = root.GetTransform();
    // Without a rig or camera the reference stays unset, and HelpSequence then leaves the root
    // where it was placed.
    if (const auto* rig = build.Find<prefabs::LevelRig>(); rig != nullptr && rig->m_camera)
    {
        sequence.m_cameraTr = rig->m_camera->GetObject().GetTransform();
    }
    sequence.m_offset = kCameraOffset;
    sequence.m_delay = object.Float("delay");
    root.AddComponent<HelpSequence>(sequence);
    root.AddComponent<HelpTrigger>(animator, HelpVolumeTag(object.m_id));
}

void BuildHelpVolume(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& volume = build.Scene().CreateObject("HelpVolume " + std::to_string(object.m_id));
    volume.GetTransform().SetPosition(object.m_position);
    volume.SetTag(HelpVolumeTag(object.Object("panel")));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    // Lifted by half its height of 1, the box reaches from the object's position up to 1 above it.
    box.SetCenter(Vector3(0.0f, 0.5f, 0.0f));
    box.SetSize(Vector3(object.m_size.x, 1.0f, object.m_size.y));
    box.SetTrigger(true);
    build.SetBuilt(object.m_id, volume);
}

} // namespace Gribo::feel
