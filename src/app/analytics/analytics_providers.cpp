/*
 * Translates the game's events into calls on the analytics services. Each provider's `SendEvent`
 * tries the event against the kinds it knows, and the first match decides what is sent; a kind
 * without a branch is passed over silently. Game events, social and attribution check the shared
 * settings themselves and answer true when analytics are off, whereas mobile refuses until it has
 * been initialized. Attribution attaches a fresh set of player data before each event, and
 * initializes and starts in two separate steps. The helpers at the top fix the spelling of names
 * and numbers, on which the reports depend.
 */
#include "app/analytics/analytics_providers.h"

#include "app/analytics/consent.h"
#include "kernel/lang/extensions.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/crash_reporter.h"
#include "platform/sdk/device.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "server_client/model/game_static_model.h"

namespace Norvane::Core {
namespace {

// Counted in characters, not in bytes.
constexpr std::size_t kLongestErrorMessage = 8192;

// Null when the event is of another kind, which lets the callers test and use it in one `if`. A
// class derived from `T` matches as well, so a branch for a derived kind has to stand before that
// of its base.
template <class T>
const T* As(const IEvent& event) {
    return dynamic_cast<const T*>(&event);
}

// Keeps ASCII letters only, whatever the locale: "gold_2" becomes "gold", and "123" becomes empty.
std::string LettersOf(std::string text) {
    std::erase_if(text, [](char c) { return !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z'); });
    return text;
}

// For example, "Big & Small" becomes "BigAndSmall".
std::string PlainItemId(const std::string& id) {
    return ReplaceAll(ReplaceAll(id, " ", ""), "&", "And");
}

int CentsOf(float price) {
    // The float nearest to 4.99 is a little less, by a share that does not depend on the price.
    return SaturatingCast(std::floor(price * 100.0 * (1 + 1e-7)));
}

// Writes the number the same way on every device, with a decimal point even where the player's
// language uses a comma.
std::string Invariant(const FormatArgument& number, std::string_view pattern = {}) {
    return FormatNumber(number, pattern, InvariantCulture());
}

std::string Shortened(const std::string& message) {
    // Decoded first so that the cut falls between characters; cutting the bytes could split one
    // and leave invalid UTF-8. A message of 8192 characters passes whole, and one of 8193 is cut
    // to 8191.
    const std::u32string characters = DecodeUtf8(message);
    if (characters.size() <= kLongestErrorMessage) return message;
    return EncodeUtf8(characters.substr(0, kLongestErrorMessage - 1));
}

ErrorSeverity SeverityOf(ESeverity severity) {
    // Matched by name, so the two enums must spell their severities alike. One without a
    // counterpart is reported as an error.
    return ParseEnum<ErrorSeverity>(EnumName(severity)).value_or(ErrorSeverity::Error);
}

ResourceFlow FlowOf(ResourceEvent::EType operation) {
    if (operation == ResourceEvent::EType::Addition) return ResourceFlow::Source;
    if (operation == ResourceEvent::EType::Substraction) return ResourceFlow::Sink;
    // An operation that is neither of the two throws, and the exception passes through `SendEvent`
    // to its caller.
    throw std::bad_cast();
}

/// `statistics` takes the zone's place for the actions that no placement asked for.
std::string NameOf(const VideoAdEvent& video, std::string_view separator, const std::string& statistics) {
    using enum VIDEO_AD_EVENT_ACTION;
    // The order of the pieces is part of the reported name. With ":" as separator, a Saw event
    // gives action:provider:zone:name, a Cancelled one action:zone:name, and an Available one
    // action:Statistics:name.
    std::vector<std::string> pieces{EnumName(video.action)};
    if (video.action == Saw) pieces.push_back(video.adProvider);
    const bool placeless = video.action == Available || video.action == NoVideos || video.action == MaxVideos;
    pieces.push_back(placeless ? statistics : video.zone);
    pieces.push_back(video.Name);
    return Join(pieces, separator);
}

// Every video action is reported as a design event. Cancelled adds a Show, and Saw adds a Show and
// then a received reward; the rest add nothing.
void ReportVideo(IGameAnalytics& service, const VideoAdEvent& video) {
    service.NewDesignEvent(NameOf(video, ":", "Statistics"), std::nullopt);
    // Any type other than Rewarded is reported as an interstitial.
    const auto type =
        video.adType == VIDEO_AD_TYPE::Rewarded ? ReportedAdType::RewardedVideo : ReportedAdType::Interstitial;
    const bool saw = video.action == VIDEO_AD_EVENT_ACTION::Saw;
    if (saw || video.action == VIDEO_AD_EVENT_ACTION::Cancelled)
        service.NewAdEvent(ReportedAdAction::Show, type, video.adProvider, video.zone);
    if (saw) service.NewAdEvent(ReportedAdAction::RewardReceived, type, video.adProvider, video.zone);
}

// A standard exception from the service turns into false, so a failed report does not interrupt
// the game.
bool TryLogMobileEvent(const std::string& name) {
    try {
        GetMobileAnalytics().LogEvent(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Adds the app version behind the event's own values. Purchases do not pass through here and so go
// without it.
void SendVersioned(const std::string& name, Json::Object values = {}) {
    values.emplace_back("af_param_1", GetDevice().appVersion);
    GetAttribution().SendEvent(name, std::move(values));
}

}  // namespace

void GameEventsAnalyticsProvider::Initialize(const std::string& country, const std::string& continent) {
    IGameAnalytics& service = GetGameAnalytics();
    service.Initialize();
    service.SubscribeToAdImpressions();
    // Edits the service's own list in place. `SendEvent` reduces resource names to their letters,
    // so a currency without letters could not be matched by name; it is blanked, not removed, and
    // the list keeps its length.
    for (std::string& currency : service.ResourceCurrencies()) {
        if (LettersOf(currency).empty()) currency.clear();
    }
}

bool GameEventsAnalyticsProvider::SendEvent(const IEvent& analyticsEvent) {
    if (!_settings->AreAnalyticsEnabled()) return true;
    IGameAnalytics& service = GetGameAnalytics();
    if (const auto* design = As<DesignEvent>(analyticsEvent)) {
        // Categories come first and the name last: categories A and B with the name DONE give
        // "A:B:DONE". The list is copied because the event is const.
        std::vector<std::string> path = design->Categories;
        path.push_back(design->Name);
        service.NewDesignEvent(Join(path, ":"), design->Value);
    } else if (const auto* business = As<BusinessEvent>(analyticsEvent)) {
        // The service gets the price in whole cents, while social and attribution get the price
        // itself.
        service.NewBusinessEvent({business->Currency, CentsOf(business->Price), business->ItemType,
                                  PlainItemId(business->ItemId), business->Screen, business->Receipt,
                                  business->Signature});
    } else if (const auto* resource = As<ResourceEvent>(analyticsEvent)) {
        // Both the direction and the currency are normalized, so a resource "gems_2" is booked as
        // "gems".
        service.NewResourceEvent(FlowOf(resource->OperationType), LettersOf(resource->ResourceType),
                                 resource->ResourceAmount, resource->ItemType, resource->ItemId);
    } else if (const auto* error = As<ErrorEvent>(analyticsEvent)) {
        service.NewErrorEvent(SeverityOf(error->Severity), Shortened(error->Message));
    } else if (const auto* video = As<VideoAdEvent>(analyticsEvent)) {
        ReportVideo(service, *video);
    }
    // Also true for kinds without a branch above, such as a reached level, so true does not prove
    // that something was sent.
    return true;
}

void MobileAnalyticsProvider::Initialize(const std::string& country, const std::string& continent) {
    Log::Info("#Analytics# Starting mobile analytics");
    // Outside the regions that require consent, the service keeps its own default. Inside them,
    // any status other than Obtained counts as a refusal, and the four permissions are granted or
    // denied together.
    if (AnalyticsConsentRegionCheck::CountryRequireConsent(country, continent)) {
        const bool granted = GetConsent().Status() == ConsentStatus::Obtained;
        GetMobileAnalytics().SetConsent({granted, granted, granted, granted});
        Log::Info("#Analytics# Consent is {}", granted ? "granted" : "denied");
    }
    // Set even when consent was denied. Events still go to the service then, which has been told
    // what it may do with them.
    _isInitialized = true;
}

// The id goes to the crash reporter and not to mobile analytics, so these events carry no user id
// from here.
void MobileAnalyticsProvider::SetUserId(const std::string& userId) {
    GetModule<CrashReporter>().SetCustomKey("UserId", userId);
}

bool MobileAnalyticsProvider::SendEvent(const IEvent& analyticsEvent) {
    using Key = IMobileAnalytics;
    // An event sent before `Initialize` is lost, because nothing is queued. The analytics switch
    // is not checked here; the controller does that before calling.
    if (!_isInitialized) return false;
    if (const auto* business = As<BusinessEvent>(analyticsEvent))
        return TryLogMobileEvent("BUSSINESS_" + business->ItemType + "_" + PlainItemId(business->ItemId));
    if (const auto* video = As<VideoAdEvent>(analyticsEvent)) {
        const bool printed = video->action == VIDEO_AD_EVENT_ACTION::Printed;
        // A printed ad has one fixed name without zone or provider. Other actions are told apart
        // by name: a Saw event becomes V_Saw_provider_zone_name.
        return TryLogMobileEvent(printed ? "AD_IMPRESSION" : "V_" + NameOf(*video, "_", "Stat"));
    }
    if (As<TutorialCompletionEvent>(analyticsEvent)) return TryLogMobileEvent("TUTORIAL_COMPLETE");

    if (const auto* watch = As<AdWatchEvent>(analyticsEvent)) {
        // Some standard keys carry other data here: the source holds the precision, the click id
        // the ad network, and the item id the IDFA. Anyone reading the reports depends on this
        // mapping.
        GetMobileAnalytics().LogEvent(watch->Name, {{Key::kCurrency, watch->Currency},
                                                    {Key::kValue, watch->Value},
                                                    {Key::kSource, watch->Precision},
                                                    {Key::kClickId, watch->AdNetwork},
                                                    {Key::kLocation, watch->Country},
                                                    {Key::kItemId, watch->IDFA}});
    } else if (const auto* impression = As<AdImpressionEvent>(analyticsEvent)) {
        LogAdImpression(*impression);
    }
    // Design and resource events end here too, unsent but answered with true. The controller
    // returns this answer as its own for design events.
    return true;
}

void MobileAnalyticsProvider::LogAdImpression(const AdImpressionEvent& impression) {
    using Key = IMobileAnalytics;
    GetMobileAnalytics().LogEvent(impression.Name, {{Key::kAdPlatform, impression.AdPlatform},
                                                    {Key::kAdSource, impression.AdSource},
                                                    {Key::kAdUnitName, impression.AdUnit},
                                                    {Key::kAdFormat, impression.AdFormat},
                                                    {Key::kCurrency, impression.Currency},
                                                    {Key::kValue, impression.Value}});
}

void SocialAnalyticsProvider::Initialize(const std::string& country, const std::string& continent) {
    // When the service is already running, activating it again is enough. Otherwise activation
    // waits in the callback until `Init` has finished. The callback captures nothing, so it does
    // not depend on this provider's lifetime.
    if (GetSocialAnalytics().IsInitialized()) return Resume();
    GetSocialAnalytics().Init([] { GetSocialAnalytics().ActivateApp(); });
}

void SocialAnalyticsProvider::Resume() {
    // Coming back to the game before `Init` has finished does nothing here; the callback of `Init`
    // activates the app then.
    if (GetSocialAnalytics().IsInitialized()) GetSocialAnalytics().ActivateApp();
}

bool SocialAnalyticsProvider::SendEvent(const IEvent& analyticsEvent) {
    if (!_settings->AreAnalyticsEnabled()) return true;
    ISocialAnalytics& service = GetSocialAnalytics();
    if (const auto* business = As<BusinessEvent>(analyticsEvent)) {
        // The purchase is reported at its real price and with a fixed quantity of one.
        service.LogPurchase(business->Price, business->Currency,
                            {{"fb_num_items", 1},
                             {"fb_content_type", business->ItemType},
                             {"fb_content_id", business->ItemId},
                             {"fb_currency", business->Currency}});
    } else if (As<CompleteRegistrationEvent>(analyticsEvent)) {
        service.LogAppEvent("fb_mobile_complete_registration");
    } else if (const auto* tutorial = As<TutorialCompletionEvent>(analyticsEvent)) {
        // There is no amount to add up, hence the empty value. Flags are sent as 1 or 0.
        service.LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                            {{"fb_success", tutorial->success ? 1 : 0}, {"fb_content_id", tutorial->tutorialId}});
    } else if (const auto* checkout = As<CheckoutInitiatedEvent>(analyticsEvent)) {
        // The price goes in as the event's value, so the service can sum it. The rating below uses
        // the same place.
        service.LogAppEvent("fb_mobile_initiated_checkout", checkout->price,
                            {{"fb_num_items", 1},
                             {"fb_content_type", checkout->itemType},
                             {"fb_content_id", checkout->itemId},
                             {"fb_currency", checkout->currency},
                             {"fb_payment_info_available", checkout->isPaymentInfoAvailable ? 1 : 0}});
    } else if (const auto* rate = As<RateEvent>(analyticsEvent)) {
        service.LogAppEvent("fb_mobile_rate", rate->ratingValue,
                            {{"fb_content_type", rate->contentType},
                             {"fb_content_id", rate->contentId},
                             {"fb_max_rating_value", rate->maxRatingValue}});
    } else if (const auto* achievement = As<AchievementUnlockedEvent>(analyticsEvent)) {
        service.LogAppEvent("fb_mobile_achievement_unlocked", std::nullopt,
                            {{"fb_description", achievement->description}});
    }
    // False for the three kinds named here, true for all others, even those without a branch such
    // as video and error events. The controller combines this with the mobile answer, so it
    // reports false for a resource event that game events did receive.
    return !As<DesignEvent>(analyticsEvent) && !As<ResourceEvent>(analyticsEvent) &&
           !As<LevelAchievedEvent>(analyticsEvent);
}

// Starts nothing; it logs whether the given country and continent require consent, which lets the
// region check be tried in the editor.
void EditorAnalyticsProvider::Initialize(const std::string& country, const std::string& continent) {
    Log::Info("{}{} ({})",
              AnalyticsConsentRegionCheck::CountryRequireConsent(country, continent)
                  ? "#geoip# Detected required consent beacuse the player is in "
                  : "#geoip# Player DO NOT require consent beacuse they are in ",
              country, continent);
}

bool EditorAnalyticsProvider::SendEvent(const IEvent& analyticsEvent) {
    // Sends nothing and just tells whether the event is of one of these five kinds.
    return As<DesignEvent>(analyticsEvent) || As<ResourceEvent>(analyticsEvent) || As<ErrorEvent>(analyticsEvent) ||
           As<BusinessEvent>(analyticsEvent) || As<VideoAdEvent>(analyticsEvent);
}

bool EditorAnalyticsProvider::SendEventToAttribution(const IEvent& analyticsEvent) {
    Log::Info("#Analytics# The editor sends no attribution events");
    return false;
}

void AttributionSettings::Fields(FieldList& field) {
    field("AppKey", AppKey);
    field("AndroidId", AndroidId);
    field("AppleId", AppleId);
}

// This callback and the three after it write what they receive to the service's own log, unparsed.
// Game logic gets no notice of them.
void AttributionCallbackObject::OnConversionDataSuccess(const std::string& data) {
    GetAttribution().WriteLog("didReceiveConversionData", data);
}

void AttributionCallbackObject::OnConversionDataFail(const std::string& error) {
    GetAttribution().WriteLog("didReceiveConversionDataWithError", error);
}

void AttributionCallbackObject::OnAppOpenAttribution(const std::string& data) {
    GetAttribution().WriteLog("onAppOpenAttribution", data);
}

void AttributionCallbackObject::OnAppOpenAttributionFailure(const std::string& error) {
    GetAttribution().WriteLog("onAppOpenAttributionFailure", error);
}

void AttributionAnalyticsProvider::InjectDependencies(Injector& inject) {
    inject(_attributionSettings, _callbackObject, _settings, _staticModel, _playerTagCollector, _statisticsCollector);
    // Optional because the installer binds it only when its flag is set. Without it, a collector
    // must be given before data can be attached.
    inject.Optional(_defaultProgressCollector);
}

void AttributionAnalyticsProvider::Initialize(const std::string& country, const std::string& continent) {
    // The country and continent play no part here. To start with another app id, call
    // InitializeWith directly.
    InitializeWith(_attributionSettings->AndroidId);
}

void AttributionAnalyticsProvider::InitializeWith(const std::string& appId) {
    // Later calls do nothing, even with another app id. The flag is set last, so a call that
    // throws midway can be repeated.
    if (_initialized) return;
    Log::Info("#Analytics# Initializing attribution");
    GetAttribution().Init(_attributionSettings->AppKey, appId, _callbackObject);
    // Stored consent is collected before ad revenue starts, so the service already has it by then.
    // Do not swap the two.
    GetAttribution().CollectStoredConsent();
    Log::Info("#Analytics# Starting ad revenue attribution");
    GetAttribution().StartAdRevenue();
    _initialized = true;
}

void AttributionAnalyticsProvider::StartAnalytics() {
    // `exchange` sets the flag and returns its old value, so the service is started on the first
    // call alone. The flag changes before `Start`, so a start that throws is not repeated.
    if (!std::exchange(_started, true)) GetAttribution().Start();
}

void AttributionAnalyticsProvider::SetUserId(const std::string& userId) {
    Log::Info("#Analytics# Attribution user id: {}", userId);
    GetAttribution().SetCustomerUserId(userId);
}

void AttributionAnalyticsProvider::SetCurrencyCode(const std::string& currencyCode) {
    Log::Info("#Analytics# Attribution currency: {}", currencyCode);
    GetAttribution().SetCurrencyCode(currencyCode);
}

void AttributionAnalyticsProvider::EnableDebugMode() {
    GetAttribution().SetDebug(true);
}

std::string AttributionAnalyticsProvider::GetAttributionId() const {
    return GetAttribution().InstallId();
}

bool AttributionAnalyticsProvider::SendEvent(const IEvent& analyticsEvent) {
    if (!_settings->AreAnalyticsEnabled()) return true;
    // Has to come before the branches, so that the event goes out with the current player data. It
    // also runs for kinds that are then not sent.
    SetAdditionalData();
    if (const auto* business = As<BusinessEvent>(analyticsEvent)) {
        // Sent directly, not through SendVersioned, so a purchase has no version parameter. The
        // price is in currency units, not in cents.
        GetAttribution().SendEvent("af_purchase", {{"af_content_type", business->ItemType},
                                                   {"af_content_id", business->ItemId},
                                                   {"af_currency", business->Currency},
                                                   {"af_quantity", "1"},
                                                   {"af_revenue", Invariant(business->Price)}});
    } else if (const auto* design = As<DesignEvent>(analyticsEvent)) {
        // Only the name is sent; the event's categories and value do not reach attribution.
        SendVersioned(StringExtensions::ToDashSeparated(design->Name));
    } else if (const auto* resource = As<ResourceEvent>(analyticsEvent); resource && SpendsPremium(*resource)) {
        // Only spending of a premium resource gets this far. Earned resources and ordinary
        // currencies match no later branch either and are not sent. The null test in the condition
        // has to come first, because SpendsPremium takes a reference.
        SendVersioned("af_spent_credits",
                      {{"af_price", FormatNumber(resource->ResourceAmount, {}, DeviceLanguageCulture())},
                       {"af_content_type", resource->ItemType},
                       {"af_content_id", resource->ItemId}});
    } else if (const auto* level = As<LevelAchievedEvent>(analyticsEvent)) {
        SendVersioned("af_level_achieved",
                      {{"af_level", Invariant(level->level)}, {"af_score", Invariant(level->score)}});
    } else if (As<CompleteRegistrationEvent>(analyticsEvent)) {
        SendVersioned("af_complete_registration");
    } else if (const auto* tutorial = As<TutorialCompletionEvent>(analyticsEvent)) {
        SendVersioned("af_tutorial_completion",
                      {{"af_success", Invariant(tutorial->success)}, {"af_content_id", tutorial->tutorialId}});
    } else if (const auto* rate = As<RateEvent>(analyticsEvent)) {
        SendVersioned("af_rate", {{"af_rating_value", Invariant(rate->ratingValue)},
                                  {"af_content_type", rate->contentType},
                                  {"af_content_id", rate->contentId},
                                  {"af_max_rating_value", Invariant(rate->maxRatingValue)}});
    } else if (const auto* achievement = As<AchievementUnlockedEvent>(analyticsEvent)) {
        SendVersioned("af_achievement_unlocked", {{"af_description", achievement->description}});
    } else if (const auto* share = As<SocialShareEvent>(analyticsEvent)) {
        SendVersioned("af_share", {{"af_description", share->description}});
    } else if (const auto* invite = As<SocialInviteEvent>(analyticsEvent)) {
        SendVersioned("af_invite", {{"af_description", invite->description}});
    } else if (As<LoginEvent>(analyticsEvent)) {
        SendVersioned("af_login");
    } else if (As<OpenedFromPushNotificationEvent>(analyticsEvent)) {
        SendVersioned("af_opened_from_push_notification");
    } else if (const auto* impression = As<ImpressionDataAdEvent>(analyticsEvent)) {
        // Uses the event's own name. The pattern keeps up to five decimals and drops trailing
        // zeros: 0.001234 becomes "0.00123" and 0.5 stays "0.5".
        SendVersioned(impression->Name, {{"af_currency", impression->Currency},
                                         {"af_revenue", Invariant(impression->Value, "0.#####")},
                                         {"Precision", impression->Precision},
                                         {"AdNetwork", impression->AdNetwork},
                                         {"Country", impression->Country}});
    }
    return true;
}

bool AttributionAnalyticsProvider::SpendsPremium(const ResourceEvent& event) const {
    return event.OperationType == ResourceEvent::EType::Substraction &&
           std::ranges::count(_staticModel->Resources(), event.ResourceType) &&
           _staticModel->GetResource(event.ResourceType)->premium;
}

void AttributionAnalyticsProvider::SetAdditionalData() {
    // A collector set explicitly wins over the injected default, which may be null as well.
    const auto& progress = _progressCollector ? _progressCollector : _defaultProgressCollector;
    // Names the first missing collector, in this order, or is null when all three are there.
    const char* missing = !_playerTagCollector    ? "PlayerTag"
                          : !progress             ? "Progress"
                          : !_statisticsCollector ? "Statistics"
                                                  : nullptr;
    if (missing) {
        // With no progress collector, the message names IAttributionProgressCollector and
        // SetProgressCollector. Returning here does not stop the event: `SendEvent` still sends
        // it, without renewing the data.
        return Log::Error("#Analytics# There is no IAttribution{0}Collector: give one to Set{0}Collector", missing);
    }

    IAttributionStatisticsCollector& statistics = *_statisticsCollector;
    // Numbers are turned into text in the invariant format, so their spelling does not vary with
    // the device language. The keys are what the reports look for.
    Json::Object data{{"player_tag_1", _playerTagCollector->GetPlayerTag1()},
                      {"player_tag_2", _playerTagCollector->GetPlayerTag2()},
                      {"player_tag_3", _playerTagCollector->GetPlayerTag3()},
                      {"player_tag_4", _playerTagCollector->GetPlayerTag4()},
                      {"current_goal", progress->GetCurrentGoal()},
                      {"first_version", Invariant(statistics.GetFirstVersion())},
                      {"total_purchases", Invariant(statistics.GetTotalPurchases())},
                      {"sessions", Invariant(statistics.GetTotalSessions())},
                      {"bought_gems", Invariant(statistics.GetBoughtGems())},
                      {"earned_gems", Invariant(statistics.GetEarnedGems())},
                      {"spent_gems", Invariant(statistics.GetSpentGems())},
                      {"ads_viewed", Invariant(statistics.GetAdsViewed())},
                      {"total_usd", Invariant(statistics.GetTotalUsd())}};
    std::string text = "#Analytics# Additional attribution data:";
    // The text has to be built before the data is moved into the service below, because the object
    // must not be read after that.
    for (const auto& [key, value] : data) text += fmt::format("\n{}={}", key, value.AsString());
    Log::Info(text);
    GetAttribution().SetAdditionalData(std::move(data));
}

}  // namespace Norvane::Core
