/*
 * Lets the player tune one input source at a time, chosen by the tabs and held in _source. Slider
 * moves go to the settings service as previews and raise _changed; SaveIfChanged writes them once
 * no slider is held, when another source is picked or when the page closes. The invert buttons
 * change the settings directly. Show redraws the tabs, sliders and captions from the current
 * settings.
 */
#include "game/menus/controls_page.h"

#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/menus/settings_rows.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/settings_service.h"

namespace Gribo {
namespace {

using engine::SourceTuning;

// Indexed by Field, so the order must follow that enum.
constexpr const char* kFieldNames[] = {"Sensitivity", "Smoothing", "Dead zone"};

// Returns a reference so that one mapping serves both SliderMoved, which writes through it, and
// Show, which reads. Sensitivity is the default case.
float& FieldOf(SourceTuning& tuning, ControlsPage::Field field)
{
    switch (field)
    {
    case ControlsPage::Field::Smoothing:
        return tuning.m_smoothing;
    case ControlsPage::Field::DeadZone:
        return tuning.m_deadZone;
    default:
        return tuning.m_sensitivity;
    }
}

} // namespace

float ControlsPage::Lowest(Field field)
{
    // Smoothing and dead zone may go down to 0, which leaves sensitivity as the one field with a
    // minimum of its own.
    return field == Field::Sensitivity ? SourceTuning::kMinSensitivity : 0.0f;
}

float ControlsPage::Highest(Field field)
{
    switch (field)
    {
    case Field::Smoothing:
        return SourceTuning::kMaxSmoothing;
    case Field::DeadZone:
        return SourceTuning::kMaxDeadZone;
    default:
        return SourceTuning::kMaxSensitivity;
    }
}

void ControlsPage::OnEnable()
{
    for (size_t i = 0; i < engine::kInputSourceCount; ++i)
    {
        // Captured by value, so each tab keeps its own source after the loop has moved on.
        const auto source = static_cast<engine::InputSource>(i);
        _subscriptions.push_back(ui::BindClick(
            _s.m_sourceTabs[i], [this, source](ButtonControl&) { SelectSource(source); }, this));
    }
    for (size_t i = 0; i < kFieldCount; ++i)
    {
        if (engine::Slider* slider = _s.m_sliders[i].Get())
        {
            const auto field = static_cast<Field>(i);
            // The limits are set before Show places the values at the end, so each value meets its
            // own field's range.
            slider->m_minValue = Lowest(field);
            slider->m_maxValue = Highest(field);
            _subscriptions.push_back(slider->m_onValueChanged.Subscribe(
                [this, field](float value) { SliderMoved(field, value); }, this));
        }
    }
    _subscriptions.push_back(ui::BindClick(
        _s.m_invertX, [this](ButtonControl&) { ToggleInvertX(); }, this));
    _subscriptions.push_back(ui::BindClick(
        _s.m_invertY, [this](ButtonControl&) { ToggleInvertY(); }, this));
    _subscriptions.push_back(ui::BindClick(
        _s.m_calibrate, [this](ButtonControl&) { Calibrate(); }, this));
    if (engine::TextLabel* note = _s.m_note.Get())
    {
        note->SetText("");
    }
    _changed = false;
    Show();
}

void ControlsPage::OnDisable()
{
    _subscriptions.clear();
    // Closing the screen mid-drag keeps what the player chose.
    SaveIfChanged();
}

// Waits for all sliders to be released before saving: a drag that changes the value in 40 frames
// gives 40 previews but one save.
void ControlsPage::Update()
{
    bool held = false;
    for (const engine::Ref<engine::Slider>& slider : _s.m_sliders)
    {
        held = held || (slider.Get() != nullptr && slider->IsPressed());
    }
    if (!held)
    {
        SaveIfChanged();
    }
}

void ControlsPage::SelectSource(engine::InputSource source)
{
    // Pending slider changes are saved before the page turns to the other source.
    SaveIfChanged();
    _source = source;
    Show();
}

void ControlsPage::ToggleInvertX()
{
    if (SettingsService* service = SettingsService::Of(GetEngine()))
    {
        // Inversion belongs to the tuning as a whole, not to a source, so it stays the same
        // whichever tab is open.
        service->Change(
            [](GameSettings& settings) { settings.m_tuning.m_invertX = !settings.m_tuning.m_invertX; });
    }
    Show();
}

void ControlsPage::ToggleInvertY()
{
    if (SettingsService* service = SettingsService::Of(GetEngine()))
    {
        service->Change(
            [](GameSettings& settings) { settings.m_tuning.m_invertY = !settings.m_tuning.m_invertY; });
    }
    Show();
}

void ControlsPage::Calibrate()
{
    SettingsService* service = SettingsService::Of(GetEngine());
    // A missing service and a calibration that reports failure give the same note.
    const bool done = service != nullptr && service->Calibrate();
    if (engine::TextLabel* note = _s.m_note.Get())
    {
        note->SetText(done ? "Level set to how it is held now" : "No stick or device to calibrate");
    }
}

// Applies the value at once so that the player can feel it while dragging, and leaves the saving
// to SaveIfChanged. Only this field's label is rewritten; the slider already stands where the
// player put it.
void ControlsPage::SliderMoved(Field field, float value)
{
    if (SettingsService* service = SettingsService::Of(GetEngine()))
    {
        const engine::InputSource source = _source;
        service->Preview(
            [&](GameSettings& settings) { FieldOf(settings.m_tuning.Source(source), field) = value; });
        // Raised only when a service took the preview; without one there is nothing to save.
        _changed = true;
    }
    if (engine::TextLabel* label = _s.m_labels[static_cast<size_t>(field)].Get())
    {
        label->SetText(std::string(kFieldNames[static_cast<size_t>(field)]) + "  " +
                       settings_rows::Decimal(value));
    }
}

void ControlsPage::SaveIfChanged()
{
    SettingsService* service = SettingsService::Of(GetEngine());
    if (_changed && service != nullptr)
    {
        service->Save();
    }
    // Cleared in either case, so Update, which comes here on every frame without a held slider,
    // saves a change only once.
    _changed = false;
}

void ControlsPage::Show()
{
    const SettingsService* service = SettingsService::Of(GetEngine());
    // Without a service the page shows the default settings.
    const GameSettings settings = service != nullptr ? service->Current() : GameSettings();
    for (size_t i = 0; i < engine::kInputSourceCount; ++i)
    {
        settings_rows::SetColor(_s.m_sourceTabs[i], static_cast<size_t>(_source) == i ? ui::palette::kAccent
                                                                                      : ui::palette::kBlue);
    }
    // A copy, because FieldOf needs a tuning it may modify and the settings here are const.
    SourceTuning tuning = settings.m_tuning.Source(_source);
    for (size_t i = 0; i < kFieldCount; ++i)
    {
        const float value = FieldOf(tuning, static_cast<Field>(i));
        if (engine::Slider* slider = _s.m_sliders[i].Get())
        {
            // A notifying set would call SliderMoved, which would preview the value just read and
            // mark it as a change to save.
            slider->SetValueWithoutNotify(value);
        }
        if (engine::TextLabel* label = _s.m_labels[i].Get())
        {
            label->SetText(std::string(kFieldNames[i]) + "  " + settings_rows::Decimal(value));
        }
    }
    settings_rows::SetCaption(_s.m_invertX, settings_rows::OnOff("Invert X", settings.m_tuning.m_invertX));
    settings_rows::SetCaption(_s.m_invertY, settings_rows::OnOff("Invert Y", settings.m_tuning.m_invertY));
}

} // namespace Gribo
