// How typed properties look in Tiled's JSON: reading an object's (or the map's) "properties"
// array against the declared properties, and the names and value forms the editor files use.
#pragma once

#include "game/levels/level_properties.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

namespace Gribo {

class ValidationReport;

using PropertyValues = std::map<std::string, PropertyValue, std::less<>>;

/// className names the enum types of the declarations (see TiledEnumName).
/// Fills values with every declared property's default, then with the file's values; each unknown name, wrong
/// type or out-of-range value is an error naming objectId (0 = the map) and the property.
void ReadTiledProperties(const nlohmann::json& properties, const std::vector<PropertyDecl>& decls,
                         int objectId, ValidationReport& report, PropertyValues& values,
                         const std::string& className);

/// "#AARRGGBB" or "#RRGGBB"; false when the text is neither.
bool ParseTiledColor(const std::string& text, engine::Color& color);
std::string TiledColorText(const engine::Color& color);

/// The Tiled "type" of a property ("int", "float", "bool", "string", "color", "object"; enums are strings).
const char* TiledTypeName(PropertyType type);
/// The editor's enum type of a declared property: its own name, or the class name and the property name.
std::string TiledEnumName(const std::string& className, const PropertyDecl& decl);
/// The value as Tiled writes it (an object reference as its id, an enum as its string).
nlohmann::json TiledValue(const PropertyValue& value);

} // namespace Gribo
