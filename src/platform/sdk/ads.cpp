/*
 * Plays the part of an ad service with cards drawn by the game itself. Load marks a unit as
 * loaded, Show spends that mark and opens a card, and the Play routine counts it down and closes
 * it. Banners share the load path but have a card of their own. Whatever happens is told through
 * Tell or Fail, which post the notice to the runtime instead of raising it at once.
 */
#include "platform/sdk/ads.h"

#include "platform/canvas/controls.h"
#include "platform/scene/runtime.h"
#include "platform/sdk/stand_in.h"
#include "platform/text/strings.h"

namespace Norvane::Engine {
namespace {

/// How long the card stays after its countdown.
constexpr float kLingerSeconds = 0.7f;

AdDetails DetailsOf(AdUnitKind kind, const std::string& unitId) {
    return {.AdUnitIdentifier = unitId,
            .AdFormat = ToUpper(EnumName(kind)),
            .NetworkName = "Desktop",
            .NetworkPlacement = "desktop",
            .Placement = "default",
            .CreativeIdentifier = "practice_card",
            .Revenue = kind == AdUnitKind::Rewarded ? 0.012 : 0.004,
            .RevenuePrecision = "estimated",
            .LatencyMillis = 16,
            .DspName = "none"};
}

}  // namespace

void DesktopAds::Initialize(const std::string& key, const std::vector<std::string>& ids) {
    unitIds = ids;
    if (!neverInitializes) Runtime::Current().Post(Guarded(this, [this] { _initialized(); }));
}

void DesktopAds::Load(AdUnitKind kind, const std::string& unitId) {
    Unit& unit = UnitOf(kind);
    unit.id = unitId;
    unit.loaded = false;
    if (!std::ranges::count(unitIds, unitId)) return Fail(unit.notices.loadFailed, kUnknownUnit, "Unknown ad unit");
    if (loadsFail) return Fail(unit.notices.loadFailed, kNoFill, "No fill");
    unit.loaded = true;
    Tell(kind, &AdNotices::loaded);
}

void DesktopAds::Show(AdUnitKind kind, const std::string& unitId) {
    Unit& unit = UnitOf(kind);
    // Any attempt spends the loaded mark, even one with another id or one that fails below, so
    // each Show needs a new Load.
    const bool ready = std::exchange(unit.loaded, false) && unit.id == unitId;
    if (!ready || displaysFail || _card) return Fail(unit.notices.displayFailed, kNotReady, "The ad is not ready");

    _card = StandInScreen::Open("video", Json::Object{{"rewarded", kind == AdUnitKind::Rewarded}});
    _card->OnTap("AdClose", [this, kind] { CloseCard(kind); });
    _card->OnTap("AdPicture", [this, kind] { Tell(kind, &AdNotices::clicked); });
    Tell(kind, &AdNotices::displayed);
    Tell(kind, &AdNotices::revenuePaid);
    _card->StartRoutine(Play(kind));
}

Routine DesktopAds::Play(AdUnitKind kind) {
    const float length = kind == AdUnitKind::Rewarded ? videoSeconds : interstitialSeconds;
    auto& bar = _card->Piece("Progress").RequireComponent<Slider>();
    auto& ring = _card->Piece("Ring").RequireComponent<Image>();
    // Counted in frames, so that time in the background is not time watched.
    for (float time = 0; time < length; time += std::min(GetClock().UnscaledDeltaTime(), Clock::kLongestFrame)) {
        // Rounded up, so that a 5 second video starts at 5 and the last 0.3 seconds still read 1.
        _card->SetText("Countdown", std::to_string(static_cast<int>(std::ceil(length - time))));
        bar.SetValue(time / length);
        ring.SetFillAmount(1 - time / length);
        co_await NextFrame();
    }
    bar.SetValue(1);
    _card->Piece("Playing").SetActive(false);
    _card->Piece("Finished").SetActive(true);
    // Told before the linger, so a player who closes the card during it already has the reward,
    // and hidden still comes after.
    if (kind == AdUnitKind::Rewarded) Tell(kind, &AdNotices::rewardReceived);
    co_await RealSeconds(kLingerSeconds);
    CloseCard(kind);
}

void DesktopAds::CloseCard(AdUnitKind kind) {
    // Both the close button and the end of Play lead here. Whichever finds no card left raises no
    // second hidden.
    if (!_card) return;
    std::exchange(_card, nullptr)->Close();
    Tell(kind, &AdNotices::hidden);
}

void DesktopAds::CreateBanner(const std::string& unitId, BannerPlace place, const Json::Object& extras) {
    Load(AdUnitKind::Banner, unitId);
}

void DesktopAds::ShowBanner(const std::string& unitId, BannerPlace place, Color background) {
    // Takes down the banner that is already up, so that two are never stacked.
    HideBanner(unitId);
    _banner = StandInScreen::Open(
        "banner", Json::Object{{"anchor", place == BannerPlace::TopCenter ? "top-stretch" : "bottom-stretch"},
                               {"background", "#" + background.Hex()}});
    _bannerExpanded = false;
    _banner->OnTap("AdBanner", [this] {
        _bannerExpanded = !_bannerExpanded;
        Tell(AdUnitKind::Banner, &AdNotices::clicked);
        Tell(AdUnitKind::Banner, _bannerExpanded ? &AdNotices::expanded : &AdNotices::collapsed);
        // The first tap expands the banner and the second collapses it and takes it down. The
        // empty id does no harm, since HideBanner doesn't read it.
        if (!_bannerExpanded) HideBanner({});
    });
    Tell(AdUnitKind::Banner, &AdNotices::revenuePaid);
}

void DesktopAds::HideBanner(const std::string& unitId) {
    if (_banner) std::exchange(_banner, nullptr)->Close();
}

void DesktopAds::Tell(AdUnitKind kind, AdNotices::Notice AdNotices::* notice) {
    // The details are filled in now, not on delivery, so loading another id in between doesn't
    // change what this notice reports.
    std::optional<AdDetails> details;
    if (!withholdsDetails) details = DetailsOf(kind, UnitOf(kind).id);
    Runtime::Current().Post(Guarded(this, [this, kind, notice, details] { (Notices(kind).*notice)(details); }));
}

void DesktopAds::Fail(Signal<const AdFailure&>& notice, int code, const std::string& message) {
    const AdFailure failure{code, message, code, message, "Desktop: " + message, 16};
    // The signal is captured by reference and used after this call has returned, so it must be one
    // that lives as long as the module, such as those in _units.
    Runtime::Current().Post(Guarded(this, [&notice, failure] { notice(failure); }));
}

IAdMediation& GetAdMediation() {
    return GetModule<DesktopAds>();
}

}  // namespace Norvane::Engine
