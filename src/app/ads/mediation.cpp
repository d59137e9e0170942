/*
 * Connects the game's video ad requests to the mediation service. Initialize subscribes to the
 * service's ready signal and starts it; the signal leads to CreateControllers, which builds one
 * controller for each enabled ad type and only then marks the provider as initialized. Until that
 * point, and again after Dispose, requests for an ad are answered with false. Later calls check
 * the state first and then go to the controller of their type. The installer at the end binds the
 * settings, the factory and the event services that the controllers rely on.
 */
#include "app/ads/mediation.h"

#include "server_client/model/user_model.h"

namespace Norvane::Core {

void MediationSettings::Fields(FieldList& field) {
    field("sdkKey", sdkKey);
    field("androidRewardAdUnitId", androidRewardAdUnitId);
    field("iosRewardAdUnitId", iosRewardAdUnitId);
    field("androidInterstitialAdUnitId", androidInterstitialAdUnitId);
    field("iosInterstitialAdUnitId", iosInterstitialAdUnitId);
    field("androidBannerAdUnitId", androidBannerAdUnitId);
    field("iosBannerAdUnitId", iosBannerAdUnitId);
    field("defaultBannerPosition", defaultBannerPosition);
}

std::shared_ptr<IAdProviderController> MediationAdControllerFactory::CreateProviderController(EAdType type,
                                                                                              Component& executor) {
    switch (type) {
        case EAdType::Rewarded:
            return _container->Create<MediationRewardedAdController>(_settings->RewardVideoAdUnitId(), executor);
        case EAdType::Interstitial:
            return _container->Create<MediationInterstitialAdController>(_settings->InterstitialAdUnitId(), executor);
        case EAdType::Banner:
            // A banner gets a position in place of the executor, because it has no delayed retries
            // to run.
            return _container->Create<MediationBannerAdController>(_settings->BannerAdUnitId(),
                                                                   _settings->defaultBannerPosition);
    }
    // Reached only by a value outside the cases above.
    return nullptr;
}

void MediationVideoProvider::InjectDependencies(Injector& inject) {
    VideoAdProvider::InjectDependencies(inject);
    inject(_userModel, _settings, _factory);
}

void MediationVideoProvider::SetUserId(const std::string& userId) {
    GetAdMediation().SetUserId(userId);
}

void MediationVideoProvider::Initialize() {
    if (_isInitialized) return Log::Error("#Video# MediaHubProVideoProvider is already initialized!!");
    Log::Info("#Video# MediaHubPro initializing...");
    _adProvider = EProvider::MediaHubPro;
    // Connected before the service is started below, so a signal sent during that call is not
    // lost.
    _serviceInitialized = GetAdMediation().Initialized().Connect({this, &MediationVideoProvider::CreateControllers});
    SetUserId(_userModel->id_user);

    // The rewarded unit is always included, the other two only when enabled. CreateControllers
    // uses the same conditions, and the two must stay in step, or a controller would ask for a
    // unit that was never announced.
    std::vector<std::string> unitIds{_settings->RewardVideoAdUnitId()};
    if (IsBannerEnabled()) unitIds.push_back(_settings->BannerAdUnitId());
    if (IsInterstitialEnabled()) unitIds.push_back(_settings->InterstitialAdUnitId());
    GetAdMediation().Initialize(_settings->sdkKey, unitIds);
}

void MediationVideoProvider::CreateControllers() {
    Log::Info("#Video# MediaHubPro initialization DONE.");
    _providerByType.Clear();
    const auto create = [this](EAdType type) {
        // The provider passes itself as the executor, so the retry waits of full-screen ads run on
        // it.
        _providerByType.Set(type, _factory->CreateProviderController(type, *this));
    };
    create(EAdType::Rewarded);
    if (IsInterstitialEnabled()) create(EAdType::Interstitial);
    if (IsBannerEnabled()) create(EAdType::Banner);
    // Begins once all controllers are in the map. Each one connects its handlers and asks for a
    // first ad here, while the provider still counts as not initialized.
    for (const auto& controller : _providerByType.Values()) controller->Initialize();
    _isInitialized = true;
}

void MediationVideoProvider::Dispose() {
    if (!CheckInitialized()) return;
    for (const auto& controller : _providerByType.Values()) controller->Dispose();
    // An ad's callback may be what led here, so its controller lasts to the next frame.
    Runtime::Current().Post([retired = std::exchange(_providerByType, {})] {});
    _serviceInitialized.Disconnect();
    _isInitialized = false;
}

// Answers at once if the provider is not ready (false) or a video is already loaded (true).
// Otherwise the callback waits in the controller for the result of a new load.
void MediationVideoProvider::PreloadVideo(AdCallback onVideoReceived) {
    if (!_isInitialized) return Answer(onVideoReceived, false);
    if (IsAdAvailable(EAdType::Rewarded)) return Answer(onVideoReceived, true);
    _providerByType.At(EAdType::Rewarded)->LoadAd(std::move(onVideoReceived));
}

// The return value says whether a show was started, the callback how it went. When this returns
// false the callback has already been answered with false, so a caller should not handle the
// failure twice.
bool MediationVideoProvider::ShowVideo(const std::string& context, AdCallback onVideoShown) {
    if (!CheckAvailable(EAdType::Rewarded, "video", onVideoShown)) return false;
    _providerByType.At(EAdType::Rewarded)->ShowAd(context, std::move(onVideoShown));
    return true;
}

bool MediationVideoProvider::ShowInterstitialInternal(const std::string& context, AdCallback callback) {
    if (!CheckAvailable(EAdType::Interstitial, "interstitial", callback)) return false;
    _providerByType.At(EAdType::Interstitial)->ShowAd(context, std::move(callback));
    return true;
}

bool MediationVideoProvider::ShowBannerInternal(const std::string& context, EBannerPosition position,
                                                AdCallback callback) {
    if (!CheckAvailable(EAdType::Banner, "banner", callback)) return false;
    Banner().ShowBanner(context, position, std::move(callback));
    return true;
}

void MediationVideoProvider::HideBanner() {
    if (!CheckInitialized()) return;
    if (!IsShowingAd(EAdType::Banner)) return Log::Info("#Video# MediaHubPro no banner showing.");
    Banner().HideBanner();
}

bool MediationVideoProvider::IsAdAvailable(EAdType type) const {
    const auto controller = _providerByType.Get(type);
    // The middle test covers an ad type that is not enabled and so has no controller. Callers that
    // pass this check can use At without another.
    return _isInitialized && controller && controller->IsAdAvailable();
}

bool MediationVideoProvider::IsShowingAd(EAdType type) const {
    const auto controller = _providerByType.Get(type);
    return _isInitialized && controller && controller->IsShowingAd();
}

bool MediationVideoProvider::CheckInitialized() const {
    if (!_isInitialized) Log::Error("#Video# MediaHubProVideoProvider is not initialized!");
    return _isInitialized;
}

// Logs one message for either cause: an error from CheckInitialized if the provider is not ready,
// or a note that no such ad is loaded. The callback is taken by reference and answered only on
// failure, so the caller can still move it on after a success.
bool MediationVideoProvider::CheckAvailable(EAdType type, std::string_view name, const AdCallback& callback) const {
    if (IsAdAvailable(type)) return true;
    if (CheckInitialized()) Log::Info("#Video# MediaHubPro no {} available.", name);
    Answer(callback, false);
    return false;
}

// To be called only after a check that a banner controller exists. The cast throws std::bad_cast
// if the controller is of another kind.
IBannerProviderController& MediationVideoProvider::Banner() const {
    return dynamic_cast<IBannerProviderController&>(*_providerByType.At(EAdType::Banner));
}

void DIVideoAdInstaller::Fields(FieldList& field) {
    field("videoAdSystem", _videoAdSystem);
    field("settings", _settings);
}

void DIVideoAdInstaller::InstallBindings(Container& container) {
    // Dereferenced right away, so the field must be set before the bindings are installed.
    container.Instance<VideoAdSystem>(*_videoAdSystem);
    container.Instance<MediationSettings>(_settings);
    container.Single<MediationAdControllerFactory, IAdProviderControllerFactory>();
    container.Single<VideoAdRewardedEventsService, IVideoAdRewardedEventsService>();
    container.Single<VideoAdInterstitialEventsService, IVideoAdInterstitialEventsService>();
    container.Single<VideoAdBannerEventsService, IVideoAdBannerEventsService>();
    // Bound as itself, as it has no interface. No emitter is bound in this installer, so the
    // services find one only if another module provides it.
    container.Single<AdRevenueEventsService>();
}

void RegisterAdsTypes(TypeRegistry& types) {
    types.Add<VideoAdSystem, MediationVideoProvider, MediationSettings, DIVideoAdInstaller, TaskInitVideoAds,
              TaskStopVideoAds, TaskPreloadVideoAd>();
}

}  // namespace Norvane::Core
