/*
 * Sends events through the combined analytics provider and checks what reaches the game, mobile,
 * social and attribution services, then covers launch events, install attribution, the tracking
 * panel and the consent form. Start loads the services, runs the init task and forgets the reports
 * that this caused, so a test sees only its own; Names and Reports then read them back by service
 * and kind. Tests that look at what initialization itself reports, such as consent, run the tasks
 * one by one instead, because Start would discard it.
 */
#include "app/analytics/analytics_controller.h"
#include "app/analytics/analytics_startup.h"
#include "app/analytics/consent.h"
#include "platform/canvas/controls.h"
#include "platform/io/preferences.h"
#include "platform/sdk/consent.h"
#include "server_client/calls/account_calls.h"
#include "support/app_services_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;
using testing::IsEmpty;

class AnalyticsTest : public AppServicesTest {
protected:
    // `more` is scene text for extra objects. It goes in with the services, before the init task
    // runs, so an object that replaces settings is there when analytics start.
    IAnalyticsProvider& Start(std::string_view more = {}) {
        LoadServices(more);
        RunTask<TaskInitAnalytics>();
        ForgetReports();
        return Service<IAnalyticsProvider>();
    }
};

TEST_F(AnalyticsTest, EachServiceGetsItsOwnNames) {
    IAnalyticsProvider& fanOut = Start();
    EXPECT_TRUE(fanOut.SendEvent(DesignEvent("AWAKE")));
    EXPECT_TRUE(fanOut.SendEvent(DesignEvent("awake", {}, {"A", "B"})));
    EXPECT_TRUE(fanOut.SendEvent(BusinessEvent("pack", "Axe & Saw", 0.999f, "$1", "USD", "Shop", "R", "S")));
    EXPECT_TRUE(fanOut.SendEvent(VideoAdEvent(VIDEO_AD_EVENT_ACTION::MaxVideos, "vip", "", VIDEO_AD_TYPE::Rewarded)));
    EXPECT_TRUE(fanOut.SendEvent(TutorialCompletionEvent("first")));
    // False does not mean that nothing was sent: the game service still records this event, with
    // `gold_2` shortened to `gold`.
    EXPECT_FALSE(fanOut.SendEvent(ResourceEvent(ResourceEvent::EType::Substraction, "Shop", "x", 5, "gold_2")));

    EXPECT_THAT(Names("game", "design"), ElementsAre("AWAKE", "A:B:awake", "MaxVideos:Statistics:VIDEO"));
    // In these names the spaces go and `&` becomes `And`, while the purchase parameters checked
    // below keep the identifier as it was given.
    EXPECT_THAT(Names("mobile"),
                ElementsAre("BUSSINESS_pack_AxeAndSaw", "V_MaxVideos_Stat_VIDEO", "TUTORIAL_COMPLETE"));
    EXPECT_THAT(Names("social"), ElementsAre("fb_mobile_tutorial_completion"));
    EXPECT_THAT(Names("attribution"), ElementsAre("AWAKE", "af_purchase", "af_tutorial_completion"));
    EXPECT_EQ(Reports("social", "purchase").at(0)["parameters"]["fb_content_id"], "Axe & Saw");
    EXPECT_EQ(Reports("game", "resource").at(0)["currency"], "gold");
    // Index 1, because AWAKE is the first event here. This service gets the price as text, not in
    // cents.
    EXPECT_EQ(Reports("attribution", "event").at(1)["parameters"]["af_revenue"], "0.999");
    EXPECT_EQ(Reports("attribution", "event").at(1)["additionalData"]["current_goal"], "CORE_GOAL");

    // One failing service is enough to turn the combined answer false.
    GetModule<DesktopAnalytics>().mobileEventsFail = true;
    EXPECT_FALSE(fanOut.SendEvent(TutorialCompletionEvent("second")));
}

TEST_F(AnalyticsTest, PricesAreWholeCentsAndLongErrorsAreCut) {
    IAnalyticsProvider& fanOut = Start();
    // Neither plain rounding nor plain truncation passes. Rounding would make 0.999 into 100 cents
    // instead of 99; 4.99f is stored slightly below 4.99, so multiplying by 100 and cutting would
    // give 498 instead of 499.
    for (const auto& [price, cents] : {std::pair{4.99f, 499}, {0.999f, 99}, {19.99f, 1999}, {1099.99f, 109999}}) {
        fanOut.SendEvent(BusinessEvent("pack", "id", price, "", "USD", "Shop", "", ""));
        EXPECT_EQ(Reports("game", "business").back()["amount"].AsInteger(), cents);
    }
    // A message of 8192 characters goes out whole, but one more character cuts it to 8191, not to
    // 8192.
    for (const auto& [length, sent] : {std::pair{8192, 8192u}, {8193, 8191u}}) {
        fanOut.SendEvent(ErrorEvent("E", ESeverity::Debug, std::string(length, 'x')));
        EXPECT_EQ(Reports("game", "error").back()["message"].AsString().size(), sent);
    }
}

TEST_F(AnalyticsTest, TheTestControllerSendsOneEventOfEachKind) {
    // The init task is not run and nothing is forgotten, so the exact lists below also require
    // that loading the services leaves no mobile or design report.
    LoadServices(R"({"name": "Tester", "components": {"TestAnalyticsController": {}}},)");
    auto& tester = Get<TestAnalyticsController>("Tester");
    tester.SendErrorEvent();
    tester.SendResourceEvent();
    tester.SendBusinessEvent();
    tester.SendDesignEvent();
    EXPECT_EQ(Reports("game", "error").at(0)["severity"], "Info");
    EXPECT_EQ(Reports("game", "resource").at(0)["flow"], "Sink");
    EXPECT_THAT(Names("mobile"), ElementsAre("BUSSINESS_GEMS_GEMS_PACK_100"));
    EXPECT_THAT(Names("game", "design"), ElementsAre("CATEGORY_A:CATEGORY_B:DESIGN"));
}

TEST_F(AnalyticsTest, TheTrackingPanelAnswersItsButtonOnlyWhileItIsShown) {
    LoadServices(R"({"name": "Panel",
        "components": {"IdfaConfirmationMenu": {"_button": "Ok", "_background": "Shade", "_content": "Ok"}},
        "children": [{"name": "Shade"}, {"name": "Ok", "components": {"Button": {}}}]},)");
    IdfaConfirmationMenu& panel = Require(IdfaConfirmationMenu::Instance());
    // The panel starts hidden, so the search has to include inactive objects.
    Button& button = Require(panel.GetObject().GetComponentInChildren<Button>(Inactive::Include));
    EXPECT_FALSE(button.GetObject().IsActiveInHierarchy());

    int answers = 0;
    panel.SetCallback([&] { ++answers; });
    panel.Show();
    EXPECT_TRUE(button.GetObject().IsActiveInHierarchy());
    button.onClick();
    // The callback set above only counts, so the test tells the system itself that the panel was
    // answered. The click after that reaches a hidden button and must not count.
    Service<IdfaSystem>().OnMenuOk();
    EXPECT_FALSE(button.GetObject().IsActiveInHierarchy());
    button.onClick();
    EXPECT_EQ(answers, 1);
}

TEST_F(AnalyticsTest, TheFileIsBounded) {
    IAnalyticsProvider& fanOut = Start();
    GetModule<DesktopAnalytics>().maxBytes = 1000;
    for (int i = 0; i < 100; ++i) fanOut.SendEvent(DesignEvent(std::to_string(i)));
    EXPECT_LE(AnalyticsText().size(), 1000u);
    // The newest event survives, so the limit is kept at the expense of older ones.
    EXPECT_EQ(Names("game", "design").back(), "99");
}

TEST_F(AnalyticsTest, ADebugBuildIsSilentUnlessItsSettingsAreReplaced) {
    const auto debug = [](RuntimeOptions& options) { options.debugBuild = true; };
    RestartAndLogIn(debug);
    // A silent build still answers true; callers cannot tell from the result that nothing was
    // written.
    EXPECT_TRUE(Start().SendEvent(DesignEvent("AWAKE")));
    Service<IAnalyticsProvider>().SendEventToAttribution(DesignEvent("TRY_REGISTER"));
    EXPECT_EQ(AnalyticsText(), "");

    RestartAndLogIn(debug);
    Start(R"({"name": "Hack", "components": {
                "SettingsHack": {"analyticsSettings": {"_analyticsInDevelopmentEnabled": true}}}},)")
        .SendEvent(DesignEvent("Heard"));
    EXPECT_THAT(Names("game", "design"), ElementsAre("Heard"));
}

TEST_F(AnalyticsTest, LaunchEventsGoOnceADay) {
    Start();
    RunTask<TaskTrackAppLaunch>();
    RunTask<TaskTrackAppLaunch>();
    EXPECT_THAT(Names("attribution"), ElementsAre("SESSION"));
    // A full day forward changes the date whatever the hour was. The first two runs gave one
    // design event between them and this one gives the second.
    GetClock().Skip(86400);
    RunTask<TaskTrackAppLaunch>();
    EXPECT_THAT(Names("game", "design"), ElementsAre("CPU:64Bits", "CPU:64Bits"));
}

TEST_F(AnalyticsTest, AttributionIsAskedForUntilItsTimeIsSpent) {
    // Set before the new login, so that the session under test starts with this value.
    server.SetVariable("try_to_attribute", "long", "45");
    RestartAndLogIn();
    Start();
    int calls = 0;
    const Connection counting = App<IMessageBus>().Connect<OnCallBaseOk>([&](const OnCallBaseOk& event) {
        if (event.CallObject->Command() == "User/ResolveAttribution") ++calls;
        // Clearing the campaign after each successful call keeps the install unattributed, so only
        // the time limit can end the asking.
        App<UserModel>().Campaign.reset();
    });
    App<UserModel>().Campaign.reset();
    Service<InstallAttributionSystem>().Initialize();
    Run(100);
    EXPECT_EQ(calls, 2);

    App<UserModel>().Campaign = "spring";
    Service<InstallAttributionSystem>().Initialize();
    // Lets a call that was wrongly started finish, so that it would be counted. With a campaign
    // known there must be none.
    FinishCalls();
    EXPECT_EQ(calls, 2);
}

class ConsentTest : public AnalyticsTest, public testing::WithParamInterface<bool> {
protected:
    ConsentTest() { server.SetCountry("ES", "EU"); }
};

TEST_P(ConsentTest, TheFormIsAnsweredOnceAndAnalyticsFollowIt) {
    LoadServices();
    // Started without waiting for its end, because the task stays open until a button is tapped.
    auto& task = StartTask<TaskConsentForm>();
    Run(1);
    EXPECT_FALSE(task.IsCompleted());
    Tap(GetParam() ? "ConsentAccept" : "ConsentDecline");
    Frames(2);
    EXPECT_TRUE(task.IsCompleted());

    RestartAndLogIn();
    LoadServices();
    // No button is tapped in this session, so the task can complete only if the earlier answer was
    // kept.
    RunTask<TaskConsentForm>();
    RunTask<TaskInitAnalytics>();
    EXPECT_EQ(Reports("mobile", "consent").at(0)["adStorage"], GetParam());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentTest, testing::Bool());

TEST_F(AnalyticsTest, ConsentIsAMatterOfTheUnionOnly) {
    // Both codes count: Norway is in Europe but outside the Union, and France fails when the
    // continent is South America.
    EXPECT_FALSE(AnalyticsConsentRegionCheck::CountryRequireConsent("NO", "EU"));
    EXPECT_FALSE(AnalyticsConsentRegionCheck::CountryRequireConsent("FR", "SA"));
    LoadServices();
    // A failed update must neither block the task nor stick: the second run still reaches a
    // definite status.
    GetModule<DesktopConsent>().updateFails = true;
    RunTask<TaskConsentForm>();
    GetModule<DesktopConsent>().updateFails = false;
    RunTask<TaskConsentForm>();
    RunTask<TaskInitAnalytics>();
    EXPECT_EQ(GetConsent().Status(), ConsentStatus::NotRequired);
    EXPECT_THAT(Reports("mobile", "consent"), IsEmpty());
}

}  // namespace
}  // namespace Norvane::Testing
