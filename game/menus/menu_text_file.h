// Reading the menus' text files (content/texts/*.json) field by field. Every problem becomes one
// line naming the file and the field ("credits.json: pages[2].link: must be text"); a bad field
// gives its default and reading goes on, so one mistake never hides the rest of the file.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Gribo {

class MenuTextNode
{
public:
    /// The root object of the file; empty (with an error) when it cannot be read or is not an object.
    static MenuTextNode ReadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    MenuTextNode(const MenuTextNode& other);
    MenuTextNode& operator=(const MenuTextNode&) = delete;
    ~MenuTextNode();

    bool IsObject() const;
    /// A required text field; "" and an error when it is missing or not text.
    std::string Text(std::string_view key) const;
    /// The elements of a required array of objects; none (with an error) when missing or wrong.
    std::vector<MenuTextNode> Objects(std::string_view key) const;
    /// A required array of texts; an element that is not text gives "" and an error.
    std::vector<std::string> Texts(std::string_view key) const;
    /// Reports every key not in the list, so a misspelt field does not pass silently.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

private:
    struct Node;
    MenuTextNode(std::shared_ptr<const Node> node, std::string path, std::string file,
                 std::vector<std::string>* errors);
    void Error(std::string_view key, const std::string& message) const;
    std::string FieldPath(std::string_view key) const;

    std::shared_ptr<const Node> _node;
    std::string _path;
    std::string _file;
    std::vector<std::string>* _errors;
};

} // namespace Gribo
