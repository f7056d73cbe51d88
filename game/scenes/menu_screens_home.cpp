// The home screen of "MainUI": the background grid, the animated decor (the title and a ball
// rolling in its box) and the five buttons, which appear one by one after the decor's entry.
#include "game/scenes/main_ui_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/flow/back_key.h"
#include "game/menus/animator_event_call_ui_home.h"
#include "game/menus/menu_screen_parts.h"
#include "game/menus/ui_home.h"
#include "game/menus/ui_home_grid.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

// Makes one round piece of the decor, placed by its centre from the middle of the parent. Raycasts
// are off so that the picture does not take presses meant for the buttons.
engine::Image& MakeDisc(engine::Transform& parent, std::string name, engine::Vector2 position, float diameter,
                        engine::Color color)
{
    engine::SceneObject& object = ui::MakeRect(
        parent, std::move(name), Placement::At({0.5f, 0.5f}, position, engine::Vector2(diameter)));
    auto& image = object.AddComponent<engine::Image>();
    image.m_shape = engine::ImageShape::Circle;
    image.m_color = color;
    image.m_raycastTarget = false;
    return image;
}

// Does for rounded rectangles what MakeDisc does for circles, with the pointer let through as
// well. The returned image lets MakeDecor turn the box and use it as the parent of the other
// pieces.
engine::Image& MakeTile(engine::Transform& parent, std::string name, engine::Vector2 position,
                        engine::Vector2 size, engine::Color color, float cornerRadius)
{
    ui::PanelDesc tile;
    tile.m_name = std::move(name);
    tile.m_placement = Placement::At({0.5f, 0.5f}, position, size);
    tile.m_color = color;
    tile.m_cornerRadius = cornerRadius;
    tile.m_blocksPointer = false;
    return ui::MakePanel(parent, tile);
}

// The title over a tilted level box seen from above: floor bricks, a coin, a portal and the ball.
engine::SceneObject& MakeDecor(engine::Transform& home)
{
    engine::SceneObject& decor =
        ui::MakeRect(home, "Decor", Placement::At({0.5f, 0.5f}, {0.0f, 330.0f}, {940.0f, 1000.0f}));
    // BuildHomeScreen fetches this animator from the decor and dereferences it without a check, so
    // it has to be added here.
    menu_parts::AddAnimator(decor, "home_decor", engine::AnimatorUpdateMode::Normal);

    engine::Image& box =
        MakeTile(decor.GetTransform(), "Box", {0.0f, -90.0f}, {600.0f, 600.0f}, palette::kPanel, 64.0f);
    // The bricks and discs are children of the box, so this one turn of 7 degrees tilts them all
    // together while their positions stay on the box's own straight axes. The title and tagline
    // hang from the decor and stay level.
    box.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -7.0f});
    engine::Transform& floor = box.GetTransform();
    // The palette's blue with its alpha lowered to 0.22, so the panel shows through the bricks.
    const engine::Color brick(palette::kBlue.x, palette::kBlue.y, palette::kBlue.z, 0.22f);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // A step of 130 centred on the box: the columns stand at -195, -65, 65 and 195, the
            // rows at the same values from the top down. Bricks of 112 leave gaps of 18, and the
            // outer ones end at 195 + 56 = 251, inside the box's half side of 300.
            const engine::Vector2 at(-195.0f + 130.0f * static_cast<float>(column),
                                     195.0f - 130.0f * static_cast<float>(row));
            MakeTile(floor, "Brick", at, {112.0f, 112.0f}, brick, 18.0f);
        }
    }
    // The core shares the portal's centre and the box's colour, so the portal reads as a ring (120
    // - 64) / 2 = 28 wide. The core has to be made after the disc it covers.
    MakeDisc(floor, "Portal", {160.0f, 150.0f}, 120.0f, palette::kPink);
    MakeDisc(floor, "PortalCore", {160.0f, 150.0f}, 64.0f, palette::kPanel);
    MakeDisc(floor, "Coin", {-170.0f, 160.0f}, 70.0f, palette::kAccent);
    // Made from back to front. The shadow has the ball's diameter and lies 20 left and 25 below
    // it, so only a crescent shows. The shine sits 40 left and 45 above the ball's centre, about
    // 60 away; with its radius of 28 it stays within the ball's 95.
    MakeDisc(floor, "Shadow", {-50.0f, -105.0f}, 190.0f, engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
    MakeDisc(floor, "Ball", {-30.0f, -80.0f}, 190.0f, palette::kGo);
    MakeDisc(floor, "Shine", {-70.0f, -35.0f}, 56.0f, engine::Color(1.0f, 1.0f, 1.0f, 0.55f));

    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 200.0f});
    title.m_text = "GRIBO";
    title.m_fontSize = 190.0f;
    title.m_color = palette::kAccent;
    title.m_outline = true;
    ui::MakeLabel(decor.GetTransform(), title);

    ui::LabelDesc tagline;
    tagline.m_name = "Tagline";
    tagline.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -215.0f}, {900.0f, 70.0f});
    tagline.m_text = "tilt  \u00b7  roll  \u00b7  transform";
    tagline.m_fontSize = 46.0f;
    tagline.m_color = palette::kTextDim;
    tagline.m_font = engine::FontStyle::Regular;
    ui::MakeLabel(decor.GetTransform(), tagline);
    return decor;
}

// What differs between the buttons of the bottom row; MakeSmallButton holds the size, height and
// label size they share. An empty m_icon selects the question mark.
struct SmallButton
{
    const char* m_name;
    const char* m_label;
    std::optional<engine::Icon> m_icon;
    engine::Color m_color;
};

ButtonRef MakeSmallButton(engine::Transform& home, const SmallButton& desc, float x)
{
    ui::ButtonDesc button;
    button.m_name = desc.m_name;
    button.m_placement = Placement::At({0.5f, 0.5f}, {x, -690.0f}, {228.0f, 250.0f});
    button.m_color = desc.m_color;
    button.m_cornerRadius = 52.0f;
    button.m_icon = desc.m_icon;
    button.m_label = desc.m_label;
    // Leaves a margin on both sides of the longest label ("Settings").
    button.m_labelSize = 34.0f;
    // Made inactive: the button waits for UIHome, which receives it in m_btns.
    button.m_startActive = false;
    ButtonRef made = ui::MakeButton(home, button);
    if (!desc.m_icon)
    {
        // No icon in the set says "about": a large question mark stands where the icon would be.
        engine::Transform& root = made.m_gameObject()->GetTransform();
        // The label is anchored by hand to the middle of the bottom edge, its centre 34 * 0.9 =
        // 30.6 above it, which frees the upper part of the button for the mark.
        if (engine::Transform* label = root.Find("Label"))
        {
            auto* rect = label->GetObject().GetComponent<engine::RectTransform>();
            rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            rect->m_anchoredPosition = {0.0f, 34.0f * 0.9f};
            rect->m_sizeDelta = {212.0f, 34.0f * 1.3f};
        }
        ui::LabelDesc mark;
        mark.m_name = "Mark";
        // Anchored at 0.62 of the button's height: 0.62 * 250 = 155 from the bottom, so the mark's
        // box runs from 95 to 215, clear of the label below.
        mark.m_placement = Placement::At({0.5f, 0.62f}, {0.0f, 0.0f}, {120.0f, 120.0f});
        mark.m_text.assign(1, '?');
        mark.m_fontSize = 110.0f;
        mark.m_outline = true;
        ui::MakeLabel(root, mark);
    }
    return made;
}

} // namespace

// Builds the visuals first, then the buttons, and last the components that tie them together,
// since UIHome needs the decor's animator and each button to exist. Background, grid, decor and
// buttons are made from back to front.
engine::SceneObject& BuildHomeScreen(engine::Transform& canvas, const MenuContext& context)
{
    engine::SceneObject& home = ui::MakeRect(canvas, "Home", Placement::Fill());

    ui::PanelDesc background;
    background.m_name = "Background";
    background.m_placement = Placement::Fill(-400.0f);
    background.m_color = palette::kBackground;
    background.m_cornerRadius = 0.0f;
    background.m_blocksPointer = false;
    ui::MakePanel(home.GetTransform(), background);

    engine::SceneObject& grid = ui::MakeRect(
        home.GetTransform(), "Grid", Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, ui::kReferenceResolution));
    // The lines: a square of square cells, larger than any screen, so a screen that is not 9:16
    // cuts the grid instead of stretching it.
    constexpr float kGridSide = 4320.0f;
    constexpr int kGridCells = 36;
    engine::SceneObject& lines = ui::MakeRect(
        grid.GetTransform(), "Lines", Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {kGridSide, kGridSide}));
    auto& gridImage = lines.AddComponent<engine::Image>();
    gridImage.SetSprite(menu_parts::GridSprite(kGridCells, kGridCells, {3.0f / kGridSide, 3.0f / kGridSide}));
    gridImage.m_preserveAspect = true;
    gridImage.m_color = engine::Color(1.0f, 1.0f, 1.0f, 0.06f);
    gridImage.m_raycastTarget = false;

    engine::SceneObject& decor = MakeDecor(home.GetTransform());

    ui::ButtonDesc play;
    play.m_name = "BtnMap";
    play.m_placement = Placement::At({0.5f, 0.5f}, {0.0f, -375.0f}, {600.0f, 250.0f});
    play.m_color = palette::kGo;
    play.m_cornerRadius = 70.0f;
    // The folded map read as a keyhole at this size; Play says what the button does.
    play.m_icon = engine::Icon::Play;
    play.m_label = "Play";
    play.m_labelSize = 56.0f;
    play.m_startActive = false;
    const ButtonRef map = ui::MakeButton(home.GetTransform(), play);

    engine::Transform& row = home.GetTransform();
    // The row steps by 252 with buttons 228 wide, which leaves gaps of 24; its ends lie 378 + 114
    // = 492 from the centre. A fifth button would need new positions.
    const ButtonRef characters =
        MakeSmallButton(row, {"BtnCharacters", "Heroes", engine::Icon::Super, palette::kPink}, -378.0f);
    const ButtonRef settings =
        MakeSmallButton(row, {"BtnSettings", "Settings", engine::Icon::Settings, palette::kBlue}, -126.0f);
    const ButtonRef about =
        MakeSmallButton(row, {"BtnAbout", "About", std::nullopt, palette::kAccent}, 126.0f);
    const ButtonRef restart =
        MakeSmallButton(row, {"BtnRestart", "Restart", engine::Icon::Back, palette::kDanger}, 378.0f);

    UIHome::Settings settingsOfHome;
    settingsOfHome.m_go = home;
    settingsOfHome.m_decorumAnimator = *decor.GetComponent<engine::Animator>();
    // All these buttons were made inactive and nothing in this function turns them on, so a new
    // button belongs in this list as well as in a field of its own.
    settingsOfHome.m_btns = {map.m_gameObject(), characters.m_gameObject(), settings.m_gameObject(),
                             about.m_gameObject(), restart.m_gameObject()};
    settingsOfHome.m_delayBtnAppears = 0.025f;
    settingsOfHome.m_btnMap = map;
    settingsOfHome.m_btnCharacters = characters;
    settingsOfHome.m_btnRestart = restart;
    settingsOfHome.m_btnWhat = about;
    settingsOfHome.m_btnSettings = settings;
    auto& uiHome = home.AddComponent<UIHome>(std::move(settingsOfHome));
    home.AddComponent<BackBlocker>();
    // Sits on the decor, beside the animator whose events it passes on, and needs a reference to
    // UIHome, so UIHome is added first.
    decor.AddComponent<AnimatorEventCallUIHome>(engine::Ref<UIHome>(uiHome));
    home.AddComponent<UIHomeGrid>(
        engine::Ref<engine::RectTransform>(*grid.GetComponent<engine::RectTransform>()),
        engine::Ref<engine::CanvasScaler>(context.m_canvasScaler));
    return home;
}

} // namespace Gribo
