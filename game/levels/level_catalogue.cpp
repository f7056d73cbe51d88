/*
 * Turns level files into entries that are either good, holding the parsed file and its data, or
 * refused, holding a report and null pointers. Scan passes each path to AddFile, which reads it
 * and compares it with the good entries before it. RegisterScenes comes after that: it checks the
 * names against scenes already registered and hands over a builder for each level still good.
 * CheckLevelFiles goes through the same AddFile but only prints the verdicts.
 */
#include "game/levels/level_catalogue.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/content_folder.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/map/map_file.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace Gribo {

std::string LevelContentFolder()
{
    return engine::ContentPath("levels");
}

void LevelCatalogue::Scan(const std::string& folder, const PrefabRegistry& registry)
{
    std::vector<std::string> paths;
    std::error_code error;
    // Given an error code, a folder that cannot be opened yields no items instead of throwing, and
    // the failure is logged below.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
    {
        if (item.path().extension() == ".tmj")
        {
            paths.push_back(item.path().string());
        }
    }
    if (error)
    {
        engine::LogError("levels", folder, "the level folder cannot be read: %s", error.message().c_str());
    }
    // Directory order is unspecified, and AddFile lets the earlier file keep a disputed number or
    // name. Sorted, "a.tmj" wins over "b.tmj" on every machine.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        AddFile(path, registry);
    }
}

// The returned reference lasts until the next AddFile, which may move the entries.
const LevelCatalogue::Entry& LevelCatalogue::AddFile(const std::string& path, const PrefabRegistry& registry)
{
    LevelReadResult read = ReadLevelFile(path, registry);
    // Added before the checks, with number and scene name filled in, so that RefusalOf can find a
    // refused file by its name.
    Entry& entry = _entries.emplace_back();
    entry.m_path = path;
    entry.m_number = read.m_level;
    entry.m_sceneName = read.m_sceneName;
    if (!read.m_report.Ok())
    {
        entry.m_refusal = read.m_report.Text();
        return entry;
    }
    entry.m_file = read.m_file;
    entry.m_levelData = std::make_shared<const LevelData>(read.m_file->m_levelData);
    for (const Entry& other : _entries)
    {
        // The new entry is already in the list and would clash with itself. Refused entries hold
        // no claim on a number or name. The loop runs on after a clash, so a number taken by one
        // file and a name taken by another give two lines.
        if (&other == &entry || !other.m_levelData)
        {
            continue;
        }
        if (other.m_number == entry.m_number)
        {
            Refuse(entry, path + ": map property 'level': " + std::to_string(entry.m_number) +
                              " is already the number of " + other.m_path);
        }
        else if (other.m_sceneName == entry.m_sceneName)
        {
            Refuse(entry, path + ": map property 'sceneName': '" + entry.m_sceneName +
                              "' is already the scene of " + other.m_path);
        }
    }
    return entry;
}

// Dropping both pointers is what hides the entry from FindByNumber and FileOf; lines add up in the
// report.
void LevelCatalogue::Refuse(Entry& entry, const std::string& line)
{
    entry.m_refusal += line + "\n";
    entry.m_levelData.reset();
    entry.m_file.reset();
}

const LevelData* LevelCatalogue::FindByNumber(int level) const
{
    const auto it = std::find_if(_entries.begin(), _entries.end(), [level](const Entry& entry) {
        return entry.m_levelData && entry.m_number == level;
    });
    return it == _entries.end() ? nullptr : it->m_levelData.get();
}

const LevelData* LevelCatalogue::FindBySceneName(const std::string& sceneName) const
{
    const LevelFile* file = FileOf(sceneName);
    if (file == nullptr)
    {
        return nullptr;
    }
    return FindByNumber(file->m_levelData.m_level);
}

const LevelFile* LevelCatalogue::FileOf(const std::string& sceneName) const
{
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.m_file && entry.m_sceneName == sceneName;
    });
    return it == _entries.end() ? nullptr : it->m_file.get();
}

std::optional<std::string> LevelCatalogue::RefusalOf(const std::string& sceneName) const
{
    if (FileOf(sceneName) != nullptr)
    {
        return std::nullopt; // a later copy claiming the name does not make the good level refused
    }
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return !entry.m_refusal.empty() && entry.m_sceneName == sceneName;
    });
    return it == _entries.end() ? std::nullopt : std::optional<std::string>(it->m_refusal);
}

void LevelCatalogue::RegisterScenes(engine::SceneRegistry& scenes, const PrefabRegistry& registry)
{
    for (Entry& entry : _entries)
    {
        if (entry.m_file && scenes.Find(entry.m_sceneName) != nullptr)
        {
            Refuse(entry, entry.m_path + ": map property 'sceneName': '" + entry.m_sceneName +
                              "' is the name of another scene of the game");
        }
        // Tested again rather than in an else, so a level refused just above is logged too.
        if (!entry.m_file)
        {
            engine::LogError("levels", entry.m_path, "refused:\n%s", entry.m_refusal.c_str());
            continue;
        }
        // The builder keeps its own share of the file, so the file outlives the catalogue if need
        // be. The prefab registry is held by reference and must outlive the registered scenes.
        std::shared_ptr<const LevelFile> file = entry.m_file;
        scenes.Register(entry.m_sceneName,
                        [file, &registry](engine::Scene& scene) { BuildLevelScene(scene, *file, registry); });
    }
}

int CheckLevelFiles(const std::vector<std::string>& files, const PrefabRegistry& registry, std::ostream& out)
{
    LevelCatalogue catalogue;
    bool allGood = true;
    for (const std::string& path : files)
    {
        // The world map is checked by its own rules.
        if (IsMapFilePath(path))
        {
            // The call stands left of && so that a map is still checked after an earlier failure.
            allGood = CheckMapFile(path, out) && allGood;
            continue;
        }
        catalogue.AddFile(path, registry);
    }
    for (const LevelCatalogue::Entry& entry : catalogue.Entries())
    {
        if (entry.m_refusal.empty())
        {
            out << entry.m_path << ": ok (level " << entry.m_number + 1 << ", scene '" << entry.m_sceneName
                << "')\n";
        }
        else
        {
            out << entry.m_refusal;
            allGood = false;
        }
    }
    return allGood ? 0 : 1;
}

} // namespace Gribo
