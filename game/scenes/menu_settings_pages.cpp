/*
 * Lays out three pages of the settings card and hands their widgets to the components that run
 * them. Each builder starts from the same empty page, places its widgets by fixed offsets from the
 * page's top centre, and gathers their handles as it goes. The page's own component is added last,
 * because it receives those handles in its constructor. Array positions carry the meaning
 * throughout: the index a widget is stored under is how the component tells which source, field,
 * action or toggle it belongs to.
 */
#include "game/scenes/menu_settings_pages.h"

#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/menus/content_settings.h"
#include "game/menus/controls_page.h"
#include "game/menus/display_page.h"
#include "game/menus/keys_page.h"
#include "game/menus/menu_screen_parts.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

/// A page of the card: the area the volume pages fill, with their entry animation.
engine::SceneObject& MakeEmptyPage(engine::Transform& card, std::string name)
{
    Placement area = Placement::Fill();
    area.m_size = {-80.0f, -500.0f};
    engine::SceneObject& page = ui::MakeRect(card, std::move(name), area);
    // Unscaled time keeps the entry animation at its normal speed when game time is slowed or
    // stopped.
    auto& animator = menu_parts::AddAnimator(page, "settings_page", engine::AnimatorUpdateMode::UnscaledTime);
    page.AddComponent<ContentSettings>(engine::Ref<engine::Animator>(animator));
    return page;
}

/// A button from the top centre of the page.
ButtonRef MakeRowButton(engine::Transform& page, std::string name, std::string label,
                        engine::Vector2 position, engine::Vector2 size, float labelSize)
{
    ui::ButtonDesc desc;
    desc.m_name = std::move(name);
    desc.m_placement = Placement::At({0.5f, 1.0f}, position, size);
    desc.m_color = palette::kBlue;
    // The radius follows the height, so buttons of different sizes keep the same shape: 90 high
    // gives 36, 110 high gives 44.
    desc.m_cornerRadius = size.y * 0.4f;
    desc.m_label = std::move(label);
    desc.m_labelSize = labelSize;
    desc.m_activeAnimationTime = 0.0f;
    return ui::MakeButton(page, desc);
}

engine::TextLabel& MakeRowLabel(engine::Transform& page, std::string name, std::string text,
                                engine::Vector2 position, engine::Vector2 size, float fontSize,
                                engine::Color color = palette::kText)
{
    ui::LabelDesc label;
    label.m_name = std::move(name);
    label.m_placement = Placement::At({0.5f, 1.0f}, position, size);
    label.m_text = std::move(text);
    label.m_fontSize = fontSize;
    label.m_color = color;
    label.m_alignment = engine::TextAnchor::MiddleLeft;
    return ui::MakeLabel(page, label);
}

} // namespace

engine::SceneObject& MakeControlsPage(engine::Transform& card)
{
    engine::SceneObject& page = MakeEmptyPage(card, "PageControls");
    engine::Transform& at = page.GetTransform();
    ControlsPage::Settings settings;
    // Tab i is stored as source i, so this list needs one name for each input source, in the
    // engine's order of sources. The name serves both as the caption and as the end of the
    // object's name.
    constexpr const char* kTabs[] = {"Keys", "Mouse", "Gamepad", "Sensors"};
    for (size_t i = 0; i < engine::kInputSourceCount; ++i)
    {
        // The step of 212 for a width of 200 leaves gaps of 12, and the start at -318 centres four
        // tabs: -318, -106, 106, 318.
        settings.m_sourceTabs[i] =
            MakeRowButton(at, std::string("Tab") + kTabs[i], kTabs[i],
                          {-318.0f + 212.0f * static_cast<float>(i), -50.0f}, {200.0f, 90.0f}, 31.0f);
    }
    constexpr const char* kFields[] = {"Sensitivity", "Smoothing", "DeadZone"};
    for (size_t i = 0; i < ControlsPage::kFieldCount; ++i)
    {
        // Each field takes 165 units, with its slider 70 below its label: labels at -150, -315 and
        // -480, sliders at -220, -385 and -550. The buttons at -650 stand below the third field,
        // so a fourth would run into them.
        const float y = -150.0f - 165.0f * static_cast<float>(i);
        settings.m_labels[i] = MakeRowLabel(at, std::string(kFields[i]) + "Label", kFields[i], {0.0f, y},
                                            {740.0f, 60.0f}, 44.0f);
        settings.m_sliders[i] = menu_parts::MakeVolumeSlider(
            at, std::string(kFields[i]) + "Slider",
            Placement::At({0.5f, 1.0f}, {0.0f, y - 70.0f}, {740.0f, 90.0f}), palette::kAccent);
    }
    settings.m_invertX =
        MakeRowButton(at, "BtnInvertX", "Invert X", {-280.0f, -650.0f}, {270.0f, 90.0f}, 34.0f);
    settings.m_invertY = MakeRowButton(at, "BtnInvertY", "Invert Y", {0.0f, -650.0f}, {270.0f, 90.0f}, 34.0f);
    settings.m_calibrate =
        MakeRowButton(at, "BtnCalibrate", "Calibrate", {280.0f, -650.0f}, {270.0f, 90.0f}, 34.0f);
    // Created empty; the page component gets the handle along with the others.
    settings.m_note =
        MakeRowLabel(at, "CalibrateNote", "", {0.0f, -725.0f}, {800.0f, 44.0f}, 30.0f, palette::kTextDim);
    page.AddComponent<ControlsPage>(std::move(settings));
    return page;
}

// Builds one row per action, keyboard actions first and gamepad actions below them in the same
// grid. The binding buttons start without a caption, as the bindings are not read here.
engine::SceneObject& MakeKeysPage(engine::Transform& card)
{
    engine::SceneObject& page = MakeEmptyPage(card, "PageKeys");
    engine::Transform& at = page.GetTransform();
    KeysPage::Settings settings;
    constexpr float kRow = 80.0f;
    for (size_t a = 0; a < engine::kKeyActionCount; ++a)
    {
        const std::string action(engine::KeyActionName(static_cast<engine::KeyAction>(a)));
        const float y = -45.0f - kRow * static_cast<float>(a);
        MakeRowLabel(at, "Key" + action + "Label", action, {-250.0f, y}, {340.0f, 70.0f}, 42.0f);
        for (size_t s = 0; s < engine::kKeysPerAction; ++s)
        {
            // The keys of an action stand side by side, 250 apart: x is 40 for the first and 290
            // for the second. Object names count from 1 while the array counts from 0.
            settings.m_keyButtons[a][s] =
                MakeRowButton(at, "Key" + action + std::to_string(s + 1), "",
                              {40.0f + 250.0f * static_cast<float>(s), y}, {236.0f, 68.0f}, 34.0f);
        }
    }
    for (size_t a = 0; a < engine::kPadActionCount; ++a)
    {
        const std::string action(engine::PadActionName(static_cast<engine::PadAction>(a)));
        // Rows go on counting after the keyboard ones. With five keyboard actions, for example,
        // the first gamepad row would be row 5, at -45 - 400 = -445.
        const float y = -45.0f - kRow * static_cast<float>(engine::kKeyActionCount + a);
        MakeRowLabel(at, "Pad" + action + "Label", "Pad " + action, {-250.0f, y}, {340.0f, 70.0f}, 42.0f);
        settings.m_padButtons[a] = MakeRowButton(at, "Pad" + action, "", {40.0f, y}, {236.0f, 68.0f}, 34.0f);
    }
    // The reset button and the conflict text have a fixed height that does not follow the number
    // of rows. Rows must end above it: row index 7 would already be at -605.
    settings.m_reset =
        MakeRowButton(at, "BtnResetKeys", "Reset keys", {290.0f, -665.0f}, {260.0f, 80.0f}, 34.0f);
    settings.m_conflicts =
        MakeRowLabel(at, "Conflicts", "", {-135.0f, -665.0f}, {560.0f, 130.0f}, 30.0f, palette::kDanger);
    page.AddComponent<KeysPage>(std::move(settings));
    return page;
}

engine::SceneObject& MakeDisplayPage(engine::Transform& card)
{
    engine::SceneObject& page = MakeEmptyPage(card, "PageDisplay");
    // Matched to the toggles by index, so the order here must agree with the order DisplayPage
    // uses, with a name for each toggle.
    constexpr const char* kNames[] = {"BtnFullscreen", "BtnVsync", "BtnFps", "BtnPauseOnFocusLoss"};
    std::array<ButtonRef, DisplayPage::kToggleCount> buttons;
    for (size_t i = 0; i < DisplayPage::kToggleCount; ++i)
    {
        buttons[i] = MakeRowButton(page.GetTransform(), kNames[i], "",
                                   {0.0f, -90.0f - 150.0f * static_cast<float>(i)}, {740.0f, 110.0f}, 46.0f);
    }
    page.AddComponent<DisplayPage>(buttons);
    return page;
}

} // namespace Gribo
