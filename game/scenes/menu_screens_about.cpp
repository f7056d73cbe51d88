// The about screen of "MainUI": a card with one credits page at a time (title and body from
// content/texts/credits.json): the title has the card's width to itself, so the longest fits on one
// line; the page arrows sit in a row of their own above the back and web-link buttons.
#include "game/scenes/main_ui_scene.h"

#include "engine/core/scene_object.h"
#include "engine/platform/content_folder.h"
#include "engine/ui/text_label.h"
#include "game/menus/credits.h"
#include "game/menus/menu_screen_parts.h"
#include "game/menus/ui_about.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

ButtonRef MakeArrow(engine::Transform& card, const char* name, engine::Icon icon, float x)
{
    return menu_parts::MakeArrowButton(card, name, icon,
                                       Placement::At({0.5f, 0.0f}, {x, 345.0f}, {140.0f, 140.0f}));
}

} // namespace

engine::SceneObject& BuildAboutScreen(engine::Transform& canvas, const MenuContext& context)
{
    engine::SceneObject& screen =
        menu_parts::MakeScreenRoot(canvas, "About", "screen", engine::AnimatorUpdateMode::Normal);
    engine::Transform& card = menu_parts::MakeBackdropAndCard(screen.GetTransform(), {940.0f, 1300.0f});
    menu_parts::MakeCardHeader(card, "About");

    ui::LabelDesc title;
    title.m_name = "SubTitle";
    title.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -230.0f}, {820.0f, 150.0f});
    title.m_fontSize = 64.0f;
    title.m_color = palette::kAccent;
    title.m_outline = true;
    engine::TextLabel& subTitle = ui::MakeLabel(card, title);

    ui::LabelDesc body;
    body.m_name = "Text";
    body.m_placement = Placement::Fill();
    // From under the title down to the arrows' row.
    body.m_placement.m_size = {-120.0f, -740.0f};
    body.m_placement.m_position = {0.0f, 50.0f};
    body.m_fontSize = 48.0f;
    body.m_font = engine::FontStyle::Regular;
    body.m_alignment = engine::TextAnchor::UpperCenter;
    engine::TextLabel& text = ui::MakeLabel(card, body);
    text.m_lineSpacing = 1.15f;

    const ButtonRef backButton = menu_parts::MakeBackButton(card, -200.0f);
    const ButtonRef prev = MakeArrow(card, "BtnPrev", engine::Icon::ArrowLeft, -360.0f);
    const ButtonRef next = MakeArrow(card, "BtnNext", engine::Icon::ArrowRight, 360.0f);

    ui::ButtonDesc link;
    link.m_name = "BtnLink";
    link.m_placement = Placement::At({0.5f, 0.0f}, {200.0f, 150.0f}, {380.0f, 170.0f});
    link.m_color = palette::kPink;
    link.m_icon = engine::Icon::Link;
    link.m_label = "Website";
    link.m_labelSize = 44.0f;
    const ButtonRef linkButton = ui::MakeButton(card, link);

    UIAbout::Settings settings;
    settings.m_go = screen;
    settings.m_animator = *screen.GetComponent<engine::Animator>();
    settings.m_btnRefs = {backButton, prev, next, linkButton};
    settings.m_delayBtnAppears = 0.07f;
    settings.m_subTitle = subTitle;
    settings.m_text = text;
    settings.m_credits = &CreditsAsset(*context.m_assets, engine::ContentPath("texts/credits.json"));
    settings.m_currentIndex = 0;
    settings.m_UIHome = context.m_homeScreen;
    settings.m_btnBack = backButton;
    settings.m_btnPrev = prev;
    settings.m_btnNext = next;
    settings.m_btnLink = linkButton;
    screen.AddComponent<UIAbout>(std::move(settings));
    return screen;
}

} // namespace Gribo
