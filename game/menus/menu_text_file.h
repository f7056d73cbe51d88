// Reading the menus' text files (content/texts/*.json) through the engine's field reader. Every
// problem becomes one line naming the file and the field ("credits.json: pages[2].link: must be a
// string"); a bad field gives its default and reading goes on, so one mistake never hides the rest
// of the file. A file that cannot be read, is not JSON or holds no object gives one line and an
// empty root, so the screen shows its fallback.
#pragma once

#include "engine/core/json_fields.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Gribo {

class MenuTextFile
{
public:
    explicit MenuTextFile(const std::filesystem::path& file);
    // The fields point into the document and the error list: the file stays where it was made.
    MenuTextFile(const MenuTextFile&) = delete;
    MenuTextFile& operator=(const MenuTextFile&) = delete;

    /// The root object; reads as empty when the file is damaged.
    const engine::JsonFields& Root() const { return _root; }
    bool IsReadable() const { return _root.IsObject(); }
    /// Every problem found so far, one line each.
    std::vector<std::string> Errors() const;

private:
    std::vector<engine::JsonFieldError> _errors;
    nlohmann::json _document;
    engine::JsonFields _root;
};

/// An error for each of these fields that the object lacks (nothing when it is no object: that
/// was reported already).
void RequireFields(const engine::JsonFields& node, std::initializer_list<std::string_view> keys);

} // namespace Gribo
