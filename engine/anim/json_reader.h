// Internal to engine/anim: reads animation files field by field, knowing the path of each field in
// the file, so every complaint names it ("layers[0].states[2].speed: must be at least 0").
// Missing optional fields give their default; a wrong type or an out-of-range value is an error.
#pragma once

#include "engine/anim/load_error.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine::anim_detail {

class JsonReader
{
public:
    JsonReader(const nlohmann::json& node, std::string path, std::string file,
               std::vector<AnimationLoadError>& errors);

    const nlohmann::json& Node() const { return *_node; }
    /// False, with an error, when the node is not an object; the field readers then give defaults.
    bool RequireObject();
    const std::string& Path() const { return _path; }
    bool Has(std::string_view key) const;

    /// Empty and an error when the field is absent or not a string.
    std::string RequiredString(std::string_view key);
    std::string String(std::string_view key, std::string fallback);
    float Float(std::string_view key, float fallback, float lowest, float highest);
    int Int(std::string_view key, int fallback, int lowest, int highest);
    bool Bool(std::string_view key, bool fallback);
    /// The elements of an array field (none when it is absent); an error when it is not an array.
    std::vector<JsonReader> Array(std::string_view key);
    /// Rejects keys the format does not know, so a misspelt field does not pass silently.
    void AllowOnly(std::initializer_list<std::string_view> keys);

    std::string FieldPath(std::string_view key) const;
    void Error(std::string_view key, std::string message);
    void ErrorHere(std::string message);

private:
    const nlohmann::json* Field(std::string_view key) const;

    const nlohmann::json* _node;
    std::string _path;
    std::string _file;
    std::vector<AnimationLoadError>* _errors;
};

/// Parses the text; on a syntax error adds one error (with the line) and returns a null document.
nlohmann::json ParseJson(std::string_view text, const std::string& file,
                         std::vector<AnimationLoadError>& errors);

} // namespace engine::anim_detail
