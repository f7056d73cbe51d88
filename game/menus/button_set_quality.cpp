/*
 * Steps the drawing quality on each click, stores the choice in the settings and rewrites the
 * label. The render service holds the current quality, so Caption and NextQuality both read it
 * from there and no copy is kept here.
 */
#include "game/menus/button_set_quality.h"

#include "engine/core/engine.h"
#include "engine/render/render_service.h"
#include "engine/ui/text_label.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/settings_service.h"

namespace Gribo {
namespace {

// Shifts the first letter by the distance between the cases, "low" becoming "Low"; the name must
// start with a lower-case letter from a to z.
std::string Capitalised(const char* name)
{
    std::string text = name;
    if (!text.empty())
    {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

} // namespace

std::string ButtonSetQuality::Caption() const
{
    const auto* render = GetEngine().GetService<engine::RenderService>();
    if (render == nullptr || !render->HasGraphics())
    {
        return "Quality: none";
    }
    const std::string level = Capitalised(engine::QualityName(render->Quality()));
    return render->QualityIsAutomatic() ? "Quality: Auto (" + level + ")" : "Quality: " + level;
}

void ButtonSetQuality::NextQuality()
{
    auto* render = GetEngine().GetService<engine::RenderService>();
    if (render == nullptr || !render->HasGraphics())
    {
        return;
    }
    if (render->QualityIsAutomatic())
    {
        render->SetQuality(engine::QualityLevel::Low);
    }
    else if (render->Quality() == engine::QualityLevel::High)
    {
        render->SetAutomaticQuality();
    }
    else
    {
        // Adding one relies on the levels being consecutive from Low up to High; High itself was
        // handled above.
        render->SetQuality(static_cast<engine::QualityLevel>(static_cast<int>(render->Quality()) + 1));
    }
    if (SettingsService* settings = SettingsService::Of(GetEngine()))
    {
        // While automatic, Quality() still gives a level, so "auto" has to be stored by name or
        // the choice would come back as a fixed level.
        const std::string quality =
            render->QualityIsAutomatic() ? "auto" : engine::QualityName(render->Quality());
        settings->Change([&quality](GameSettings& kept) { kept.m_quality = quality; });
    }
    ShowCaption();
}

void ButtonSetQuality::OnEnable()
{
    ShowCaption();
    if (_button.m_gameObject() != nullptr)
    {
        _click = ui::BindClick(
            _button, [this](ButtonControl&) { NextQuality(); }, this);
    }
}

void ButtonSetQuality::OnDisable()
{
    _click.Reset();
}

void ButtonSetQuality::ShowCaption()
{
    if (engine::TextLabel* label = _label.Get())
    {
        label->SetText(Caption());
    }
}

} // namespace Gribo
