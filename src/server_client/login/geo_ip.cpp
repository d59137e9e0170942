/*
 * Finds out where the device is by asking a web service, and keeps the last readable reply in the
 * preferences. `Localize` answers from that stored reply when it can and still starts `LookUp`,
 * which then only renews the store. Without a stored reply, `LookUp` itself answers the caller.
 * Both paths parse with `TryReadAnswer`, so a stored text meets the same test as a fresh one.
 */
#include "server_client/login/geo_ip.h"

#include "kernel/analytics/analytics.h"
#include "platform/io/http.h"
#include "platform/io/preferences.h"
#include "server_client/security/core_server_settings.h"

namespace Norvane::Core {
namespace {

constexpr std::string_view kCacheKey = "geoip_data";
// Returned by the preferences when nothing is stored. It can't be mistaken for an answer, since
// only a body that parsed as a JSON object is ever stored.
constexpr std::string_view kNoCache = "-";

std::optional<GeoIpResult> TryReadAnswer(std::string_view text) {
    // Every field is a text, which any flat value reads as.
    const std::optional<Json> json = Json::TryParse(text);
    // A body that is no JSON, such as an HTML error page, or that nests objects gives no answer
    // instead of a half-filled one.
    if (!json || !json->IsFlatObject()) return std::nullopt;
    GeoIpResult answer;
    FromJson(answer, *json);
    return answer;
}

}  // namespace

void GeoIpResult::Fields(FieldList& field) {
    field("geoplugin_request", geoplugin_request);
    field("geoplugin_status", geoplugin_status);
    field("geoplugin_credit", geoplugin_credit);
    field("geoplugin_city", geoplugin_city);
    field("geoplugin_region", geoplugin_region);
    field("geoplugin_areaCode", geoplugin_areaCode);
    field("geoplugin_dmaCode", geoplugin_dmaCode);
    field("geoplugin_countryCode", geoplugin_countryCode);
    field("geoplugin_countryName", geoplugin_countryName);
    field("geoplugin_continentCode", geoplugin_continentCode);
    field("geoplugin_latitude", geoplugin_latitude);
    field("geoplugin_longitude", geoplugin_longitude);
    field("geoplugin_regionCode", geoplugin_regionCode);
    field("geoplugin_regionName", geoplugin_regionName);
    field("geoplugin_currencyCode", geoplugin_currencyCode);
    field("geoplugin_currencySymbol", geoplugin_currencySymbol);
    field("geoplugin_currencySymbol_UTF8", geoplugin_currencySymbol_UTF8);
    field("geoplugin_currencyConverter", geoplugin_currencyConverter);
}

void CallGeoIp::InjectDependencies(Injector& inject) {
    inject(_analyticsProvider, _serverSettings);
}

void CallGeoIp::Localize(OnLocalized onOk, Action onFail) {
    // Back to the defaults first, so a failed lookup doesn't leave the place found by an earlier
    // call.
    _geoData = {};
    if (const std::string cached = GetPreferences().GetString(kCacheKey, kNoCache); cached != kNoCache) {
        Log::Info("GEO IP CACHED!");
        if (const auto answer = TryReadAnswer(cached)) {
            _geoData = *answer;
            if (onOk) onOk(_geoData);
            // Emptied so that the lookup below can't call back a second time. An unreadable stored
            // text skips this block and leaves both callbacks to the lookup.
            onOk = nullptr;
            onFail = nullptr;
        }
    }
    StartRoutine(LookUp(std::move(onOk), std::move(onFail)));
}

Routine CallGeoIp::LookUp(OnLocalized onOk, Action onFail) {
    Log::Info("#networking# Calling geo ip...");
    const HttpResponse response = co_await HttpGet(_serverSettings->GeoIpURL());
    Log::Info("#networking# Geo ip result: {}", response.body);

    const bool answered = response.status == 200;
    if (const auto answer = answered ? TryReadAnswer(response.body) : std::nullopt) {
        GetPreferences().SetString(kCacheKey, response.body);
        // `onOk` is empty here once the stored reply has answered. Leaving now keeps `_geoData`
        // equal to what the caller was given; the new reply counts from the next `Localize`.
        if (!onOk) co_return;
        _geoData = *answer;
        onOk(_geoData);
    } else if (onFail) {
        // Only a 200 reply that can't be read is reported to analytics. Network errors and other
        // statuses just go to `onFail`.
        if (answered)
            _analyticsProvider->SendEvent(ErrorEvent("GEOIP_FAILED", ESeverity::Error, "Failed to get Geo IP"));
        onFail();
    }
}

}  // namespace Norvane::Core
