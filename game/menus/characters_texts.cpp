/*
 * Reads the gallery's texts from a JSON file and keeps them in the asset registry.
 * CharactersTextsAsset looks in the registry first and calls LoadCharactersTexts only if nothing
 * is there. Problems are gathered as messages beside the texts, so a faulty field does not stop
 * the rest from loading.
 */
#include "game/menus/characters_texts.h"

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "game/menus/menu_text_file.h"

#include <array>

namespace Gribo {
namespace {

// The position of a name is its CharacterToFind value, as CharacterNamed casts the index: "Hammer"
// at 3 gives value 3. Both orders must change together.
constexpr std::array<const char*, 6> kCharacterNames = {"None",   "Tutorial", "Harvester",
                                                        "Hammer", "Trigger",  "Super"};

CharacterToFind CharacterNamed(const engine::JsonFields& page)
{
    const std::string name = page.RequiredText("character");
    for (size_t i = 0; i < kCharacterNames.size(); ++i)
    {
        if (name == kCharacterNames[i])
        {
            return static_cast<CharacterToFind>(i);
        }
    }
    // Only a text that matches no name gets this message; a field that is not text is not blamed
    // for a wrong name as well.
    if (page.IsText("character"))
    {
        page.Error("character",
                   "'" + name + "' is no character (Tutorial, Harvester, Hammer, Trigger, Super)");
    }
    return CharacterToFind::None;
}

} // namespace

CharactersTextsLoad LoadCharactersTexts(const std::filesystem::path& file)
{
    CharactersTextsLoad load;
    const MenuTextFile text(file);
    const engine::JsonFields& root = text.Root();
    if (!text.IsReadable())
    {
        load.m_errors = text.Errors();
        return load;
    }
    root.AllowOnly({"defaultTitle", "defaultText", "pages"});
    RequireFields(root, {"pages"});
    CharactersTexts::DisplayedTexts fallback;
    fallback.m_title = root.RequiredText("defaultTitle");
    fallback.m_text = root.RequiredText("defaultText");
    std::vector<CharactersTexts::DisplayedTexts> pages;
    for (const engine::JsonFields& node : root.Items("pages"))
    {
        node.AllowOnly({"character", "title", "text"});
        CharactersTexts::DisplayedTexts page;
        page.m_characterToFind = CharacterNamed(node);
        page.m_title = node.RequiredText("title");
        page.m_text = node.RequiredText("text");
        // A page with an unknown character is kept as None, so the pages after it do not shift
        // against the skies matched by index.
        pages.push_back(std::move(page));
    }
    load.m_texts = CharactersTexts(std::move(fallback), std::move(pages));
    // Taken last, so that errors found while reading the fields are included.
    load.m_errors = text.Errors();
    return load;
}

const CharactersTexts& CharactersTextsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file)
{
    if (const auto* known = assets.Find<CharactersTexts>(kCharactersTextsAssetName))
    {
        return *known;
    }
    // The result is registered even when it has errors, so they are logged once and the file is
    // not read again.
    CharactersTextsLoad load = LoadCharactersTexts(file);
    for (const std::string& error : load.m_errors)
    {
        engine::LogError("menus", "CharactersTexts", "%s", error.c_str());
    }
    return assets.Add(kCharactersTextsAssetName, std::make_unique<CharactersTexts>(std::move(load.m_texts)));
}

} // namespace Gribo
