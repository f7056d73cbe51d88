// The menus' text files: the shipped ones load cleanly and credit honestly; damaged ones are
// reported field by field and keep what could be read.
#include "game/menus/credits.h"
#include "game/menus/settings_texts.h"

#include "engine/platform/web_link.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Ends each line with a line feed and gives "" for no errors. Comparing the result with one whole
// line therefore also proves that there was no second error.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
    {
        all += line + "\n";
    }
    return all;
}

TEST(MenuTextsTest, ShippedCreditsLoadCleanlyAndEveryLibraryPageLinksToTheWeb)
{
    // The path is built by joining adjacent literals, so GRIBO_SOURCE_DIR must be defined as a
    // quoted string.
    const Gribo::CreditsLoad load = Gribo::LoadCredits(GRIBO_SOURCE_DIR "/content/texts/credits.json");
    EXPECT_TRUE(load.m_errors.empty()) << Joined(load.m_errors);
    const auto& pages = load.m_credits.m_data();
    ASSERT_GE(pages.size(), 2u);
    // Starts at 1: the first page is not held to the licence and link rules. The assertion above
    // guarantees at least one page to check.
    for (size_t i = 1; i < pages.size(); ++i)
    {
        EXPECT_FALSE(pages[i].m_title().empty()) << "page " << i;
        // The fragment matches "Licence", "licence" and "License" alike.
        EXPECT_NE(pages[i].m_text().find("icen"), std::string::npos)
            << pages[i].m_title() << " names no licence";
        EXPECT_TRUE(engine::IsOpenableWebLink(pages[i].m_link())) << pages[i].m_title();
    }
}

TEST(MenuTextsTest, ShippedSettingsTitlesNameEveryPage)
{
    const Gribo::SettingsTextsLoad load =
        Gribo::LoadSettingsTexts(GRIBO_SOURCE_DIR "/content/texts/settings.json");
    EXPECT_TRUE(load.m_errors.empty()) << Joined(load.m_errors);
    // Compares the whole vector, so the order and number of titles count as well as their wording.
    EXPECT_EQ(load.m_texts.m_subTitle(),
              (std::vector<std::string>{"Sound", "Music", "Controls", "Keys", "Display"}));
}

struct BrokenCredits
{
    const char* m_reason;
    const char* m_content;
    // Looked for as a part of the joined errors, so other lines may stand beside it.
    const char* m_message;
    // Tells damage that costs a page from damage that costs only a field.
    size_t m_pagesKept;
};

void PrintTo(const BrokenCredits& c, std::ostream* out)
{
    *out << c.m_reason;
}

class BrokenCreditsTest : public ::testing::TestWithParam<BrokenCredits>
{};

TEST_P(BrokenCreditsTest, NamesTheFieldAndKeepsTheReadablePages)
{
    testing_support::TempDir dir;
    const std::string file = dir.File("credits.json");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the load.
    std::ofstream(file) << GetParam().m_content;
    const Gribo::CreditsLoad load = Gribo::LoadCredits(file);
    EXPECT_NE(Joined(load.m_errors).find(GetParam().m_message), std::string::npos) << Joined(load.m_errors);
    EXPECT_EQ(load.m_credits.m_data().size(), GetParam().m_pagesKept);
}

// A bad field spares its page: the numeric link is reported and both pages stay, giving 2. An
// entry that is no object has nothing to keep, so "A" is dropped and only page B remains, giving
// 1. An unknown field is reported but its page stays.
const BrokenCredits kBrokenCredits[] = {
    {"cut short", R"({"pages": [{"title": "A")", "credits.json: not valid JSON", 0},
    {"not an object", R"([1, 2])", "credits.json: must hold one object", 0},
    {"no pages", R"({})", "credits.json: pages: is missing", 0},
    {"a link that is a number keeps its page",
     R"({"pages": [{"title": "A", "text": "a", "link": 7}, {"title": "B", "text": "b", "link": ""}]})",
     "credits.json: pages[0].link: must be a string", 2},
    {"a page that is not an object is left out",
     R"({"pages": ["A", {"title": "B", "text": "b", "link": ""}]})",
     "credits.json: pages[0]: must be an object", 1},
    {"a misspelt field", R"({"pages": [{"title": "A", "text": "a", "link": "", "lnik": ""}]})",
     "credits.json: pages[0].lnik: is not a known field", 1},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenCreditsTest, ::testing::ValuesIn(kBrokenCredits));

TEST(MenuTextsTest, MissingCreditsFileIsReportedAndGivesNoPages)
{
    testing_support::TempDir dir;
    const Gribo::CreditsLoad load = Gribo::LoadCredits(dir.File("credits.json"));
    // An absent file has its own message, distinct from the one for content that does not parse.
    EXPECT_EQ(Joined(load.m_errors), "credits.json: cannot be read\n");
    EXPECT_TRUE(load.m_credits.m_data().empty());
}

TEST(MenuTextsTest, SettingsTitleThatIsNotTextKeepsItsPlace)
{
    testing_support::TempDir dir;
    const std::string file = dir.File("settings.json");
    std::ofstream(file) << R"({"pageTitles": ["Sound", 3, "Music"]})";
    const Gribo::SettingsTextsLoad load = Gribo::LoadSettingsTexts(file);
    EXPECT_EQ(Joined(load.m_errors), "settings.json: pageTitles[1]: must be a string\n");
    // The unreadable title becomes an empty string instead of being removed, so "Music" stays at
    // index 2 and later titles do not shift onto the wrong page.
    EXPECT_EQ(load.m_texts.m_subTitle(), (std::vector<std::string>{"Sound", "", "Music"}));
}

} // namespace
