/*
 * Drives the video ad service through a simulated ad module and a clock that tests move forward,
 * and checks what callers are answered, what is reported and what is counted. StartAds loads the
 * services, runs the init task and drops the reports made so far; requests then pass the callback
 * from Record, which appends to `answers`. Nothing clears that list, so expectations on it cover
 * the whole test. Failing loads and another provider order are set before StartAds, so that they
 * hold from the first load.
 */
#include "platform/sdk/ads.h"
#include "app/ads/video_ads.h"
#include "support/app_services_test.h"

namespace Norvane::Testing {
namespace {

using namespace Core;
using testing::ElementsAre;

class AdsTest : public AppServicesTest {
protected:
    AdsTest() {
        server.SetVariable("SHOW_INTERSTITIAL", "long", "1");
        server.SetVariable("SHOW_BANNER", "long", "1");
        server.SetVariable("min_interstitial_time", "long", "45");
    }

    VideoAdSystem& StartAds() {
        LoadServices();
        RunTask<TaskInitVideoAds>();
        ForgetReports();
        return Service<VideoAdSystem>();
    }
    AdCallback Record() {
        return [this](bool answer) { answers.push_back(answer); };
    }
    void WatchVideo() {
        Service<VideoAdSystem>().ShowVideo("vip", Record());
        Run(7);
    }

    std::vector<bool> answers;
};

TEST_F(AdsTest, AVideoRewardsOnlyWhenWatchedToTheEnd) {
    VideoAdSystem& ads = StartAds();
    ads.ShowVideo("vip", Record());
    Run(4);
    // This request comes while the first video is still on screen; the two together bring a single
    // answer.
    ads.ShowVideo("vip", Record());
    EXPECT_TRUE(Service<RestartManager>().IsMinimizedCheckDisabled());
    Tap("AdClose");
    Frames(3);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(ads.TotalVideosWatched(), 0);
    EXPECT_FALSE(Service<RestartManager>().IsMinimizedCheckDisabled());

    // Drops the events of the video that was closed early, so the ordered list below holds only
    // those of the full one.
    ForgetReports();
    WatchVideo();
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(ads.VideosWatchedToday(), 1);
    EXPECT_THAT(Names("game", "design"),
                ElementsAre("Video:mediahub:Rewarded Video:vip:Started", "Video:mediahub:Rewarded Video:vip:Rewarded",
                            "Video:mediahub:Rewarded Video:vip:Ended", "Saw:mediahub:vip:VIDEO"));
    EXPECT_THAT(Names("mobile"), ElementsAre("ad_watch", "ad_impression"));
    FinishCalls();
    EXPECT_EQ(App<IGameDynamicModel>().GetStatistic("VIEWED_ADS")->GetIntValue(), 2);
}

TEST_F(AdsTest, AVideoThatFailsToShowAnswersFalseAndLoadsAnother) {
    VideoAdSystem& ads = StartAds();
    GetModule<DesktopAds>().displaysFail = true;
    WatchVideo();
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(ads.IsVideoAvailable());
    EXPECT_FALSE(Service<RestartManager>().IsMinimizedCheckDisabled());
}

TEST_F(AdsTest, FailedLoadsBackOffUpToAMinute) {
    GetModule<DesktopAds>().loadsFail = true;
    std::vector<int> gaps;
    double last = GetClock().Time();
    App<IMessageBus>().Subscribe<FailedVideo>([&](const FailedVideo&) {
        gaps.push_back(RoundToInt(GetClock().Time() - std::exchange(last, GetClock().Time())));
    });
    VideoAdSystem& ads = StartAds();
    // The failures fall at 0, 2, 6, 14, 30, 62, 126 and 190 seconds, so 195 seconds catch eight of
    // them and stop short of a ninth at 254.
    Run(195);
    EXPECT_THAT(gaps, ElementsAre(0, 2, 4, 8, 16, 32, 64, 64));

    GetModule<DesktopAds>().loadsFail = false;
    // The retry at 254 is 59 seconds away, within the limit of 65.
    EXPECT_TRUE(RunUntil([&] { return ads.IsVideoAvailable(); }, 65));
}

TEST_F(AdsTest, InterstitialsKeepTheirDistance) {
    VideoAdSystem& ads = StartAds();
    // With 45 seconds required, the request at 43 is refused, the one at 45 is shown, and the one
    // at 50 is refused for coming 5 seconds after it.
    Run(43);
    ads.ShowInterstitial("menu", Record());
    Run(2);
    ads.ShowInterstitial("menu", Record());
    Run(5);
    ads.ShowInterstitial("menu", Record());
    EXPECT_THAT(answers, ElementsAre(false, true, false));
}

TEST_F(AdsTest, ARequestThatNoProviderIsAskedAnswersFalse) {
    App<IGameStaticModel>().GetConfiguration()->video_ad_providers_order = {"None"};
    StartAds().ShowInterstitial("menu", Record());
    // No frame runs between the request and this check, so the refusal has to be answered inside
    // the call.
    EXPECT_THAT(answers, ElementsAre(false));
}

TEST_F(AdsTest, ABannerStaysUntilItIsHidden) {
    VideoAdSystem& ads = StartAds();
    ads.ShowBanner("menu", EBannerPosition::TOP, Record());
    ads.ShowBanner("menu", EBannerPosition::TOP, Record());
    Frames(3);
    EXPECT_THAT(answers, ElementsAre(true, true));
    EXPECT_GT(ScreenPointOf("AdBanner").y, 800);
    ads.HideBanner();
    EXPECT_FALSE(ads.IsShowingBanner());
    EXPECT_FALSE(FindVisibleObject("AdBanner"));
}

TEST_F(AdsTest, MilestonesGoOneAtATimeAndTheDayCountStartsOver) {
    StartAds().SetTotalVideosWatched(12);
    // The total goes from 12 to 15. The two milestones already passed are reported as separate
    // events, and the third update adds none.
    for (int i = 0; i < 3; ++i) Service<VideoAdSystem>().UpdateRewardedsWatched();
    EXPECT_THAT(Names("social"), ElementsAre("ad_watched_5", "ad_watched_10"));

    RunTask<TaskStopVideoAds>();
    EXPECT_FALSE(Service<VideoAdSystem>().IsVideoAvailable());
    RunTask<TaskInitVideoAds>();
    EXPECT_EQ(Service<VideoAdSystem>().VideosWatchedToday(), 3);

    GetClock().Skip(365 * 86400);
    RestartAndLogIn();
    EXPECT_EQ(StartAds().VideosWatchedToday(), 0);
    EXPECT_EQ(Service<VideoAdSystem>().TotalVideosWatched(), 15);
}

}  // namespace
}  // namespace Norvane::Testing
