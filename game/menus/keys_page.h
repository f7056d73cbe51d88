// KeysPage: the settings page of the keys and gamepad buttons. Each action has a row: two keys for
// the tilt directions and Fire1, one gamepad button for Fire1 and for the push. Pressing a row's
// button waits for the next key (or gamepad button) and gives it to that row; pressing it again
// stops waiting. A key or button that plays two actions shows on both rows in the warning colour,
// with a line saying which, until the player gives one of them another. Escape, F3, F11 and F12
// are the game's own and are not taken. Reset gives every action its first keys back.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/input/input_bindings.h"
#include "game/flow/button_control.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

namespace Gribo {

class KeysPage final : public engine::Behaviour
{
public:
    struct Settings
    {
        std::array<std::array<ButtonRef, engine::kKeysPerAction>, engine::kKeyActionCount> m_keyButtons;
        std::array<ButtonRef, engine::kPadActionCount> m_padButtons;
        ButtonRef m_reset;
        /// The conflicts, one line each, in the warning colour.
        engine::Ref<engine::TextLabel> m_conflicts;
    };

    KeysPage() = default;
    explicit KeysPage(Settings settings) : _s(std::move(settings)) {}
    KeysPage(const KeysPage& other) : Behaviour(other), _s(other._s) {}

    /// Starts (or, pressed again, stops) waiting for the key of that row's slot.
    void PressKeyRow(engine::KeyAction action, size_t slot);
    void PressPadRow(engine::PadAction action);
    void ResetToDefaults();
    bool Waiting() const { return _waiting.has_value(); }
    /// "D plays Right and Fire1", one line per conflict; empty without any.
    static std::string ConflictText(const engine::InputBindings& bindings);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Wait
    {
        bool m_pad = false;
        size_t m_action = 0;
        size_t m_slot = 0;
        /// The press that started the wait may come with a key of its own; it is not taken.
        bool m_started = false;
    };

    void Show();
    /// While a row waits, the pad's and the arrows' focus moves and presses nothing.
    void HoldNavigation(bool hold);
    engine::InputBindings Current() const;
    void Keep(const engine::InputBindings& bindings);

    Settings _s;
    std::optional<Wait> _waiting;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
