/*
 * Boots the test city and plays it through its own input and services, then reads back what the
 * header, the menus and the widgets in the world show. The HudTest fixture starts a new game,
 * empties the popup queue and waits until the main menu stands alone, so a test begins from a
 * stack with one entry. The tests then change state through resolved services, taps, keys or
 * walking, let game time pass, and compare label texts, visibility or the menu stack. The fixtures
 * for languages and screen sizes restart the runtime with their options first and then go through
 * the same set-up.
 */
#include "framework/core/components/listeners_system.h"
#include "framework/core/currencies/currencies.h"
#include "framework/world/deposits/deposits.h"
#include "game/contracts/number_utils.h"
#include "game/progression/economy/experience.h"
#include "game/progression/guidance/camera_points.h"
#include "game/progression/guidance/particle_animations.h"
#include "game/progression/guidance/review.h"
#include "game/shell/characters/characters.h"
#include "game/shell/farming/farming_tools.h"
#include "game/shell/game/game_system.h"
#include "game/ui/game/main_menu.h"
#include "game/ui/game/on_screen_sign.h"
#include "game/ui/game/sensor_adapters.h"
#include "kernel/settings/game_settings.h"
#include "platform/core/math.h"
#include "platform/io/preferences.h"
#include "platform/render/desktop.h"
#include "platform/text/localization.h"
#include "support/test_city.h"
#include "support/visitor.h"
#include "ui_framework/buttons/buttons.h"

namespace Norvane::Testing {
namespace {

using namespace Kestro;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes the menus whose hiding is announced to the scene.
struct HideWatcher : Component, IMenuEventsListener {
    void OnMenuShowStarted(IKestroMenuController&) override {}
    void OnMenuShowFinished(IKestroMenuController&) override {}
    void OnMenuHideStarted(IKestroMenuController&) override {}
    // Keeps the ids in the order in which the hides finish. A menu that closes without an
    // announcement leaves no entry, which is what the test of the queued popups looks for.
    void OnMenuHideFinished(IKestroMenuController& menu) override { hidden.push_back(menu.Id()); }
    std::vector<std::string> hidden;
};

// An order that asks for no products, so that its card shows only the reward and the time or a
// notice. A test keeps the shared pointer and changes `timeLeft` under the card.
struct Order : IOrderWidgetModel {
    ProductProgressModels Products() const override { return {}; }
    float TimeLeft() const override { return timeLeft; }
    std::shared_ptr<Sprite> RewardIcon() const override { return FindSprite("icons/coin"); }
    int RewardAmount() const override { return 1250; }
    float timeLeft = 90;
};

// Notes the product of each video reported as watched; a product reported twice would stand here
// twice.
struct GiftReceiver : IProductAdWidgetEventsListener {
    void OnVideoWatched(const std::string& productId) override { products.push_back(productId); }
    std::vector<std::string> products;
};

/// A new game in the test city, idle on the main menu.
class HudTest : public TestCityTest {
protected:
    void SetUp() override {
        Boot();
        // A fatal failure inside a called function only ends that function, so it is checked here;
        // without this, set-up would go on in a city that is not yet in play.
        ASSERT_NO_FATAL_FAILURE(AwaitPlay());
        Resolve<IMenuQueueService>().Initialize();  // the start-up offer may still be waiting
        Ui().ShowHeader();
        Settle();
        ASSERT_THAT(Stack(), ElementsAre("MAIN_MENU"));
    }

    static IKestroUISystem& Ui() { return Resolve<IKestroUISystem>(); }
    /// Top first.
    static std::vector<std::string> Stack() {
        std::vector<std::string> ids;
        for (const IKestroMenuController* menu : Ui().MenusInStack()) ids.push_back(menu->Id());
        return ids;
    }
    // Time for a menu to finish coming in or going out. Tests that look at a menu halfway leave
    // this out and check at once or after a few frames.
    void Settle() { Run(1); }
    // Looks the part up by its path under the safe area, so `Part("Header", "Money/Label")` reads
    // Container/Header/SafeArea/Money/Label. It finds inactive parts too, which lets the order
    // card be fetched before it has ever shown. A wrong path fails in `Require`.
    static SceneObject& Part(std::string_view root, std::string_view path) {
        return Require(Object("GameUI").GetTransform().Find(fmt::format("Container/{}/SafeArea/{}", root, path)))
            .GetObject();
    }
    static std::string HeaderText(std::string_view path) {
        return Part("Header", path).RequireComponent<Label>().Text();
    }
    static std::vector<std::string> TextsOf(const SceneObject& object) {
        std::vector<std::string> texts;
        for (const Label* label : object.GetComponentsInChildren<Label>()) texts.push_back(label->Text());
        return texts;
    }
    static std::size_t BonusBars() { return Get<TemporalBonusWidgetPool>("TimedBonuses").Widgets().size(); }

    // Writes the texts of the one generic message menu but does not show it; the caller shows or
    // queues it afterwards. With an empty `leftButton` the message has only its Yes button.
    static IKestroGenericMenuController& Message(const std::string& leftButton = "") {
        auto& menu = Require(Ui().FindController<IKestroGenericMenuController>());
        menu.SetRawTexts("Title", "Text", "Yes", leftButton);
        return menu;
    }
};

TEST_F(HudTest, TheHeaderHoldsBackMoneyInFlightAndRisesAsItLands) {
    auto& currencies = Resolve<Zandor::CurrenciesUseCases>();
    // Adding the difference brings the balance to exactly 100, whatever the new game started with.
    currencies.AddCurrency("money", 100 - currencies.GetCurrencyAmount("money"), "test", "test");
    EXPECT_EQ(HeaderText("Money/Label"), "100");

    // The balance already holds the 30 that are about to fly, so the counter drops at once to 100
    // - 30 = 70 and climbs back as they land.
    Resolve<KestroParticleAnimationsUseCases>().ShowCurrencyReward("money", 30, Object("CompassButton"), false, false,
                                                                   "");
    std::set<int> shown{std::stoi(HeaderText("Money/Label"))};
    EXPECT_THAT(shown, ElementsAre(70));
    // `insert` gives the place of the value whether it is new or already there, so this reads the
    // counter, notes it and compares it with 100 in one go. More than two values in the set mean
    // that it rose in steps and did not jump from 70 to 100.
    EXPECT_TRUE(RunUntil([&] { return *shown.insert(std::stoi(HeaderText("Money/Label"))).first == 100; }));
    EXPECT_GT(shown.size(), 2u);
}

TEST_F(HudTest, ALevelComesOnlyWhenItsExperienceHasLanded) {
    auto& experience = Resolve<IExperienceSystem>();
    const int needed = experience.Model()->LevelStaticModel().ExperienceNeeded;
    experience.AddExperience(needed);
    // The model has the whole level's experience by now, but these particles still carry it. The
    // header must therefore stay at level 1 with nothing on the bar until they arrive.
    Resolve<IExperienceParticlesUseCases>().AddExperienceProgress("PA_SHED", needed);
    Frames(2);
    EXPECT_EQ(HeaderText("LevelBadge/LevelNumber"), "1");
    EXPECT_EQ(HeaderText("LevelBar/Amounts/Current"), "0");
    EXPECT_TRUE(RunUntil([] { return HeaderText("LevelBadge/LevelNumber") == "2"; }));
}

/// The same in each language, which writes decimals its own way.
class HudInLanguageTest : public HudTest, public testing::WithParamInterface<const char*> {
protected:
    // The restart comes first because the set-up of the base class boots the game, which has to
    // start in the language under test.
    void SetUp() override {
        Restart([](RuntimeOptions& options) { options.language = GetParam(); });
        HudTest::SetUp();
    }
    /// An amount that its particles cannot carry in whole units.
    static int SplitUnevenly(int from) {
        // Counts up from `from` to the first amount that its number of fragments does not divide.
        // If 30 and 31 both flew as 10 fragments, 30 would be passed over and 31 returned, with
        // 3.1 points to a fragment. The settings must split some amount into more than one
        // fragment, as any whole number divides by one.
        const auto& settings = Require(ParticleAnimationsSettings::GetSettings());
        for (int amount = from;; ++amount) {
            if (amount % settings.GetFragments(amount) != 0) return amount;
        }
    }
    /// Runs frame by frame until the counter shows `settled`; at each frame the counter must show what is held less
    /// what is still flying to it. Gives every text that it showed on the way.
    std::set<std::string> Shown(std::string_view counter, const std::function<double()>& shouldShow,
                                const std::string& settled) {
        std::set<std::string> texts;
        RunUntil(
            [&] {
                const std::string text = HeaderText(counter);
                // Both sides go through the same formatter, so the comparison holds in either
                // language. It runs at each frame and not only at the end, so a counter that is
                // wrong for a moment on the way fails as well.
                EXPECT_EQ(text, NumberUtils::ToReadableValue(shouldShow())) << counter;
                return *texts.insert(text).first == settled;
            },
            10);
        return texts;
    }
};
INSTANTIATE_TEST_SUITE_P(, HudInLanguageTest, testing::Values("en", "es"));

TEST_P(HudInLanguageTest, CountersShowWhatIsHeldLessWhatIsStillFlying) {
    auto& cache = Resolve<UI::IValueCacheSystem>();
    auto& currencies = Resolve<Zandor::CurrenciesUseCases>();
    currencies.AddCurrency("money", 100.5 - currencies.GetCurrencyAmount("money"), "test", "test");
    Resolve<KestroParticleAnimationsUseCases>().ShowCurrencyReward("money", 30, Object("CompassButton"), false, false,
                                                                   "");
    // The decimals of what is held stay while the rest flies.
    EXPECT_EQ(HeaderText("Money/Label"), NumberUtils::ToReadableValue(70.5));
    // The line above would also pass if the formatter itself were wrong, so the English text is
    // pinned down here: 100.5 held less 30 flying is 70.5, written with two decimals.
    if (std::string_view(GetParam()) == "en") EXPECT_EQ(HeaderText("Money/Label"), "70.50");
    const auto money = Shown(
        "Money/Label", [&] { return currencies.GetCurrencyAmount("money") - cache.GetValue("money"); },
        NumberUtils::ToReadableValue(100.5));
    EXPECT_GT(money.size(), 2u);

    auto& experience = Resolve<IExperienceSystem>();
    // A third of what the level needs keeps the points short of a level-up, which would start the
    // bar anew. The uneven split makes the particles carry parts of a point, the case that could
    // bring decimals onto the bar.
    const int points = SplitUnevenly(experience.Model()->LevelStaticModel().ExperienceNeeded / 3);
    experience.AddExperience(points);
    Resolve<IExperienceParticlesUseCases>().AddExperienceProgress("PA_SHED", points);
    // Experience comes in whole points: what is still flying counts as the level-up counts it.
    const auto progress = Shown(
        "LevelBar/Amounts/Current",
        [&] { return experience.Model()->Experience() - RoundHalfEven(cache.GetValue("xp_progress")); },
        NumberUtils::ToReadableValue(points));
    EXPECT_GT(progress.size(), 2u);
    // The check for an empty text is needed because `all_of` over no characters is true.
    EXPECT_TRUE(std::ranges::all_of(
        progress, [](const std::string& text) { return !text.empty() && std::ranges::all_of(text, ::isdigit); }))
        << "the bar showed parts of a point: " << testing::PrintToString(progress);
}

TEST_F(HudTest, TheJoystickMovesThePlayerAndItsHintGoesForGood) {
    EXPECT_TRUE(FindVisibleObject("MoveHint"));
    const Vec3 start = PlayerPosition();
    // The touch goes down on the stick and is dragged 100 towards the bottom of the screen, where
    // y is smaller, so the player must walk towards smaller z. It is held for the whole run and
    // let go only after that.
    TouchDown({270, 300});
    TouchMove({270, 200});
    Run(0.8);
    TouchUp({270, 200});
    EXPECT_LT(PlayerPosition().z, start.z - 0.5f);
    Settle();
    EXPECT_FALSE(FindVisibleObject("MoveHint"));
    // The saved key is what makes the hint stay away for good; the line above only shows that it
    // is out of sight now.
    EXPECT_TRUE(GetPreferences().HasKey(JoystickHint::kLearnedKey));
}

TEST_F(HudTest, TheWalkHintGoesOnceThePlayerHasWalkedWithTheKeysThoughTheStickWasOff) {
    auto& joystick = *GetScenes().FindComponent<UI::JoystickPositionBehaviour>(Inactive::Include);
    joystick.SetEnableJoystick(false);  // as while the opening shots play
    const Vec3 start = PlayerPosition();
    GetModule<Input>().FeedKey(Key::W, true);
    Run(1);
    GetModule<Input>().FeedKey(Key::W, false);
    ASSERT_GT(glm::distance(PlayerPosition(), start), 1.0f) << "the keys walk the player";
    // The stick is switched on again before the hint is looked for. Otherwise the hint could be
    // missing merely because the stick is off, and the test would prove nothing about the walk.
    joystick.SetEnableJoystick(true);
    Settle();
    EXPECT_FALSE(FindVisibleObject("MoveHint"));
    EXPECT_TRUE(GetPreferences().HasKey(JoystickHint::kLearnedKey));
}

TEST_F(HudTest, AMessageRunsOnlyThePressedActionAndThenStartsClean) {
    std::string answers;
    Message("No").SetCallbacks([&] { answers += "yes"; }, [&] { answers += "no"; });
    Ui().ShowMenu("GENERIC");
    Settle();
    Tap("LeftButton");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));

    // The same menu is set up again without callbacks or a left button. If the answers of the
    // first message were still attached, pressing Yes would make the string "noyes" instead of
    // leaving it at "no".
    Message();
    Ui().ShowMenu("GENERIC");
    Settle();
    EXPECT_FALSE(FindVisibleObject("LeftButton"));
    Tap("RightButton");
    Settle();
    EXPECT_EQ(answers, "no");
}

TEST_F(HudTest, NeitherTheMainMenuNorTheLoadingOverlayGivesWayToThePlayer) {
    PressKey(Key::Escape);
    Ui().ShowMenu("LOADING");
    Settle();
    PressKey(Key::Escape);
    // The button lies under the overlay. Were the tap to reach it, SHOP would stand in the stack
    // as well.
    Tap("ShopButton");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("LOADING", "MAIN_MENU"));
}

TEST_F(HudTest, QueuedPopupsShowOneAtATimeAndTheirClosingBringsTheMainMenuBackUnannounced) {
    auto& watcher = SceneObject::Create("Watcher").AddComponent<HideWatcher>();
    Resolve<Zandor::IListenersSystem>().Subscribe(watcher);
    auto& queue = Resolve<IMenuQueueService>();
    std::string done;
    // By the time the message is up, its first and third callbacks have both run, while the second
    // is null and is passed over. The "c" of the next entry stays out until that entry gets its
    // turn.
    queue.AddToQueue("GENERIC", &Message(), {[&] { done += "a"; }, nullptr, [&] { done += "b"; }}, {});
    Frames(2);
    queue.AddToQueue("LOADING", Ui().FindController<UI::IMenuController>("LOADING"), {[&] { done += "c"; }}, {});
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("GENERIC"));
    EXPECT_FALSE(Ui().Header().IsVisible());
    EXPECT_EQ(done, "ab");

    Tap("RightButton");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));
    EXPECT_TRUE(Ui().Header().IsVisible());
    // The main menu was announced when it made room for the popup. The popup's own closing adds
    // nothing, so the list still has a single entry after both have happened.
    EXPECT_THAT(watcher.hidden, ElementsAre("MAIN_MENU"));

    // Closing the first popup brought back the main menu and not the second entry, so the queue
    // has to be asked again before the "c" callback runs.
    queue.TryShowPopup();
    Settle();
    EXPECT_EQ(done, "abc");
}

TEST_F(HudTest, AMenuThePlayerOpenedIsNeitherReplacedByAQueuedOfferNorCountedAsTheWorld) {
    EXPECT_FALSE(Ui().IsMenuOpenOverTheWorld()) << "the main menu alone";
    auto& area = SceneObject::Create("Area").AddComponent<SensorToUpgradesMenuAdapter>();
    // The area is made by hand and not loaded with a scene, so its field is filled from JSON and
    // its services are injected here, both before the first visit.
    FromJson(area, Json::Parse(R"({"_upgradeType": "FARMING_TOOLS"})"));
    GetScenes().Active().GetContainer().Inject(area);
    Visitor player;
    area.OnTagStayInside(player);
    // Asked before a single frame has passed: the menu counts as open over the world from the
    // moment it starts to show, and until it has fully gone, as the check after leaving confirms.
    EXPECT_TRUE(Ui().IsMenuOpenOverTheWorld()) << "on its way in";
    Settle();
    ASSERT_THAT(Stack(), ElementsAre("UPGRADES", "MAIN_MENU"));

    // This offer carries an id, so it is not dropped for lacking one. That it stays out of the
    // stack is due to the menu the player has opened.
    Resolve<IMenuQueueService>().AddToQueue("OFFER", &Require(Ui().FindController<IOfferMenuController>()), {},
                                            {std::string("premium_noads")});
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("UPGRADES", "MAIN_MENU"));
    EXPECT_TRUE(Ui().IsMenuOpenOverTheWorld());

    area.OnTagExited(player);
    EXPECT_TRUE(Ui().IsMenuOpenOverTheWorld()) << "on its way out";
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));
    EXPECT_FALSE(Ui().IsMenuOpenOverTheWorld());
}

/// The review popup, as a build without the platform's review flow shows it.
TEST_F(HudTest, TheReviewPopupsYesOpensTheStorePageAndNoIsRemembered) {
    std::vector<std::string> opened;
    const Connection opening = GetModule<Desktop>().urlOpened.Connect([&](const auto& url) { opened.push_back(url); });
    auto& review = Resolve<IReviewSystem>();
    // One full round: ask, find the popup, press a button, be back on the main menu. Yes has to be
    // tried first, because it is not remembered and the popup comes again for the second round;
    // after No it would not come at all.
    const auto answer = [&](std::string_view button) {
        review.RequestReview();
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("GENERIC", "MAIN_MENU"));
        EXPECT_THAT(TextsOf(Object("GenericMenu")), testing::Contains("Enjoying Kestro?"));
        Tap(button);
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));
    };

    answer("RightButton");
    EXPECT_THAT(opened, ElementsAre(Resolve<Core::GameSettings>().URL_GOOGLE_PLAY));
    EXPECT_EQ(GetPreferences().GetInt(ReviewFallback::kReviewPlayerPref), 0) << "a yes is not remembered";
    answer("LeftButton");
    // Still the one page from the first round: No opens nothing.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(GetPreferences().GetInt(ReviewFallback::kReviewPlayerPref), 1);
    review.RequestReview();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU")) << "once declined, never asked again";
}

TEST_F(HudTest, AQueuedOfferWithoutAnIdIsDroppedBeforeAnythingHides) {
    // The last argument is left empty, where another test passes "premium_noads". The offer must
    // be turned down before the main menu makes way for it, or the player would be left looking at
    // an empty screen.
    Resolve<IMenuQueueService>().AddToQueue("OFFER", &Require(Ui().FindController<IOfferMenuController>()), {}, {});
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Dropped the queued offer")));
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));
}

TEST_F(HudTest, TheCompassClearsTheScreenForItsFlightAndPutsEverythingBackInOrder) {
    // Noted before the flight, because the menus are taken off the stack for it and the main menu
    // must come back at the same depth.
    const int order = Ui().MainMenu()->View().SortingOrder();
    Tap("CompassButton");
    Run(0.5);
    EXPECT_TRUE(Resolve<CameraPointsUseCases>().IsAnyCameraTransitioning());
    EXPECT_THAT(Stack(), IsEmpty());
    ASSERT_TRUE(RunUntil([] { return Ui().MainMenu()->View().IsVisible(); }));
    EXPECT_TRUE(Ui().Header().IsVisible());
    EXPECT_EQ(Ui().MainMenu()->View().SortingOrder(), order);
}

TEST_F(HudTest, HidingEverythingWaitsForAMenuThatIsStillShowing) {
    Message();
    Ui().ShowMenu("GENERIC");
    // Started in the same frame as the message, with no settling in between, so that it meets a
    // menu still on its way in. It runs detached while the frames of `Settle` pass. Settling first
    // would test only the easy case.
    StartDetached(Ui().HideAllInstantly());
    Settle();
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_FALSE(FindVisibleObject("RightButton"));
    EXPECT_FALSE(FindVisibleObject("ShopButton"));
}

TEST_F(HudTest, TheHeaderStandsOverTheShopUntilThatCloses) {
    const Canvas& header = Require(Object("GameUI").GetTransform().Find("Container/Header")->GetComponent<Canvas>());
    const int usual = header.SortingOrder();
    Tap("ShopButton");
    Settle();
    ASSERT_THAT(Stack(), ElementsAre("SHOP", "MAIN_MENU"));
    // The stack is listed top first, so `front` is the shop. One above it keeps the header's
    // counters drawn over the shop's own screen.
    EXPECT_EQ(header.SortingOrder(), Ui().MenusInStack().front()->View().SortingOrder() + 1);
    PressKey(Key::Escape);
    Settle();
    EXPECT_EQ(header.SortingOrder(), usual);
}

TEST_F(HudTest, ABadgeGoesOutOnceThePlayerHasLookedBehindItsButton) {
    for (const std::string button : {"BottomButtons/FormulaButton", "TopButtons/ShopButton"}) {
        const SceneObject& badge = Part("Menus/MainMenu", button + "/Badge");
        EXPECT_TRUE(badge.IsActiveInHierarchy()) << button;
        Tap(Part("Menus/MainMenu", button));
        Run(2);
        // The menu is closed before the badge is judged, because `IsActiveInHierarchy` is also
        // false when only a parent is inactive.
        PressKey(Key::Escape);
        Settle();
        EXPECT_FALSE(badge.IsActiveInHierarchy()) << button;
    }
}

TEST_F(HudTest, AReturningPlayerIsShownTheStartUpOffer) {
    // The set-up has already played this city once, so the second boot finds a returning player.
    // The queue is not emptied this time, as the set-up does, or the offer would be gone before it
    // showed.
    QuitAndBoot();
    ASSERT_TRUE(RunUntil([] { return GetScenes().FindComponent<IGameSystem>() != nullptr; }, 20));
    Run(7);
    EXPECT_THAT(Stack(), ElementsAre("OFFER"));
}

// Both ends of a golden time reach the main menu while it is hidden: one made golden for good, and one whose time runs
// out. Were either to miss it, the menu would show the bar for good once it is back.
TEST_F(HudTest, AGoldenToolsBarComesAndGoesWhileTheMainMenuIsHidden) {
    const auto axe = Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE");
    // The timed case must come first. `UnlockGold` is for good, so after it the axe would no
    // longer be a tool whose golden time can run out.
    for (const bool forGood : {false, true}) {
        SCOPED_TRACE(forGood ? "made golden for good" : "its time runs out");
        Ui().HideMainMenu();
        Frames(3);
        Require(axe).SetGoldenTemporary(5);
        EXPECT_EQ(BonusBars(), 1u);
        Settle();
        // The golden time is 5 seconds. One has passed in `Settle`, and 6 more take it well past
        // its end while the menu is still hidden.
        forGood ? axe->UnlockGold() : Run(6);
        EXPECT_EQ(BonusBars(), 0u);
        Ui().ShowMainMenu();
        Settle();
        EXPECT_EQ(BonusBars(), 0u) << "no bar for a time that has ended";
    }
}

TEST_F(HudTest, CarriedProductsKeepTheirPlacesAndNewOnesGoLast) {
    const auto stack = Resolve<Zandor::IDepositsSystem>().Find(kCarried);
    stack->AddAmount("LOG", 1);
    stack->AddAmount("PLANK", 2);
    const SceneObject& strip = Part("Menus/MainMenu", "Carried");
    EXPECT_THAT(TextsOf(strip), ElementsAre("1", "2"));
    stack->SubstractAmount("LOG", 1);
    EXPECT_THAT(TextsOf(strip), ElementsAre("2"));
    // The logs had run out and lost their place, so they come back behind the planks: "2", "3" and
    // not "3", "2".
    stack->AddAmount("LOG", 3);
    EXPECT_THAT(TextsOf(strip), ElementsAre("2", "3"));
}

TEST_F(HudTest, WidgetsInTheWorldFollowTheirHosts) {
    const SceneObject& exit = Require(Object("sawmill").GetComponentInChildren<DepositOutputWidget>()).GetObject();
    EXPECT_THAT(TextsOf(exit), ElementsAre("0", "/", "8"));
    Deposit("sawmill_OUT_PLANK").AddAmount("PLANK", 3);
    EXPECT_THAT(TextsOf(exit), ElementsAre("3", "/", "8"));

    const SceneObject& price = Require(Object("PA_SHED").GetComponentInChildren<PriceAreaProductsWidget>()).GetObject();
    EXPECT_THAT(TextsOf(price), ElementsAre("10"));
    // Leaves the player with exactly 4 coins. Standing on the pad pays them all in, and the price
    // falls from 10 to 6, so a part payment shows on the sign.
    GiveMoney(4 - Money());
    WalkTo(-8, 3);
    Run(2);
    EXPECT_THAT(TextsOf(price), ElementsAre("6"));
}

TEST_F(HudTest, TheOrderCardKeepsItsLookWhileTheMainMenuIsAway) {
    const SceneObject& card = Part("Menus/MainMenu", "Order/OrderCard");
    auto& events = Resolve<IKestrolUIEventsListener>();
    // Lets something happen to the order while the menu that holds its card is hidden, then brings
    // the menu back. The card has to catch up with events that came while it was out of sight.
    const auto whileAway = [&](const Action& happen) {
        Ui().HideMainMenu();
        Settle();
        happen();
        Ui().ShowMainMenu();
        Settle();
    };
    EXPECT_FALSE(card.IsActiveInHierarchy());
    const auto order = std::make_shared<Order>();
    Get<MainMenuView>("MainMenu").ShowOrder(order);
    Settle();
    EXPECT_THAT(TextsOf(card), ElementsAre("1,250", "New order!"));

    whileAway([&] { events.OnRotatingOrderStarted("order"); });
    // The card shares this order object, so the new time shows at the next frame without any
    // event: 65 seconds read "1m 5s", in place of the notice of a new order.
    order->timeLeft = 65;
    Frames();
    EXPECT_THAT(TextsOf(card), ElementsAre("1,250", "1m 5s"));

    whileAway([&] { events.OnRotatingOrderFinished("order"); });
    EXPECT_FALSE(card.IsActiveInHierarchy());
}

TEST_F(HudTest, AGiftInTheWorldTakesATouchThroughTheJoystickAndPaysAfterItsVideo) {
    SceneObject& sign = Instantiate(Require(GetContent().FindTemplate("ui/world/product_ad")), nullptr,
                                    &GetScenes().Active().GetContainer());
    // Beside the player, whose figure it keeps off.
    sign.GetTransform().SetPosition(PlayerPosition() + Vec3(2.5f, 0, 0));
    GiftReceiver receiver;
    auto& gift = sign.RequireComponent<IProductAdWidget>();
    gift.Initialize();
    gift.SetListener(receiver);
    gift.SetDeposit(Resolve<Zandor::IDepositsSystem>().Find("sawmill_IN_LOG"));
    gift.Refresh();
    gift.Tick(0);
    Frames();
    EXPECT_THAT(TextsOf(sign), ElementsAre("+10", "Free"));

    Tap("WatchButton");
    Run(8);
    Settle();
    // Exactly one entry: the video pays the product of the deposit the gift was given, and pays it
    // once.
    EXPECT_THAT(receiver.products, ElementsAre("LOG"));
}

TEST_F(HudTest, AnUpgradeAreaOpensItsMenuOnceAVisitAndClosesItOnLeaving) {
    auto& area = SceneObject::Create("Area").AddComponent<SensorToUpgradesMenuAdapter>();
    FromJson(area, Json::Parse(R"({"_upgradeType": "FARMING_TOOLS"})"));
    GetScenes().Active().GetContainer().Inject(area);
    Visitor player;

    // The first visit ends after two frames, with the menu still coming in; it must close all the
    // same and not be left open behind the player.
    area.OnTagStayInside(player);
    Frames(2);
    area.OnTagExited(player);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));

    area.OnTagStayInside(player);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("UPGRADES", "MAIN_MENU"));
    PressKey(Key::Escape);
    Settle();
    // The player has closed the menu but still stands in the area. The area keeps reporting them,
    // and that must not open the menu a second time within the same visit.
    area.OnTagStayInside(player);
    EXPECT_THAT(Stack(), ElementsAre("MAIN_MENU"));
}

struct Missing : UI::IProgressBarLabelModel {
    double CurrentAmount() const override { return 3; }
    double MaxAmount() const override { return 120; }
    std::string NumberToTextMethod(double amount) const override { return fmt::format("{}", amount); }
};

/// A product that is still wanted, most of it.
struct Wanted : IProductProgressWidgetModel {
    eState State() const override { return eState::IN_PROGRESS; }
    std::shared_ptr<Sprite> ProductIcon() const override { return FindSprite("icons/coin"); }
    std::shared_ptr<UI::IProgressBarLabelModel> ProgressBarModel() const override {
        return std::make_shared<Missing>();
    }
};

// Fills the card with three rows of products. They share one model, and the time and the reward
// come from the plain order.
struct LongOrder : Order {
    ProductProgressModels Products() const override { return {wanted, wanted, wanted}; }
    std::shared_ptr<Wanted> wanted = std::make_shared<Wanted>();
};

/// The HUD with all it can show at once, at a phone's size and a tablet's, in each language.
class HudLayoutTest : public HudTest, public testing::WithParamInterface<std::tuple<const char*, Vec2>> {
protected:
    void SetUp() override {
        Restart([](RuntimeOptions& options) {
            options.language = std::get<0>(GetParam());
            options.screenSize = std::get<1>(GetParam());
        });
        HudTest::SetUp();
    }
};
INSTANTIATE_TEST_SUITE_P(, HudLayoutTest,
                         testing::Combine(testing::Values("en", "es"),
                                          testing::Values(Vec2(540, 960), Vec2(1200, 1600))),
                         [](const auto& info) {
                             // Gives names such as "en_540x960". GoogleTest accepts only letters,
                             // digits and underscores in them, so the sizes must be whole numbers.
                             const Vec2 size = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", std::get<0>(info.param), size.x, size.y);
                         });

/// Every part keeps to its own place on the screen and tells the world's words that it covers them; its buttons are
/// big enough for a thumb and its words big enough to read.
TEST_P(HudLayoutTest, EveryPartHasItsOwnPlaceAndCanBeTouchedAndRead) {
    // From here to the order, everything that is usually absent is brought up together, as parts
    // can only collide when they show at the same time. The golden time of 60 seconds outlasts the
    // settling.
    Object("FormulaButton").SetActive(true);
    const auto stack = Resolve<Zandor::IDepositsSystem>().Find(kCarried);
    stack->AddAmount("LOG", 3);
    stack->AddAmount("PLANK", 2);
    Require(Resolve<IFarmingToolsSystem>().Find("PLAYER_AXE")).SetGoldenTemporary(60);
    const auto order = std::make_shared<LongOrder>();
    Get<MainMenuView>("MainMenu").ShowOrder(order);
    Settle();

    // The kit's sizes hold on a canvas of at least 540 by 960 units.
    const Vec2 screen = Runtime::Current().ScreenSize();
    // At 540 by 960 a unit is one pixel. At 1200 by 1600 the ratios are 2.22 and 1.67, and the
    // smaller one counts, so a button must measure at least 44 * 1.67, about 73 pixels.
    const float unit = std::min(screen.x / 540, screen.y / 960);
    struct Part {
        std::string name;
        Rect drawn;
    };
    std::vector<Part> parts;
    for (const ScreenCover* cover : GetScenes().FindComponents<ScreenCover>()) {
        const auto drawn = DrawnMark(cover->GetTransform());
        // Covers that are not drawn have no place to compare, and those on a canvas in the world
        // move with it and have no fixed place on the screen.
        if (!drawn || !CanvasOf(cover->GetObject()) || CanvasOf(cover->GetObject())->Space() != CanvasSpace::Screen)
            continue;
        parts.push_back({cover->GetObject().Path(), *drawn});
        EXPECT_TRUE(drawn->min.x >= 0 && drawn->min.y >= 0 && drawn->max.x <= screen.x && drawn->max.y <= screen.y)
            << parts.back().name << " is cut at the screen's edge";
    }
    // Without this list the checks for overlaps would pass more easily the fewer parts showed. The
    // slash put before each name makes it match a whole object name and not the tail of a longer
    // one.
    const std::vector<std::string> expected{"NoAdsOfferButton", "OrderCard",      "ShopButton",        "FormulaButton",
                                            "CompassButton",    "Carried(Clone)", "TimedBonus(Clone)", "Money"};
    for (const std::string& name : expected) {
        EXPECT_TRUE(std::ranges::any_of(parts, [&](const Part& part) { return part.name.ends_with("/" + name); }))
            << name << " shows and covers the world";
    }
    // The level's badge, bar and city name are drawn as one; rows of one strip may touch.
    const auto together = [](const std::string& a, const std::string& b) {
        static const std::vector<std::string> level{"/CityName", "/LevelBar", "/LevelBadge"};
        const auto isLevel = [&](const std::string& path) {
            return std::ranges::any_of(level, [&](const std::string& end) { return path.ends_with(end); });
        };
        // Cutting each path at its last slash leaves the parent, so any two parts directly under
        // the same parent may overlap too.
        return (isLevel(a) && isLevel(b)) || a.substr(0, a.rfind('/')) == b.substr(0, b.rfind('/'));
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Rect& a = parts[i].drawn;
            const Rect& b = parts[j].drawn;
            // Strict comparisons, so parts that only share an edge do not overlap: one that ends
            // at 10 and one that starts at 10 pass.
            const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
            EXPECT_TRUE(!overlap || together(parts[i].name, parts[j].name))
                << parts[i].name << " overlaps " << parts[j].name;
        }
    }

    for (const char* root : {"Menus/MainMenu", "Header"}) {
        const SceneObject& hud =
            Require(Object("GameUI").GetTransform().Find(fmt::format("Container/{}", root))).GetObject();
        for (const UI::BaseButton* button : hud.GetComponentsInChildren<UI::BaseButton>()) {
            if (!button->GetObject().IsActiveInHierarchy()) continue;
            const std::string name = button->GetObject().Path();
            EXPECT_TRUE(button->GetObject().GetComponent<ScreenCover>()) << name;
            const auto drawn = DrawnMark(button->GetTransform());
            // Fatal, unlike the checks around it, because the next line reads the rectangle.
            ASSERT_TRUE(drawn) << name;
            EXPECT_GE(std::min(drawn->Size().x, drawn->Size().y), 44 * unit) << name;
        }
        for (const Label* label : hud.GetComponentsInChildren<Label>()) {
            if (!label->GetObject().IsActiveInHierarchy() || label->Text().empty()) continue;
            // Compared without `unit`, unlike the buttons, whose drawn size is in screen pixels.
            // Labels without text are skipped, as they have nothing to read.
            EXPECT_GE(label->FittedFontSize(), 16) << label->GetObject().Path() << ": " << label->Text();
            EXPECT_FALSE(label->Overflows()) << label->GetObject().Path();
        }
    }
}

TEST_F(HudTest, EveryTextFitsAndEveryIconIsThereInBothLanguages) {
    Object("FormulaButton").SetActive(true);
    Ui().ShowMenu("LOADING");
    for (const char* language : {"en", "es"}) {
        // Switched in the running game, without the restart that the language fixture makes, so
        // labels already on the screen have to take the new texts and still fit.
        GetLocalization().SwitchLanguage(language);
        Ui().ShowHeader();
        Settle();
        for (const Label* label : Object("GameUI").GetComponentsInChildren<Label>()) {
            EXPECT_FALSE(label->Overflows()) << label->GetObject().Path();
        }
        for (const Image* image : Object("GameUI").GetComponentsInChildren<Image>()) {
            // Only an image named "Backdrop" may go without a sprite; elsewhere a missing one
            // means that an icon was not found.
            EXPECT_TRUE(image->GetSprite() || image->ObjectName() == "Backdrop") << image->GetObject().Path();
        }
    }
    // Asked after both rounds, so a key missing in either language fails here.
    EXPECT_THAT(GetLocalization().MissingKeys(), IsEmpty());
}

}  // namespace
}  // namespace Norvane::Testing
