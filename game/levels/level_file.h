// A parsed and checked level map: what the map's own properties say (the LevelData, the look),
// the bricks of its tile layers and its objects in file order. Only a file that passed every check
// becomes a LevelFile.
#pragma once

#include "game/levels/level_properties.h"
#include "game/progress/level_data.h"

#include <string>
#include <vector>

namespace Gribo {

/// One stack of bricks on one map cell.
struct LevelBrick
{
    int m_cellX = 0;       ///< map column, 0 = left
    int m_cellY = 0;       ///< map row, 0 = top (far side of the box)
    int m_baseLevel = 0;   ///< 0 = floor brick (top at y 0); 1 and more = wall bricks above the floor
    int m_height = 1;      ///< bricks stacked from m_baseLevel
    std::string m_surface; ///< the tile's type: the tag contact sounds read (grass, stone, ...)
    std::string m_look;    ///< the tile's brick style
};

struct LevelFile
{
    std::string m_path;
    LevelData::Settings m_levelData;
    std::string m_title;   ///< the level's display name
    std::string m_sky;     ///< sky preset name
    std::string m_palette; ///< colour palette name
    std::string m_music;   ///< music piece name
    int m_widthCells = 0;
    int m_heightCells = 0;
    engine::Vector2 m_worldSize{0.0f}; ///< world x and z extents of the map
    std::vector<LevelBrick> m_bricks;
    std::vector<LevelObject> m_objects; ///< file order

    const LevelObject* FindObject(int id) const;
    /// World centre of a map cell at the floor top (y 0).
    engine::Vector3 CellCentre(int cellX, int cellY) const;
};

} // namespace Gribo
