// ButtonSetQuality: the settings screen's quality button. Each press moves the drawing quality on
// (automatic, low, medium, high, then automatic again) and the button's label names the choice, with
// the level the automatic choice stands for. Without graphics (headless) the label reads "Quality:
// none" and a press changes nothing.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/button_control.h"

#include <string>

namespace engine {
class TextLabel;
}

namespace Gribo {

class ButtonSetQuality final : public engine::Behaviour
{
public:
    ButtonSetQuality() = default;
    ButtonSetQuality(ButtonRef button, engine::Ref<engine::TextLabel> label) : _button(button), _label(label)
    {}
    ButtonSetQuality(const ButtonSetQuality& other)
        : Behaviour(other), _button(other._button), _label(other._label)
    {}

    /// The label's text for the current quality.
    std::string Caption() const;
    void NextQuality();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCaption();

    ButtonRef _button;
    engine::Ref<engine::TextLabel> _label;
    engine::Subscription _click;
};

} // namespace Gribo
