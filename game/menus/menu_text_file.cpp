#include "game/menus/menu_text_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Gribo {

// Keeps the whole document alive while any node of it is in use.
struct MenuTextNode::Node
{
    std::shared_ptr<const nlohmann::json> m_document;
    const nlohmann::json* m_value = nullptr;
};

MenuTextNode::MenuTextNode(std::shared_ptr<const Node> node, std::string path, std::string file,
                           std::vector<std::string>* errors)
    : _node(std::move(node)), _path(std::move(path)), _file(std::move(file)), _errors(errors)
{}

MenuTextNode::MenuTextNode(const MenuTextNode& other) = default;
MenuTextNode::~MenuTextNode() = default;

MenuTextNode MenuTextNode::ReadFile(const std::filesystem::path& file, std::vector<std::string>& errors)
{
    const std::string name = file.filename().string();
    auto document = std::make_shared<nlohmann::json>();
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        errors.push_back(name + ": cannot be read");
    }
    else
    {
        std::stringstream text;
        text << in.rdbuf();
        *document = nlohmann::json::parse(text.str(), nullptr, false);
        if (document->is_discarded())
        {
            errors.push_back(name + ": not valid JSON");
            *document = nlohmann::json();
        }
        else if (!document->is_object())
        {
            errors.push_back(name + ": must hold one object");
        }
    }
    auto node = std::make_shared<Node>();
    node->m_value = document.get();
    node->m_document = std::move(document);
    return MenuTextNode(std::move(node), "", name, &errors);
}

bool MenuTextNode::IsObject() const
{
    return _node->m_value->is_object();
}

std::string MenuTextNode::FieldPath(std::string_view key) const
{
    if (key.empty() || _path.empty())
    {
        return _path + std::string(key);
    }
    return _path + "." + std::string(key);
}

void MenuTextNode::Error(std::string_view key, const std::string& message) const
{
    _errors->push_back(_file + ": " + FieldPath(key) + ": " + message);
}

std::string MenuTextNode::Text(std::string_view key) const
{
    if (!IsObject())
    {
        return {};
    }
    const auto found = _node->m_value->find(key);
    if (found == _node->m_value->end())
    {
        Error(key, "missing");
        return {};
    }
    if (!found->is_string())
    {
        Error(key, "must be text");
        return {};
    }
    return found->get<std::string>();
}

std::vector<MenuTextNode> MenuTextNode::Objects(std::string_view key) const
{
    std::vector<MenuTextNode> elements;
    if (!IsObject())
    {
        return elements;
    }
    const auto found = _node->m_value->find(key);
    if (found == _node->m_value->end() || !found->is_array())
    {
        Error(key, found == _node->m_value->end() ? "missing" : "must be an array");
        return elements;
    }
    for (size_t i = 0; i < found->size(); ++i)
    {
        auto node = std::make_shared<Node>(Node{_node->m_document, &(*found)[i]});
        MenuTextNode element(std::move(node), FieldPath(key) + "[" + std::to_string(i) + "]", _file, _errors);
        if (!element.IsObject())
        {
            element.Error("", "must be an object");
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

std::vector<std::string> MenuTextNode::Texts(std::string_view key) const
{
    std::vector<std::string> texts;
    if (!IsObject())
    {
        return texts;
    }
    const auto found = _node->m_value->find(key);
    if (found == _node->m_value->end() || !found->is_array())
    {
        Error(key, found == _node->m_value->end() ? "missing" : "must be an array");
        return texts;
    }
    for (size_t i = 0; i < found->size(); ++i)
    {
        const nlohmann::json& element = (*found)[i];
        if (!element.is_string())
        {
            Error(std::string(key) + "[" + std::to_string(i) + "]", "must be text");
            texts.emplace_back();
            continue;
        }
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

void MenuTextNode::AllowOnly(std::initializer_list<std::string_view> keys) const
{
    if (!IsObject())
    {
        return;
    }
    for (const auto& item : _node->m_value->items())
    {
        bool known = false;
        for (std::string_view allowed : keys)
        {
            known = known || item.key() == allowed;
        }
        if (!known)
        {
            Error(item.key(), "unknown field");
        }
    }
}

} // namespace Gribo
