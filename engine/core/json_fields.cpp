/*
 * Wraps one node of a parsed JSON document and reads its fields by key, adding problems to an
 * error list as it goes. The typed readers look a key up through Field, check the type themselves
 * and only then convert. Items and Child make wrappers for nested objects that carry a longer path
 * but the same file name and error list, so a whole tree reports into one place. A wrapper holds
 * bare pointers to its node and to the list, so both must outlive it.
 */
#include "engine/core/json_fields.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

// Six significant digits hide the noise of widening a float: 0.1f arrives as 0.10000000149 and
// prints as "0.1".
std::string Format(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

JsonFields::JsonFields(const nlohmann::json& node, std::string path, std::string file,
                       std::vector<JsonFieldError>& errors)
    : _node(&node), _path(std::move(path)), _file(std::move(file)), _errors(&errors)
{}

bool JsonFields::RequireObject() const
{
    if (!_node->is_object())
    {
        ErrorHere("must be an object");
        return false;
    }
    return true;
}

// A key whose value is JSON null is still found, so Has is true for it and the typed readers
// report a wrong type instead of treating it as missing.
const nlohmann::json* JsonFields::Field(std::string_view key) const
{
    if (!_node->is_object())
    {
        return nullptr;
    }
    const auto found = _node->find(key);
    return found == _node->end() ? nullptr : &*found;
}

bool JsonFields::Has(std::string_view key) const
{
    return Field(key) != nullptr;
}

bool JsonFields::IsText(std::string_view key) const
{
    const nlohmann::json* field = Field(key);
    return field != nullptr && field->is_string();
}

// Path "layers[0]" and key "speed" give "layers[0].speed". At the root, where the path is empty,
// the key stands alone, and an empty key gives the path itself.
std::string JsonFields::FieldPath(std::string_view key) const
{
    if (_path.empty())
    {
        return std::string(key);
    }
    return key.empty() ? _path : _path + "." + std::string(key);
}

void JsonFields::Error(std::string_view key, std::string message) const
{
    _errors->push_back(JsonFieldError{_file, FieldPath(key), std::move(message)});
}

void JsonFields::ErrorHere(std::string message) const
{
    _errors->push_back(JsonFieldError{_file, _path, std::move(message)});
}

// The empty string returned after an error looks the same as a field that really is empty; only
// the error list tells them apart.
std::string JsonFields::RequiredText(std::string_view key) const
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr || !field->is_string())
    {
        Error(key, field == nullptr ? "is missing" : "must be a string");
        return {};
    }
    return field->get<std::string>();
}

std::string JsonFields::Text(std::string_view key, std::string fallback) const
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return fallback;
    }
    if (!field->is_string())
    {
        Error(key, "must be a string");
        return fallback;
    }
    return field->get<std::string>();
}

float JsonFields::Number(std::string_view key, float fallback, float lowest, float highest) const
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return fallback;
    }
    if (!field->is_number())
    {
        Error(key, "must be a number");
        return fallback;
    }
    const double value = field->get<double>();
    // Both ends are allowed. The test is made in double, before narrowing, so 1e300 is refused
    // here and never reaches the cast to float. The fallback itself is not held to the range.
    if (!std::isfinite(value) || value < lowest || value > highest)
    {
        Error(key,
              "must be between " + Format(lowest) + " and " + Format(highest) + ", not " + field->dump());
        return fallback;
    }
    return static_cast<float>(value);
}

int JsonFields::Integer(std::string_view key, int fallback, int lowest, int highest) const
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return fallback;
    }
    // True for signed and unsigned storage alike, but 3.0 is stored as floating point and is
    // refused.
    if (!field->is_number_integer())
    {
        Error(key, "must be a whole number");
        return fallback;
    }
    // 2^63 and more arrive unsigned; read as signed they would wrap to negative numbers.
    bool inRange = false;
    if (field->is_number_unsigned())
    {
        const uint64_t value = field->get<uint64_t>();
        // Negative limits must not be cast to unsigned, where they would become huge. With limits
        // -5 and 10, the test lowest <= 0 accepts 7 without casting -5; a negative highest refuses
        // the value at once.
        inRange = highest >= 0 && value <= static_cast<uint64_t>(highest) &&
                  (lowest <= 0 || value >= static_cast<uint64_t>(lowest));
    }
    else
    {
        const int64_t value = field->get<int64_t>();
        inRange = value >= lowest && value <= highest;
    }
    if (!inRange)
    {
        Error(key, "must be between " + std::to_string(lowest) + " and " + std::to_string(highest) +
                       ", not " + field->dump());
        return fallback;
    }
    // The value now lies between two ints, so neither the signed read nor the cast can change it.
    return static_cast<int>(field->get<int64_t>());
}

bool JsonFields::Flag(std::string_view key, bool fallback) const
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return fallback;
    }
    if (!field->is_boolean())
    {
        Error(key, "must be true or false");
        return fallback;
    }
    return field->get<bool>();
}

std::vector<JsonFields> JsonFields::Items(std::string_view key) const
{
    std::vector<JsonFields> elements;
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return elements;
    }
    if (!field->is_array())
    {
        Error(key, "must be an array");
        return elements;
    }
    for (size_t i = 0; i < field->size(); ++i)
    {
        // The index is the position in the file, not in the result: for [{}, 5, {}] the two
        // wrappers returned end in [0] and [2], and the error names [1].
        const std::string path = FieldPath(key) + "[" + std::to_string(i) + "]";
        if (!(*field)[i].is_object())
        {
            _errors->push_back(JsonFieldError{_file, path, "must be an object"});
            continue;
        }
        elements.emplace_back((*field)[i], path, _file, *_errors);
    }
    return elements;
}

std::vector<std::string> JsonFields::Texts(std::string_view key) const
{
    std::vector<std::string> texts;
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return texts;
    }
    if (!field->is_array())
    {
        Error(key, "must be an array of strings");
        return texts;
    }
    for (size_t i = 0; i < field->size(); ++i)
    {
        if ((*field)[i].is_string())
        {
            texts.push_back((*field)[i].get<std::string>());
        }
        else
        {
            // The index goes into the key, so Error can put the path of this node in front.
            // Skipped elements leave no gap in the result.
            Error(std::string(key) + "[" + std::to_string(i) + "]", "must be a string");
        }
    }
    return texts;
}

std::unique_ptr<JsonFields> JsonFields::Child(std::string_view key) const
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return nullptr;
    }
    if (!field->is_object())
    {
        Error(key, "must be an object");
        return nullptr;
    }
    return std::make_unique<JsonFields>(*field, FieldPath(key), _file, *_errors);
}

// Empty for a node that is not an object. nlohmann::json keeps object members sorted by key, so
// the order in which they were written is lost.
std::vector<std::string> JsonFields::Keys() const
{
    std::vector<std::string> keys;
    if (_node->is_object())
    {
        for (auto it = _node->begin(); it != _node->end(); ++it)
        {
            keys.push_back(it.key());
        }
    }
    return keys;
}

void JsonFields::AllowOnly(std::initializer_list<std::string_view> keys) const
{
    // Without this, items() on an array would give its indices as keys, and "0" and "1" would be
    // reported as unknown fields.
    if (!_node->is_object())
    {
        return;
    }
    for (const auto& item : _node->items())
    {
        bool known = false;
        for (std::string_view key : keys)
        {
            known = known || item.key() == key;
        }
        if (!known)
        {
            Error(item.key(), "is not a known field");
        }
    }
}

// The null document returned on failure is not an object, so optional reads from it fall back
// quietly; the error list is what shows that parsing failed.
nlohmann::json ParseJson(std::string_view text, const std::string& file, std::vector<JsonFieldError>& errors)
{
    try
    {
        return nlohmann::json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::json::exception& error)
    {
        errors.push_back(JsonFieldError{file, "", std::string("not valid JSON: ") + error.what()});
        return nlohmann::json();
    }
}

} // namespace engine
