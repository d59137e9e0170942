/*
 * Declares the ad service's interface, the data its notices carry and the desktop module that
 * implements it. Callers subscribe through Notices, then call Initialize, Load and Show; results
 * come back as signals, not return values. The module's public fields set the countdown lengths
 * and force failures.
 */
#pragma once

#include <array>

#include "platform/core/fields.h"
#include "platform/scene/scene_object.h"

namespace Norvane::Engine {

class StandInScreen;

// The values index DesktopAds::_units, so a further kind needs a larger array there. The names are
// used too: Rewarded is reported as the format REWARDED.
NAMED_ENUM(AdUnitKind, Rewarded, Interstitial, Banner);
enum class BannerPlace { TopCenter, BottomCenter };

struct AdDetails {
    std::string AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, Placement, CreativeIdentifier;
    double Revenue = 0;
    std::string RevenuePrecision;
    std::int64_t LatencyMillis = 0;
    std::string DspName;
};

struct AdFailure {
    int Code = 0;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage, AdLoadFailureInfo;
    std::int64_t LatencyMillis = 0;
};

/// The notices about one kind of ad, raised on the main thread in a later frame than the request. A show ends in
/// exactly one `hidden` or `displayFailed`, and a reward comes before `hidden`.
struct AdNotices {
    using Notice = Signal<const std::optional<AdDetails>&>;

    // The details can be missing, so a handler must check them before reading. The desktop module
    // raises expanded and collapsed for banners only.
    Notice loaded, displayed, clicked, revenuePaid, rewardReceived, hidden, expanded, collapsed;
    Signal<const AdFailure&> loadFailed, displayFailed;
};

/// The ad-mediation service.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    virtual Signal<>& Initialized() = 0;
    virtual AdNotices& Notices(AdUnitKind kind) = 0;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Initialize(const std::string& key, const std::vector<std::string>& unitIds) = 0;
    // For full-screen ads.
    virtual void Load(AdUnitKind kind, const std::string& unitId) = 0;
    virtual void Show(AdUnitKind kind, const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPlace place, const Json::Object& extras) = 0;
    virtual void ShowBanner(const std::string& unitId, BannerPlace place, Color background) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
};

/// The desktop's stand-in, an engine module: an ad is a countdown card, which can be closed early.
class DesktopAds : public IAdMediation, public Tracked {
public:
    // kUnknownUnit answers a Load whose id isn't in unitIds, kNoFill one made while loadsFail is
    // on, and kNotReady every refused Show.
    static constexpr int kNoFill = 204, kNotReady = -24, kUnknownUnit = -5603;

    Signal<>& Initialized() override { return _initialized; }
    AdNotices& Notices(AdUnitKind kind) override { return UnitOf(kind).notices; }

    void SetUserId(const std::string& id) override { userId = id; }
    void Initialize(const std::string& key, const std::vector<std::string>& ids) override;
    void Load(AdUnitKind kind, const std::string& unitId) override;
    void Show(AdUnitKind kind, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, BannerPlace place, const Json::Object& extras) override;
    void ShowBanner(const std::string& unitId, BannerPlace place, Color background) override;
    void HideBanner(const std::string& unitId) override;

    std::string userId;
    // Replaced as a whole by Initialize. While it is empty, every Load fails with kUnknownUnit.
    std::vector<std::string> unitIds;

    // Read once as a countdown starts, so a change applies from the next card on.
    float videoSeconds = 5, interstitialSeconds = 3;
    bool neverInitializes = false;
    bool loadsFail = false;
    // A Show refused because of this still uses up the loaded ad.
    bool displaysFail = false;
    // The notices still come, but with no details.
    bool withholdsDetails = false;

private:
    struct Unit {
        AdNotices notices;
        // The id of the last Load, kept even when that load failed.
        std::string id;
        bool loaded = false;
    };

    Unit& UnitOf(AdUnitKind kind) { return _units[static_cast<std::size_t>(kind)]; }
    void Tell(AdUnitKind kind, AdNotices::Notice AdNotices::* notice);
    void Fail(Signal<const AdFailure&>& notice, int code, const std::string& message);
    Routine Play(AdUnitKind kind);
    void CloseCard(AdUnitKind kind);

    Signal<> _initialized;
    std::array<Unit, 3> _units;
    // Null while nothing is up. They are separate, so a banner can stay up during a full-screen
    // ad, but a second full-screen ad is refused.
    Ref<StandInScreen> _card, _banner;
    bool _bannerExpanded = false;
};

/// The current runtime's ad service.
IAdMediation& GetAdMediation();

}  // namespace Norvane::Engine
