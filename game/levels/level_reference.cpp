/*
 * Turns property declarations into Markdown: a table for the map, one for tiles, then a section
 * for every class in the order the registry holds them. Types, enum names and defaults come from
 * the same Tiled helpers that write the editor's files, so both use the same words. No state is
 * kept between calls; the text depends on the declarations alone, and a change in them changes the
 * text.
 */
#include "game/levels/level_reference.h"

#include "game/levels/level_reader.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_properties.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace Gribo {
namespace {

// Up to 15 significant digits and no trailing zeros: 1.0 gives 1 and 0.1 gives 0.1.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string TypeText(const std::string& className, const PropertyDecl& decl)
{
    switch (decl.m_type)
    {
    case PropertyType::Enum:
        return "enum " + TiledEnumName(className, decl);
    case PropertyType::Object:
        return decl.m_objectClass.empty() ? "object" : "object (" + decl.m_objectClass + ")";
    default:
        return TiledTypeName(decl.m_type);
    }
}

std::string RangeText(const PropertyDecl& decl)
{
    switch (decl.m_type)
    {
    case PropertyType::Int:
    case PropertyType::Float:
    {
        // A side that is not finite counts as open: a minimum of 0 alone gives "at least 0", 0 and
        // 1 give "0 to 1", and two open sides give "any".
        const bool low = std::isfinite(decl.m_min);
        const bool high = std::isfinite(decl.m_max);
        if (low && high)
        {
            return Number(decl.m_min) + " to " + Number(decl.m_max);
        }
        return low ? "at least " + Number(decl.m_min) : high ? "at most " + Number(decl.m_max) : "any";
    }
    case PropertyType::Enum:
    {
        std::string values;
        for (const std::string& value : decl.m_enumValues)
        {
            values += (values.empty() ? "" : ", ") + value;
        }
        return values;
    }
    case PropertyType::Object:
        return decl.m_required ? "required" : "0 = none";
    default:
        return "";
    }
}

std::string Table(const std::string& className, const std::vector<PropertyDecl>& decls)
{
    if (decls.empty())
    {
        return "No properties.\n";
    }
    std::string text = "| property | type | default | range | meaning |\n|---|---|---|---|---|\n";
    for (const PropertyDecl& decl : decls)
    {
        // The default is JSON text, so a string shows with its quotes. The doc goes in as it
        // stands, so it must hold no vertical bar or line break, which would split the row.
        text += "| `" + decl.m_name + "` | " + TypeText(className, decl) + " | `" +
                TiledValue(decl.m_default).dump() + "` | " + RangeText(decl) + " | " + decl.m_doc + " |\n";
    }
    return text;
}

std::string Rules(const PrefabClass& prefabClass)
{
    std::string rules;
    // A minimum of 0 with a maximum of INT_MAX means no limit and adds no sentence. 1 and 1 give
    // "exactly 1"; 0 and 3 give "at least 0, at most 3".
    if (prefabClass.m_minCount > 0 || prefabClass.m_maxCount != INT_MAX)
    {
        rules += "Per level: " +
                 (prefabClass.m_minCount == prefabClass.m_maxCount
                      ? "exactly " + std::to_string(prefabClass.m_minCount)
                      : "at least " + std::to_string(prefabClass.m_minCount) +
                            (prefabClass.m_maxCount != INT_MAX
                                 ? ", at most " + std::to_string(prefabClass.m_maxCount)
                                 : "")) +
                 ". ";
    }
    if (static_cast<int>(prefabClass.m_goal) != 0 && !prefabClass.m_idProperty.empty())
    {
        rules += "`" + prefabClass.m_idProperty + "` is unique among the level's objects of the same goal. ";
    }
    if (!prefabClass.m_pointsProperty.empty())
    {
        rules += "Its `" + prefabClass.m_pointsProperty + "` counts towards the map's `totalPoints`. ";
    }
    if (prefabClass.m_goal == LevelGoal::FoundPortals)
    {
        rules += "Counts towards the map's `portalsTotal`. ";
    }
    if (!rules.empty())
    {
        // Drops the space that ends the last sentence; the blank line then keeps the table below
        // from joining the paragraph.
        rules.pop_back();
        rules += "\n\n";
    }
    return rules;
}

} // namespace

std::string LevelReferenceMarkdown(const PrefabRegistry& registry)
{
    std::string text = std::string(kReferenceBegin) + "\n\n";
    text += "### Map properties\n\n" + Table(kLevelMapClass, MapPropertyDecls()) + "\n";
    text += "### Tile properties\n\nA tile's Type names its surface; it may also have:\n\n" +
            Table("Tile", TilePropertyDecls()) + "\n";
    for (const PrefabClass& prefabClass : registry.Classes())
    {
        text += "### " + prefabClass.m_name + "\n\n" + prefabClass.m_doc + "\n\n" + Rules(prefabClass) +
                Table(prefabClass.m_name, prefabClass.m_properties) + "\n";
    }
    return text + kReferenceEnd + "\n";
}

} // namespace Gribo
