/*
 * Reads the about pages from a JSON file and keeps one copy of them in the asset registry.
 * CreditsAsset calls LoadCredits only when the registry has no entry yet, so later calls return
 * the registered object and ignore their file argument.
 */
#include "game/menus/credits.h"

#include "game/menus/menu_text_file.h"

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"

namespace Gribo {

CreditsLoad LoadCredits(const std::filesystem::path& file)
{
    CreditsLoad load;
    const MenuTextFile text(file);
    const engine::JsonFields& root = text.Root();
    root.AllowOnly({"pages"});
    RequireFields(root, {"pages"});
    std::vector<Credits::Data> pages;
    for (const engine::JsonFields& page : root.Items("pages"))
    {
        page.AllowOnly({"title", "text", "link"});
        pages.emplace_back(page.RequiredText("title"), page.RequiredText("text"), page.RequiredText("link"));
    }
    load.m_credits = Credits(std::move(pages));
    load.m_errors = text.Errors();
    return load;
}

const Credits& CreditsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file)
{
    if (const Credits* known = assets.Find<Credits>(kCreditsAssetName))
    {
        return *known;
    }
    CreditsLoad load = LoadCredits(file);
    for (const std::string& error : load.m_errors)
    {
        engine::LogError("menus", "Credits", "%s", error.c_str());
    }
    // Added even when errors were logged, so a damaged file is reported once and not on each call.
    return assets.Add(kCreditsAssetName, std::make_unique<Credits>(std::move(load.m_credits)));
}

} // namespace Gribo
