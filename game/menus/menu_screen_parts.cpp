/*
 * Builds the common parts of the menu screens out of UI kit descriptions. A screen starts with
 * MakeScreenRoot, puts the backdrop and card under that root, and then hangs the header and the
 * back or arrow buttons on the returned card. The functions keep no state: each creates its
 * objects under the given parent and returns what the caller has to wire up or fill. GridSprite
 * differs in making only a sprite and no scene object.
 */
#include "game/menus/menu_screen_parts.h"

#include "engine/anim/animation_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/flow/back_key.h"

#include <vector>

namespace Gribo::menu_parts {

engine::Animator& AddAnimator(engine::SceneObject& object, std::string_view controller,
                              engine::AnimatorUpdateMode mode)
{
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetUpdateMode(mode);
    if (auto* animation = object.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController(controller));
    }
    return animator;
}

engine::SceneObject& MakeScreenRoot(engine::Transform& canvas, std::string name, std::string_view controller,
                                    engine::AnimatorUpdateMode mode)
{
    engine::SceneObject& root = ui::MakeRect(canvas, std::move(name), ui::Placement::Fill());
    AddAnimator(root, controller, mode);
    // Until its back button shows, and while it leaves, the screen swallows Escape.
    root.AddComponent<BackBlocker>();
    return root;
}

engine::Transform& MakeBackdropAndCard(engine::Transform& screen, engine::Vector2 cardSize,
                                       engine::Vector2 cardPosition)
{
    ui::PanelDesc backdrop;
    backdrop.m_name = "Backdrop";
    // Wider than any screen, so the entry animation's shrink never uncovers the edges.
    backdrop.m_placement = ui::Placement::Fill(-400.0f);
    backdrop.m_color = engine::Color(ui::palette::kBackground.x, ui::palette::kBackground.y,
                                     ui::palette::kBackground.z, 0.94f);
    backdrop.m_cornerRadius = 0.0f;
    // Created before the card, so that the card, as the later sibling, lies over it.
    ui::MakePanel(screen, backdrop);

    ui::PanelDesc card;
    card.m_name = "Card";
    card.m_placement = ui::Placement::At({0.5f, 0.5f}, cardPosition, cardSize);
    card.m_cornerRadius = 56.0f;
    return ui::MakePanel(screen, card).GetTransform();
}

void MakeCardHeader(engine::Transform& card, const std::string& text)
{
    ui::LabelDesc header;
    header.m_name = "Header";
    // Anchored to the card's top centre, so the header stays 80 units below the top edge whatever
    // the card's height.
    header.m_placement = ui::Placement::At({0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 80.0f});
    header.m_text = text;
    header.m_fontSize = 46.0f;
    header.m_color = ui::palette::kTextDim;
    ui::MakeLabel(card, header);
}

// Builds two branches under the root, Track with Fill inside it, and HandleArea with Handle and
// Dot. The visible parts let the pointer through, so a press anywhere on the control reaches the
// root, where the Slider component sits.
engine::Slider& MakeVolumeSlider(engine::Transform& parent, std::string name, const ui::Placement& placement,
                                 engine::Color fillColor)
{
    constexpr float kHandleSide = 88.0f;
    engine::SceneObject& root = ui::MakeRect(parent, std::move(name), placement);
    // An invisible band taller than the track, so a press near the track still catches it.
    auto& catcher = root.AddComponent<engine::Image>();
    catcher.m_color = engine::Color(0.0f);

    ui::PanelDesc track;
    track.m_name = "Track";
    track.m_placement = ui::Placement::Fill();
    track.m_placement.m_anchorMin = {0.0f, 0.5f};
    track.m_placement.m_anchorMax = {1.0f, 0.5f};
    // The anchors stretch across the parent and meet at half its height, so width 0 means the full
    // parent width and 30 is the thickness. The corner radius of 15 is half of that, which rounds
    // the ends.
    track.m_placement.m_size = {0.0f, 30.0f};
    track.m_color = engine::Color(0.05f, 0.06f, 0.14f, 0.9f);
    track.m_cornerRadius = 15.0f;
    track.m_blocksPointer = false;
    engine::Transform& trackTransform = ui::MakePanel(root.GetTransform(), track).GetTransform();

    ui::PanelDesc fill;
    fill.m_name = "Fill";
    fill.m_placement = ui::Placement::Fill();
    fill.m_color = fillColor;
    fill.m_cornerRadius = 15.0f;
    fill.m_blocksPointer = false;
    auto& fillRect = *ui::MakePanel(trackTransform, fill).GetObject().GetComponent<engine::RectTransform>();

    // The handle travels inside the track; its parent is the rectangle drags follow.
    ui::Placement band = ui::Placement::Fill();
    band.m_anchorMin = {0.0f, 0.5f};
    band.m_anchorMax = {1.0f, 0.5f};
    band.m_size = {0.0f, kHandleSide};
    engine::SceneObject& area = ui::MakeRect(root.GetTransform(), "HandleArea", band);
    engine::SceneObject& handle = ui::MakeRect(area.GetTransform(), "Handle", ui::Placement::Fill());
    // Height 0 on stretched anchors takes the area's 88 units, the same number as the width given
    // here, so the handle comes out as a circle.
    handle.GetComponent<engine::RectTransform>()->m_sizeDelta = engine::Vector2(kHandleSide, 0.0f);
    auto& handleImage = handle.AddComponent<engine::Image>();
    handleImage.m_shape = engine::ImageShape::Circle;
    handleImage.m_color = ui::palette::kText;
    handleImage.m_raycastTarget = false;
    ui::PanelDesc dot;
    dot.m_name = "Dot";
    dot.m_placement = ui::Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f});
    dot.m_color = fillColor;
    dot.m_cornerRadius = 17.0f;
    dot.m_blocksPointer = false;
    ui::MakePanel(handle.GetTransform(), dot);

    auto& slider = root.AddComponent<engine::Slider>();
    // Kept above zero so that a decibel conversion stays finite: 20 * log10(0.0001) is -80, while
    // the maximum of 1 gives 0.
    slider.m_minValue = 0.0001f;
    slider.m_maxValue = 1.0f;
    slider.m_fillRect = fillRect;
    slider.m_handleRect = *handle.GetComponent<engine::RectTransform>();
    // Set once the range and both rectangles are in place, and without notifying, so that building
    // the slider does not count as a change of volume.
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

// Draws inner lines only: 4 columns give verticals at 0.25, 0.5 and 0.75, and 1 column gives none.
// Widths are fractions of the unit square, x for verticals and y for horizontals, because
// stretching scales the axes differently. On a 1000 by 2000 area, 0.004 and 0.002 come out equally
// thick.
engine::SpritePtr GridSprite(int columns, int rows, engine::Vector2 lineWidth)
{
    std::vector<engine::ShapePrimitive> lines;
    for (int i = 1; i < columns; ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(columns);
        lines.push_back(engine::ShapePrimitive::Box({x, 0.5f}, {lineWidth.x, 1.0f}));
    }
    for (int j = 1; j < rows; ++j)
    {
        const float y = static_cast<float>(j) / static_cast<float>(rows);
        lines.push_back(engine::ShapePrimitive::Box({0.5f, y}, {1.0f, lineWidth.y}));
    }
    return engine::Sprite::FromShapes("HomeGrid", std::move(lines));
}

ButtonRef MakeBackButton(engine::Transform& card, float x, bool startActive)
{
    ui::ButtonDesc back;
    back.m_name = "BtnBack";
    // The button is 380 wide, so two of them at x = -200 and x = 200 stand side by side with a gap
    // of 20.
    back.m_placement = ui::Placement::At({0.5f, 0.0f}, {x, 150.0f}, {380.0f, 170.0f});
    back.m_color = ui::palette::kGo;
    back.m_icon = engine::Icon::Home;
    back.m_label = "Back";
    back.m_labelSize = 44.0f;
    back.m_clickSound = "click_back";
    back.m_isBackButton = true;
    back.m_startActive = startActive;
    return ui::MakeButton(card, back);
}

ButtonRef MakeArrowButton(engine::Transform& card, const char* name, engine::Icon icon,
                          const ui::Placement& placement)
{
    ui::ButtonDesc arrow;
    arrow.m_name = name;
    arrow.m_placement = placement;
    arrow.m_color = ui::palette::kBlue;
    // The radius is fixed while the size comes from the placement: 140 by 140 gives a full circle,
    // a larger one a square with rounded corners.
    arrow.m_cornerRadius = 70.0f;
    arrow.m_icon = icon;
    return ui::MakeButton(card, arrow);
}

} // namespace Gribo::menu_parts
