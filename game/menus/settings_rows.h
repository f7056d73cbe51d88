// What the settings pages share: changing a button's caption and colour as its setting changes, a
// setting's value as a row shows it, and where the pages find the run's settings.
#pragma once

#include "engine/math/math_types.h"
#include "game/flow/button_control.h"

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Gribo {

class SettingsService;

namespace settings_rows {

void SetCaption(const ButtonRef& button, std::string_view text);
std::string Caption(const ButtonRef& button);
void SetColor(const ButtonRef& button, engine::Color color);
engine::Color ColorOf(const ButtonRef& button);
/// "Fullscreen: On".
std::string OnOff(std::string_view name, bool on);
/// Two decimals: "0.19", "1.00".
std::string Decimal(float value);

} // namespace settings_rows
} // namespace Gribo
