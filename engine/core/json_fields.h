// The one reader of the engine's and the game's JSON content files. It reads field by field,
// knowing the path of each field in its file, so every complaint names the file and the field
// ("button.json: layers[0].states[2].speed: must be between 0 and 10, not -1"). Missing optional
// fields give their default; a wrong type, a number out of range (whole numbers of 2^63 and more
// included) and, where the caller lists the known fields, an unknown field are errors. A caller
// that finds errors refuses what they concern, so nothing half-read is kept.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonFieldError
{
    std::string m_file;
    /// A field path such as "layers[0].states[1].clip"; empty for the whole file.
    std::string m_field;
    std::string m_message;

    /// "button.json: layers[0].states[1].clip: no clip named ..."
    std::string Describe() const
    {
        return m_file + ": " + (m_field.empty() ? std::string() : m_field + ": ") + m_message;
    }
};

class JsonFields
{
public:
    JsonFields(const nlohmann::json& node, std::string path, std::string file,
               std::vector<JsonFieldError>& errors);

    const nlohmann::json& Node() const { return *_node; }
    const std::string& Path() const { return _path; }
    const std::string& File() const { return _file; }
    bool IsObject() const { return _node->is_object(); }
    /// False, with an error, when the node is not an object; the field readers then give defaults.
    bool RequireObject() const;
    bool Has(std::string_view key) const;
    bool IsText(std::string_view key) const;

    float Number(std::string_view key, float fallback, float lowest, float highest) const;
    int Integer(std::string_view key, int fallback, int lowest, int highest) const;
    bool Flag(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key, std::string fallback = {}) const;
    /// Like Text, but a missing field is an error too.
    std::string RequiredText(std::string_view key) const;

    /// The objects of an array field (none when it is absent); an error when it is not an array,
    /// and for each element that is not an object (left out).
    std::vector<JsonFields> Items(std::string_view key) const;
    /// The strings of an array field; an error for each element that is not a string.
    std::vector<std::string> Texts(std::string_view key) const;
    /// An object field; nullptr when missing (an error when present but not an object).
    std::unique_ptr<JsonFields> Child(std::string_view key) const;
    /// Keys of this object, in the file's order of sorting.
    std::vector<std::string> Keys() const;
    /// Rejects keys the format does not know, so a misspelt field does not pass silently.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    std::string FieldPath(std::string_view key) const;
    size_t ErrorCount() const { return _errors->size(); }
    void Error(std::string_view key, std::string message) const;
    void ErrorHere(std::string message) const;

private:
    const nlohmann::json* Field(std::string_view key) const;

    const nlohmann::json* _node;
    std::string _path;
    std::string _file;
    std::vector<JsonFieldError>* _errors;
};

/// Parses the text; on a syntax error adds one error (with the place) and returns a null document.
nlohmann::json ParseJson(std::string_view text, const std::string& file, std::vector<JsonFieldError>& errors);

} // namespace engine
