#include "app/notifications/local_notifications.h"
#include "app/support/support.h"
#include "platform/canvas/controls.h"
#include "platform/io/preferences.h"
#include "platform/text/localization.h"
#include "support/app_services_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class NotificationsTest : public AppServicesTest {
protected:
    static const std::vector<LocalNotification>& Scheduled() { return GetModule<DesktopNotifications>().Scheduled(); }

    /// Starts the services, and gives the token that the server is known to have.
    std::string UploadToken() {
        // The order matters: services, then push messaging, then the login event, and only then
        // the frames and calls in which an upload can finish. The stored preference is read last.
        LoadServices();
        RunTask<TaskInitializePushMessaging>();
        App<IMessageBus>().Notify(LoginOkEvent{});
        Frames(2);
        FinishCalls();
        return GetPreferences().GetString("last_token");
    }
};

TEST_F(NotificationsTest, RemindersAreScheduledOnLeavingAndCancelledOnReturn) {
    LoadServices();
    runtime->SetFocused(false);
    ASSERT_THAT(Scheduled(), SizeIs(4));
    EXPECT_EQ(Scheduled()[1].deliveryTime, GetClock().LocalNow() + 72h);
    // Counted from local midnight, so leaving on a Monday at 10:00 puts this reminder on Wednesday
    // at 19:00.
    EXPECT_EQ(Scheduled()[3].deliveryTime, std::chrono::floor<std::chrono::days>(GetClock().LocalNow()) + 48h + 19h);
    runtime->SetFocused(true);
    EXPECT_THAT(Scheduled(), IsEmpty());

    runtime->SetFocused(false);
    runtime->NotifyQuit();
    // Four days pass the 72 hour reminder, so one is due on return. The schedule itself survives
    // the login and is cleared only when the services load.
    GetClock().Skip(4 * 86400);
    RestartAndLogIn();
    EXPECT_THAT(Scheduled(), SizeIs(4));
    LoadServices();
    EXPECT_THAT(Scheduled(), IsEmpty());
    EXPECT_EQ(Get<Label>("ToastTitle").Text(), Localize("COME_BACK_3_TITLE", "NATIVE"));
    Run(6);
    EXPECT_FALSE(FindVisibleObject("NotificationToast"));

    runtime->SetFocused(false);
    EXPECT_THAT(Scheduled(), SizeIs(3)) << "the wake-up hour has passed";
}

TEST_F(NotificationsTest, AnOpenedNotificationIsReportedOnce) {
    LoadServices(R"({"name": "Generator", "components": {"TestNotificationGenerator": {}}},)");
    runtime->SetFocused(false);
    GetClock().Skip(12 * 3600);
    runtime->SetFocused(true);
    Frames(2);
    // Forgets what was reported so far, so the list below holds the click alone.
    ForgetReports();
    Tap("NotificationToast");
    runtime->SetFocused(false);
    EXPECT_THAT(Names("game", "design"), testing::ElementsAre("NOTIFICATION_CLICK:TEST_1"));
}

TEST(PendingNotificationTest, WaitsForTheMorning) {
    // Times before eight in the morning move to eight and keep their minutes: 2:30 becomes 8:30.
    // 22:59 stays, while 23:10 becomes 32:10, which is 8:10 on the next day.
    const std::pair<std::chrono::minutes, std::chrono::minutes> cases[] = {
        {2h + 30min, 8h + 30min}, {7h + 59min, 8h + 59min}, {22h + 59min, 22h + 59min}, {23h + 10min, 32h + 10min}};
    for (const auto& [due, delivered] : cases)
        EXPECT_EQ(PendingNotification("", "", "", "", DateTime(due), -1, false, "").date, DateTime(delivered));
}

TEST_F(NotificationsTest, ThePushTokenIsUploadedOnceForEachVersion) {
    const std::string first = UploadToken();
    EXPECT_EQ(first, GetModule<DesktopPush>().Token());
    // The token must appear neither in the analytics nor in the log.
    EXPECT_THAT(AnalyticsText() + Join(logLines, "\n"), Not(HasSubstr(first)));

    RestartAndLogIn();
    // Within one version a changed token is not sent again, so the stored one is still the first.
    GetModule<DesktopPush>().ChangeToken("second");
    EXPECT_EQ(UploadToken(), first);

    // A raised version lets the next token change through, here without another login.
    App<GameSettings>().APP_VERSION += 0.1f;
    GetModule<DesktopPush>().ChangeToken("third");
    Frames(2);
    FinishCalls();
    EXPECT_EQ(GetPreferences().GetString("last_token"), "third");
}

TEST_F(NotificationsTest, SupportKeepsItsConversationAndTakesOnlyItsOwnMessages) {
    LoadServices();
    Service<IHelpSystem>().ShowFAQS();
    Frames(2);
    auto& support = GetModule<DesktopSupport>();
    EXPECT_EQ(support.UserId(), App<UserModel>().id_user);
    EXPECT_EQ(support.DeviceToken(), GetModule<DesktopPush>().Token());

    Tap("SupportContact");
    Frames(2);
    Get<InputField>("SupportMessage").SetText("My axe is gone");
    Tap("SupportSend");
    Tap("SupportClose");
    EXPECT_FALSE(FindVisibleObject("SupportSend"));
    // Two messages that differ in origin: the shop's must stay out of the conversation, the desk's
    // must become its last entry.
    GetModule<DesktopPush>().Deliver({"shop", {{"origin", "shop"}, {"alert", "Sale"}}});
    GetModule<DesktopPush>().Deliver({"desk", {{"origin", "support"}, {"alert", "Look behind you"}}});
    Frames(2);
    EXPECT_THAT(GetLocalization().MissingKeys(), IsEmpty());

    RestartAndLogIn();
    LoadServices();
    Service<IHelpSystem>().ShowConversation();
    const auto conversation = GetModule<DesktopSupport>().Conversation();
    ASSERT_THAT(conversation, SizeIs(3));
    EXPECT_EQ(conversation.front().text, "My axe is gone");
    EXPECT_EQ(conversation.back().text, "Look behind you");
}

}  // namespace
}  // namespace Norvane::Testing
