// Every text reader of the menus and of the help panels, given a damaged file: one clear line
// naming the file, and the reader's fallback (nothing half-read), never a crash.
#include "game/feel/help_texts.h"
#include "game/menus/characters_texts.h"
#include "game/menus/credits.h"
#include "game/menus/settings_texts.h"

#include "engine/platform/content_folder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// What a reader made of a file: its problems and whether anything of the file was kept.
struct Outcome
{
    // At most one entry for the help reader, whose single error string is wrapped into this list;
    // the other readers hand over their own list.
    std::vector<std::string> m_errors;
    // Each reader decides this from its own result: pages, titles or steps left in it after the
    // load.
    bool m_keptSomething = false;
};

struct Reader
{
    // Serves three purposes: the name of the damaged file under "texts/", the text its error line
    // must contain, and the first half of the case name.
    const char* m_file;
    // Takes the whole temporary folder and not a path, because the help reader finds its file
    // through the content folder.
    std::function<Outcome(const testing_support::TempDir&)> m_read;
};

const Reader kReaders[] = {
    {"credits.json",
     [](const testing_support::TempDir& dir) {
         Gribo::CreditsLoad load = Gribo::LoadCredits(dir.File("texts/credits.json"));
         return Outcome{load.m_errors, !load.m_credits.m_data().empty()};
     }},
    {"characters.json",
     [](const testing_support::TempDir& dir) {
         Gribo::CharactersTextsLoad load = Gribo::LoadCharactersTexts(dir.File("texts/characters.json"));
         const auto& texts = load.m_texts;
         // Two places can hold half-read data here, the list of texts and the default text, so
         // both must be empty.
         return Outcome{load.m_errors, !texts.p_allTexts().empty() || !texts.p_defaultText().m_title.empty()};
     }},
    {"settings.json",
     [](const testing_support::TempDir& dir) {
         Gribo::SettingsTextsLoad load = Gribo::LoadSettingsTexts(dir.File("texts/settings.json"));
         return Outcome{load.m_errors, !load.m_texts.m_subTitle().empty()};
     }},
    {"help_lesson.json",
     [](const testing_support::TempDir& dir) {
         // LoadHelpTexts takes a name and looks it up in the content folder, so that folder is
         // switched for this one call. It is put back before any check runs; left switched,
         // ShippedFilesReadWhole would search the temporary folder.
         const std::string before = engine::ContentFolder();
         engine::SetContentFolder(dir.Path());
         Gribo::feel::HelpTexts texts = Gribo::feel::LoadHelpTexts("lesson");
         engine::SetContentFolder(before);
         std::vector<std::string> errors;
         // A silent reader gives an empty list, which then fails the check for exactly one error.
         if (!texts.m_error.empty())
         {
             errors.push_back(texts.m_error);
         }
         return Outcome{errors, !texts.m_steps.empty()};
     }},
};

struct Damage
{
    const char* m_name;
    // A std::string and not a char pointer, since the binary junk holds zero bytes that would end
    // a C string early. Its explicit length of 16 covers the 8 bytes up to the second line feed,
    // the three zeros and carriage return, and the four letters.
    std::string m_bytes;
    const char* m_message;
};

// The first three rows do not parse at all. The last three are valid JSON whose top level is not
// an object, so they reach a later check and expect its message.
const Damage kDamages[] = {
    {"empty", "", "not valid JSON"},
    {"cut short", R"({"pages": [{"title": "A")", "not valid JSON"},
    {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not valid JSON"},
    {"a list", R"([{"title": "A"}])", "must hold one object"},
    {"a number", "42", "must hold one object"},
    {"null", "null", "must hold one object"},
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to describe the parameter of a
// failed case; without it the struct would be printed as raw bytes.
void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << reader.m_file;
}

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.m_name;
}

// Combine pairs each reader with each damage, 4 x 6 = 24 cases, so a new row in either table is
// tested against the whole of the other.
class DamagedTextFileTest : public ::testing::TestWithParam<std::tuple<Reader, Damage>>
{};

TEST_P(DamagedTextFileTest, GivesOneLineNamingTheFileAndKeepsNothing)
{
    const auto& [reader, damage] = GetParam();
    testing_support::TempDir dir;
    // An ofstream does not create folders; without this the write would fail silently and the
    // reader would meet a missing file instead of a damaged one.
    std::filesystem::create_directory(dir.File("texts"));
    // Binary mode keeps line feeds from being translated on Windows. The stream is a temporary, so
    // it is flushed and closed at the end of this statement, before the reader opens the file.
    std::ofstream(dir.File(std::string("texts/") + reader.m_file), std::ios::binary) << damage.m_bytes;
    const Outcome outcome = reader.m_read(dir);
    // Must be an ASSERT, as the next checks index the first error.
    ASSERT_EQ(outcome.m_errors.size(), 1u) << ::testing::PrintToString(outcome.m_errors);
    EXPECT_NE(outcome.m_errors[0].find(reader.m_file), std::string::npos) << outcome.m_errors[0];
    EXPECT_NE(outcome.m_errors[0].find(damage.m_message), std::string::npos) << outcome.m_errors[0];
    EXPECT_FALSE(outcome.m_keptSomething);
}

// Test names may hold only letters, digits and underscores, and must be unique. "credits.json"
// with "cut short" becomes "credits_json_cut_short".
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Reader, Damage>>& info)
{
    std::string name = std::string(std::get<0>(info.param).m_file) + "_" + std::get<1>(info.param).m_name;
    for (char& c : name)
    {
        // The cast matters because isalnum is undefined for negative char values.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTextFileTest,
                         ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kDamages)),
                         CaseName);

// The help panel shows all its steps or none; a wrong field names itself.
struct BrokenHelp
{
    const char* m_reason;
    const char* m_content;
    // The text after the file prefix, compared whole, so a changed wording or a second problem in
    // the line fails the case.
    const char* m_message;
};

void PrintTo(const BrokenHelp& c, std::ostream* out)
{
    *out << c.m_reason;
}

class BrokenHelpTest : public ::testing::TestWithParam<BrokenHelp>
{};

TEST_P(BrokenHelpTest, NamesTheFieldAndShowsNoStep)
{
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir.File("texts"));
    std::ofstream(dir.File("texts/help_lesson.json")) << GetParam().m_content;
    const std::string before = engine::ContentFolder();
    engine::SetContentFolder(dir.Path());
    const Gribo::feel::HelpTexts texts = Gribo::feel::LoadHelpTexts("lesson");
    engine::SetContentFolder(before);
    // The message names the file relative to "content/", even though the folder in use here is a
    // temporary one.
    EXPECT_EQ(texts.m_error, std::string("content/texts/help_lesson.json: ") + GetParam().m_message);
    EXPECT_TRUE(texts.m_steps.empty());
}

// Indexes in messages count from zero: in ["a", 2] the number is steps[1]. The last two rows each
// hold a readable step "a", yet the test still expects no steps.
const BrokenHelp kBrokenHelps[] = {
    {"no steps", R"({})", "steps: must be an array of 1 to 3 texts"},
    {"no step in the list", R"({"steps": []})", "steps: must be an array of 1 to 3 texts"},
    {"four steps", R"({"steps": ["a", "b", "c", "d"]})", "steps: must be an array of 1 to 3 texts"},
    {"steps not a list", R"({"steps": "a"})", "steps: must be an array of strings"},
    {"a step that is a number", R"({"steps": ["a", 2]})", "steps[1]: must be a string"},
    {"a misspelt field", R"({"steps": ["a"], "stpes": ["b"]})", "stpes: is not a known field"},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenHelpTest, ::testing::ValuesIn(kBrokenHelps));

// Switches no folder, so it reads from the content folder in force when the test runs.
TEST(HelpTextsTest, ShippedFilesReadWhole)
{
    for (const char* name : {"first_roll", "harvest_meadow"})
    {
        const Gribo::feel::HelpTexts texts = Gribo::feel::LoadHelpTexts(name);
        EXPECT_EQ(texts.m_error, "") << name;
        EXPECT_FALSE(texts.m_steps.empty()) << name;
    }
}

} // namespace
