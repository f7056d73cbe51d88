// CharactersTexts: the gallery's texts, one page per character in page order, and the title and
// text shown for a character not found yet. Read once from content/texts/characters.json into the
// asset registry; a damaged file is reported field by field and what could be read is kept.
#pragma once

#include "game/progress/character_to_find.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Gribo {

class CharactersTexts
{
public:
    struct DisplayedTexts
    {
        CharacterToFind m_characterToFind = CharacterToFind::None;
        std::string m_title;
        std::string m_text;
    };

    CharactersTexts() = default;
    CharactersTexts(DisplayedTexts defaultText, std::vector<DisplayedTexts> allTexts)
        : _defaultText(std::move(defaultText)), _allTexts(std::move(allTexts))
    {}

    const DisplayedTexts& p_defaultText() const { return _defaultText; }
    const std::vector<DisplayedTexts>& p_allTexts() const { return _allTexts; }

private:
    DisplayedTexts _defaultText;
    std::vector<DisplayedTexts> _allTexts;
};

inline constexpr const char* kCharactersTextsAssetName = "CharactersTexts";

struct CharactersTextsLoad
{
    CharactersTexts m_texts;
    std::vector<std::string> m_errors;
};

/// {"defaultTitle", "defaultText", "pages": [{"character", "title", "text"}, ...]}
CharactersTextsLoad LoadCharactersTexts(const std::filesystem::path& file);
/// The run's texts, read (errors logged) the first time they are asked for.
const CharactersTexts& CharactersTextsAsset(engine::AssetRegistry& assets, const std::filesystem::path& file);

} // namespace Gribo
