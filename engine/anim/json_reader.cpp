/*
 * Reads typed fields out of one JSON node and turns each problem into an entry in an error list
 * owned by the caller. The typed readers look a value up through Field and locate complaints
 * through FieldPath. Array hands out child readers that share the list and carry longer paths, so
 * a nested mistake is reported with its full position. Reading goes on after an error with a
 * fallback or empty value, so the caller must check the list before using the results.
 */
#include "engine/anim/json_reader.h"

#include <cmath>

namespace engine::anim_detail {

// Keeps pointers to the node and the error list, not copies, so both must outlive this reader and
// the readers Array makes from it.
JsonReader::JsonReader(const nlohmann::json& node, std::string path, std::string file,
                       std::vector<AnimationLoadError>& errors)
    : _node(&node), _path(std::move(path)), _file(std::move(file)), _errors(&errors)
{}

bool JsonReader::RequireObject()
{
    if (!_node->is_object())
    {
        ErrorHere("must be an object");
        return false;
    }
    return true;
}

// A field holding an explicit null counts as present, so Has returns true for it and the typed
// readers report a wrong type instead of quietly using the fallback.
const nlohmann::json* JsonReader::Field(std::string_view key) const
{
    if (!_node->is_object())
    {
        return nullptr;
    }
    const auto found = _node->find(key);
    return found == _node->end() ? nullptr : &*found;
}

bool JsonReader::Has(std::string_view key) const
{
    return Field(key) != nullptr;
}

std::string JsonReader::FieldPath(std::string_view key) const
{
    // At the root, "speed" stays "speed"; under "layers[0]" it becomes "layers[0].speed".
    if (_path.empty())
    {
        return std::string(key);
    }
    return key.empty() ? _path : _path + "." + std::string(key);
}

void JsonReader::Error(std::string_view key, std::string message)
{
    _errors->push_back(AnimationLoadError{_file, FieldPath(key), std::move(message)});
}

void JsonReader::ErrorHere(std::string message)
{
    _errors->push_back(AnimationLoadError{_file, _path, std::move(message)});
}

std::string JsonReader::RequiredString(std::string_view key)
{
    const nlohmann::json* field = Field(key);
    // An empty string that is present passes without an error, so an empty result alone does not
    // mean failure.
    if (field == nullptr || !field->is_string())
    {
        Error(key, field == nullptr ? "is missing" : "must be a string");
        return {};
    }
    return field->get<std::string>();
}

std::string JsonReader::String(std::string_view key, std::string fallback)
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

float JsonReader::Float(std::string_view key, float fallback, float lowest, float highest)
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
    // The test runs in double, before narrowing: with a highest of 1, 1.00000001 is refused
    // although it would round to exactly 1 as a float. NaN needs isfinite, because both
    // comparisons are false for it.
    if (!std::isfinite(value) || value < lowest || value > highest)
    {
        Error(key, "must be between " + std::to_string(lowest) + " and " + std::to_string(highest) +
                       ", not " + field->dump());
        return fallback;
    }
    return static_cast<float>(value);
}

int JsonReader::Int(std::string_view key, int fallback, int lowest, int highest)
{
    const nlohmann::json* field = Field(key);
    if (field == nullptr)
    {
        return fallback;
    }
    // A value written as 2.0 is stored as floating point and is refused here, whole or not.
    if (!field->is_number_integer())
    {
        Error(key, "must be a whole number");
        return fallback;
    }
    // Read wider than int, so that 3000000000 reaches the range check intact.
    const int64_t value = field->get<int64_t>();
    if (value < lowest || value > highest)
    {
        Error(key, "must be between " + std::to_string(lowest) + " and " + std::to_string(highest) +
                       ", not " + std::to_string(value));
        return fallback;
    }
    return static_cast<int>(value);
}

bool JsonReader::Bool(std::string_view key, bool fallback)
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

std::vector<JsonReader> JsonReader::Array(std::string_view key)
{
    std::vector<JsonReader> elements;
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
        elements.emplace_back((*field)[i], FieldPath(key) + "[" + std::to_string(i) + "]", _file, *_errors);
    }
    return elements;
}

void JsonReader::AllowOnly(std::initializer_list<std::string_view> keys)
{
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

nlohmann::json ParseJson(std::string_view text, const std::string& file,
                         std::vector<AnimationLoadError>& errors)
{
    try
    {
        return nlohmann::json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::json::exception& error)
    {
        errors.push_back(AnimationLoadError{file, "", std::string("not valid JSON: ") + error.what()});
        // The null returned here is not an object, so calling RequireObject on it adds a second
        // complaint. The text "null" gives the same value with no error, so only the list tells
        // the two apart.
        return nlohmann::json();
    }
}

} // namespace engine::anim_detail
