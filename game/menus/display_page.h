// DisplayPage: the settings page of the display. Four buttons turn fullscreen (F11 does too,
// anywhere), vsync, the fps display and the pause on focus loss on and off; each press takes
// effect and is written at once, and the captions follow F11 while the page shows.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "game/flow/button_control.h"

#include <array>
#include <vector>

namespace Gribo {

struct GameSettings;

class DisplayPage final : public engine::Behaviour
{
public:
    enum class Toggle
    {
        Fullscreen,
        Vsync,
        ShowFps,
        PauseOnFocusLoss,
        Count,
    };
    static constexpr size_t kToggleCount = static_cast<size_t>(Toggle::Count);

    DisplayPage() = default;
    explicit DisplayPage(std::array<ButtonRef, kToggleCount> buttons) : _buttons(buttons) {}
    DisplayPage(const DisplayPage& other) : Behaviour(other), _buttons(other._buttons) {}

    void Flip(Toggle toggle);
    static bool& ValueOf(GameSettings& settings, Toggle toggle);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();

    std::array<ButtonRef, kToggleCount> _buttons;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
