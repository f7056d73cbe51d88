// The catalogue of level files: good levels are found by number and scene name and get a scene;
// broken ones keep their report, are logged and never registered; the check command's verdict.
#include "game/levels/level_catalogue.h"

#include "engine/core/scene.h"
#include "tests/game/levels/level_test_prefabs.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levels_test {
namespace {

using Json = nlohmann::json;

// A copy of the fixture in folder with its number and scene changed (and its tileset found again).
std::string WriteLevel(const testing_support::TempDir& folder, const std::string& name, int number,
                       const std::string& sceneName, bool broken = false)
{
    Json map = Json::parse(ReadText(FixturePath()));
    for (Json& property : map["properties"])
    {
        if (property["name"] == "level")
        {
            property["value"] = number;
        }
        if (property["name"] == "sceneName")
        {
            property["value"] = sceneName;
        }
        // The fixture's objects add up to 3 points, so 99 contradicts them while the file stays
        // valid JSON: the refusal comes from the level's content.
        if (broken && property["name"] == "totalPoints")
        {
            property["value"] = 99;
        }
    }
    // The copy lives in the temporary folder, where the fixture's own tileset path would lead
    // nowhere; an absolute path works from any folder.
    map["tilesets"][0]["source"] = std::string(GRIBO_SOURCE_DIR) + "/content/levels/bricks.tsj";
    const std::string path = folder.File(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller reads it.
    std::ofstream(path) << map.dump();
    return path;
}

class LevelCatalogueTest : public ::testing::Test
{
protected:
    testing_support::TempDir folder;
    Gribo::PrefabRegistry registry = MakeTestRegistry();
    testing_support::LogCapture logs;
};

TEST_F(LevelCatalogueTest, GoodLevelsAreFoundAndRegisteredBrokenOnesRefused)
{
    // The files are taken in name order, so level01 keeps number 0 and scene Level01; level03 then
    // clashes by number and level04 by scene name, though each would be good by itself.
    WriteLevel(folder, "level01.tmj", 0, "Level01");
    WriteLevel(folder, "level02.tmj", 1, "Level02", true);
    WriteLevel(folder, "level03.tmj", 0, "Level03");
    WriteLevel(folder, "level04.tmj", 3, "Level01");
    WriteLevel(folder, "level05.tmj", 4, "Map");
    std::ofstream(folder.File("notes.txt")) << "not a level";

    Gribo::LevelCatalogue catalogue;
    catalogue.Scan(folder.Path(), registry);
    engine::SceneRegistry scenes;
    // Registered before the catalogue's scenes, so that level05, whose number is free, finds its
    // scene name taken.
    scenes.Register("Map", [](engine::Scene&) {});
    catalogue.RegisterScenes(scenes, registry);

    ASSERT_EQ(catalogue.Entries().size(), 5u) << "only .tmj files, in name order";
    const Gribo::LevelData* first = catalogue.FindByNumber(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->p_sceneName(), "Level01");
    EXPECT_EQ(catalogue.FindBySceneName("Level01"), first);
    EXPECT_NE(scenes.Find("Level01"), nullptr);

    struct Refused
    {
        const char* scene;
        const char* message;
    };
    const Refused refused[] = {
        {"Level02", "map property 'totalPoints': is 99"},
        {"Level03", "map property 'level': 0 is already the number of"},
        {"Map", "is the name of another scene of the game"},
    };
    for (const Refused& level : refused)
    {
        const std::optional<std::string> report = catalogue.RefusalOf(level.scene);
        ASSERT_TRUE(report.has_value()) << level.scene;
        EXPECT_NE(report->find(level.message), std::string::npos) << *report;
        EXPECT_EQ(catalogue.FindBySceneName(level.scene), nullptr) << level.scene;
        EXPECT_LOG(logs, "levels", level.message);
    }
    EXPECT_EQ(scenes.Find("Level02"), nullptr) << "a broken level gets no scene";
    EXPECT_EQ(scenes.Find("Level03"), nullptr);
    // level04 asked for the scene name of a good level, and RefusalOf gives nothing for that name,
    // so its reason is read from the entry itself: index 3 is level04.tmj in name order.
    EXPECT_EQ(catalogue.Entries()[3].m_refusal.find("'sceneName': 'Level01' is already the scene of") !=
                  std::string::npos,
              true)
        << catalogue.Entries()[3].m_refusal;
    EXPECT_FALSE(catalogue.RefusalOf("Level01").has_value()) << "the good level of that name is not refused";
    // Number 1 was claimed by the broken level02 alone, so nothing answers to it.
    EXPECT_EQ(catalogue.FindByNumber(1), nullptr);
}

TEST_F(LevelCatalogueTest, CheckCommandGivesOneVerdictPerFileAndTheExitCode)
{
    const std::string good = WriteLevel(folder, "good.tmj", 0, "Level01");
    const std::string broken = WriteLevel(folder, "broken.tmj", 1, "Level02", true);

    std::ostringstream allGood;
    EXPECT_EQ(Gribo::CheckLevelFiles({good}, registry, allGood), 0);
    // The file counts levels from 0 and the verdict prints them from 1: the 0 written above comes
    // out as level 1.
    EXPECT_EQ(allGood.str(), good + ": ok (level 1, scene 'Level01')\n");

    std::ostringstream mixed;
    // A single refused file is enough for exit code 1, and the unreadable file after it still gets
    // its line, so the command does not stop at the first failure.
    EXPECT_EQ(Gribo::CheckLevelFiles({good, broken, folder.File("missing.tmj")}, registry, mixed), 1);
    EXPECT_NE(mixed.str().find(broken + ": map property 'totalPoints'"), std::string::npos) << mixed.str();
    EXPECT_NE(mixed.str().find(folder.File("missing.tmj") + ": cannot be read"), std::string::npos)
        << mixed.str();
}

} // namespace
} // namespace levels_test
