#include "game/menus/characters_texts.h"

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "game/menus/menu_text_file.h"

#include <array>

namespace Gribo {
namespace {

constexpr std::array<const char*, 6> kCharacterNames = {"None",   "Tutorial", "Harvester",
                                                        "Hammer", "Trigger",  "Super"};

CharacterToFind CharacterNamed(const std::string& name, const std::string& where,
                               std::vector<std::string>& errors)
{
    for (size_t i = 0; i < kCharacterNames.size(); ++i)
    {
        if (name == kCharacterNames[i])
        {
            return static_cast<CharacterToFind>(i);
        }
    }
    errors.push_back(where + ": '" + name +
                     "' is no character (Tutorial, Harvester, Hammer, Trigger, Super)");
    return CharacterToFind::None;
}

} // namespace

CharactersTextsLoad LoadCharactersTexts(const std::filesystem::path& file)
{
    CharactersTextsLoad load;
    const MenuTextNode root = MenuTextNode::ReadFile(file, load.m_errors);
    if (!root.IsObject())
    {
        return load;
    }
    root.AllowOnly({"defaultTitle", "defaultText", "pages"});
    CharactersTexts::DisplayedTexts fallback;
    fallback.m_title = root.Text("defaultTitle");
    fallback.m_text = root.Text("defaultText");
    std::vector<CharactersTexts::DisplayedTexts> pages;
    const std::vector<MenuTextNode> nodes = root.Objects("pages");
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const MenuTextNode& node = nodes[i];
        node.AllowOnly({"character", "title", "text"});
        CharactersTexts::DisplayedTexts page;
        page.m_characterToFind = CharacterNamed(
            node.Text("character"), file.filename().string() + ": pages[" + std::to_string(i) + "].character",
            load.m_errors);
        page.m_title = node.Text("title");
        page.m_text = node.Text("text");
        pages.push_back(std::move(page));
    }
    load.m_texts = CharactersTexts(std::move(fallback), std::move(pages));
    return load;
}

const CharactersTexts& CharactersTextsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file)
{
    if (const auto* known = assets.Find<CharactersTexts>(kCharactersTextsAssetName))
    {
        return *known;
    }
    CharactersTextsLoad load = LoadCharactersTexts(file);
    for (const std::string& error : load.m_errors)
    {
        engine::LogError("menus", "CharactersTexts", "%s", error.c_str());
    }
    return assets.Add(kCharactersTextsAssetName, std::make_unique<CharactersTexts>(std::move(load.m_texts)));
}

} // namespace Gribo
