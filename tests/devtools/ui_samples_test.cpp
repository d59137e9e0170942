/*
 * Drives sample scenes through taps, keys, drags and held touches, then checks which objects are
 * visible, what their labels read and which menus are stacked; one test checks number formatting
 * alone. The fixture's helpers start a sample and let time pass after an input, so that the next
 * lookup sees its result. Steps within a test build on each other: amounts, purchases and open
 * menus carry over, so adding, dropping or moving a press can change the values expected further
 * down.
 */
#include "devtools/overlay/shortcuts.h"
#include "devtools/previews/preview_gallery.h"
#include "devtools/ui_sample/test_ui_system.h"
#include "framework/world/alerts/alerts.h"
#include "framework/world/pickups/pickups.h"
#include "game/contracts/ui_system.h"
#include "game/ui/genre/ui_system.h"
#include "platform/audio/haptics.h"
#include "support/sample_test.h"

namespace Norvane::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

class UISamples : public SampleTest {
protected:
    // Gives the sample two seconds to come up before the first input. Tests that wait on a
    // condition or watch the first seconds themselves call StartSample directly.
    void Start(std::string_view sample) {
        StartSample(sample);
        Run(2);
    }
    // The 0.8 seconds let whatever the tap sets off play out. A check that needs the state right
    // after an input uses Tap or PressKey and picks its own wait.
    void Press(std::string_view name) {
        Tap(name);
        Run(0.8);
    }
    void Press(Key key) {
        PressKey(key);
        Run(0.8);
    }
    static bool Visible(std::string_view name) { return FindVisibleObject(name) != nullptr; }
    static std::vector<std::string> TextsOf(const SceneObject& object) {
        std::vector<std::string> texts;
        for (const Label* label : object.GetComponentsInChildren<Label>()) texts.push_back(label->Text());
        return texts;
    }
    // Reads from a visible object only: the lookup goes through FindVisibleObject, and Require
    // receives its null when nothing of that name is on display.
    static std::vector<std::string> TextsOf(std::string_view name) { return TextsOf(Require(FindVisibleObject(name))); }
    // Keeps the order of MenusInStack, in which index 0 is the menu on top; the genre test relies
    // on that.
    template <class System>
    static std::vector<std::string> Stack() {
        std::vector<std::string> ids;
        for (const auto* menu : Resolve<System>().MenusInStack()) ids.push_back(menu->Id());
        return ids;
    }
};

TEST_F(UISamples, NumbersDropTheirDecimalsOnlyWhenWhole) {
    using Samples::TestNumberUtils;
    // Whether a value counts as whole is decided at two decimals: 2.004 gives "2" and 99.999 gives
    // "100", while 2.5 keeps "2.50". Shortening comes after that decision, so 1.5e8 reads "150M"
    // but half a unit more reads "150.000M", although the decimals shown are all zero.
    for (const auto& [value, text] : {std::pair{5.0, "5"},
                                      {-12, "-12"},
                                      {2.5, "2.50"},
                                      {250.75, "251"},
                                      {1500, "1,500"},
                                      {2.004, "2"},
                                      {99.999, "100"},
                                      {1.5e8, "150M"},
                                      {1.5e8 + 0.5, "150.000M"}}) {
        EXPECT_EQ(TestNumberUtils::ToReadableValue(value), text);
    }
    // Zero counts as a gain and takes a plus sign.
    EXPECT_EQ(TestNumberUtils::ToReadableValueDelta(0), "+0");
    EXPECT_EQ(TestNumberUtils::ToReadableValueDelta(-3), "-3");
    EXPECT_EQ(TestNumberUtils::ToReadableValueNoDecimals(-1234.4), "-1,234");
}

TEST_F(UISamples, TheGadgetsCountPopUpAndPage) {
    Start("ui");
    Press("OpenGadgets");
    Press("AddButton");
    EXPECT_THAT(TextsOf("AmountBar"), ElementsAre("25"));
    EXPECT_THAT(TextsOf("TimeBar"), ElementsAre("1m 10s"));
    // The lone "-" is no number, so the 30 entered before it stays the step: 25 - 30 gives the -5
    // expected below.
    for (const char* text : {"30", "-"}) Get<InputField>("StepInput").SetText(text);
    Press("SubtractButton");
    EXPECT_THAT(TextsOf("AmountBar"), ElementsAre("-5"));
    // A negative amount leaves the bar at 0 rather than below it.
    EXPECT_EQ(Get<Slider>("PlainBar").Value(), 0);

    // The point is read once, before the touch, so that press and release happen at the same
    // place. The popup is up while the finger is held and gone half a second after it lifts.
    const Vec2 hold = ScreenPointOf("HoldButton");
    TouchDown(hold);
    Run(0.5);
    EXPECT_TRUE(Visible("InfoPopup"));
    TouchUp(hold);
    Run(0.5);
    // Each pass checks first and presses afterwards, so the first check covers the state left by
    // the released touch, and a third press still follows the last check.
    for (const bool shown : {false, true, false}) {
        EXPECT_EQ(Visible("InfoPopup"), shown);
        Press("ToggleButton");
    }

    // The second RightArrow stays on Monkey, so paging stops at that end instead of wrapping
    // round. The two steps back then pass Dog and reach Cat.
    for (const auto& [arrow, animal] :
         {std::pair{"RightArrow", "Monkey"}, {"RightArrow", "Monkey"}, {"LeftArrow", "Dog"}, {"LeftArrow", "Cat"}}) {
        Press(arrow);
        EXPECT_TRUE(Visible(animal)) << animal;
    }
    // Paging ended on Cat. Showing Dog after Escape and G means that the page is not remembered
    // when the menu is opened again.
    Press(Key::Escape);
    Press(Key::G);
    EXPECT_TRUE(Visible("Dog"));
    EXPECT_FALSE(Visible("Cat"));

    Resolve<Samples::ITestUISystem>().ShowMenu("BUY_BUTTONS");
    Run(1);
    // The gadgets menu underneath has a CloseButton too, as the press further down shows, so this
    // one is reached by its path inside BuyButtonsMenu instead of by name alone.
    Tap(Require(Object("BuyButtonsMenu").GetTransform().Find("Popup/Panel/CloseButton")).GetObject());
    Run(1);
    EXPECT_THAT(Stack<Samples::ITestUISystem>(), ElementsAre("GADGETS"));
    Press("CloseButton");
    EXPECT_THAT(Stack<Samples::ITestUISystem>(), ElementsAre());
}

TEST_F(UISamples, BuyButtonsTradeUntilTheyCannotPayAndThenShake) {
    Start("ui");
    Press("OpenBuyButtons");
    // Joins both amounts into one string, so a trade is checked on both sides at once: "15 15" is
    // 15 money and 15 gold.
    const auto held = [] { return TextsOf("Money").at(0) + " " + TextsOf("Gold").at(0); };
    Press("BuyGold");
    EXPECT_EQ(held(), "15 15");

    // One long touch buys again and again: money rises from 15 to 30 while gold falls from 15 to
    // 3. It ends there because the button stops being interactable, not because the touch is
    // released.
    const Vec2 repeat = ScreenPointOf("BuyMoneyRepeatedly");
    TouchDown(repeat);
    Run(3);
    TouchUp(repeat);
    EXPECT_EQ(held(), "30 3");
    EXPECT_FALSE(Get<UI::BaseButton>("BuyMoneyRepeatedly").Interactable());

    const Transform& button = Object("BuyMoney").GetTransform();
    // Copied before any tap, since the transform is a live reference and its position changes
    // during the shake.
    const Vec3 rest = button.LocalPosition();
    // The second tap lands while the button is still displaced by the first. Were its position at
    // that moment taken as the place to return to, the button would not end at rest and the check
    // after the last wait would fail.
    for (int tap = 0; tap < 2; ++tap) {
        Tap("BuyMoney");
        Run(0.3);
        EXPECT_NE(button.LocalPosition(), rest);
    }
    Run(1);
    EXPECT_EQ(button.LocalPosition(), rest);
    EXPECT_EQ(held(), "30 3");
}

TEST_F(UISamples, TheBadgeShowsWhileTheLogoSticksOut) {
    Start("ui");
    Press("OpenUtils");
    EXPECT_FALSE(Visible("OutsideBadge"));
    Drag("Logo", {-140, 0});
    EXPECT_TRUE(Visible("OutsideBadge"));
    Get<InputField>("MarginInput").SetText("25");
    Press("MoveInsideButton");
    EXPECT_FALSE(Visible("OutsideBadge"));
    // The sum is -70, and the 25 in it is the margin typed above, so a changed margin must be
    // changed here as well.
    EXPECT_NEAR(Get<RectTransform>("Logo").AnchoredPosition().x, -150 + 25 + 55, 0.01);
}

TEST_F(UISamples, TheHapticsPanelPlaysConstantsByValueAndWithoutAGap) {
    Start("ui");
    // Declared before the connection whose handler refers to it, so it is destroyed after that
    // connection.
    std::vector<int> played;
    const Connection listening =
        GetModule<Haptics>().performed.Connect([&](int constant) { played.push_back(constant); });
    // Seven taps are made in this test but five values are expected, so not every tap leads to a
    // performed event.
    for (const char* button : {"Light", "Medium", "Heavy", "Soft", "Rigid"}) Tap(button);
    auto& dropdown = Get<Dropdown>("HapticConstants");
    ASSERT_EQ(dropdown.Options().size(), 17);
    // Neither 2 nor 16 is among the expected values: an option's index is not the constant that
    // gets performed. 16 is the last index of the 17 options.
    for (const int option : {2, 16}) {
        dropdown.SetValue(option);
        Tap("PlaySelected");
    }
    EXPECT_THAT(played, ElementsAre(6, 1, 0, 3, 17));
}

TEST_F(UISamples, EveryPreviewShowsItsAuthoredValues) {
    Start("previews");
    const auto& gallery = Get<Samples::PreviewGallery>("Gallery");
    // Kept as an address, so the check after the loop proves that PageCount steps lead back to the
    // very same page.
    const SceneObject* first = &gallery.CurrentPage();
    std::vector<std::string> texts;
    for (int page = 0; page < gallery.PageCount(); ++page) {
        SCOPED_TRACE(gallery.CurrentPage().Name());
        EXPECT_FALSE(gallery.CurrentPage().GetComponentsInChildren<Samples::IPreview>().empty());
        for (Label* label : gallery.CurrentPage().GetComponentsInChildren<Label>()) {
            // A label fails if it is empty or if its text does not fit; the message gives its
            // path, as a page can hold many labels.
            EXPECT_FALSE(label->Text().empty() || label->Overflows())
                << label->GetObject().Path() << ": " << label->Text();
            texts.push_back(label->Text());
        }
        Tap(Vec2(270, 300));  // reaches no view
        // Even pages are left with the key and odd ones with the button, so both ways of paging
        // are used in one round.
        page % 2 ? Press("Next") : Press(Key::Right);
    }
    EXPECT_EQ(&gallery.CurrentPage(), first);
    // Order and further texts do not matter here, only that each listed value turned up on some
    // page.
    EXPECT_THAT(texts,
                IsSupersetOf({"Tool shed", "Cuts wheat", "Tile",         "$5.99",      "900 coins", "Golden shovel",
                              "750",       "4,200",      "PREVIEW-0042", "Stay",       "340",       "2m 30s",
                              "1m 30s",    "24",         "Bigger bag",   "13",         "16",        "48",
                              "x9",        "+1,250",     "25m 30s",      "+5 minutes", "4m 5s",     "Thanks"}));
}

TEST_F(UISamples, TheGenresMenusOpenAndWork) {
    Start("genre_menus");
    // Uses at(), so an empty stack throws instead of reading past the end.
    const auto top = [] { return Stack<Zandor::IZandorUISystem>().at(0); };

    Press("ShowTestMenu");
    EXPECT_EQ(top(), "TEST");
    Press(Key::Escape);
    EXPECT_EQ(top(), "MAIN_MENU");

    Press("CallVip");
    Press("VipButton");
    ASSERT_EQ(top(), "VIP");
    // Taken before the reward; afterwards it is enough that the amount differs, whatever the
    // reward is.
    const std::string gold = TextsOf("gold").at(0);
    Press("WatchButton");
    Run(1);
    EXPECT_EQ(top(), "MAIN_MENU");
    EXPECT_NE(TextsOf("gold").at(0), gold);
    EXPECT_FALSE(Visible("VipButton"));

    Press("MultiplierInactive");
    Press("WatchButton");
    EXPECT_THAT(TextsOf("TimeBar"), ElementsAre(testing::AnyOf("10m", "10m 0s")));
    Press("CloseButton");
    EXPECT_THAT(TextsOf("MultiplierActive"), Contains(HasSubstr("9")));

    EXPECT_LT(ParseInt(TextsOf("TimedOffer").at(0)), 900);
    Press("TimedOffer");
    EXPECT_THAT(TextsOf("Description"), ElementsAre(HasSubstr("premium_noads")));
    Press("AcceptButton");

    Press("SettingsButton");
    Press("SignInSwitch");
    // SETTINGS is excluded along with LOADING because the settings menu may still be on top just
    // after the switch is pressed. The presses that follow need the menu that comes next, hence an
    // assertion that ends the test.
    ASSERT_TRUE(RunUntil([&] { return top() != "LOADING" && top() != "SETTINGS"; }));
    Run(1);
    Press("AcceptButton");
    EXPECT_TRUE(Get<UI::ToggleButton>("SignInSwitch").IsOn());
    Press(Key::Escape);

    Press("ShopButton");
    // T is pressed once more after the last check, so the buying step starts from a state toggled
    // three times.
    for (const bool shown : {false, true, false}) {
        EXPECT_EQ(Visible("Tab_MONEY_SECTION"), shown);
        Press(Key::T);
    }
    Press("BuyButton");
    EXPECT_TRUE(RunUntil([] { return Visible("StoreBuy"); }));
}

TEST_F(UISamples, ShortcutsDriveTimeAlertsAndZones) {
    Start("shortcuts");
    GetClock().SetTimeScale(1.5f);
    // Starting at 1.5 tells apart a key that keeps the current scale from one that sets it to 1.
    // Digit2 comes last and leaves the clock at normal speed for the rest of the test.
    for (const auto& [key, scale] : {std::pair{Key::Digit1, 1.5f}, {Key::Digit0, 0}, {Key::Digit2, 1}}) {
        Press(key);
        EXPECT_EQ(GetClock().TimeScale(), scale);
    }

    // A second removal must not reach the older alert, nor the pooled controller.
    const auto alerts = [] { return Resolve<Zandor::IAlertsSystem>().FindOwnerAlerts("PLAYER").size(); };
    // C adds an alert, and N takes one away only once until then: from 2 it goes to 1 and stays
    // there. N with no alerts leaves 0, and B and V do not change the count.
    for (const auto& [key, count] : {std::pair{Key::N, 0},
                                     {Key::C, 1},
                                     {Key::C, 2},
                                     {Key::B, 2},
                                     {Key::V, 2},
                                     {Key::N, 1},
                                     {Key::N, 1},
                                     {Key::V, 1}}) {
        Press(key);
        EXPECT_EQ(alerts(), count);
    }

    const auto built = [](const char* zone) {
        return Object(zone).GetTransform().Find("Built")->GetObject().IsActiveSelf();
    };
    Press(Key::Z);
    // Comparing a pair covers both zones at the same moment: Z has built STORAGE while STAND still
    // waits for X.
    EXPECT_EQ(std::pair(built("STORAGE"), built("STAND")), std::pair(true, false));
    Press(Key::X);
    EXPECT_TRUE(built("STAND"));

    const auto logs = [] { return GetScenes().FindComponents<Zandor::PickupProductBehaviourPooleable>().size(); };
    Press(Key::P);
    EXPECT_EQ(logs(), 1);
    Press(Key::K);
    EXPECT_GT(logs(), 1);
    const auto isRewarding = [] { return GetScenes().FindObject("Burst") != nullptr; };
    EXPECT_FALSE(isRewarding());
    // PressKey rather than Press, because the burst is looked for right after the key and not 0.8
    // seconds later.
    PressKey(Key::G);
    EXPECT_TRUE(isRewarding());
}

TEST_F(UISamples, TheGamesShortcutsOpenAndHideItsMenus) {
    StartSample("game_shortcuts");
    // Loading takes a varying time, so the scene is awaited for up to 20 seconds before the fixed
    // wait begins.
    ASSERT_TRUE(RunUntil([] { return GetScenes().Find("samples/shared/game_extras") != nullptr; }, 20));
    Run(15);
    for (const auto& [key, menu] : {std::pair{Key::F, "FORMULA"}, {Key::U, "UPGRADES"}}) {
        Press(key);
        EXPECT_THAT(Stack<Kestro::IKestroUISystem>(), Contains(menu));
        Press(Key::H);
        EXPECT_THAT(Stack<Kestro::IKestroUISystem>(), ElementsAre());
    }
    // Stricter than Visible: a card may be found as a visible object and still have no point on
    // the screen that can be seen, and then it does not count.
    const auto inSight = [](std::string_view card) {
        const SceneObject* object = FindVisibleObject(card);
        return object && VisibleScreenPoint(*object).has_value();
    };
    Press(Key::G);
    Run(1);
    EXPECT_THAT(Stack<Kestro::IKestroUISystem>(), Contains("SHOP"));
    EXPECT_TRUE(inSight("gems_small"));
    EXPECT_FALSE(inSight("premium_noads"));
}

TEST_F(UISamples, TheAtlasTesterSpawnsUnloadsAndSkipsAMissingAsset) {
    StartSample("atlas_tester");
    const auto& tester = Get<Samples::AtlasBundleTester>("Copies");
    // The two waits, 4.9 and 0.2 seconds, close in on the first spawn: none before the first ends,
    // exactly one after the second.
    Run(4.9);
    EXPECT_TRUE(tester.Spawned().empty());
    Run(0.2);
    ASSERT_EQ(tester.Spawned().size(), 1);
    for (const Key key : {Key::Digit2, Key::Digit2, Key::Digit1}) PressKey(key);
    // An empty list does not mean that no clone is left in the scene; the next check finds one on
    // display.
    EXPECT_TRUE(tester.Spawned().empty());
    EXPECT_TRUE(Visible("redGoldIcon(Clone)"));

    // With maxTime at 0.5, a run of 0.7 seconds passes the moment of spawning. The missing asset
    // has to end in a reported error and an empty list, not in a failed test run.
    Load(R"([{"name": "Lost", "components": {"AtlasBundleTester": {"maxTime": 0.5, "asset": 7}}}])");
    Run(0.7);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("there is no asset")));
    EXPECT_TRUE(Get<Samples::AtlasBundleTester>("Lost").Spawned().empty());
}

}  // namespace
}  // namespace Norvane::Testing
