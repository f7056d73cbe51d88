// The settings screen of "MainUI": a card with the page title between its arrows, the pages of
// volume sliders (master and effects, then music), of controls, keys and display, and the back
// button, which shows the home icon at home and the play icon over a paused level. Everything runs
// in real time.
#include "game/scenes/main_ui_scene.h"

#include "engine/core/scene_object.h"
#include "engine/platform/content_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/menus/button_set_icon.h"
#include "game/menus/content_settings.h"
#include "game/menus/menu_screen_parts.h"
#include "game/menus/save_volume_on_release.h"
#include "game/menus/settings_texts.h"
#include "game/menus/slider_set_volume.h"
#include "game/menus/ui_settings.h"
#include "game/scenes/menu_quality_button.h"
#include "game/scenes/menu_settings_pages.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;
using AudioMixerName = AudioExposedParameters::AudioMixerName;

// One slider of a page: the texts, the mixer parameter it drives and its colour. The music row,
// for example, is named "Music" but labelled "Volume".
struct VolumeRow
{
    /// Names the row's objects ("MusicSlider"); the label may differ from it.
    const char* m_name;
    const char* m_label;
    AudioMixerName m_parameter;
    engine::Color m_color;
};

// Builds one page of sliders with its own animator, which runs on unscaled time so that it still
// moves when a paused level stops scaled time. Needs at least one row: the count is unsigned, and
// zero minus one would wrap.
engine::SceneObject& MakePage(engine::Transform& card, std::string name, const std::vector<VolumeRow>& rows,
                              const MenuContext& context)
{
    Placement area = Placement::Fill();
    // Taken off the card's 940 by 1240, this leaves a page of 860 by 740. The height must agree
    // with kPageHeight below, or the rows lose their centring.
    area.m_size = {-80.0f, -500.0f};
    area.m_position = {0.0f, 0.0f};
    engine::SceneObject& page = ui::MakeRect(card, std::move(name), area);
    auto& animator = menu_parts::AddAnimator(page, "settings_page", engine::AnimatorUpdateMode::UnscaledTime);
    page.AddComponent<ContentSettings>(engine::Ref<engine::Animator>(animator));

    // The rows stand centred in the page whatever their number, a little nearer the title.
    constexpr float kRowHeight = 280.0f;
    // The last row counts only to the bottom of its slider, 150 + 55 = 205 below the row's top,
    // without the 75 that separates it from a next row.
    constexpr float kLastRowHeight = 205.0f;
    constexpr float kPageHeight = 740.0f;
    const float block = kRowHeight * static_cast<float>(rows.size() - 1) + kLastRowHeight;
    // The top of the first row, measured down from the page's top, with 30 added to raise the
    // block. Two rows make a block of 280 + 205 = 485 and start at -127.5 + 30 = -97.5; one row
    // makes 205 and starts at -237.5.
    float y = -0.5f * (kPageHeight - block) + 30.0f;
    for (const VolumeRow& row : rows)
    {
        ui::LabelDesc label;
        label.m_name = std::string(row.m_name) + "Label";
        label.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, y - 40.0f}, {740.0f, 80.0f});
        label.m_text = row.m_label;
        label.m_fontSize = 54.0f;
        label.m_alignment = engine::TextAnchor::MiddleLeft;
        ui::MakeLabel(page.GetTransform(), label);

        engine::Slider& slider = menu_parts::MakeVolumeSlider(
            page.GetTransform(), std::string(row.m_name) + "Slider",
            Placement::At({0.5f, 1.0f}, {0.0f, y - 150.0f}, {740.0f, 110.0f}), row.m_color);
        SliderSetVolume::Settings volume;
        volume.m_slider = slider;
        volume.m_audioMixer = context.m_audioMixer;
        volume.m_playerData = context.m_playerData;
        volume.m_exposedParameters = row.m_parameter;
        auto& setVolume = slider.GetObject().AddComponent<SliderSetVolume>(volume);
        // Takes a reference to the SliderSetVolume of the same slider, so that component has to be
        // added before it.
        slider.GetObject().AddComponent<SaveVolumeOnRelease>(engine::Ref<engine::Slider>(slider),
                                                             engine::Ref<SliderSetVolume>(setVolume));
        y -= kRowHeight;
    }
    return page;
}

// The settings card's page arrows, placed from the bottom middle of the card. Both are called with
// positive x, which leaves the left side to the back button.
ButtonRef MakeArrow(engine::Transform& card, const char* name, engine::Icon icon, float x)
{
    return menu_parts::MakeArrowButton(card, name, icon,
                                       Placement::At({0.5f, 0.0f}, {x, 150.0f}, {150.0f, 150.0f}));
}

} // namespace

engine::SceneObject& BuildSettingsScreen(engine::Transform& canvas, const MenuContext& context)
{
    engine::SceneObject& screen =
        menu_parts::MakeScreenRoot(canvas, "Settings", "screen", engine::AnimatorUpdateMode::UnscaledTime);
    engine::Transform& card = menu_parts::MakeBackdropAndCard(screen.GetTransform(), {940.0f, 1240.0f});
    menu_parts::MakeCardHeader(card, "Settings");

    ui::LabelDesc title;
    title.m_name = "SubTitle";
    title.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -200.0f}, {800.0f, 120.0f});
    title.m_fontSize = 84.0f;
    title.m_color = palette::kAccent;
    title.m_outline = true;
    engine::TextLabel& subTitle = ui::MakeLabel(card, title);

    // The order here is the page index used below, for the quality button and for the first page
    // shown.
    const std::vector<engine::Ref<engine::SceneObject>> pages{
        MakePage(card, "PageSound",
                 {{"Master", "Master", AudioMixerName::Master, palette::kAccent},
                  {"Effects", "Effects", AudioMixerName::Effects, palette::kPink}},
                 context),
        MakePage(card, "PageMusic", {{"Music", "Volume", AudioMixerName::Music, palette::kGo}}, context),
        MakeControlsPage(card), MakeKeysPage(card), MakeDisplayPage(card)};
    // Index 1 is the music page, so this changes if the pages are reordered. Its single row ends
    // at -237.5 - 205 = -442.5, and the button's top is at -580 + 60 = -520. A second row would
    // reach -582.5 and run into the button.
    MakeQualityButton(pages[1]->GetTransform());
    constexpr int kFirstPage = 0;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        // Leaves only the first page active. The same constant becomes m_currentIndex, so
        // UISettings starts on the page that is really showing.
        pages[i]->SetActive(static_cast<int>(i) == kFirstPage);
    }

    const ButtonRef backButton = menu_parts::MakeBackButton(card, -190.0f);
    // The icon swap needs the image under the button, so ButtonSetIcon is added only when a child
    // named "Icon" is found.
    if (engine::Transform* icon = backButton.m_gameObject()->GetTransform().Find("Icon"))
    {
        backButton.m_gameObject()->AddComponent<ButtonSetIcon>(
            engine::IconSprite(engine::Icon::Home), engine::IconSprite(engine::Icon::Play),
            engine::Ref<engine::Image>(icon->GetObject().GetComponent<engine::Image>()));
    }
    const ButtonRef prev = MakeArrow(card, "BtnPrev", engine::Icon::ArrowLeft, 130.0f);
    const ButtonRef next = MakeArrow(card, "BtnNext", engine::Icon::ArrowRight, 320.0f);

    UISettings::Settings settings;
    settings.m_UIHome = context.m_homeScreen;
    settings.m_go = screen;
    settings.m_animator = *screen.GetComponent<engine::Animator>();
    // The back button is named only in this list, while the arrows are also passed through fields
    // of their own.
    settings.m_btnRefs = {backButton, prev, next};
    settings.m_delayBtnAppears = 0.07f;
    settings.m_subTitle = subTitle;
    settings.m_currentIndex = kFirstPage;
    settings.m_screens = pages;
    settings.m_settingsTexts =
        &SettingsTextsAsset(*context.m_assets, engine::ContentPath("texts/settings.json"));
    settings.m_btnPrev = prev;
    settings.m_btnNext = next;
    screen.AddComponent<UISettings>(std::move(settings));
    return screen;
}

} // namespace Gribo
