// The restart screen of "MainUI": a warning card with the erase button, the confirmation that
// follows it, the mark shown (with a sound) once the progress is erased, and the back button.
#include "game/scenes/main_ui_scene.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_label.h"
#include "game/menus/menu_screen_parts.h"
#include "game/menus/ui_restart.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

// Makes the row shown after erasing: a green disc with a check at the left and the message beside
// it. Both hang from one object, so UIRestart handles the mark as a whole through m_OK.
engine::SceneObject& MakeMark(engine::Transform& card)
{
    engine::SceneObject& mark =
        ui::MakeRect(card, "OK", Placement::At({0.5f, 0.5f}, {0.0f, -345.0f}, {720.0f, 130.0f}));
    ui::PanelDesc disc;
    disc.m_name = "Disc";
    disc.m_placement = Placement::At({0.0f, 0.5f}, {90.0f, 0.0f}, {110.0f, 110.0f});
    disc.m_color = palette::kGo;
    // Half of the disc's side of 110, which rounds the square panel into a circle.
    disc.m_cornerRadius = 55.0f;
    disc.m_blocksPointer = false;
    engine::Transform& discTransform = ui::MakePanel(mark.GetTransform(), disc).GetTransform();
    ui::LabelDesc check;
    check.m_name = "Check";
    check.m_placement = Placement::Fill();
    check.m_text = "\u2713";
    check.m_fontSize = 80.0f;
    ui::MakeLabel(discTransform, check);
    ui::LabelDesc done;
    done.m_name = "Done";
    done.m_placement = Placement::Fill();
    // The label fills the row less 180 in width and is shifted right by half of that, so it runs
    // from 180 to the right edge at 720. The disc ends at 90 + 55 = 145, leaving a gap of 35;
    // changing one of the two numbers alone would move the right edge too.
    done.m_placement.m_size = {-180.0f, 0.0f};
    done.m_placement.m_position = {90.0f, 0.0f};
    done.m_text = "Progress erased";
    done.m_fontSize = 54.0f;
    done.m_color = palette::kGo;
    done.m_alignment = engine::TextAnchor::MiddleLeft;
    ui::MakeLabel(mark.GetTransform(), done);
    return mark;
}

// Adds the source that UIRestart receives for the mark. Play on awake is turned off so that the
// sound does not start with the screen. Without an audio service the source is still returned,
// only with no clip set.
engine::AudioSource& MakeMarkSound(engine::SceneObject& screen)
{
    auto& source = screen.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("UI");
    if (auto* audio = screen.GetEngine().GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip("objective_complete"));
    }
    return source;
}

} // namespace

engine::SceneObject& BuildRestartScreen(engine::Transform& canvas, const MenuContext& context)
{
    engine::SceneObject& screen =
        menu_parts::MakeScreenRoot(canvas, "Restart", "restart_screen", engine::AnimatorUpdateMode::Normal);
    engine::Transform& card = menu_parts::MakeBackdropAndCard(screen.GetTransform(), {940.0f, 1400.0f});
    menu_parts::MakeCardHeader(card, "Restart");

    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -210.0f}, {820.0f, 120.0f});
    title.m_text = "Start all over?";
    title.m_fontSize = 76.0f;
    title.m_color = palette::kDanger;
    title.m_outline = true;
    ui::MakeLabel(card, title);

    ui::LabelDesc warning;
    warning.m_name = "Warning";
    warning.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -390.0f}, {800.0f, 200.0f});
    warning.m_text = "Every island, score and character found will be forgotten. Your volume settings stay.";
    warning.m_fontSize = 46.0f;
    warning.m_font = engine::FontStyle::Regular;
    warning.m_color = palette::kTextDim;
    ui::MakeLabel(card, warning);

    ui::ButtonDesc restart;
    restart.m_name = "BtnRestart";
    // The first step warns, the second, which erases, alarms: amber, then red.
    restart.m_placement = Placement::At({0.5f, 0.5f}, {0.0f, 40.0f}, {620.0f, 170.0f});
    restart.m_color = engine::Color(0.93f, 0.55f, 0.18f, 1.0f);
    restart.m_icon = engine::Icon::Back;
    restart.m_label = "Erase my progress";
    restart.m_labelSize = 44.0f;
    restart.m_startActive = false;
    const ButtonRef restartButton = ui::MakeButton(card, restart);

    // Copied once the first button is fully described, so it also inherits the inactive start, and
    // a later change to that description reaches both. The icon came with the copy and has to be
    // cleared. It spans -235 to -85 from the card's centre, the first button -45 to 125 and the
    // mark -410 to -280, so the three do not overlap.
    ui::ButtonDesc sure = restart;
    sure.m_name = "BtnSure";
    sure.m_placement = Placement::At({0.5f, 0.5f}, {0.0f, -160.0f}, {620.0f, 150.0f});
    sure.m_color = engine::Color(0.80f, 0.16f, 0.18f, 1.0f);
    sure.m_icon.reset();
    sure.m_label = "Sure? Erase it all";
    sure.m_labelSize = 50.0f;
    const ButtonRef sureButton = ui::MakeButton(card, sure);

    engine::SceneObject& mark = MakeMark(card);

    const ButtonRef backButton = menu_parts::MakeBackButton(card, 0.0f, false);

    // Filled last because it refers to the buttons, the mark and the sound source made above. The
    // animator is the one on the screen's root, dereferenced without a check, so MakeScreenRoot
    // has to have put it there.
    UIRestart::Settings settings;
    settings.m_btnRefRestart = restartButton;
    settings.m_btnRefSure = sureButton;
    settings.m_btnRefHome = backButton;
    settings.m_OK = mark;
    settings.m_audioSourceOK = MakeMarkSound(screen);
    settings.m_UIHome = context.m_homeScreen;
    settings.m_animator = *screen.GetComponent<engine::Animator>();
    settings.m_go = screen;
    settings.m_playerData = context.m_playerData;
    screen.AddComponent<UIRestart>(std::move(settings));
    return screen;
}

} // namespace Gribo
