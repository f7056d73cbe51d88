/*
 * Turns the settings text file into a list of page titles and keeps that list in the asset
 * registry. SettingsTextsAsset looks in the registry first and calls LoadSettingsTexts only when
 * nothing is there yet.
 */
#include "game/menus/settings_texts.h"

#include "game/menus/menu_text_file.h"

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"

namespace Gribo {

SettingsTextsLoad LoadSettingsTexts(const std::filesystem::path& file)
{
    SettingsTextsLoad load;
    const MenuTextFile text(file);
    const engine::JsonFields& root = text.Root();
    root.AllowOnly({"pageTitles"});
    RequireFields(root, {"pageTitles"});
    // A title that is not text keeps its place, so the later pages keep theirs.
    std::vector<std::string> titles;
    // Has comes first because indexing a const JSON object with a missing key is undefined. The
    // pointer leads into the document held by text, so it must not outlive text.
    const nlohmann::json* field = root.Has("pageTitles") ? &root.Node()["pageTitles"] : nullptr;
    if (field != nullptr && !field->is_array())
    {
        root.Error("pageTitles", "must be an array of strings");
    }
    else if (field != nullptr)
    {
        for (size_t i = 0; i < field->size(); ++i)
        {
            const nlohmann::json& title = (*field)[i];
            if (!title.is_string())
            {
                root.Error("pageTitles[" + std::to_string(i) + "]", "must be a string");
            }
            // ["A", 5, "C"] gives "A", "", "C" and one error for pageTitles[1].
            titles.push_back(title.is_string() ? title.get<std::string>() : std::string());
        }
    }
    load.m_texts = SettingsTexts(std::move(titles));
    // Copied last, so the errors raised while reading the titles are included.
    load.m_errors = text.Errors();
    return load;
}

const SettingsTexts& SettingsTextsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file)
{
    if (const SettingsTexts* known = assets.Find<SettingsTexts>(kSettingsTextsAssetName))
    {
        return *known;
    }
    SettingsTextsLoad load = LoadSettingsTexts(file);
    for (const std::string& error : load.m_errors)
    {
        engine::LogError("menus", "SettingsTexts", "%s", error.c_str());
    }
    // Stored even after errors, so later calls neither read the file nor log again.
    return assets.Add(kSettingsTextsAssetName, std::make_unique<SettingsTexts>(std::move(load.m_texts)));
}

} // namespace Gribo
