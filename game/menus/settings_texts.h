// SettingsTexts: the settings screen's page titles, one per page in page order. Loaded once from
// content/texts/settings.json into the asset registry; a damaged file is reported field by field.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Gribo {

class SettingsTexts
{
public:
    SettingsTexts() = default;
    explicit SettingsTexts(std::vector<std::string> subTitle) : _subTitle(std::move(subTitle)) {}

    const std::vector<std::string>& m_subTitle() const { return _subTitle; }

private:
    std::vector<std::string> _subTitle;
};

inline constexpr const char* kSettingsTextsAssetName = "SettingsTexts";

struct SettingsTextsLoad
{
    SettingsTexts m_texts;
    std::vector<std::string> m_errors;
};

/// {"pageTitles": ["...", ...]}
SettingsTextsLoad LoadSettingsTexts(const std::filesystem::path& file);

/// The run's settings texts, read from the file (errors logged) the first time they are asked for.
const SettingsTexts& SettingsTextsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file);

} // namespace Gribo
