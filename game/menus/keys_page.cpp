/*
 * Lets the player rebind keys and pad buttons one row at a time. A click on a row stores it in
 * _waiting; Update then polls the input service until a press can be bound, hands the new bindings
 * to the settings service and redraws. Show reads _waiting too, for the prompts and colours. The
 * page holds no bindings of its own: Current fetches them from the service, or the defaults when
 * there is none.
 */
#include "game/menus/keys_page.h"

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_service.h"
#include "game/menus/settings_rows.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/settings_service.h"

namespace Gribo {
namespace {

using engine::InputBindings;

constexpr const char* kEmpty = "-";
constexpr const char* kWaitingKey = "Press a key";
constexpr const char* kWaitingButton = "Press a button";

} // namespace

std::string KeysPage::ConflictText(const InputBindings& bindings)
{
    std::string text;
    for (const InputBindings::KeyConflict& conflict : bindings.KeyConflicts())
    {
        text += std::string(engine::KeyName(conflict.m_key)) + " plays " +
                std::string(engine::KeyActionName(conflict.m_first)) + " and " +
                std::string(engine::KeyActionName(conflict.m_second)) + "\n";
    }
    if (bindings.PadConflict())
    {
        text += "Gamepad " + std::string(engine::GamepadButtonName(bindings.Pad(engine::PadAction::Fire1))) +
                " plays Fire1 and Push\n";
    }
    // Drops the newline after the last entry; the check is needed because pop_back on an empty
    // string is undefined.
    if (!text.empty())
    {
        text.pop_back();
    }
    return text;
}

void KeysPage::OnEnable()
{
    _waiting.reset();
    for (size_t a = 0; a < engine::kKeyActionCount; ++a)
    {
        for (size_t s = 0; s < engine::kKeysPerAction; ++s)
        {
            const auto action = static_cast<engine::KeyAction>(a);
            // The handler captures action and slot by value, since it runs long after these loop
            // variables are gone.
            _clicks.push_back(ui::BindClick(
                _s.m_keyButtons[a][s], [this, action, s](ButtonControl&) { PressKeyRow(action, s); }, this));
        }
    }
    for (size_t a = 0; a < engine::kPadActionCount; ++a)
    {
        const auto action = static_cast<engine::PadAction>(a);
        _clicks.push_back(ui::BindClick(
            _s.m_padButtons[a], [this, action](ButtonControl&) { PressPadRow(action); }, this));
    }
    _clicks.push_back(ui::BindClick(
        _s.m_reset, [this](ButtonControl&) { ResetToDefaults(); }, this));
    Show();
}

// Leaving in the middle of a wait must release navigation here, since the suspension is held by
// the UI service and not by this page.
void KeysPage::OnDisable()
{
    _clicks.clear();
    _waiting.reset();
    HoldNavigation(false);
}

void KeysPage::HoldNavigation(bool hold)
{
    // A waiting row wants the very key or pad button the focus would act on (A, Enter, the arrows).
    if (auto* ui = GetEngine().GetService<engine::UiService>())
    {
        ui->Navigation().SetSuspended(hold);
    }
}

void KeysPage::PressKeyRow(engine::KeyAction action, size_t slot)
{
    const auto index = static_cast<size_t>(action);
    // Worked out before the reset below, which clears what it compares. A second press on the
    // waiting row only cancels; a press on another row moves the wait. Waiting on slot 0 and
    // pressing slot 1 of the same action gives false, so slot 1 waits next.
    const bool same = _waiting && !_waiting->m_pad && _waiting->m_action == index && _waiting->m_slot == slot;
    _waiting.reset();
    if (!same && index < engine::kKeyActionCount && slot < engine::kKeysPerAction)
    {
        _waiting = Wait{false, index, slot, false};
    }
    Show();
}

void KeysPage::PressPadRow(engine::PadAction action)
{
    const auto index = static_cast<size_t>(action);
    // The m_pad test keeps a waiting key row with the same index from counting as this row.
    const bool same = _waiting && _waiting->m_pad && _waiting->m_action == index;
    _waiting.reset();
    if (!same && index < engine::kPadActionCount)
    {
        _waiting = Wait{true, index, 0, false};
    }
    Show();
}

void KeysPage::ResetToDefaults()
{
    // Ends an open wait, so the next press is not bound over the restored defaults.
    _waiting.reset();
    Keep(InputBindings::Defaults());
    Show();
}

void KeysPage::Update()
{
    // Runs ahead of the early returns so that a wait cancelled by a click also gives navigation
    // back; the press handlers only change _waiting.
    HoldNavigation(_waiting.has_value());
    const auto* input = GetEngine().GetService<engine::InputService>();
    if (!_waiting || input == nullptr)
    {
        return;
    }
    // The first Update after the click only sets the flag and polling starts with the next one,
    // otherwise the Enter that pressed the row could be bound to it.
    if (!_waiting->m_started)
    {
        _waiting->m_started = true;
        return;
    }
    // Edits a copy, so the stored bindings stay as they are until Keep.
    InputBindings bindings = Current();
    bool bound = false;
    if (_waiting->m_pad)
    {
        const engine::GamepadButton button = input->PadButtonDown();
        // When BindPad returns false the row goes on waiting and nothing is stored.
        bound = button != engine::GamepadButton::None &&
                bindings.BindPad(static_cast<engine::PadAction>(_waiting->m_action), button);
    }
    else
    {
        const engine::KeyCode key = input->BindableKeyDown();
        bound = key != engine::KeyCode::Unknown &&
                bindings.BindKey(static_cast<engine::KeyAction>(_waiting->m_action), _waiting->m_slot, key);
    }
    if (bound)
    {
        // Cleared before Show, which would otherwise still draw the prompt in place of the new
        // binding.
        _waiting.reset();
        HoldNavigation(false);
        Keep(bindings);
        Show();
    }
}

InputBindings KeysPage::Current() const
{
    const SettingsService* service = SettingsService::Of(GetEngine());
    return service != nullptr ? service->Current().m_bindings : InputBindings::Defaults();
}

// Without the service the change is dropped, and the next Show draws the defaults again.
void KeysPage::Keep(const InputBindings& bindings)
{
    if (SettingsService* service = SettingsService::Of(GetEngine()))
    {
        service->Change([&bindings](GameSettings& settings) { settings.m_bindings = bindings; });
    }
}

void KeysPage::Show()
{
    const InputBindings bindings = Current();
    for (size_t a = 0; a < engine::kKeyActionCount; ++a)
    {
        for (size_t s = 0; s < engine::kKeysPerAction; ++s)
        {
            const ButtonRef& button = _s.m_keyButtons[a][s];
            const bool waiting =
                _waiting && !_waiting->m_pad && _waiting->m_action == a && _waiting->m_slot == s;
            const engine::KeyCode key = bindings.m_keys[a][s];
            settings_rows::SetCaption(button, waiting                           ? kWaitingKey
                                              : key == engine::KeyCode::Unknown ? kEmpty
                                                                                : engine::KeyName(key));
            const bool conflict = bindings.InConflict(static_cast<engine::KeyAction>(a), s);
            // Waiting outranks a conflict, so the row being rebound stands out even if its present
            // key clashes.
            settings_rows::SetColor(button, waiting    ? ui::palette::kAccent
                                            : conflict ? ui::palette::kDanger
                                                       : ui::palette::kBlue);
        }
    }
    for (size_t a = 0; a < engine::kPadActionCount; ++a)
    {
        const ButtonRef& button = _s.m_padButtons[a];
        const bool waiting = _waiting && _waiting->m_pad && _waiting->m_action == a;
        const engine::GamepadButton pad = bindings.m_pad[a];
        settings_rows::SetCaption(button, waiting ? kWaitingButton
                                          : pad == engine::GamepadButton::None
                                              ? kEmpty
                                              : engine::GamepadButtonName(pad));
        // The pad conflict is asked of the whole set, not per row as with keys, so the pad rows
        // that are not waiting turn to the warning colour together.
        settings_rows::SetColor(button, waiting                  ? ui::palette::kAccent
                                        : bindings.PadConflict() ? ui::palette::kDanger
                                                                 : ui::palette::kBlue);
    }
    if (engine::TextLabel* conflicts = _s.m_conflicts.Get())
    {
        // Set even when the text is empty, which clears the label once the last conflict is
        // solved.
        conflicts->SetText(ConflictText(bindings));
    }
}

} // namespace Gribo
