// Internal to engine/audio: reads the sound files' JSON through one reader that knows where it is
// in the file ("sounds[3].notes[0].voice"), applies defaults, checks ranges and writes each problem
// as one line naming the file and the field. A wrong value gives its default, so reading goes on.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FieldErrors
{
    std::string m_file;
    std::vector<std::string> m_lines;
};

class FieldReader
{
public:
    FieldReader(const nlohmann::json& node, std::string path, FieldErrors& errors)
        : _node(&node), _path(std::move(path)), _errors(&errors)
    {}

    const std::string& Path() const { return _path; }
    bool Has(std::string_view key) const;
    bool IsText(std::string_view key) const;
    bool IsObject() const { return _node->is_object(); }

    float Number(std::string_view key, float fallback, float min, float max) const;
    int Integer(std::string_view key, int fallback, int min, int max) const;
    bool Flag(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key, std::string fallback = {}) const;
    /// Like Text, but a missing field is an error too.
    std::string RequiredText(std::string_view key) const;

    /// The objects of an array field (a missing field gives none; anything else is an error).
    std::vector<FieldReader> Items(std::string_view key) const;
    /// The strings of an array field.
    std::vector<std::string> Texts(std::string_view key) const;
    /// An object field; nullptr when missing (an error when present but not an object).
    std::unique_ptr<FieldReader> Child(std::string_view key) const;
    /// Keys of this object, in the file's order of sorting.
    std::vector<std::string> Keys() const;

    size_t ErrorCount() const { return _errors->m_lines.size(); }
    /// Records "file: path.key: message".
    void Error(std::string_view key, const std::string& message) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    std::string PathOf(std::string_view key) const;

    const nlohmann::json* _node;
    std::string _path;
    FieldErrors* _errors;
};

} // namespace engine
