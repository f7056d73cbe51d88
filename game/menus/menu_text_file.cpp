/*
 * Loads one menu text file into a JSON document and gathers the problems met along the way in one
 * error list. The constructor reads and parses the document, then lays the field reader over it;
 * errors that callers later raise through the root land in the same list, and Errors turns its
 * current state into lines.
 */
#include "game/menus/menu_text_file.h"

#include <fstream>
#include <sstream>

namespace Gribo {
namespace {

nlohmann::json ReadDocument(const std::filesystem::path& file, const std::string& name,
                            std::vector<engine::JsonFieldError>& errors)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        errors.push_back({name, "", "cannot be read"});
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = engine::ParseJson(text.str(), name, errors);
    // A null document passes here without a message; the constructor reports it if nothing else
    // was reported.
    if (!document.is_null() && !document.is_object())
    {
        errors.push_back({name, "", "must hold one object"});
        return {};
    }
    return document;
}

} // namespace

// _errors is declared before _document and _root, so it already exists when ReadDocument fills it.
MenuTextFile::MenuTextFile(const std::filesystem::path& file)
    : _document(ReadDocument(file, file.filename().string(), _errors)),
      _root(_document, "", file.filename().string(), _errors)
{
    if (_errors.empty() && !_document.is_object())
    {
        _errors.push_back({file.filename().string(), "", "must hold one object"});
    }
}

std::vector<std::string> MenuTextFile::Errors() const
{
    std::vector<std::string> lines;
    lines.reserve(_errors.size());
    for (const engine::JsonFieldError& error : _errors)
    {
        lines.push_back(error.Describe());
    }
    return lines;
}

void RequireFields(const engine::JsonFields& node, std::initializer_list<std::string_view> keys)
{
    if (!node.IsObject())
    {
        return;
    }
    for (std::string_view key : keys)
    {
        if (!node.Has(key))
        {
            node.Error(key, "is missing");
        }
    }
}

} // namespace Gribo
