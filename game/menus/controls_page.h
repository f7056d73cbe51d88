// ControlsPage: the settings page of how the inputs feel. Four tabs choose the source (keys, mouse,
// gamepad, sensors); three sliders set that source's sensitivity, smoothing and dead zone, each with
// its value beside its name; two buttons invert the tilt axes, and Calibrate makes the stick's and
// the device's present position level. A change takes effect at once; a slider's is written when
// it is let go (or the page closes), the buttons' at once.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/input/input_tuning.h"
#include "game/flow/button_control.h"

#include <array>

namespace engine {
class Slider;
class TextLabel;
} // namespace engine

namespace Gribo {

class ControlsPage final : public engine::Behaviour
{
public:
    enum class Field
    {
        Sensitivity,
        Smoothing,
        DeadZone,
        Count,
    };
    static constexpr size_t kFieldCount = static_cast<size_t>(Field::Count);

    struct Settings
    {
        std::array<ButtonRef, engine::kInputSourceCount> m_sourceTabs;
        std::array<engine::Ref<engine::Slider>, kFieldCount> m_sliders;
        /// Each slider's name and value ("Sensitivity  1.00").
        std::array<engine::Ref<engine::TextLabel>, kFieldCount> m_labels;
        ButtonRef m_invertX;
        ButtonRef m_invertY;
        ButtonRef m_calibrate;
        /// What the last calibration did.
        engine::Ref<engine::TextLabel> m_note;
    };

    ControlsPage() = default;
    explicit ControlsPage(Settings settings) : _s(std::move(settings)) {}
    ControlsPage(const ControlsPage& other) : Behaviour(other), _s(other._s) {}

    /// The slider's range for a field.
    static float Lowest(Field field);
    static float Highest(Field field);

    engine::InputSource Source() const { return _source; }
    void SelectSource(engine::InputSource source);
    void ToggleInvertX();
    void ToggleInvertY();
    void Calibrate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    void SliderMoved(Field field, float value);
    void SaveIfChanged();

    Settings _s;
    engine::InputSource _source = engine::InputSource::Keys;
    bool _changed = false;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Gribo
