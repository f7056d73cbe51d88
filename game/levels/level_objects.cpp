// The objects of a level map: each read against its prefab class, then the checks that need them
// all (references, ids per goal, counts, the map's totals).
#include "game/levels/level_reader.h"
#include "game/levels/level_reader_parts.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_properties.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace Gribo {
namespace {

using Json = nlohmann::json;

// A missing field counts as 0 and succeeds. On a bad value the error is reported and 'out' keeps
// its old value.
bool NumberAt(const Json& node, const char* key, int objectId, ValidationReport& report, double& out)
{
    const Json* field = FieldAt(node, key);
    if (field == nullptr)
    {
        out = 0.0;
        return true;
    }
    // The type test comes first because get throws on anything but a number. The size limit keeps
    // the later arithmetic and the conversion to float within range.
    if (!field->is_number() || !std::isfinite(field->get<double>()) ||
        std::fabs(field->get<double>()) > 1.0e7)
    {
        report.Error(objectId, "", std::string("'") + key + "' must be a number of sane size");
        return false;
    }
    out = field->get<double>();
    return true;
}

// Centre, size and rotation in the world from Tiled's pixels (y down, rectangles by their corner).
bool ReadPlacement(const Json& node, int id, const LevelFile& file, ValidationReport& report,
                   LevelObject& object)
{
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    // A bad x leaves y unread, but below 'ok' stands last in each condition, so width, height and
    // rotation are still checked and one run can report several fields.
    bool ok = NumberAt(node, "x", id, report, x) && NumberAt(node, "y", id, report, y);
    ok = NumberAt(node, "width", id, report, width) && NumberAt(node, "height", id, report, height) && ok;
    ok = NumberAt(node, "rotation", id, report, rotation) && ok;
    if (!ok)
    {
        return false;
    }
    if (width < 0 || height < 0)
    {
        report.Error(id, "", "has a negative size");
        return false;
    }
    // A point has no extent, so its centre is x and y themselves whatever its rotation.
    if (BoolAt(node, "point", false))
    {
        width = height = 0;
    }
    const double radians = rotation * 3.14159265358979323846 / 180.0;
    const double dx = width * 0.5;
    // A tile object stands on its lower left corner, the other shapes hang from their upper left.
    const double dy = FieldAt(node, "gid") != nullptr ? -height * 0.5 : height * 0.5;
    // Tiled turns an object about its x and y, not its centre, so the offset to the centre is
    // rotated as well. A rectangle at (64, 32), 64 wide, 32 high, rotated by 90 degrees has offset
    // (32, 16) and its centre at (48, 64).
    const double centreX = x + dx * std::cos(radians) - dy * std::sin(radians);
    const double centreY = y + dx * std::sin(radians) + dy * std::cos(radians);
    const double mapWidth = file.m_widthCells * kTilePixels;
    const double mapHeight = file.m_heightCells * kTilePixels;
    // Only the centre is tested, edges included, so a large rectangle near the border may reach
    // beyond the map.
    if (centreX < 0 || centreY < 0 || centreX > mapWidth || centreY > mapHeight)
    {
        report.Error(id, "", "lies outside the map");
        return false;
    }
    // One cell is one world unit, the origin is the middle of the map, and z grows as Tiled's y
    // falls. With 32 px tiles on a 20 by 10 map, the centre (48, 64) becomes x 1.5 - 10 = -8.5 and
    // z 5 - 2 = 3.
    object.m_position =
        engine::Vector3(static_cast<float>(centreX / kTilePixels - file.m_widthCells * 0.5), 0.0f,
                        static_cast<float>(file.m_heightCells * 0.5 - centreY / kTilePixels));
    object.m_size =
        engine::Vector2(static_cast<float>(width / kTilePixels), static_cast<float>(height / kTilePixels));
    object.m_rotationDeg = static_cast<float>(rotation);
    return true;
}

// Needs the complete object list, so it runs from CheckLevelWide and not while objects are read; a
// reference may then point forwards in the file.
void CheckReferences(const PrefabClass& prefabClass, const LevelObject& object, const LevelFile& file,
                     ValidationReport& report)
{
    for (const PropertyDecl& decl : prefabClass.m_properties)
    {
        if (decl.m_type != PropertyType::Object)
        {
            continue;
        }
        const int target = object.Object(decl.m_name);
        // Zero means no target, which is an error only where the class requires one; nothing is
        // looked up in either case.
        if (target == 0)
        {
            if (decl.m_required)
            {
                report.Error(object.m_id, decl.m_name,
                             "must name an object" + (decl.m_objectClass.empty()
                                                          ? std::string()
                                                          : " of class " + decl.m_objectClass));
            }
            continue;
        }
        const LevelObject* found = file.FindObject(target);
        if (found == nullptr)
        {
            report.Error(object.m_id, decl.m_name,
                         "refers to object " + std::to_string(target) + ", which does not exist");
        }
        else if (!decl.m_objectClass.empty() && found->m_class != decl.m_objectClass)
        {
            report.Error(object.m_id, decl.m_name,
                         "refers to object " + std::to_string(target) + " (" + found->m_class +
                             "), it must be a " + decl.m_objectClass);
        }
    }
}

// Objects of a class without a points property add 0 to the level's sum.
double Points(const PrefabClass& prefabClass, const LevelObject& object)
{
    const PropertyDecl* decl = prefabClass.FindProperty(prefabClass.m_pointsProperty);
    if (decl == nullptr)
    {
        return 0.0;
    }
    // The getter must match the declared type, since reading a property as another type trips an
    // assertion. Anything but Float is read as Int.
    return decl->m_type == PropertyType::Float ? object.Float(decl->m_name) : object.Int(decl->m_name);
}

} // namespace

// Appends the object only after its id, class, shape and placement have passed; each earlier
// failure reports and returns. CheckLevelWide depends on this when it looks up every object's
// class without a null test.
void ReadObject(const Json& node, const PrefabRegistry& registry, ValidationReport& report, LevelFile& file)
{
    const Json* idField = FieldAt(node, "id");
    // Zero is kept for "no object" in references, so ids start at 1. The upper limit makes the
    // conversion to int below exact.
    if (idField == nullptr || !idField->is_number_integer() || idField->get<std::int64_t>() < 1 ||
        idField->get<std::int64_t>() > INT32_MAX)
    {
        report.Error(0, "", "an object without a valid 'id'");
        return;
    }
    LevelObject object;
    object.m_id = idField->get<int>();
    object.m_name = TextAt(node, "name");
    // Tiled 1.8 keeps an object's class in "type", later versions in "class".
    object.m_class = TextAt(node, "class", TextAt(node, "type"));
    // Done before the first error that carries this id, so the report knows the class by then.
    report.SetObjectClass(object.m_id, object.m_class);
    // The object itself is added only at the end of this function, so a match is another one read
    // earlier. That one stays and this one is dropped.
    if (file.FindObject(object.m_id) != nullptr)
    {
        report.Error(object.m_id, "", "its id is used by another object of the file");
        return;
    }
    if (FieldAt(node, "template") != nullptr)
    {
        // Its class and properties live in the template file, which the game does not read.
        report.Error(object.m_id, "", "is a template instance: detach it in Tiled (right click, Detach)");
        return;
    }
    const PrefabClass* prefabClass = registry.Find(object.m_class);
    if (prefabClass == nullptr)
    {
        report.Error(object.m_id, "",
                     object.m_class.empty() ? "has no class: set its Type to a prefab name"
                                            : "unknown class '" + object.m_class + "'");
        return;
    }
    // Ellipses are not listed and pass like rectangles: ReadPlacement keeps their centre and
    // extents.
    for (const char* shape : {"polygon", "polyline", "text"})
    {
        if (FieldAt(node, shape) != nullptr)
        {
            report.Error(object.m_id, "",
                         std::string("is a ") + shape + "; place points, rectangles or ellipses");
            return;
        }
    }
    if (!ReadPlacement(node, object.m_id, file, report, object))
    {
        return;
    }
    const Json* properties = FieldAt(node, "properties");
    // Property errors do not drop the object. They stay in the report, and ReadCheckedText then
    // leaves out the level-wide checks.
    ReadTiledProperties(OrNull(properties), prefabClass->m_properties, object.m_id, report,
                        object.m_properties, object.m_class);
    file.m_objects.push_back(std::move(object));
}

// Gathers counts, points, portals and ids in one pass over the objects, then compares them with
// the limits of each class and the totals the map states. It must get the registry the objects
// were read with.
void CheckLevelWide(const PrefabRegistry& registry, ValidationReport& report, const LevelFile& file)
{
    std::map<int, std::map<int, int>> idsByGoal; // goal -> level object id -> Tiled id
    std::map<std::string, int> counts;
    double points = 0.0;
    int portals = 0;
    for (const LevelObject& object : file.m_objects)
    {
        // The pointer is not null here, as ReadObject stores only objects whose class the registry
        // found.
        const PrefabClass& prefabClass = *registry.Find(object.m_class);
        ++counts[object.m_class];
        CheckReferences(prefabClass, object, file, report);
        points += Points(prefabClass, object);
        if (prefabClass.m_goal == LevelGoal::FoundPortals)
        {
            ++portals;
        }
        const PropertyDecl* idDecl = prefabClass.FindProperty(prefabClass.m_idProperty);
        // Ids must be unique per goal, not per class, so two classes with the same goal share one
        // set of numbers. Classes whose goal has the value 0 take no part.
        if (static_cast<int>(prefabClass.m_goal) != 0 && idDecl != nullptr &&
            idDecl->m_type == PropertyType::Int)
        {
            const int id = object.Int(idDecl->m_name);
            // An existing entry is not replaced: if Tiled objects 12 and 20 both have id 3, the
            // error is put on 20 and names 12.
            const auto [it, added] = idsByGoal[static_cast<int>(prefabClass.m_goal)].emplace(id, object.m_id);
            if (!added)
            {
                report.Error(object.m_id, idDecl->m_name,
                             "id " + std::to_string(id) + " is already used by object " +
                                 std::to_string(it->second));
            }
        }
        // Both checks are optional. The first sees the object alone, the second also the whole
        // file, which is complete by now.
        if (prefabClass.m_check)
        {
            prefabClass.m_check(object, report);
        }
        if (prefabClass.m_checkInLevel)
        {
            prefabClass.m_checkInLevel(object, file, report);
        }
    }
    for (const PrefabClass& prefabClass : registry.Classes())
    {
        // The loop runs over the registry's classes rather than the counts, so a class with no
        // object at all gives 0 here and can still miss its minimum.
        const int count = counts[prefabClass.m_name];
        if (count < prefabClass.m_minCount || count > prefabClass.m_maxCount)
        {
            const bool few = count < prefabClass.m_minCount;
            report.Error(0, "",
                         "has " + std::to_string(count) + " " + prefabClass.m_name + " object(s), " +
                             (few ? "needs at least " + std::to_string(prefabClass.m_minCount)
                                  : "may have at most " + std::to_string(prefabClass.m_maxCount)));
        }
    }
    // The tolerance absorbs the rounding of float points: ten objects of 0.1 add up to about
    // 1.000000015, which matches a total of 1.
    if (std::fabs(points - file.m_levelData.m_totalPoints) > 1e-6)
    {
        report.Error(0, "totalPoints",
                     "is " + std::to_string(file.m_levelData.m_totalPoints) + ", the objects placed give " +
                         std::to_string(static_cast<long long>(std::llround(points))));
    }
    // Portals were counted by goal, not by class name, so each class with that goal adds to this
    // number.
    if (portals != file.m_levelData.m_portalsTotal)
    {
        report.Error(0, "portalsTotal",
                     "is " + std::to_string(file.m_levelData.m_portalsTotal) + ", the level has " +
                         std::to_string(portals) + " portal(s)");
    }
}

} // namespace Gribo
