/*
 * Makes four buttons work as on/off switches for fields of GameSettings. A click goes through
 * Flip, which changes the value in the settings service, and Show then redraws captions and
 * colours from the service's current settings. ValueOf is the one mapping from toggle to field,
 * used for writing and reading alike.
 */
#include "game/menus/display_page.h"

#include "game/menus/settings_rows.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/settings_service.h"

namespace Gribo {
namespace {

constexpr const char* kNames[] = {"Fullscreen (F11)", "Vsync", "FPS display", "Pause on focus loss"};
// Captions are indexed by the Toggle value, so their order must follow the enum; the assert
// catches only a differing count.
static_assert(std::size(kNames) == DisplayPage::kToggleCount);

} // namespace

bool& DisplayPage::ValueOf(GameSettings& settings, Toggle toggle)
{
    switch (toggle)
    {
    case Toggle::Vsync:
        return settings.m_vsync;
    case Toggle::ShowFps:
        return settings.m_showFps;
    case Toggle::PauseOnFocusLoss:
        return settings.m_pauseOnFocusLoss;
    // Fullscreen lands here, and so would a new toggle without its own case.
    default:
        return settings.m_fullscreen;
    }
}

void DisplayPage::Flip(Toggle toggle)
{
    if (SettingsService* service = SettingsService::Of(GetEngine()))
    {
        service->Change([toggle](GameSettings& settings) {
            bool& value = ValueOf(settings, toggle);
            value = !value;
        });
    }
    Show();
}

void DisplayPage::OnEnable()
{
    for (size_t i = 0; i < kToggleCount; ++i)
    {
        const auto toggle = static_cast<Toggle>(i);
        _clicks.push_back(ui::BindClick(
            _buttons[i], [this, toggle](ButtonControl&) { Flip(toggle); }, this));
    }
    Show();
}

void DisplayPage::OnDisable()
{
    _clicks.clear();
}

void DisplayPage::Update()
{
    // F11 flips fullscreen from anywhere, this page included.
    Show();
}

void DisplayPage::Show()
{
    const SettingsService* service = SettingsService::Of(GetEngine());
    // A copy, because ValueOf needs a mutable reference; without the service the page shows
    // default settings.
    GameSettings settings = service != nullptr ? service->Current() : GameSettings();
    for (size_t i = 0; i < kToggleCount; ++i)
    {
        const bool on = ValueOf(settings, static_cast<Toggle>(i));
        const std::string caption = settings_rows::OnOff(kNames[i], on);
        if (settings_rows::Caption(_buttons[i]) != caption)
        {
            settings_rows::SetCaption(_buttons[i], caption);
        }
        settings_rows::SetColor(_buttons[i], on ? ui::palette::kGo : ui::palette::kBlue);
    }
}

} // namespace Gribo
