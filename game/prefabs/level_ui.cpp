/*
 * Builds the whole interface of a level and returns references to the parts that behaviours need
 * later. BuildLevelScreens makes four canvases in rising sorting order: cracks, play controls,
 * panels and game over. The helpers above it each build one piece, and the panel builders collect
 * root, animator, sound and buttons in a PanelParts. Most pieces start hidden, by being inactive
 * or scaled to zero, and wait for a behaviour or an animation to show them. The order of the
 * buttons in each PanelParts is a contract with AddPanels, which picks them by index.
 */
#include "game/prefabs/level_ui.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_label.h"
#include "game/level/pause_on_start.h"
#include "game/menus/menu_screen_parts.h"
#include "game/scenes/ui_kit.h"

#include <algorithm>

namespace Gribo::prefabs {
namespace {

using ui::Placement;
namespace palette = ui::palette;

// Canvas units. Counters are laid out a width plus a gap apart, 324, and the same two values give
// the row's width in BuildLevelScreens, so the row and its contents stay in step.
constexpr float kCounterWidth = 300.0f;
constexpr float kCounterHeight = 130.0f;
constexpr float kCounterGap = 24.0f;
/// From the left margin to the pause button, less a gap.
constexpr float kCountersRoom = 1080.0f - 40.0f - 185.0f - 30.0f;
// May be changed freely: icons and colours repeat by remainder, and AddPanels walks whatever list
// results.
constexpr int kVictorySparks = 14;

// A null clip name is allowed and leaves the source without a clip, to be given one later. The
// game over panel uses it that way.
engine::AudioSource& AddSound(engine::SceneObject& object, const char* clip)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("UI");
    if (auto* audio = object.GetEngine().GetService<engine::AudioService>();
        audio != nullptr && clip != nullptr)
    {
        source.SetClip(audio->Bank().Clip(clip));
    }
    return source;
}

CounterParts MakeCounter(engine::Transform& row, const CounterDesc& desc, int index)
{
    // The position is the counter's centre, measured from the row's left edge, hence the added
    // half width: 150, 474 and 798 for the first three.
    const float x = index * (kCounterWidth + kCounterGap) + kCounterWidth * 0.5f;
    engine::SceneObject& root =
        ui::MakeRect(row, "Counter" + std::to_string(index),
                     Placement::At({0.0f, 0.5f}, {x, 0.0f}, {kCounterWidth, kCounterHeight}));
    // The animator first: the clips scale the root and show the Done mark.
    engine::Animator& animator =
        menu_parts::AddAnimator(root, "goal_counter", engine::AnimatorUpdateMode::Normal);
    // Zero width and height keep the counter invisible, though active, until a clip of its
    // animator scales it up.
    root.GetTransform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));

    ui::PanelDesc pill;
    pill.m_name = "Pill";
    pill.m_color = engine::Color(engine::Vector3(palette::kBackground), 0.78f);
    // Half the height as radius makes the two ends full half circles.
    pill.m_cornerRadius = kCounterHeight * 0.5f;
    // The pill is decoration, so it must not catch presses meant for what lies beneath it.
    pill.m_blocksPointer = false;
    ui::MakePanel(root.GetTransform(), pill);
    ui::MakeIcon(root.GetTransform(), "Icon", desc.m_icon,
                 Placement::At({0.0f, 0.5f}, {kCounterHeight * 0.5f + 4.0f, 0.0f}, {96.0f, 96.0f}),
                 desc.m_color);

    // The value ends where the goal begins, so two digits and "/ 15" never meet.
    ui::LabelDesc value;
    value.m_name = "Value";
    value.m_text = desc.m_initialText;
    value.m_fontSize = 64.0f;
    value.m_outline = true;
    value.m_alignment = engine::TextAnchor::MiddleRight;
    // Centred at 146 and 92 wide, the value covers 100 to 192, and its text is pushed to the right
    // end. The goal below is centred at 250 and 100 wide, so it starts at 200, 8 units further on.
    value.m_placement = Placement::At({0.0f, 0.5f}, {146.0f, 0.0f}, {92.0f, 100.0f});
    engine::TextLabel& text = ui::MakeLabel(root.GetTransform(), value);
    // A counter without a goal text shows the value alone; no empty label is made.
    if (!desc.m_goalText.empty())
    {
        ui::LabelDesc goal;
        goal.m_name = "Goal";
        goal.m_text = desc.m_goalText;
        goal.m_fontSize = 40.0f;
        goal.m_color = palette::kTextDim;
        goal.m_font = engine::FontStyle::Regular;
        goal.m_alignment = engine::TextAnchor::MiddleLeft;
        goal.m_placement = Placement::At({0.0f, 0.5f}, {250.0f, -4.0f}, {100.0f, 80.0f});
        ui::MakeLabel(root.GetTransform(), goal);
    }

    // The reached mark: a green disc with a tick over the pill's right end.
    ui::PanelDesc disc;
    disc.m_name = "Done";
    // The centre lies 14 units in from the pill's top right corner and the radius is 32, so the
    // disc sticks out 18 units above and to the right.
    disc.m_placement = Placement::At({1.0f, 1.0f}, {-14.0f, -14.0f}, {64.0f, 64.0f});
    disc.m_color = palette::kGo;
    disc.m_cornerRadius = 32.0f;
    disc.m_blocksPointer = false;
    engine::Image& done = ui::MakePanel(root.GetTransform(), disc);
    ui::LabelDesc tick;
    tick.m_name = "Tick";
    tick.m_text = "\u2713";
    tick.m_fontSize = 46.0f;
    tick.m_placement = Placement::Fill();
    ui::MakeLabel(done.GetTransform(), tick);
    // Hiding the disc hides the tick as well, since the tick is its child.
    done.GetObject().SetActive(false);

    return CounterParts{root, text, animator};
}

// The position is measured from the card's centre, with y upwards. The corner radius follows the
// size, so the button stays a circle at any size.
ui::ButtonDesc RoundButton(const char* name, engine::Icon icon, engine::Color color, float x, float y,
                           float size = 200.0f)
{
    ui::ButtonDesc button;
    button.m_name = name;
    button.m_placement = Placement::At({0.5f, 0.5f}, {x, y}, {size, size});
    button.m_color = color;
    button.m_cornerRadius = size * 0.5f;
    button.m_icon = icon;
    // The panel shows its buttons itself: AddPanels hands them over as m_buttonRefs together with
    // a delay. A button left out of that list would stay hidden.
    button.m_startActive = false;
    return button;
}

// A panel root under the canvas with its own animator ("panel", real time: it shows while paused).
engine::SceneObject& MakePanelRoot(engine::Transform& canvas, const char* name)
{
    // The root is switched off before its contents are added, so the builders fill an inactive
    // panel.
    engine::SceneObject& root =
        menu_parts::MakeScreenRoot(canvas, name, "panel", engine::AnimatorUpdateMode::UnscaledTime);
    root.SetActive(false);
    return root;
}

// The label hangs from the middle of the card's top edge, so y must be negative to land on the
// card.
engine::TextLabel& MakeTitle(engine::Transform& card, const std::string& text, engine::Color color, float y)
{
    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_text = text;
    title.m_fontSize = 88.0f;
    title.m_color = color;
    title.m_outline = true;
    title.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, y}, {820.0f, 130.0f});
    return ui::MakeLabel(card, title);
}

// Pushes the buttons as back, home, map, settings, the order in which AddPanels reads indices 0 to
// 3. Insert a new button at the end, or change the indices there.
PanelParts BuildPausePanel(engine::Transform& canvas, const std::string& levelTitle)
{
    engine::SceneObject& root = MakePanelRoot(canvas, "PanelPause");
    engine::Transform& card = menu_parts::MakeBackdropAndCard(root.GetTransform(), {860.0f, 1000.0f});
    MakeTitle(card, "Paused", palette::kAccent, -130.0f);
    ui::LabelDesc name;
    name.m_name = "LevelTitle";
    name.m_text = levelTitle;
    name.m_fontSize = 50.0f;
    name.m_font = engine::FontStyle::Regular;
    name.m_color = palette::kTextDim;
    name.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -240.0f}, {780.0f, 90.0f});
    ui::MakeLabel(card, name);

    PanelParts parts;
    parts.m_root = root;
    // MakeScreenRoot must have put an animator on the root, as the pointer is dereferenced without
    // a check.
    parts.m_animator = *root.GetComponent<engine::Animator>();
    ui::ButtonDesc resume = RoundButton("BtnBack", engine::Icon::Play, palette::kGo, 0.0f, 40.0f, 260.0f);
    resume.m_label = "Resume";
    resume.m_labelSize = 40.0f;
    resume.m_isBackButton = true;
    resume.m_clickSound = "click_back";
    parts.m_buttons.push_back(ui::MakeButton(card, resume));
    parts.m_buttons.push_back(
        ui::MakeButton(card, RoundButton("BtnHome", engine::Icon::Home, palette::kPink, -240.0f, -300.0f)));
    parts.m_buttons.push_back(
        ui::MakeButton(card, RoundButton("BtnMap", engine::Icon::Map, palette::kBlue, 0.0f, -300.0f)));
    parts.m_buttons.push_back(ui::MakeButton(
        card, RoundButton("BtnSettings", engine::Icon::Settings, palette::kAccent, 240.0f, -300.0f)));
    return parts;
}

// Besides the returned parts, it appends each spark to the caller's list, from which AddPanels
// gives them their behaviour. Buttons go in as home, then map.
PanelParts BuildVictoryPanel(engine::Transform& canvas, std::vector<engine::Ref<engine::SceneObject>>& sparks)
{
    engine::SceneObject& root = MakePanelRoot(canvas, "PanelVictory");
    engine::Transform& card = menu_parts::MakeBackdropAndCard(root.GetTransform(), {860.0f, 1060.0f});
    // The sparks fly out from behind the trophy.
    engine::SceneObject& sparkRoot =
        ui::MakeRect(card, "Sparks", Placement::At({0.5f, 0.5f}, {0.0f, 170.0f}, {10.0f, 10.0f}));
    const engine::Color colors[] = {palette::kAccent, palette::kPink, palette::kGo, palette::kBlue};
    for (int i = 0; i < kVictorySparks; ++i)
    {
        // Icons alternate and colours repeat every four. As four is even, a colour keeps the same
        // icon: accent and green sparks are coins, pink and blue ones rosettes.
        engine::Image& spark =
            ui::MakeIcon(sparkRoot.GetTransform(), "Spark" + std::to_string(i),
                         i % 2 == 0 ? engine::Icon::Coin : engine::Icon::Rosette,
                         Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}), colors[i % 4]);
        sparks.emplace_back(spark.GetObject());
    }
    ui::MakeIcon(card, "Trophy", engine::Icon::Trophy,
                 Placement::At({0.5f, 0.5f}, {0.0f, 170.0f}, {330.0f, 330.0f}), palette::kAccent);
    MakeTitle(card, "Level complete!", palette::kGo, -120.0f);

    PanelParts parts;
    parts.m_root = root;
    parts.m_animator = *root.GetComponent<engine::Animator>();
    parts.m_audioSource = AddSound(root, "victory");
    parts.m_buttons.push_back(
        ui::MakeButton(card, RoundButton("BtnHome", engine::Icon::Home, palette::kPink, -170.0f, -330.0f)));
    parts.m_buttons.push_back(
        ui::MakeButton(card, RoundButton("BtnMap", engine::Icon::Map, palette::kBlue, 170.0f, -330.0f)));
    return parts;
}

// The root is switched back on after MakePanelRoot hid it, because here the canvas is what gets
// hidden and shown. With both off, activating the canvas alone would show nothing.
PanelParts BuildGameOverPanel(engine::Transform& canvas)
{
    engine::SceneObject& root = MakePanelRoot(canvas, "PanelGameOver");
    root.SetActive(true); // shown with its canvas
    engine::Transform& card = menu_parts::MakeBackdropAndCard(root.GetTransform(), {860.0f, 900.0f});
    MakeTitle(card, "The glass broke!", palette::kDanger, -150.0f);
    ui::LabelDesc note;
    note.m_name = "Note";
    note.m_text = "Roll gently under the glass: strong hits crack it.";
    note.m_fontSize = 46.0f;
    note.m_font = engine::FontStyle::Regular;
    note.m_color = palette::kTextDim;
    note.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -320.0f}, {760.0f, 160.0f});
    ui::MakeLabel(card, note);

    PanelParts parts;
    parts.m_root = root;
    parts.m_animator = *root.GetComponent<engine::Animator>();
    // No clip yet: AddPanels passes game_over through the panel's settings, while the victory
    // source carries its clip from the start.
    parts.m_audioSource = AddSound(root, nullptr);
    parts.m_buttons.push_back(ui::MakeButton(
        card, RoundButton("BtnHome", engine::Icon::Home, palette::kPink, 0.0f, -250.0f, 230.0f)));
    return parts;
}

} // namespace

// Only PauseOnStart is attached here; the panels' behaviours are added later by AddPanels from the
// returned references. The lists in the result keep the order of the description, so counter i
// belongs to entry i of desc.m_counters.
LevelScreens BuildLevelScreens(engine::Scene& scene, const LevelScreensDesc& desc)
{
    LevelScreens screens;

    // The cracks lie on the glass, under every panel.
    engine::SceneObject& cracks = ui::MakeCanvas(scene, "CracksCanvas", ui::sorting::kScene);
    screens.m_cracksCanvas = *cracks.GetComponent<engine::Canvas>();
    const engine::Icon crackIcons[] = {engine::Icon::Crack, engine::Icon::Crack2, engine::Icon::Crack3};
    // The three icons repeat, so Crack3 looks like Crack0. The remainder must match the array's
    // length if icons are added. A count of zero makes no cracks but still gives the canvas.
    for (int i = 0; i < desc.m_cracks; ++i)
    {
        // Anchored at the lower left, so an anchored position is canvas units from that corner.
        engine::Image& crack =
            ui::MakeIcon(cracks.GetTransform(), "Crack" + std::to_string(i), crackIcons[i % 3],
                         Placement::At({0.0f, 0.0f}, {0.0f, 0.0f}, {620.0f, 620.0f}),
                         engine::Color(1.0f, 1.0f, 1.0f, 0.92f));
        // Each crack waits hidden at the corner; whoever shows it has to place it first.
        crack.GetObject().SetActive(false);
        screens.m_cracks.emplace_back(crack.GetObject());
    }

    engine::SceneObject& player = ui::MakeCanvas(scene, "PlayerCanvas", ui::sorting::kScene + 1);
    // In play the arrows and the stick steer the ball: the pad reaches the pause through Start.
    player.GetComponent<engine::Canvas>()->m_navigable = false;
    screens.m_playerCanvas = player;
    // The counters' row shrinks to stay clear of the pause button when three goals are counted.
    const auto count = static_cast<float>(desc.m_counters.size());
    // One counter takes 300 units, two take 624 and three take 948. With none the sum would be
    // -24, from a gap that does not exist, so it is raised to 0.
    const float rowWidth = std::max(0.0f, count * kCounterWidth + (count - 1.0f) * kCounterGap);
    // The room is 1080 - 40 - 185 - 30 = 825, so one or two counters keep their full size and
    // three shrink to 825 / 948, about 0.87. The 185 is the pause button's offset of 110 plus half
    // its width of 150, so moving or resizing that button means changing kCountersRoom too.
    const float rowScale = rowWidth > kCountersRoom ? kCountersRoom / rowWidth : 1.0f;
    // The row is placed by its centre, so half of the scaled width is added to keep the left edge
    // at 40. Three counters then run from 40 to 865, which leaves 30 units before the button at
    // 895. The rectangle itself keeps its unscaled width, because the scale below applies to it
    // and its children alike.
    engine::SceneObject& row =
        ui::MakeRect(player.GetTransform(), "Counters",
                     Placement::At({0.0f, 1.0f}, {40.0f + 0.5f * rowWidth * rowScale, -110.0f},
                                   {rowWidth, kCounterHeight}));
    row.GetTransform().SetLocalScale(engine::Vector3(rowScale, rowScale, 1.0f));
    for (size_t i = 0; i < desc.m_counters.size(); ++i)
    {
        screens.m_counters.push_back(
            MakeCounter(row.GetTransform(), desc.m_counters[i], static_cast<int>(i)));
    }
    ui::ButtonDesc pause;
    pause.m_name = "BtnPause";
    pause.m_placement = Placement::At({1.0f, 1.0f}, {-110.0f, -110.0f}, {150.0f, 150.0f});
    pause.m_color = palette::kBlue;
    pause.m_cornerRadius = 75.0f;
    pause.m_icon = engine::Icon::Pause;
    pause.m_startActive = false;
    screens.m_pauseButton = ui::MakeButton(player.GetTransform(), pause);
    // Goes on the button's own object, which starts inactive like the panels' buttons.
    screens.m_pauseButton.m_gameObject()->AddComponent<PauseOnStart>();

    engine::SceneObject& panels = ui::MakeCanvas(scene, "PanelsCanvas", ui::sorting::kScene + 2);
    screens.m_pausePanel = BuildPausePanel(panels.GetTransform(), desc.m_title);
    screens.m_victoryPanel = BuildVictoryPanel(panels.GetTransform(), screens.m_victorySparks);

    engine::SceneObject& gameOver = ui::MakeCanvas(scene, "GameOverCanvas", ui::sorting::kScene + 3);
    screens.m_gameOverCanvas = gameOver;
    screens.m_gameOverPanel = BuildGameOverPanel(gameOver.GetTransform());
    // Hides the canvas with its already active panel, so switching on m_gameOverCanvas is enough
    // to show both.
    gameOver.SetActive(false);
    return screens;
}

} // namespace Gribo::prefabs
