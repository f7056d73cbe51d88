// LevelData: the authored, read-only description of one level, shared by the level's controller,
// the portals that lead to it and its island on the map.
#pragma once

#include "game/progress/character_to_find.h"

#include <string>
#include <utility>

namespace Gribo {

class LevelData
{
public:
    struct Settings
    {
        int m_level = 0;         ///< key of the player's level record and of the level's save file
        std::string m_sceneName; ///< scene loaded to play the level
        int m_totalPoints = 0;   ///< coin score that completes the level
        int m_portalsTotal = 0;  ///< number of portals in the level
        CharacterToFind m_characterToFind = CharacterToFind::None;
        CharacterToFind m_characterRequired = CharacterToFind::None; ///< needed to start it from the map
    };

    explicit LevelData(Settings settings)
        : _level(settings.m_level), _sceneName(std::move(settings.m_sceneName)),
          _totalPoints(settings.m_totalPoints), _portalsTotal(settings.m_portalsTotal),
          _characterToFind(settings.m_characterToFind), _characterRequired(settings.m_characterRequired)
    {}

    int p_level() const { return _level; }
    const std::string& p_sceneName() const { return _sceneName; }
    int p_totalPoints() const { return _totalPoints; }
    int p_portalsTotal() const { return _portalsTotal; }
    CharacterToFind p_characterToFind() const { return _characterToFind; }
    /// The game's own name for this property keeps its leading underscore.
    CharacterToFind _p_characterRequired() const { return _characterRequired; }

private:
    int _level;
    std::string _sceneName;
    int _totalPoints;
    int _portalsTotal;
    CharacterToFind _characterToFind;
    CharacterToFind _characterRequired;
};

} // namespace Gribo
