// Credits: the about screen's pages, in display order, each a title, a body and a web address.
// Loaded once from content/texts/credits.json into the asset registry; a damaged file is reported
// field by field and the pages that could be read are kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Gribo {

class Credits
{
public:
    class Data
    {
    public:
        Data(std::string title, std::string text, std::string link)
            : _title(std::move(title)), _text(std::move(text)), _link(std::move(link))
        {}

        const std::string& m_title() const { return _title; }
        const std::string& m_text() const { return _text; }
        /// The address the link button opens.
        const std::string& m_link() const { return _link; }

    private:
        std::string _title;
        std::string _text;
        std::string _link;
    };

    Credits() = default;
    explicit Credits(std::vector<Data> data) : _data(std::move(data)) {}

    const std::vector<Data>& m_data() const { return _data; }

private:
    std::vector<Data> _data;
};

inline constexpr const char* kCreditsAssetName = "Credits";

struct CreditsLoad
{
    Credits m_credits;
    /// One line per problem, naming the file and the field.
    std::vector<std::string> m_errors;
};

/// {"pages": [{"title": ..., "text": ..., "link": ...}, ...]}
CreditsLoad LoadCredits(const std::filesystem::path& file);

/// The run's credits, read from the file (errors logged) the first time they are asked for.
const Credits& CreditsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file);

} // namespace Gribo
