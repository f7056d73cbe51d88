// The settings file "Settings.json" as text: written with every field, read with the engine's strict
// JSON reader. A file that is not JSON, or holds a field of the wrong type, is damaged as a whole
// (the caller moves it aside and plays on from the defaults). Otherwise unknown fields are
// ignored, numbers out of range are brought into range, and a value that cannot stand (a key name
// the game does not know, a fixed key, an unknown quality) is refused alone: that field keeps its
// default and a note says why.
#pragma once

#include "game/settings/game_settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace Gribo {

inline constexpr const char* kSettingsFileName = "Settings.json";

struct SettingsRead
{
    GameSettings m_settings;
    /// Empty when the file could be read; otherwise what made it damaged (the settings are then
    /// the defaults).
    std::string m_damage;
    /// Fields refused alone, one line each.
    std::vector<std::string> m_refused;
};

SettingsRead ReadSettingsText(std::string_view text);
std::string WriteSettingsText(const GameSettings& settings);

} // namespace Gribo
