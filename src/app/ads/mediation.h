/*
 * Declares an ad provider backed by a mediation service, the asset that names its ad units, and an
 * installer component. The provider keeps its controllers in a map with one entry per ad type and
 * reaches the factory through an interface, so another source of controllers can be bound without
 * changing the provider. Requests for interstitials and banners come in through the base class,
 * which applies the server's switches first.
 */
#pragma once

#include "app/ads/ad_controllers.h"
#include "platform/engine.h"

namespace Norvane::Core {

struct MediationSettings : Asset {
    void Fields(FieldList& field) override;

    // These getters hand out the Android ids whatever the platform; the iOS ids have no getter.
    const std::string& RewardVideoAdUnitId() const { return androidRewardAdUnitId; }
    const std::string& InterstitialAdUnitId() const { return androidInterstitialAdUnitId; }
    const std::string& BannerAdUnitId() const { return androidBannerAdUnitId; }

    std::string sdkKey;
    std::string androidRewardAdUnitId, iosRewardAdUnitId;
    std::string androidInterstitialAdUnitId, iosInterstitialAdUnitId;
    std::string androidBannerAdUnitId, iosBannerAdUnitId;
    EBannerPosition defaultBannerPosition = EBannerPosition::BOTTOM;
};

class IAdProviderControllerFactory {
public:
    virtual ~IAdProviderControllerFactory() = default;
    /// Null for an unknown type. The executor runs the controller's waits.
    virtual std::shared_ptr<IAdProviderController> CreateProviderController(EAdType type, Component& executor) = 0;
};

class MediationAdControllerFactory : public IAdProviderControllerFactory, public Injectable {
public:
    void InjectDependencies(Injector& inject) override { inject(_container, _settings); }
    std::shared_ptr<IAdProviderController> CreateProviderController(EAdType type, Component& executor) override;

private:
    // Both pointers are filled by injection and are null until then, so a controller can be
    // created only afterwards.
    Container* _container{};
    MediationSettings* _settings{};
};

/// Refuses everything until the mediation service has started. The server's switches at that moment decide which types
/// of ad it has.
class MediationVideoProvider : public VideoAdProvider {
public:
    void InjectDependencies(Injector& inject) override;

    // VideoAdSystem calls this just before `Initialize`, so it cannot count on a started service.
    void SetUserId(const std::string& userId) override;
    void Initialize() override;
    void Dispose() override;
    void PreloadVideo(AdCallback onVideoReceived) override;
    bool ShowVideo(const std::string& context, AdCallback onVideoShown) override;
    void HideBanner() override;
    bool IsAdAvailable(EAdType type) const override;
    bool IsShowingAd(EAdType type) const override;

private:
    // The base class calls these two once the server's switches, and for interstitials the time
    // gap, have let the request through.
    bool ShowInterstitialInternal(const std::string& context, AdCallback callback) override;
    bool ShowBannerInternal(const std::string& context, EBannerPosition position, AdCallback callback) override;

    void CreateControllers();
    bool CheckInitialized() const;
    /// Calls back false when there is no such ad to show.
    bool CheckAvailable(EAdType type, std::string_view name, const AdCallback& callback) const;
    IBannerProviderController& Banner() const;

    UserModel* _userModel{};
    MediationSettings* _settings{};
    IAdProviderControllerFactory* _factory{};
    bool _isInitialized = false;
    // Shared ownership: a controller stays alive while someone else still holds it, even after its
    // entry here is gone.
    OrderedMap<EAdType, std::shared_ptr<IAdProviderController>> _providerByType;
    Connection _serviceInitialized;
};

class DIVideoAdInstaller : public Component, public IInstaller {
public:
    void Fields(FieldList& field) override;
    void InstallBindings(Container& container) override;

private:
    Ref<VideoAdSystem> _videoAdSystem;
    std::shared_ptr<MediationSettings> _settings;
};

void RegisterAdsTypes(TypeRegistry& types);

}  // namespace Norvane::Core
