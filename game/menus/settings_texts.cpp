#include "game/menus/settings_texts.h"

#include "game/menus/menu_text_file.h"

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"

namespace Gribo {

SettingsTextsLoad LoadSettingsTexts(const std::filesystem::path& file)
{
    SettingsTextsLoad load;
    const MenuTextNode root = MenuTextNode::ReadFile(file, load.m_errors);
    root.AllowOnly({"pageTitles"});
    load.m_texts = SettingsTexts(root.Texts("pageTitles"));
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
    return assets.Add(kSettingsTextsAssetName, std::make_unique<SettingsTexts>(std::move(load.m_texts)));
}

} // namespace Gribo
