// The about screen headless: page wrap, the page kept between openings, and which web links the
// link button hands to the device.
#include "engine/core/asset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/flow/button_control.h"
#include "game/menus/credits.h"
#include "game/menus/ui_about.h"
#include "game/menus/ui_home.h"
#include "tests/game/menus/menu_walk.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo::menus_test {
namespace {

// The about screen is driven through MenuWalk: a test puts its own credits in place, boots to
// home, opens the screen, presses its buttons and reads the labels. UseCredits has to come before
// the boot, because the pages are read while the menus load. The link tests also swap the link
// opener for a recorder, so that they see which addresses would reach the device without opening
// one. The last test uses the shipped credits instead and measures their titles with the real
// fonts.
std::string Title(MenuWalk& walk)
{
    return walk.Ui("About/Card/SubTitle").GetComponent<engine::TextLabel>()->Text();
}

// Credits of the test's own, in place before "MainUI" reads them.
void UseCredits(MenuWalk& walk, std::vector<Credits::Data> pages)
{
    walk.Game().Engine().GetAssets().Add(kCreditsAssetName, std::make_unique<Credits>(std::move(pages)));
}

// With three pages the index goes from 0 back to 2, on to 0 and then to 1; the closing and
// reopening must leave it at 1.
TEST(AboutScreenTest, BackFromTheFirstPageShowsTheLastAndReopeningKeepsThePage)
{
    MenuWalk walk;
    UseCredits(walk, {{"One", "first", ""}, {"Two", "second", ""}, {"Three", "third", ""}});
    walk.BootToInteractiveHome();
    walk.OpenAbout();
    ASSERT_EQ(Title(walk), "One");

    walk.Press("About/Card/BtnPrev");
    walk.Game().Step();
    EXPECT_EQ(Title(walk), "Three");
    EXPECT_EQ(walk.Ui("About/Card/Text").GetComponent<engine::TextLabel>()->Text(), "third");
    walk.Press("About/Card/BtnNext");
    walk.Game().Step();
    EXPECT_EQ(Title(walk), "One") << "on from the last page shows the first";
    walk.Press("About/Card/BtnNext");
    walk.Game().Step();
    ASSERT_EQ(Title(walk), "Two");

    walk.CloseScreen("About");
    // Waits for both, the screen gone and home taking presses again, so that the second opening
    // starts from a settled home.
    ASSERT_TRUE(
        walk.Game().StepUntil([&] { return walk.Home().IsButtonInteractive() && !walk.Shown("About"); }));
    walk.OpenAbout();
    EXPECT_EQ(Title(walk), "Two");
    EXPECT_EQ(walk.About().CurrentIndex(), 1);
}

TEST(AboutScreenTest, TheLinkButtonStandsOnlyOnPagesWithALink)
{
    MenuWalk walk;
    UseCredits(walk, {{"One", "no link", ""}, {"Two", "a link", "https://example.org/"}});
    walk.BootToInteractiveHome();
    walk.OpenAbout();
    EXPECT_FALSE(walk.Shown("About/Card/BtnLink")) << "the first page has no link";
    // The back button does not depend on the link and stays on a page without one.
    EXPECT_TRUE(walk.Shown("About/Card/BtnBack"));

    walk.Press("About/Card/BtnNext");
    walk.Game().Step();
    EXPECT_TRUE(walk.Shown("About/Card/BtnLink"));
    walk.Press("About/Card/BtnPrev");
    walk.Game().Step();
    EXPECT_FALSE(walk.Shown("About/Card/BtnLink"));
}

// One row of the link table: an address, whether the opener should receive it, and the reason that
// names the row in a test report.
struct LinkCase
{
    const char* m_reason;
    const char* m_link;
    bool m_opened;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.m_reason;
}

class AboutLinkTest : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(AboutLinkTest, OnlyWebPagesReachTheDevice)
{
    MenuWalk walk;
    UseCredits(walk, {{"Page", "text", GetParam().m_link}});
    walk.BootToInteractiveHome();
    walk.OpenAbout();
    std::vector<std::string> opened;
    // Stands in for the device before the press and reports success, so a missing entry means that
    // the screen itself held the address back.
    walk.About().SetLinkOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    testing_support::LogCapture log;
    walk.Press("About/Card/BtnLink");
    walk.Game().Step();
    if (GetParam().m_opened)
    {
        // Compares the whole list: the opener is called exactly once, and the address arrives
        // unchanged, query part included.
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().m_link});
    }
    else
    {
        EXPECT_TRUE(opened.empty());
        EXPECT_LOG(log, "menus", "refused to open");
    }
}

// The refused rows fail in two ways: two have a scheme other than http or https, and two start as
// a good https address but hold a space or a line break, which a check of the beginning alone
// would let through.
const LinkCase kLinks[] = {
    {"a secure web page opens", "https://www.libsdl.org/", true},
    {"a plain web page opens", "http://example.org/credits?page=2", true},
    {"a local file is not a web page", "file:///etc/passwd", false},
    {"a script address is refused", "javascript:alert(1)", false},
    {"a command smuggled after a space is refused", "https://example.org/ ; rm -rf ~", false},
    {"a line break is refused", "https://example.org/\nxdg-open", false},
};

// Makes one test per row, numbered from 0 in the order of the table.
INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest, ::testing::ValuesIn(kLinks));

// An empty link is a normal page and not a refused address: even when the press gets through, the
// opener stays unused and no warning is logged.
TEST(AboutScreenTest, APageWithoutALinkOpensNothingAndSaysNothing)
{
    MenuWalk walk;
    UseCredits(walk, {{"Game", "about the game", ""}});
    walk.BootToInteractiveHome();
    walk.OpenAbout();
    bool opened = false;
    // The assignment is also the return value, so the opener notes the call and reports success in
    // one expression.
    walk.About().SetLinkOpener([&](std::string_view) { return opened = true; });
    testing_support::LogCapture log;
    EXPECT_FALSE(walk.Shown("About/Card/BtnLink"));
    // The press as the button's click would deliver it, had it been shown.
    walk.About().BtnLink(*walk.Ui("About/Card/BtnLink").GetComponent<ButtonControl>());
    walk.Game().Step();
    EXPECT_FALSE(opened);
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 0) << log.Dump();
}

// Laid out at the title's own size and box (canvas units), every shipped title takes one line.
TEST(AboutScreenTest, EveryShippedTitleFitsOnOneLine)
{
    // The real credits are wanted here, so UseCredits is left out.
    MenuWalk walk;
    walk.BootToInteractiveHome();
    walk.OpenAbout();
    engine::SceneObject& label = walk.Ui("About/Card/SubTitle");
    const engine::TextLabel& title = *label.GetComponent<engine::TextLabel>();
    const engine::Rect box = label.GetComponent<engine::RectTransform>()->LocalRect();
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.IsLoaded()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    engine::TextStyle style;
    style.m_font = title.m_font;
    style.m_pixelSize = title.m_fontSize;
    style.m_alignment = title.m_alignment;
    // Taken over with the font and size because it decides the result: with wrapping on, a title
    // wider than the box runs to a second line.
    style.m_wrap = title.m_wrap;
    std::vector<engine::PlacedGlyph> glyphs;
    const CreditsLoad credits = LoadCredits(GRIBO_SOURCE_DIR "/content/texts/credits.json");
    // Without this check an empty list would skip the loop and the test would pass with nothing
    // measured.
    ASSERT_FALSE(credits.m_credits.m_data().empty());
    for (const Credits::Data& page : credits.m_credits.m_data())
    {
        const engine::TextLayoutResult laid = engine::LayoutText(fonts.Face(style.m_font, style.m_pixelSize),
                                                                 page.m_title(), style, box, glyphs);
        EXPECT_EQ(laid.m_lines, 1) << page.m_title() << " in a box " << box.m_width << " wide";
    }
}

} // namespace
} // namespace Gribo::menus_test
