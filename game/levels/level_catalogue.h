// Every level file of the content folder, read and checked once at start. Good levels have a
// shared LevelData and a registered scene; a refused one keeps its report for the flow to show
// and is never registered, so nothing ever starts a broken level.
#pragma once

#include "game/levels/level_file.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneRegistry;
} // namespace engine

namespace Gribo {

class PrefabRegistry;

class LevelCatalogue
{
public:
    struct Entry
    {
        int m_number = -1; ///< LevelData level (save key; shown to the player as one more); -1 when unread
        std::string m_sceneName;
        std::string m_path;
        std::shared_ptr<const LevelData> m_levelData; ///< null when refused
        std::shared_ptr<const LevelFile> m_file;      ///< null when refused
        std::string m_refusal;                        ///< the report; empty when the file is good
    };

    /// Reads and checks every "*.tmj" of the folder, in name order.
    void Scan(const std::string& folder, const PrefabRegistry& registry);
    /// Reads and checks one file and adds it (tests and tools).
    const Entry& AddFile(const std::string& path, const PrefabRegistry& registry);

    const LevelData* FindByNumber(int level) const;
    const LevelData* FindBySceneName(const std::string& sceneName) const;
    const LevelFile* FileOf(const std::string& sceneName) const;
    const std::vector<Entry>& Entries() const { return _entries; }
    /// The report of a refused level of that scene name; nullopt when it is good or unknown.
    std::optional<std::string> RefusalOf(const std::string& sceneName) const;

    /// Registers a builder for every good level; a level whose scene name another scene already
    /// has is refused instead. Logs every refusal.
    void RegisterScenes(engine::SceneRegistry& scenes, const PrefabRegistry& registry);

private:
    void Refuse(Entry& entry, const std::string& line);
    std::vector<Entry> _entries;
};

/// The folder the shipped level files are read from.
std::string LevelContentFolder();

/// Checks the files without building anything; writes each file's verdict and report to out.
/// Returns the exit code of `gribo --check-level`: 0 when every file is good, 1 otherwise.
int CheckLevelFiles(const std::vector<std::string>& files, std::ostream& out);
int CheckLevelFiles(const std::vector<std::string>& files, const PrefabRegistry& registry, std::ostream& out);

} // namespace Gribo
