/*
 * Reads typed settings from a JSON object and turns bad input into error lines, so that loading
 * can go on with fallbacks. Each reader carries its node, its path and a shared error list; Items
 * and Child make readers for nested objects with a longer path, so a message from any depth names
 * the file and the full place. A missing key quietly gives the fallback or an empty result, and a
 * value of the wrong type adds a line as well. RequiredText is the exception that reports a
 * missing key.
 */
#include "engine/audio/json_fields.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

std::string Format(double value)
{
    char text[32];
    // %g prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

// The result points into the node itself rather than to a copy. A node that is not an object has
// no keys, so every lookup in it counts as missing.
const nlohmann::json* FieldReader::Find(std::string_view key) const
{
    if (!_node->is_object())
    {
        return nullptr;
    }
    const auto found = _node->find(std::string(key));
    return found == _node->end() ? nullptr : &*found;
}

// Key "volume" under path "sounds[2]" gives "sounds[2].volume"; an empty key stands for the node
// itself.
std::string FieldReader::PathOf(std::string_view key) const
{
    if (key.empty())
    {
        return _path;
    }
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

void FieldReader::Error(std::string_view key, const std::string& message) const
{
    const std::string path = PathOf(key);
    _errors->m_lines.push_back(_errors->m_file + ": " + (path.empty() ? "" : path + ": ") + message);
}

bool FieldReader::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

bool FieldReader::IsText(std::string_view key) const
{
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string();
}

float FieldReader::Number(std::string_view key, float fallback, float min, float max) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_number())
    {
        Error(key, "is not a number; " + Format(fallback) + " is used");
        return fallback;
    }
    const double number = value->get<double>();
    // Both limits are accepted. NaN would pass the two comparisons, hence the check for a finite
    // value. The fallback is returned as given, without a range check.
    if (!std::isfinite(number) || number < min || number > max)
    {
        Error(key, Format(number) + " is outside " + Format(min) + " .. " + Format(max) + "; " +
                       Format(fallback) + " is used");
        return fallback;
    }
    return static_cast<float>(number);
}

int FieldReader::Integer(std::string_view key, int fallback, int min, int max) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    // A number written as 3.0 is refused, because the parser stores it as floating point.
    // Comparing as long long before narrowing means 5000000000 is reported instead of being cut
    // down to an int.
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max)
    {
        Error(key, "is not a whole number in " + std::to_string(min) + " .. " + std::to_string(max) + "; " +
                       std::to_string(fallback) + " is used");
        return fallback;
    }
    return value->get<int>();
}

bool FieldReader::Flag(std::string_view key, bool fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_boolean())
    {
        Error(key, std::string("is not true or false; ") + (fallback ? "true" : "false") + " is used");
        return fallback;
    }
    return value->get<bool>();
}

std::string FieldReader::Text(std::string_view key, std::string fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_string())
    {
        Error(key, "is not a string");
        return fallback;
    }
    return value->get<std::string>();
}

// Only absence is reported here; Text reports a wrong type, and an empty string that is present
// passes without an error.
std::string FieldReader::RequiredText(std::string_view key) const
{
    if (!Has(key))
    {
        Error(key, "is missing");
        return {};
    }
    return Text(key);
}

std::vector<FieldReader> FieldReader::Items(std::string_view key) const
{
    std::vector<FieldReader> items;
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return items;
    }
    if (!value->is_array())
    {
        Error(key, "is not a list");
        return items;
    }
    for (size_t i = 0; i < value->size(); ++i)
    {
        // The index is the position in the JSON list, skipped entries included. If entry 0 is
        // skipped, the first reader returned still has "[1]" in its path.
        const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
        if (!(*value)[i].is_object())
        {
            // The path is already complete, so the line is added directly; Error would put this
            // reader's path in front a second time.
            _errors->m_lines.push_back(_errors->m_file + ": " + path + ": is not an object; it is skipped");
            continue;
        }
        items.emplace_back((*value)[i], path, *_errors);
    }
    return items;
}

std::vector<std::string> FieldReader::Texts(std::string_view key) const
{
    std::vector<std::string> texts;
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return texts;
    }
    if (!value->is_array())
    {
        Error(key, "is not a list of strings");
        return texts;
    }
    for (size_t i = 0; i < value->size(); ++i)
    {
        if ((*value)[i].is_string())
        {
            texts.push_back((*value)[i].get<std::string>());
        }
        else
        {
            // The index becomes part of the key, so Error builds a path such as "tags[1]".
            Error(std::string(key) + "[" + std::to_string(i) + "]", "is not a string; it is skipped");
        }
    }
    return texts;
}

// A null result covers both a missing key and a value of the wrong type; only the second leaves an
// error line.
std::unique_ptr<FieldReader> FieldReader::Child(std::string_view key) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return nullptr;
    }
    if (!value->is_object())
    {
        Error(key, "is not an object; it is ignored");
        return nullptr;
    }
    return std::make_unique<FieldReader>(*value, PathOf(key), *_errors);
}

// nlohmann::json keeps object keys sorted by default, so they come out in that order and not as
// written in the file. A node that is not an object gives an empty list.
std::vector<std::string> FieldReader::Keys() const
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

} // namespace engine
