/*
 * Translates between Tiled's JSON properties and the game's typed values. ReadTiledProperties
 * fills in defaults, then matches the given properties to their declarations and passes them to
 * ReadValue, which checks the type, the value and the range before storing anything. Problems go
 * to the report and reading goes on, so one pass can list many errors. In the other direction,
 * TiledTypeName, TiledEnumName and TiledValue supply names and JSON values for generated files;
 * the reader uses the same names to check what the editor wrote.
 */
#include "game/levels/tiled_properties.h"

#include "game/levels/validation_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Gribo {
namespace {

using Json = nlohmann::json;

std::string Describe(const Json& value)
{
    // Lists and objects are not printed: a deeply nested one would recurse through its depth.
    if (value.is_array())
    {
        return "a list";
    }
    if (value.is_object())
    {
        return "an object";
    }
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Both bounds are inclusive, and an open side held as infinity refuses no finite value. NaN would
// pass both comparisons, so a caller with a float checks that it is finite first.
bool InRange(const PropertyDecl& decl, double value, int objectId, ValidationReport& report)
{
    if (value < decl.m_min)
    {
        report.Error(objectId, decl.m_name, "must be at least " + Number(decl.m_min));
        return false;
    }
    if (value > decl.m_max)
    {
        report.Error(objectId, decl.m_name, "must be at most " + Number(decl.m_max));
        return false;
    }
    return true;
}

bool ExpectType(const Json& property, const char* expected, const PropertyDecl& decl, int objectId,
                ValidationReport& report)
{
    // Reading a missing key of a const JSON object is undefined, so contains comes first. The
    // property must already be known to be an object.
    const Json* type = property.contains("type") ? &property["type"] : nullptr;
    // Tiled leaves "type" out for strings.
    const std::string written = type == nullptr     ? "string"
                                : type->is_string() ? type->get<std::string>()
                                                    : "";
    // A type that is not a string became the empty text, which equals no Tiled type name; the
    // message then shows the value itself.
    if (written != expected)
    {
        report.Error(objectId, decl.m_name,
                     "is of type '" + (type == nullptr || type->is_string() ? written : Describe(*type)) +
                         "', its class declares '" + expected + "'");
        return false;
    }
    return true;
}

// One property's value; false (with an error) when it does not fit its declaration.
bool ReadValue(const Json& property, const std::string& className, const PropertyDecl& decl, int objectId,
               ValidationReport& report, PropertyValue& out)
{
    if (!ExpectType(property, TiledTypeName(decl.m_type), decl, objectId, report))
    {
        return false;
    }
    if (!property.contains("value"))
    {
        report.Error(objectId, decl.m_name, "has no value");
        return false;
    }
    const Json& value = property["value"];
    const auto wrong = [&](const char* what) {
        report.Error(objectId, decl.m_name, std::string("must be ") + what + ", not " + Describe(value));
        return false;
    };
    switch (decl.m_type)
    {
    case PropertyType::Bool:
        if (!value.is_boolean())
        {
            return wrong("true or false");
        }
        out = value.get<bool>();
        return true;
    case PropertyType::Int:
    case PropertyType::Object:
    {
        if (!value.is_number_integer())
        {
            return wrong(decl.m_type == PropertyType::Int ? "a whole number" : "an object id");
        }
        // Large unsigned values are read as such: taken as signed, 18446744073709551615 would
        // become -1 and could pass as a small number.
        const double number = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                         : static_cast<double>(value.get<std::int64_t>());
        if (decl.m_type == PropertyType::Object)
        {
            // The declared range is not used for references; 0 passes and means none.
            if (number < 0 || number > INT32_MAX)
            {
                return wrong("an object id");
            }
            out = ObjectRef{static_cast<int>(number)};
            return true;
        }
        if (!InRange(decl, number, objectId, report))
        {
            return false;
        }
        // Needed even after the range check, as a declaration may leave a side open: casting a
        // double that does not fit an int is undefined.
        if (number < INT32_MIN || number > INT32_MAX)
        {
            return wrong("a 32-bit whole number");
        }
        out = static_cast<int>(number);
        return true;
    }
    case PropertyType::Float:
    {
        if (!value.is_number())
        {
            return wrong("a number");
        }
        const double number = value.get<double>();
        // The limit lies below the largest float, about 3.4e38, so the cast below cannot overflow.
        // A whole number such as 3 is accepted too.
        if (!std::isfinite(number) || std::fabs(number) > 3.0e38)
        {
            return wrong("a finite number");
        }
        if (!InRange(decl, number, objectId, report))
        {
            return false;
        }
        out = static_cast<float>(number);
        return true;
    }
    case PropertyType::String:
        if (!value.is_string())
        {
            return wrong("a string");
        }
        out = value.get<std::string>();
        return true;
    case PropertyType::Color:
    {
        engine::Color color;
        if (!value.is_string())
        {
            return wrong("a colour");
        }
        if (value.get<std::string>().empty())
        {
            out = decl.m_default; // Tiled writes an unset colour as ""
            return true;
        }
        if (!ParseTiledColor(value.get<std::string>(), color))
        {
            return wrong("a colour like #ffrrggbb");
        }
        out = color;
        return true;
    }
    case PropertyType::Enum:
    {
        const std::string enumName = TiledEnumName(className, decl);
        // The enum name is optional, but when given it must match exactly; a value that is no
        // string never equals it.
        if (property.contains("propertytype") && property["propertytype"] != enumName)
        {
            report.Error(objectId, decl.m_name,
                         "is of type " + Describe(property["propertytype"]) + ", its class declares '" +
                             enumName + "'");
            return false;
        }
        if (!value.is_string() || std::find(decl.m_enumValues.begin(), decl.m_enumValues.end(),
                                            value.get<std::string>()) == decl.m_enumValues.end())
        {
            std::string allowed;
            for (const std::string& name : decl.m_enumValues)
            {
                allowed += (allowed.empty() ? "" : ", ") + name;
            }
            // The joined text is a temporary that lasts until wrong has returned, long enough to
            // be copied into the message.
            return wrong(("one of " + allowed).c_str());
        }
        out = value.get<std::string>();
        return true;
    }
    }
    // Reached when m_type holds none of the listed types, since every case returns.
    return false;
}

} // namespace

void ReadTiledProperties(const Json& properties, const std::vector<PropertyDecl>& decls, int objectId,
                         ValidationReport& report, PropertyValues& values, const std::string& className)
{
    // Defaults go in first, so every declared property has an entry even when the file omits it or
    // its value is refused.
    for (const PropertyDecl& decl : decls)
    {
        values[decl.m_name] = decl.m_default;
    }
    // A null value means the node has no properties, which is no error: the defaults stand.
    if (properties.is_null())
    {
        return;
    }
    if (!properties.is_array())
    {
        report.Error(objectId, "", "'properties' must be a list");
        return;
    }
    std::vector<std::string> seen;
    for (const Json& property : properties)
    {
        if (!property.is_object() || !property.contains("name") || !property["name"].is_string())
        {
            report.Error(objectId, "", "a property without a name");
            continue;
        }
        const std::string name = property["name"].get<std::string>();
        const auto decl = std::find_if(decls.begin(), decls.end(), [&](const PropertyDecl& candidate) {
            return candidate.m_name == name;
        });
        if (decl == decls.end())
        {
            report.Error(objectId, name, "unknown property");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
        {
            report.Error(objectId, name, "given twice");
            continue;
        }
        // Noted before the value is read, so the first one counts even when refused: speed 3 then
        // speed 5 keeps 3 and reports the second.
        seen.push_back(name);
        PropertyValue value;
        if (ReadValue(property, className, *decl, objectId, report, value))
        {
            values[name] = std::move(value);
        }
    }
}

bool ParseTiledColor(const std::string& text, engine::Color& color)
{
    // The digits are checked first because stoi throws on text that has none. The color argument
    // is left untouched on failure.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        !std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    {
        return false;
    }
    const auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // Nine characters put alpha first: #80ff0000 has alpha 128/255, about 0.5, and red from
    // position 3. Seven characters have no alpha and give 1.
    const size_t rgb = text.size() == 9 ? 3 : 1;
    color =
        engine::Color(channel(rgb), channel(rgb + 2), channel(rgb + 4), text.size() == 9 ? channel(1) : 1.0f);
    return true;
}

std::string TiledColorText(const engine::Color& color)
{
    const auto byte = [](float channel) {
        // Clamping keeps a channel to two hex digits, and rounding gives back the byte that
        // ParseTiledColor divided by 255; 0.35 becomes 89, written 59.
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(color.w), byte(color.x), byte(color.y),
                  byte(color.z));
    return text;
}

const char* TiledTypeName(PropertyType type)
{
    switch (type)
    {
    case PropertyType::Bool:
        return "bool";
    case PropertyType::Int:
        return "int";
    case PropertyType::Float:
        return "float";
    case PropertyType::Color:
        return "color";
    case PropertyType::Object:
        return "object";
    case PropertyType::String:
    case PropertyType::Enum:
        break;
    }
    return "string";
}

std::string TiledEnumName(const std::string& className, const PropertyDecl& decl)
{
    if (!decl.m_enumName.empty())
    {
        return decl.m_enumName;
    }
    // Class Door with property kind gives DoorKind. The size test skips an empty property name,
    // which has no letter to raise.
    std::string name = className + decl.m_name;
    if (name.size() > className.size())
    {
        name[className.size()] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(name[className.size()])));
    }
    return name;
}

Json TiledValue(const PropertyValue& value)
{
    return std::visit(
        [](const auto& typed) -> Json {
            using T = std::decay_t<decltype(typed)>;
            // The branch is chosen at compile time for each type the value can hold. A new type
            // reaches the last branch and must be convertible to JSON.
            if constexpr (std::is_same_v<T, ObjectRef>)
            {
                return typed.m_id;
            }
            else if constexpr (std::is_same_v<T, engine::Color>)
            {
                return TiledColorText(typed);
            }
            else
            {
                return typed;
            }
        },
        value);
}

} // namespace Gribo
