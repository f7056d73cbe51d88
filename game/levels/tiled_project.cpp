/*
 * Generates the two JSON files the Tiled editor reads, from the property declarations the loaders
 * use. GameTiledFiles lists the kinds of map, the text functions walk that list to build JSON in
 * memory, and WriteTiledProjectFiles saves the results. Enum names link the parts: a member names
 * its enum through TiledEnumName, the same function that names the enum's own entry. The ordered
 * JSON type keeps keys in the order they are assigned, so the same classes give the same text.
 */
#include "game/levels/tiled_project.h"

#include "game/levels/level_reader.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_properties.h"
#include "game/map/map_file.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Gribo {
namespace {

using Json = nlohmann::ordered_json;

// A steady colour per class name, so objects of one class look alike in the editor.
std::string ClassColor(const std::string& name)
{
    // An FNV-1a hash with unsigned wrap-around. The cast to unsigned char keeps the colour the
    // same whether char is signed or not.
    unsigned hash = 2166136261u;
    for (char c : name)
    {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const auto channel = [&](int shift) {
        // Maps a byte to the range 0.35 to 0.95: 0 gives 0.35 and 255 gives 0.95, so no channel is
        // fully dark or fully bright.
        return 0.35f + 0.6f * static_cast<float>((hash >> shift) & 0xFF) / 255.0f;
    };
    return TiledColorText(engine::Color(channel(0), channel(8), channel(16), 1.0f));
}

Json Member(const std::string& className, const PropertyDecl& decl)
{
    Json member;
    member["name"] = decl.m_name;
    if (decl.m_type == PropertyType::Enum)
    {
        member["propertytype"] = TiledEnumName(className, decl);
    }
    member["type"] = TiledTypeName(decl.m_type);
    // TiledValue returns the unordered JSON type; its text is parsed again to get the ordered one.
    member["value"] = Json::parse(TiledValue(decl.m_default).dump());
    return member;
}

Json Members(const std::string& className, const std::vector<PropertyDecl>& decls)
{
    Json members = Json::array();
    for (const PropertyDecl& decl : decls)
    {
        members.push_back(Member(className, decl));
    }
    return members;
}

void AddEnums(const std::string& className, const std::vector<PropertyDecl>& decls, Json& types, int& nextId)
{
    for (const PropertyDecl& decl : decls)
    {
        if (decl.m_type != PropertyType::Enum)
        {
            continue;
        }
        const std::string name = TiledEnumName(className, decl);
        bool known = false;
        for (const Json& type : types)
        {
            // An enum is written once per name, with the values of the first declaration, so
            // declarations sharing a name must list the same values.
            known = known || type["name"] == name;
        }
        if (known)
        {
            continue;
        }
        Json type;
        type["id"] = nextId++;
        type["name"] = name;
        type["storageType"] = "string";
        type["type"] = "enum";
        type["values"] = decl.m_enumValues;
        type["valuesAsFlags"] = false;
        types.push_back(type);
    }
}

Json ClassType(const std::string& name, const std::vector<PropertyDecl>& decls, const char* useAs, int id)
{
    Json type;
    type["color"] = ClassColor(name);
    type["id"] = id;
    type["members"] = Members(name, decls);
    type["name"] = name;
    type["type"] = "class";
    type["useAs"] = Json::array({useAs});
    return type;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a write that fails at the end,
    // such as on a full disk.
    out.close();
    if (!out)
    {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

std::vector<TiledFileClasses> GameTiledFiles(const PrefabRegistry& levels)
{
    // The entries hold pointers, so the level registry must outlive the list.
    return {
        TiledFileClasses{kLevelMapClass, &MapPropertyDecls(), &levels},
        TiledFileClasses{kMapFileClass, &MapFilePropertyDecls(), &MapPrefabs()},
    };
}

std::string TiledProjectText(std::span<const TiledFileClasses> files)
{
    Json types = Json::array();
    int nextId = 1;
    for (const TiledFileClasses& file : files)
    {
        // All enums come before the classes that use them and share one id counter with them:
        // after 3 enums, ids 1 to 3, the first class gets 4.
        AddEnums(file.m_mapClass, *file.m_mapProperties, types, nextId);
        for (const PrefabClass& prefabClass : file.m_objects->Classes())
        {
            AddEnums(prefabClass.m_name, prefabClass.m_properties, types, nextId);
        }
    }
    for (const TiledFileClasses& file : files)
    {
        types.push_back(ClassType(file.m_mapClass, *file.m_mapProperties, "map", nextId++));
        for (const PrefabClass& prefabClass : file.m_objects->Classes())
        {
            types.push_back(ClassType(prefabClass.m_name, prefabClass.m_properties, "object", nextId++));
        }
    }
    Json project;
    project["automappingRulesFile"] = "";
    project["commands"] = Json::array();
    project["extensionsPath"] = "extensions";
    project["folders"] = Json::array({"."});
    project["objectTypesFile"] = kTiledObjectTypesFile;
    project["propertyTypes"] = types;
    return project.dump(4) + "\n";
}

std::string TiledObjectTypesText(std::span<const TiledFileClasses> files)
{
    Json objectTypes = Json::array();
    for (const TiledFileClasses& file : files)
    {
        // No map classes, enums or ids here: this list serves objects alone.
        for (const PrefabClass& prefabClass : file.m_objects->Classes())
        {
            Json type;
            type["color"] = ClassColor(prefabClass.m_name);
            type["name"] = prefabClass.m_name;
            type["properties"] = Members(prefabClass.m_name, prefabClass.m_properties);
            objectTypes.push_back(type);
        }
    }
    return objectTypes.dump(4) + "\n";
}

bool WriteTiledProjectFiles(const std::string& folder, const PrefabRegistry& levels, std::string& error)
{
    const std::vector<TiledFileClasses> files = GameTiledFiles(levels);
    // A failed first write skips the second; a failed second leaves the project file written.
    return WriteText(folder + "/" + kTiledProjectFile, TiledProjectText(files), error) &&
           WriteText(folder + "/" + kTiledObjectTypesFile, TiledObjectTypesText(files), error);
}

} // namespace Gribo
