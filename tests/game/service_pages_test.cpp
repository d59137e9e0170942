// The pages that a phone's services draw over the game, and the game's menus beneath them.
#include "platform/sdk/stand_in.h"
#include "support/stacked_pages.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;

class ServicePagesTest : public StackedPagesTest {
protected:
    // The first of each pair is the name that Open() lists for the page; SupportContact is also
    // the button that leads from help on to support.
    ServicePagesTest() : StackedPagesTest({{"Support", "SupportSend"}, {"Help", "SupportContact"}}) {}

    // Help is passed on the way, yet the list then holds Support in its place, topmost first. That
    // is why one press of the back key is expected to bring Help back, not the settings.
    void OpenSupportFromHelp() {
        Press("SettingsButton");
        Press("SupportButton");
        Answer("SupportContact");
        ASSERT_EQ(Open(), (Ids{"Support", "SETTINGS", "MAIN_MENU"}));
    }
};
INSTANTIATE_TEST_SUITE_P(, ServicePagesTest, testing::Values("en"));

TEST_P(ServicePagesTest, OnePressOfTheBackKeyLeavesOnePageOrMenu) {
    OpenSupportFromHelp();
    EXPECT_EQ(Back(), (Ids{"Help", "SETTINGS", "MAIN_MENU"})) << "support goes back to help";
    EXPECT_EQ(Back(), (Ids{"SETTINGS", "MAIN_MENU"})) << "help goes back to the game";
    EXPECT_EQ(Back(), (Ids{"MAIN_MENU"}));
    // The main menu is the floor: a press with nothing above it changes nothing.
    EXPECT_EQ(Back(), (Ids{"MAIN_MENU"}));

    OpenSupportFromHelp();
    Tap("SupportClose");
    Run(1);
    EXPECT_EQ(Open(), (Ids{"Help", "SETTINGS", "MAIN_MENU"})) << "the close button goes back as the key does";
    Tap("SupportClose");
    Run(1);
    EXPECT_EQ(Open(), (Ids{"SETTINGS", "MAIN_MENU"}));
}

// A page without a back button keeps the key from the game all the same.
TEST_P(ServicePagesTest, EveryServicePageKeepsTheBackKeyFromTheMenus) {
    Press("SettingsButton");
    for (const auto& [page, backButton] : {std::pair{"consent", ""}, std::pair{"video", "AdClose"}}) {
        StandInScreen& screen = StandInScreen::Open(page);
        int backs = 0;
        // The key reaches a page as a tap on its back button, so one press counts once where a
        // button is named. The handler refers to this turn's counter, so the screen has to close
        // before the turn ends.
        if (*backButton) screen.OnTap(backButton, [&backs] { ++backs; });
        Run(1);
        PressKey(Key::Escape);
        Run(1);
        EXPECT_EQ(backs, *backButton ? 1 : 0) << page;
        EXPECT_EQ(Open(), (Ids{"SETTINGS", "MAIN_MENU"})) << page;
        screen.Close();
        Run(1);
    }
    EXPECT_EQ(Back(), (Ids{"MAIN_MENU"})) << "with the pages gone, the key is the menus' again";
}

}  // namespace
}  // namespace Norvane::Testing
