// What ships in content/levels agrees with the game's prefab classes: every level passes its
// checks and gets its scene, and the editor's project files and the format's reference in
// docs/levels.md are what the registry makes. Set GRIBO_UPDATE_LEVEL_FILES=1 to rewrite the
// generated files instead of comparing them.
#include "game/levels/level_catalogue.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reference.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_project.h"

#include "tests/game/levels/level_test_prefabs.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace levels_test {
namespace {

// Both paths start from the source folder fixed at compile time, so the tests read, and in update
// mode write, the source tree whatever the working directory is.
const std::string kLevels = std::string(GRIBO_SOURCE_DIR) + "/content/levels";
const std::string kDocs = std::string(GRIBO_SOURCE_DIR) + "/docs/levels.md";

// Only the exact value "1" turns updating on; an unset variable, "0" or "true" leaves the files
// untouched.
bool Updating()
{
    const char* update = std::getenv("GRIBO_UPDATE_LEVEL_FILES");
    return update != nullptr && std::string(update) == "1";
}

Gribo::PrefabRegistry GameRegistry()
{
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    return registry;
}

// An update run writes first and then still compares, so it also fails if the text could not be
// written.
void ExpectFileIs(const std::string& path, const std::string& expected)
{
    if (Updating())
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // ReadText opens the same path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << expected;
    }
    EXPECT_EQ(ReadText(path), expected) << path
                                        << " is not what the prefab classes make: run the game tests with "
                                           "GRIBO_UPDATE_LEVEL_FILES=1 and commit the result";
}

TEST(ShippedLevelsTest, EveryLevelFilePassesAndGetsItsScene)
{
    std::vector<std::string> files;
    // The iterator does not go into subfolders, so only .tmj files directly in the levels folder
    // are checked.
    for (const auto& item : std::filesystem::directory_iterator(kLevels))
    {
        if (item.path().extension() == ".tmj")
        {
            files.push_back(item.path().string());
        }
    }
    // Without this, an empty folder would leave no level to check.
    ASSERT_FALSE(files.empty());
    std::ostringstream report;
    EXPECT_EQ(Gribo::CheckLevelFiles(files, report), 0) << report.str();

    testing_support::HeadlessGame game;
    const auto* catalogue =
        game.Engine().GetAssets().Find<Gribo::LevelCatalogue>(Gribo::kLevelCatalogueAsset);
    ASSERT_NE(catalogue, nullptr);
    const Gribo::LevelData* first = catalogue->FindByNumber(0);
    ASSERT_NE(first, nullptr) << "the first level is number 0";
    // This follows the link from a catalogue entry to a scene registered in a started game, which
    // the file check above does not start.
    EXPECT_NE(game.Engine().GetSceneRegistry().Find(first->p_sceneName()), nullptr);
}

TEST(ShippedLevelsTest, EditorProjectFilesAreWhatTheClassesMake)
{
    const Gribo::PrefabRegistry registry = GameRegistry();
    const std::vector<Gribo::TiledFileClasses> files = Gribo::GameTiledFiles(registry);
    ExpectFileIs(kLevels + "/" + Gribo::kTiledProjectFile, Gribo::TiledProjectText(files));
    ExpectFileIs(kLevels + "/" + Gribo::kTiledObjectTypesFile, Gribo::TiledObjectTypesText(files));
}

TEST(ShippedLevelsTest, FormatReferenceIsWhatTheClassesMake)
{
    const std::string docs = ReadText(kDocs);
    const size_t begin = docs.find(Gribo::kReferenceBegin);
    const size_t end = docs.find(Gribo::kReferenceEnd);
    ASSERT_NE(begin, std::string::npos) << kDocs << " lacks its reference markers";
    ASSERT_NE(end, std::string::npos) << kDocs << " lacks its reference markers";
    // Steps past the end marker and one more character, the line break after it, so that the text
    // which follows starts on its own line.
    const size_t afterEnd = end + std::string(Gribo::kReferenceEnd).size() + 1;
    const std::string expected = Gribo::LevelReferenceMarkdown(GameRegistry());
    if (Updating())
    {
        // The new text replaces the old span with both markers, so the generated reference has to
        // bring its own markers for the next run to find. If the file ends right at the marker,
        // afterEnd is size + 1, and substr would throw without the min.
        std::ofstream(kDocs, std::ios::binary | std::ios::trunc)
            << docs.substr(0, begin) << expected << docs.substr(std::min(afterEnd, docs.size()));
    }
    // begin still holds after a rewrite, because the text before it was written back unchanged.
    EXPECT_EQ(ReadText(kDocs).substr(begin, expected.size()), expected)
        << "run the game tests with GRIBO_UPDATE_LEVEL_FILES=1 and commit docs/levels.md";
}

} // namespace
} // namespace levels_test
