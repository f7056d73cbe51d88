// Typed property declarations for the device classes (the switches, puzzle and teleporter
// families), and the level object root every device builder starts from.
#pragma once

#include "game/levels/level_properties.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Gribo {
class LevelBuild;
}

namespace Gribo::devices {

inline const std::vector<std::string> kAllCharacters = {"Tutorial", "Harvester", "Hammer", "Trigger",
                                                        "Super"};
inline const std::vector<std::string> kFoundCharacters = {"Harvester", "Hammer", "Trigger", "Super"};

PropertyDecl Int(std::string name, int fallback, double lowest, double highest, std::string doc);
PropertyDecl Float(std::string name, float fallback, double lowest, double highest, std::string doc);
PropertyDecl Bool(std::string name, bool fallback, std::string doc);
PropertyDecl Enum(std::string name, std::vector<std::string> values, std::string fallback, std::string doc,
                  std::string enumName = {});
/// A reference to another object of the level, of that class ("" = any).
PropertyDecl Object(std::string name, std::string objectClass, bool required, std::string doc);

/// The object's root at its place and turn, under the scene root, recorded as built.
engine::SceneObject& DeviceRoot(LevelBuild& build, const LevelObject& object, const std::string& name);
/// Index of value in values (0 when absent: a checked object always holds one of them).
int EnumIndex(const std::vector<std::string>& values, const std::string& value);

} // namespace Gribo::devices
