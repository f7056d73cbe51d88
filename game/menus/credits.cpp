#include "game/menus/credits.h"

#include "game/menus/menu_text_file.h"

#include "engine/core/asset_registry.h"
#include "engine/core/log.h"

namespace Gribo {

CreditsLoad LoadCredits(const std::filesystem::path& file)
{
    CreditsLoad load;
    const MenuTextNode root = MenuTextNode::ReadFile(file, load.m_errors);
    root.AllowOnly({"pages"});
    std::vector<Credits::Data> pages;
    for (const MenuTextNode& page : root.Objects("pages"))
    {
        if (!page.IsObject())
        {
            continue;
        }
        page.AllowOnly({"title", "text", "link"});
        pages.emplace_back(page.Text("title"), page.Text("text"), page.Text("link"));
    }
    load.m_credits = Credits(std::move(pages));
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
    return assets.Add(kCreditsAssetName, std::make_unique<Credits>(std::move(load.m_credits)));
}

} // namespace Gribo
